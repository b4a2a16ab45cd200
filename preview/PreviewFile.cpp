// SPDX-License-Identifier: MIT
#include "preview/PreviewFile.h"

#include "toolkit/Errors.h"

#include <cerrno>
#include <sys/file.h>
#include <thread>

namespace preview {

namespace {

// Takes the exclusive lock, retrying with growing pauses; false if it is still held by someone
// else after `patience`. Never waits unbounded, whatever holds the file.
bool lockWithin(int fd, std::chrono::milliseconds patience)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + patience;
    std::chrono::microseconds pause { 100 };
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(pause);
        // Short pauses: a window that keeps taking the lock must not starve this one.
        pause = std::min(pause * 2, std::chrono::microseconds { 1000 });
    }
}

} // namespace

HeldPreviewFile HeldPreviewFile::write(std::string_view text, const std::string &path)
{
    // A relative path would land wherever the program happens to run.
    if (path.empty() || path.front() != '/')
        throw toolkit::EFCreateError("Cannot create file " + toolkit::readableFileName(path));
    const std::string bytes = toolkit::textAsCrLfLines(text);
    toolkit::FileHandle file = toolkit::openRegularFileForWriting(path);
    if (!lockWithin(file.get(), patience))
        throw toolkit::EFCreateError("Cannot create file " + toolkit::readableFileName(path),
                                     EWOULDBLOCK);
    toolkit::replaceFileContent(file.get(), bytes);
    return HeldPreviewFile(std::move(file), bytes);
}

} // namespace preview
