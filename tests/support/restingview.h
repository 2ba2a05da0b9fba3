#pragma once

#include "ciglwidget.h"

#include <QTest>

// Waits until view has rested after its latest move, so that a paint from
// now on (grabFramebuffer's too) is the smooth one; false when it keeps
// moving for timeoutMs.
inline bool waitForRest(const CIGLWidget& view, int timeoutMs = 5000)
{
    return QTest::qWaitFor([&view] { return !view.inMotion(); }, timeoutMs);
}

// Waits until view has rested and drawn the multisampled paint that
// follows a move; false when that does not come within timeoutMs.
inline bool waitForRestingPaint(const CIGLWidget& view, int timeoutMs = 5000)
{
    return QTest::qWaitFor([&view] { return !view.inMotion() && view.lastPaintSamples() > 0; },
                           timeoutMs);
}
