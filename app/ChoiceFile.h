// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The file of the remembered choice as plain text: an INI group of "key=value" lines, read from a
// regular file only and written by replacing the file's name, never through it.
namespace app {

using IniValues = std::map<std::string, std::string, std::less<>>;

// The values of the "[General]" group (and of lines before any group), keys and values trimmed of
// blanks; the last of a key counts. Comment lines (";", "#") and other groups are passed over. A
// value that is not plain text (Qt's "@Variant(...)", "@ByteArray(...)" and the like) is left
// out: nothing in the file is ever decoded as an object.
IniValues readIniGroup(std::string_view text);

// "[General]" and one "key=value" line per entry, in the order given, each ending in LF.
std::string iniText(const std::vector<std::pair<std::string, std::string>> &entries);

// The bytes of the regular file at path when it has at most limit of them. Nothing for a missing
// or unreadable file, a symbolic link (not followed), a FIFO, socket, device or directory (opened
// without waiting, or not at all), or a larger file.
std::optional<std::string> readSmallRegularFile(const std::string &path, std::size_t limit);

// Puts the bytes at path as a new file: written in full to a temporary file beside it (mode 0600,
// the umask applied), flushed to the disk, then renamed over the name. Whatever stood at the name
// (a file with other links, a symbolic link) is replaced, never written through, and a reader
// sees the old file or the new one whole. 0, or the errno of the step that failed; the temporary
// file is then gone.
int replaceFile(const std::string &path, std::string_view bytes);

} // namespace app
