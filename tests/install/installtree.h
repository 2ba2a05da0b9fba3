#pragma once

#include "outsidetool.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The build's install rules carried out into a temporary prefix, as
// `cmake --install <build> --prefix <prefix>` does.
class InstallTree
{
public:
    InstallTree();

    // False, with failure() saying why, when the install did not go through.
    bool isReady() const { return ready; }
    QString failure() const { return problem; }

    QString prefix() const { return root.filePath(place); }
    QString filePath(const QString& relative) const { return prefix() + '/' + relative; }
    QString program() const { return filePath(QStringLiteral("bin/sarvell")); }

    // Every file under the prefix (not the folders), relative to it, sorted.
    QStringList files() const;

    // Moves the whole prefix to another name beside it, as a user who moves
    // an installed program's folder does; false when it cannot.
    bool moveTo(const QString& name);

private:
    QTemporaryDir root;
    QString place = QStringLiteral("prefix");
    bool ready = false;
    QString problem;
};

// Every file under folder (not the folders), relative to it, sorted.
QStringList filesUnder(const QString& folder);

// The folder the tests were built in, and the build's cmake and cpack.
QString buildDir();
QString cmakeProgram();
QString cpackProgram();
