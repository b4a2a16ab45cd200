#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// Writes text as lines to a file: CR LF, a lone CR and a lone LF each end a line, and every line
// is written followed by CR LF, the last included. The file is created or truncated, written in
// one go and closed. A path that is a symbolic link is not written through.
// Throws EFCreateError("Cannot create file <path>") or EWriteError("Stream write error").
void saveTextToFile(std::string_view text, const std::string &path);

// The bytes saveTextToFile writes for the text.
std::string textAsCrLfLines(std::string_view text);

} // namespace toolkit
