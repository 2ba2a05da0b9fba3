#include "testfiles.h"

#include <QDir>
#include <QImage>

QString sourceDir() { return qEnvironmentVariable("SARVELL_SOURCE_DIR"); }
QString runDir() { return qEnvironmentVariable("SARVELL_RUN_DIR"); }
QString sharedDir() { return QDir(sourceDir()).absoluteFilePath(QStringLiteral("../shared")); }

QString keepImage(const QImage& image, const QString& name)
{
    QDir().mkpath(QStringLiteral("images"));
    const QString path = QDir(QStringLiteral("images")).absoluteFilePath(name);
    image.save(path);
    return path;
}
