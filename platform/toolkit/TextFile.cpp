// SPDX-License-Identifier: MIT
#include "toolkit/TextFile.h"

#include "toolkit/Errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace toolkit {

FileHandle &FileHandle::operator=(FileHandle &&other) noexcept
{
    if (this != &other) {
        if (FFd >= 0)
            ::close(FFd);
        FFd = std::exchange(other.FFd, -1);
    }
    return *this;
}

FileHandle::~FileHandle()
{
    if (FFd >= 0)
        ::close(FFd);
}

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

namespace {

// The length of the well-formed UTF-8 sequence at the start of s, or 0.
std::size_t utf8SequenceLength(std::string_view s)
{
    const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (s.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

// A control character: C0, DEL, or C1 (two bytes in UTF-8, lead byte C2).
bool isControl(std::string_view sequence)
{
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1)
        return lead < 0x20 || lead == 0x7F;
    return sequence.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
}

std::string readable(std::string_view text, bool escapeControls,
                     std::size_t limit = std::string_view::npos)
{
    std::string out;
    out.reserve(std::min(text.size(), limit));
    std::size_t shown = 0; // characters shown so far, an escape counting as its four
    const auto escaped = [](std::string_view bytes) {
        std::string escapes;
        for (const char c : bytes) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
            escapes.append(escape);
        }
        return escapes;
    };
    while (!text.empty()) {
        std::size_t length = utf8SequenceLength(text);
        std::string piece;
        std::size_t width = 1;
        if (length == 0) {
            length = 1;
            piece = escaped(text.substr(0, 1));
            width = piece.size();
        } else if (escapeControls && isControl(text.substr(0, length))) {
            piece = escaped(text.substr(0, length));
            width = piece.size();
        } else {
            piece = std::string(text.substr(0, length));
        }
        // Cut between characters, never inside an escape.
        if (limit != std::string_view::npos && shown + width > limit) {
            out.append("...");
            break;
        }
        out.append(piece);
        shown += width;
        text.remove_prefix(length);
    }
    return out;
}

} // namespace

std::string readableFileName(std::string_view name)
{
    return readable(name, false);
}

std::string readableText(std::string_view text)
{
    return readable(text, true);
}

std::string readableTextCut(std::string_view text, std::size_t limit)
{
    return readable(text, true, limit);
}

namespace {

// Why the file at the path was refused: the system's reason, said plainly where the system's
// words would puzzle (O_NOFOLLOW's ELOOP, a FIFO's ENXIO).
std::string refusalReason(const std::string &path, int systemError)
{
    struct stat status
    {
    };
    const bool found = ::lstat(path.c_str(), &status) == 0;
    if (found && S_ISLNK(status.st_mode))
        return "It is a symbolic link; the program does not write through links.";
    if (found && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
        return "It is not a regular file.";
    return systemError != 0 ? systemReason(systemError) : "It is not a regular file.";
}

} // namespace

FileHandle openRegularFileForWriting(const std::string &path)
{
    const auto refuse = [&path](int systemError, std::string reason) {
        EFCreateError error("Cannot create file " + readableFileName(path), systemError);
        error.setDetail(std::move(reason));
        return error;
    };
    // No O_TRUNC: emptying the file first would leave readers an empty page, and costs more
    // than cutting it after the write. O_NOFOLLOW: a link planted at the path must not redirect
    // the write. O_NONBLOCK: a FIFO or device at the path must not make the open wait.
    FileHandle file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
    if (file.get() < 0) {
        const int systemError = errno;
        throw refuse(systemError, refusalReason(path, systemError));
    }
    struct stat status
    {
    };
    if (::fstat(file.get(), &status) != 0) {
        const int systemError = errno;
        throw refuse(systemError, systemReason(systemError));
    }
    if (!S_ISREG(status.st_mode))
        throw refuse(0, refusalReason(path, 0));
    // A hard link planted at the path would make the write change the file it links to, and a
    // file of another user is theirs, even where its mode lets us write: both are refused as a
    // symbolic link is. Replacing the name instead would leave other windows holding the lock
    // on a file that no longer has it, and is refused anyway in a sticky directory such as /tmp.
    if (status.st_nlink > 1)
        throw refuse(0, "It has another link to it; the program does not write through links.");
    if (status.st_uid != ::geteuid())
        throw refuse(0, "It belongs to another user.");
    return file;
}

void replaceFileContent(int fd, std::string_view bytes, const std::string &path)
{
    std::size_t written = 0;
    int systemError = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + written, bytes.size() - written,
                                   static_cast<off_t>(written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing and says nothing: the disk is full.
            systemError = n < 0 ? errno : ENOSPC;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // A write that stopped short leaves what it wrote and nothing of the old content.
    while (::ftruncate(fd, static_cast<off_t>(written)) != 0) {
        if (errno != EINTR) {
            // The write's own failure, when there was one, is the reason to give.
            if (systemError == 0)
                systemError = errno;
            break;
        }
    }
    if (systemError != 0) {
        EWriteError error("Stream write error");
        error.setDetail(readableFileName(path) + ": " + systemReason(systemError));
        throw error;
    }
}

} // namespace toolkit
