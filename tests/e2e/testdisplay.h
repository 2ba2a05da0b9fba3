#pragma once

#include "desktop.h"
#include "xvfbserver.h"

#include <QApplication>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include <cstdio>

// The private display of one test program, and what can be done on it.
struct TestDisplay {
    XvfbServer server;
    Desktop desktop{server.display()};

    // Empty when everything the tests drive the viewer with is at hand.
    QString problem() const
    {
        if (!server.isRunning())
            return server.error();
        QStringList missing;
        for (const char* tool : {"xdotool", "import"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                missing << QString::fromLatin1(tool);
        return missing.isEmpty() ? QString() : QStringLiteral("missing: ") + missing.join(' ');
    }
};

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
