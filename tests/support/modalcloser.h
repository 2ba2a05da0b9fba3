#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QDialog;
class QWidget;

// Closes every modal dialog that opens while it exists, noting what each
// said, so that commands that end in a message box run unattended. Given a
// view, it keeps each dialog open for holdMs and counts the view's paints
// meanwhile.
class ModalCloser : public QObject
{
    Q_OBJECT

public:
    struct Seen {
        QString className;
        QString title;
        QString text;
        QString informativeText;
        QString detailedText; // behind a message box's Details button
        int viewPaintsWhileOpen = 0;
        int width = 0;                // the dialog's, as shown
        int informativeTextWidth = 0; // of the label holding it; 0: none
        int height = 0;               // the dialog's, as shown
    };

    explicit ModalCloser(QWidget* view = nullptr, int holdMs = 0);
    QList<Seen> seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void poll();

    QTimer timer;
    QPointer<QDialog> open;
    QElapsedTimer openFor;
    int holdMs;
    int viewPaints = 0;
    int viewPaintsAtOpen = 0;
};
