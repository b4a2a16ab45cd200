// SPDX-License-Identifier: MIT
#pragma once

#include "stylegen/StyleCode.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace app {

struct CommandLine
{
    enum class Action { StartWindow, Help, Version, Print, Error };
    // Where --print takes the system colours from: the palette a window of this program gets on
    // this desktop, or the classic Windows table, the same everywhere.
    enum class Palette { Desktop, Classic };
    Action action = Action::StartWindow;
    // Help: the help text; Version: the version text; Error: the lines for standard error. Each
    // ends in a line break.
    QString message;
    stylegen::StyleChoice print = stylegen::startChoice;
    Palette palette = Palette::Desktop;
    // --contrast: the ratios on standard error after the text, exit code 3 when one is below 3:1.
    bool contrast = false;
    // Qt's own options as given, without their dashes, in order, with their values (empty for a
    // switch). QApplication reads them from the real arguments; these say what it will try.
    QList<std::pair<QString, QString>> qtOptions;

    // The value of the last of Qt's options of that name; empty when not given.
    QString qtOption(const QString &name) const;
};

// The arguments as text: valid UTF-8 as it stands, any other byte as \xHH (no option or value
// of ours has such bytes, and an echo of one then shows what was typed).
QStringList argumentsAsText(int argc, char *argv[]);

// Reads the arguments, the program's name first. An option given twice takes its last value.
// Qt's own options for GUI programs are left to QApplication: alone, they open the window.
CommandLine parseCommandLine(const QStringList &arguments);

// Answers a command line that does not open the window, on standard output or standard error,
// without a display, and gives the exit code: 0 done, 1 the output could not be written, 2 a bad
// option or value, 3 --contrast found a ratio below 3:1. programPath is argv[0], for the
// QApplication --print may need.
int answerCommandLine(const CommandLine &line, char *programPath);

} // namespace app
