// SPDX-License-Identifier: MIT
#include "toolkit/TextFile.h"

#include "toolkit/Errors.h"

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

std::string readable(std::string_view text, bool escapeControls)
{
    std::string out;
    out.reserve(text.size());
    const auto escape = [&out](std::string_view bytes) {
        for (const char c : bytes) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
            out.append(escaped);
        }
    };
    while (!text.empty()) {
        const std::size_t length = utf8SequenceLength(text);
        if (length == 0) {
            escape(text.substr(0, 1));
            text.remove_prefix(1);
            continue;
        }
        const std::string_view sequence = text.substr(0, length);
        if (escapeControls && isControl(sequence))
            escape(sequence);
        else
            out.append(sequence);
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

FileHandle openRegularFileForWriting(const std::string &path)
{
    const auto refuse = [&path](int systemError) {
        return EFCreateError("Cannot create file " + readableFileName(path), systemError);
    };
    // No O_TRUNC: emptying the file first would leave readers an empty page, and costs more
    // than cutting it after the write. O_NOFOLLOW: a link planted at the path must not redirect
    // the write. O_NONBLOCK: a FIFO or device at the path must not make the open wait.
    FileHandle file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
    if (file.get() < 0)
        throw refuse(errno);
    struct stat status
    {
    };
    if (::fstat(file.get(), &status) != 0)
        throw refuse(errno);
    if (!S_ISREG(status.st_mode))
        throw refuse(0);
    return file;
}

void replaceFileContent(int fd, std::string_view bytes)
{
    std::size_t written = 0;
    bool failed = false;
    while (written < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + written, bytes.size() - written,
                                   static_cast<off_t>(written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed = true;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // A write that stopped short leaves what it wrote and nothing of the old content.
    while (::ftruncate(fd, static_cast<off_t>(written)) != 0) {
        if (errno != EINTR) {
            failed = true;
            break;
        }
    }
    if (failed)
        throw EWriteError("Stream write error");
}

} // namespace toolkit
