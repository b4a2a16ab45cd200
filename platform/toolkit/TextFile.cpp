#include "TextFile.h"

#include "Errors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace toolkit {

std::string textAsCrLfLines(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", i);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        out.append(text.substr(i, stop - i));
        out.append("\r\n");
        i = stop;
        if (i < text.size() && text[i] == '\r')
            ++i;
        if (i < text.size() && text[i] == '\n')
            ++i;
    }
    return out;
}

void saveTextToFile(std::string_view text, const std::string &path)
{
    const std::string bytes = textAsCrLfLines(text);
    // O_NOFOLLOW: a link planted at the path must not redirect the write elsewhere.
    const int fd
        = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        throw EFCreateError("Cannot create file " + path);

    std::size_t written = 0;
    bool failed = false;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed = true;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (failed)
        throw EWriteError("Stream write error");
}

} // namespace toolkit
