// Start-up where the viewer cannot draw: no display, no GL or GL without
// the fixed-function calls. It says why and ends with status 1, without a
// crash. And a screen of 16-bit colour, where it draws as on any other.
#include "keptpictures.h"
#include "picture.h"
#include "testdisplay.h"
#include "testfiles.h"
#include "testfolder.h"
#include "viewersession.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdlib>

namespace
{

const QString glHeadline =
    QStringLiteral("Sarvell cannot draw its view with the OpenGL it was given.");
const QString needsDisplay = QStringLiteral("Sarvell needs a display to show its window");

// An X display number nobody runs a server on.
const QString deadDisplay = QStringLiteral(":9876");

// Sets one environment variable for the viewers started while it lives.
class EnvironmentChange
{
public:
    EnvironmentChange(const QByteArray& name, const QByteArray& value)
        : name(name), had(qEnvironmentVariableIsSet(name)), before(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvironmentChange()
    {
        if (had)
            qputenv(name, before);
        else
            qunsetenv(name);
    }
    EnvironmentChange(const EnvironmentChange&) = delete;
    EnvironmentChange& operator=(const EnvironmentChange&) = delete;

private:
    QByteArray name;
    bool had;
    QByteArray before;
};

// The window a viewer shows that the test did not see before; 0 when
// none comes or the process ends first.
WindowId waitForAnyWindow(const Desktop& desktop, SarvellRun& run)
{
    const QDeadlineTimer deadline(SarvellRun::startTimeoutMs);
    while (!deadline.hasExpired() && run.isRunning()) {
        const QList<WindowId> shown = desktop.visibleWindows(run.pid());
        if (!shown.isEmpty())
            return shown.first();
        QThread::msleep(100);
    }
    return 0;
}

// How a viewer started without a window of the test's ended.
struct Ending {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = -1;
    QString errors; // its standard error
};

// Runs the viewer in an empty folder, with the test's environment but for
// the display: DISPLAY as given (unset when null) and Qt's platform xcb only
// when platformNamed.
Ending runWithoutTestDisplay(const QString& displayVariable, bool platformNamed,
                             const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (!displayVariable.isNull())
        environment.insert(QStringLiteral("DISPLAY"), displayVariable);
    if (platformNamed)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    QTemporaryDir folder;

    QProcess viewer;
    viewer.setProcessEnvironment(environment);
    viewer.setWorkingDirectory(folder.path());
    dieWithParent(viewer);
    viewer.start(sarvellBinary(), arguments);
    Ending ending;
    ending.finished = viewer.waitForFinished(SarvellRun::exitTimeoutMs);
    ending.status = viewer.exitStatus();
    ending.code = viewer.exitCode();
    ending.errors = QString::fromLocal8Bit(viewer.readAllStandardError());
    return ending;
}

} // namespace

class TestE2eStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unusableGlIsRefusedWithAMessage_data();
    void unusableGlIsRefusedWithAMessage();
    void noDisplayIsSaidPlainly_data();
    void noDisplayIsSaidPlainly();
    void unseenPlatformWithoutGlEndsAtOnce();
    void sixteenBitScreenShowsTheRing();

private:
    QImage startPicture(const Desktop& desktop, const QString& label, QString* failure);

    TestDisplay display;
    QTemporaryDir noDrivers; // an empty folder to look for GL drivers in
};

void TestE2eStartup::initTestCase()
{
    QVERIFY2(display.problem().isEmpty(), qPrintable(display.problem()));
    QVERIFY(noDrivers.isValid());
}

void TestE2eStartup::unusableGlIsRefusedWithAMessage_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("reason"); // what the message must say is missing

    QTest::newRow("no GL in the platform")
        << QByteArray("QT_XCB_GL_INTEGRATION") << QByteArray("none")
        << QStringLiteral("No OpenGL context could be created");
    QTest::newRow("no GL driver") << QByteArray("LIBGL_DRIVERS_PATH")
                                  << noDrivers.path().toLocal8Bit()
                                  << QStringLiteral("No OpenGL context could be created");
    QTest::newRow("core profile only")
        << QByteArray("MESA_GL_VERSION_OVERRIDE") << QByteArray("3.3FC")
        << QStringLiteral("A core-profile context has none of the fixed-function calls");
    // 3.1 has no profiles; Mesa leaves the old calls out of it all the same.
    QTest::newRow("3.1 without the old calls")
        << QByteArray("MESA_GL_VERSION_OVERRIDE") << QByteArray("3.1FC")
        << QStringLiteral("fixed-function calls the view draws with fail");
}

void TestE2eStartup::unusableGlIsRefusedWithAMessage()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(QString, reason);

    TestFolder folder({textureFile});
    QVERIFY(folder.isReady());
    const EnvironmentChange change(variable, value);
    SarvellRun run(display.desktop, folder.path());

    const WindowId box = waitForAnyWindow(display.desktop, run);
    QVERIFY2(box, qPrintable(run.log()));
    // The box is all it shows: the main window is never built.
    QCOMPARE(display.desktop.visibleWindows(run.pid()), QList<WindowId>{box});
    QCOMPARE(display.desktop.windowName(box), QStringLiteral("Sarvell"));
    const QImage shot = display.desktop.screenshot(box);
    const KeptPicture kept =
        keepImage(shot, QStringLiteral("e2e-startup-gl-%1.png")
                            .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));
    QVERIFY2(cyanArea(shot).isEmpty(), "the box shows a view");

    QVERIFY(display.desktop.focus(box));
    QVERIFY(display.desktop.key(QStringLiteral("Return")));
    QVERIFY2(run.waitForExit(), "the viewer did not end when its message was dismissed");
    const QString log = run.log();
    QVERIFY2(!run.crashed(), qPrintable(log));
    QCOMPARE(run.exitCode(), 1);
    QVERIFY2(log.contains(glHeadline), qPrintable(log));
    QVERIFY2(log.contains(reason), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("It needs desktop OpenGL")), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("It got ")), qPrintable(log));
}

void TestE2eStartup::noDisplayIsSaidPlainly_data()
{
    QTest::addColumn<QString>("displayVariable"); // null: DISPLAY unset
    QTest::addColumn<bool>("platformNamed");      // QT_QPA_PLATFORM=xcb, or Qt's choice
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("tried"); // the display the message names, if any

    QTest::newRow("DISPLAY unset") << QString() << true << QStringList() << QString();
    QTest::newRow("DISPLAY unset, platform not named")
        << QString() << false << QStringList() << QString();
    QTest::newRow("no server on DISPLAY") << deadDisplay << true << QStringList() << deadDisplay;
    QTest::newRow("no server on DISPLAY, platform not named")
        << deadDisplay << false << QStringList() << deadDisplay;
    // Qt's own option wins over the variable, and the message says so.
    QTest::newRow("no server on -display")
        << display.server.display() << true << QStringList{QStringLiteral("-display"), deadDisplay}
        << deadDisplay;
}

void TestE2eStartup::noDisplayIsSaidPlainly()
{
    QFETCH(QString, displayVariable);
    QFETCH(bool, platformNamed);
    QFETCH(QStringList, arguments);
    QFETCH(QString, tried);

    const Ending ending = runWithoutTestDisplay(displayVariable, platformNamed, arguments);
    QVERIFY2(ending.finished, "the viewer did not end");
    const QString& errors = ending.errors;

    QCOMPARE(ending.status, QProcess::NormalExit); // no abort, no core
    QCOMPARE(ending.code, 1);
    QVERIFY2(errors.contains(needsDisplay), qPrintable(errors));
    if (!tried.isEmpty())
        QVERIFY2(errors.contains(QLatin1Char('"') + tried + QLatin1Char('"')), qPrintable(errors));
    else
        QVERIFY2(errors.contains(QStringLiteral("DISPLAY is empty")), qPrintable(errors));
    // Qt's advice is for a broken installation, which this is not.
    QVERIFY2(!errors.contains(QStringLiteral("Reinstalling")), qPrintable(errors));
}

// Qt's platforms that show nothing have no GL without a display; the
// message then goes to stderr alone, as no box there could be dismissed.
void TestE2eStartup::unseenPlatformWithoutGlEndsAtOnce()
{
    const Ending ending = runWithoutTestDisplay(
        QString(), false, {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    QVERIFY2(ending.finished, "the viewer waits on a box nobody sees");
    QCOMPARE(ending.status, QProcess::NormalExit);
    QCOMPARE(ending.code, 1);
    QVERIFY2(ending.errors.contains(glHeadline), qPrintable(ending.errors));
}

// The view of a viewer of the plain ring and texture, once it holds still.
QImage TestE2eStartup::startPicture(const Desktop& desktop, const QString& label, QString* failure)
{
    TestFolder folder({textureFile});
    ViewerSession session(desktop, folder);
    if (!session.start()) {
        *failure = session.failure();
        return {};
    }
    const QImage shot = session.camera.windowShot();
    const QImage still = session.camera.waitForStill();
    if (still.isNull())
        *failure = QStringLiteral("the view never held still; it started as %1")
                       .arg(keepForFailure(shot, QStringLiteral("e2e-startup-%1.png").arg(label)));
    return still;
}

void TestE2eStartup::sixteenBitScreenShowsTheRing()
{
    XvfbServer server(16);
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    const Desktop sixteenBit(server.display());

    QString failure;
    const QImage reduced = startPicture(sixteenBit, QStringLiteral("16bit"), &failure);
    QVERIFY2(!reduced.isNull(), qPrintable(failure));
    const QImage full = startPicture(display.desktop, QStringLiteral("24bit"), &failure);
    QVERIFY2(!full.isNull(), qPrintable(failure));

    // The same ring in the same place as on a 24-bit screen, but for the
    // rounding of each colour to 5 or 6 bits.
    QCOMPARE(reduced.size(), full.size());
    QVERIFY2(foregroundCount(reduced) > reduced.width() * reduced.height() / 20,
             qPrintable(QString::number(foregroundCount(reduced))));
    QCOMPARE(foregroundBounds(reduced), foregroundBounds(full));
    const PictureComparison apart(reduced, full, QStringLiteral("e2e-startup-16bit"), 8);
    QVERIFY2(apart.differing() < reduced.width() * reduced.height() / 1000, apart.message());
}

QTEST_MAIN(TestE2eStartup)
#include "tst_e2e_startup.moc"
