#pragma once

#include "testdisplay.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

// main for a test whose own windows (reference boxes, say) show on its
// private display: the display comes up before the application object, and
// the test object is made with it.
template <typename Test> int runOnTestDisplay(int argc, char** argv)
{
    TestDisplay display;
    if (!display.server.isRunning()) {
        std::fprintf(stderr, "%s\n", qPrintable(display.server.error()));
        return 1;
    }
    qputenv("DISPLAY", display.server.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    Test test(display);
    return QTest::qExec(&test, argc, argv);
}
