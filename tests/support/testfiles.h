#pragma once

#include <QString>

// Paths of the project's source folder and of the folder the viewer runs
// in, as the build configured them for the tests.
QString sourceDir();
QString runDir();
QString sharedDir(); // ../shared beside the project, may not exist

// Writes image next to the test's working folder so a failure can be looked at.
class QImage;
QString keepImage(const QImage& image, const QString& name);
