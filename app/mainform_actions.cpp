// The window's actions, menus, tool bar and texts.
#include "mainform.h"

#include "mimesourcefactory.h"
#include "modelclock.h"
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

namespace
{

enum class Menu { file, view, speed, help };

// Where an entry goes: its menu (in the table's order), whether a separator
// comes before it there, and whether the tool bar shows it too.
struct Placement {
    Menu menu;
    bool separatorBefore = false;
    bool onToolBar = false;
};

// The window's member that holds an action.
using ActionField = QAction*& (*)(MainForm&);
template <QAction* MainForm::*member> QAction*& field(MainForm& window)
{
    return window.*member;
}
template <int index> QAction*& speedField(MainForm& window)
{
    return window.viewSpeedActions[index];
}

enum class Check { none, off, on };

// One entry of the window: its texts and shortcut are in languageChange.
struct ActionRow {
    ActionField member;
    const char* name;
    const char* icon; // a name in the icon collection, or none
    void (MainForm::*slot)();
    Placement place;
    Check check = Check::none;
};

// clang-format off
const ActionRow actionRows[] = {
    // member                                  object name               icon        slot                        placement                 check
    {field<&MainForm::fileNewAction>,          "fileNewAction",          "filenew",  &MainForm::fileNew,         {Menu::file, false, true}},
    {field<&MainForm::fileOpenAction>,         "fileOpenAction",         "fileopen", &MainForm::fileOpen,        {Menu::file, false, true}},
    {field<&MainForm::fileSaveAction>,         "fileSaveAction",         "filesave", &MainForm::fileSave,        {Menu::file, false, true}},
    {field<&MainForm::fileSaveAsAction>,       "fileSaveAsAction",       nullptr,    &MainForm::fileSaveAs,      {Menu::file}},
    {field<&MainForm::fileExportRingAction>,   "fileExportRingAction",   nullptr,    &MainForm::fileExportRing,  {Menu::file}},
    {field<&MainForm::filePrintAction>,        "filePrintAction",        "print",    &MainForm::filePrint,       {Menu::file, true}},
    {field<&MainForm::fileExitAction>,         "fileExitAction",         nullptr,    &MainForm::fileExit,        {Menu::file, true, true}},
    {field<&MainForm::viewZoomInAction>,       "viewZoomInAction",       nullptr,    &MainForm::viewZoomIn,      {Menu::view}},
    {field<&MainForm::viewZoomOutAction>,      "viewZoomOutAction",      nullptr,    &MainForm::viewZoomOut,     {Menu::view}},
    {field<&MainForm::viewResetAction>,        "viewResetAction",        nullptr,    &MainForm::viewReset,       {Menu::view}},
    {field<&MainForm::viewFrameModelAction>,   "viewFrameModelAction",   nullptr,    &MainForm::viewFrameModel,  {Menu::view}},
    {field<&MainForm::viewShowRingAction>,     "viewShowRingAction",     nullptr,    &MainForm::viewShowRing,    {Menu::view},             Check::on},
    {field<&MainForm::viewFullScreenAction>,   "viewFullScreenAction",   nullptr,    &MainForm::viewFullScreen,  {Menu::view},             Check::off},
    {field<&MainForm::viewFitModelAction>,     "viewFitModelAction",     nullptr,    &MainForm::viewFitModel,    {Menu::view, true},       Check::off},
    {field<&MainForm::viewPlayAction>,         "viewPlayAction",         nullptr,    &MainForm::viewPlay,        {Menu::view, true},       Check::on},
    {field<&MainForm::viewStepForwardAction>,  "viewStepForwardAction",  nullptr,    &MainForm::viewStepForward, {Menu::view}},
    {field<&MainForm::viewStepBackAction>,     "viewStepBackAction",     nullptr,    &MainForm::viewStepBack,    {Menu::view}},
    {speedField<0>,                            "viewSpeedQuarterAction", nullptr,    &MainForm::viewSpeed,       {Menu::speed},            Check::off},
    {speedField<1>,                            "viewSpeedHalfAction",    nullptr,    &MainForm::viewSpeed,       {Menu::speed},            Check::off},
    {speedField<2>,                            "viewSpeedNormalAction",  nullptr,    &MainForm::viewSpeed,       {Menu::speed},            Check::on},
    {speedField<3>,                            "viewSpeedDoubleAction",  nullptr,    &MainForm::viewSpeed,       {Menu::speed},            Check::off},
    {speedField<4>,                            "viewSpeedFourfoldAction",nullptr,    &MainForm::viewSpeed,       {Menu::speed},            Check::off},
    {field<&MainForm::helpContentsAction>,     "helpContentsAction",     nullptr,    &MainForm::helpContents,    {Menu::help}},
    {field<&MainForm::helpIndexAction>,        "helpIndexAction",        nullptr,    &MainForm::helpIndex,       {Menu::help}},
    {field<&MainForm::helpAboutAction>,        "helpAboutAction",        nullptr,    &MainForm::helpAbout,       {Menu::help, true}},
};
// clang-format on

QAction* makeAction(QObject* window, const ActionRow& row)
{
    auto* action = new QAction(window);
    action->setObjectName(QString::fromLatin1(row.name));
    if (row.icon)
        action->setIcon(QIcon(pixmapFromMimeSource(QString::fromLatin1(row.icon))));
    action->setCheckable(row.check != Check::none);
    action->setChecked(row.check == Check::on);
    return action;
}

} // namespace

void MainForm::createActions()
{
    for (const ActionRow& row : actionRows)
        row.member(*this) = makeAction(this, row);
    // One speed checked at a time.
    auto* speeds = new QActionGroup(this);
    for (int i = 0; i < 5; ++i) {
        viewSpeedActions[i]->setData(ModelClock::speeds[i]);
        speeds->addAction(viewSpeedActions[i]);
    }
}

void MainForm::createMenus()
{
    toolBar = new QToolBar(QString(), this);
    addToolBar(Qt::TopToolBarArea, toolBar);

    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    setMenuBar(MenuBar);

    fileMenu = new QMenu(this);
    viewMenu = new QMenu(this);
    helpMenu = new QMenu(this);
    MenuBar->addMenu(fileMenu);
    MenuBar->addMenu(viewMenu);
    MenuBar->addMenu(helpMenu);

    QMenu* const menus[] = {fileMenu, viewMenu, nullptr, helpMenu};
    for (const ActionRow& row : actionRows) {
        QAction* action = row.member(*this);
        if (row.place.menu == Menu::speed) {
            if (!speedMenu) {
                speedMenu = viewMenu->addMenu(QString());
                speedMenu->setObjectName(QStringLiteral("speedMenu"));
                speedMenu->menuAction()->setObjectName(QStringLiteral("viewSpeedMenuAction"));
            }
            speedMenu->addAction(action);
            continue;
        }
        QMenu* menu = menus[int(row.place.menu)];
        if (row.place.separatorBefore)
            menu->addSeparator();
        menu->addAction(action);
        if (row.place.onToolBar)
            toolBar->addAction(action);
    }
}

void MainForm::createRecentMenu()
{
    recentMenu = new QMenu(this);
    recentMenu->setObjectName(QStringLiteral("recentMenu"));
    recentMenu->menuAction()->setObjectName(QStringLiteral("fileRecentMenuAction"));
    fileMenu->insertMenu(fileSaveAction, recentMenu);
    recentClearAction = new QAction(this);
    recentClearAction->setObjectName(QStringLiteral("fileRecentClearAction"));
    connect(recentClearAction, &QAction::triggered, this, [this] {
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
        recentMenu->removeAction(entry);
        if (entry != recentClearAction)
            entry->deleteLater();
    }
    const QStringList models = Settings::recentModels();
    for (int i = 0; i < models.size(); ++i) {
        const QString path = models[i];
        QString name = QFileInfo(path).fileName();
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        // Mnemonics 1 to 9 for the first nine.
        auto* entry =
            recentMenu->addAction(i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(name) : name);
        entry->setObjectName(QStringLiteral("fileRecentModelAction"));
        entry->setData(path);
        entry->setStatusTip(QDir::toNativeSeparators(path));
        entry->setToolTip(QDir::toNativeSeparators(path));
        connect(entry, &QAction::triggered, this, [this, path] { openModel(path); });
    }
    recentMenu->addSeparator();
    recentMenu->addAction(recentClearAction);
    recentClearAction->setEnabled(!models.isEmpty());
    recentMenu->menuAction()->setEnabled(!models.isEmpty());
}

void MainForm::connectActions()
{
    for (const ActionRow& row : actionRows)
        connect(row.member(*this), &QAction::triggered, this, row.slot);
}

void MainForm::languageChange()
{
    showCaption();
    textLabel1->setText(tr("SideNum"));
    textLabel2->setText(tr("Twist"));

    // Tool-button text, menu text, shortcut. The shortcut passes through tr
    // too, so a translation can move it.
    struct Texts {
        QAction* action;
        QString iconText;
        QString menuText;
        QString shortcut;
    };
    const Texts texts[] = {
        {fileNewAction, tr("New"), tr("&New"), tr("Ctrl+N")},
        {fileOpenAction, tr("Open"), tr("&Open..."), tr("Ctrl+O")},
        {fileSaveAction, tr("Save"), tr("&Save"), tr("Ctrl+S")},
        {fileSaveAsAction, tr("Save As"), tr("Save &As..."), QString()},
        {fileExportRingAction, tr("Export Ring"), tr("&Export Ring..."), QString()},
        {filePrintAction, tr("Print"), tr("&Print..."), tr("Ctrl+P")},
        {fileExitAction, tr("Exit"), tr("E&xit"), QString()},
        {viewZoomInAction, tr("Zoom In"), tr("Zoom &In"), QString()},
        {viewZoomOutAction, tr("Zoom Out"), tr("Zoom &Out"), QString()},
        {viewResetAction, tr("Reset View"), tr("&Reset View"), tr("Home")},
        {viewFrameModelAction, tr("Frame Model"), tr("Fra&me Model"), tr("F")},
        {viewShowRingAction, tr("Show Ring"), tr("Show Rin&g"), tr("R")},
        {viewFullScreenAction, tr("Full Screen"), tr("F&ull Screen"), tr("F11")},
        {viewFitModelAction, tr("Fit Model"), tr("Fi&t Model"), QString()},
        {viewPlayAction, tr("Play"), tr("&Play"), tr("Space")},
        {viewStepForwardAction, tr("Step Forward"), tr("Step &Forward"), tr(".")},
        {viewStepBackAction, tr("Step Back"), tr("Step &Back"), tr(",")},
        {viewSpeedActions[0], tr("¼×"), tr("¼×"), QString()},
        {viewSpeedActions[1], tr("½×"), tr("½×"), QString()},
        {viewSpeedActions[2], tr("1×"), tr("&1×"), QString()},
        {viewSpeedActions[3], tr("2×"), tr("&2×"), QString()},
        {viewSpeedActions[4], tr("4×"), tr("&4×"), QString()},
        {helpContentsAction, tr("Contents"), tr("&Contents..."), tr("F1")},
        {helpIndexAction, tr("Index"), tr("&Index..."), QString()},
        {helpAboutAction, tr("About"), tr("&About"), QString()},
    };
    for (const Texts& t : texts) {
        t.action->setIconText(t.iconText);
        t.action->setText(t.menuText);
        t.action->setShortcut(QKeySequence(t.shortcut));
    }
    // The platform's own zoom keys, whatever the language.
    viewZoomInAction->setShortcuts(QKeySequence::ZoomIn);
    viewZoomOutAction->setShortcuts(QKeySequence::ZoomOut);

    toolBar->setWindowTitle(tr("Tools"));
    fileMenu->menuAction()->setText(tr("&File"));
    viewMenu->menuAction()->setText(tr("&View"));
    speedMenu->menuAction()->setText(tr("&Speed"));
    recentMenu->menuAction()->setText(tr("&Recent Models"));
    recentClearAction->setText(tr("&Clear Menu"));
    showFrameText();
    helpMenu->menuAction()->setText(tr("&Help"));
}
