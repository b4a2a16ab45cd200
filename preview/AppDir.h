#pragma once

#include <string>

// The directory of the running executable, as the system reports it, ending in exactly one '/'.
// Worked out at each call.
std::string GetAppDir();
