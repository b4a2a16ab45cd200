// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace toolkit {

// An open file descriptor, closed when the handle goes.
class FileHandle
{
public:
    FileHandle() = default;
    explicit FileHandle(int fd)
        : FFd(fd)
    {
    }
    FileHandle(FileHandle &&other) noexcept
        : FFd(std::exchange(other.FFd, -1))
    {
    }
    FileHandle &operator=(FileHandle &&other) noexcept;
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    ~FileHandle();

    int get() const { return FFd; }

private:
    int FFd = -1;
};

// Opens a file for writing, creating it if missing, without emptying it. Only a regular file of
// the user's own with no other link is taken: a symbolic link at the path is not followed, a
// FIFO, socket, device or directory is refused without waiting on it, and so are a file with
// another (hard) link and another user's file. Throws EFCreateError("Cannot create file <path>")
// whose detail gives the reason.
FileHandle openRegularFileForWriting(const std::string &path);

// Writes the bytes over the start of the open file, then cuts the file to their length. Throws
// EWriteError("Stream write error") when the write stops short, its detail naming path and the
// system's reason; the file then holds what was written.
void replaceFileContent(int fd, std::string_view bytes, const std::string &path);

// Text as the lines of a file: CR LF, a lone CR and a lone LF each end a line, and every line is
// written followed by CR LF, the last included.
std::string textAsCrLfLines(std::string_view text);

// A file name's bytes as UTF-8 text a person can read: valid UTF-8 as it stands, any other byte
// as \xHH.
std::string readableFileName(std::string_view name);

// Text from outside (an argument, a value) to echo in a one-line message: as readableFileName,
// and control characters (C0, DEL, C1) as \xHH of their bytes too, so the line stays one line
// and cannot steer the terminal.
std::string readableText(std::string_view text);

// readableText cut to at most limit characters (an escape counting as its four), then "...",
// so that a value of any length leaves the line readable.
std::string readableTextCut(std::string_view text, std::size_t limit);

} // namespace toolkit
