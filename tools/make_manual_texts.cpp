// Writes what the manual page says of the program's own tables, as CMake
// variables that desktop/ fills the page with: the import formats, who reads
// them and which way is up in them, the export formats as their catalogue
// lists them, in roff, and the ring's and the snapshot's limits.
// The page then follows the tables instead of copying them.
//
//   make_manual_texts OUTPUT.cmake
#include "commandline.h"
#include "exportformats.h"
#include "importformattexts.h"
#include "ringlimits.h"
#include "viewoptions.h"

#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace
{

// Text as roff prints it: a backslash is its escape, and a plain hyphen may
// be broken or turned into a dash.
QString roffText(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\e"));
    escaped.replace(QLatin1Char('-'), QLatin1String("\\-"));
    return escaped;
}

// An alternative the page lists: a bold word, and maybe a roman remark
// after it.
struct Item {
    QString bold;
    QString remark;
};

// "a, b or c", each item bold. A list whose last item has a remark ends on
// it, so that the page may put a stop or a comma right after it.
QStringList roffAlternatives(const std::vector<Item>& items)
{
    QStringList lines;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool last = i + 1 == items.size();
        const bool beforeLast = i + 2 == items.size();
        const QString bold = roffText(items[i].bold);
        if (!items[i].remark.isEmpty()) {
            lines << QStringLiteral(".B ") + bold
                  << roffText(items[i].remark) + (last         ? QString()
                                                  : beforeLast ? QStringLiteral(" or")
                                                               : QStringLiteral(","));
        } else if (!last && !beforeLast) {
            // .BR: the comma is roman, and follows without a space.
            lines << QStringLiteral(".BR ") + bold + QStringLiteral(" ,");
        } else {
            lines << QStringLiteral(".B ") + bold;
            if (beforeLast)
                lines << QStringLiteral("or");
        }
    }
    return lines;
}

// The suffixes --export writes, each once.
QStringList suffixLines()
{
    std::vector<Item> items;
    for (const QString& suffix : exportSuffixes())
        items.push_back({suffix, {}});
    return roffAlternatives(items);
}

// The names --export-format takes, each with the format the export dialog
// offers under it.
QStringList formatLines()
{
    std::vector<Item> items;
    for (const ExportFormat& row : exportFormats())
        items.push_back({QLatin1String(row.name), QStringLiteral("for ") + row.filter});
    return roffAlternatives(items);
}

// Each view option's entry: its spelling, what it does, and what it starts
// at where it has a choice of values.
QString viewOptionEntries()
{
    QStringList lines;
    for (const ViewOptionRow& row : viewOptionRows()) {
        lines << QStringLiteral(".TP");
        const QString spelling = QStringLiteral("\\-\\-") + roffText(QLatin1String(row.name));
        lines << (row.valueName
                      ? QStringLiteral(".BI %1 \" %2\"")
                            .arg(spelling, roffText(QLatin1String(row.valueName)).toLower())
                      : QStringLiteral(".B ") + spelling);
        QString help = optionSentence(row);
        if (row.kind == OptionKind::choice || row.kind == OptionKind::colour)
            help += QStringLiteral(" By default %1.").arg(startValue(row));
        // Lines short enough for the page's linter.
        lines << wrapped(roffText(help), 72);
        if (row.menuText) {
            QString entry = QLatin1String(row.menuText);
            entry.remove(QLatin1Char('&'));
            lines << QStringLiteral("In the window: View \\(-> ") + roffText(entry) +
                         (row.settingsKey ? QStringLiteral(", remembered.") : QStringLiteral("."));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// A CMake variable holding text as it stands: a bracket argument takes no
// escapes.
QString variable(const QString& name, const QString& value)
{
    return QStringLiteral("set(%1 [==[%2]==])\n").arg(name, value);
}

template <typename Number> QString rangeVariables(const QString& name, ParameterRange<Number> range)
{
    return variable(name + QStringLiteral("_LOWEST"), QString::number(range.lowest)) +
           variable(name + QStringLiteral("_HIGHEST"), QString::number(range.highest)) +
           variable(name + QStringLiteral("_START"), QString::number(range.start));
}

// The import formats' variables: every format with its suffixes, those the
// reader process reads, and those of each up axis, by name; each on lines of
// its own, which roff joins (a parenthesis, which a line may begin with,
// stays with its name, so no line begins with a suffix's dot).
QString importVariables()
{
    const auto lines = [](const QString& text) { return roffText(brokenIntoLines(text, 0, 79)); };
    return variable(QStringLiteral("SARVELL_IMPORT_FORMATS"), lines(importFormatChoices())) +
           variable(QStringLiteral("SARVELL_READER_FORMATS"),
                    lines(importFormatsReadBy(ModelReader::readerProcess))) +
           variable(QStringLiteral("SARVELL_Z_UP_FORMATS"),
                    lines(importFormatsStanding(UpAxisDefault::z))) +
           variable(QStringLiteral("SARVELL_Y_UP_FORMATS"),
                    lines(importFormatsStanding(UpAxisDefault::y))) +
           variable(QStringLiteral("SARVELL_FILE_UP_FORMATS"),
                    lines(importFormatsStanding(UpAxisDefault::fileSays)));
}

QString manualTexts()
{
    const QSize snapshot = CommandLine{}.snapshotSize;
    return QStringLiteral("# Written by make_manual_texts from the program's tables.\n") +
           importVariables() +
           variable(QStringLiteral("SARVELL_EXPORT_SUFFIXES"), suffixLines().join('\n')) +
           variable(QStringLiteral("SARVELL_EXPORT_FORMATS"), formatLines().join('\n')) +
           variable(QStringLiteral("SARVELL_VIEW_OPTIONS"), viewOptionEntries()) +
           rangeVariables(QStringLiteral("SARVELL_SIDES"), ringLimits::sides) +
           rangeVariables(QStringLiteral("SARVELL_TWIST"), ringLimits::twist) +
           rangeVariables(QStringLiteral("SARVELL_EXPORT_WIDTH"), ringLimits::exportWidth) +
           rangeVariables(QStringLiteral("SARVELL_EXPORT_STEPS"), ringLimits::exportSteps) +
           variable(QStringLiteral("SARVELL_SNAPSHOT_LARGEST_SIDE"),
                    QString::number(largestSnapshotSide)) +
           variable(QStringLiteral("SARVELL_SNAPSHOT_SIZE"),
                    QStringLiteral("%1x%2").arg(snapshot.width()).arg(snapshot.height()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make_manual_texts OUTPUT.cmake\n", stderr);
        return 2;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(manualTexts().toUtf8()) < 0 || !out.commit()) {
        std::fprintf(stderr, "make_manual_texts: %s: %s\n", argv[1], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
