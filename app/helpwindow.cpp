/*
 * Builds the viewer's help as a single HTML page in a text browser that opens as a window of its
 * own. showTexts() puts the page together from long translated texts, two tables made from rows of
 * data and a sorted index, and hands it to setHtml() in one go. It runs from the constructor and
 * again on a change of language, so nothing on the page is patched in place. Shortcuts are read
 * from the parent window's actions by object name at that moment. Anchor names hold the parts
 * together: the index, the links inside the texts, showContents() and showIndex() all find their
 * place by them.
 */
#include "helpwindow.h"

#include "exportformats.h"
#include "importformattexts.h"
#include "ringlimits.h"
#include "viewoptions.h"

#include <QAction>
#include <QCollator>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace
{

// One row of the command table: the menu entry as the menus name it, the
// object name of the window's action whose shortcut it shows, what it does,
// the anchor the index links to, and, for a text that names figures kept
// elsewhere, what fills its %1, %2, ...
struct CommandRow {
    // Already HTML, as the &rarr; shows: commandTable() puts it in the page without escaping it.
    const char* entry;
    // Matched against QObject names while the program runs. A name that fits no action gives an
    // empty shortcut cell and no error, so renaming an action means changing it here as well.
    const char* action;
    // HTML too, and the key its translation is looked up by, with any %1, %2 still in it.
    const char* text;
    // Written without the "#". It becomes the target of the row, so it must differ from the
    // anchors of the other rows and of the sections in showTexts().
    const char* anchor;
    // Null for a text without markers. Otherwise the function gives as many figures as the text
    // has markers, in the order of their numbers.
    QStringList (*figures)() = nullptr;
};

// For File -> New: %1 is the number of sides, %2 the twist. A function and not a ready list, so
// the figures are fetched when the page is built.
QStringList startFigures()
{
    // Taken from ringLimits, so the help follows when a start value changes there.
    return {QString::number(ringLimits::sides.start), QString::number(ringLimits::twist.start)};
}

// For File -> Export Ring. The long text has five markers, and the order of the list returned is
// what ties each value to its own.
QStringList exportFigures()
{
    // A filter reads like "Binary STL (*.stl)". It is plain text, hence the escaping before it
    // goes into HTML.
    QStringList filters;
    for (const ExportFormat& row : exportFormats())
        filters << solidFormatFilter(row.format).toHtmlEscaped();
    // %1 the formats as "a, b or c", %2 the width to start with, %3 and %4 the fewest and most
    // steps, %5 the steps to start with. Swapping two entries would still build and would print
    // wrong figures.
    return {alternatives(filters), QString::number(ringLimits::exportWidth.start),
            QString::number(ringLimits::exportSteps.lowest),
            QString::number(ringLimits::exportSteps.highest),
            QString::number(ringLimits::exportSteps.start)};
}

// What --export-format takes: each name with the format it writes.
QString exportFormatChoices()
{
    // Kept in the order of exportFormats(): the command line section says that without
    // --export-format the first of these that takes the file's suffix is used, which holds only
    // while that order is kept.
    QStringList choices;
    // The filter is escaped but the sentence around it is not, as its <tt> must stay markup.
    // Whoever inserts the result must therefore not escape it again.
    for (const ExportFormat& row : exportFormats())
        choices << HelpWindow::tr("<tt>%1</tt> for %2")
                       .arg(QLatin1String(row.name), solidFormatFilter(row.format).toHtmlEscaped());
    return alternatives(choices);
}

// One figure for the one marker in File -> Open's text: the model formats as a plain sentence,
// escaped here for HTML.
QStringList openFigures()
{
    return {importFormatChoices().toHtmlEscaped()};
}

// Works on its own copy of text. An empty list leaves it untouched, so a row without figures can
// go through here like the others.
QString filledIn(QString text, const QStringList& figures)
{
    // Each arg() replaces the lowest numbered marker left: "SideNum %1, Twist %2" with 5 and 3
    // becomes "SideNum 5, Twist %2", then "SideNum 5, Twist 3". A figure must hold no %1 or the
    // like itself, or the next turn would fill that in.
    for (const QString& figure : figures)
        text = text.arg(figure);
    return text;
}

// The texts are translated in the HelpWindow context.
const CommandRow commandRows[] = {
    {QT_TRANSLATE_NOOP("HelpWindow", "File &rarr; New"), "fileNewAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Back to the start: SideNum %1, Twist %2, the view as it "
                                     "started, the ring shown, the start-up model playing at "
                                     "1&times;."),
     "new", startFigures},
    {QT_TRANSLATE_NOOP("HelpWindow", "File &rarr; Open..."), "fileOpenAction",
     QT_TRANSLATE_NOOP("HelpWindow",
                       "Plays another model inside the ring (%1; see "
                       "<a href=\"#formats\">Model formats</a>), fitted into its hole and "
                       "upright, in its own materials and the images of their texture maps, "
                       "looked for in the model file's own folder by file name whatever their "
                       "case (any folder the name gives is left out). A material whose image "
                       "is not there or cannot be read shows its own colours, and the status "
                       "bar names those images. A file named on the command line, or dropped "
                       "on the window, opens the same way."),
     "open", openFigures},
    {QT_TRANSLATE_NOOP("HelpWindow", "File &rarr; Reload"), "fileReloadAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Reads the model file open again, the camera kept. A model "
                                     "file that changes on disk is read again by itself once "
                                     "the writing has stopped for half a second; the status "
                                     "bar says so."),
     "reload"},
    {QT_TRANSLATE_NOOP("HelpWindow", "File &rarr; Recent Models"), "fileRecentMenuAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Opens one of the models opened last, latest first; two of "
                                     "one name show the folders that tell them apart. One that "
                                     "can no longer be opened is taken off once you have been "
                                     "told why. Clear Menu forgets them all."),
     "recent"},
    {QT_TRANSLATE_NOOP("HelpWindow", "File &rarr; Save"), "fileSaveAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Writes the view to SarvellSnapshot.png in the working "
                                     "folder; the status bar then says where it went."),
     "save"},
    {QT_TRANSLATE_NOOP("HelpWindow", "File &rarr; Save As..."), "fileSaveAsAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Writes the view to a file you choose, as PNG, JPEG or BMP."),
     "saveas"},
    {QT_TRANSLATE_NOOP("HelpWindow", "File &rarr; Export Ring..."), "fileExportRingAction",
     QT_TRANSLATE_NOOP("HelpWindow",
                       "Writes the ring as it is shown, as a closed solid for 3D printing or a "
                       "modelling program: %1, as wide as you choose in millimetres (%2 to "
                       "start with) and with %3 to %4 steps round the ring (%5). "
                       "See <a href=\"#export\">Exported rings</a>."),
     "exportring", exportFigures},
    {QT_TRANSLATE_NOOP("HelpWindow", "File &rarr; Model Information..."),
     "fileModelInformationAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Shows what the model shown holds: its file and format, "
                                     "its meshes, faces (the triangles drawn), vertices and "
                                     "materials, the texture images found and missing, its "
                                     "animations with their lengths and its box in the "
                                     "file's own units and axes. <tt>sarvell --info "
                                     "FILE</tt> prints the same as JSON."),
     "information"},
    {QT_TRANSLATE_NOOP("HelpWindow", "File &rarr; Print..."), "filePrintAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Prints the frame showing, drawn afresh at the printer's "
                                     "resolution, as large as the page allows."),
     "print"},
    {QT_TRANSLATE_NOOP("HelpWindow", "File &rarr; Exit"), "fileExitAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Closes the window and ends the program."), "exit"},
    {QT_TRANSLATE_NOOP("HelpWindow", "View &rarr; Zoom In"), "viewZoomInAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Brings the camera nearer, as a notch of the mouse wheel "
                                     "does about the view's centre. Ctrl+= does it too, and the "
                                     "keypad's +."),
     "zoomin"},
    {QT_TRANSLATE_NOOP("HelpWindow", "View &rarr; Zoom Out"), "viewZoomOutAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Takes the camera further away."), "zoomout"},
    {QT_TRANSLATE_NOOP("HelpWindow", "View &rarr; Reset View"), "viewResetAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Puts the camera back where it started: no turn, no zoom, "
                                     "no pan. The model, the ring and the playing stay. With the "
                                     "ring hidden and a model file open, the model is framed from "
                                     "there, as it was when it opened."),
     "resetview"},
    {QT_TRANSLATE_NOOP("HelpWindow", "View &rarr; Frame Model"), "viewFrameModelAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Moves the camera, from the direction it looks in, so that "
                                     "the box about the model as it shows now is in the middle "
                                     "of the view and its larger side takes 80&nbsp;% of the "
                                     "view's smaller side. With the ring hidden, the view shows "
                                     "the model alone."),
     "framemodel"},
    {QT_TRANSLATE_NOOP("HelpWindow", "View &rarr; Show Ring"), "viewShowRingAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Shows or hides the ring, remembered for the next start. "
                                     "With the ring hidden, a model opened is framed at once."),
     "showring"},
    {QT_TRANSLATE_NOOP("HelpWindow", "View &rarr; Full Screen"), "viewFullScreenAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Shows the view alone on the whole screen, without the "
                                     "menus, the tool bar, the spin boxes and the status bar; "
                                     "Esc, or this again, brings them back."),
     "fullscreen"},
    {QT_TRANSLATE_NOOP("HelpWindow", "View &rarr; Fit Model into the Ring"), "viewFitModelAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Scales the model to fill the ring's hole and stands it "
                                     "upright, or puts it back as the start-up model stands, in "
                                     "its file's own units."),
     "fitmodel"},
    {QT_TRANSLATE_NOOP("HelpWindow", "View &rarr; Play"), "viewPlayAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Plays or pauses the model. It plays at 30 frames a second "
                                     "times the speed; the status bar says which frame shows. "
                                     "For a model in which nothing moves, Play, the steps and "
                                     "Speed are not offered."),
     "play"},
    {QT_TRANSLATE_NOOP("HelpWindow", "View &rarr; Step Forward"), "viewStepForwardAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Pauses on the next frame."), "stepforward"},
    {QT_TRANSLATE_NOOP("HelpWindow", "View &rarr; Step Back"), "viewStepBackAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Pauses on the frame before."), "stepback"},
    {QT_TRANSLATE_NOOP("HelpWindow", "View &rarr; Animation"), "viewAnimationMenuAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Lists the model's animations by name when it has more "
                                     "than one; the one chosen plays from its start. "
                                     "<tt>--animation N</tt> chooses the Nth, counted from 1."),
     "animation"},
    {QT_TRANSLATE_NOOP("HelpWindow", "View &rarr; Speed"), "viewSpeedMenuAction",
     QT_TRANSLATE_NOOP("HelpWindow", "Plays at &frac14;&times;, &frac12;&times;, 1&times;, "
                                     "2&times; or 4&times;."),
     "speed"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Help &rarr; Contents..."), "helpContentsAction",
     QT_TRANSLATE_NOOP("HelpWindow", "This page. Esc or Ctrl+W closes it."), "help"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Help &rarr; Index..."), "helpIndexAction",
     QT_TRANSLATE_NOOP("HelpWindow", "The index at the end of this page."), "helpindex"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Help &rarr; About"), "helpAboutAction",
     QT_TRANSLATE_NOOP("HelpWindow", "The program's name and version."), "about"},
};

// A term of the index and the anchor of its place in the page.
struct IndexTerm {
    // The English term, marked for translation here and translated in index().
    const char* term;
    // Without the "#", which index() adds. Several terms may share one: Frames, Pause, Play and
    // Timeline all lead to "play".
    const char* anchor;
};

// The order here does not matter to the reader, as index() sorts after translating. Each anchor
// must be one that a command row or a section of showTexts() defines; a link to any other name
// would lead nowhere.
const IndexTerm indexTerms[] = {
    {QT_TRANSLATE_NOOP("HelpWindow", "About"), "about"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Command line"), "commandline"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Commands"), "commands"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Controls"), "controls"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Display"), "needs"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Dragging"), "dragging"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Exit"), "exit"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Export Ring"), "exportring"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Exported rings"), "export"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Fit Model into the Ring"), "fitmodel"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Frame Model"), "framemodel"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Full Screen"), "fullscreen"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Frames"), "play"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Help"), "help"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Mouse wheel"), "zooming"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Panning"), "panning"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Languages"), "languages"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Model formats"), "formats"},
    {QT_TRANSLATE_NOOP("HelpWindow", "New"), "new"},
    {QT_TRANSLATE_NOOP("HelpWindow", "OBJ"), "export"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Open"), "open"},
    {QT_TRANSLATE_NOOP("HelpWindow", "OpenGL"), "needs"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Pause"), "play"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Play"), "play"},
    {QT_TRANSLATE_NOOP("HelpWindow", "PLY"), "export"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Print"), "print"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Recent Models"), "recent"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Reload"), "reload"},
    {QT_TRANSLATE_NOOP("HelpWindow", "View options"), "viewoptions"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Timeline"), "play"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Remembered settings"), "settings"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Reset View"), "resetview"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Save"), "save"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Save As"), "saveas"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Shortcuts"), "commands"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Show Ring"), "showring"},
    {QT_TRANSLATE_NOOP("HelpWindow", "SideNum"), "sidenum"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Snapshot files"), "snapshots"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Snapshots without a window"), "commandline"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Speed"), "speed"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Step Back"), "stepback"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Step Forward"), "stepforward"},
    {QT_TRANSLATE_NOOP("HelpWindow", "STL"), "export"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Symbolic links"), "snapshots"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Twist"), "twist"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Zoom In"), "zoomin"},
    {QT_TRANSLATE_NOOP("HelpWindow", "Zoom Out"), "zoomout"},
};

// The shortcut the window's action of that name has now, as the platform
// writes it; none for a window without it.
QString shortcutText(const QObject* window, const char* actionName)
{
    // The search goes through all descendants of the window, not just its direct children, and
    // takes objects that are actions only. The window may be null, since the help can be made
    // without a parent.
    const auto* action =
        window ? window->findChild<const QAction*>(QLatin1String(actionName)) : nullptr;
    // An action without a shortcut gives the same empty text as no action at all. shortcut() is
    // the first key of an action that has several, which is why the Zoom In text names its other
    // keys in words.
    return action ? action->shortcut().toString(QKeySequence::NativeText) : QString();
}

} // namespace

// The parent is more than the owner: its actions supply the shortcuts shown. They must exist and
// have their names and keys before this runs, or their cells stay empty until the page is next
// built.
HelpWindow::HelpWindow(QWidget* parent) : QTextBrowser(parent)
{
    // A widget with a parent is otherwise drawn inside it. With this flag it is a separate window
    // that still belongs to the parent.
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("helpWindow"));
    resize(520, 560);
    // The links on the page have the form "#anchor", so the browser follows them by scrolling
    // within the page.
    setOpenLinks(true);
    // Last, since it builds the whole page; from here on the window is ready to be shown.
    showTexts();
}

// The anchors the index links to, in the order of indexTerms and with repeats: "export" comes four
// times, once each for Exported rings, OBJ, PLY and STL.
QStringList HelpWindow::indexAnchors()
{
    QStringList anchors;
    for (const IndexTerm& t : indexTerms)
        anchors << QString::fromLatin1(t.anchor);
    return anchors;
}

// One table row for each command: its entry with the anchor in front, the shortcut, and the text
// with its figures.
QString HelpWindow::commandTable() const
{
    QString rows;
    // The text is translated first and filled in afterwards, because translations are looked up by
    // the text with its markers. The four cells then go in with a single arg() call, which does
    // not search what it inserts: a per cent sign in a text, as in Frame Model's "80 %", cannot be
    // taken for a marker.
    for (const CommandRow& row : commandRows)
        rows +=
            QStringLiteral("<tr><td><a name=\"%1\"></a><b>%2</b></td><td>%3</td><td>%4</td>"
                           "</tr>\n")
                .arg(QLatin1String(row.anchor), tr(row.entry), shortcutText(parent(), row.action),
                     filledIn(tr(row.text), row.figures ? row.figures() : QStringList()));
    return QStringLiteral("<table cellspacing=\"6\">\n%1</table>\n").arg(rows);
}

namespace
{

// A View entry's text as the help names it: without its mnemonic's &.
QString entryText(const char* menuText)
{
    // Looked up in the ViewOptions context, not HelpWindow's: the same menu text has its
    // translation there.
    QString text = QCoreApplication::translate("ViewOptions", menuText);
    // Drops an & unless another follows it. "&Wireframe" becomes "Wireframe"; in "A && B" the
    // first & stays and the second goes, which leaves "A & B", as a menu would show it.
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    // Escaped only now. Done earlier, the step above would eat the & of every entity and leave
    // "amp;" in the text.
    return text.toHtmlEscaped();
}

// Each View entry of row with its key, "Wireframe (W)".
QString choiceEntries(const QObject* window, const ViewOptionRow& row)
{
    // Gives an empty text for a row without choices; viewOptionsTable() asks before calling.
    QStringList entries;
    for (const OptionChoice& choice : row.choices) {
        // The window's action for a choice is found as viewOption_, the option's name, _ and the
        // choice's name. The code that names those actions has to keep to this pattern for the
        // keys to appear.
        const QString key = shortcutText(
            window, qPrintable(QStringLiteral("viewOption_%1_%2")
                                   .arg(QLatin1String(row.name), QLatin1String(choice.name))));
        // A choice without a key stands alone, so that no empty "()" follows it.
        entries << (key.isEmpty() ? entryText(choice.menuText)
                                  : QStringLiteral("%1 (%2)").arg(entryText(choice.menuText), key));
    }
    // With two choices, one of them without a key, this reads "Wireframe (W), Solid".
    return entries.join(QLatin1String(", "));
}

} // namespace

// Made from the same rows that describe the options, so a new option appears in the help without a
// change here.
QString HelpWindow::viewOptionsTable() const
{
    // The table has the View entries; an option the menu has no entry for
    // follows it.
    QString rows;
    // Kept apart from the rows because paragraphs cannot stand between the rows of a table; joined
    // on after the table's end.
    QString commandLineOnly;
    for (const ViewOptionRow& row : viewOptionRows()) {
        // A null menuText marks an option that has no menu entry. It gets a paragraph with its
        // spelling and sentence, and skips the rest, which needs the menu text.
        if (!row.menuText) {
            commandLineOnly +=
                QStringLiteral("<p><tt>%1</tt>: %2</p>\n")
                    .arg(optionSpelling(row).toHtmlEscaped(), optionSentence(row).toHtmlEscaped());
            continue;
        }
        // entryText() has escaped its part already. The text around it is markup, so the result
        // goes into the table as it is.
        const QString entry = tr("View &rarr; %1").arg(entryText(row.menuText));
        // Escaped before anything is added: the <br> that may follow below has to remain markup.
        QString text = optionSentence(row).toHtmlEscaped();
        // A row with a settings key is one whose value is kept between starts. The Remembered
        // settings section refers to this word.
        if (row.settingsKey)
            text += QStringLiteral(" ") + tr("Remembered.");
        // Only for options with choices, so the others do not end in a blank line.
        if (!row.choices.empty())
            text += QStringLiteral("<br>") + choiceEntries(parent(), row);
        // The key of the option itself, found under viewOption_ and its name alone. Where the
        // window has no such action the cell is empty, and the keys of the choices stand in the
        // last cell instead.
        rows += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td><td><tt>%3</tt></td>"
                               "<td>%4</td></tr>\n")
                    .arg(entry,
                         shortcutText(parent(), qPrintable(QStringLiteral("viewOption_") +
                                                           QLatin1String(row.name))),
                         optionSpelling(row).toHtmlEscaped(), text);
    }
    // arg() binds to the table alone; the paragraphs are added after it and are not searched for
    // markers.
    return QStringLiteral("<table cellspacing=\"6\">\n%1</table>\n").arg(rows) + commandLineOnly;
}

// Translates the terms, sorts them as the reader's language does and writes them as a list of
// links.
QString HelpWindow::index()
{
    // Pairs the translated term with its anchor, so that sorting by the one carries the other
    // along.
    struct Entry {
        QString term;
        QString anchor;
    };
    QList<Entry> entries;
    for (const IndexTerm& t : indexTerms)
        entries.append({tr(t.term), QString::fromLatin1(t.anchor)});
    // In the order of the language shown, which is not the order above once
    // the terms are translated.
    QCollator collator;
    // Otherwise a capital could decide the order between terms that differ in little else.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Strictly less than, as std::sort requires: terms that compare equal must give false both
    // ways round.
    std::sort(entries.begin(), entries.end(), [&collator](const Entry& a, const Entry& b) {
        return collator.compare(a.term, b.term) < 0;
    });
    QString items;
    // The terms go in unescaped, so a translation of one has to be valid HTML.
    for (const Entry& e : entries)
        items += QStringLiteral("<li><a href=\"#%1\">%2</a></li>\n").arg(e.anchor, e.term);
    // The anchor "index" is the one showIndex() scrolls to.
    return QStringLiteral("<h3><a name=\"index\"></a>%1</h3>\n<ul>\n%2</ul>\n")
        .arg(tr("Index"), items);
}

// Everything that depends on the language or on the window's shortcuts is fetched anew here, so
// calling it again is enough to bring the page up to date.
void HelpWindow::showTexts()
{
    // Set here and not in the constructor, so that the title changes language with the page.
    setWindowTitle(tr("Sarvell Help"));
    // The anchor "contents" is the one showContents() scrolls to. In these raw strings the line
    // breaks and tags belong to the text that translations are looked up by: changing even a line
    // break here makes the passage fall back to English until its translation is updated.
    const QString intro = tr(R"(
<h2><a name="contents"></a>Sarvell</h2>
<p>Sarvell shows a twisted ring: a regular polygon swept once round a circle
while it turns, textured and lit, with an animated model playing inside it.</p>
)");
    // The arg() calls fill the markers in turn: %1 and %2 with the range of the sides, %3 and %4
    // with that of the twist. Numbers contain no markers, so calls in a chain do no harm here.
    const QString controls = tr(R"(
<h3><a name="controls"></a>Controls</h3>
<dl>
<dt><a name="sidenum"></a><b>SideNum</b></dt><dd>The number of sides of the
ring's cross-section, %1 to %2. The ring is rebuilt at once.</dd>
<dt><a name="twist"></a><b>Twist</b></dt><dd>How many sides' worth the
cross-section turns on its way once round the ring, %3 to %4. The ring is
rebuilt at once.</dd>
<dt><a name="dragging"></a><b>Dragging</b></dt><dd>Drag in the view with any
mouse button to turn the scene like a trackball: dragging right turns the near
side to the right, dragging down turns it down. Once a click has given the
view the focus, the arrow keys turn it in steps.</dd>
<dt><a name="panning"></a><b>Panning</b></dt><dd>Hold Shift and drag, with any
button, to move the scene across the view: the point under the cursor stays
under it. Shift and the arrow keys move it in steps.</dd>
<dt><a name="zooming"></a><b>Mouse wheel</b></dt><dd>Each notch of the wheel
brings the camera nearer (or further) about the point under the cursor; a
touchpad zooms smoothly. The camera stops short of the scene's centre and at
20 times its first distance.</dd>
</dl>
)")
                                 .arg(ringLimits::sides.lowest)
                                 .arg(ringLimits::sides.highest)
                                 .arg(ringLimits::twist.lowest)
                                 .arg(ringLimits::twist.highest);
    // Only the heading goes through arg(); the finished table is added behind it, so its texts are
    // not searched for markers.
    const QString commands =
        QStringLiteral("<h3><a name=\"commands\"></a>%1</h3>\n").arg(tr("Commands")) +
        commandTable();
    const QString viewOptions =
        QStringLiteral("<h3><a name=\"viewoptions\"></a>%1</h3>\n").arg(tr("View options")) +
        tr("<p>How the model is shown, in the View menu and on the command line alike, for "
           "the window and <tt>--snapshot</tt>; the keypad's 1, 3 and 7 look from the front, "
           "the right and the top, with Ctrl from the opposite side, and 9 from a corner. "
           "Dragging the slider beside the frame counter pauses the model on the frame it "
           "shows.</p>\n") +
        viewOptionsTable();
    // Fixed text with nothing filled in. Whoever changes how snapshots are written has to change
    // these promises by hand.
    const QString snapshots = tr(R"(
<h3><a name="snapshots"></a>Snapshot files</h3>
<p>Save and Save As write the picture to a new file beside the snapshot and
put it in the snapshot's place only once it is complete, so a write that fails
half way (a full disk) leaves the previous snapshot as it was.</p>
<p>In a folder where no new file may be made but the snapshot file itself may
be written, the snapshot is written over in place instead: room for the new
picture is reserved first, so a full disk stops the write before anything
changes, and the previous snapshot is kept in memory and put back should the
write fail half way; if it cannot be put back, the message says the file was
damaged. What is not protected there is a power cut, or the viewer being
killed, during that write: the file is then left damaged.</p>
<p>Only a regular file is ever replaced: a pipe, device, socket or folder of
that name is left alone and the write is refused as "not a regular file".
When the snapshot's name is a symbolic link, the link stays and the file it
points to is replaced.</p>
)");
    // Leans on the section on snapshot files for how a file is replaced, which is why that section
    // comes before this one on the page.
    const QString exported = tr(R"(
<h3><a name="export"></a>Exported rings</h3>
<p>An exported ring is one closed surface with no holes: every corner is shared
by all the faces that meet there, and the ring closes on itself with exactly
the twist asked for (the view rounds it to whole degrees), so a slicer prints
it without repairs. Its faces are the view's, split into triangles, wound
counter-clockwise seen from outside. It lies flat as a printer's bed wants it:
its axis along z, its lowest point on z = 0 and its middle on the z axis, and
the larger side of what it stands on is the width asked for. The file is
written as a snapshot is: an existing file is replaced only once the new one
is complete.</p>
)");
    // One arg() call fills all five: every format, those taken as z up, those taken as y up, those
    // that say which way is up, and those read by the separate program. The 20 seconds and the
    // width of points are plain words here and do not follow the code.
    const QString formats = tr(R"(
<h3><a name="formats"></a>Model formats</h3>
<p>File &rarr; Open, the command line and a drop take %1 models, told apart
by their suffix in any case; a file of any other suffix, or of none, is read
by what it holds, and one that is no model Sarvell reads is refused saying so.
Their maps are beside the file or held inside it. %2 models are taken as z up,
%3 as y up; %4 say which way is up.</p>
<p>%5 models are read by a program of their own, <tt>sarvell-reader</tt>: a
file that makes it crash, run out of memory or write nothing for 20 seconds is
refused with the reason, and the model playing goes on.</p>
<p>A model's first animation plays at its own pace. A skinned mesh follows its
joints, each point moved by the joints that weigh on it. Colours given to a
model's points show, lit, in its materials' colours; points are drawn 3
pixels wide and lines one pixel wide, in their colours. A file the library
finds incomplete shows what it holds, and the status bar says why.</p>
)")
                                .arg(importFormatChoices().toHtmlEscaped(),
                                     importFormatsStanding(UpAxisDefault::z),
                                     importFormatsStanding(UpAxisDefault::y),
                                     importFormatsStanding(UpAxisDefault::fileSays),
                                     importFormatsReadBy(ModelReader::readerProcess));
    // Only the list of export formats is filled in. The default size 578x367 and the limit of 8192
    // stand in the text itself, so a change to either has to be made here too.
    const QString commandLine = tr(R"(
<h3><a name="commandline"></a>Command line</h3>
<p><tt>sarvell model.3ds</tt> starts with that model playing, as File &rarr;
Open would open it; <tt>--sides N</tt> and <tt>--twist N</tt> start with
another ring.</p>
<p><tt>sarvell --snapshot ring.png --size 1920x1080</tt> draws the first frame
the window would show, at that size (578x367 unless given, up to 8192 a side),
to the file, and ends, with no window and no display needed; the suffix
chooses PNG, JPEG or BMP. <tt>--frame-model</tt> frames the model to fill the
picture, and <tt>--hide-ring</tt> leaves the ring out, for the window as
well.</p>
<p><tt>sarvell --export ring.stl --sides 5 --twist 2</tt> writes the ring as a
closed solid and ends, with no display needed. Its format is the one
<tt>--export-format</tt> names, %1; without it, the first of these that the
file's suffix takes. <tt>--export-size</tt> gives the width it stands on in
millimetres and <tt>--export-steps</tt> the steps round the ring.</p>
<p>A mistake in an option ends with status 2 and says why; a file that cannot
be written or read, with status 1. <tt>sarvell --help</tt> lists every
option.</p>
)")
                                    .arg(exportFormatChoices());
    // The same two start values that startFigures() gives to File -> New, here for every start of
    // the program.
    const QString settings = tr(R"(
<h3><a name="settings"></a>Remembered settings</h3>
<p>Sarvell remembers where its window was and how large, the folders its
Open, Save As and Export Ring dialogs were last in, the models opened last
(File &rarr; Recent Models), whether the ring is shown, and the view options
the table above says are remembered. Every start shows SideNum %1 and Twist
%2.</p>
)")
                                 .arg(ringLimits::sides.start)
                                 .arg(ringLimits::twist.start);
    // The languages are named in the text, not looked up: a new translation has to be added here
    // by hand.
    const QString languages = tr(R"(
<h3><a name="languages"></a>Languages</h3>
<p>Sarvell speaks English, German and French, as the system's language
settings (<tt>LANGUAGE</tt>, <tt>LANG</tt>) ask, and English otherwise.</p>
)");
    // Two index terms, Display and OpenGL, lead here.
    const QString needs = tr(R"(
<h3><a name="needs"></a>What Sarvell needs</h3>
<p>A display, and OpenGL with its fixed-function calls: any version below 3.2,
or a compatibility-profile context of 3.2 or later (OpenGL ES and core-profile
contexts will not do), with framebuffer objects and a depth buffer. Mesa's
software renderer is enough. Without a display Sarvell says so on the terminal
and ends; when the OpenGL it is given will not do, it says what it needs and
what it got, and ends, before its window opens.</p>
)");
    // This line sets the order on the page, not the order in which the parts are made above. The
    // settings must stay after the view options, as they speak of "the table above", and the index
    // must stay last, as Help -> Index describes it as the end of the page.
    setHtml(intro + controls + commands + viewOptions + formats + snapshots + exported +
            commandLine + settings + languages + needs + index());
}

// Works alike whether the window is closed, hidden behind another or open further down the page:
// it comes to the front and goes back to the top.
void HelpWindow::showContents()
{
    present();
    scrollToAnchor(QStringLiteral("contents"));
}

void HelpWindow::showIndex()
{
    // The same window as showContents() uses, so asking for the index while the help is open just
    // moves the page.
    present();
    scrollToAnchor(QStringLiteral("index"));
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc and Ctrl+W close the window the keys are pressed in, as in other
    // viewers' help; the page itself has no use for them.
    const bool escape = event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
    // The modifiers must match exactly: Ctrl+Shift+W, or Esc with Shift, is left to the browser.
    const bool controlW = event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier;
    if (escape || controlW) {
        // Closing hides the window, and nothing here asks for it to be deleted then, so
        // showContents() and showIndex() can bring it back.
        close();
        return;
    }
    // Every other key keeps its use in the browser, such as scrolling and copying.
    QTextBrowser::keyPressEvent(event);
}

// Qt sends a language change to the widgets when a translator is installed or removed; the page is
// plain HTML by then and would otherwise stay in the old language.
void HelpWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        showTexts();
    // Called for every kind of change, a change of language included, since the base class has its
    // own work to do for fonts, styles and the like.
    QTextBrowser::changeEvent(event);
}

// show() alone does nothing for a window that is already open behind another. raise() puts it on
// top, and activateWindow() asks for the keyboard, without which Esc and Ctrl+W would go to a
// different window.
void HelpWindow::present()
{
    show();
    raise();
    activateWindow();
}
