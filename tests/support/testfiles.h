#pragma once

#include <QByteArray>
#include <QString>

// Paths of the project's source folder and of the folder the viewer runs
// in, as the build configured them for the tests.
QString sourceDir();
QString runDir();
// 3DS files made by other programs, with the images they name and their licence.
QString outsideModelsDir();

// The files the viewer reads from its working folder, as it names them and
// as the source tree ships them in data/.
inline const QString textureFile = QStringLiteral("Texture.png");
inline const QString modelFile = QStringLiteral("knot3.3DS");
QString shippedFile(const QString& name);

// A file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString& path);
// Writes bytes as the whole of the file at path; false when not all of them
// were written.
bool writeFileBytes(const QString& path, const QByteArray& bytes);
