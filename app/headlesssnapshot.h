#pragma once

struct CommandLine;

// Draws the first frame the window would show for line (its ring, its model
// file) at line.snapshotSize into line.snapshotFile, with no window and no
// display: 0 when written, else 1 with the reason on standard error. Needs
// an application object, on a platform that shows nothing.
int writeSnapshotWithoutDisplay(const CommandLine& line);
