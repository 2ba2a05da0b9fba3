// What the reader's library says of a file it refuses, told to the user in
// one of the viewer's own sentences, the library's words kept as details.
#include "librarywords.h"

#include <QTest>

// Turns the library's messages into reasons with libraryRefusal, then takes each reason apart
// again with sentenceOf and detailsOf. The table's rows run through one check of both halves,
// while line breaks and a reason without details have a test of their own. The tests share no
// state, so their order does not matter.
class TestLibraryWords : public QObject
{
    Q_OBJECT

private slots:
    void sortedIntoSentences_data();
    void sortedIntoSentences();
    void detailsKeptOnOneLine();
};

void TestLibraryWords::sortedIntoSentences_data()
{
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("sentence");
    // What the library says of such files, each taken from a run of the reader.
    const QString noMeshes = QStringLiteral("it holds no meshes");
    const QString damaged = QStringLiteral("the file is damaged");
    const QString otherFormat = QStringLiteral("it is not a file of that format");
    const QString partMissing = QStringLiteral("a part of it could not be read");
    QTest::newRow("a scene with no mesh")
        << "Validation failed: aiScene::mNumMeshes is 0. At least one mesh must be there"
        << noMeshes;
    // The two spaces after "Mesh" must stay: the details are compared with this text character for
    // character.
    QTest::newRow("points alone") << "Validation failed: Mesh  contains no faces" << noMeshes;
    QTest::newRow("an empty solid")
        << "Validation failed: The mesh x contains no vertices" << noMeshes;
    QTest::newRow("an empty OBJ") << "OBJ-file is too small." << noMeshes;
    QTest::newRow("an FBX cut short")
        << "FBX-Tokenize (offset 0x1f) block offset is out of range" << damaged;
    QTest::newRow("random bytes as FBX")
        << "FBX-Parser (TOK_DATA, line 2, col 0) unexpected token, expected TOK_KEY" << damaged;
    QTest::newRow("a GLB cut short")
        << "GLTF: Invalid byteLength exceeds size of actual data." << damaged;
    QTest::newRow("broken XML") << "Unable to read file, malformed XML" << damaged;
    // The space at the end belongs to the message too; details trimmed on the way would fail this
    // row.
    QTest::newRow("a PLY with no data")
        << "Invalid .ply file: Unable to extract mesh data " << damaged;
    QTest::newRow("random bytes as GLB")
        << "No suitable reader found for the file format of file \"rand.glb\"." << otherFormat;
    QTest::newRow("a buffer missing")
        << "GLTF: could not open referenced file \"BoxTextured0.bin\"" << partMissing;
}

void TestLibraryWords::sortedIntoSentences()
{
    QFETCH(QString, said);
    QFETCH(QString, sentence);
    // One string carries both the sentence and the library's words, so the two checks below also
    // prove that neither half leaks into the other.
    const std::string reason = libraryRefusal(said.toStdString());
    QCOMPARE(QString::fromStdString(sentenceOf(reason)), sentence);
    QCOMPARE(QString::fromStdString(detailsOf(reason)), said);
}

void TestLibraryWords::detailsKeptOnOneLine()
{
    // These words resemble no row of the table, yet they still get a sentence, that of a damaged
    // file.
    const std::string reason = libraryRefusal("line one\nline two");
    QCOMPARE(sentenceOf(reason), std::string("the file is damaged"));
    QCOMPARE(detailsOf(reason), std::string("line one line two"));
    // A reason not made by libraryRefusal has no details, and its whole text is the sentence.
    QCOMPARE(detailsOf("a reason alone"), std::string());
    QCOMPARE(sentenceOf("a reason alone"), std::string("a reason alone"));
}

// No application object is made, as these tests only handle strings.
QTEST_APPLESS_MAIN(TestLibraryWords)
#include "tst_librarywords.moc"
