// The table of import formats against everything outside it that says what
// opens: the desktop entry, the AppStream metainfo, the package's
// description, the usage and the manual page. Each row of the table is a
// row of the checks, so a format added to the table is looked for in all of
// them.
#include "commandline.h"
#include "formatmentions.h"
#include "importformats.h"
#include "testfiles.h"

#include <QDir>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace
{

const QString desktopEntry = QStringLiteral("desktop/org.sarvell.Sarvell.desktop");

QString textOf(const QString& path)
{
    return QString::fromUtf8(fileBytes(path));
}

// The value of key in the desktop entry, as written.
QString desktopValue(const QString& key)
{
    const QString entry = textOf(QDir(sourceDir()).filePath(desktopEntry));
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    return line.match(entry).captured(1);
}

QStringList listOf(const QString& value)
{
    return value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QString metainfo()
{
    return textOf(QStringLiteral(SARVELL_METAINFO));
}

QStringList metainfoMediaTypes()
{
    QStringList types;
    const QRegularExpression mediatype(QStringLiteral("<mediatype>([^<]*)</mediatype>"));
    for (const auto& match : mediatype.globalMatch(metainfo()))
        types << match.captured(1);
    return types;
}

// The metainfo's feature that says what opens.
QString metainfoOpensItem()
{
    const QRegularExpression item(QStringLiteral("<li>(Opens [^<]*)</li>"));
    return item.match(metainfo()).captured(1);
}

// The configured package's long description.
QString packageDescription()
{
    const QRegularExpression description(
        QStringLiteral("set\\(CPACK_PACKAGE_DESCRIPTION \"((?:[^\"\\\\]|\\\\.)*)\"\\)"));
    return description.match(textOf(QStringLiteral(SARVELL_CPACK_CONFIG))).captured(1);
}

// The usage's paragraph on MODEL, its lines joined by single spaces.
QString usageModelParagraph()
{
    const QString usage = usageText();
    const int start = usage.indexOf(QLatin1String("\n  MODEL "));
    const int end = usage.indexOf(QLatin1String("\n\n"), start);
    if (start < 0 || end < 0)
        return {};
    return usage.mid(start, end - start).simplified();
}

// The manual page's DESCRIPTION section, roff and all.
QString manualDescription()
{
    const QString page = textOf(QStringLiteral(SARVELL_MANUAL_PAGE));
    const int start = page.indexOf(QLatin1String("\n.SH DESCRIPTION\n"));
    if (start < 0)
        return {};
    return page.mid(start, page.indexOf(QLatin1String("\n.SH "), start + 1) - start);
}

QStringList tableMimeTypes()
{
    QStringList types;
    for (const ImportFormat& format : importFormats())
        for (const std::string& type : format.mimeTypes)
            types << QString::fromStdString(type);
    return types;
}

} // namespace

class TestImportFormats : public QObject
{
    Q_OBJECT

private slots:
    void eachSuffixNamesOneFormat();
    void pathsFindTheirFormat_data();
    void pathsFindTheirFormat();
    void mimeTypesAreTheSystemsNames();
    void everythingSaysWhatOpens_data();
    void everythingSaysWhatOpens();
    void desktopFilesAnnounceNoOtherTypes();
};

// A suffix read two ways would open as whichever row came first.
void TestImportFormats::eachSuffixNamesOneFormat()
{
    QSet<QString> seen;
    for (const ImportFormat& format : importFormats()) {
        QVERIFY2(!format.suffixes.empty(), format.name);
        QVERIFY2(!format.mimeTypes.empty(), format.name);
        for (const std::string& s : format.suffixes) {
            const QString suffix = QString::fromStdString(s);
            QVERIFY2(suffix == suffix.toLower() && !suffix.contains(QLatin1Char('.')),
                     qPrintable(suffix));
            QVERIFY2(!seen.contains(suffix), qPrintable(suffix + " names two formats"));
            seen.insert(suffix);
        }
    }
}

void TestImportFormats::pathsFindTheirFormat_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("format"); // empty: none
    QTest::newRow("3ds") << "knot.3ds"
                         << "3DS";
    QTest::newRow("3DS in capitals") << "data/KNOT3.3DS"
                                     << "3DS";
    QTest::newRow("second suffix") << "box.GlB"
                                   << "glTF";
    QTest::newRow("zipped COLLADA") << "duck.zae"
                                    << "COLLADA";
    QTest::newRow("folder with a dot") << "a.b/spider.FBX"
                                       << "FBX";
    QTest::newRow("dot in the folder only") << "models.obj/knot"
                                            << "";
    QTest::newRow("no suffix") << "model"
                               << "";
    QTest::newRow("dot at the end") << "model."
                                    << "";
    QTest::newRow("hidden file") << "models/.obj"
                                 << "";
    QTest::newRow("last suffix counts") << "box.obj.gz"
                                        << "";
    QTest::newRow("other suffix") << "picture.png"
                                  << "";
}

void TestImportFormats::pathsFindTheirFormat()
{
    QFETCH(QString, path);
    QFETCH(QString, format);
    const ImportFormat* found = importFormatOfPath(path.toStdString());
    QCOMPARE(found ? QString::fromUtf8(found->name) : QString(), format);
}

// Where the system's MIME database knows a suffix, it calls its files by
// one of the names the table gives, and where it knows a name, by one of
// the format's suffixes: a misspelt type would announce the viewer for
// files that do not exist.
void TestImportFormats::mimeTypesAreTheSystemsNames()
{
    const QMimeDatabase database;
    int known = 0;
    for (const ImportFormat& format : importFormats()) {
        QStringList types;
        for (const std::string& type : format.mimeTypes)
            types << QString::fromStdString(type);
        for (const std::string& suffix : format.suffixes) {
            const QList<QMimeType> systems = database.mimeTypesForFileName(
                QStringLiteral("x.") + QString::fromStdString(suffix));
            if (systems.isEmpty())
                continue;
            ++known;
            const bool named = std::any_of(systems.begin(), systems.end(), [&](const QMimeType& t) {
                return types.contains(t.name()) ||
                       std::any_of(types.begin(), types.end(),
                                   [&](const QString& type) { return t.inherits(type); });
            });
            QVERIFY2(named, qPrintable(QString::fromStdString(suffix) + " is none of " +
                                       types.join(", ")));
        }
        for (const QString& type : types) {
            const QMimeType system = database.mimeTypeForName(type);
            if (!system.isValid() || system.suffixes().isEmpty())
                continue;
            ++known;
            const bool bySuffix = std::any_of(
                format.suffixes.begin(), format.suffixes.end(), [&](const std::string& s) {
                    return system.suffixes().contains(QString::fromStdString(s));
                });
            QVERIFY2(bySuffix, qPrintable(type + " is for " + system.suffixes().join(", ")));
        }
    }
    // Debian's database knows 3DS, OBJ, STL and glTF at least.
    QVERIFY(known >= 4);
}

void TestImportFormats::everythingSaysWhatOpens_data()
{
    addRowForEachImportFormat();
}

void TestImportFormats::everythingSaysWhatOpens()
{
    QFETCH(int, row);
    const ImportFormat& format = importFormats()[row];
    const QString name = QString::fromUtf8(format.name);

    const QStringList desktopTypes = listOf(desktopValue(QStringLiteral("MimeType")));
    const QStringList mediaTypes = metainfoMediaTypes();
    for (const std::string& t : format.mimeTypes) {
        const QString type = QString::fromStdString(t);
        QVERIFY2(desktopTypes.contains(type), qPrintable("the desktop entry lacks " + type));
        QVERIFY2(mediaTypes.contains(type), qPrintable("the metainfo lacks " + type));
    }
    for (const char* key : {"Keywords", "Keywords[de]", "Keywords[fr]"})
        QVERIFY2(listOf(desktopValue(QLatin1String(key))).contains(name),
                 qPrintable(QStringLiteral("%1 lacks %2").arg(QLatin1String(key), name)));
    QVERIFY2(namesWord(metainfoOpensItem(), name),
             qPrintable("the metainfo's features: " + metainfoOpensItem()));
    QVERIFY2(namesWord(packageDescription(), name),
             qPrintable("the package's description: " + packageDescription()));

    const QString usage = usageModelParagraph();
    QVERIFY(!usage.isEmpty());
    QCOMPARE(whatTextMisses(usage, format), QString());
    const QString manual = manualDescription();
    QVERIFY(!manual.isEmpty());
    QCOMPARE(whatTextMisses(manual, format), QString());
}

// What the menu and the software centre offer the viewer for is what the
// table opens, no more.
void TestImportFormats::desktopFilesAnnounceNoOtherTypes()
{
    const QStringList table = tableMimeTypes();
    for (const QString& type : listOf(desktopValue(QStringLiteral("MimeType"))))
        QVERIFY2(table.contains(type), qPrintable("the desktop entry announces " + type));
    for (const QString& type : metainfoMediaTypes())
        QVERIFY2(table.contains(type), qPrintable("the metainfo announces " + type));
}

QTEST_GUILESS_MAIN(TestImportFormats)
#include "tst_importformats.moc"
