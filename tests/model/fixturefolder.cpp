/*
 * Builds each model fixture in memory, saves it as a 3DS file in a test folder and hands out paths
 * and file bytes. The constructor does all the saving, so isValid is to be checked before a path
 * is used.
 */
#include "fixturefolder.h"

#include "modelfixtures.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <lib3ds/file.h>

FixtureFolder::FixtureFolder(std::source_location caller)
{
    valid = dir.isReady();
    for (const std::string& name : ModelFixtures::fixtureNames()) {
        if (!valid)
            break;
        Lib3dsFile* scene = ModelFixtures::fixture(name);
        valid = ModelFixtures::save(scene, path(name).toStdString());
        // The scene is freed whether or not the save worked.
        lib3ds_file_free(scene);
        if (!valid)
            QTest::qFail(qPrintable(QStringLiteral("lib3ds did not save ") + path(name)),
                         caller.file_name(), int(caller.line()));
    }
}

QString FixtureFolder::path(const std::string& fixture) const
{
    return dir.filePath(QString::fromStdString(fixture) + QStringLiteral(".3ds"));
}

QString FixtureFolder::shippedKnot()
{
    return shippedFile(modelFile);
}

std::vector<std::uint8_t> FixtureFolder::bytesOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return {data.begin(), data.end()};
}
