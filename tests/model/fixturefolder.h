#pragma once

#include "testfolder.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// Every model fixture saved with lib3ds into a fresh folder, as name.3ds; a
// fixture lib3ds does not save fails the running test, named.
class FixtureFolder
{
public:
    explicit FixtureFolder(std::source_location caller = std::source_location::current());

    bool isValid() const { return valid; }
    QString path(const std::string& fixture) const;
    QString folder() const { return dir.path(); }

    static QString shippedKnot(); // data/knot3.3DS in the source tree
    static std::vector<std::uint8_t> bytesOf(const QString& path);

private:
    TestFolder dir;
    bool valid = false;
};
