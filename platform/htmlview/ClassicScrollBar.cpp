/*
 * Paints a scroll bar by hand while leaving its layout, hit testing and scrolling to Qt. A private
 * style supplies the thickness, the smallest thumb and the click behaviour, and painting asks that
 * same style where each part lies, so what is drawn and what reacts to the mouse agree. The mouse
 * handlers let QScrollBar act, then note which part is held and whether the pointer has left it;
 * paintEvent reads those two fields to choose the pressed look. All sizes come from the widget's
 * logical DPI through one scale factor.
 */
#include "ClassicScrollBar.h"

#include <QCommonStyle>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace {

// 1.0 at 96 dpi, 1.5 at 144. No widget, or a DPI that is not positive, counts as 96, so callers
// never scale by zero.
double scaleOf(const QWidget *widget)
{
    const int dpi = widget ? widget->logicalDpiY() : 96;
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

// Only the metrics differ from Qt's common style: its scroll bar geometry (square buttons at
// both ends, a proportional thumb between them) is already the classic one, and hit testing
// follows from it. Drawing is the scroll bar's own.
class ClassicMetricsStyle : public QCommonStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        switch (metric) {
        case PM_ScrollBarExtent:
            // Shares extent() with outside callers, so room reserved by that function matches the
            // bar's own thickness.
            return ClassicScrollBar::extent(widget);
        case PM_ScrollBarSliderMin:
            // The shortest thumb: 8 at 96 dpi, 12 at 144. paintEvent asks for the same metric to
            // decide whether a thumb fits.
            return std::max(1, static_cast<int>(std::lround(8 * scaleOf(widget))));
        default:
            return QCommonStyle::pixelMetric(metric, option, widget);
        }
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // The bar stays visible instead of fading out as an overlay. A left click in the track
        // moves by a page, and a middle click brings the thumb to the pointer.
        switch (hint) {
        case SH_ScrollBar_Transient:
            return 0;
        case SH_ScrollBar_LeftClickAbsolutePosition:
            return 0;
        case SH_ScrollBar_MiddleClickAbsolutePosition:
            return 1;
        default:
            return QCommonStyle::styleHint(hint, option, widget, returnData);
        }
    }
};

} // namespace

ClassicScrollBar::ClassicScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
    , m_colors(ScrollbarColors::systemDefaults())
{
    auto *style = new ClassicMetricsStyle;
    // setStyle does not take ownership, so the bar is made the style's parent and deletes it along
    // with itself.
    style->setParent(this);
    setStyle(style);
}

void ClassicScrollBar::setColors(const ScrollbarColors &colors)
{
    // Setting equal colours again costs no repaint.
    if (colors == m_colors)
        return;
    m_colors = colors;
    update();
}

int ClassicScrollBar::extent(const QWidget *widget)
{
    // 16 at 96 dpi and 24 at 144, but never under 8.
    return std::max(8, static_cast<int>(std::lround(16 * scaleOf(widget))));
}

int ClassicScrollBar::unit(const QWidget *widget)
{
    // Rounded to whole pixels and at least 1, so bevel lines never vanish: 120 dpi (1.25) gives 1,
    // 144 dpi (1.5) gives 2.
    return std::max(1, static_cast<int>(std::lround(scaleOf(widget))));
}

void ClassicScrollBar::paintEvent(QPaintEvent *)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    QPainter painter(this);

    const auto rectOf = [&](QStyle::SubControl control) {
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, control, this);
    };
    // A held part looks pressed only while the pointer is over it.
    const auto pressed
        = [&](QStyle::SubControl control) { return m_pressed == control && !m_pointerOutside; };

    const bool horizontal = orientation() == Qt::Horizontal;
    const QRect subLine = rectOf(QStyle::SC_ScrollBarSubLine);
    const QRect addLine = rectOf(QStyle::SC_ScrollBarAddLine);
    const QRect subPage = rectOf(QStyle::SC_ScrollBarSubPage);
    const QRect addPage = rectOf(QStyle::SC_ScrollBarAddPage);
    const QRect slider = rectOf(QStyle::SC_ScrollBarSlider);
    const QRect groove = rectOf(QStyle::SC_ScrollBarGroove);

    // With no room left between the buttons, or nothing to scroll, the track shows bare.
    const int sliderMin = style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, &option, this);
    // The length is measured along the bar: width when horizontal, height when vertical. The last
    // test rejects a thumb rectangle that sticks out of the groove.
    const bool showThumb = isEnabled() && minimum() < maximum()
        && (horizontal ? slider.width() : slider.height()) >= sliderMin && groove.contains(slider);

    if (showThumb) {
        drawTrack(painter, subPage, pressed(QStyle::SC_ScrollBarSubPage));
        drawTrack(painter, addPage, pressed(QStyle::SC_ScrollBarAddPage));
        // The thumb is drawn raised even while it is dragged.
        drawButton(painter, slider, false);
    } else {
        drawTrack(painter, groove, false);
    }
    // Both arrow buttons are drawn whether or not there is a thumb; drawArrow engraves the glyph
    // when there is nothing to scroll.
    drawArrow(painter, subLine, horizontal ? Qt::LeftArrow : Qt::UpArrow,
              pressed(QStyle::SC_ScrollBarSubLine));
    drawArrow(painter, addLine, horizontal ? Qt::RightArrow : Qt::DownArrow,
              pressed(QStyle::SC_ScrollBarAddLine));
}

// Worked out afresh on each call, because the page areas on either side of the thumb change size
// as the value changes.
QRect ClassicScrollBar::pressedRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, m_pressed, this);
}

void ClassicScrollBar::mousePressEvent(QMouseEvent *event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The hit test has to come before the base handler, which may scroll at once and move the
    // thumb under the pointer; tested afterwards, the same point could name another part.
    const QStyle::SubControl hit = style()->hitTestComplexControl(
        QStyle::CC_ScrollBar, &option, event->position().toPoint(), this);
    QScrollBar::mousePressEvent(event);
    // Only a press the bar acted on holds a part down.
    if (repeatAction() != QAbstractSlider::SliderNoAction || isSliderDown()) {
        m_pressed = hit;
        m_pointerOutside = false;
        update();
    }
}

void ClassicScrollBar::mouseMoveEvent(QMouseEvent *event)
{
    QScrollBar::mouseMoveEvent(event);
    // The thumb has no pressed look, so leaving it while dragging changes nothing that is drawn.
    if (m_pressed == QStyle::SC_None || m_pressed == QStyle::SC_ScrollBarSlider)
        return;
    const bool outside = !pressedRect().contains(event->position().toPoint());
    // Repaints only when the pointer crosses the part's edge, not on every move.
    if (outside != m_pointerOutside) {
        m_pointerOutside = outside;
        update();
    }
}

void ClassicScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    QScrollBar::mouseReleaseEvent(event);
    // buttons() lists what is still down after this release, so with left and middle both held,
    // letting go of one keeps the part pressed.
    if (m_pressed != QStyle::SC_None && !(event->buttons() & (Qt::LeftButton | Qt::MiddleButton))) {
        m_pressed = QStyle::SC_None;
        m_pointerOutside = false;
        update();
    }
}

void ClassicScrollBar::drawButton(QPainter &painter, const QRect &rect, bool pressed) const
{
    if (rect.isEmpty())
        return;
    const int u = unit(this);
    if (pressed) {
        // A pressed arrow button lies flat: one shadow-coloured line around the face.
        painter.fillRect(rect, m_colors.shadow);
        painter.fillRect(rect.adjusted(u, u, -u, -u), m_colors.face);
        return;
    }
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    // Outer ring first (bottom-right over top-left at the corners), then the inner ring.
    painter.fillRect(QRect(x, y, w, h), m_colors.darkShadow);
    // Each fill covers all but a strip of the one before. For a 16-pixel button with u = 1, dark
    // shadow stays visible in column and row 15, light3d in 0, shadow in 14, highlight in 1, and
    // the face fills 2 to 13. Changing the order would bury the edges.
    painter.fillRect(QRect(x, y, w - u, h - u), m_colors.light3d);
    painter.fillRect(QRect(x + u, y + u, w - 2 * u, h - 2 * u), m_colors.shadow);
    painter.fillRect(QRect(x + u, y + u, w - 3 * u, h - 3 * u), m_colors.highlight);
    painter.fillRect(QRect(x + 2 * u, y + 2 * u, w - 4 * u, h - 4 * u), m_colors.face);
}

void ClassicScrollBar::drawArrow(QPainter &painter, const QRect &rect, Qt::ArrowType direction,
                                 bool pressed) const
{
    if (rect.isEmpty())
        return;
    drawButton(painter, rect, pressed);

    const int u = unit(this);
    // 7 pixels wide and 4 deep at 96 dpi; kept odd so the tip sits on one pixel column.
    int base = 2 * static_cast<int>(std::lround(3 * scaleOf(this))) + 1;
    // The glyph must clear both bevel rings on both sides, hence 4 units. It shrinks by two at a
    // time to stay odd: an 8-pixel button leaves room for 4, so 7 drops to 3.
    const int room = std::min(rect.width(), rect.height()) - 4 * u;
    while (base > 1 && base > room)
        base -= 2;
    if (base < 1)
        return;
    // Rows widen by two from a tip of one, so a base of 7 takes 4 rows: 1, 3, 5, 7.
    const int depth = (base + 1) / 2;

    const bool horizontal = direction == Qt::LeftArrow || direction == Qt::RightArrow;
    const int glyphW = horizontal ? depth : base;
    const int glyphH = horizontal ? base : depth;
    int left = rect.x() + (rect.width() - glyphW) / 2;
    int top = rect.y() + (rect.height() - glyphH) / 2;
    // The glyph moves with the pressed button, by one bevel width each way.
    if (pressed) {
        left += u;
        top += u;
    }

    // Draws the triangle as one-pixel strips counted from the tip. Up and left arrows have the tip
    // at the low coordinate; down and right count back from depth - 1.
    const auto drawGlyph = [&](int dx, int dy, const QColor &color) {
        for (int row = 0; row < depth; ++row) {
            const int half = row; // the row nearest the tip is one pixel wide
            switch (direction) {
            case Qt::UpArrow:
                painter.fillRect(
                    QRect(left + depth - 1 - half + dx, top + row + dy, 2 * half + 1, 1), color);
                break;
            case Qt::DownArrow:
                painter.fillRect(QRect(left + depth - 1 - half + dx, top + depth - 1 - row + dy,
                                       2 * half + 1, 1),
                                 color);
                break;
            case Qt::LeftArrow:
                painter.fillRect(
                    QRect(left + row + dx, top + depth - 1 - half + dy, 1, 2 * half + 1), color);
                break;
            default:
                painter.fillRect(QRect(left + depth - 1 - row + dx, top + depth - 1 - half + dy, 1,
                                       2 * half + 1),
                                 color);
                break;
            }
        }
    };

    if (isEnabled() && minimum() < maximum()) {
        drawGlyph(0, 0, m_colors.arrow);
    } else {
        // Disabled glyphs are engraved: a highlight copy one pixel down-right under a shadow one.
        drawGlyph(u, u, m_colors.highlight);
        drawGlyph(0, 0, m_colors.shadow);
    }
}

void ClassicScrollBar::drawTrack(QPainter &painter, const QRect &rect, bool pressed) const
{
    if (rect.isEmpty())
        return;
    // The page area being held shows as a solid dark block, with or without dithering.
    if (pressed) {
        painter.fillRect(rect, m_colors.darkShadow);
        return;
    }
    if (!m_colors.ditheredTrack) {
        painter.fillRect(rect, m_colors.track);
        return;
    }
    // A one-pixel checkerboard anchored to the bar, so it stays put while the thumb moves.
    const int u = unit(this);
    // All four pixels are set, highlight on one diagonal and face on the other, since a new QImage
    // starts with undefined contents.
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.setPixelColor(0, 0, m_colors.highlight);
    tile.setPixelColor(1, 1, m_colors.highlight);
    tile.setPixelColor(1, 0, m_colors.face);
    tile.setPixelColor(0, 1, m_colors.face);
    QBrush brush(tile);
    // Enlarges each square to one bevel width, so the pattern keeps its proportion at high DPI.
    brush.setTransform(QTransform::fromScale(u, u));
    painter.save();
    // Counting from the widget's corner rather than from rect makes the pattern line up on both
    // sides of the thumb. The save and restore around it keep the origin from affecting later
    // drawing.
    painter.setBrushOrigin(0, 0);
    painter.fillRect(rect, brush);
    painter.restore();
}
