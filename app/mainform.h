#pragma once

#include "ringexport.h"
#include "ringmesh.h"
#include "viewoptions.h"

#include <QMainWindow>
#include <QTimer>

class CIGLWidget;
class ElidedLabel;
class HelpWindow;
class QAction;
class QCloseEvent;
class QColor;
class QDragEnterEvent;
class QDropEvent;
class QFileSystemWatcher;
class QHBoxLayout;
class QImage;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QPoint;
class QPrinter;
class QShortcut;
class QSpacerItem;
class QSlider;
class QSpinBox;
class QToolBar;
class QVBoxLayout;

// How long the status bar says where a file was written.
constexpr int writtenMessageMs = 8000;
// How long a model file changed on disk must stay unchanged before it is
// read again.
constexpr int modelSettleMs = 500;
// The longest side of a printed picture, in printer pixels.
constexpr int largestPrintSide = 8192;

// Milliseconds between the repaints of a model playing at speed.
int repaintInterval(double speed) noexcept;

// A file's path as the window's messages show it: whole, from the root.
QString shownPath(const QString& path);

class MainForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainForm(QWidget* parent = nullptr, const char* name = nullptr,
                      Qt::WindowFlags fl = Qt::Window);
    ~MainForm() override;

    CIGLWidget* GLView;
    QLabel* textLabel1;
    QSpinBox* SideNumSpinBox;
    QLabel* textLabel2;
    QSpinBox* TwistSpinBox;
    QMenuBar* MenuBar;
    QMenu* fileMenu;
    QMenu* viewMenu;
    QMenu* helpMenu;
    QToolBar* toolBar;
    QAction* fileNewAction;
    QAction* fileOpenAction;
    QAction* fileReloadAction;
    QAction* fileModelInformationAction;
    QAction* fileSaveAction;
    QAction* fileSaveAsAction;
    QAction* fileExportRingAction;
    QAction* filePrintAction;
    QAction* fileExitAction;
    QAction* viewZoomInAction;
    QAction* viewZoomOutAction;
    QAction* viewResetAction;
    QAction* viewFrameModelAction;
    QAction* viewShowRingAction;
    QAction* viewFullScreenAction;
    QAction* viewFitModelAction;
    QAction* viewPlayAction;
    QAction* viewStepForwardAction;
    QAction* viewStepBackAction;
    // ¼×, ½×, 1×, 2×, 4×, one checked at a time.
    QAction* viewSpeedActions[5];
    QMenu* speedMenu = nullptr;
    // The model's animations, shown when it has more than one.
    QMenu* animationMenu = nullptr;
    // The View entries of the view options' table: a check for a flag, a
    // submenu of entries for a choice, Background Colour..., each named
    // "viewOption_" and the option's name (a choice's entries: and "_" and
    // the value's).
    QList<QAction*> viewOptionActions;
    // File -> Recent Models: the models last opened, latest first, then
    // Clear Menu.
    QMenu* recentMenu;
    QAction* recentClearAction;
    // What the viewer says of the model playing (modelMessages), beside
    // the frame counter, for as long as the model plays; out of the way
    // while a passing message shows.
    ElidedLabel* modelMessageLabel;
    // The frame showing, at the right of the status bar; the left is for
    // passing messages.
    QLabel* frameLabel;
    // Beside it: the frame shown, which a drag moves to another, pausing
    // the model; hidden for a model that does not move.
    QSlider* timelineSlider;
    QAction* helpContentsAction;
    QAction* helpIndexAction;
    QAction* helpAboutAction;

    RingMesh* ringMesh();

    // Plays the model file at path in place of the current model, fitted into
    // the ring's hole and upright; a file that cannot be read leaves the
    // current model playing and tells the user why. File -> Open, a file
    // named on the command line and a file dropped on the window all come
    // here. While one file is being read, another is refused with a word in
    // the status bar.
    bool openModel(const QString& path);
    // Writes the view's frame to path in the given format, then confirms or
    // warns; an existing file survives a failed write.
    bool saveSnapshotAs(const QString& path, const QByteArray& format);
    // Writes the ring as it is shown, as a closed solid, to path as settings
    // say, then confirms or warns; an existing file survives a failed write.
    bool exportRingAs(const QString& path, const RingExportSettings& settings);
    // The view options the window shows now.
    const ViewOptions& viewOptions() const { return shownOptions; }
    // Sets the option called name to text as the View entry would, and
    // remembers it where its row says; false, nothing changed, when text
    // will not do.
    bool setViewOption(const QString& name, const QString& text);
    // The options the command line names (given), from options, over what
    // the settings remember; a standard view and a moment of the clock are
    // shown as the view first paints.
    void startWithOptions(const ViewOptions& options, const QStringList& given);
    // Pauses the model at that moment of its clock.
    void showModelAt(double seconds);
    // Plays the model's animation of that number, counted from 1, from its
    // start; false, the status bar saying why, when it has no such one.
    bool playAnimation(int number);
    // The path of the model the user opened; empty for the start-up model.
    QString modelPath() const { return openedModel; }
    // How often the view is asked to repaint while the model plays, in
    // milliseconds; 0 while nothing asks.
    int repaintPeriod() const { return timer.isActive() ? timer.interval() : 0; }

public slots:
    virtual void fileNew();
    virtual void fileOpen();
    virtual void fileReload();
    virtual void fileModelInformation();
    virtual void fileSave();
    virtual void fileSaveAs();
    virtual void fileExportRing();
    virtual void filePrint();
    virtual void fileExit();
    virtual void viewZoomIn();
    virtual void viewZoomOut();
    virtual void viewReset();
    virtual void viewFrameModel();
    virtual void viewShowRing();
    virtual void viewFullScreen();
    virtual void viewFitModel();
    virtual void viewPlay();
    virtual void viewStepForward();
    virtual void viewStepBack();
    virtual void viewSpeed();
    virtual void helpIndex();
    virtual void helpContents();
    virtual void helpAbout();

protected:
    QVBoxLayout* MainFormLayout;
    QHBoxLayout* layout1;
    RingMesh mesh;
    // What the export dialog was last left at, to start the next one from.
    RingExportSettings lastExportSettings;
    QTimer timer;

    // What the file and print dialogs answered; empty or false when the user
    // cancelled.
    virtual QString askModelFileName();
    virtual QString askSnapshotFileName(QByteArray* format);
    virtual bool askPrinter(QPrinter& printer);
    // What Print puts on printer's page for frame.
    QImage printedPicture(const QPrinter& printer, int frame);
    // The save dialog itself: the name as the user gave it and the filter
    // chosen from filters.
    virtual QString askSaveFileName(const QStringList& filters, QString* chosenFilter);
    // Whether path, which exists, may be replaced.
    virtual bool confirmReplace(const QString& path);
    // The export dialog, then the file name for format; false or empty
    // when the user cancelled.
    virtual bool askExportSettings(RingExportSettings* settings);
    // The colour dialog, starting from current; invalid when cancelled.
    virtual QColor askBackgroundColour(const QColor& current);
    virtual QString askExportFileName(SolidFormat format);

    // Remembers where the window was for the next start.
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Keeps the View entries' keys for the window when a spin box has the
    // focus.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A translation installed or removed while the window is open shows at
    // once.
    void changeEvent(QEvent* event) override;

protected slots:
    virtual void languageChange();
    virtual void rebuildRing();

private:
    void init();
    // Where the window was at the last start, fitted into the screen it is
    // on now.
    void restoreWindowPlace();
    // Repaints at the screen's pace while the model plays; paused, the view
    // paints only when something else changes.
    void pace();
    void showFrame(int frame, int frameCount);
    // "Sarvell", or the opened model's name before it.
    void showCaption();
    // Leaves full screen for the window as it was before.
    void leaveFullScreen();
    // "Frame N of M" for the frame last shown, in the language now set.
    void showFrameText();
    // Play, the steps and Speed, which a still model has no use for, and
    // the status tip that says so.
    void showPlayControls();
    // The status tip of the disabled View entry at that point of the menu.
    void showDisabledEntryTip(QPoint at);
    // Full screen shows the view alone: no menu bar, tool bar, spin boxes
    // or status bar, nor the margin about the view.
    void showViewAlone(bool alone);
    // The stretch between the spin boxes, or nothing, for full screen.
    void showSpinBoxGap(bool shown);
    void resetPlaying();
    void createActions();
    void createMenus();
    void connectActions();
    void rebuildOnChange(QSpinBox* box);
    void createRecentMenu();
    void createViewOptionActions();
    void connectViewOptionActions();
    void translateViewOptionActions();
    // Checks the View entries as the options are, and hands them to the view.
    void showViewOptions();
    // After a model is read: the up axis chosen stays for the same file read
    // again, and goes for another.
    void keepModelUp(bool sameModel);
    // What an entry of a row does when chosen.
    void viewOptionChosen(const ViewOptionRow& row, QAction* entry);
    // The colour dialog for row, from the colour it has now.
    void chooseColour(const ViewOptionRow& row);
    // The enabled entry of a view option whose keys hold key, pressed on the
    // keypad; none for any other key.
    QAction* viewOptionKeypadEntry(const QKeyEvent& key) const;
    // The options the settings remember, over the start values.
    void readRememberedViewOptions();
    // The Recent Models menu as the settings list them.
    void showRecentModels();
    // View -> Animation for the model shown: its animations by name.
    void listAnimations();
    // Opens path from Recent Models; one that cannot be opened any more is
    // taken off the menu once the user has been told why.
    void openRecentModel(const QString& path);
    // After a Save or an export: where the file went, for a few seconds.
    void tellWritten(const QString& path);
    // What the viewer says of the model opened, or nothing for the
    // start-up model, in the language now set.
    void showModelMessages();
    HelpWindow* help();

    // Reads path (openModel, Reload, a change on disk); keepCamera keeps
    // the camera and the fit as they are. quiet tells a refusal in the
    // status bar instead of a box.
    bool readModel(const QString& path, bool keepCamera, bool quiet = false);
    // Watches the model opened for changes on disk, and reads it again
    // once they have settled.
    void watchModel();
    void readChangedModel();
    void createTimeline();
    void scrubTo(int frame);

    HelpWindow* helpWindow = nullptr;
    QFileSystemWatcher* modelWatcher = nullptr;
    QTimer settleTimer;
    QString openedModel;
    QString modelBeingRead; // empty: none
    QShortcut* leaveFullScreenShortcut = nullptr;
    QSpacerItem* spinBoxGap = nullptr;
    int shownFrame = 0;
    int shownFrameCount = 0;
    ViewOptions shownOptions;
};
