#include "windowstart.h"

#include "appicon.h"
#include "ciglwidget.h"
#include "commandline.h"
#include "glrequirements.h"
#include "headlesscommands.h"
#include "mainform.h"
#include "quitsignals.h"
#include "settings.h"
#include "translator.h"
#include "warningbox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSpinBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{

// The display Qt is asked for: its -display option, else $DISPLAY.
QString requestedDisplay(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    return qEnvironmentVariable("DISPLAY");
}

struct Text {
    Q_DECLARE_TR_FUNCTIONS(WindowStart)
};

QtMessageHandler toolkitHandler = nullptr;
QByteArray noDisplayLine;

// Qt ends with a fatal message, and an abort, when none of its platforms
// can start: for a viewer that only means there is no display to be had.
void platformStartHandler(QtMsgType type, const QMessageLogContext& where, const QString& text)
{
    if (type != QtFatalMsg) {
        toolkitHandler(type, where, text);
        return;
    }
    std::fputs(noDisplayLine.constData(), stderr);
    std::fflush(stderr);
    // The application object is half made: nothing may run its destructors.
    std::_Exit(1);
}

// The application on its display. With no display to be had the process
// ends here with status 1 and a sentence on stderr.
std::unique_ptr<QApplication> applicationOnDisplay(int& argc, char** argv,
                                                   const QByteArray& noDisplay)
{
    noDisplayLine = noDisplay;
    toolkitHandler = qInstallMessageHandler(platformStartHandler);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(toolkitHandler);
    return app;
}

// Platforms that show no window to anyone: a box there would wait forever.
bool showsWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// Tells the user, on stderr and in a box, why the view cannot be drawn;
// false when it can.
bool refuseUnusableGl()
{
    const QString message = glRequirementsMessage(probeViewContext());
    if (message.isEmpty())
        return false;
    std::fputs(qPrintable(message + QLatin1Char('\n')), stderr);
    if (!showsWindows())
        return true;
    QStringList lines = message.split(QLatin1Char('\n'));
    // The driver's own words are shown as it spells them.
    warnWithDetail(nullptr, lines.takeFirst(), lines.join(QStringLiteral("\n\n")),
                   QMessageBox::Critical);
    return true;
}

// The window with the ring, the model and the view the command line asks
// for.
void showAsAsked(MainForm& window, const CommandLine& line)
{
    window.SideNumSpinBox->setValue(line.sides);
    window.TwistSpinBox->setValue(line.twist);
    // Hidden for this run: the settings keep what the user last chose.
    if (line.hideRing) {
        window.viewShowRingAction->setChecked(false);
        window.GLView->setRingShown(false);
    }
    window.startWithOptions(line.view, line.viewOptionsGiven);
    const bool timeGiven = line.viewOptionsGiven.contains(QStringLiteral("time"));
    if (line.frameModel)
        window.GLView->frameModelAtNextPaint();
    if (timeGiven && line.modelFile.isEmpty())
        window.showModelAt(line.view.seconds);
    window.show();
    // After the window is up, so a refusal's message has it to stand over.
    if (!line.modelFile.isEmpty())
        QTimer::singleShot(0, &window, [&window, line, timeGiven] {
            if (!window.openModel(line.modelFile))
                return;
            // The up axis given is the model's, which opening it forgot.
            if (line.view.up)
                window.startWithOptions(line.view, {QStringLiteral("up")});
            if (line.animation != 1)
                window.playAnimation(line.animation);
            if (line.view.view)
                window.GLView->lookFromAtNextPaint(*line.view.view);
            if (line.frameModel)
                window.GLView->frameModelAtNextPaint();
            if (timeGiven)
                window.showModelAt(line.view.seconds);
        });
}

} // namespace

QByteArray noDisplaySentence(int argc, char** argv)
{
    const QString display = requestedDisplay(argc, argv);
    const QString sentence =
        display.isEmpty()
            ? Text::tr("Sarvell needs a display to show its window, and none is set (DISPLAY is "
                       "empty).")
            : Text::tr("Sarvell needs a display to show its window, and could not open \"%1\".")
                  .arg(display);
    return sentence.toLocal8Bit() + '\n';
}

int runWindow(int& argc, char** argv, const QByteArray& noDisplay)
{
    setDefaultViewFormat();

    const std::unique_ptr<QApplication> app = applicationOnDisplay(argc, argv, noDisplay);
    installTranslations();
    QApplication::setWindowIcon(applicationIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.sarvell.Sarvell"));
    // The arguments as Qt left them, which was told of its own options.
    const CommandLine line = parseCommandLine(QCoreApplication::arguments());
    if (line.action != CommandLine::run)
        return refuseCommandLine(line);
    if (refuseUnusableGl())
        return 1;
    const QString setAside = Settings::setAsideBrokenStore();
    if (!setAside.isEmpty())
        std::fputs(qPrintable(setAside + QLatin1Char('\n')), stderr);
    MainForm window(nullptr, nullptr, Qt::Window);
    // A box open at the time closes with the window, which saves its place.
    const QuitOnSignals quitOnSignals([] {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    showAsAsked(window, line);
    QObject::connect(app.get(), &QGuiApplication::lastWindowClosed, app.get(),
                     &QCoreApplication::quit);
    return app->exec();
}
