// SPDX-License-Identifier: MIT
#include "app/ChoiceFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

const std::string_view generalGroup = "General";

// Closes the descriptor however the function using it ends.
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
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    // Closes now, for the close's own answer (a delayed write error shows there).
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

} // namespace

IniValues readIniGroup(std::string_view text)
{
    IniValues values;
    bool inGroup = true; // lines before any group header belong to it
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line
            = trimmed(text.substr(0, end == std::string_view::npos ? text.size() : end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            inGroup = line.size() >= 2 && line.back() == ']'
                && line.substr(1, line.size() - 2) == generalGroup;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inGroup || equals == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        if (key.empty() || value.starts_with('@'))
            continue;
        values.insert_or_assign(std::string(key), std::string(value));
    }
    return values;
}

std::string iniText(const std::vector<std::pair<std::string, std::string>> &entries)
{
    std::string text = "[" + std::string(generalGroup) + "]\n";
    for (const auto &[key, value] : entries)
        text += key + '=' + value + '\n';
    return text;
}

std::optional<std::string> readSmallRegularFile(const std::string &path, std::size_t limit)
{
    // Looked at before it is opened, so that not even the open reaches a device or a FIFO; the
    // open then refuses a link put there meanwhile, and fstat checks what was opened.
    struct stat status
    {
    };
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)
        || static_cast<std::size_t>(status.st_size) > limit)
        return std::nullopt;
    std::string bytes(limit + 1, '\0');
    std::size_t total = 0;
    while (total < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + total, bytes.size() - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        total += static_cast<std::size_t>(n);
    }
    // Grown past the limit since fstat: not a file this program wrote.
    if (total > limit)
        return std::nullopt;
    bytes.resize(total);
    return bytes;
}

int replaceFile(const std::string &path, std::string_view bytes)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Hidden, beside the file: the rename must not cross file systems.
    std::string temporary = path.substr(0, nameStart) + '.' + path.substr(nameStart) + ".XXXXXX";
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return errno;
    int error = writeAll(fd.get(), bytes);
    // On the disk before the name points at it: a crash leaves the old file or the new one.
    if (error == 0 && ::fsync(fd.get()) != 0)
        error = errno;
    if (fd.close() != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.c_str());
    return error;
}

} // namespace app
