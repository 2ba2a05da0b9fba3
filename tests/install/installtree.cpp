/*
 * Installs the build into a temporary folder by running cmake, then lists or renames the result.
 * The constructor does the whole install and keeps either success or the reason for failure, so
 * callers ask isReady() before using the tree.
 */
#include "installtree.h"

#include <QDir>
#include <QDirIterator>

QString buildDir()
{
    return QStringLiteral(SARVELL_BUILD_DIR);
}

QString cmakeProgram()
{
    return QStringLiteral(SARVELL_CMAKE);
}

QString cpackProgram()
{
    return QStringLiteral(SARVELL_CPACK);
}

InstallTree::InstallTree()
{
    if (!root.isValid()) {
        problem = QStringLiteral("no temporary folder: ") + root.errorString();
        return;
    }
    const ToolRun install = runOutsideTool(cmakeProgram(), {QStringLiteral("--install"), buildDir(),
                                                            QStringLiteral("--prefix"), prefix()});
    ready = install.succeeded();
    if (!ready)
        problem = install.report;
}

QStringList filesUnder(const QString& folder)
{
    QStringList found;
    const QDir base(folder);
    // Hidden and System bring in dot files and broken links, which a plain listing leaves out.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << base.relativeFilePath(it.next());
    // The iterator promises no order; sorted lists can be compared directly.
    found.sort();
    return found;
}

QStringList InstallTree::files() const
{
    return filesUnder(prefix());
}

bool InstallTree::moveTo(const QString& name)
{
    if (!QDir(root.path()).rename(place, name))
        return false;
    // Changed only after the rename succeeded, so prefix() goes on naming the folder that exists.
    place = name;
    return true;
}
