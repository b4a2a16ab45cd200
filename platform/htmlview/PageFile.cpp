/*
 * Reads a page from disk into memory, up to one byte past the size the sanitizer accepts. The path
 * is encoded to native bytes, opened, checked to be an ordinary file and read in a loop. Failures
 * are not thrown: the returned object carries an error text and no bytes, so callers have to ask
 * isRead first.
 */
#include "htmlview/PageFile.h"

#include "htmlview/PageSanitizer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace htmlview {

namespace {

// Uses the view's translation context, though the code here belongs to no QObject.
QString tr(const char *text)
{
    return QCoreApplication::translate("HtmlView", text);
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
    // Two copies would close the same descriptor twice.
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

PageFile PageFile::read(const QString &path)
{
    return read(QFile::encodeName(path));
}

PageFile PageFile::read(const QByteArray &nativePath)
{
    PageFile page;
    page.m_path = QFile::decodeName(nativePath);
    // O_NOFOLLOW refuses a symbolic link as the last path component, and O_NONBLOCK keeps the open
    // from waiting on a pipe without a writer. The type is then checked on the open descriptor, so
    // check and read concern the same file.
    const Descriptor fd(
        ::open(nativePath.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        page.m_error = qt_error_string(errno);
        return page;
    }
    struct stat info = {};
    if (::fstat(fd.get(), &info) != 0) {
        page.m_error = qt_error_string(errno);
        return page;
    }
    if (S_ISDIR(info.st_mode)) {
        page.m_error = tr("The path names a folder, not a file.");
        return page;
    }
    if (!S_ISREG(info.st_mode)) {
        page.m_error = tr("The path names no ordinary file.");
        return page;
    }
    // One byte more than is shown tells the sanitizer that the file goes on.
    const qsizetype limit = htmlview::sanitizer::maxPageBytes + 1;
    // Sized from the file as it is now; a file that grows meanwhile is read on up to the limit.
    QByteArray bytes(std::clamp<qsizetype>(qsizetype(info.st_size) + 1, 1, limit),
                     Qt::Uninitialized);
    qsizetype total = 0;
    while (total < limit) {
        // A file of 100 bytes gets a buffer of 101: the first read fills 100 and the next one
        // returns 0, which ends the loop. Only a file that has grown needs the doubling.
        if (total == bytes.size())
            bytes.resize(std::min(limit, 2 * bytes.size()));
        const ssize_t got
            = ::read(fd.get(), bytes.data() + total, std::size_t(bytes.size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            page.m_error = qt_error_string(errno);
            return page;
        }
        if (got == 0)
            break;
        total += got;
    }
    // Cuts off the part of the buffer that was never written.
    bytes.truncate(total);
    page.m_bytes = std::move(bytes);
    return page;
}

// Returns true only if the held bytes changed. The new content is cut at the same limit as in
// read, so an oversized page still compares equal to itself.
bool PageFile::keepWritten(const QByteArray &written)
{
    if (!isRead())
        return false;
    const QByteArray expected = written.left(htmlview::sanitizer::maxPageBytes + 1);
    if (m_bytes == expected)
        return false;
    m_bytes = expected;
    return true;
}

QString PageFile::directory() const
{
    return QFileInfo(m_path).absolutePath();
}

} // namespace htmlview
