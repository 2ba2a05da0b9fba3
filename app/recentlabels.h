#pragma once

#include <QString>
#include <QStringList>

// What File -> Recent Models shows for each of paths (absolute, in the
// menu's order): the file's name, and where two or more share a name
// (whatever its case), the last of its folders that tell them apart, as
// "oildrum.3ds — models/a".
QStringList recentModelLabels(const QStringList& paths);
