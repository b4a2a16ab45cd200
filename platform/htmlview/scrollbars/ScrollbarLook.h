// SPDX-License-Identifier: MIT
#pragma once

#include "htmlview/scrollbars/ScrollbarColors.h"

#include <QColor>

namespace htmlview {

// One arrow button of a bar the page draws for itself: a flat box, with no glyph, as Chromium
// draws a ::-webkit-scrollbar-button the rules style.
struct WebKitButton
{
    int length = 0;      // along the bar, pixels at 96 dpi; 0: no button
    QColor background;   // invalid: see-through
    int border = 0;      // the border width, the same on every side
    QColor borderColour; // invalid: none drawn
    QColor hover;        // under the pointer; invalid: the background
    QColor pressed;      // held down; invalid: the hover colour, else the background

    bool operator==(const WebKitButton &other) const = default;
};

// The bar a page draws for itself with the ::-webkit-scrollbar pseudo-elements: the bar's
// background over its whole length, the buttons the rules give it, a thumb as wide as the bar.
struct WebKitBar
{
    int width = 0;       // pixels at 96 dpi
    QColor background;   // ::-webkit-scrollbar; invalid: nothing drawn
    QColor thumb;        // invalid: no thumb drawn
    QColor hover;        // the thumb under the pointer; invalid: the thumb's colour
    QColor pressed;      // the thumb held down; invalid: the hover colour, else the thumb's
    int thumbRadius = 0; // pixels at 96 dpi
    QColor corner;       // ::-webkit-scrollbar-corner; invalid: the browser's white square
    int height = 0;      // the horizontal bar's thickness; 0: unset, the browser's 15
    QColor track;        // ::-webkit-scrollbar-track, between the buttons; invalid: none
    int trackRadius = 0;
    QColor trackPiece;         // ::-webkit-scrollbar-track-piece, either side of the thumb
    int thumbBorder = 0;       // the thumb's border width, the same on every side
    QColor thumbBorderColour;  // invalid: none drawn
    bool thumbClipped = false; // background-clip: the thumb's colour only inside its border
    int thumbMinLength = 0;    // the thumb's min-height (min-width on the horizontal bar)
    // The bar's, the track's and the track pieces' colours while the pointer is over the bar
    // (over the piece, for a piece) and while a part of it is held; invalid: as at rest.
    QColor backgroundHover, backgroundPressed;
    QColor trackHover, trackPressed;
    QColor trackPieceHover, trackPiecePressed;
    // The buttons in the order they lie along the bar: back and forward at its start, back and
    // forward at its end.
    WebKitButton backStart, forwardStart, backEnd, forwardEnd;
    // A radius given as a percentage of each side (the thumb's or the track's own box), which
    // rounds a long thumb into an ellipse; 0: the radius in pixels above holds.
    double thumbRadiusPercent = 0;
    double trackRadiusPercent = 0;

    int buttonsBefore() const { return backStart.length + forwardStart.length; }
    int buttonsAfter() const { return backEnd.length + forwardEnd.length; }

    bool operator==(const WebKitBar &other) const = default;
};

// How the page's scroll bars look: which kind of bar, and its colours. A value the style draws
// from; a view hands a new one to its style when the page or the palette changes.
struct ScrollbarLook
{
    // Classic: the 3-D bar of the Internet Explorer properties. Standard: the flat bar today's
    // browsers draw for a two-colour scrollbar-color on the root element. WebKit: the bar the
    // page's ::-webkit-scrollbar rules describe, where the root sets neither scrollbar-color
    // nor scrollbar-width.
    enum class Kind { Classic, Standard, WebKit };

    Kind kind = Kind::Classic;
    ScrollbarColors classic = ScrollbarColors::systemDefaults();
    // Meaningful for Standard only. held: the thumb's (and a held arrow's) colour while held
    // down, where it is fixed (the browser's own bar); invalid: worked out from thumb and track.
    QColor thumb;
    QColor track;
    QColor held;
    // The root's scrollbar-width, for Standard: the full bar, the browser's thin one, or no bar
    // at all while the page still scrolls. None also for a Classic bar that the page's
    // ::-webkit-scrollbar rules hide.
    enum class Width { Auto, Thin, None };
    Width width = Width::Auto;
    // Meaningful for WebKit only: the vertical bar, and the horizontal one (the rules with
    // :horizontal or :vertical apply to one of them only).
    WebKitBar webkit;
    WebKitBar webkitHorizontal;
    // Classic only: the thickness the page's ::-webkit-scrollbar rules give a bar whose buttons
    // they style, in pixels at 96 dpi; 0: the classic 16.
    int classicWidth = 0;
    // The viewport's overflow along each axis, from the root (or body, where the root leaves it
    // visible): a bar only where the page overflows, the bar always, or no bar and no
    // scrolling that way.
    enum class Overflow { Auto, Scroll, Hidden };
    Overflow overflowX = Overflow::Auto;
    Overflow overflowY = Overflow::Auto;
    // The root's scrollbar-gutter: room for the vertical bar kept at the right (and, with
    // both-edges, as much at the left) even where the page does not overflow, painted in the
    // canvas.
    enum class Gutter { Auto, Stable, BothEdges };
    Gutter gutter = Gutter::Auto;
    // The browser's own background beneath the page: white, or its dark canvas when the page
    // is drawn in a dark scheme. Always opaque.
    QColor base = QColor(Qt::white);
    // What shows through wherever a bar, its parts or the corner are see-through: the root's
    // background as it paints under the bars, over the base. Always opaque.
    QColor canvas = QColor(Qt::white);

    // Chromium's own standard bar, where a page written for today's browsers gives its bars no
    // colours, in the light and the dark scheme (measured from its rendering).
    static QColor standardThumb(bool dark)
    {
        return dark ? QColor(0x9F, 0x9F, 0x9F) : QColor(0x8B, 0x8B, 0x8B);
    }
    static QColor standardTrack(bool dark)
    {
        return dark ? QColor(0x2C, 0x2C, 0x2C) : QColor(0xFC, 0xFC, 0xFC);
    }
    static QColor standardHeld(bool dark)
    {
        return dark ? QColor(0xD1, 0xD1, 0xD1) : QColor(0x63, 0x63, 0x63);
    }
    // Chromium's canvas in the dark scheme.
    static QColor darkBase() { return QColor(0x12, 0x12, 0x12); }

    bool operator==(const ScrollbarLook &other) const = default;
};

} // namespace htmlview
