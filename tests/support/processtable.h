#pragma once

#include <QList>

// A process as /proc/PID/stat tells it, by numbers, never by name.
struct ProcessEntry {
    int pid = 0;
    int parent = 0;
    int group = 0;
    char state = 0; // 'R', 'S', 'Z'...; 0 when there is no such process

    // Gone, or a zombie waiting to be reaped.
    bool ended() const { return state == 0 || state == 'Z' || state == 'X'; }
};

ProcessEntry processEntry(int pid);
// Every process the system shows.
QList<ProcessEntry> allProcesses();
