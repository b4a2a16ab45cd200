// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// The directory of the running executable, from the system's link to it (/proc/self/exe, not
// the command line), as raw bytes, ending in exactly one '/'. Empty when the system does not
// tell. Worked out at each call.
std::string GetAppDir();
