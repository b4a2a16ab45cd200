// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// The program's per-user directories (its cache, its configuration), found the same way for each.
namespace toolkit {

// The home directory the password database gives the user running the program; empty when it
// gives none.
std::string passwordDatabaseHome();

// A per-user directory of the program by the XDG rules: <xdgHome>/<programName> when xdgHome (the
// value of $XDG_CACHE_HOME, $XDG_CONFIG_HOME, ...) is a full path, a relative or empty one being
// ignored; else <home>/<inHome>/<programName> (inHome: ".cache", ".config", ...), the home being
// $HOME when it is a full path, else the password database's. Empty when there is no home at all,
// so nothing ever lands under "/.config" for want of one.
std::string userDirectory(const char *xdgHome, const char *home, const std::string &passwdHome,
                          std::string_view inHome, const std::string &programName);

// Creates the directory and any missing parent with mode 0700 (the umask applied); true when it
// exists afterwards. On false, errno says why (ENOTDIR when something else stands there).
bool makePrivateDirectory(const std::string &directory);

} // namespace toolkit
