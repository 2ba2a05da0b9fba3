#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to path through a temporary file that replaces path only once
// complete, so a failed write leaves an existing file whole. Only a regular
// file is replaced: a pipe, socket, device or folder at path is refused.
// When path is a symbolic link, the file it points to is replaced and the
// link stays; a link in a sticky, world-writable folder (/tmp) is followed
// only when the writer or the folder's owner owns it, as the kernel's
// protected_symlinks has it, and refused otherwise. A replaced file keeps
// its owner, group and mode as far as the writer may give them. Where
// path's folder takes no new file but path exists and may be written, it is
// written in place instead, after room for the new bytes has been reserved
// and with its old bytes kept to be put back should the write fail; only a
// kill or a power cut during that write can leave it damaged. On failure
// returns false and, if error is given, the reason, which says so when the
// old bytes could not be put back.
bool writeFileSafely(const QByteArray& bytes, const QString& path, QString* error = nullptr);

// Removes the temporary file that a write in progress has made beside its
// target, if one is being written; only async-signal-safe calls, for a
// handler of a signal that ends the program. One write at a time is known.
void removeFileInProgress() noexcept;

// The most an existing file may hold to be written over in place: its old
// bytes are kept in memory for as long as the write takes.
constexpr qint64 largestFileWrittenInPlace = qint64(512) << 20;
