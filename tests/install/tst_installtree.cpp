// What `cmake --install` puts under a prefix: the program, its data, and the
// files that make it a desktop program, each as the tools that read them on
// a desktop accept it.
#include "appicon.h"
#include "exportformats.h"
#include "importformats.h"
#include "installtree.h"
#include "nodisplayrun.h"
#include "ringlimits.h"
#include "sarvellversion.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace
{

const QString appId = QStringLiteral("org.sarvell.Sarvell");
const QString desktopEntry = QStringLiteral("share/applications/org.sarvell.Sarvell.desktop");
const QString metainfo = QStringLiteral("share/metainfo/org.sarvell.Sarvell.metainfo.xml");
const QString manPage = QStringLiteral("share/man/man1/sarvell.1.gz");
const QString copyright = QStringLiteral("share/doc/sarvell/copyright");
const QString changelog = QStringLiteral("share/doc/sarvell/changelog.gz");

QString iconFile(int side)
{
    return QStringLiteral("share/icons/hicolor/%1x%1/apps/org.sarvell.Sarvell.png").arg(side);
}

// A file's bytes, a .gz one's uncompressed (by gzip, as man and the package
// tools read it); empty when it cannot be read.
QByteArray contents(const QString& path)
{
    if (path.endsWith(QLatin1String(".gz"))) {
        const ToolRun gunzip =
            runOutsideTool(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
        return gunzip.succeeded() ? gunzip.output : QByteArray();
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The keys of a desktop entry's one group and their values as written.
QMap<QString, QString> desktopEntryKeys(const QString& path)
{
    QMap<QString, QString> keys;
    for (const QByteArray& line : contents(path).split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0 && !line.startsWith('#'))
            keys.insert(QString::fromUtf8(line.left(equals)),
                        QString::fromUtf8(line.mid(equals + 1)));
    }
    return keys;
}

// What a checker said beyond its verdict that all is well: appstreamcli ends
// a clean report with a line of success, the others say nothing.
QStringList complaints(const ToolRun& run)
{
    QStringList lines;
    const QString said = QString::fromLocal8Bit(run.output + run.errors);
    for (const QString& line : said.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.contains(QLatin1String("Validation was successful")))
            lines << line;
    return lines;
}

} // namespace

class TestInstallTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void programRunsFromThePrefix();
    void readerIsBesideTheProgram();
    void holdsTheShippedFiles_data();
    void holdsTheShippedFiles();
    void outsideCheckersFindNothing_data();
    void outsideCheckersFindNothing();
    void iconThemeHoldsEverySize_data();
    void iconThemeHoldsEverySize();
    void desktopFilesNameOneAnother();
    void desktopFilesSpeakGermanAndFrench_data();
    void desktopFilesSpeakGermanAndFrench();
    void manualListsEveryOption();
    void manualFollowsTheProgramsTables();

private:
    // The manual page's OPTIONS section, as roff; empty without one.
    QString manualOptions() const;

    InstallTree tree;
};

QString TestInstallTree::manualOptions() const
{
    const QString manual = QString::fromUtf8(contents(tree.filePath(manPage)));
    const int optionsStart = manual.indexOf(QLatin1String("\n.SH OPTIONS\n"));
    if (optionsStart < 0)
        return {};
    return manual.mid(optionsStart,
                      manual.indexOf(QLatin1String("\n.SH "), optionsStart + 1) - optionsStart);
}

void TestInstallTree::initTestCase()
{
    QVERIFY2(tree.isReady(), qPrintable(tree.failure()));
}

void TestInstallTree::programRunsFromThePrefix()
{
    const ToolRun version = runOutsideTool(tree.program(), {QStringLiteral("--version")});
    QVERIFY2(version.succeeded(), qPrintable(version.report));
    QCOMPARE(version.output, QByteArray("Sarvell " SARVELL_VERSION "\n"));
}

// The installed viewer finds its reader of other formats in the prefix's
// lib/sarvell and draws an OBJ model with it.
void TestInstallTree::readerIsBesideTheProgram()
{
    QVERIFY(QFileInfo(tree.filePath(QStringLiteral("lib/sarvell/sarvell-reader"))).isExecutable());
    const QString shot = tree.filePath(QStringLiteral("box.png"));
    const QString model =
        QDir(sourceDir()).absoluteFilePath(QStringLiteral("tests/data/models/obj/box.obj"));
    // As the viewer runs in this build: under the sanitizers' runtime when
    // the build has them.
    const NoDisplayRun run =
        runWithoutDisplay(tree.program(), {QStringLiteral("--snapshot"), shot, model}, QString());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(!QImage(shot).isNull());
    QFile::remove(shot);
}

void TestInstallTree::holdsTheShippedFiles_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("source");  // in the source tree
    QTest::addColumn<bool>("configured"); // made from source by filling in placeholders
    QTest::newRow("texture") << "share/sarvell/Texture.png"
                             << "data/Texture.png" << false;
    QTest::newRow("model") << "share/sarvell/knot3.3DS"
                           << "data/knot3.3DS" << false;
    QTest::newRow("desktop entry")
        << desktopEntry << "desktop/org.sarvell.Sarvell.desktop" << false;
    QTest::newRow("metainfo") << metainfo << "desktop/org.sarvell.Sarvell.metainfo.xml.in" << true;
    QTest::newRow("manual") << manPage << "desktop/sarvell.1.in" << true;
    QTest::newRow("copyright") << copyright << "desktop/copyright.in" << true;
    QTest::newRow("changelog") << changelog << "desktop/changelog.in" << true;
}

void TestInstallTree::holdsTheShippedFiles()
{
    QFETCH(QString, installed);
    QFETCH(QString, source);
    QFETCH(bool, configured);
    const QByteArray bytes = contents(tree.filePath(installed));
    QVERIFY2(!bytes.isEmpty(), qPrintable(installed + " is missing or empty"));
    const QByteArray original = contents(QDir(sourceDir()).filePath(source));
    if (!configured) {
        QVERIFY2(bytes == original, qPrintable(installed + " differs from " + source));
        return;
    }
    QVERIFY(original.contains('@'));
    // Placeholders are words between two @; a mail address has one.
    QVERIFY2(!QString::fromUtf8(bytes).contains(QRegularExpression(QStringLiteral("@[A-Z_]+@"))),
             qPrintable(installed + " has a placeholder left"));
    if (original.contains("@PROJECT_VERSION@"))
        QVERIFY(bytes.contains(SARVELL_VERSION));
}

void TestInstallTree::outsideCheckersFindNothing_data()
{
    QTest::addColumn<QString>("checker");
    QTest::addColumn<QStringList>("arguments"); // before the file's path
    QTest::addColumn<QString>("file");
    QTest::newRow("desktop-file-validate")
        << "desktop-file-validate" << QStringList() << desktopEntry;
    QTest::newRow("appstreamcli") << "appstreamcli"
                                  << QStringList{"validate", "--no-net", "--no-color"} << metainfo;
    QTest::newRow("mandoc") << "mandoc" << QStringList{"-T", "lint", "-W", "all"} << manPage;
    QTest::newRow("groff") << "groff" << QStringList{"-z", "-wall", "-man"} << manPage;
}

void TestInstallTree::outsideCheckersFindNothing()
{
    QFETCH(QString, checker);
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    // The checkers read the manual page as man shows it, uncompressed.
    QTemporaryDir plain;
    QString path = tree.filePath(file);
    if (path.endsWith(QLatin1String(".gz"))) {
        const QString unpacked = plain.filePath(QFileInfo(path).completeBaseName());
        QFile out(unpacked);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(contents(path)) > 0);
        path = unpacked;
    }
    const ToolRun run = runOutsideTool(checker, arguments << path);
    QVERIFY2(run.succeeded(), qPrintable(run.report));
    QVERIFY2(complaints(run).isEmpty(), qPrintable(run.report));
}

void TestInstallTree::iconThemeHoldsEverySize_data()
{
    QTest::addColumn<int>("side");
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", side, side) << side;
}

void TestInstallTree::iconThemeHoldsEverySize()
{
    QFETCH(int, side);
    const QImage icon(tree.filePath(iconFile(side)), "PNG");
    QVERIFY2(!icon.isNull(), qPrintable(iconFile(side)));
    QCOMPARE(icon.size(), QSize(side, side));
    QVERIFY(icon.hasAlphaChannel());
    // Drawn by the build from the program's own icon, not an old copy.
    QVERIFY(icon.convertToFormat(QImage::Format_ARGB32) == applicationIconImage(side));
}

// The menu finds the program, its icon and its description under the
// names the others give them.
void TestInstallTree::desktopFilesNameOneAnother()
{
    const QMap<QString, QString> entry = desktopEntryKeys(tree.filePath(desktopEntry));
    QCOMPARE(entry.value(QStringLiteral("Exec")).section(QLatin1Char(' '), 0, 0),
             QFileInfo(tree.program()).fileName());
    QCOMPARE(entry.value(QStringLiteral("Icon")), appId);
    QVERIFY(QFileInfo::exists(tree.filePath(iconFile(48))));
    const QStringList types =
        entry.value(QStringLiteral("MimeType")).split(';', Qt::SkipEmptyParts);
    for (const ImportFormat& format : importFormats())
        for (const std::string& type : format.mimeTypes)
            QVERIFY2(types.contains(QString::fromStdString(type)), type.c_str());

    const QString description = QString::fromUtf8(contents(tree.filePath(metainfo)));
    // The software centre offers the viewer for the types the menu opens.
    for (const QString& type : types)
        QVERIFY2(description.contains(QStringLiteral("<mediatype>%1</mediatype>").arg(type)),
                 qPrintable(type));
    QVERIFY(description.contains(QStringLiteral("<id>%1</id>").arg(appId)));
    QVERIFY(description.contains(QStringLiteral("<launchable type=\"desktop-id\">%1</launchable>")
                                     .arg(QFileInfo(desktopEntry).fileName())));
    QVERIFY2(description.contains(QStringLiteral("<release version=\"%1\"").arg(SARVELL_VERSION)),
             "no release entry for this version");
}

void TestInstallTree::desktopFilesSpeakGermanAndFrench_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << "de";
    QTest::newRow("French") << "fr";
}

// The menu and the software centre show the program's name and what it does
// in the languages the program speaks.
void TestInstallTree::desktopFilesSpeakGermanAndFrench()
{
    QFETCH(QString, language);
    const QMap<QString, QString> entry = desktopEntryKeys(tree.filePath(desktopEntry));
    for (const char* key : {"Name", "GenericName", "Comment", "Keywords"}) {
        const QString localized = QStringLiteral("%1[%2]").arg(QLatin1String(key), language);
        QVERIFY2(!entry.value(localized).isEmpty(), qPrintable(localized));
    }
    QVERIFY(entry.value(QStringLiteral("Comment[%1]").arg(language)) !=
            entry.value(QStringLiteral("Comment")));

    const QString description = QString::fromUtf8(contents(tree.filePath(metainfo)));
    for (const char* element : {"name", "summary"}) {
        const QRegularExpression localized(
            QStringLiteral("<%1 xml:lang=\"%2\">[^<]+</%1>").arg(QLatin1String(element), language));
        QVERIFY2(description.contains(localized), qPrintable(localized.pattern()));
    }
}

// Every option the program's usage names has its entry in the manual.
void TestInstallTree::manualListsEveryOption()
{
    const ToolRun usage = runOutsideTool(tree.program(), {QStringLiteral("--help")});
    QVERIFY2(usage.succeeded(), qPrintable(usage.report));
    const QString entries = manualOptions();
    QVERIFY(!entries.isEmpty());
    const QRegularExpression option(QStringLiteral("(?<![\\w-])--([a-z][a-z-]*)"));
    QStringList options;
    for (const auto& match : option.globalMatch(QString::fromLocal8Bit(usage.output)))
        options << match.captured(1);
    options.removeDuplicates();
    QVERIFY2(options.size() >= 6, qPrintable(options.join(' ')));
    for (const QString& name : options) {
        // The manual escapes each hyphen of an option's name: \-\-export\-size.
        QString escaped = QStringLiteral("\\-\\-") + name;
        escaped.replace(QRegularExpression(QStringLiteral("(?<=\\w)-")), QStringLiteral("\\-"));
        const QRegularExpression entry(QRegularExpression::escape(escaped) +
                                       QStringLiteral("(?![\\w\\\\])"));
        QVERIFY2(entries.contains(entry), qPrintable("the manual has no entry for --" + name));
    }
}

// The manual's lists of export formats and its limits are written from the
// program's tables at build time: each row and each limit is there.
void TestInstallTree::manualFollowsTheProgramsTables()
{
    const QString entries = manualOptions();
    QVERIFY(!entries.isEmpty());
    auto roff = [](QString text) { return text.replace(QLatin1Char('-'), QLatin1String("\\-")); };
    for (const ExportFormat& row : exportFormats()) {
        const QString item = QStringLiteral(".B %1\nfor %2")
                                 .arg(roff(QLatin1String(row.name)), QLatin1String(row.filter));
        QVERIFY2(entries.contains(item), qPrintable("the manual does not list " + item));
    }
    for (const QString& suffix : exportSuffixes()) {
        const QRegularExpression item(QStringLiteral("\n\\.BR? ") +
                                      QRegularExpression::escape(suffix) + QStringLiteral("\\b"));
        QVERIFY2(entries.contains(item), qPrintable("the manual does not name " + suffix));
    }
    const QStringList ranges{
        QStringLiteral("%1 to %2").arg(ringLimits::sides.lowest).arg(ringLimits::sides.highest),
        QStringLiteral("%1 to %2").arg(ringLimits::twist.lowest).arg(ringLimits::twist.highest),
        QStringLiteral("%1 to %2")
            .arg(ringLimits::exportWidth.lowest)
            .arg(ringLimits::exportWidth.highest),
        QStringLiteral("%1 to %2")
            .arg(ringLimits::exportSteps.lowest)
            .arg(ringLimits::exportSteps.highest)};
    for (const QString& range : ranges)
        QVERIFY2(entries.contains(range), qPrintable("the manual does not say " + range));
}

QTEST_GUILESS_MAIN(TestInstallTree)
#include "tst_installtree.moc"
