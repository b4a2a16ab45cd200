#include "preview/PreviewLocation.h"

#include "preview/AppDir.h"
#include "preview/PreviewPage.h"
#include "toolkit/Errors.h"
#include "toolkit/TextFile.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>

namespace preview {

namespace {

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
    return ::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

} // namespace

int probeCreate(const std::string &path)
{
    // The very open of the preview write, so the answer is the write's own.
    try {
        toolkit::openRegularFileForWriting(path);
        return 0;
    } catch (const toolkit::EFCreateError &error) {
        return error.systemError() == 0 ? -1 : error.systemError();
    }
}

bool directoryRefuses(int systemError)
{
    return systemError == EACCES || systemError == EPERM || systemError == EROFS;
}

bool makePrivateDirectory(const std::string &directory)
{
    if (directory.empty() || directory.front() != '/')
        return false;
    for (std::size_t end = directory.find('/', 1);; end = directory.find('/', end + 1)) {
        const std::string part = directory.substr(0, end);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (end == std::string::npos)
            break;
    }
    struct stat status
    {
    };
    return ::stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string choosePreviewDirectory(const std::string &executableDirectory,
                                   const std::string &cacheDirectory, const CreateProbe &probe)
{
    if (executableDirectory.empty())
        return {};
    const std::string besideExecutable = withSlash(executableDirectory) + previewFileName;
    const int refusal = probe(besideExecutable);
    if (!directoryRefuses(refusal) || plantedAt(besideExecutable))
        return {};
    if (cacheDirectory.empty() || !makePrivateDirectory(cacheDirectory))
        return {};
    const std::string cache = withSlash(cacheDirectory);
    return probe(cache + previewFileName) == 0 ? cache : std::string();
}

std::string previewDirectoryForRun()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return choosePreviewDirectory(GetAppDir(), QFile::encodeName(cache).toStdString());
}

} // namespace preview
