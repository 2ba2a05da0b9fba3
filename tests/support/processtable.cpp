/*
 * Reads processes from /proc: one function parses a single stat file, and the listing calls it for
 * each folder with a numeric name, taking state 0 as the mark of an unreadable entry.
 */
#include "processtable.h"

#include <QDir>
#include <QFile>

ProcessEntry processEntry(int pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // pid (name) state ppid pgrp ...; the name may hold anything but ends
    // at the last parenthesis.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 3 || fields[0].isEmpty())
        return {};
    return {pid, fields[1].toInt(), fields[2].toInt(), fields[0][0]};
}

QList<ProcessEntry> allProcesses()
{
    QList<ProcessEntry> processes;
    for (const QString& entry :
         QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (!number)
            continue;
        const ProcessEntry process = processEntry(pid);
        // A process may end between the folder listing and this read; it then comes back with
        // state 0 and is left out.
        if (process.state != 0)
            processes << process;
    }
    return processes;
}
