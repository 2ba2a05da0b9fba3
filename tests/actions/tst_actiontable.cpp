/*
 * Builds MainForm windows and compares their commands with literal tables. The rows of
 * actions_data feed actions one at a time, each against a window of its own. menusAndToolBar reads
 * order and grouping through entries, which turns a list of actions into their object names. The
 * last test installs MarkingTranslator before it builds its window, so that a text looked up in
 * the MainForm context comes out visibly marked.
 */
#include "actiontests.h"
#include "mainform.h"
#include "modalcloser.h"
#include "testfolder.h"
#include "windows.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

namespace
{

// Names in the order of the menu or bar, so that one QCOMPARE checks which entries there are,
// their order and their grouping. A submenu counts as the action that opens it. An action without
// an object name gives an empty string and so fails against the lists below.
QStringList entries(const QList<QAction*>& actions)
{
    QStringList names;
    for (QAction* a : actions)
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return names;
}

// Wraps every window text of MainForm, and moves Ctrl+N to Ctrl+Shift+N, so
// that a text that bypasses the translation shows.
class MarkingTranslator : public QTranslator
{
public:
    // A QTranslator that has loaded no file calls itself empty, and installTranslator returns
    // false for an empty one, which would fail the check in the test below.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // A null string means "no translation here", so Qt goes on and in the end shows the source
        // text. Texts of other classes therefore stay unmarked.
        if (qstrcmp(context, "MainForm") != 0)
            return {};
        const QString text = QString::fromUtf8(source);
        // Has to come before the general Ctrl+ case, which would hand the text back unchanged. The
        // added Shift lets the test tell a translated shortcut from an untranslated one.
        if (text == QLatin1String("Ctrl+N"))
            return QStringLiteral("Ctrl+Shift+N");
        // Other Ctrl shortcuts pass as they are, since in angle brackets they would no longer read
        // as the same keys.
        if (text.startsWith(QLatin1String("Ctrl+")))
            return text;
        // The mnemonic's ampersand stays inside the marks: "&File" becomes "<<&File>>".
        return QStringLiteral("<<") + text + QStringLiteral(">>");
    }
};

} // namespace

// The window's commands as a table: each entry's texts, shortcut and icon,
// the menus and the tool bar that hold them, and their texts translated.
class TestActionTable : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test takes a slot whose name ends in _data as the table of the slot it is named after: it
    // fills the table first, then runs that test once for each row.
    void actions_data();
    void actions();
    void menusAndToolBar();
    void textsPassThroughTranslation();
};

// Each row streams its values in the order of the columns, with the types given here: string
// literals become QString, the last value must be a bool. The playback, option and speed entries
// of the View menu have no row; menusAndToolBar checks them by name.
void TestActionTable::actions_data()
{
    // The object name by which the test finds the action in the window.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("iconText");
    // The ampersand marks the mnemonic. Within one menu the rows use different letters (File: N,
    // O, L, I, S, A, E, P, X); if two entries shared one, the key would only move between them and
    // trigger neither.
    QTest::addColumn<QString>("menuText");
    // Empty where the command has no shortcut.
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("hasIcon");
    QTest::newRow("new") << "fileNewAction"
                         << "New"
                         << "&New"
                         << "Ctrl+N" << true;
    QTest::newRow("open") << "fileOpenAction"
                          << "Open"
                          << "&Open..."
                          << "Ctrl+O" << true;
    QTest::newRow("reload") << "fileReloadAction"
                            << "Reload"
                            << "Re&load"
                            << "F5" << false;
    QTest::newRow("model information") << "fileModelInformationAction"
                                       << "Model Information"
                                       << "Model &Information..."
                                       << "Ctrl+I" << false;
    QTest::newRow("save") << "fileSaveAction"
                          << "Save"
                          << "&Save"
                          << "Ctrl+S" << true;
    QTest::newRow("save as") << "fileSaveAsAction"
                             << "Save As"
                             << "Save &As..."
                             << "" << false;
    QTest::newRow("export ring") << "fileExportRingAction"
                                 << "Export Ring"
                                 << "&Export Ring..."
                                 << "" << false;
    QTest::newRow("print") << "filePrintAction"
                           << "Print"
                           << "&Print..."
                           << "Ctrl+P" << true;
    QTest::newRow("exit") << "fileExitAction"
                          << "Exit"
                          << "E&xit"
                          << "" << false;
    // The second plus is the key itself: Ctrl held with the plus key.
    QTest::newRow("zoom in") << "viewZoomInAction"
                             << "Zoom In"
                             << "Zoom &In"
                             << "Ctrl++" << false;
    QTest::newRow("zoom out") << "viewZoomOutAction"
                              << "Zoom Out"
                              << "Zoom &Out"
                              << "Ctrl+-" << false;
    QTest::newRow("reset view") << "viewResetAction"
                                << "Reset View"
                                << "&Reset View"
                                << "Home" << false;
    QTest::newRow("frame model") << "viewFrameModelAction"
                                 << "Frame Model"
                                 << "Fra&me Model"
                                 << "F" << false;
    QTest::newRow("show ring") << "viewShowRingAction"
                               << "Show Ring"
                               << "Show Rin&g"
                               << "R" << false;
    QTest::newRow("full screen") << "viewFullScreenAction"
                                 << "Full Screen"
                                 << "F&ull Screen"
                                 << "F11" << false;
    QTest::newRow("fit model") << "viewFitModelAction"
                               << "Fit Model into the Ring"
                               << "Fi&t Model into the Ring"
                               << "" << false;
    QTest::newRow("contents") << "helpContentsAction"
                              << "Contents"
                              << "&Contents..."
                              << "F1" << false;
    QTest::newRow("index") << "helpIndexAction"
                           << "Index"
                           << "&Index..."
                           << "" << false;
    QTest::newRow("about") << "helpAboutAction"
                           << "About"
                           << "&About"
                           << "" << false;
}

// Each row gets a new window that is never shown, so the checks see the commands as the
// constructor leaves them.
void TestActionTable::actions()
{
    QFETCH(QString, name);
    QFETCH(QString, iconText);
    QFETCH(QString, menuText);
    QFETCH(QString, shortcut);
    QFETCH(bool, hasIcon);
    MainForm window;
    auto* action = window.findChild<QAction*>(name);
    // findChild gives null for an unknown name, so this has to come before the first use, and it
    // puts the missing name in the report.
    QVERIFY2(action, qPrintable(name));
    // The window itself owns the action, not a menu that lists it. findChild searches the whole
    // tree and would find it in either place.
    QCOMPARE(action->parent(), &window);
    QCOMPARE(action->iconText(), iconText);
    QCOMPARE(action->text(), menuText);
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    // The keys are compared above, their spelling here: the sequence must read back as the table
    // writes it. For an empty shortcut both sides are empty.
    QCOMPARE(action->shortcut().toString(), shortcut);
    QCOMPARE(!action->icon().isNull(), hasIcon);
    // QIcon does not scale a picture up, so getting the full 22 by 22 shows that the icon has a
    // picture at least that large.
    if (hasIcon)
        QCOMPARE(action->icon().pixmap(22, 22).size(), QSize(22, 22));
    // Reload has nothing to read again before a model file is open.
    QCOMPARE(action->isEnabled(), name != "fileReloadAction");
    // An action's visibility is its own property and does not wait for the window to be shown.
    QVERIFY(action->isVisible());
    // Fit Model says what it does in the status bar.
    QCOMPARE(action->statusTip().isEmpty(), name != "viewFitModelAction");
    // Fit Model, Show Ring and Full Screen are the switches among the commands.
    const QStringList switches{"viewFitModelAction", "viewShowRingAction", "viewFullScreenAction"};
    // Works both ways: a name in the list must be checkable, any other row must not be. Play can
    // be checked too, but has no row in this table.
    QCOMPARE(action->isCheckable(), switches.contains(name));
}

// Each list is compared whole, so a command that is added, moved or regrouped has to be entered
// here as well.
void TestActionTable::menusAndToolBar()
{
    MainForm window;
    // QMainWindow::menuBar() makes an empty bar when none was set, so this fails if MenuBar were
    // only a child of the window and not its real menu bar.
    QCOMPARE(window.menuBar(), window.MenuBar);
    QCOMPARE(window.MenuBar->objectName(), QStringLiteral("MenuBar"));
    const QList<QAction*> top = window.MenuBar->actions();
    // The indexes below need three entries; a failed QCOMPARE leaves the function before they are
    // used.
    QCOMPARE(top.size(), 3);
    QCOMPARE(top[0], window.fileMenu->menuAction());
    QCOMPARE(top[0]->text(), QStringLiteral("&File"));
    QCOMPARE(top[1], window.viewMenu->menuAction());
    QCOMPARE(top[1]->text(), QStringLiteral("&View"));
    QCOMPARE(top[2], window.helpMenu->menuAction());
    QCOMPARE(top[2]->text(), QStringLiteral("&Help"));

    QCOMPARE(entries(window.fileMenu->actions()),
             QStringList({"fileNewAction", "fileOpenAction", "fileReloadAction",
                          "fileRecentMenuAction", "fileSaveAction", "fileSaveAsAction",
                          "fileExportRingAction", "fileModelInformationAction", "-",
                          "filePrintAction", "-", "fileExitAction"}));
    // The dashes part the view commands, the fitting of the model, the playback, and last the
    // options with the animation and speed menus.
    QCOMPARE(entries(window.viewMenu->actions()), QStringList({"viewZoomInAction",
                                                               "viewZoomOutAction",
                                                               "viewResetAction",
                                                               "viewFrameModelAction",
                                                               "viewShowRingAction",
                                                               "viewFullScreenAction",
                                                               "-",
                                                               "viewFitModelAction",
                                                               "-",
                                                               "viewPlayAction",
                                                               "viewStepForwardAction",
                                                               "viewStepBackAction",
                                                               "-",
                                                               "viewOption_draw",
                                                               "viewOption_background",
                                                               "viewOption_view",
                                                               "viewOption_orthographic",
                                                               "viewOption_headlight",
                                                               "viewOption_grid",
                                                               "viewOption_axes",
                                                               "viewOption_up",
                                                               "viewAnimationMenuAction",
                                                               "viewSpeedMenuAction"}));
    // From here on the start-up state of the switches is checked as well: ring shown, window not
    // full screen, playback on, model not fitted.
    QVERIFY(window.viewShowRingAction->isChecked());
    QVERIFY(!window.viewFullScreenAction->isChecked());
    QCOMPARE(entries(window.speedMenu->actions()),
             QStringList({"viewSpeedQuarterAction", "viewSpeedHalfAction", "viewSpeedNormalAction",
                          "viewSpeedDoubleAction", "viewSpeedFourfoldAction"}));
    QVERIFY(window.viewPlayAction->isCheckable() && window.viewPlayAction->isChecked());
    // Taken by its index, not by name: the third of the speed actions is the one checked at the
    // start.
    QVERIFY(window.viewSpeedActions[2]->isChecked());
    QVERIFY(window.viewFitModelAction->isCheckable());
    QVERIFY(!window.viewFitModelAction->isChecked());
    QCOMPARE(entries(window.helpMenu->actions()),
             QStringList({"helpContentsAction", "helpIndexAction", "-", "helpAboutAction"}));

    QCOMPARE(window.toolBar->windowTitle(), QStringLiteral("Tools"));
    QCOMPARE(window.toolBarArea(window.toolBar), Qt::TopToolBarArea);
    // A bar holds the same QAction objects as the menus, so entries can name them here too.
    QCOMPARE(entries(window.toolBar->actions()),
             QStringList({"fileNewAction", "fileOpenAction", "fileSaveAction", "fileExitAction"}));
    // Exit has no picture, so its button shows the short text.
    auto* exitButton =
        qobject_cast<QToolButton*>(window.toolBar->widgetForAction(window.fileExitAction));
    // widgetForAction gives null for an action the bar does not hold, and the cast gives null for
    // a widget of another class; both are caught here, before the button is used.
    QVERIFY(exitButton);
    // A tool button takes the action's iconText, so this is "Exit" and not the menu's "E&xit".
    QCOMPARE(exitButton->text(), QStringLiteral("Exit"));
}

void TestActionTable::textsPassThroughTranslation()
{
    WorkingFolder folder;
    MarkingTranslator translator;
    // Installed before the window is built, so that texts looked up in its constructor already
    // pass through it.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    {
        // The block ends the window's life before the translator is removed, so the window never
        // sees the change back to the source texts.
        MainForm window;
        QCOMPARE(window.windowTitle(), QStringLiteral("<<Sarvell>>"));
        QCOMPARE(window.textLabel1->text(), QStringLiteral("<<SideNum>>"));
        QCOMPARE(window.textLabel2->text(), QStringLiteral("<<Twist>>"));
        QCOMPARE(window.fileNewAction->iconText(), QStringLiteral("<<New>>"));
        QCOMPARE(window.fileSaveAsAction->text(), QStringLiteral("<<Save &As...>>"));
        // Only the translator writes this sequence, so the shortcut went through the translation.
        // Ctrl+S below shows that the others come through unharmed.
        QCOMPARE(window.fileNewAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+N")));
        QCOMPARE(window.fileSaveAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(window.toolBar->windowTitle(), QStringLiteral("<<Tools>>"));
        QCOMPARE(window.fileMenu->menuAction()->text(), QStringLiteral("<<&File>>"));
        QCOMPARE(window.helpMenu->menuAction()->text(), QStringLiteral("<<&Help>>"));

        QVERIFY(showAndActivate(window));
        // Has to exist before trigger(): the next check expects the box to be recorded already,
        // without waiting.
        ModalCloser closer;
        window.fileSaveAction->trigger();
        QCOMPARE(closer.seen.size(), 1);
        // Unmarked although the translator is still installed, so neither text of the box was
        // looked up in the MainForm context.
        QCOMPARE(closer.seen[0].title, QStringLiteral("Sarvell"));
        QCOMPARE(closer.seen[0].text, QStringLiteral("Saved snapshot"));
    }
    // A failed check above returns from the function and skips this line; QTranslator's destructor
    // then takes the translator out of the application.
    QCoreApplication::removeTranslator(&translator);
}

// QTEST_MAIN would make the application by itself, but the view's format has to be set before
// that, which runActionTests does. The moc file is included after this function because the
// Q_OBJECT class is declared in a source file.
int main(int argc, char** argv)
{
    return runActionTests<TestActionTable>(argc, argv);
}

#include "tst_actiontable.moc"
