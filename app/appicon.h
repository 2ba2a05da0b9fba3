#pragma once

#include <QList>

class QIcon;
class QImage;

// The sides, in pixels, the program's icon is drawn at: the hicolor theme's
// usual sizes, from a menu entry's to a launcher's.
const QList<int>& applicationIconSides();

// The program's icon: its default ring, twisted and lit in the view's
// pinkish red, on the view's cyan, in a disc. Drawn afresh for every side,
// so that each size is sharp rather than scaled from another.
QImage applicationIconImage(int side);

// Every size of applicationIconImage, for the windows and the About box.
QIcon applicationIcon();
