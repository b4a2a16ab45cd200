// SPDX-License-Identifier: MIT
#include "toolkit/UserDirectories.h"

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace toolkit {

// Works out a per-user directory and creates it. passwordDatabaseHome supplies the home that
// userDirectory falls back on when the environment gives no full path; userDirectory only builds
// text, and makePrivateDirectory does the creating. An empty string stands for "no such directory"
// throughout, and makePrivateDirectory refuses it with ENOENT.
std::string passwordDatabaseHome()
{
    // The reentrant call: the plain one's static entry may be overwritten by any other look-up.
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no figure to suggest.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    for (;;) {
        passwd entry {};
        passwd *found = nullptr;
        const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
        // Doubling ends at 1 MiB; a further ERANGE then gives an empty result below.
        if (error == ERANGE && buffer.size() < (std::size_t(1) << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // A user without an entry gives error 0 and a null found.
        if (error != 0 || !found || !found->pw_dir)
            return {};
        // pw_dir points into buffer, so it is copied into the returned string before buffer goes.
        return found->pw_dir;
    }
}

std::string userDirectory(const char *xdgHome, const char *home, const std::string &passwdHome,
                          std::string_view inHome, const std::string &programName)
{
    const auto full = [](const char *path) { return path && path[0] == '/'; };
    // "/" and "/home/u/" must not give "//.cache" or "/home/u//.cache".
    const auto under = [](std::string directory, std::string_view name) {
        while (!directory.empty() && directory.back() == '/')
            directory.pop_back();
        return directory + '/' + std::string(name);
    };
    if (full(xdgHome))
        return under(xdgHome, programName);
    if (full(home))
        return under(under(home, inHome), programName);
    if (passwdHome.starts_with('/'))
        return under(under(passwdHome, inHome), programName);
    return {};
}

bool makePrivateDirectory(const std::string &directory)
{
    if (directory.empty() || directory.front() != '/') {
        errno = ENOENT;
        return false;
    }
    // For "/a/b" this makes "/a", then, with end at npos, "/a/b" itself.
    for (std::size_t end = directory.find('/', 1);; end = directory.find('/', end + 1)) {
        const std::string part = directory.substr(0, end);
        // EEXIST also covers a plain file, hence the stat after the loop.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (end == std::string::npos)
            break;
    }
    struct stat status
    {
    };
    if (::stat(directory.c_str(), &status) != 0)
        return false;
    if (!S_ISDIR(status.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

} // namespace toolkit
