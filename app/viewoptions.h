#pragma once

#include "camera.h"
#include "scenedata.h"
#include "viewstyle.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

// What the view options set: how the window starts (over what the settings
// remember) and how --snapshot draws.
struct ViewOptions {
    ViewStyle style;
    bool orthographic = false;
    // A standard view to look from at the start; none: the start-up look.
    std::optional<StandardView> view;
    // The moment of the model's clock shown first, in seconds.
    double seconds = 0.0;
    // Which of the model's axes is up, over what its file or format says;
    // none: as they say.
    std::optional<Scene::UpAxis> up;
};

// The longest time --time takes: a day.
constexpr double latestSeconds = 86400.0;

// What a row's values are: whether the window has a state for it (a
// check, a choice among entries, a colour) or only commands (the standard
// views), and how its command-line value reads.
enum class OptionKind { flag, choice, commands, colour, seconds };

// One value of a choice: its command-line name, its View entry and key.
struct OptionChoice {
    const char* name;
    const char* menuText; // translated in the ViewOptions context
    const char* shortcut; // or none; several are parted by "; "
};

// One view option, declared once. The command line, its usage, the View
// menu, the settings, the help window and the manual page are all made from
// these rows; a new option is one more row. Texts are translated in the
// ViewOptions context.
struct ViewOptionRow {
    const char* name; // --name on the command line
    OptionKind kind;
    const char* valueName; // the usage's word for its value; none for a flag
    std::span<const OptionChoice> choices;
    const char* menuText;    // the View entry (a submenu for choices), or none
    const char* shortcut;    // a flag's keys, parted by "; ", or none
    const char* settingsKey; // where the settings remember it, or none
    const char* help;        // one line: %1 stands for the values a choice takes
    // Reads text (a choice's name, "true" or "false" for a flag, a colour,
    // seconds) into options; false, options as they were, when it will not do.
    bool (*read)(const QString& text, ViewOptions* options);
    // The value in options, as read takes it back.
    QString (*text)(const ViewOptions& options);
};

std::span<const ViewOptionRow> viewOptionRows();
// The row called name, or none.
const ViewOptionRow* viewOptionNamed(const QString& name);

// The value a row has before anything sets it.
QString startValue(const ViewOptionRow& row);
// The names a choice takes, in its order.
QStringList choiceNames(const ViewOptionRow& row);
// The row's help line, translated, its values filled in.
QString optionHelp(const ViewOptionRow& row);
// The same as a sentence of its own: capitalised, with a stop.
QString optionSentence(const ViewOptionRow& row);
// Why text will not do for row, translated, for the command line.
QString optionProblem(const ViewOptionRow& row, const QString& text);
// The row's usage, "--name VALUE", and the usage lines of every row.
QString optionSpelling(const ViewOptionRow& row);
QString viewOptionsUsage();
// text broken into lines of at most width characters at its spaces (a
// longer word alone on its line).
QStringList wrapped(const QString& text, int width);
