#pragma once

#include "desktop.h"
#include "xvfbserver.h"

#include <QStandardPaths>
#include <QStringList>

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
