// SPDX-License-Identifier: MIT
#pragma once

#include "stylegen/StyleCode.h"

#include <optional>

// The choice kept between runs, only while the user asks for it ("Remember my choices"): an INI
// file in the user's configuration directory, named after the application.
namespace app {

// The choice stored by the last run that remembered it; nothing when none is stored. A value that
// is missing or out of range (a file edited by hand) gives the start choice's value for it.
std::optional<stylegen::StyleChoice> rememberedChoice();

// Stores the whole choice; throws toolkit::EWriteError when the file cannot be written.
void rememberChoice(const stylegen::StyleChoice &choice);

// Removes whatever was stored, so the next run starts as if nothing ever was.
void forgetChoice();

} // namespace app
