#pragma once

class QWidget;

// Shows window and waits until it is on the screen and the active window,
// where keys typed at it arrive; false when either does not come.
bool showAndActivate(QWidget& window);
