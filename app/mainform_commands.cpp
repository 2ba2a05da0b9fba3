// What the window's commands do.
#include "mainform.h"

#include "ciglwidget.h"
#include "datafiles.h"
#include "elidedlabel.h"
#include "exportformats.h"
#include "helpwindow.h"
#include "importformattexts.h"
#include "modelinfo.h"
#include "modelinfodialog.h"
#include "modelopen.h"
#include "modelscene.h"
#include "ringlimits.h"
#include "scenerenderer.h"
#include "settings.h"
#include "snapshot.h"
#include "warningbox.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include "sarvellversion.h"

namespace
{

// Used twice: Save writes to it as a relative name, so into the working directory, and Save As
// offers it as the suggested name.
const char* const snapshotFileName = "SarvellSnapshot.png";

} // namespace

// Makes a relative name absolute before it is told, so that a file saved under a bare name is
// reported with its folder.
QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

void MainForm::fileNew()
{
    SideNumSpinBox->setValue(ringLimits::sides.start);
    TwistSpinBox->setValue(ringLimits::twist.start);
    GLView->resetView();
    viewShowRingAction->setChecked(true);
    GLView->setRingShown(true);
    // The start-up model, where the start-up put it; none when it is not
    // there to be read.
    ModelScene startup;
    loadModel(startup, startupModelPath().c_str());
    GLView->replaceModel(std::move(startup), false);
    keepModelUp(false);
    listAnimations();
    viewFitModelAction->setChecked(false);
    openedModel.clear();
    watchModel();
    showCaption();
    showModelMessages();
    resetPlaying();
}

// Derives the title and the window's file path from openedModel alone, so it has to be called
// after each change of that field. With openedModel "/models/cat.3ds" the title is "cat.3ds —
// Sarvell"; with an empty one it is the plain name.
void MainForm::showCaption()
{
    setWindowFilePath(openedModel);
    if (openedModel.isEmpty())
        setWindowTitle(tr("Sarvell"));
    else
        setWindowTitle(tr("%1 — Sarvell").arg(QFileInfo(openedModel).fileName()));
}

void MainForm::viewZoomIn()
{
    GLView->zoomBy(1.0f);
}

void MainForm::viewZoomOut()
{
    GLView->zoomBy(-1.0f);
}

void MainForm::viewReset()
{
    GLView->resetView();
    // The model alone is seen framed from the start-up direction, as it
    // opened.
    if (!GLView->ringShown() && !openedModel.isEmpty())
        GLView->frameModelAtNextPaint();
}

void MainForm::viewFrameModel()
{
    if (!GLView->frameModel())
        statusBar()->showMessage(tr("There is no model to frame."), writtenMessageMs);
}

void MainForm::viewShowRing()
{
    GLView->setRingShown(viewShowRingAction->isChecked());
    Settings::setRingShown(viewShowRingAction->isChecked());
}

// Only the full-screen bit is set or cleared, so a window that was maximized is still maximized
// when it comes back.
void MainForm::viewFullScreen()
{
    if (viewFullScreenAction->isChecked())
        setWindowState(windowState() | Qt::WindowFullScreen);
    else
        leaveFullScreen();
}

void MainForm::leaveFullScreen()
{
    setWindowState(windowState() & ~Qt::WindowFullScreen);
}

void MainForm::listAnimations()
{
    animationMenu->clear();
    const std::vector<Scene::Animation>& animations = modelScene().data().animations;
    animationMenu->menuAction()->setVisible(animations.size() > 1);
    auto* group = new QActionGroup(animationMenu);
    for (std::size_t i = 0; i < animations.size(); ++i) {
        const QString name = QString::fromStdString(animations[i].name);
        QAction* entry = animationMenu->addAction(
            name.isEmpty() ? tr("Animation %1").arg(i + 1) : name);
        entry->setObjectName(QStringLiteral("viewAnimation_%1").arg(i + 1));
        entry->setCheckable(true);
        entry->setChecked(i == modelScene().animationPlaying());
        group->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, i] { playAnimation(int(i) + 1); });
    }
}

bool MainForm::playAnimation(int number)
{
    QString reason;
    if (!playAnimationNumbered(modelScene(), number, &reason)) {
        statusBar()->showMessage(
            tr("%1: %2").arg(QFileInfo(openedModel).fileName(), reason), writtenMessageMs);
        return false;
    }
    // The one chosen plays from its start.
    GLView->clock.start(modelScene().frameCount(), GLView->now());
    listAnimations();
    showPlayControls();
    pace();
    GLView->update();
    return true;
}

// The clock is given its new frame count before pace() and the repaint, so neither works from the
// previous model's count. Ticking index 2 needs at least three speed actions.
void MainForm::resetPlaying()
{
    GLView->clock.reset(modelScene().frameCount(), GLView->now());
    viewPlayAction->setChecked(true);
    viewSpeedActions[2]->setChecked(true);
    pace();
    GLView->update();
}

// The clock is handed the time by its caller; each command takes it from GLView->now(), so that
// the moments of playing, pausing and stepping can be compared. pace() comes after the clock has
// changed, and update() only queues a repaint.
void MainForm::viewPlay()
{
    if (viewPlayAction->isChecked())
        GLView->clock.play(GLView->now());
    else
        GLView->clock.pause(GLView->now());
    pace();
    GLView->update();
}

void MainForm::viewStepForward()
{
    GLView->clock.stepForward(GLView->now());
    // Stepping is a way of leaving playback, so Play loses its tick and the next choice of it
    // starts playing again.
    viewPlayAction->setChecked(false);
    pace();
    GLView->update();
}

void MainForm::viewStepBack()
{
    GLView->clock.stepBack(GLView->now());
    viewPlayAction->setChecked(false);
    pace();
    GLView->update();
}

// Each action carries its speed as a number in its data. With none ticked, the clock keeps the
// speed it has.
void MainForm::viewSpeed()
{
    for (QAction* speed : viewSpeedActions)
        if (speed->isChecked())
            GLView->clock.setSpeed(speed->data().toDouble(), GLView->now());
    pace();
}

void MainForm::fileOpen()
{
    const QString path = askModelFileName();
    // An empty path means the dialog was cancelled. The result of openModel is not needed here, as
    // it tells the user of a failure itself.
    if (!path.isEmpty())
        openModel(path);
}

QString MainForm::askModelFileName()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Model"),
                                                      Settings::dialogFolder("open"),
                                                      openDialogFilters().join(QStringLiteral(";;")));
    if (!path.isEmpty())
        Settings::setDialogFolder("open", QFileInfo(path).absolutePath());
    return path;
}

bool MainForm::openModel(const QString& path)
{
    return readModel(path, false);
}

void MainForm::fileReload()
{
    if (openedModel.isEmpty()) {
        statusBar()->showMessage(tr("No model file is open to read again."), writtenMessageMs);
        return;
    }
    readModel(openedModel, true);
}

void MainForm::fileModelInformation()
{
    const QString path =
        openedModel.isEmpty()
            ? QFileInfo(QFile::decodeName(QByteArray::fromStdString(startupModelPath())))
                  .absoluteFilePath()
            : openedModel;
    showModelInformation(this, modelInformation(modelScene(), path));
}

void MainForm::watchModel()
{
    if (!modelWatcher) {
        modelWatcher = new QFileSystemWatcher(this);
        // An editor writes a file in several steps, or replaces it: it is read
        // once nothing has changed for a moment.
        settleTimer.setSingleShot(true);
        settleTimer.setInterval(modelSettleMs);
        connect(modelWatcher, &QFileSystemWatcher::fileChanged, this,
                [this] { settleTimer.start(); });
        connect(&settleTimer, &QTimer::timeout, this, &MainForm::readChangedModel);
    }
    const QStringList watched = modelWatcher->files();
    if (!watched.isEmpty() && watched != QStringList{openedModel})
        modelWatcher->removePaths(watched);
    if (!openedModel.isEmpty() && !modelWatcher->files().contains(openedModel))
        modelWatcher->addPath(openedModel);
    fileReloadAction->setEnabled(!openedModel.isEmpty());
}

void MainForm::readChangedModel()
{
    // A file replaced by another of its name is watched no more: it is
    // watched again whatever the reading says.
    const QString path = openedModel;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        watchModel();
        return;
    }
    if (readModel(path, true, true))
        statusBar()->showMessage(
            tr("%1 changed on disk and was read again.").arg(QFileInfo(path).fileName()),
            writtenMessageMs);
    watchModel();
}

bool MainForm::readModel(const QString& path, bool keepCamera, bool quiet)
{
    // Drops and timers still come while a reader runs: a second file read
    // inside the first would hold up the first past its reader's time, and
    // the two would replace each other.
    if (!modelBeingRead.isEmpty()) {
        statusBar()->showMessage(tr("%1 is not opened: %2 is still being read.")
                                     .arg(QFileInfo(path).fileName(),
                                          QFileInfo(modelBeingRead).fileName()),
                                 writtenMessageMs);
        return false;
    }
    ModelScene candidate;
    QString reason;
    // A reader process may take a while: the model playing goes on
    // meanwhile, and what the user does waits until it is done. A window
    // closed meanwhile (a signal to quit) wants no model: its reader ends.
    const bool shown = isVisible();
    const auto closedMeanwhile = [this, shown] { return shown && !isVisible(); };
    const auto keepPlaying = [&closedMeanwhile] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return !closedMeanwhile();
    };
    modelBeingRead = path;
    const bool loaded = loadModelToShow(candidate, path, &reason, keepPlaying);
    modelBeingRead.clear();
    if (!loaded && closedMeanwhile())
        return false;
    if (!loaded && quiet) {
        statusBar()->showMessage(
            tr("Could not read %1 again: %2.")
                .arg(QFileInfo(path).fileName(), reason.section(QLatin1Char('\n'), 0, 0)),
            writtenMessageMs);
        return false;
    }
    if (!loaded) {
        // The library's own words, if any, are behind the Details button.
        warnWithDetail(this, tr("Could not open model"),
                       tr("%1:\n%2.").arg(QDir::toNativeSeparators(path),
                                          reason.section(QLatin1Char('\n'), 0, 0)),
                       QMessageBox::Warning, reason.section(QLatin1Char('\n'), 1));
        return false;
    }
    GLView->replaceModel(std::move(candidate), keepCamera ? GLView->modelFitted() : true);
    keepModelUp(keepCamera);
    listAnimations();
    viewFitModelAction->setChecked(GLView->modelFitted());
    openedModel = QFileInfo(path).absoluteFilePath();
    showCaption();
    showModelMessages();
    watchModel();
    if (keepCamera)
        return true;
    // Without the ring, the model opened is what there is to see.
    if (!GLView->ringShown()) {
        GLView->resetView();
        GLView->frameModelAtNextPaint();
    }
    Settings::addRecentModel(path);
    showRecentModels();
    return true;
}

void MainForm::openRecentModel(const QString& path)
{
    const bool shown = isVisible();
    if (openModel(path))
        return;
    // Not opened for now: another model is being read, or the window went.
    if (!modelBeingRead.isEmpty() || (shown && !isVisible()))
        return;
    Settings::removeRecentModel(path);
    showRecentModels();
}

void MainForm::viewFitModel()
{
    GLView->setModelFitted(viewFitModelAction->isChecked());
}

// One local file, whatever its name: opening it checks it as File -> Open
// does.
void MainForm::dragEnterEvent(QDragEnterEvent* event)
{
    // Data without URLs gives an empty list and is refused here. Unless the proposed action is
    // accepted at this point, Qt delivers no drop.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile())
        event->acceptProposedAction();
}

void MainForm::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    // The drag's source waits for the drop to return: open once it has.
    const QString path = urls.first().toLocalFile();
    // The path is captured by value because the event is gone when the timer fires. Passing this
    // as context drops the call if the window is destroyed first.
    QTimer::singleShot(0, this, [this, path] { openModel(path); });
}

void MainForm::fileSave()
{
    saveSnapshotAs(QString::fromLatin1(snapshotFileName), "PNG");
}

// Shared by Save and Save As. The result lets Save As remember the folder only when the picture
// was really written.
bool MainForm::saveSnapshotAs(const QString& path, const QByteArray& format)
{
    QString reason;
    if (!writeSnapshot(grabSnapshot(GLView), path, format, &reason)) {
        warnWithDetail(this, tr("Could not save snapshot"), tr("%1: %2").arg(shownPath(path), reason));
        return false;
    }
    // Told before the box below, which holds this method up until it is dismissed: the full path
    // can be read meanwhile.
    tellWritten(path);
    // The confirmation is the one text that is never translated.
    QMessageBox::information(this, QStringLiteral("Sarvell"), QStringLiteral("Saved snapshot"));
    return true;
}

void MainForm::tellWritten(const QString& path)
{
    statusBar()->showMessage(tr("Written to %1").arg(shownPath(path)), writtenMessageMs);
}

void MainForm::showModelMessages()
{
    modelMessageLabel->setLines(openedModel.isEmpty() ? QStringList()
                                                      : modelMessages(modelScene(), openedModel));
}

void MainForm::fileSaveAs()
{
    QByteArray format;
    const QString path = askSnapshotFileName(&format);
    // A folder the picture could not be written to is not one to start in
    // next time.
    if (!path.isEmpty() && saveSnapshotAs(path, format))
        Settings::setDialogFolder("saveAs", QFileInfo(path).absolutePath());
}

// Returns an empty path both when the dialog is cancelled and when replacing is declined; format
// is then left untouched.
QString MainForm::askSnapshotFileName(QByteArray* format)
{
    QStringList filters;
    for (const SnapshotFilter& f : snapshotFilters)
        filters << tr(f.text);
    QString chosenFilter = filters.first();
    const QString given = askSaveFileName(filters, &chosenFilter);
    if (given.isEmpty())
        return given;

    // The list was built in the order of snapshotFilters, so the position of the chosen text in it
    // is also the index of its entry there.
    const SnapshotTarget target = snapshotTarget(given, int(filters.indexOf(chosenFilter)));
    // The dialog asked only about the name as given. If "ring" becomes "ring.png" and that file
    // exists, nobody has agreed to replace it yet.
    if (target.suffixAdded && QFileInfo::exists(target.path) && !confirmReplace(target.path))
        return QString();
    *format = target.format;
    return target.path;
}

QString MainForm::askSaveFileName(const QStringList& filters, QString* chosenFilter)
{
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save Snapshot As"),
        Settings::dialogStart("saveAs", QString::fromLatin1(snapshotFileName)),
        filters.join(QStringLiteral(";;")), chosenFilter);
    return path;
}

bool MainForm::confirmReplace(const QString& path)
{
    QMessageBox question(
        QMessageBox::Question, QStringLiteral("Sarvell"),
        tr("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)),
        QMessageBox::Yes | QMessageBox::No, this);
    // The name as spelled: folders whose names read as markup would be
    // drawn, loading whatever file the markup names.
    question.setTextFormat(Qt::PlainText);
    // Pressing Enter without reading must not replace a file.
    question.setDefaultButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

void MainForm::filePrint()
{
    // The frame showing when Print was chosen, however long the dialog stays.
    const int frame = GLView->lastFrameShown();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(tr("Sarvell snapshot"));
    if (!askPrinter(printer))
        return;
    QString reason;
    // The picture is drawn only after the dialog, as its size depends on the paper and resolution
    // chosen there.
    if (!printSnapshot(printedPicture(printer, frame), printer, &reason)) {
        // A file's failure has a reason worth telling; a printer's says none.
        const QString file = printer.outputFileName();
        warnWithDetail(this, tr("Could not print"),
                       file.isEmpty() ? tr("The printer could not be started.")
                                      : tr("%1: %2").arg(shownPath(file), reason));
        return;
    }
    // Printing to a file writes one, as Save does: say where.
    if (!printer.outputFileName().isEmpty())
        statusBar()->showMessage(tr("Printed to %1").arg(shownPath(printer.outputFileName())),
                                 writtenMessageMs);
    else
        statusBar()->showMessage(tr("Sent to the printer %1").arg(printer.printerName()),
                                 writtenMessageMs);
}

QImage MainForm::printedPicture(const QPrinter& printer, int frame)
{
    // The scene drawn afresh at the size it takes on the page, at the
    // printer's resolution; beyond what GL draws, the largest it can.
    const qreal ratio = GLView->devicePixelRatioF();
    // In device pixels: a view of 800 by 600 at a ratio of 1.5 counts as 1200 by 900.
    const QSize view(qRound(GLView->width() * ratio), qRound(GLView->height() * ratio));
    QSize size = snapshotPlacement(view, QRect(0, 0, printer.width(), printer.height())).size();
    // Each side is cut separately, which may spoil the proportions; the scaling after it restores
    // them. Were the limit 4096, 6000 by 4500 would become 4096 by 4096, then 4096 by 3072 for a
    // 4:3 view. The lower bound keeps the box from being empty.
    size = size.boundedTo(QSize(largestPrintSide, largestPrintSide)).expandedTo(QSize(1, 1));
    size = view.scaled(size, Qt::KeepAspectRatio);
    QString problem;
    const QImage picture = GLView->renderFrame(frame, size, &problem);
    // A picture of the screen is still better than none.
    return picture.isNull() ? grabSnapshot(GLView) : picture;
}

bool MainForm::askPrinter(QPrinter& printer)
{
    // The dialog works on the caller's printer, so the choices made in it are there once this
    // returns true.
    QPrintDialog dialog(&printer, this);
    return dialog.exec() == QDialog::Accepted;
}

void MainForm::fileExit()
{
    // Goes the way of the window's own close button, so closeEvent is run here too.
    close();
}

// Made on first use and kept for later calls. As its parent, this window deletes it.
HelpWindow* MainForm::help()
{
    if (!helpWindow)
        helpWindow = new HelpWindow(this);
    return helpWindow;
}

void MainForm::helpIndex()
{
    help()->showIndex();
}

void MainForm::helpContents()
{
    help()->showContents();
}

void MainForm::helpAbout()
{
    QMessageBox::about(this, tr("About Sarvell"),
                       tr("<h3>Sarvell %1</h3>"
                          "<p>A viewer of a twisted ring: a regular polygon swept once round a "
                          "circle while it turns, with an animated 3D model inside it, from a "
                          "%2 file.</p>")
                           .arg(QStringLiteral(SARVELL_VERSION), alternatives(importFormatNames())));
}
