/*
 * Runs admesh on one file through runOutsideTool, then searches the printed report for repair
 * counts, label by label.
 */
#include "admesh.h"

#include "outsidetool.h"

#include <QRegularExpression>

QString admeshReport(const QString& path, QString* problem)
{
    const ToolRun admesh = runOutsideTool(QStringLiteral("admesh"), {path});
    if (!admesh.succeeded()) {
        *problem = QStringLiteral("admesh did not finish cleanly (scripts/setup installs it): ") +
                   admesh.report;
        return {};
    }
    problem->clear();
    return QString::fromLocal8Bit(admesh.output);
}

QStringList admeshRepairs(const QString& report)
{
    QStringList repairs;
    // The 0 must follow the colon and end in whitespace, so "Edges fixed : 10" is listed as a
    // repair; an empty report lists every label.
    for (const char* label : {"Edges fixed", "Facets removed", "Facets added", "Facets reversed",
                              "Backwards edges", "Degenerate facets", "Normals fixed"})
        if (!report.contains(QRegularExpression(QString::fromLatin1(label) + "\\s*:\\s*0\\s")))
            repairs << QString::fromLatin1(label);
    return repairs;
}
