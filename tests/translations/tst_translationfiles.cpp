// The translation files against the sources and against the compiled
// files the viewer loads.
#include "outsidetool.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace
{

// One message element of a .ts file, with the name of the context it stands under copied into it,
// so that a flat list can hold the messages of the whole file.
struct Message {
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete", or empty when done

    // Names a text apart from its translation and state. The comment is part of it because one
    // context may hold the same source twice, told apart by the comment alone.
    QString key() const { return context + QLatin1Char('|') + source + QLatin1Char('|') + comment; }
};

// Reads the file in one forward pass. A file that cannot be opened gives an empty list, so the
// tests check for that first: a loop over no messages would find no fault. Broken XML gives a
// warning and the messages read up to the break.
QList<Message> readMessages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A context's name comes before its messages, so the last name read holds for each message
        // until the next one.
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            messages.append({context, {}, {}, {}, {}});
        else if (xml.name() == QLatin1String("source"))
            messages.last().source = xml.readElementText();
        else if (xml.name() == QLatin1String("comment"))
            messages.last().comment = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            // The attributes belong to the start tag. They have to be read before
            // readElementText(), which moves the reader on to the end tag.
            messages.last().type = xml.attributes().value(QLatin1String("type")).toString();
            messages.last().translation = xml.readElementText();
        }
    }
    if (xml.hasError())
        qWarning("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return messages;
}

// Sorted, so that two files compare equal whatever order their messages stand in. Repeated keys
// are kept and count.
QStringList keys(const QList<Message>& messages)
{
    QStringList all;
    for (const Message& m : messages)
        all << m.key();
    all.sort();
    return all;
}

// Keeps a report to one readable line: 60 characters stay whole, 61 become the first 57 and three
// dots.
QString shortly(const QString& text)
{
    return text.size() > 60 ? text.left(57) + QStringLiteral("...") : text;
}

// Bare file names without the directory, in QDir's default order by name, which
// everyLanguageHasAFile() relies on.
QStringList tsFiles()
{
    return QDir(QStringLiteral(SARVELL_TS_DIR)).entryList({QStringLiteral("*.ts")}, QDir::Files);
}

void addRowPerFile()
{
    QTest::addColumn<QString>("name");
    for (const QString& name : tsFiles())
        QTest::newRow(qPrintable(name)) << name;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The matches are sorted because a translation may change their order: "%1 of %2" and "%2: %1"
// both give "%1", "%2". A placeholder used twice is listed twice, so dropping one of the two still
// shows.
QStringList matches(const QString& pattern, const QString& text)
{
    QStringList found;
    for (const QRegularExpressionMatch& m : QRegularExpression(pattern).globalMatch(text))
        found << m.captured();
    return sorted(found);
}

// Mnemonic marks: an ampersand before a letter or digit that does not open
// an HTML entity.
int mnemonics(const QString& text)
{
    // A text with markup is taken as rich text, where an ampersand marks no key.
    if (text.contains(QLatin1Char('<')))
        return 0;
    // "&Open" counts one. "&lt;" counts none because of the second lookahead, and "Cut & Paste"
    // none because a space follows the ampersand.
    return int(matches(QStringLiteral("&(?!&)(?![a-z]+;)\\w"), text).size());
}

// What a translation must keep of its source's form.
QStringList formProblems(const Message& m)
{
    // The checks do not depend on each other, so one message can add several problems.
    QStringList problems;
    const QString where = m.context + QStringLiteral(" \"") + shortly(m.source) + QLatin1Char('"');
    if (matches(QStringLiteral("%\\d+"), m.source) !=
        matches(QStringLiteral("%\\d+"), m.translation))
        problems << where + QStringLiteral(": placeholders differ");
    if (matches(QStringLiteral("<[^>]*>"), m.source) !=
        matches(QStringLiteral("<[^>]*>"), m.translation))
        problems << where + QStringLiteral(": markup differs");
    if (mnemonics(m.source) != mnemonics(m.translation))
        problems << where + QStringLiteral(": %1 mnemonics, not %2")
                                .arg(mnemonics(m.translation))
                                .arg(mnemonics(m.source));
    if (m.source.endsWith(QLatin1Char('\n')) != m.translation.endsWith(QLatin1Char('\n')))
        problems << where + QStringLiteral(": the line end differs");
    if (m.source.startsWith(QLatin1Char(' ')) != m.translation.startsWith(QLatin1Char(' ')))
        problems << where + QStringLiteral(": the leading space differs");
    return problems;
}

} // namespace

// Apart from the list of languages, each test runs once per .ts file: Qt Test calls the slot with
// the _data suffix first, and the rows it adds supply the name the test fetches.
class TestTranslationFiles : public QObject
{
    Q_OBJECT

private slots:
    void everyLanguageHasAFile();
    void lupdateFindsNothingToDo_data() { addRowPerFile(); }
    void lupdateFindsNothingToDo();
    void compiledFileHoldsEveryText_data() { addRowPerFile(); }
    void compiledFileHoldsEveryText();
    void translationsKeepTheSourcesForm_data() { addRowPerFile(); }
    void translationsKeepTheSourcesForm();
};

void TestTranslationFiles::everyLanguageHasAFile()
{
    // A new language has to be added here too, in the order of the file names.
    QCOMPARE(tsFiles(), QStringList({"sarvell_de.ts", "sarvell_fr.ts"}));
}

// lupdate run over the sources into a copy of the file: every text the
// code shows is there translated, and nothing is there the code no longer
// shows.
void TestTranslationFiles::lupdateFindsNothingToDo()
{
    QFETCH(QString, name);
    const QList<Message> committed = readMessages(QStringLiteral(SARVELL_TS_DIR "/") + name);
    QVERIFY(!committed.isEmpty());
    QTemporaryDir dir;
    const QString copy = dir.filePath(name);
    QVERIFY(QFile::copy(QStringLiteral(SARVELL_TS_DIR "/") + name, copy));
    // QFile::copy() carries the permissions over. From a read-only source tree the copy would be
    // read-only as well, and lupdate could not update it.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

    // The options and the sources each arrive as one string with "|" between the items. The copy
    // comes last, after -ts, as the file to update; the committed file is only read.
    const ToolRun lupdate =
        runOutsideTool(QStringLiteral(SARVELL_LUPDATE),
                       QString::fromUtf8(SARVELL_LUPDATE_OPTIONS).split(QLatin1Char('|')) +
                           QString::fromUtf8(SARVELL_TRANSLATED_SOURCES).split(QLatin1Char('|')) +
                           QStringList{QStringLiteral("-ts"), copy});
    QVERIFY2(lupdate.succeeded(), qPrintable(lupdate.report));
    const QString output = QString::fromLocal8Bit(lupdate.output + lupdate.errors);
    // Texts lupdate cannot place in a context are left out of the file, with
    // a warning: they would never be translated.
    QVERIFY2(!output.contains(QLatin1String("cannot be called without context")),
             qPrintable(output));

    // lupdate marks a text new to the file as unfinished and one gone from the sources as vanished
    // or obsolete, so any type at all means the committed file is behind.
    const QList<Message> updated = readMessages(copy);
    QStringList unfinished;
    for (const Message& m : updated)
        if (!m.type.isEmpty())
            unfinished << m.type + QStringLiteral(": ") + m.context + QStringLiteral(" \"") +
                              shortly(m.source) + QLatin1Char('"');
    QVERIFY2(unfinished.isEmpty(), qPrintable(unfinished.join(QLatin1Char('\n'))));
    // A message dropped from the copy altogether leaves no type behind. Only the comparison with
    // the committed keys shows it.
    QCOMPARE(keys(updated), keys(committed));
}

// The file the viewer loads says what the .ts file says, for every text.
void TestTranslationFiles::compiledFileHoldsEveryText()
{
    QFETCH(QString, name);
    const QList<Message> messages = readMessages(QStringLiteral(SARVELL_TS_DIR "/") + name);
    QVERIFY(!messages.isEmpty());
    QTranslator translator;
    // "sarvell_de.ts" becomes "sarvell_de.qm" in the directory of compiled files.
    const QString qm =
        QStringLiteral(SARVELL_QM_DIR "/") + QFileInfo(name).baseName() + QStringLiteral(".qm");
    QVERIFY2(translator.load(qm), qPrintable(qm));
    QStringList wrong;
    for (const Message& m : messages) {
        // The translator is asked directly and is not installed, so a text it lacks comes back
        // empty instead of as the source. The UTF-8 temporaries live until the call has returned.
        const QString found =
            translator.translate(m.context.toUtf8().constData(), m.source.toUtf8().constData(),
                                 m.comment.isEmpty() ? nullptr : m.comment.toUtf8().constData());
        // The second condition catches a text empty in both files, which would otherwise count as
        // equal.
        if (found != m.translation || found.isEmpty())
            wrong << m.context + QStringLiteral(" \"") + shortly(m.source) +
                         QStringLiteral("\" reads \"") + shortly(found) + QLatin1Char('"');
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// Placeholders, markup, one mnemonic where the source has one, and the
// line end and leading space the code joins texts by.
void TestTranslationFiles::translationsKeepTheSourcesForm()
{
    QFETCH(QString, name);
    const QList<Message> messages = readMessages(QStringLiteral(SARVELL_TS_DIR "/") + name);
    QVERIFY(!messages.isEmpty());
    // Gathered over the whole file before the check, so that one run reports every message at
    // fault.
    QStringList problems;
    for (const Message& m : messages)
        problems << formProblems(m);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestTranslationFiles)
#include "tst_translationfiles.moc"
