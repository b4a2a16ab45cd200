// SPDX-License-Identifier: MIT
#include "preview/PreviewLocation.h"

#include "preview/AppDir.h"
#include "preview/PreviewFile.h"
#include "preview/PreviewPage.h"
#include "toolkit/Errors.h"
#include "toolkit/TextFile.h"
#include "toolkit/UserDirectories.h"

#include "toolkit/Product.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace preview {

namespace {

// Decides which directory takes the preview file for a run. previewDirectoryForRun gathers the
// cache directory, the executable's directory and whether the copy is installed;
// choosePreviewPlace weighs them, trying places with the probe it is given. An empty directory in
// its answer means beside the executable. A cache that failed as well is handed to
// notePlaceTriedBefore, so that a later write error can name both places.
std::string withSlash(std::string directory)
{
    if (directory.empty() || directory.back() != '/')
        directory += '/';
    return directory;
}

// Something that is not a regular file already stands at the path.
bool plantedAt(const std::string &path)
{
    struct stat status
    {
    };
    // lstat judges a link itself, so even a link to a regular file counts as planted.
    return ::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

} // namespace

int probeCreate(const std::string &path)
{
    // The very open of the preview write, so the answer is the write's own.
    try {
        // The returned handle is dropped at once, but a file this open created stays behind.
        toolkit::openRegularFileForWriting(path);
        return 0;
    } catch (const toolkit::EFCreateError &error) {
        // An error without an errno becomes -1, since 0 would read as success.
        return error.systemError() == 0 ? -1 : error.systemError();
    }
}

bool directoryRefuses(int systemError)
{
    return systemError == EACCES || systemError == EPERM || systemError == EROFS;
}

bool isInstalledCopy(const std::string &executableDirectory, const std::string &binDir,
                     const std::string &dataDir)
{
    std::string directory = executableDirectory;
    // GetAppDir's answer ends in '/', which would defeat the comparisons below; a lone "/" is
    // kept.
    while (directory.size() > 1 && directory.back() == '/')
        directory.pop_back();
    if (directory.empty() || directory.front() != '/' || binDir.empty())
        return false;
    std::string prefix;
    if (binDir.front() == '/') {
        // An absolute layout names its data directory in full as well.
        if (directory != binDir || !dataDir.starts_with('/'))
            return false;
    } else {
        // The leading slash makes whole names match: with "bin", "/usr/bin" gives the prefix
        // "/usr", while "/usr/sbin" does not match.
        const std::string tail = '/' + binDir;
        if (!directory.ends_with(tail))
            return false;
        prefix = directory.substr(0, directory.size() - tail.size());
    }
    const std::string data = dataDir.starts_with('/') ? dataDir : prefix + '/' + dataDir;
    struct stat status
    {
    };
    const std::string desktopEntry = data + "/applications/" + toolkit::applicationId + ".desktop";
    return ::stat(desktopEntry.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string userCacheDirectory(const char *xdgCacheHome, const char *home,
                               const std::string &passwdHome, const std::string &programName)
{
    return toolkit::userDirectory(xdgCacheHome, home, passwdHome, ".cache", programName);
}

PreviewPlace choosePreviewPlace(const std::string &executableDirectory,
                                const std::string &cacheDirectory, const CreateProbe &probe,
                                bool installed)
{
    // No probe on this path. An installed copy without a usable cache path falls through to the
    // portable rules.
    if (installed && cacheDirectory.starts_with('/')) {
        // Even when the cache cannot be made, the write's error then names the path it tried.
        toolkit::makePrivateDirectory(cacheDirectory);
        return { withSlash(cacheDirectory), {}, {} };
    }
    if (executableDirectory.empty())
        return {};
    const std::string besideExecutable = withSlash(executableDirectory) + previewFileName;
    const int refusal = probe(besideExecutable);
    // Success (0) and -1 also end here, as neither is a refusal by the directory. The errno alone
    // is not enough: something planted at the path can give EACCES too.
    if (!directoryRefuses(refusal) || plantedAt(besideExecutable))
        return {};
    // Beside the executable it is, and its write will fail: with the reason the cache gave too.
    if (cacheDirectory.empty())
        return { {}, "the cache directory", "There is no home directory." };
    const std::string cache = withSlash(cacheDirectory);
    // errno is still the one makePrivateDirectory left, so no other call may come between.
    if (!toolkit::makePrivateDirectory(cacheDirectory))
        return { {}, cache, toolkit::systemReason(errno) };
    const int cacheRefusal = probe(cache + previewFileName);
    // Unlike beside the executable, any failure counts here, because there is no further place to
    // try. A -1 carries no errno to turn into text, hence the fixed reason.
    if (cacheRefusal != 0)
        return { {},
                 cache + previewFileName,
                 cacheRefusal > 0 ? toolkit::systemReason(cacheRefusal)
                                  : std::string("It is not a regular file.") };
    return { cache, {}, {} };
}

std::string choosePreviewDirectory(const std::string &executableDirectory,
                                   const std::string &cacheDirectory, const CreateProbe &probe,
                                   bool installed)
{
    return choosePreviewPlace(executableDirectory, cacheDirectory, probe, installed).directory;
}

std::string previewDirectoryForRun()
{
    // getenv may give null for either variable; userDirectory checks for that before reading them.
    const std::string cache = userCacheDirectory(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"),
                                                 toolkit::passwordDatabaseHome(),
                                                 QCoreApplication::applicationName().toStdString());
    const std::string appDir = GetAppDir();
    const PreviewPlace place = choosePreviewPlace(
        appDir, cache, probeCreate,
        isInstalledCopy(appDir, LUMIVANE_INSTALL_BINDIR, LUMIVANE_INSTALL_DATADIR));
    // Called on success too: an empty alsoTried clears a note left by an earlier call.
    // HeldPreviewFile::write compares this path as text, so it must be spelled just as the write's
    // path is.
    notePlaceTriedBefore(withSlash(appDir) + previewFileName, place.alsoTried,
                         place.alsoTriedReason);
    return place.directory;
}

} // namespace preview
