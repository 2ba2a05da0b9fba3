#pragma once

#include <QByteArray>

// What the window says, in the user's language, where there is no display
// to be had: a line for standard error. It is made while an application
// object that reads no display has the translations installed, since the
// window's own application object then never comes.
QByteArray noDisplaySentence(int argc, char** argv);

// The viewer's window on the user's display, with the ring and model the
// command line asks for, until it closes: the application's exit status.
// With no display to be had it ends with status 1 and noDisplay on
// standard error, and with OpenGL that will not do, with 1 and the reason.
// argc and argv are main's; no other application object may exist.
int runWindow(int& argc, char** argv, const QByteArray& noDisplay);
