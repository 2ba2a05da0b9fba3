/*
 * Runs a program as a child process without the variables that lead Qt to a display and gathers
 * its exit code and output. Text arguments go to it directly; byte arguments go through a shell
 * that rebuilds them and then becomes the program.
 */
#include "nodisplayrun.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace
{

// bytes as a word of the shell's that printf spells out byte by byte: a
// QProcess argument is text, which would turn stray bytes into others.
QString shellWordOf(const QByteArray& bytes)
{
    // The cast to uchar keeps high bytes from turning negative: 0xe9 is 233, written as \351.
    QString octal;
    for (const char byte : bytes)
        octal += QStringLiteral("\\%1").arg(uint(uchar(byte)), 3, 8, QLatin1Char('0'));
    return QStringLiteral("\"$(printf '%1')\"").arg(octal);
}

} // namespace

NoDisplayRun runWithoutDisplay(const QString& binary, const QByteArrayList& arguments,
                               const QString& folder)
{
    // exec puts the program in the shell's place, so the exit code is its own; "$0" is the binary
    // passed after the script.
    QStringList words{QStringLiteral("exec \"$0\"")};
    for (const QByteArray& argument : arguments)
        words << shellWordOf(argument);
    return runWithoutDisplay(QStringLiteral("/bin/sh"),
                             QStringList{QStringLiteral("-c"), words.join(QLatin1Char(' ')), binary},
                             folder);
}

NoDisplayRun runWithoutDisplay(const QString& binary, const QStringList& arguments,
                               const QString& folder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(binary, arguments);
    NoDisplayRun run;
    // Two minutes at most; run is still at its defaults here.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}
