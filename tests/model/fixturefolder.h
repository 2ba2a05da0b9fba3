#pragma once

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <string>
#include <vector>

// Every model fixture saved with lib3ds into a fresh folder, as name.3ds.
class FixtureFolder
{
public:
    FixtureFolder();

    bool isValid() const { return valid; }
    QString path(const std::string& fixture) const;
    QString folder() const { return dir.path(); }

    static QString shippedKnot(); // data/knot3.3DS in the source tree
    static std::vector<std::uint8_t> bytesOf(const QString& path);

private:
    QTemporaryDir dir;
    bool valid = false;
};
