#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to path through a temporary file that replaces path only once
// complete, so a failed write leaves an existing file whole. Where path's
// folder takes no new file but path exists and may be written, it is written
// in place instead, and a failed write may leave it damaged. When path is a
// symbolic link, the file it points to is replaced and the link stays. On
// failure returns false and, if error is given, the reason.
bool writeFileSafely(const QByteArray& bytes, const QString& path, QString* error = nullptr);
