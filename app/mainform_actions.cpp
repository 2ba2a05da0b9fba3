// The window's actions, menus, tool bar and texts.
#include "mainform.h"

#include "mimesourcefactory.h"
#include "modelclock.h"
#include "recentlabels.h"
#include "settings.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <iterator>
#include <type_traits>

namespace
{

// Values double as positions in createMenus' array of menus: file is 0, view 1 and help 2. A new
// or moved value needs the same change in that array, or entries land in the wrong menu.
enum class Menu { file, view, help };

// Where an entry goes: its menu (in the table's order), whether a separator
// comes before it there, and whether the tool bar shows it too.
struct Placement {
    Menu menu;
    // Rows leave trailing defaults out: {Menu::file} alone means no separator and no tool button,
    // while a tool button without a separator has to spell the false, as in {Menu::file, false,
    // true}.
    bool separatorBefore = false;
    bool onToolBar = false;
};

// none makes a plain command; off and on make a checkable entry and give the state it starts in.
enum class Check { none, off, on };

// One entry of the window. Its texts and shortcut are translated in the
// MainForm context when the language changes; the shortcut too, so a
// translation can move it.
struct ActionRow {
    // A pointer to member lets one constant table serve a window that does not exist yet:
    // createActions stores the new action through it, and the later passes over the table reach
    // the same action by this->*row.member.
    QAction* MainForm::*member;
    const char* name;
    const char* icon; // a name in the icon collection, or none
    // Calls through these pointers are still virtual, so a subclass that overrides a slot gets its
    // own version run.
    void (MainForm::*slot)();
    Placement place;
    Check check;
    // QT_TRANSLATE_NOOP only marks the texts for the translators and leaves the source string
    // here; languageChange passes it to tr each time, which is why the table can stay constant
    // across languages.
    const char* iconText; // the tool button's
    const char* menuText;
    const char* shortcut; // or none
    const char* statusTip = nullptr; // or none
};

// clang-format off
const ActionRow actionRows[] = {
    // member, object name, icon, slot, placement, check;
    // tool-button text, menu text, shortcut
    {&MainForm::fileNewAction, "fileNewAction", "filenew", &MainForm::fileNew,
     {Menu::file, false, true}, Check::none, QT_TRANSLATE_NOOP("MainForm", "New"),
     QT_TRANSLATE_NOOP("MainForm", "&New"), QT_TRANSLATE_NOOP("MainForm", "Ctrl+N")},
    {&MainForm::fileOpenAction, "fileOpenAction", "fileopen", &MainForm::fileOpen,
     {Menu::file, false, true}, Check::none, QT_TRANSLATE_NOOP("MainForm", "Open"),
     QT_TRANSLATE_NOOP("MainForm", "&Open..."), QT_TRANSLATE_NOOP("MainForm", "Ctrl+O")},
    {&MainForm::fileReloadAction, "fileReloadAction", nullptr, &MainForm::fileReload,
     {Menu::file}, Check::none, QT_TRANSLATE_NOOP("MainForm", "Reload"),
     QT_TRANSLATE_NOOP("MainForm", "Re&load"), QT_TRANSLATE_NOOP("MainForm", "F5")},
    {&MainForm::fileSaveAction, "fileSaveAction", "filesave", &MainForm::fileSave,
     {Menu::file, false, true}, Check::none, QT_TRANSLATE_NOOP("MainForm", "Save"),
     QT_TRANSLATE_NOOP("MainForm", "&Save"), QT_TRANSLATE_NOOP("MainForm", "Ctrl+S")},
    {&MainForm::fileSaveAsAction, "fileSaveAsAction", nullptr, &MainForm::fileSaveAs, {Menu::file},
     Check::none, QT_TRANSLATE_NOOP("MainForm", "Save As"),
     QT_TRANSLATE_NOOP("MainForm", "Save &As..."), nullptr},
    {&MainForm::fileExportRingAction, "fileExportRingAction", nullptr, &MainForm::fileExportRing,
     {Menu::file}, Check::none, QT_TRANSLATE_NOOP("MainForm", "Export Ring"),
     QT_TRANSLATE_NOOP("MainForm", "&Export Ring..."), nullptr},
    {&MainForm::fileModelInformationAction, "fileModelInformationAction", nullptr,
     &MainForm::fileModelInformation, {Menu::file}, Check::none,
     QT_TRANSLATE_NOOP("MainForm", "Model Information"),
     QT_TRANSLATE_NOOP("MainForm", "Model &Information..."),
     QT_TRANSLATE_NOOP("MainForm", "Ctrl+I")},
    {&MainForm::filePrintAction, "filePrintAction", "print", &MainForm::filePrint,
     {Menu::file, true}, Check::none, QT_TRANSLATE_NOOP("MainForm", "Print"),
     QT_TRANSLATE_NOOP("MainForm", "&Print..."), QT_TRANSLATE_NOOP("MainForm", "Ctrl+P")},
    {&MainForm::fileExitAction, "fileExitAction", nullptr, &MainForm::fileExit,
     {Menu::file, true, true}, Check::none, QT_TRANSLATE_NOOP("MainForm", "Exit"),
     QT_TRANSLATE_NOOP("MainForm", "E&xit"), nullptr},
    // Zoom In and Zoom Out take the platform's own keys, whatever the language.
    {&MainForm::viewZoomInAction, "viewZoomInAction", nullptr, &MainForm::viewZoomIn, {Menu::view},
     Check::none, QT_TRANSLATE_NOOP("MainForm", "Zoom In"),
     QT_TRANSLATE_NOOP("MainForm", "Zoom &In"), nullptr},
    {&MainForm::viewZoomOutAction, "viewZoomOutAction", nullptr, &MainForm::viewZoomOut,
     {Menu::view}, Check::none, QT_TRANSLATE_NOOP("MainForm", "Zoom Out"),
     QT_TRANSLATE_NOOP("MainForm", "Zoom &Out"), nullptr},
    {&MainForm::viewResetAction, "viewResetAction", nullptr, &MainForm::viewReset, {Menu::view},
     Check::none, QT_TRANSLATE_NOOP("MainForm", "Reset View"),
     QT_TRANSLATE_NOOP("MainForm", "&Reset View"), QT_TRANSLATE_NOOP("MainForm", "Home")},
    {&MainForm::viewFrameModelAction, "viewFrameModelAction", nullptr, &MainForm::viewFrameModel,
     {Menu::view}, Check::none, QT_TRANSLATE_NOOP("MainForm", "Frame Model"),
     QT_TRANSLATE_NOOP("MainForm", "Fra&me Model"), QT_TRANSLATE_NOOP("MainForm", "F")},
    {&MainForm::viewShowRingAction, "viewShowRingAction", nullptr, &MainForm::viewShowRing,
     {Menu::view}, Check::on, QT_TRANSLATE_NOOP("MainForm", "Show Ring"),
     QT_TRANSLATE_NOOP("MainForm", "Show Rin&g"), QT_TRANSLATE_NOOP("MainForm", "R")},
    {&MainForm::viewFullScreenAction, "viewFullScreenAction", nullptr, &MainForm::viewFullScreen,
     {Menu::view}, Check::off, QT_TRANSLATE_NOOP("MainForm", "Full Screen"),
     QT_TRANSLATE_NOOP("MainForm", "F&ull Screen"), QT_TRANSLATE_NOOP("MainForm", "F11")},
    {&MainForm::viewFitModelAction, "viewFitModelAction", nullptr, &MainForm::viewFitModel,
     {Menu::view, true}, Check::off, QT_TRANSLATE_NOOP("MainForm", "Fit Model into the Ring"),
     QT_TRANSLATE_NOOP("MainForm", "Fi&t Model into the Ring"), nullptr,
     QT_TRANSLATE_NOOP("MainForm", "Scales the model to fill the ring's hole and stands it "
                                   "upright; unchecked, it stands as the start-up model does, in "
                                   "its file's own units")},
    {&MainForm::viewPlayAction, "viewPlayAction", nullptr, &MainForm::viewPlay, {Menu::view, true},
     Check::on, QT_TRANSLATE_NOOP("MainForm", "Play"), QT_TRANSLATE_NOOP("MainForm", "&Play"),
     QT_TRANSLATE_NOOP("MainForm", "Space")},
    {&MainForm::viewStepForwardAction, "viewStepForwardAction", nullptr, &MainForm::viewStepForward,
     {Menu::view}, Check::none, QT_TRANSLATE_NOOP("MainForm", "Step Forward"),
     QT_TRANSLATE_NOOP("MainForm", "Step &Forward"), QT_TRANSLATE_NOOP("MainForm", ".")},
    {&MainForm::viewStepBackAction, "viewStepBackAction", nullptr, &MainForm::viewStepBack,
     {Menu::view}, Check::none, QT_TRANSLATE_NOOP("MainForm", "Step Back"),
     QT_TRANSLATE_NOOP("MainForm", "Step &Back"), QT_TRANSLATE_NOOP("MainForm", ",")},
    {&MainForm::helpContentsAction, "helpContentsAction", nullptr, &MainForm::helpContents,
     {Menu::help}, Check::none, QT_TRANSLATE_NOOP("MainForm", "Contents"),
     QT_TRANSLATE_NOOP("MainForm", "&Contents..."), QT_TRANSLATE_NOOP("MainForm", "F1")},
    {&MainForm::helpIndexAction, "helpIndexAction", nullptr, &MainForm::helpIndex, {Menu::help},
     Check::none, QT_TRANSLATE_NOOP("MainForm", "Index"),
     QT_TRANSLATE_NOOP("MainForm", "&Index..."), nullptr},
    {&MainForm::helpAboutAction, "helpAboutAction", nullptr, &MainForm::helpAbout,
     {Menu::help, true}, Check::none, QT_TRANSLATE_NOOP("MainForm", "About"),
     QT_TRANSLATE_NOOP("MainForm", "&About"), nullptr},
};

// View -> Speed: one entry for each of the clock's speeds, in its order.
struct SpeedRow {
    const char* name;
    const char* iconText;
    const char* menuText;
};

// Entries are matched to the clock's speeds by index alone. The assertions below compare lengths,
// not order, so a speed inserted in the clock's list needs its row at the same place here.
const SpeedRow speedRows[] = {
    {"viewSpeedQuarterAction", QT_TRANSLATE_NOOP("MainForm", "¼×"),
     QT_TRANSLATE_NOOP("MainForm", "¼×")},
    {"viewSpeedHalfAction", QT_TRANSLATE_NOOP("MainForm", "½×"),
     QT_TRANSLATE_NOOP("MainForm", "½×")},
    {"viewSpeedNormalAction", QT_TRANSLATE_NOOP("MainForm", "1×"),
     QT_TRANSLATE_NOOP("MainForm", "&1×")},
    {"viewSpeedDoubleAction", QT_TRANSLATE_NOOP("MainForm", "2×"),
     QT_TRANSLATE_NOOP("MainForm", "&2×")},
    {"viewSpeedFourfoldAction", QT_TRANSLATE_NOOP("MainForm", "4×"),
     QT_TRANSLATE_NOOP("MainForm", "&4×")},
};
// clang-format on
static_assert(std::size(speedRows) == ModelClock::speeds.size());
// The header writes the array's length out as a number, so this stops the build when it and the
// table part company, before createActions could index past its end.
static_assert(std::size(speedRows) == std::extent_v<decltype(MainForm::viewSpeedActions)>);

// Makes an action owned by window, without text or shortcut; languageChange has to run before it
// can be read in a menu.
QAction* makeAction(QObject* window, const char* name, const char* icon, Check check)
{
    auto* action = new QAction(window);
    action->setObjectName(QString::fromLatin1(name));
    // Exit is on the tool bar and has no icon, so its button falls back to showing the icon text.
    if (icon)
        action->setIcon(QIcon(pixmapFromMimeSource(QString::fromLatin1(icon))));
    action->setCheckable(check != Check::none);
    // Setting the check in code does not emit triggered, the signal connectActions listens to, so
    // giving a start state never runs a slot.
    action->setChecked(check == Check::on);
    return action;
}

} // namespace

// Has to come before createMenus, connectActions and languageChange, which all follow the action
// pointers that are filled in here.
void MainForm::createActions()
{
    for (const ActionRow& row : actionRows)
        this->*row.member = makeAction(this, row.name, row.icon, row.check);
    // One speed checked at a time, 1x to start with.
    auto* speeds = new QActionGroup(this);
    for (std::size_t i = 0; i < ModelClock::speeds.size(); ++i) {
        const double speed = ModelClock::speeds[i];
        // Comparing doubles with == holds here because 1.0 has an exact binary form. The other
        // entries are made with off rather than none, since they must be checkable too.
        QAction* action =
            makeAction(this, speedRows[i].name, nullptr, speed == 1.0 ? Check::on : Check::off);
        // The speed travels with the action as a number, so it can be read back without parsing
        // the translated text.
        action->setData(speed);
        // An action group is exclusive by default, so checking one speed unchecks the one before
        // it.
        speeds->addAction(action);
        viewSpeedActions[i] = action;
    }
}

// Needs the actions from createActions, and has to run before createRecentMenu, which inserts into
// the File menu built here. Titles stay empty until languageChange fills them in.
void MainForm::createMenus()
{
    toolBar = new QToolBar(QString(), this);
    addToolBar(Qt::TopToolBarArea, toolBar);

    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    setMenuBar(MenuBar);

    // The menu bar does not take ownership of a menu added to it, so the window is made the parent
    // of each.
    fileMenu = new QMenu(this);
    viewMenu = new QMenu(this);
    helpMenu = new QMenu(this);
    MenuBar->addMenu(fileMenu);
    MenuBar->addMenu(viewMenu);
    MenuBar->addMenu(helpMenu);

    QMenu* const menus[] = {fileMenu, viewMenu, helpMenu};
    for (const ActionRow& row : actionRows) {
        QAction* action = this->*row.member;
        // The window's own too, so that its keys work while the menu bar
        // is hidden in full screen.
        addAction(action);
        // Rows go in as the table lists them, so a row's place in the table is its place in the
        // menu. Print, with {Menu::file, true}, picks menus[0], gets a separator first and then
        // follows it.
        QMenu* menu = menus[int(row.place.menu)];
        if (row.place.separatorBefore)
            menu->addSeparator();
        // Menu, tool bar and window share one action, so a change of its text, check or enabled
        // state shows in all of them at once.
        menu->addAction(action);
        if (row.place.onToolBar)
            toolBar->addAction(action);
    }
    // Whatever this adds to the View menu comes after the table's entries and before Animation and
    // Speed, because menus grow in call order.
    createViewOptionActions();
    animationMenu = viewMenu->addMenu(QString());
    animationMenu->setObjectName(QStringLiteral("animationMenu"));
    animationMenu->menuAction()->setObjectName(QStringLiteral("viewAnimationMenuAction"));
    // The View menu ends in Speed.
    speedMenu = viewMenu->addMenu(QString());
    speedMenu->setObjectName(QStringLiteral("speedMenu"));
    speedMenu->menuAction()->setObjectName(QStringLiteral("viewSpeedMenuAction"));
    for (QAction* action : viewSpeedActions)
        speedMenu->addAction(action);
    addActions(speedMenu->actions());
}

// Runs after createMenus: both fileMenu and the Save entry in it must exist.
void MainForm::createRecentMenu()
{
    recentMenu = new QMenu(this);
    recentMenu->setObjectName(QStringLiteral("recentMenu"));
    recentMenu->menuAction()->setObjectName(QStringLiteral("fileRecentMenuAction"));
    // Inserting before Save puts the submenu right after Reload, the row ahead of Save in the
    // table.
    fileMenu->insertMenu(fileSaveAction, recentMenu);
    // Made before the first showRecentModels, which puts this action at the end of the menu.
    recentClearAction = new QAction(this);
    recentClearAction->setObjectName(QStringLiteral("fileRecentClearAction"));
    connect(recentClearAction, &QAction::triggered, this, [this] {
        // The settings are emptied first, since the rebuild reads the list back from them.
        Settings::clearRecentModels();
        showRecentModels();
    });
    showRecentModels();
}

void MainForm::showRecentModels()
{
    // An entry may be the one whose opening called this: it goes once its
    // signal is done. Clear Menu is the window's and stays.
    for (QAction* entry : recentMenu->actions()) {
        // actions() returns a list of its own, so taking entries out of the menu does not upset
        // the loop.
        recentMenu->removeAction(entry);
        // The separator is an action as well and goes with the old entries; otherwise each rebuild
        // would leave one more behind.
        if (entry != recentClearAction)
            entry->deleteLater();
    }
    const QStringList models = Settings::recentModels();
    // Labels are paired with paths by index, so both lists must keep the same order and length.
    const QStringList labels = recentModelLabels(models);
    for (int i = 0; i < models.size(); ++i) {
        const QString path = models[i];
        QString name = labels[i];
        // Doubling shows an ampersand as itself instead of making a mnemonic. It is done before
        // the number's own & is put in front: a third model labelled a&b becomes "&3 a&&b" and
        // reads "3 a&b". The name is also filled in last, so a percent sign in it is not taken for
        // a place marker.
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        // Mnemonics 1 to 9 for the first nine.
        auto* entry =
            recentMenu->addAction(i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(name) : name);
        entry->setObjectName(QStringLiteral("fileRecentModelAction"));
        // The path is kept as the settings gave it; native separators are for the texts the user
        // reads only.
        entry->setData(path);
        entry->setStatusTip(QDir::toNativeSeparators(path));
        entry->setToolTip(QDir::toNativeSeparators(path));
        // path is captured by value because the list it came from is gone by the time the entry is
        // chosen.
        connect(entry, &QAction::triggered, this, [this, path] { openRecentModel(path); });
    }
    recentMenu->addSeparator();
    recentMenu->addAction(recentClearAction);
    // With no models the menu holds just the separator and Clear Menu, so both that entry and the
    // whole submenu are greyed out.
    recentClearAction->setEnabled(!models.isEmpty());
    recentMenu->menuAction()->setEnabled(!models.isEmpty());
}

// To be called once, after createActions: a second call would connect everything again and run
// each slot twice per choice.
void MainForm::connectActions()
{
    for (const ActionRow& row : actionRows)
        connect(this->*row.member, &QAction::triggered, this, row.slot);
    // The speeds share one slot that takes no argument; each action carries its own speed in its
    // data.
    for (QAction* action : viewSpeedActions)
        connect(action, &QAction::triggered, this, &MainForm::viewSpeed);
    connectViewOptionActions();
}

// Sets texts afresh instead of adding to them, so it can run again at each change of language. The
// actions, the menus and the Recent Models menu must all exist by the first call.
void MainForm::languageChange()
{
    showCaption();
    textLabel1->setText(tr("SideNum"));
    textLabel2->setText(tr("Twist"));

    for (const ActionRow& row : actionRows) {
        QAction* action = this->*row.member;
        action->setIconText(tr(row.iconText));
        action->setText(tr(row.menuText));
        // A row without a shortcut has its keys cleared here, the two zoom entries included, so
        // their keys must be set after this loop.
        action->setShortcut(row.shortcut ? QKeySequence(tr(row.shortcut)) : QKeySequence());
        action->setStatusTip(row.statusTip ? tr(row.statusTip) : QString());
    }
    for (std::size_t i = 0; i < std::size(speedRows); ++i) {
        viewSpeedActions[i]->setIconText(tr(speedRows[i].iconText));
        viewSpeedActions[i]->setText(tr(speedRows[i].menuText));
    }
    // The platform's own zoom keys, whatever the language, and Ctrl+=,
    // the key that bears + on most keyboards, without Shift.
    QList<QKeySequence> zoomIn = QKeySequence::keyBindings(QKeySequence::ZoomIn);
    const QKeySequence equals(Qt::CTRL | Qt::Key_Equal);
    // Added only when the platform does not bind it already, so the list holds no key twice.
    // Appending keeps the platform's first key in front, the one the menu shows.
    if (!zoomIn.contains(equals))
        zoomIn.append(equals);
    // Replaces the whole list of keys, so repeated language changes do not pile them up.
    viewZoomInAction->setShortcuts(zoomIn);
    viewZoomOutAction->setShortcuts(QKeySequence::ZoomOut);

    toolBar->setWindowTitle(tr("Tools"));
    fileMenu->menuAction()->setText(tr("&File"));
    viewMenu->menuAction()->setText(tr("&View"));
    speedMenu->menuAction()->setText(tr("&Speed"));
    animationMenu->menuAction()->setText(tr("A&nimation"));
    listAnimations();
    recentMenu->menuAction()->setText(tr("&Recent Models"));
    recentClearAction->setText(tr("&Clear Menu"));
    translateViewOptionActions();
    // The frame text holds numbers, so it is put together again from the frame last shown rather
    // than looked up like the fixed texts above.
    showFrameText();
    showModelMessages();
    helpMenu->menuAction()->setText(tr("&Help"));
}
