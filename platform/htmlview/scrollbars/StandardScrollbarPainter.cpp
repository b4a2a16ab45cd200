// SPDX-License-Identifier: MIT
#include "htmlview/scrollbars/StandardScrollbarPainter.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace htmlview {

namespace {

// Where Chromium puts an arrow along its button, from the centre (rounded down) towards the
// bar's end, per arrow: up, down, left, right. Measured from its 15-pixel bar: the up arrow sits
// a pixel towards the track, the left one centred, the right one a pixel and the down one two
// pixels towards the bar's start; from its 10-pixel thin bar: up and right a pixel towards the
// bar's end, down and left centred.
struct ArrowShifts
{
    int up, down, left, right;
};
constexpr ArrowShifts fullArrowShifts { 1, -2, 0, -1 };
constexpr ArrowShifts thinArrowShifts { 1, 0, 0, 1 };

// An arrow triangle in its button: a base across the bar, inset like the thumb, half as high
// as wide. The full bar's base is made odd, for a 1-pixel tip; the thin bar keeps its even base
// and a 2-pixel tip, as Chromium draws each. Drawn row by row so its edges are crisp steps, as
// the browser draws them.
void drawTriangle(QPainter &painter, const QRect &button, Qt::ArrowType direction, int inset,
                  bool thin, const QColor &colour)
{
    if (button.isEmpty())
        return;
    const bool vertical = direction == Qt::UpArrow || direction == Qt::DownArrow;
    const int across = vertical ? button.width() : button.height();
    const int along = vertical ? button.height() : button.width();
    int base = across - 2 * inset;
    if (base < 1)
        return;
    if (!thin)
        base -= 1 - base % 2;
    const int tip = 2 - base % 2;
    const int height = (base + 1) / 2;
    const ArrowShifts &shifts = thin ? thinArrowShifts : fullArrowShifts;
    int shift = shifts.left;
    switch (direction) {
    case Qt::UpArrow:
        shift = shifts.up;
        break;
    case Qt::DownArrow:
        shift = shifts.down;
        break;
    case Qt::RightArrow:
        shift = shifts.right;
        break;
    default:
        break;
    }
    const int start = std::clamp((along - height) / 2 + shift, 0, std::max(0, along - height));
    const bool tipFirst = direction == Qt::UpArrow || direction == Qt::LeftArrow;
    for (int i = 0; i < height; ++i) {
        // Rows go top to bottom (left to right); step is the row's distance from the tip.
        const int step = tipFirst ? i : height - 1 - i;
        const int width = 2 * step + tip;
        const int offset = (across - width) / 2;
        const QRect row = vertical
            ? QRect(button.left() + offset, button.top() + start + i, width, 1)
            : QRect(button.left() + start + i, button.top() + offset, 1, width);
        painter.fillRect(row, colour);
    }
}

// The inset of the thumb and of the arrow triangles from the bar's edges: 3 pixels at 96 dpi,
// 2 on the thin bar.
int insetOf(const ScrollbarParts &parts, bool thin)
{
    return std::max(1, static_cast<int>(std::lround((thin ? 2 : 3) * parts.scale)));
}

// How much of each pixel Chromium's thumb covers at its rounded ends, at 96 dpi, out of 255,
// read from its rendering: a disc as thick as the thumb, split across its middle; the first
// rows for the start of a thumb running down (columns for one running across), the others for
// its end.
struct CapCoverage
{
    int thickness;
    int startRowsDown;
    int startRowsAcross;    // the end takes thickness / 2 rows (columns) either way
    const quint8 *coverage; // thickness x thickness, row by row
    quint8 at(int row, int column) const { return coverage[row * thickness + column]; }
};

// The full bar's 9-pixel thumb: rows 0-4 for the start of a thumb running down, rows 5-8 for
// its end, and columns 0-3 and 5-8 for a thumb running across. Its rasteriser leaves the disc a
// little lopsided; drawing the same coverage makes the two bars equal where QPainter's
// antialiasing would be up to 40 levels off.
constexpr int capThickness = 9;
constexpr std::array<std::array<quint8, capThickness>, capThickness> capCoverage = { {
    { 0, 9, 145, 220, 246, 219, 142, 9, 0 },
    { 55, 215, 255, 255, 255, 255, 255, 215, 49 },
    { 130, 255, 255, 255, 255, 255, 255, 255, 126 },
    { 215, 255, 255, 255, 255, 255, 255, 255, 200 },
    { 249, 255, 255, 255, 255, 255, 255, 255, 240 },
    { 215, 255, 255, 255, 255, 255, 255, 255, 200 },
    { 130, 255, 255, 255, 255, 255, 255, 255, 125 },
    { 6, 205, 255, 255, 255, 255, 255, 209, 6 },
    { 0, 9, 142, 219, 246, 220, 142, 9, 0 },
} };
constexpr CapCoverage fullCap { capThickness, capThickness / 2 + 1, capThickness / 2,
                                &capCoverage[0][0] };

// The thin bar's 6-pixel thumb: a symmetric disc, three rows (columns) at each end.
constexpr int thinCapThickness = 6;
constexpr std::array<std::array<quint8, thinCapThickness>, thinCapThickness> thinCapCoverage = { {
    { 24, 162, 232, 232, 162, 24 },
    { 167, 255, 255, 255, 255, 167 },
    { 240, 255, 255, 255, 255, 240 },
    { 240, 255, 255, 255, 255, 240 },
    { 167, 255, 255, 255, 255, 167 },
    { 24, 162, 232, 232, 162, 24 },
} };
constexpr CapCoverage thinCap { thinCapThickness, thinCapThickness / 2, thinCapThickness / 2,
                                &thinCapCoverage[0][0] };

// A channel of `over` laid on `under` at `coverage` of 255, rounded to the nearest level.
int blend(int over, int under, int coverage)
{
    return (over * coverage + under * (255 - coverage) + 127) / 255;
}

// A see-through colour laid on an opaque one as Chromium's rasteriser lays it, in 8 bits: the
// colour premultiplied by its alpha and rounded, plus what lies beneath scaled by 256 minus the
// alpha and cut to whole levels. Exact blending lands a level off it on some channels.
QColor sourceOver(const QColor &over, const QColor &under)
{
    const int a = over.alpha();
    const auto channel = [a](int top, int bottom) {
        return std::min(255, (top * a + 127) / 255 + ((bottom * (256 - a)) >> 8));
    };
    return QColor(channel(over.red(), under.red()), channel(over.green(), under.green()),
                  channel(over.blue(), under.blue()));
}

// The thumb with Chromium's ends, over an opaque track; false when the thumb is not the size the
// coverage was read at.
bool paintMeasuredThumb(QPainter &painter, const QRect &body, bool horizontal, double scale,
                        const CapCoverage &cap, const QColor &thumb, const QColor &track)
{
    const int across = horizontal ? body.height() : body.width();
    const int along = horizontal ? body.width() : body.height();
    const int size = cap.thickness;
    if (scale != 1.0 || across != size || along < size || thumb.alpha() != 255
        || track.alpha() != 255)
        return false;
    const int startRows = horizontal ? cap.startRowsAcross : cap.startRowsDown;
    const int endRows = size / 2;
    painter.fillRect(horizontal ? body.adjusted(startRows, 0, -endRows, 0)
                                : body.adjusted(0, startRows, 0, -endRows),
                     thumb);
    for (int i = 0; i < size; ++i) {
        if (i >= startRows && i < size - endRows)
            continue;
        // Row i of the disc (column i across) lies at `offset` along the thumb.
        const int offset = i < startRows ? i : along - size + i;
        for (int j = 0; j < size; ++j) {
            const int coverage = horizontal ? cap.at(j, i) : cap.at(i, j);
            if (coverage == 0)
                continue;
            const QColor colour(blend(thumb.red(), track.red(), coverage),
                                blend(thumb.green(), track.green(), coverage),
                                blend(thumb.blue(), track.blue(), coverage));
            const QPoint at = horizontal ? body.topLeft() + QPoint(offset, j)
                                         : body.topLeft() + QPoint(j, offset);
            painter.fillRect(QRect(at, QSize(1, 1)), colour);
        }
    }
    return true;
}

// The held thumb's colour is worked out as Chromium works it out: in single precision, with its
// sRGB transfer, its near-black (#202124), and its search over 8-bit blend steps, so that every
// channel lands where the browser's does.
struct Rgb
{
    int red, green, blue;
};

float linearChannel(int level)
{
    const float value = static_cast<float>(level) * (1.0f / 255.0f);
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float luminanceOf(const Rgb &c)
{
    return 0.2126f * linearChannel(c.red) + 0.7152f * linearChannel(c.green)
        + 0.0722f * linearChannel(c.blue);
}

float ratioOf(float a, float b)
{
    a += 0.05f;
    b += 0.05f;
    return a > b ? a / b : b / a;
}

// `over` laid on `under` at `step` of 255, each channel rounded half away from zero.
Rgb mix(const Rgb &over, const Rgb &under, int step)
{
    if (step == 0)
        return under;
    if (step == 255)
        return over;
    const float weight = static_cast<float>(step) / 255.0f;
    const auto channel = [weight](int a, int b) {
        return static_cast<int>(
            std::lround(static_cast<float>(a) * weight + static_cast<float>(b) * (1.0f - weight)));
    };
    return { channel(over.red, under.red), channel(over.green, under.green),
             channel(over.blue, under.blue) };
}

// `colour` unchanged when it already contrasts with `against` at `minimum`; otherwise the least
// step of it towards the colour furthest from `against` (white from a dark one, near-black from
// a light one) that does, or that colour itself when no step does.
Rgb apartFrom(const Rgb &colour, const Rgb &against, float minimum)
{
    // Where white and the near-black contrast equally.
    constexpr float midLuminance = 0.211692036f;
    const float luminance = luminanceOf(against);
    if (ratioOf(luminanceOf(colour), luminance) >= minimum)
        return colour;
    const Rgb target = luminance < midLuminance ? Rgb { 255, 255, 255 } : Rgb { 0x20, 0x21, 0x24 };
    Rgb best = target;
    // The steps' contrast grows with the step: a binary search finds the least that is enough.
    int low = 0, high = 256;
    while (low < high) {
        const int step = (low + high) / 2;
        const Rgb candidate = mix(target, colour, step);
        if (ratioOf(luminanceOf(candidate), luminance) >= minimum) {
            best = candidate;
            high = step;
        } else {
            low = step + 1;
        }
    }
    return best;
}

} // namespace

QColor heldThumbColour(const QColor &thumb, const QColor &track)
{
    if (thumb.alpha() == 0)
        return thumb;
    // Both are taken opaque: a see-through thumb turns solid while held, as in the browser.
    const Rgb own { thumb.red(), thumb.green(), thumb.blue() };
    const Rgb under { track.red(), track.green(), track.blue() };
    const Rgb held = apartFrom(apartFrom(own, own, 1.8f), under, 3.0f);
    return QColor(held.red, held.green, held.blue);
}

void paintStandardScrollbar(QPainter &painter, const ScrollbarParts &parts, bool thin,
                            const QColor &thumb, const QColor &track, const QColor &held)
{
    const QColor heldColour = held.isValid() ? held : heldThumbColour(thumb, track);
    const bool horizontal = parts.orientation == Qt::Horizontal;
    const QRect whole = parts.subLine.united(parts.addLine).united(parts.groove);
    painter.fillRect(whole, track);

    const int inset = insetOf(parts, thin);
    // A disabled bar's arrows are drawn faint, over the bare track; with nothing to scroll
    // (overflow: scroll on a short page) Chromium draws them in full. A see-through glyph is
    // blended over the opaque track here, as the thumb is, not by the painter's own
    // approximation.
    QColor glyph = thumb;
    if (!parts.enabled)
        glyph.setAlphaF(0.5f);
    if (glyph.alpha() != 255 && track.alpha() == 255)
        glyph = sourceOver(glyph, track);
    // A held arrow button that can still scroll its way shows the held colour.
    const auto glyphOf = [&](QStyle::SubControl button, bool stuck) {
        return parts.pressed == button && !stuck && parts.enabled ? heldColour : glyph;
    };
    drawTriangle(painter, parts.subLine, horizontal ? Qt::LeftArrow : Qt::UpArrow, inset, thin,
                 glyphOf(QStyle::SC_ScrollBarSubLine, parts.atStart));
    drawTriangle(painter, parts.addLine, horizontal ? Qt::RightArrow : Qt::DownArrow, inset, thin,
                 glyphOf(QStyle::SC_ScrollBarAddLine, parts.atEnd));

    if (!parts.showThumb)
        return;
    const QColor face = parts.pressed == QStyle::SC_ScrollBarSlider ? heldColour : thumb;
    // The style has already inset the thumb along the track; here it is inset across it.
    const QRect body = horizontal ? parts.slider.adjusted(0, inset, 0, -inset)
                                  : parts.slider.adjusted(inset, 0, -inset, 0);
    if (body.isEmpty())
        return;
    // A see-through thumb on an opaque track is the thumb blended over it, its ends included.
    QColor solid = face;
    if (face.alpha() != 255 && track.alpha() == 255)
        solid = sourceOver(face, track);
    if (paintMeasuredThumb(painter, body, horizontal, parts.scale, thin ? thinCap : fullCap, solid,
                           track))
        return;
    const qreal radius = (horizontal ? body.height() : body.width()) / 2.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(body), radius, radius);
    painter.restore();
}

} // namespace htmlview
