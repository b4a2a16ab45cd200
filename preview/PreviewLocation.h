#pragma once

#include <functional>
#include <string>

namespace preview {

// Opens the file at a path for writing, creating it when missing and changing nothing in it, and
// closes it again. Gives 0 when that worked, the errno of a refused open, or -1 when something
// other than a regular file stands at the path.
using CreateProbe = std::function<int(const std::string &path)>;
int probeCreate(const std::string &path);

// Whether a refused open says the directory will not take the file (no permission, read-only
// file system), as opposed to something at the path that must not be written.
bool directoryRefuses(int systemError);

// Creates the directory and any missing parent with mode 0700; true when it exists afterwards.
bool makePrivateDirectory(const std::string &directory);

// Where the preview file goes for the run, as a directory ending in '/'; empty means beside the
// executable (the window's default, worked out at each refresh). That is the answer wherever
// the executable's directory lets the program create the file. Where that directory refuses it,
// the per-user cache directory (created with mode 0700) takes the file for the run, if it can.
// A directory, link or other non-regular file planted at the path beside the executable keeps
// the answer there, so the refresh reports the path as it always has.
std::string choosePreviewDirectory(const std::string &executableDirectory,
                                   const std::string &cacheDirectory,
                                   const CreateProbe &probe = probeCreate);

// choosePreviewDirectory for this program: its executable's directory and its cache directory
// (QStandardPaths::CacheLocation; needs the application's name set).
std::string previewDirectoryForRun();

} // namespace preview
