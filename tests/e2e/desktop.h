#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

using WindowId = quint64;

// What a user, and the window manager, can do on one X display: find
// windows, look at them, type and use the mouse. Every operation goes
// through the same programs a person would script it with (xdotool,
// ImageMagick's import, e2e_wm).
class Desktop
{
public:
    explicit Desktop(QString display) : display(std::move(display)) {}

    QString displayName() const { return display; }

    // Mapped windows of the process pid (top-level windows and dialogs).
    QList<WindowId> visibleWindows(qint64 pid) const;
    QString windowName(WindowId window) const;
    QImage screenshot(WindowId window) const;

    bool focus(WindowId window) const;
    bool key(const QString& keys) const; // xdotool's names, one after another: "ctrl+s", "Up Up"
    bool type(const QString& text) const;
    bool click(WindowId window, QPoint at, int button = 1) const;
    bool drag(WindowId window, QPoint from, QPoint to, int button) const;
    bool movePointer(WindowId window, QPoint to) const;

    // As a window manager does: ask the window to close, and check that its
    // owner still handles events.
    bool close(WindowId window) const;
    bool answersPing(WindowId window, int seconds) const;

private:
    bool xdotool(const QStringList& arguments, QByteArray* output = nullptr) const;
    bool run(const QString& program, const QStringList& arguments, QByteArray* output) const;
    static QStringList at(WindowId window, QPoint point);

    QString display;
};
