#include "admesh.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

QString admeshReport(const QString& path, QString* problem)
{
    QProcess admesh;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LD_PRELOAD"));
    admesh.setProcessEnvironment(environment);
    admesh.start(QStringLiteral("admesh"), {path});
    if (!admesh.waitForStarted()) {
        *problem = QStringLiteral("admesh is not installed: scripts/setup installs it");
        return {};
    }
    if (!admesh.waitForFinished(120000) || admesh.exitStatus() != QProcess::NormalExit ||
        admesh.exitCode() != 0) {
        *problem = QStringLiteral("admesh did not finish cleanly: ") +
                   QString::fromLocal8Bit(admesh.readAllStandardError());
        return {};
    }
    problem->clear();
    return QString::fromLocal8Bit(admesh.readAllStandardOutput());
}

QStringList admeshRepairs(const QString& report)
{
    QStringList repairs;
    for (const char* label : {"Edges fixed", "Facets removed", "Facets added", "Facets reversed",
                              "Backwards edges", "Degenerate facets", "Normals fixed"})
        if (!report.contains(QRegularExpression(QString::fromLatin1(label) + "\\s*:\\s*0\\s")))
            repairs << QString::fromLatin1(label);
    return repairs;
}
