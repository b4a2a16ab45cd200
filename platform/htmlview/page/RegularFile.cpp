// SPDX-License-Identifier: MIT
#include "htmlview/page/RegularFile.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace htmlview {

namespace {

// The view's messages, translated with the view's own.
QString translated(const char *text)
{
    return QCoreApplication::translate("htmlview::HtmlView", text);
}

// Closes the descriptor whatever way the read ends.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Copying is ruled out because two owners of one number would close it twice, the second time
    // perhaps on a file opened since.
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

// Failures return early with error set and bytes empty, so error is what tells a failed read from
// an empty file. A file longer than limit comes back cut, without an error.
FileBytes readRegularFile(int directory, const char *path, qsizetype limit)
{
    FileBytes file;
    // O_NONBLOCK matters before the type is known: opening a FIFO for reading would otherwise wait
    // for a writer. The type is then checked on the open descriptor, so what was checked is also
    // what is read.
    const Descriptor fd(::openat(directory, path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        file.error = qt_error_string(errno);
        return file;
    }
    struct stat info = {};
    if (::fstat(fd.get(), &info) != 0) {
        file.error = qt_error_string(errno);
        return file;
    }
    if (S_ISDIR(info.st_mode)) {
        file.error = translated(
            QT_TRANSLATE_NOOP("htmlview::HtmlView", "The path names a folder, not a file."));
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.error = translated(
            QT_TRANSLATE_NOOP("htmlview::HtmlView", "The path names no ordinary file."));
        return file;
    }
    limit = std::max<qsizetype>(limit, 0);
    // Sized from the file as it is now; a file that grows meanwhile is read on up to the limit.
    QByteArray bytes(
        std::clamp<qsizetype>(qsizetype(info.st_size) + 1, 1, std::max<qsizetype>(limit, 1)),
        Qt::Uninitialized);
    qsizetype total = 0;
    // The extra byte in the buffer lets the end show without growing: a 100-byte file under a
    // larger limit gets 101 bytes, a first read can give 100, and the next asks for 1 and gets 0.
    while (total < limit) {
        // Since total is below limit here, the new size is larger than total. A read for zero
        // bytes, whose result of 0 would pass for the end of the file, is thus not made.
        if (total == bytes.size())
            bytes.resize(std::min(limit, 2 * bytes.size()));
        const ssize_t got
            = ::read(fd.get(), bytes.data() + total, std::size_t(bytes.size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            file.error = qt_error_string(errno);
            return file;
        }
        if (got == 0)
            break;
        total += got;
    }
    bytes.truncate(total);
    file.bytes = std::move(bytes);
    return file;
}

} // namespace htmlview
