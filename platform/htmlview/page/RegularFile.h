// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <fcntl.h>

namespace htmlview {

// What reading one file gave: its bytes, or why there are none.
struct FileBytes
{
    QByteArray bytes;
    QString error; // empty when the file was read
};

// The one way the view reads a file (a page or a picture): opened without following a final
// symbolic link, without waiting on a writer and closed on exec; a regular file only, so a FIFO,
// a socket or a device is refused at once; at most `limit` bytes. `path` is relative to the
// open directory `directory` (AT_FDCWD for the working directory, or an absolute path).
FileBytes readRegularFile(int directory, const char *path, qsizetype limit);

} // namespace htmlview
