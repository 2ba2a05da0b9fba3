/*
 * Describes the view options in one table, rows, where each row carries an option's name, kind,
 * choices, help and a pair of functions: one reads text into a ViewOptions, the other writes its
 * value back as text. The public functions look a row up and build names, help, error messages and
 * the command-line usage from it, so a new option is mainly a new row. A reader returns false for
 * text it refuses and then leaves the options as they were. The table is constant and nothing here
 * changes after start, so the functions need no order of calls.
 */
#include "viewoptions.h"

#include "exportformats.h"

#include <QColor>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{

// The table's texts are only marked for translation, so they are looked up here at each call and
// follow the translator installed by then. The context must be the one in the marks, or the
// English text comes back.
QString translated(const char* text)
{
    return QCoreApplication::translate("ViewOptions", text);
}

// A choice's value: the index of its name among the row's choices.
int choiceIndex(std::span<const OptionChoice> choices, const QString& text)
{
    // The match is exact, case included: "Points" is not "points".
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (text == QLatin1String(choices[i].name))
            return int(i);
    // No choice has this index, so callers test for it before they turn the result into an enum or
    // an axis.
    return -1;
}

// Takes just the two words flagText writes. Other text, "1", "TRUE" and empty included, gives no
// value, which callers can tell from a plain false.
std::optional<bool> flagValue(const QString& text)
{
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

QString flagText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// clang-format off
// In DrawMode's order.
const OptionChoice drawChoices[] = {
    {"shaded", QT_TRANSLATE_NOOP("ViewOptions", "&Shaded"), nullptr},
    {"wireframe", QT_TRANSLATE_NOOP("ViewOptions", "&Wireframe"), QT_TRANSLATE_NOOP("ViewOptions", "W")},
    {"shaded-edges", QT_TRANSLATE_NOOP("ViewOptions", "Shaded with &Edges"), QT_TRANSLATE_NOOP("ViewOptions", "E")},
    {"points", QT_TRANSLATE_NOOP("ViewOptions", "&Points"), nullptr},
};

// In StandardView's order; Ctrl looks from the opposite side. Each key of
// the keypad works with Num Lock on or off (End is its 1 without it).
const OptionChoice viewChoices[] = {
    {"front", QT_TRANSLATE_NOOP("ViewOptions", "&Front"), QT_TRANSLATE_NOOP("ViewOptions", "Num+1; Num+End")},
    {"back", QT_TRANSLATE_NOOP("ViewOptions", "&Back"), QT_TRANSLATE_NOOP("ViewOptions", "Ctrl+Num+1; Ctrl+Num+End")},
    {"left", QT_TRANSLATE_NOOP("ViewOptions", "&Left"), QT_TRANSLATE_NOOP("ViewOptions", "Ctrl+Num+3; Ctrl+Num+PgDown")},
    {"right", QT_TRANSLATE_NOOP("ViewOptions", "&Right"), QT_TRANSLATE_NOOP("ViewOptions", "Num+3; Num+PgDown")},
    {"top", QT_TRANSLATE_NOOP("ViewOptions", "&Top"), QT_TRANSLATE_NOOP("ViewOptions", "Num+7; Num+Home")},
    {"bottom", QT_TRANSLATE_NOOP("ViewOptions", "B&ottom"), QT_TRANSLATE_NOOP("ViewOptions", "Ctrl+Num+7; Ctrl+Num+Home")},
    {"iso", QT_TRANSLATE_NOOP("ViewOptions", "&Isometric"), QT_TRANSLATE_NOOP("ViewOptions", "Num+9; Num+PgUp")},
};

// Each is the file's axis turned to the view's up: x, y, z, then the same
// upside down.
const OptionChoice upChoices[] = {
    {"x", QT_TRANSLATE_NOOP("ViewOptions", "&X"), nullptr},
    {"y", QT_TRANSLATE_NOOP("ViewOptions", "&Y"), nullptr},
    {"z", QT_TRANSLATE_NOOP("ViewOptions", "&Z"), nullptr},
    {"-x", QT_TRANSLATE_NOOP("ViewOptions", "&Minus X"), nullptr},
    {"-y", QT_TRANSLATE_NOOP("ViewOptions", "M&inus Y"), nullptr},
    {"-z", QT_TRANSLATE_NOOP("ViewOptions", "Mi&nus Z"), nullptr},
};
// clang-format on

bool readDraw(const QString& text, ViewOptions* options)
{
    const int index = choiceIndex(drawChoices, text);
    if (index < 0)
        return false;
    // The index becomes the enum value unchecked: "points" is entry 3 and so DrawMode(3). A choice
    // added or moved here without the same change in DrawMode would pick the wrong mode.
    options->style.draw = DrawMode(index);
    return true;
}

QString drawText(const ViewOptions& options)
{
    // The way back relies on the same order, and on an entry for each DrawMode, as the array is
    // indexed without a range check.
    return QLatin1String(drawChoices[int(options.style.draw)].name);
}

bool readView(const QString& text, ViewOptions* options)
{
    const int index = choiceIndex(viewChoices, text);
    if (index < 0)
        return false;
    options->view = StandardView(index);
    return true;
}

QString viewText(const ViewOptions& options)
{
    // Empty when no standard view is set; dereferencing the optional before this test would be
    // undefined.
    return options.view ? QLatin1String(viewChoices[int(*options.view)].name) : QString();
}

// Empty text is the file's or format's own axis: what unchecking the one
// chosen goes back to.
bool readUp(const QString& text, ViewOptions* options)
{
    if (text.isEmpty()) {
        options->up.reset();
        return true;
    }
    const int index = choiceIndex(upChoices, text);
    if (index < 0)
        return false;
    // The first three entries are the axes, the next three the same axes negated. "-y" is index 4:
    // 4 % 3 = 1 is the y axis, and 4 >= 3 makes it negative.
    options->up = Scene::UpAxis{std::uint8_t(index % 3), index >= 3};
    return true;
}

QString upText(const ViewOptions& options)
{
    if (!options.up)
        return QString();
    // Undoes readUp's split: axis 1, negative, gives 1 + 3 = 4, "-y". The axis must be 0 to 2 to
    // stay within the array.
    return QLatin1String(upChoices[options.up->axis + (options.up->negative ? 3 : 0)].name);
}

bool readBackground(const QString& text, ViewOptions* options)
{
    if (!QColor::isValidColor(text))
        return false;
    const QColor colour(text);
    // Components are kept as fractions of 1, so "#ff0000" becomes 1, 0, 0; an alpha in the text is
    // dropped.
    options->style.background = {float(colour.redF()), float(colour.greenF()),
                                 float(colour.blueF())};
    return true;
}

QString backgroundText(const ViewOptions& options)
{
    const Rgb& rgb = options.style.background;
    // The text is always in #rrggbb form, so a colour given as "red" is written back as "#ff0000".
    return QColor::fromRgbF(rgb.red, rgb.green, rgb.blue).name();
}

bool readSeconds(const QString& text, ViewOptions* options)
{
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < 0.0 || seconds > latestSeconds)
        return false;
    options->seconds = seconds;
    return true;
}

QString secondsText(const ViewOptions& options)
{
    return QString::number(options.seconds);
}

// Where a flag is held: a member of ViewOptions, or of its style.
template <bool ViewOptions::*member> bool& optionFlag(ViewOptions& options)
{
    // Returns a reference, so one accessor serves both reading and setting. With the member as a
    // template argument, each flag gets a plain function that a table row can point to.
    return options.*member;
}

template <bool ViewStyle::*member> bool& styleFlag(ViewOptions& options)
{
    return options.style.*member;
}

// A flag's reader and writer, for the place that holds it.
template <bool& (*flag)(ViewOptions&)> bool readFlag(const QString& text, ViewOptions* options)
{
    // The text is parsed before the flag is touched, so a refused word leaves the flag's old
    // value.
    const std::optional<bool> on = flagValue(text);
    if (on)
        flag(*options) = *on;
    return on.has_value();
}

template <bool& (*flag)(ViewOptions&)> QString writeFlag(const ViewOptions& options)
{
    // The accessor wants options it may change, and these are const; the copy lets the reader's
    // accessor be used here too.
    ViewOptions copy = options;
    return flagText(flag(copy));
}

// clang-format off
const ViewOptionRow rows[] = {
    {"draw", OptionKind::choice, "MODE", drawChoices,
     QT_TRANSLATE_NOOP("ViewOptions", "&Draw As"), nullptr, "view/draw",
     QT_TRANSLATE_NOOP("ViewOptions", "draw the model as %1; the ring keeps its look"),
     readDraw, drawText},
    {"background", OptionKind::colour, "COLOR", {},
     QT_TRANSLATE_NOOP("ViewOptions", "Bac&kground Colour..."), nullptr, "view/background",
     QT_TRANSLATE_NOOP("ViewOptions", "the colour behind the scene: a name or #rrggbb"),
     readBackground, backgroundText},
    {"view", OptionKind::commands, "VIEW", viewChoices,
     QT_TRANSLATE_NOOP("ViewOptions", "Standard &Views"), nullptr, nullptr,
     QT_TRANSLATE_NOOP("ViewOptions", "look at the scene's centre from the %1 side"),
     readView, viewText},
    {"orthographic", OptionKind::flag, nullptr, {},
     QT_TRANSLATE_NOOP("ViewOptions", "Ort&hographic"), QT_TRANSLATE_NOOP("ViewOptions", "Num+5; Num+Clear"),
     "view/orthographic",
     QT_TRANSLATE_NOOP("ViewOptions", "a parallel projection instead of the perspective"),
     readFlag<optionFlag<&ViewOptions::orthographic>>,
     writeFlag<optionFlag<&ViewOptions::orthographic>>},
    {"headlight", OptionKind::flag, nullptr, {},
     QT_TRANSLATE_NOOP("ViewOptions", "Light from the &Camera"), nullptr, "view/headlight",
     QT_TRANSLATE_NOOP("ViewOptions", "light the scene from the eye, both sides of each face"),
     readFlag<styleFlag<&ViewStyle::headlight>>, writeFlag<styleFlag<&ViewStyle::headlight>>},
    {"grid", OptionKind::flag, nullptr, {},
     QT_TRANSLATE_NOOP("ViewOptions", "F&loor Grid"), QT_TRANSLATE_NOOP("ViewOptions", "G"),
     "view/grid",
     QT_TRANSLATE_NOOP("ViewOptions", "a grid under the model at its lowest point"),
     readFlag<styleFlag<&ViewStyle::grid>>, writeFlag<styleFlag<&ViewStyle::grid>>},
    {"axes", OptionKind::flag, nullptr, {},
     QT_TRANSLATE_NOOP("ViewOptions", "A&xes"), QT_TRANSLATE_NOOP("ViewOptions", "X"),
     "view/axes",
     QT_TRANSLATE_NOOP("ViewOptions", "the scene's axes in the lower left corner"),
     readFlag<styleFlag<&ViewStyle::axes>>, writeFlag<styleFlag<&ViewStyle::axes>>},
    {"up", OptionKind::choice, "AXIS", upChoices,
     QT_TRANSLATE_NOOP("ViewOptions", "Model &Up Axis"), nullptr, nullptr,
     QT_TRANSLATE_NOOP("ViewOptions", "which of the model's axes is up, %1, for the model open (as its format says)"),
     readUp, upText},
    {"time", OptionKind::seconds, "SECONDS", {}, nullptr, nullptr, nullptr,
     QT_TRANSLATE_NOOP("ViewOptions", "show the model at that moment of its clock, paused"),
     readSeconds, secondsText},
};
// clang-format on

} // namespace

std::span<const ViewOptionRow> viewOptionRows()
{
    return rows;
}

// Takes the name without its leading dashes. The pointer is into the static table: it stays valid
// while the program runs and is not the caller's to delete. Null when no row has that name.
const ViewOptionRow* viewOptionNamed(const QString& name)
{
    for (const ViewOptionRow& row : rows)
        if (name == QLatin1String(row.name))
            return &row;
    return nullptr;
}

QString startValue(const ViewOptionRow& row)
{
    // Runs the row's own writer on default options, so a start value is stated once, in
    // ViewOptions, and cannot drift from the help.
    return row.text(ViewOptions{});
}

QStringList choiceNames(const ViewOptionRow& row)
{
    QStringList names;
    for (const OptionChoice& choice : row.choices)
        names << QLatin1String(choice.name);
    return names;
}

QString optionHelp(const ViewOptionRow& row)
{
    const QString help = translated(row.help);
    // Rows with choices have a %1 in their help for the list of names; the others have none, and
    // arg() on them would only draw a warning from Qt.
    return row.choices.empty() ? help : help.arg(alternatives(choiceNames(row)));
}

QString optionSentence(const ViewOptionRow& row)
{
    QString sentence = optionHelp(row);
    // An empty string has no first character to change.
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toUpper();
    return sentence + QLatin1Char('.');
}

QString optionProblem(const ViewOptionRow& row, const QString& text)
{
    switch (row.kind) {
    case OptionKind::flag:
        // Leaves the switch for the message at the end, as a flag is given by its name alone.
        break;
    case OptionKind::choice:
    case OptionKind::commands:
        // One arg() call with all three strings fills the places in a single pass, so a "%1" in
        // the text the user typed is shown as typed.
        return QCoreApplication::translate("ViewOptions", "--%1 takes %2, not \"%3\".")
            .arg(QLatin1String(row.name), alternatives(choiceNames(row)), text);
    case OptionKind::colour:
        return QCoreApplication::translate("ViewOptions",
                                           "--%1 takes a colour's name or #rrggbb, not \"%2\".")
            .arg(QLatin1String(row.name), text);
    case OptionKind::seconds:
        // The limit is a number and needs an arg() of its own. The user's text goes in last, so
        // that no later arg() can replace a "%1" within it.
        return QCoreApplication::translate("ViewOptions",
                                           "--%1 takes seconds from 0 to %2, not \"%3\".")
            .arg(QLatin1String(row.name))
            .arg(latestSeconds)
            .arg(text);
    }
    return QCoreApplication::translate("ViewOptions", "--%1 takes no value.")
        .arg(QLatin1String(row.name));
}

QString optionSpelling(const ViewOptionRow& row)
{
    QString spelling = QStringLiteral("--") + QLatin1String(row.name);
    // A flag has no value name and is spelled "--grid"; an option with one becomes "--draw MODE".
    if (row.valueName)
        spelling += QLatin1Char(' ') + QLatin1String(row.valueName);
    return spelling;
}

QStringList wrapped(const QString& text, int width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the space before the word. At width 11, "one two" and "three" would make 7 + 1
        // + 5 = 13, so "three" starts a new line. A word longer than width gets a line to itself,
        // uncut, because an empty line is never pushed out.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The last line is still pending when the words run out; text without words gives an empty
    // list.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QString viewOptionsUsage()
{
    // The columns of the usage's other options: the spellings in 22, the
    // lines 79 wide.
    constexpr int column = 22;
    constexpr int lineWidth = 79;
    const QString indent(column, QLatin1Char(' '));
    QString usage;
    for (const ViewOptionRow& row : rows) {
        QString help = optionHelp(row);
        // A choice whose start is none says so in its help.
        const QString start = startValue(row);
        if ((row.kind == OptionKind::choice || row.kind == OptionKind::colour) && !start.isEmpty())
            help += QStringLiteral(" (%1)").arg(start);
        const QString spelling = QStringLiteral("  ") + optionSpelling(row);
        // Strictly less keeps at least one space before the help. "  --background COLOR" is 20
        // characters and is padded to 22; a spelling of 22 or more would stand on its own line
        // with the help beneath it.
        usage += spelling.size() < column ? spelling.leftJustified(column)
                                          : spelling + QLatin1Char('\n') + indent;
        // The help has 79 - 22 = 57 characters a line. The first line follows the spelling, and
        // the join indents the others to the same column.
        usage +=
            wrapped(help, lineWidth - column).join(QLatin1Char('\n') + indent) + QLatin1Char('\n');
    }
    return usage;
}
