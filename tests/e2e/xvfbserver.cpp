#include "xvfbserver.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

#include <csignal>
#include <sys/prctl.h>

void dieWithParent(QProcess& process)
{
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

XvfbServer::XvfbServer()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        failure = QStringLiteral("Xvfb is not installed");
        return;
    }
    dieWithParent(process);
    // -displayfd picks a free display itself and writes its number to the
    // given descriptor, here our end of its stdout.
    process.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                            QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QByteArray answer;
    const QDeadlineTimer deadline(60000);
    while (!answer.contains('\n') && !deadline.hasExpired() &&
           process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(500);
        answer += process.readAllStandardOutput();
    }
    bool ok = false;
    const int number = answer.trimmed().toInt(&ok);
    if (!ok) {
        failure = QStringLiteral("Xvfb did not start: ") +
                  QString::fromLocal8Bit(process.readAllStandardError());
        return;
    }
    name = QStringLiteral(":%1").arg(number);
}

XvfbServer::~XvfbServer()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(10000);
    }
}
