#pragma once

#include "toolkit/Colors.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <utility>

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
    // Where --print takes the system colours from: the palette a window of this program gets on
    // this desktop, or the classic Windows table, the same everywhere.
    enum class Palette { Desktop, Classic };
    Action action = Action::StartWindow;
    // Help: the help text; Version: the version text; Error: the lines for standard error. Each
    // ends in a line break.
    QString message;
    PrintOptions print;
    Palette palette = Palette::Desktop;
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

// The style text "Copy to Clipboard" would copy for the choices; system colours are resolved
// from the application's palette now.
std::string printedStyleText(const PrintOptions &options);

// Answers a command line that does not open the window, on standard output or standard error,
// without a display, and gives the exit code: 0 done, 1 the output could not be written, 2 a bad
// option or value. programPath is argv[0], for the QApplication --print may need.
int answerCommandLine(const CommandLine &line, char *programPath);

} // namespace app
