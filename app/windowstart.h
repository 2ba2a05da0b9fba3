#pragma once

// The viewer's window on the user's display, with the ring and model the
// command line asks for, until it closes: the application's exit status.
// With no display to be had it ends with status 1 and a sentence on
// standard error, and with OpenGL that will not do, with 1 and the reason.
// argc and argv are main's; no other application object may exist.
int runWindow(int& argc, char** argv);
