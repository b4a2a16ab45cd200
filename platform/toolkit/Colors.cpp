#include "toolkit/Colors.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

#include <array>
#include <optional>

namespace {

// The classic Windows colours, for the indices that have no counterpart in a Qt palette.
constexpr std::array<TColor, 31> classicColors = {
    toolkit::rgb(212, 208, 200), //  0 scroll bar
    toolkit::rgb(58, 110, 165),  //  1 desktop
    toolkit::rgb(10, 36, 106),   //  2 active caption
    toolkit::rgb(128, 128, 128), //  3 inactive caption
    toolkit::rgb(212, 208, 200), //  4 menu
    toolkit::rgb(255, 255, 255), //  5 window
    toolkit::rgb(0, 0, 0),       //  6 window frame
    toolkit::rgb(0, 0, 0),       //  7 menu text
    toolkit::rgb(0, 0, 0),       //  8 window text
    toolkit::rgb(255, 255, 255), //  9 caption text
    toolkit::rgb(212, 208, 200), // 10 active border
    toolkit::rgb(212, 208, 200), // 11 inactive border
    toolkit::rgb(128, 128, 128), // 12 application workspace
    toolkit::rgb(10, 36, 106),   // 13 highlight
    toolkit::rgb(255, 255, 255), // 14 highlight text
    toolkit::rgb(212, 208, 200), // 15 button face
    toolkit::rgb(128, 128, 128), // 16 button shadow
    toolkit::rgb(128, 128, 128), // 17 grey text
    toolkit::rgb(0, 0, 0),       // 18 button text
    toolkit::rgb(212, 208, 200), // 19 inactive caption text
    toolkit::rgb(255, 255, 255), // 20 button highlight
    toolkit::rgb(64, 64, 64),    // 21 3-D dark shadow
    toolkit::rgb(212, 208, 200), // 22 3-D light
    toolkit::rgb(0, 0, 0),       // 23 tooltip text
    toolkit::rgb(255, 255, 225), // 24 tooltip background
    toolkit::rgb(0, 0, 0),       // 25 (unassigned)
    toolkit::rgb(0, 0, 128),     // 26 hot-tracked item
    toolkit::rgb(166, 202, 240), // 27 active caption gradient
    toolkit::rgb(192, 192, 192), // 28 inactive caption gradient
    toolkit::rgb(49, 106, 197),  // 29 highlighted menu item
    toolkit::rgb(236, 233, 216), // 30 menu bar
};

std::optional<QPalette::ColorRole> paletteRole(int index)
{
    switch (index) {
    case 15:
        return QPalette::Button;
    case 5:
        return QPalette::Base;
    case 8:
        return QPalette::Text;
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 16:
        return QPalette::Dark;
    case 18:
        return QPalette::ButtonText;
    case 20:
        return QPalette::Light;
    case 21:
        return QPalette::Shadow;
    case 22:
        return QPalette::Midlight;
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    default:
        return std::nullopt;
    }
}

// The scroll bar's track grey lies halfway between the button face and the button shadow, as on
// Windows (#F0F0F0, #C8C8C8, #A0A0A0): darker than the face, so a face-coloured thumb shows on it.
TColor scrollBarTrack(const QPalette &palette)
{
    const QColor face = palette.color(QPalette::Active, QPalette::Button);
    const QColor shadow = palette.color(QPalette::Active, QPalette::Dark);
    const auto mid = [](int a, int b) { return (a + b) / 2; };
    return toolkit::rgb(mid(face.red(), shadow.red()), mid(face.green(), shadow.green()),
                        mid(face.blue(), shadow.blue()));
}

} // namespace

TColor ColorToRGB(TColor color)
{
    if (color >= 0)
        return color;
    const int index = color & 0xFF;
    if (index == 0)
        return scrollBarTrack(QApplication::palette());
    if (const auto role = paletteRole(index)) {
        // Read at every call so that a change of the colour scheme shows at the next refresh.
        const QColor c = QApplication::palette().color(QPalette::Active, *role);
        return toolkit::rgb(c.red(), c.green(), c.blue());
    }
    if (index < static_cast<int>(classicColors.size()))
        return classicColors[static_cast<std::size_t>(index)];
    return toolkit::clBlack;
}

namespace toolkit {

TColor classicColorToRGB(TColor color)
{
    if (color >= 0)
        return color;
    const auto index = static_cast<std::size_t>(color & 0xFF);
    return index < classicColors.size() ? classicColors[index] : clBlack;
}

QColor toQColor(TColor color)
{
    const TColor value = ColorToRGB(color);
    return QColor(redOf(value), greenOf(value), blueOf(value));
}

} // namespace toolkit
