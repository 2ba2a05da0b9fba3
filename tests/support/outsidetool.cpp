/*
 * Runs a program until it ends or times out, and gathers its exit state, output and a readable
 * report into a ToolRun.
 */
#include "outsidetool.h"

#include <QProcess>
#include <QProcessEnvironment>

ToolRun runOutsideTool(const QString& program, const QStringList& arguments, const QString& folder,
                       int timeoutMs)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the child's copy of the environment changes; the test process keeps its own.
    environment.remove(QStringLiteral("LD_PRELOAD"));
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    ToolRun run;
    // False when the program could not start, ran past timeoutMs or crashed; a nonzero exit code
    // still counts as finished.
    run.finished =
        process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit;
    // After a timeout the child is still running; it is killed and waited for so that its
    // remaining output can be collected below.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    run.report = QStringLiteral("%1 %2: %3, exit code %4\n%5%6")
                     .arg(program, arguments.join(QLatin1Char(' ')),
                          run.finished ? QStringLiteral("ended") : QStringLiteral("did not end"))
                     .arg(run.exitCode)
                     .arg(QString::fromLocal8Bit(run.output), QString::fromLocal8Bit(run.errors));
    return run;
}
