// The window's actions, menus, tool bar and texts.
#include "mainform.h"

#include "mimesourcefactory.h"
#include "modelclock.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace
{

QAction* makeAction(QObject* window, const char* name, const char* iconName = nullptr)
{
    auto* action = new QAction(window);
    action->setObjectName(QString::fromLatin1(name));
    if (iconName)
        action->setIcon(QIcon(pixmapFromMimeSource(QString::fromLatin1(iconName))));
    return action;
}

} // namespace

void MainForm::createActions()
{
    fileNewAction = makeAction(this, "fileNewAction", "filenew");
    fileOpenAction = makeAction(this, "fileOpenAction", "fileopen");
    fileSaveAction = makeAction(this, "fileSaveAction", "filesave");
    fileSaveAsAction = makeAction(this, "fileSaveAsAction");
    fileExportRingAction = makeAction(this, "fileExportRingAction");
    filePrintAction = makeAction(this, "filePrintAction", "print");
    fileExitAction = makeAction(this, "fileExitAction");
    viewFitModelAction = makeAction(this, "viewFitModelAction");
    viewFitModelAction->setCheckable(true);
    viewPlayAction = makeAction(this, "viewPlayAction");
    viewPlayAction->setCheckable(true);
    viewPlayAction->setChecked(true);
    viewStepForwardAction = makeAction(this, "viewStepForwardAction");
    viewStepBackAction = makeAction(this, "viewStepBackAction");
    auto* speeds = new QActionGroup(this);
    const char* speedNames[5] = {"viewSpeedQuarterAction", "viewSpeedHalfAction",
                                 "viewSpeedNormalAction", "viewSpeedDoubleAction",
                                 "viewSpeedFourfoldAction"};
    for (int i = 0; i < 5; ++i) {
        viewSpeedActions[i] = makeAction(this, speedNames[i]);
        viewSpeedActions[i]->setCheckable(true);
        viewSpeedActions[i]->setData(ModelClock::speeds[i]);
        speeds->addAction(viewSpeedActions[i]);
    }
    viewSpeedActions[2]->setChecked(true);
    helpContentsAction = makeAction(this, "helpContentsAction");
    helpIndexAction = makeAction(this, "helpIndexAction");
    helpAboutAction = makeAction(this, "helpAboutAction");
}

void MainForm::createMenus()
{
    toolBar = new QToolBar(QString(), this);
    addToolBar(Qt::TopToolBarArea, toolBar);
    toolBar->addAction(fileNewAction);
    toolBar->addAction(fileOpenAction);
    toolBar->addAction(fileSaveAction);
    toolBar->addAction(fileExitAction);

    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    setMenuBar(MenuBar);

    fileMenu = new QMenu(this);
    fileMenu->addAction(fileNewAction);
    fileMenu->addAction(fileOpenAction);
    fileMenu->addAction(fileSaveAction);
    fileMenu->addAction(fileSaveAsAction);
    fileMenu->addAction(fileExportRingAction);
    fileMenu->addSeparator();
    fileMenu->addAction(filePrintAction);
    fileMenu->addSeparator();
    fileMenu->addAction(fileExitAction);
    MenuBar->addMenu(fileMenu);

    viewMenu = new QMenu(this);
    viewMenu->addAction(viewFitModelAction);
    viewMenu->addSeparator();
    viewMenu->addAction(viewPlayAction);
    viewMenu->addAction(viewStepForwardAction);
    viewMenu->addAction(viewStepBackAction);
    speedMenu = viewMenu->addMenu(QString());
    speedMenu->setObjectName(QStringLiteral("speedMenu"));
    speedMenu->menuAction()->setObjectName(QStringLiteral("viewSpeedMenuAction"));
    for (QAction* speed : viewSpeedActions)
        speedMenu->addAction(speed);
    MenuBar->addMenu(viewMenu);

    helpMenu = new QMenu(this);
    helpMenu->addAction(helpContentsAction);
    helpMenu->addAction(helpIndexAction);
    helpMenu->addSeparator();
    helpMenu->addAction(helpAboutAction);
    MenuBar->addMenu(helpMenu);
}

void MainForm::connectActions()
{
    connect(fileNewAction, &QAction::triggered, this, &MainForm::fileNew);
    connect(fileOpenAction, &QAction::triggered, this, &MainForm::fileOpen);
    connect(fileSaveAction, &QAction::triggered, this, &MainForm::fileSave);
    connect(fileSaveAsAction, &QAction::triggered, this, &MainForm::fileSaveAs);
    connect(fileExportRingAction, &QAction::triggered, this, &MainForm::fileExportRing);
    connect(filePrintAction, &QAction::triggered, this, &MainForm::filePrint);
    connect(fileExitAction, &QAction::triggered, this, &MainForm::fileExit);
    connect(viewFitModelAction, &QAction::triggered, this, &MainForm::viewFitModel);
    connect(viewPlayAction, &QAction::triggered, this, &MainForm::viewPlay);
    connect(viewStepForwardAction, &QAction::triggered, this, &MainForm::viewStepForward);
    connect(viewStepBackAction, &QAction::triggered, this, &MainForm::viewStepBack);
    for (QAction* speed : viewSpeedActions)
        connect(speed, &QAction::triggered, this, &MainForm::viewSpeed);
    connect(helpIndexAction, &QAction::triggered, this, &MainForm::helpIndex);
    connect(helpContentsAction, &QAction::triggered, this, &MainForm::helpContents);
    connect(helpAboutAction, &QAction::triggered, this, &MainForm::helpAbout);
}

void MainForm::languageChange()
{
    setWindowTitle(tr("Sarvell"));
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
        {viewFitModelAction, tr("Fit Model"), tr("&Fit Model"), QString()},
        {viewPlayAction, tr("Play"), tr("&Play"), tr("Space")},
        {viewStepForwardAction, tr("Step Forward"), tr("Step &Forward"), tr(".")},
        {viewStepBackAction, tr("Step Back"), tr("Step &Back"), tr(",")},
        {viewSpeedActions[0], tr("¼×"), tr("¼×"), QString()},
        {viewSpeedActions[1], tr("½×"), tr("½×"), QString()},
        {viewSpeedActions[2], tr("1×"), tr("&1×"), QString()},
        {viewSpeedActions[3], tr("2×"), tr("&2×"), QString()},
        {viewSpeedActions[4], tr("4×"), tr("&4×"), QString()},
        {helpContentsAction, tr("Contents"), tr("&Contents..."), QString()},
        {helpIndexAction, tr("Index"), tr("&Index..."), QString()},
        {helpAboutAction, tr("About"), tr("&About"), QString()},
    };
    for (const Texts& t : texts) {
        t.action->setIconText(t.iconText);
        t.action->setText(t.menuText);
        t.action->setShortcut(QKeySequence(t.shortcut));
    }

    toolBar->setWindowTitle(tr("Tools"));
    fileMenu->menuAction()->setText(tr("&File"));
    viewMenu->menuAction()->setText(tr("&View"));
    speedMenu->menuAction()->setText(tr("&Speed"));
    helpMenu->menuAction()->setText(tr("&Help"));
}
