// SPDX-License-Identifier: MIT
#include "preview/AppDir.h"

#include <unistd.h>

std::string GetAppDir()
{
    // The link's bytes as they stand: a directory name need not be valid in any encoding.
    std::string exe(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size());
        if (n < 0)
            return {};
        if (static_cast<std::size_t>(n) < exe.size()) {
            exe.resize(static_cast<std::size_t>(n));
            break;
        }
        exe.resize(exe.size() * 2);
    }
    const std::size_t slash = exe.rfind('/');
    if (exe.empty() || exe.front() != '/' || slash == std::string::npos)
        return {};
    return exe.substr(0, slash + 1);
}
