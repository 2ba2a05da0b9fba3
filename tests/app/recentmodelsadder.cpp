// A viewer reduced to its Recent Models: once a line comes on standard input
// (so that several start at the same moment) it adds COUNT models named
// after VIEWER, numbered from FIRST, one at a time as opening them would.
// With --unlocked it adds them as a plain read and write of the store would,
// which shows what two viewers lose without the lock.
#include "settings.h"

#include <QCoreApplication>
#include <QSettings>

#include <cstdio>
#include <iostream>
#include <string>

namespace
{

void addUnguarded(const QString& path)
{
    const QStringList list = Settings::withRecentFirst(Settings::recentModels(), path);
    QSettings store(Settings::storePath(), QSettings::IniFormat);
    store.setValue(QStringLiteral("models/recent"), list);
    store.sync();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4) {
        std::fputs("usage: recentmodelsadder VIEWER FIRST COUNT [--unlocked]\n", stderr);
        return 2;
    }
    const QString viewer = arguments[1];
    const int first = arguments[2].toInt();
    const int count = arguments[3].toInt();
    const bool unlocked = arguments.contains(QStringLiteral("--unlocked"));

    std::string go;
    std::getline(std::cin, go);
    for (int i = first; i < first + count; ++i) {
        const QString path = QStringLiteral("/models/%1-%2.3ds").arg(viewer).arg(i);
        if (unlocked)
            addUnguarded(path);
        else
            Settings::addRecentModel(path);
    }
    return 0;
}
