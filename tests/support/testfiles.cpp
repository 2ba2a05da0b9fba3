#include "testfiles.h"

#include <QDir>

QString sourceDir()
{
    return QStringLiteral(SARVELL_SOURCE_DIR);
}
QString runDir()
{
    return QStringLiteral(SARVELL_RUN_DIR);
}
QString outsideModelsDir()
{
    return QDir(sourceDir()).absoluteFilePath(QStringLiteral("tests/data/3ds"));
}

QString shippedFile(const QString& name)
{
    return QDir(sourceDir()).filePath(QStringLiteral("data/") + name);
}
