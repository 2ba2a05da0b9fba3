#pragma once

#include <QString>

// Paths of the project's source folder and of the folder the viewer runs
// in, as the build configured them for the tests.
QString sourceDir();
QString runDir();
// 3DS files made by other programs, with the images they name and their licence.
QString outsideModelsDir();

// Writes image next to the test's working folder so a failure can be looked at.
class QImage;
QString keepImage(const QImage& image, const QString& name);
