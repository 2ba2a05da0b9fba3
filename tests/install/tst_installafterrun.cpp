// `cmake --install` on a build tree that holds only what scripts/run builds
// (the target viewer), as a user who tried the viewer and then installs it
// has: it goes through and installs what a full build's install does.
#include "installtree.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace
{

// A build of the whole tree takes minutes on two cores.
constexpr int buildTimeoutMs = 40 * 60 * 1000;

} // namespace

class TestInstallAfterRun : public QObject
{
    Q_OBJECT

private slots:
    void installsWhatAFullBuildInstalls();
};

void TestInstallAfterRun::installsWhatAFullBuildInstalls()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString build = scratch.filePath(QStringLiteral("build"));
    const QString prefix = scratch.filePath(QStringLiteral("prefix"));

    // scripts/run's configure and build, without the tests it never builds.
    const ToolRun configure = runOutsideTool(
        cmakeProgram(), {QStringLiteral("-S"), sourceDir(), QStringLiteral("-B"), build,
                         QStringLiteral("-G"), QStringLiteral("Ninja"),
                         QStringLiteral("-DCMAKE_BUILD_TYPE=RelWithDebInfo"),
                         QStringLiteral("-DBUILD_TESTING=OFF")},
        QString(), buildTimeoutMs);
    QVERIFY2(configure.succeeded(), qPrintable(configure.report));
    const ToolRun viewer =
        runOutsideTool(cmakeProgram(),
                       {QStringLiteral("--build"), build, QStringLiteral("--target"),
                        QStringLiteral("viewer"), QStringLiteral("--parallel"), QStringLiteral("4")},
                       QString(), buildTimeoutMs);
    QVERIFY2(viewer.succeeded(), qPrintable(viewer.report));

    const ToolRun install = runOutsideTool(
        cmakeProgram(), {QStringLiteral("--install"), build, QStringLiteral("--prefix"), prefix});
    QVERIFY2(install.succeeded(), qPrintable(install.report));

    const InstallTree full;
    QVERIFY2(full.isReady(), qPrintable(full.failure()));
    QCOMPARE(filesUnder(prefix), full.files());
    const ToolRun version =
        runOutsideTool(prefix + QStringLiteral("/bin/sarvell"), {QStringLiteral("--version")});
    QVERIFY2(version.succeeded(), qPrintable(version.report));
}

QTEST_GUILESS_MAIN(TestInstallAfterRun)
#include "tst_installafterrun.moc"
