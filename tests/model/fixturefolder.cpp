#include "fixturefolder.h"

#include "modelfixtures.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>

#include <lib3ds/file.h>

FixtureFolder::FixtureFolder()
{
    valid = dir.isValid();
    for (const std::string& name : ModelFixtures::fixtureNames()) {
        Lib3dsFile* scene = ModelFixtures::fixture(name);
        valid = valid && ModelFixtures::save(scene, path(name).toStdString());
        lib3ds_file_free(scene);
    }
}

QString FixtureFolder::path(const std::string& fixture) const
{
    return dir.filePath(QString::fromStdString(fixture) + QStringLiteral(".3ds"));
}

QString FixtureFolder::shippedKnot()
{
    return QDir(sourceDir()).filePath(QStringLiteral("data/knot3.3DS"));
}

std::vector<std::uint8_t> FixtureFolder::bytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return {data.begin(), data.end()};
}
