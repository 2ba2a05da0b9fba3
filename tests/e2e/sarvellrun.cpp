#include "sarvellrun.h"

#include "xvfbserver.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>

QString sarvellBinary()
{
    return QStringLiteral(SARVELL_BINARY);
}

QString buildViewer()
{
    return QStringLiteral(SARVELL_BUILD_VIEWER);
}

SarvellRun::SarvellRun(const Desktop& desktop, const QString& folder, const QStringList& arguments,
                       const QString& program)
    : desktop(desktop)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), desktop.displayName());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    // The viewer paints without pause: two render threads per viewer keep
    // test programs that run side by side from starving one another.
    if (!environment.contains(QStringLiteral("LP_NUM_THREADS")))
        environment.insert(QStringLiteral("LP_NUM_THREADS"), QStringLiteral("2"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    // A file, not a pipe: a pipe nobody reads would fill and stall the viewer.
    output.open();
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(output.fileName());
    dieWithParent(process);
    process.start(program, arguments);
}

SarvellRun::~SarvellRun()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(exitTimeoutMs);
}

WindowId SarvellRun::waitForWindow()
{
    if (!process.waitForStarted(startTimeoutMs))
        return 0;
    const QDeadlineTimer deadline(startTimeoutMs);
    while (!deadline.hasExpired() && isRunning()) {
        for (WindowId window : desktop.visibleWindows(pid())) {
            // The main window, captioned by the model it opened or not.
            const QString name = desktop.windowName(window);
            if (name == QStringLiteral("Sarvell") ||
                name.endsWith(QStringLiteral(" \u2014 Sarvell"))) {
                mainWindow = window;
                return window;
            }
        }
        process.waitForFinished(200);
    }
    return 0;
}

bool SarvellRun::waitForExit()
{
    return process.waitForFinished(exitTimeoutMs);
}

QString SarvellRun::log()
{
    output.seek(0);
    return QString::fromLocal8Bit(output.readAll());
}
