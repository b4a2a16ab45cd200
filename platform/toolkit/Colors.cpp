// SPDX-License-Identifier: MIT
#include "toolkit/Colors.h"

#include "toolkit/SystemColors.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace {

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
    const auto row = toolkit::systemColorRow(color & 0xFF);
    if (!row)
        return toolkit::clBlack;
    switch (row->source) {
    case toolkit::SystemColorSource::Track:
        return scrollBarTrack(QApplication::palette());
    case toolkit::SystemColorSource::Palette: {
        // Read at every call so that a change of the colour scheme shows at the next refresh.
        const QColor c = QApplication::palette().color(QPalette::Active, row->role);
        return toolkit::rgb(c.red(), c.green(), c.blue());
    }
    case toolkit::SystemColorSource::Classic:
        break;
    }
    return row->classic;
}

namespace toolkit {

TColor classicColorToRGB(TColor color)
{
    if (color >= 0)
        return color;
    const auto row = systemColorRow(color & 0xFF);
    return row ? row->classic : clBlack;
}

QColor toQColor(TColor color)
{
    const TColor value = ColorToRGB(color);
    return QColor(redOf(value), greenOf(value), blueOf(value));
}

} // namespace toolkit
