/*
 * Draws scroll bars in the look held in m_look and answers the size and behaviour questions that
 * go with it. For a scroll bar, the drawing code gathers rectangles, state and scale into one
 * ScrollbarParts, then hands it to the classic or the standard painter. Sizes are given for 96 dpi
 * and scaled by the widget's vertical dpi. Other controls, metrics and hints go to QCommonStyle.
 */
#include "htmlview/ScrollbarStyle.h"

#include "htmlview/ClassicScrollbarPainter.h"
#include "htmlview/ScrollbarParts.h"
#include "htmlview/StandardScrollbarPainter.h"

#include <QPainter>
#include <QStyleOptionSlider>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace htmlview {

namespace {

double scaleOf(const QWidget *widget)
{
    // Without a widget, or with a dpi that is not positive, the scale is 1.
    const int dpi = widget ? widget->logicalDpiY() : 96;
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

} // namespace

ScrollbarStyle::ScrollbarStyle(QObject *parent)
{
    // QCommonStyle's constructor takes no parent, so it is set here; a parent then deletes this
    // style with itself.
    setParent(parent);
}

int ScrollbarStyle::extent(const QWidget *widget)
{
    // 16 pixels at 96 dpi, 20 at 120 dpi, and not below 8 at low dpi.
    return std::max(8, static_cast<int>(std::lround(16 * scaleOf(widget))));
}

int ScrollbarStyle::unit(const QWidget *widget)
{
    // Rounded to whole pixels: 120 dpi (1.25) still gives 1, 144 dpi (1.5) gives 2.
    return std::max(1, static_cast<int>(std::lround(scaleOf(widget))));
}

void ScrollbarStyle::drawCorner(QPainter &painter, const QRect &rect) const
{
    switch (m_look.kind) {
    case ScrollbarLook::Kind::Classic:
        // The square belongs to the bars and takes their face colour.
        painter.fillRect(rect, m_look.classic.face);
        break;
    case ScrollbarLook::Kind::Standard:
        painter.fillRect(rect, m_look.track);
        break;
    }
}

void ScrollbarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const
{
    // The cast gives null for a null option or one of another type, and the base class then takes
    // the call.
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar || !painter) {
        QCommonStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto rectOf
        = [&](SubControl part) { return subControlRect(CC_ScrollBar, bar, part, widget); };
    ScrollbarParts parts;
    parts.orientation = bar->orientation;
    parts.subLine = rectOf(SC_ScrollBarSubLine);
    parts.addLine = rectOf(SC_ScrollBarAddLine);
    parts.subPage = rectOf(SC_ScrollBarSubPage);
    parts.addPage = rectOf(SC_ScrollBarAddPage);
    parts.slider = rectOf(SC_ScrollBarSlider);
    parts.groove = rectOf(SC_ScrollBarGroove);
    // An empty range, minimum equal to maximum, leaves the bar inactive even when it is enabled.
    parts.active = (bar->state & State_Enabled) && bar->minimum < bar->maximum;
    const int sliderMin = pixelMetric(PM_ScrollBarSliderMin, bar, widget);
    const int sliderLength
        = parts.orientation == Qt::Horizontal ? parts.slider.width() : parts.slider.height();
    // The thumb is left out when its rectangle is shorter than the minimum length or reaches
    // outside the groove, as can happen on a very short bar.
    parts.showThumb
        = parts.active && sliderLength >= sliderMin && parts.groove.contains(parts.slider);
    // A part counts as pressed only while the pointer stays over it.
    if (bar->state & State_Sunken)
        parts.pressed = static_cast<SubControl>(bar->activeSubControls.toInt());
    parts.scale = scaleOf(widget);
    parts.unit = unit(widget);

    switch (m_look.kind) {
    case ScrollbarLook::Kind::Classic:
        paintClassicScrollbar(*painter, parts, m_look.classic);
        break;
    case ScrollbarLook::Kind::Standard:
        paintStandardScrollbar(*painter, parts, m_look.thumb, m_look.track);
        break;
    }
}

int ScrollbarStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                const QWidget *widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return extent(widget);
    case PM_ScrollBarSliderMin:
        // Also the limit drawComplexControl tests the thumb against: 8 pixels at 96 dpi, 12 at
        // 144.
        return std::max(1, static_cast<int>(std::lround(8 * scaleOf(widget))));
    default:
        return QCommonStyle::pixelMetric(metric, option, widget);
    }
}

int ScrollbarStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                              QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_ScrollBar_Transient:
        // Not transient: the bars stay visible instead of fading out.
        return 0;
    case SH_ScrollBar_LeftClickAbsolutePosition:
        // A left click in the groove moves by a page, while a middle click jumps to the clicked
        // position.
        return 0;
    case SH_ScrollBar_MiddleClickAbsolutePosition:
        return 1;
    default:
        return QCommonStyle::styleHint(hint, option, widget, returnData);
    }
}

} // namespace htmlview
