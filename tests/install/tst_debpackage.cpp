// The Debian package `cpack -G DEB` makes of the build: named and described
// as Debian expects, depending on the libraries the program links, holding
// what the install rules put under /usr, and a program that runs once
// unpacked.
#include "installtree.h"
#include "sarvellversion.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace
{

QString debianArchitecture()
{
    return QString::fromLocal8Bit(
               runOutsideTool(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")})
                   .output)
        .trimmed();
}

// A Depends field's dependencies, each the names of the packages any one
// of which will do, versions aside.
QList<QStringList> dependencies(const QString& depends)
{
    QList<QStringList> all;
    for (const QString& dependency : depends.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QStringList choices;
        for (const QString& choice : dependency.split(QLatin1Char('|')))
            choices << choice.trimmed().section(QLatin1Char(' '), 0, 0);
        all << choices;
    }
    return all;
}

bool isInstalled(const QString& package)
{
    return runOutsideTool(QStringLiteral("dpkg-query"),
                          {QStringLiteral("-W"), QStringLiteral("-f=${Status}"), package})
        .output.contains("ok installed");
}

} // namespace

class TestDebPackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileNamedForVersionAndArchitecture();
    void controlFields_data();
    void controlFields();
    void dependsOnQtAndLib3dsFromDebian();
    void holdsWhatTheInstallPuts();
    void unpackedProgramRuns();
    void lintianFindsNothing();

private:
    QString field(const QString& name) const;

    QTemporaryDir output;
    QString package; // the .deb's path
};

void TestDebPackage::initTestCase()
{
    QVERIFY(output.isValid());
    const ToolRun cpack = runOutsideTool(
        cpackProgram(), {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"),
                         output.path(), QStringLiteral("--config"),
                         QDir(buildDir()).filePath(QStringLiteral("CPackConfig.cmake"))});
    QVERIFY2(cpack.succeeded(), qPrintable(cpack.report));
    const QStringList made = QDir(output.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
    QVERIFY2(made.size() == 1, qPrintable(made.join(' ') + '\n' + cpack.report));
    package = QDir(output.path()).filePath(made.first());
}

QString TestDebPackage::field(const QString& name) const
{
    return QString::fromUtf8(
               runOutsideTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), package, name})
                   .output)
        .trimmed();
}

void TestDebPackage::fileNamedForVersionAndArchitecture()
{
    QCOMPARE(QFileInfo(package).fileName(),
             QStringLiteral("sarvell_%1_%2.deb").arg(SARVELL_VERSION, debianArchitecture()));
}

void TestDebPackage::controlFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("Package") << "Package"
                             << "^sarvell$";
    QTest::newRow("Version") << "Version"
                             << "^" SARVELL_VERSION "$";
    QTest::newRow("Architecture") << "Architecture"
                                  << "^" + debianArchitecture() + "$";
    QTest::newRow("Section") << "Section"
                             << "^graphics$";
    QTest::newRow("Maintainer") << "Maintainer"
                                << "^\\S.* <[^@ ]+@[^@ ]+>$";
    // A one-line summary, then a longer text on indented lines.
    QTest::newRow("Description") << "Description"
                                 << "^Viewer of a twisted ring.*\\n .*3DS";
}

void TestDebPackage::controlFields()
{
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    const QString value = field(name);
    QVERIFY2(QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption)
                 .match(value)
                 .hasMatch(),
             qPrintable(name + ": " + value));
}

// Worked out from the libraries the program links, so the package pulls in
// the Qt 6 and lib3ds that Debian ships, and every one of them is a package
// Debian has (this machine has each installed: the program runs here).
void TestDebPackage::dependsOnQtAndLib3dsFromDebian()
{
    const QString depends = field(QStringLiteral("Depends"));
    const QList<QStringList> needed = dependencies(depends);
    QStringList names;
    for (const QStringList& choices : needed)
        names << choices;
    for (const char* wanted :
         {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6openglwidgets6", "lib3ds-1-3",
          // Loaded at run time for TGA and TIFF maps: no linked library says so.
          "qt6-image-formats-plugins"})
        QVERIFY2(names.contains(QString::fromLatin1(wanted)),
                 qPrintable(QString::fromLatin1(wanted) + " not in " + depends));
    for (const QStringList& choices : needed)
        QVERIFY2(std::any_of(choices.begin(), choices.end(), isInstalled),
                 qPrintable(choices.join(" | ") + " is not a package installed here"));
}

// The package holds exactly the install's files, under /usr.
void TestDebPackage::holdsWhatTheInstallPuts()
{
    const ToolRun listing =
        runOutsideTool(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), package});
    QVERIFY2(listing.succeeded(), qPrintable(listing.report));
    QStringList packed;
    for (const QString& line : QString::fromUtf8(listing.output).split('\n', Qt::SkipEmptyParts)) {
        // "-rw-r--r-- root/root  1234 2026-01-01 00:00 ./usr/share/..."
        const QString path = line.section(QLatin1Char(' '), -1);
        if (!line.startsWith(QLatin1Char('d')))
            packed << path;
    }
    packed.sort();

    InstallTree tree;
    QVERIFY2(tree.isReady(), qPrintable(tree.failure()));
    QStringList installed = tree.files();
    for (QString& path : installed)
        path.prepend(QStringLiteral("./usr/"));
    QCOMPARE(packed, installed);
}

void TestDebPackage::unpackedProgramRuns()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const ToolRun unpack =
        runOutsideTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), package, root.path()});
    QVERIFY2(unpack.succeeded(), qPrintable(unpack.report));
    const ToolRun version = runOutsideTool(root.filePath(QStringLiteral("usr/bin/sarvell")),
                                           {QStringLiteral("--version")});
    QVERIFY2(version.succeeded(), qPrintable(version.report));
    QCOMPARE(version.output, QByteArray("Sarvell " SARVELL_VERSION "\n"));
}

// Debian's own checker of packages: no error and no warning (its notes for
// information, such as hardening hints, are not counted).
void TestDebPackage::lintianFindsNothing()
{
    const ToolRun lintian =
        runOutsideTool(QStringLiteral("lintian"),
                       {QStringLiteral("--tag-display-limit"), QStringLiteral("0"), package});
    QVERIFY2(lintian.finished, qPrintable(lintian.report));
    QStringList findings;
    for (const QString& line : QString::fromUtf8(lintian.output + lintian.errors)
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (line.startsWith(QLatin1String("E: ")) || line.startsWith(QLatin1String("W: ")))
            findings << line;
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
    // It said nothing else that failed it either.
    QVERIFY2(lintian.exitCode == 0, qPrintable(lintian.report));
}

QTEST_GUILESS_MAIN(TestDebPackage)
#include "tst_debpackage.moc"
