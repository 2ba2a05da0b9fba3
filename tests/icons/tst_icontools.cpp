/*
 * Runs two icon tools, whose paths come in as MAKE_ICON_TABLE and DRAW_ICONS, as child processes
 * and judges them by exit code, standard error and the files they leave. The table cases are rows
 * of words that prepare() turns into picture files and arguments; each row has its own temporary
 * folder and an output file that already has content, so a refused run can be told from one that
 * wrote. The drawing case compares the tool's pictures with those under app/icons, first by name
 * and then by content.
 */
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace
{

const QByteArray previousTable = "// the table of an earlier build\n";

// Clear everywhere except for 14 opaque pixels on the diagonal from (4, 4) to (17, 17), so alpha
// is 0 or 255 throughout.
QImage opaqueSquare()
{
    QImage image(22, 22, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));
    for (int i = 4; i < 18; ++i)
        image.setPixel(i, i, qRgba(200, 30, 30, 255));
    return image;
}

QImage halfTransparent()
{
    QImage image = opaqueSquare();
    // (10, 3) lies off the diagonal: one clear pixel becomes the only one with an alpha between 0
    // and 255, and nothing else differs from the good picture.
    image.setPixel(10, 3, qRgba(200, 30, 30, 128));
    return image;
}

// Lays out the inputs a case names: "name.png" as a good picture,
// "name.png:half" as one with a half-transparent pixel, "name.png:text" as a
// file that is no picture; any other word is passed on as it is.
QStringList prepare(const QDir& dir, const QStringList& words)
{
    QStringList arguments;
    for (const QString& word : words) {
        // Splits at the first colon: "b.png:half" gives "b.png" and "half", while "b.png" alone
        // gives an empty kind and so the good picture.
        const QString file = word.section(':', 0, 0);
        const QString kind = word.section(':', 1);
        if (!file.endsWith(".png")) {
            arguments << word;
            continue;
        }
        const QString path = dir.filePath(file);
        if (kind == "half")
            halfTransparent().save(path);
        else if (kind == "text") {
            QFile text(path);
            if (text.open(QIODevice::WriteOnly))
                text.write("not a picture\n");
        } else if (kind != "missing")
            opaqueSquare().save(path);
        // A "missing" picture gets here too: its path is passed on though no file was written.
        arguments << path;
    }
    return arguments;
}

} // namespace

class TestIconTools : public QObject
{
    Q_OBJECT

private slots:
    void makeIconTable_data();
    void makeIconTable();
    void drawnPicturesAreTheCommittedOnes();
};

void TestIconTools::makeIconTable_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("pictures and twins")
        << QStringList{"a.png", "b.png", "--twins", "b", "a"} << true;
    QTest::newRow("half-transparent pixel") << QStringList{"a.png", "b.png:half"} << false;
    QTest::newRow("not a picture") << QStringList{"a.png:text"} << false;
    QTest::newRow("missing picture") << QStringList{"a.png", "b.png:missing"} << false;
    // The quote would end a string literal early if the name were written into the source as it
    // is.
    QTest::newRow("name unfit for the source") << QStringList{"a\"b.png"} << false;
    QTest::newRow("name given twice") << QStringList{"a.png", "sub/../a.png"} << false;
    QTest::newRow("twin of no picture") << QStringList{"a.png", "--twins", "c"} << false;
    // The twin of a is called a_1, which a_1.png has already taken.
    QTest::newRow("twin clashes with a picture")
        << QStringList{"a.png", "a_1.png", "--twins", "a"} << false;
    QTest::newRow("no pictures") << QStringList{} << false;
}

void TestIconTools::makeIconTable()
{
    QFETCH(QStringList, inputs);
    QFETCH(bool, succeeds);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The path "sub/../a.png" is passed on uncleaned and resolves only if sub exists.
    QDir(dir.path()).mkdir("sub");
    const QString output = dir.filePath("icontable.cpp");
    {
        // The inner scope closes the file, and so flushes it, before the tool opens the same path.
        QFile previous(output);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write(previousTable);
    }

    QProcess tool;
    tool.start(QStringLiteral(MAKE_ICON_TABLE), QStringList{output} + prepare(dir.path(), inputs));
    QVERIFY(tool.waitForFinished(120000));
    const QByteArray errors = tool.readAllStandardError();
    // The exit code means something only after a normal exit; without this check a crash could
    // pass for a refusal.
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY2((tool.exitCode() == 0) == succeeds, errors.constData());

    QFile table(output);
    QVERIFY(table.open(QIODevice::ReadOnly));
    const QByteArray text = table.readAll();
    if (succeeds) {
        QVERIFY(errors.isEmpty());
        QVERIFY(text.contains("\"a\"") && text.contains("\"b_1\"") && text.contains("\"a_1\""));
    } else {
        // A refused run says why and leaves the earlier table as it was.
        QVERIFY(!errors.isEmpty());
        QCOMPARE(text, previousTable);
    }
}

// The pictures the program is built from are the ones draw_icons makes.
void TestIconTools::drawnPicturesAreTheCommittedOnes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess tool;
    tool.start(QStringLiteral(DRAW_ICONS), QStringList{dir.path()});
    QVERIFY(tool.waitForFinished(120000));
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());

    const QDir committed(QDir(sourceDir()).filePath("app/icons"));
    const QStringList drawn = QDir(dir.path()).entryList({"*.png"}, QDir::Files, QDir::Name);
    QCOMPARE(drawn, committed.entryList({"*.png"}, QDir::Files, QDir::Name));
    // Two empty lists would be equal, so the count is checked as well.
    QCOMPARE(drawn.size(), 10);
    for (const QString& file : drawn) {
        const QImage made(QDir(dir.path()).filePath(file));
        // Null images compare equal, so two unreadable pictures would otherwise pass.
        QVERIFY2(!made.isNull(), qPrintable(file));
        QCOMPARE(made, QImage(committed.filePath(file)));
    }
}

QTEST_GUILESS_MAIN(TestIconTools)
#include "tst_icontools.moc"
