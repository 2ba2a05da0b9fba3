/*
 * Shows a window and waits for its exposure before asking for activation and awaiting that.
 */
#include "windows.h"

#include <QTest>
#include <QWidget>

bool showAndActivate(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
