#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The viewer's input files, as it names them and as the source tree ships them.
inline const QString textureFile = QStringLiteral("Texture.png");
inline const QString modelFile = QStringLiteral("knot3.3DS");
QString shippedFile(const QString& name);
bool modelIsShipped();

// A fresh working folder for one run of the viewer, holding just the input
// files a test puts there: copies of shipped ones, or bytes of its own.
class RunFolder
{
public:
    explicit RunFolder(const QStringList& shipped = {});

    // False when the folder or one of its files could not be made.
    bool isReady() const { return ready && dir.isValid(); }
    QString path() const { return dir.path(); }
    QString filePath(const QString& name) const { return dir.filePath(name); }

    bool copy(const QString& source, const QString& name);
    bool write(const QString& name, const QByteArray& bytes);

private:
    QTemporaryDir dir;
    bool ready = true;
};
