// SPDX-License-Identifier: MIT
#pragma once

#include "stylegen/StyleCode.h"

#include <optional>
#include <string>
#include <string_view>

// The choice kept between runs, only while the user asks for it ("Remember my choices"): a plain
// INI file in the user's configuration directory, <config>/<application name>/choices.ini, the
// configuration directory found by the XDG rules ($XDG_CONFIG_HOME when a full path, else
// ~/.config). That file alone: no system-wide or fallback file is ever read. Values are stored by
// the words the command line uses ("Type=flat", "Width=thin", "Scope=.pane") and colours as
// "#RRGGBB" or a CSS system colour name ("buttonface"); files of earlier versions, which stored
// numbers, are still read, and the next store writes them by name.
namespace app {

// The file's path; empty when there is no home directory to put it in.
std::string choiceFilePath();

// The choice a file's text holds; nothing unless it says "Remember=true". A value that is missing
// or not one this program writes (a file edited by hand, a value of another program) gives the
// start choice's value for that field alone; a missing state colour is "Automatic".
std::optional<stylegen::StyleChoice> choiceFromText(std::string_view text);

// The file's text for a choice, "Remember=true" first.
std::string choiceText(const stylegen::StyleChoice &choice);

// The choice stored by the last run that remembered it; nothing when none is stored, or when
// something other than a regular file of a sane size stands at the path (read without waiting).
std::optional<stylegen::StyleChoice> rememberedChoice();

// Stores the whole choice, replacing the file. Throws toolkit::EWriteError naming the file and
// the system's reason when it cannot be written.
void rememberChoice(const stylegen::StyleChoice &choice);

// Removes what was stored, so the next run starts as if nothing ever was. Throws
// toolkit::EWriteError when the file stays.
void forgetChoice();

} // namespace app
