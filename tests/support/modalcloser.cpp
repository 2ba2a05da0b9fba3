/*
 * A 20 ms timer looks for the active modal dialog, which works while a command blocks in exec()
 * because the dialog's own event loop still runs timers. Once a dialog has been open for holdMs,
 * its texts, size and paint count go into seen and it is rejected.
 */
#include "modalcloser.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>

ModalCloser::ModalCloser(QWidget* view, int holdMs) : holdMs(holdMs)
{
    if (view)
        view->installEventFilter(this);
    connect(&timer, &QTimer::timeout, this, &ModalCloser::poll);
    timer.start(20);
}

bool ModalCloser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        ++viewPaints;
    return QObject::eventFilter(watched, event);
}

void ModalCloser::poll()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return;
    if (dialog != open) {
        open = dialog;
        openFor.start();
        viewPaintsAtOpen = viewPaints;
    }
    // With holdMs 0 the poll that finds the dialog also closes it; with 50, about the third poll
    // after does.
    if (openFor.elapsed() < holdMs)
        return;

    Seen s{QString::fromLatin1(dialog->metaObject()->className()),
           dialog->windowTitle(),
           {},
           {},
           {},
           viewPaints - viewPaintsAtOpen,
           dialog->width()};
    s.height = dialog->height();
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        s.text = box->text();
        s.informativeText = box->informativeText();
        s.detailedText = box->detailedText();
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            s.informativeTextWidth = label->width();
    }
    seen.append(s);
    // Forgotten before closing, so the same dialog object shown again gets a fresh hold time and
    // paint baseline.
    open = nullptr;
    dialog->reject();
}
