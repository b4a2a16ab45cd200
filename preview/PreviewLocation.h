// SPDX-License-Identifier: MIT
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

// Whether the executable is an installed copy: it sits in the install layout's bin directory,
// with the program's installed data beside it (<prefix>/<datadir>/applications/<id>.desktop).
// binDir and dataDir are the layout's directories relative to the prefix (or bin absolute).
bool isInstalledCopy(const std::string &executableDirectory, const std::string &binDir,
                     const std::string &dataDir);

// The per-user cache directory of the program, by the XDG rules (toolkit::userDirectory):
// $XDG_CACHE_HOME when it is a full path (a relative or empty one is ignored), else <home>/.cache,
// the home being $HOME when it is a full path, else the password database's. Empty when there is
// no home at all.
std::string userCacheDirectory(const char *xdgCacheHome, const char *home,
                               const std::string &passwdHome, const std::string &programName);

// Where the preview file goes for the run, as a directory ending in '/'; empty means beside the
// executable (the window's default, worked out at each refresh).
// An installed copy never writes beside its executable: the per-user cache directory (created
// with mode 0700) takes the file, and errors name the path there, even for root.
// A portable copy (a build tree, a copied folder) keeps the file beside it wherever that
// directory lets the program create the file. Where that directory refuses it, the cache
// directory takes the file for the run, if it can. A directory, link or other non-regular file
// planted at the path beside the executable keeps the answer there, so the refresh reports the
// path as it always has.
std::string choosePreviewDirectory(const std::string &executableDirectory,
                                   const std::string &cacheDirectory,
                                   const CreateProbe &probe = probeCreate, bool installed = false);

// choosePreviewDirectory's answer, with the place tried before it was taken when that place
// refused the file too (the cache, when the directory beside the executable refuses): its path,
// or a description when there is none, and the reason.
struct PreviewPlace
{
    std::string directory;
    std::string alsoTried;
    std::string alsoTriedReason;
};
PreviewPlace choosePreviewPlace(const std::string &executableDirectory,
                                const std::string &cacheDirectory,
                                const CreateProbe &probe = probeCreate, bool installed = false);

// choosePreviewDirectory for this program: its executable's directory, whether it is installed,
// and its cache directory (needs the application's name set).
std::string previewDirectoryForRun();

} // namespace preview
