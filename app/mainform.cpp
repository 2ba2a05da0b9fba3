#include "mainform.h"

#include "ciglwidget.h"
#include "elidedlabel.h"
#include "modelclock.h"
#include "modelscene.h"
#include "ringbuild.h"
#include "ringlimits.h"
#include "scenerenderer.h"
#include "settings.h"
#include "windowplace.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{

// About the view and the spin boxes, but for full screen.
constexpr int windowMargin = 11;

} // namespace

MainForm::MainForm(QWidget* parent, const char* name, Qt::WindowFlags fl) : QMainWindow(parent, fl)
{
    statusBar();
    setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("MainForm"));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("qt_central_widget"));
    setCentralWidget(central);

    MainFormLayout = new QVBoxLayout(central);
    MainFormLayout->setObjectName(QStringLiteral("MainFormLayout"));
    MainFormLayout->setContentsMargins(windowMargin, windowMargin, windowMargin, windowMargin);
    MainFormLayout->setSpacing(6);

    GLView = new CIGLWidget(central, "GLView");
    // However small the window is made, the view stays a picture.
    GLView->setMinimumSize(160, 120);
    MainFormLayout->addWidget(GLView, 0);

    layout1 = new QHBoxLayout();
    layout1->setObjectName(QStringLiteral("layout1"));
    layout1->setContentsMargins(0, 0, 0, 0);
    layout1->setSpacing(6);

    textLabel1 = new QLabel(central);
    textLabel1->setObjectName(QStringLiteral("textLabel1"));
    layout1->addWidget(textLabel1);

    SideNumSpinBox = new QSpinBox(central);
    SideNumSpinBox->setObjectName(QStringLiteral("SideNumSpinBox"));
    SideNumSpinBox->setRange(ringLimits::sides.lowest, ringLimits::sides.highest);
    SideNumSpinBox->setValue(ringLimits::sides.start);
    layout1->addWidget(SideNumSpinBox);

    spinBoxGap = new QSpacerItem(0, 0);
    showSpinBoxGap(true);
    layout1->addItem(spinBoxGap);

    textLabel2 = new QLabel(central);
    textLabel2->setObjectName(QStringLiteral("textLabel2"));
    layout1->addWidget(textLabel2);

    TwistSpinBox = new QSpinBox(central);
    TwistSpinBox->setObjectName(QStringLiteral("TwistSpinBox"));
    TwistSpinBox->setRange(ringLimits::twist.lowest, ringLimits::twist.highest);
    TwistSpinBox->setValue(ringLimits::twist.start);
    layout1->addWidget(TwistSpinBox);

    MainFormLayout->addLayout(layout1, 0);

    modelMessageLabel = new ElidedLabel(this);
    modelMessageLabel->setObjectName(QStringLiteral("modelMessageLabel"));
    statusBar()->addPermanentWidget(modelMessageLabel, 1);
    createTimeline();
    frameLabel = new QLabel(this);
    frameLabel->setObjectName(QStringLiteral("frameLabel"));
    statusBar()->addPermanentWidget(frameLabel);
    // A passing message is shown left of the first permanent part: the
    // model's messages make way for it, and come back when it goes.
    connect(statusBar(), &QStatusBar::messageChanged, modelMessageLabel,
            [this](const QString& message) { modelMessageLabel->setVisible(message.isEmpty()); });

    createActions();
    createMenus();
    createRecentMenu();
    languageChange();
    resize(QSize(600, 498).expandedTo(minimumSizeHint()));
    restoreWindowPlace();

    connectActions();
    setAcceptDrops(true);
    rebuildOnChange(SideNumSpinBox);
    rebuildOnChange(TwistSpinBox);

    init();
}

int repaintInterval(double speed) noexcept
{
    // As often as the frame shown changes, and no faster than the screen
    // refreshes (about 60 a second) where the display does not pace swaps.
    // Rounded down: 34 ms for the 33.3 of 30 frames a second would show
    // 29.4 of them, one in fifty missed; at 33 ms one paint in a hundred
    // shows the frame before again instead.
    const double framesPerSecond = ModelClock::framesPerSecond * speed;
    const double ms = framesPerSecond > 0 ? 1000.0 / framesPerSecond : 1000.0;
    return static_cast<int>(std::clamp(std::floor(ms), 16.0, 1000.0));
}

// Every member is owned by value or through the parent-child tree.
MainForm::~MainForm() = default;

void MainForm::init()
{
    GLView->ring = &mesh;
    rebuildRing();
    readRememberedViewOptions();
    showViewOptions();
    viewShowRingAction->setChecked(Settings::ringShown());
    GLView->setRingShown(viewShowRingAction->isChecked());
    watchModel();
    // A coarse timer may fire up to 5 % late, which the pace cannot spare.
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, [this] {
        if (GLView->isVisible() && !isMinimized())
            GLView->updateToNextFrame();
    });
    connect(GLView, &CIGLWidget::frameShown, this, &MainForm::showFrame);
    Settings::onWriteFailure([window = QPointer<MainForm>(this)](const QString& path) {
        if (window)
            window->statusBar()->showMessage(
                tr("Settings are not remembered: %1 cannot be written.")
                    .arg(QDir::toNativeSeparators(path)));
    });
    // Playing from the start; the view's first paint, which loads the
    // model, tells whether it has frames to play.
    timer.start(repaintInterval(1.0));
    // Esc leaves full screen; otherwise it is left to the help window and
    // the dialogs.
    leaveFullScreenShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    leaveFullScreenShortcut->setObjectName(QStringLiteral("leaveFullScreenShortcut"));
    leaveFullScreenShortcut->setEnabled(false);
    connect(leaveFullScreenShortcut, &QShortcut::activated, this, &MainForm::leaveFullScreen);
    viewMenu->installEventFilter(this);
    GLView->installEventFilter(this);
    for (QSpinBox* box : {SideNumSpinBox, TwistSpinBox}) {
        box->installEventFilter(this);
        box->findChild<QLineEdit*>()->installEventFilter(this);
    }
    // The view has the keyboard from the start, and again once clicked: a
    // spin box holding it blinks its text cursor, and every blink composes
    // the window again with the view's picture, which wakes the GL
    // renderer's threads of a viewer that is otherwise paused.
    GLView->setFocusPolicy(Qt::StrongFocus);
    GLView->setFocus();
}

void MainForm::pace()
{
    // Painting as fast as the loop allows is kept for comparison.
    static const bool unpaced = qEnvironmentVariableIsSet("SARVELL_PAINT_UNPACED");
    if (unpaced) {
        timer.start(0);
        return;
    }
    const ModelClock& clock = GLView->clock;
    if (clock.isPlaying() && clock.frameCount() > 1) {
        // Started afresh only for a new pace: restarted at every frame shown,
        // the wait would run from the end of each paint, and a paint as long
        // as the interval would halve the rate.
        const int interval = repaintInterval(clock.speed());
        if (!timer.isActive() || timer.interval() != interval)
            timer.start(interval);
    } else {
        timer.stop();
    }
}

void MainForm::showFrame(int frame, int frameCount)
{
    shownFrame = frame;
    shownFrameCount = frameCount;
    showFrameText();
    pace();
}

void MainForm::createTimeline()
{
    timelineSlider = new QSlider(Qt::Horizontal, this);
    timelineSlider->setObjectName(QStringLiteral("timelineSlider"));
    timelineSlider->setMinimumWidth(120);
    timelineSlider->setFocusPolicy(Qt::NoFocus);
    timelineSlider->hide();
    statusBar()->addPermanentWidget(timelineSlider);
    // Its value is set to the frame shown with its signals blocked: a
    // change it tells is the user's.
    connect(timelineSlider, &QSlider::valueChanged, this, &MainForm::scrubTo);
    connect(timelineSlider, &QSlider::sliderPressed, this,
            [this] { scrubTo(timelineSlider->value()); });
}

void MainForm::scrubTo(int frame)
{
    GLView->clock.pauseAt(frame, GLView->now());
    viewPlayAction->setChecked(false);
    pace();
    GLView->update();
}

void MainForm::showFrameText()
{
    // A still model has no frames to count.
    timelineSlider->setVisible(shownFrameCount > 1);
    if (shownFrameCount > 1) {
        const QSignalBlocker quiet(timelineSlider);
        timelineSlider->setRange(0, shownFrameCount - 1);
        timelineSlider->setValue(shownFrame);
    }
    if (shownFrameCount > 1) {
        const QString text = tr("Frame %1 of %2");
        frameLabel->setText(text.arg(shownFrame + 1).arg(shownFrameCount));
        // As wide as the widest frame's, so that the message beside it
        // stays put while the frames count up.
        const QString widest = text.arg(shownFrameCount).arg(shownFrameCount);
        frameLabel->setMinimumWidth(frameLabel->fontMetrics().horizontalAdvance(widest) +
                                    frameLabel->contentsMargins().left() +
                                    frameLabel->contentsMargins().right() + 2 * frameLabel->margin());
    } else {
        frameLabel->setMinimumWidth(0);
        frameLabel->clear();
    }
    showPlayControls();
}

void MainForm::showPlayControls()
{
    const bool moves = shownFrameCount > 1;
    QString why;
    if (!modelScene().sceneData())
        why = tr("No model is shown: there is nothing to play.");
    else if (!moves)
        why = tr("Nothing in the model shown moves: there is nothing to play.");
    QList<QAction*> controls{viewPlayAction, viewStepForwardAction, viewStepBackAction,
                             speedMenu->menuAction()};
    controls.append(speedMenu->actions());
    for (QAction* control : controls) {
        control->setEnabled(moves);
        control->setStatusTip(why);
    }
}

void MainForm::showViewAlone(bool alone)
{
    for (QWidget* part : std::initializer_list<QWidget*>{menuBar(), toolBar, statusBar(), textLabel1,
                                                        SideNumSpinBox, textLabel2, TwistSpinBox})
        part->setVisible(!alone);
    showSpinBoxGap(!alone);
    const int margin = alone ? 0 : windowMargin;
    MainFormLayout->setContentsMargins(margin, margin, margin, margin);
}

void MainForm::showSpinBoxGap(bool shown)
{
    // A spacer is never hidden: the row would keep its height.
    if (shown)
        spinBoxGap->changeSize(51, 21, QSizePolicy::Expanding, QSizePolicy::Minimum);
    else
        spinBoxGap->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout1->invalidate();
}

bool MainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        // X11's shortcuts take a key of the keypad as the same key off it
        // (its 7, or Home without Num Lock, would be Reset View): the
        // keypad's View entries are found here, and the key pressed is
        // theirs.
        QAction* keypadEntry = viewOptionKeypadEntry(*static_cast<QKeyEvent*>(event));
        if (keypadEntry && event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (keypadEntry) {
            keypadEntry->trigger();
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        // The View entries' keys are the window's, whatever keys they are now.
        QList<QAction*> entries = viewMenu->actions();
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i]->menu())
                entries += entries[i]->menu()->actions();
        for (const QAction* action : entries)
            if (action->shortcuts().contains(pressed))
                return true; // not taken by the spin box: the window's shortcut runs
    }
    if (watched == viewMenu && event->type() == QEvent::MouseMove)
        showDisabledEntryTip(static_cast<QMouseEvent*>(event)->position().toPoint());
    return QMainWindow::eventFilter(watched, event);
}

void MainForm::showDisabledEntryTip(QPoint at)
{
    // A menu shows the status tips of the entries it lets the pointer rest
    // on, and a disabled one is not among them: why it is disabled would
    // never be seen.
    const QAction* entry = viewMenu->actionAt(at);
    if (entry && !entry->isEnabled() && !entry->statusTip().isEmpty())
        statusBar()->showMessage(entry->statusTip());
}

void MainForm::restoreWindowPlace()
{
    // Qt's own restoreGeometry takes a size as large as a settings file
    // says, and the window's buffers with it; the place is put on a screen
    // here first.
    const std::optional<SavedWindow> saved = savedWindow(Settings::windowGeometry());
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    if (!saved || !windowPlaceOnScreens(saved->frame, areas))
        return; // off every screen: the window system places it afresh
    const std::optional<QRect> place = windowPlaceOnScreens(saved->normal, areas);
    if (place)
        setGeometry(*place);
    if (saved->fullScreen)
        setWindowState(Qt::WindowFullScreen);
    else if (saved->maximized)
        setWindowState(Qt::WindowMaximized);
}

void MainForm::closeEvent(QCloseEvent* event)
{
    Settings::setWindowGeometry(saveGeometry());
    QMainWindow::closeEvent(event);
}

void MainForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        languageChange();
    if (event->type() == QEvent::WindowStateChange) {
        viewFullScreenAction->setChecked(isFullScreen());
        leaveFullScreenShortcut->setEnabled(isFullScreen());
        showViewAlone(isFullScreen());
    }
    QMainWindow::changeEvent(event);
}

// Qt's spin box emits valueChanged again, with the same value, when editing
// is finished with Return; only a real change rebuilds the ring.
void MainForm::rebuildOnChange(QSpinBox* box)
{
    connect(box, &QSpinBox::valueChanged, this, [this, shown = box->value()](int value) mutable {
        if (value == shown)
            return;
        shown = value;
        rebuildRing();
    });
}

RingMesh* MainForm::ringMesh()
{
    return &mesh;
}

void MainForm::rebuildRing()
{
    buildRing(mesh, SideNumSpinBox->value(), TwistSpinBox->value());
    GLView->update();
}
