// SPDX-License-Identifier: MIT
#include "preview/PreviewFile.h"

#include "toolkit/Errors.h"

#include <cerrno>
#include <sys/file.h>
#include <thread>
#include <utility>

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

namespace {

std::pair<std::string, std::string> &placeTriedBefore()
{
    static std::pair<std::string, std::string> place;
    return place;
}

HeldPreviewFile::FileAndBytes writeAndHold(std::string_view text, const std::string &path,
                                           std::chrono::milliseconds patience)
{
    // A relative path would land wherever the program happens to run.
    if (path.empty() || path.front() != '/') {
        toolkit::EFCreateError error("Cannot create file " + toolkit::readableFileName(path));
        error.setDetail("It is not a full path.");
        throw error;
    }
    std::string bytes = toolkit::textAsCrLfLines(text);
    toolkit::FileHandle file = toolkit::openRegularFileForWriting(path);
    if (!lockWithin(file.get(), patience)) {
        toolkit::EFCreateError error("Cannot create file " + toolkit::readableFileName(path),
                                     EWOULDBLOCK);
        error.setDetail("Another program keeps it locked.");
        throw error;
    }
    toolkit::replaceFileContent(file.get(), bytes, path);
    return { std::move(file), std::move(bytes) };
}

} // namespace

void notePlaceTriedBefore(const std::string &failingPath, const std::string &triedPath,
                          const std::string &reason)
{
    placeTriedBefore() = { failingPath,
                           triedPath.empty() ? std::string()
                                             : "Also tried " + toolkit::readableFileName(triedPath)
                                   + ": " + reason };
}

HeldPreviewFile HeldPreviewFile::write(std::string_view text, const std::string &path)
{
    try {
        auto [file, bytes] = writeAndHold(text, path, patience);
        return HeldPreviewFile(std::move(file), std::move(bytes));
    } catch (toolkit::Exception &error) {
        // The user learns every place that refused the file, not only the last one.
        if (const auto &[failing, tried] = placeTriedBefore(); failing == path)
            error.addDetail(tried);
        throw;
    }
}

} // namespace preview
