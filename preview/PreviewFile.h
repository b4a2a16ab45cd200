// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/TextFile.h"

#include <chrono>
#include <string>
#include <string_view>

namespace preview {

// The preview file, written and held. Every window started from the same executable writes the
// same file; each takes an exclusive advisory lock on it for the write and keeps it while the
// object lives, so its pane can read back its own page before any other window writes.
// For the run: the preview file at failingPath is written there because triedPath, tried first,
// refused it for the given reason; a failure to write failingPath then names both. An empty
// triedPath forgets it.
void notePlaceTriedBefore(const std::string &failingPath, const std::string &triedPath,
                          const std::string &reason);

class HeldPreviewFile
{
public:
    // How long a write waits for another window to let go of the file before giving up. Windows
    // hold it for well under a millisecond each, but a busy one may take it again and again.
    static constexpr std::chrono::milliseconds patience { 1000 };

    // Writes the text as lines (toolkit::textAsCrLfLines) to path, over the old content, under
    // the lock. Throws EFCreateError("Cannot create file <path>") when the path is not a
    // full path, is not a regular file of the user's own with one link, cannot be opened, or
    // stays locked for longer than `patience`; EWriteError("Stream write error") when the write
    // stops short. The error's detail says why, and names the place noted by
    // notePlaceTriedBefore for this path.
    static HeldPreviewFile write(std::string_view text, const std::string &path);

    struct FileAndBytes
    {
        toolkit::FileHandle file;
        std::string bytes;
    };

    // The bytes written, as they stand in the file while it is held.
    const std::string &bytes() const { return FBytes; }

    HeldPreviewFile(HeldPreviewFile &&) noexcept = default;
    HeldPreviewFile &operator=(HeldPreviewFile &&) noexcept = default;

private:
    HeldPreviewFile(toolkit::FileHandle file, std::string bytes)
        : FFile(std::move(file))
        , FBytes(std::move(bytes))
    {
    }

    toolkit::FileHandle FFile; // closing it lets go of the lock
    std::string FBytes;
};

} // namespace preview
