#include "recentlabels.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace
{

// The folders a path lies in, outermost first.
QStringList foldersOf(const QString& path)
{
    return QFileInfo(path).absolutePath().split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// The last count of folders; past the outermost, the whole path from the
// root.
QString lastFolders(const QStringList& folders, qsizetype count)
{
    if (count > folders.size())
        return QDir::toNativeSeparators(QLatin1Char('/') + folders.join(QLatin1Char('/')));
    return QDir::toNativeSeparators(folders.mid(folders.size() - count).join(QLatin1Char('/')));
}

// As few of the last folders of each path in group as tell them all apart.
QStringList tellingFolders(const QStringList& group)
{
    QList<QStringList> folders;
    qsizetype deepest = 0;
    for (const QString& path : group) {
        folders.append(foldersOf(path));
        deepest = std::max(deepest, folders.last().size());
    }
    QStringList shown;
    for (qsizetype count = 1; count <= deepest + 1; ++count) {
        shown.clear();
        for (const QStringList& f : folders)
            shown.append(lastFolders(f, count));
        if (QStringList(shown).removeDuplicates() == 0)
            break;
    }
    return shown;
}

} // namespace

QStringList recentModelLabels(const QStringList& paths)
{
    QStringList labels;
    for (const QString& path : paths) {
        const QString name = QFileInfo(path).fileName();
        QStringList alike;
        for (const QString& other : paths)
            if (QFileInfo(other).fileName().compare(name, Qt::CaseInsensitive) == 0)
                alike.append(other);
        if (alike.size() < 2) {
            labels.append(name);
            continue;
        }
        const QString folders = tellingFolders(alike).value(alike.indexOf(path));
        labels.append(QCoreApplication::translate("MainForm", "%1 \u2014 %2",
                                                  "a recent model's name, then its folders")
                          .arg(name, folders));
    }
    return labels;
}
