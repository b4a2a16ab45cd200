#pragma once

#include "toolkit/Colors.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The colours the window's pickers start with (its layout sets them); --print takes them for the
// colours left out. Three are system colours, resolved from the palette when the text is made.
namespace startColor {
inline constexpr TColor scrollbar = toolkit::clBtnFace;
inline constexpr TColor arrow = toolkit::clBlack;
inline constexpr TColor border = toolkit::clBtnShadow;
inline constexpr TColor background = toolkit::clScrollBar;
} // namespace startColor

struct PrintOptions
{
    std::int32_t typeIndex = 0;
    TColor scrollbar = startColor::scrollbar;
    TColor arrow = startColor::arrow;
    TColor border = startColor::border;
    TColor background = startColor::background;
    bool modern = false;
};

struct CommandLine
{
    enum class Action { StartWindow, Help, Version, Print, Error };
    Action action = Action::StartWindow;
    // Help: the help text; Version: the version line; Error: the one line for standard error.
    // Each ends in a line break.
    QString message;
    PrintOptions print;
};

// Reads the arguments, the program's name first. A QCoreApplication must exist (for the help
// text). An option given twice takes its last value. Qt's own options for GUI programs are left
// to QApplication: alone, they open the window.
CommandLine parseCommandLine(const QStringList &arguments);

// The style text "Copy to Clipboard" would copy for the choices; system colours are resolved
// from the application's palette now.
std::string printedStyleText(const PrintOptions &options);

// The command-line front end. With no arguments (or only Qt's): nothing, and the caller opens
// the window.
// Otherwise it answers on standard output or standard error, without a display, and gives the
// exit code: 0 done, 1 the output could not be written, 2 a bad option or value.
std::optional<int> runCommandLine(int argc, char *argv[]);

} // namespace app
