#pragma once

#include "stylegen/StyleCode.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace app {

struct CommandLine
{
    enum class Action { StartWindow, Help, Version, Print, Error };
    Action action = Action::StartWindow;
    // Help: the help text; Version: the version line; Error: the one line for standard error.
    // Each ends in a line break.
    QString message;
    stylegen::StyleChoice print = stylegen::startChoice;
};

// Reads the arguments, the program's name first. A QCoreApplication must exist (for the help
// text). An option given twice takes its last value. Qt's own options for GUI programs are left
// to QApplication: alone, they open the window.
CommandLine parseCommandLine(const QStringList &arguments);

// The command-line front end. With no arguments (or only Qt's): nothing, and the caller opens
// the window.
// Otherwise it answers on standard output or standard error, without a display, and gives the
// exit code: 0 done, 1 the output could not be written, 2 a bad option or value.
std::optional<int> runCommandLine(int argc, char *argv[]);

} // namespace app
