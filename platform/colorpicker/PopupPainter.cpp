// SPDX-License-Identifier: MIT
#include "colorpicker/PopupPainter.h"

#include "colorpicker/ColorModel.h"
#include "colorpicker/PixelPainter.h"
#include "toolkit/ColorText.h"

#include <QPainter>

#include <cmath>

namespace colorpicker {

// Draws the whole drop-down from the state in two passes. The first works in device pixels through
// a PixelPainter: background and frame, colour cells, then the grey row's frame, the brightness
// bar and the swatch when the custom area is shown. The second uses the painter itself in logical
// coordinates for captions and the antialiased honeycomb. The state is held by reference and must
// outlive this object, whereas the hex text is copied.
PopupPainter::PopupPainter(const PopupState &state, const QString &hexText, bool hexInvalid)
    : m_state(state)
    , m_hexText(hexText)
    , m_hexInvalid(hexInvalid)
{
}

void PopupPainter::paint(QPainter &p, const QSize &size) const
{
    const PopupState &s = m_state;
    {
        // The block ends the PixelPainter's life before the captions and the honeycomb, which need
        // the painter's logical coordinates back.
        PixelPainter pp(p);
        // Must come first, because it fills the whole area with the face colour.
        paintFrame(pp, size);
        for (int i = 0; i < s.count(); ++i) {
            const PopupArea area = s.item(i).area;
            if (area == PopupArea::Palette || area == PopupArea::System || area == PopupArea::Grey)
                paintCell(pp, i);
        }
        if (s.extended) {
            const int u = pp.unit();
            // Grown by one line on each side, so the frame surrounds the grey cells already
            // painted instead of covering their edges.
            pp.frame(pp.snap(s.layout.greyRow).adjusted(-u, -u, u, u), toolkit::clBtnShadow);
            paintBrightnessBar(pp);
            paintSwatch(pp);
        }
    }
    for (int i = 0; i < s.count(); ++i) {
        const PopupArea area = s.item(i).area;
        if (area == PopupArea::Default || area == PopupArea::MoreColors)
            paintEntry(p, i);
    }
    if (s.extended)
        paintHoneycomb(p);
}

void PopupPainter::paintFrame(PixelPainter &pp, const QSize &size) const
{
    const PopupLayout &layout = m_state.layout;
    // The size is snapped like any other rectangle, so the background ends on a whole device
    // pixel: 201 logical pixels at 1.5 become 302.
    const QRect all(QPoint(0, 0), pp.snap(QRectF(QPointF(0, 0), size)).size());
    pp.fill(all, toolkit::clBtnFace);
    pp.raisedEdge(all);
    const int u = pp.unit();
    for (const qreal y : layout.separators) {
        const QRect line = pp.snap(QRectF(layout.content.left(), y, layout.content.width(), 1));
        // Only the position and width of the snapped line are used. Its thickness comes from the
        // unit, so shadow and highlight are equally thick at every scale.
        pp.fill(QRect(line.left(), line.top(), line.width(), u), toolkit::clBtnShadow);
        pp.fill(QRect(line.left(), line.top() + u, line.width(), u), toolkit::clBtnHighlight);
    }
}

void PopupPainter::paintCell(PixelPainter &pp, int i) const
{
    const PopupItem &cell = m_state.item(i);
    const QRect box = pp.snap(cell.rect);
    const TColor color = m_state.colorOf(cell);
    const int u = pp.unit();
    if (cell.area == PopupArea::Grey) {
        pp.fill(box, color);
    } else {
        // A framed swatch inside the cell, as a classic palette draws it.
        const QRect swatch = pp.snap(cell.rect.adjusted(3, 3, -3, -3));
        // With 3 pixels cut from each side, an 18-pixel cell leaves a swatch of 12. At 1x the two
        // highlight rings below take 2 of those 3 pixels and do not touch the swatch.
        pp.frame(swatch, toolkit::clBtnShadow);
        pp.fill(swatch.adjusted(u, u, -u, -u), color);
    }
    if (i == m_state.highlight) {
        pp.frame(box, toolkit::clBlack);
        // A white ring inside a black one stands out on dark and light colours alike, which
        // matters for grey cells, where the rings lie on the colour itself.
        pp.frame(box.adjusted(u, u, -u, -u), toolkit::rgb(255, 255, 255));
    } else if (cell.area != PopupArea::Grey && color == m_state.current) {
        // Marks the colour held at opening. The highlight takes precedence, and a colour found in
        // both the palette and the system cells is marked in both.
        pp.thinEdge(box, true);
    }
}

void PopupPainter::paintEntry(QPainter &p, int i) const
{
    const PopupItem &entry = m_state.item(i);
    const PopupSettings &settings = m_state.settings;
    const bool highlighted = i == m_state.highlight;
    const bool down = entry.area == PopupArea::MoreColors && m_state.extended;
    {
        PixelPainter pp(p);
        const QRect box = pp.snap(entry.rect);
        // An entry is flat at rest, raised when highlighted and sunken while the custom area is
        // open.
        if (down || highlighted)
            pp.thinEdge(box, down);
        // A sunken entry keeps its edge when highlighted, so this inner ring is what shows the
        // highlight.
        if (highlighted && down)
            pp.frame(box.adjusted(pp.unit(), pp.unit(), -pp.unit(), -pp.unit()),
                     toolkit::clBtnShadow);
        if (entry.area == PopupArea::Default) {
            // In an entry 22 high this is a 12-pixel square, 4 from the left and 5 from the top.
            const QRect swatch
                = pp.snap(QRectF(entry.rect.left() + 4, entry.rect.top() + 5,
                                 entry.rect.height() - 10, entry.rect.height() - 10));
            pp.frame(swatch, toolkit::clBtnShadow);
            pp.fill(swatch.adjusted(pp.unit(), pp.unit(), -pp.unit(), -pp.unit()),
                    settings.defaultColor);
        }
    }
    const QString &caption
        = entry.area == PopupArea::Default ? settings.defaultText : settings.customText;
    QRectF textBox = entry.rect;
    // The caption moves with the sunken edge, as on a pressed button.
    if (down)
        textBox.translate(1, 1);
    p.setPen(toolkit::toQColor(toolkit::clBtnText));
    p.drawText(textBox, Qt::AlignCenter | Qt::TextShowMnemonic, caption);
}

void PopupPainter::paintHoneycomb(QPainter &p) const
{
    const PopupState &s = m_state;
    const qreal radius = s.layout.hexRadius;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // Half a pixel of gap between hexagons keeps neighbours apart at any scale.
    const qreal drawn = radius - 0.5;
    for (int i = 0; i < s.count(); ++i) {
        const PopupItem &cell = s.item(i);
        if (cell.area != PopupArea::Honeycomb)
            continue;
        p.setBrush(toolkit::toQColor(s.colorOf(cell)));
        p.drawPolygon(hexagon(cell.rect.center(), drawn));
    }
    // Drawn after all the cells, since the outline uses the full radius and cells painted later
    // would cover parts of it.
    if (s.highlight >= 0 && s.item(s.highlight).area == PopupArea::Honeycomb) {
        const QPointF centre = s.item(s.highlight).rect.center();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(toolkit::toQColor(toolkit::clBlack), 1.0));
        p.drawPolygon(hexagon(centre, radius));
        p.setPen(QPen(QColor(Qt::white), 1.0));
        p.drawPolygon(hexagon(centre, radius - 1.0));
    }
    p.restore();
}

void PopupPainter::paintBrightnessBar(PixelPainter &pp) const
{
    const QRect bar = pp.snap(m_state.layout.brightnessBar);
    const int u = pp.unit();
    pp.thinEdge(bar, true);
    const QRect inside = bar.adjusted(u, u, -u, -u);
    // One fill per device row: an exact ramp with no smoothing at its ends.
    for (int row = 0; row < inside.height(); ++row) {
        // Samples the middle of each row. With 100 rows the first gives 0.995, level 254, and the
        // last 0.005, level 1.
        const double value = 1.0 - (row + 0.5) / inside.height();
        const int level = static_cast<int>(std::lround(value * 255));
        pp.fill(QRect(inside.left(), inside.top() + row, inside.width(), 1),
                toolkit::rgb(level, level, level));
    }
    // Scaling by height - 1 keeps the marker on a real row: brightness 1 is the first row, 0 the
    // last, and with 101 rows 0.5 is row 50.
    const int markerY = inside.top()
        + static_cast<int>(std::lround((1.0 - m_state.brightness) * (inside.height() - 1)));
    pp.fill(QRect(inside.left(), markerY - u, inside.width(), u), toolkit::clBlack);
    pp.fill(QRect(inside.left(), markerY, inside.width(), u), toolkit::rgb(255, 255, 255));
    // A small pointer in the gap to the bar's left.
    const int tip = bar.left() - u;
    const int rows = 4;
    for (int k = 0; k < rows; ++k) {
        const int length = (k + 1) * u;
        // Each pass adds one strip above the marker and its mirror image below. At unit 1 the
        // lengths run 1, 2, 3, 4, 4, 3, 2, 1 from top to bottom, all ending at the same right
        // edge.
        pp.fill(QRect(tip - length + 1 - u, markerY - (rows - k) * u, length, u), toolkit::clBlack);
        pp.fill(QRect(tip - length + 1 - u, markerY + (rows - k - 1) * u, length, u),
                toolkit::clBlack);
    }
}

void PopupPainter::paintSwatch(PixelPainter &pp) const
{
    const QRect box = pp.snap(m_state.layout.hexSwatch);
    const int u = pp.unit();
    pp.thinEdge(box, true);
    const QRect inside = box.adjusted(u, u, -u, -u);
    // Text that parses is shown even while the field is marked invalid; the cross needs both an
    // unreadable text and the mark.
    if (const auto color = toolkit::parseColorText(m_hexText)) {
        pp.fill(inside, *color);
        return;
    }
    // Nothing to show: a crossed-out face says the text is not a colour yet.
    pp.fill(inside, toolkit::clBtnFace);
    if (m_hexInvalid) {
        for (int k = 0; k < inside.width(); k += 1) {
            // Multiplying before dividing keeps the slope in whole numbers: in a box 20 wide and
            // 18 high, k = 5 gives row 4. An empty box never enters the loop, so the width is not
            // 0 here.
            const int y = inside.top() + k * inside.height() / inside.width();
            pp.fill(QRect(inside.left() + k, y, 1, u), toolkit::rgb(0xC0, 0, 0));
            pp.fill(QRect(inside.right() - k, y, 1, u), toolkit::rgb(0xC0, 0, 0));
        }
    }
}

} // namespace colorpicker
