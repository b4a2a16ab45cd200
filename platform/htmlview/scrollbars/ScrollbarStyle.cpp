// SPDX-License-Identifier: MIT
#include "htmlview/scrollbars/ScrollbarStyle.h"

#include "htmlview/scrollbars/ClassicScrollbarPainter.h"
#include "htmlview/scrollbars/ScrollbarParts.h"
#include "htmlview/scrollbars/StandardScrollbarPainter.h"
#include "htmlview/scrollbars/WebKitScrollbarPainter.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace htmlview {

namespace {

double scaleOf(const QWidget *widget)
{
    const int dpi = widget ? widget->logicalDpiY() : 96;
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

} // namespace

ScrollbarStyle::ScrollbarStyle(QObject *parent)
{
    setParent(parent);
}

int ScrollbarStyle::extent(const QWidget *widget)
{
    return std::max(8, static_cast<int>(std::lround(16 * scaleOf(widget))));
}

int ScrollbarStyle::thickness(const QWidget *widget, Qt::Orientation orientation) const
{
    if (m_look.kind == ScrollbarLook::Kind::Standard) {
        switch (m_look.width) {
        case ScrollbarLook::Width::Auto:
            break;
        case ScrollbarLook::Width::Thin:
            return std::max(6, static_cast<int>(std::lround(10 * scaleOf(widget))));
        case ScrollbarLook::Width::None:
            return 0;
        }
        return std::max(8, static_cast<int>(std::lround(15 * scaleOf(widget))));
    }
    if (m_look.kind == ScrollbarLook::Kind::WebKit) {
        const int height = m_look.webkitHorizontal.height > 0 ? m_look.webkitHorizontal.height : 15;
        const int pixels = orientation == Qt::Horizontal ? height : m_look.webkit.width;
        return std::max(1, static_cast<int>(std::lround(pixels * scaleOf(widget))));
    }
    if (m_look.width == ScrollbarLook::Width::None)
        return 0;
    if (m_look.classicWidth > 0)
        return std::max(1, static_cast<int>(std::lround(m_look.classicWidth * scaleOf(widget))));
    return extent(widget);
}

int ScrollbarStyle::unit(const QWidget *widget)
{
    return std::max(1, static_cast<int>(std::lround(scaleOf(widget))));
}

void ScrollbarStyle::drawCorner(QPainter &painter, const QRect &rect) const
{
    // Every pixel is painted anew: a see-through corner shows the canvas, never an earlier frame.
    painter.fillRect(rect, m_look.canvas);
    switch (m_look.kind) {
    case ScrollbarLook::Kind::Classic:
        // The square belongs to the bars and takes their face colour.
        painter.fillRect(rect, m_look.classic.face);
        break;
    case ScrollbarLook::Kind::Standard:
        painter.fillRect(rect, m_look.track);
        break;
    case ScrollbarLook::Kind::WebKit:
        painter.fillRect(rect, webkitCornerColour(m_look.webkit));
        break;
    }
}

void ScrollbarStyle::polish(QWidget *widget)
{
    QCommonStyle::polish(widget);
    // A bar learns which part is under the pointer only from hover events.
    if (qobject_cast<QScrollBar *>(widget))
        widget->setAttribute(Qt::WA_Hover);
}

void ScrollbarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const
{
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
    parts.enabled = bar->state & State_Enabled;
    parts.active = parts.enabled && bar->minimum < bar->maximum;
    const int sliderMin = pixelMetric(PM_ScrollBarSliderMin, bar, widget);
    const int sliderLength
        = parts.orientation == Qt::Horizontal ? parts.slider.width() : parts.slider.height();
    parts.showThumb
        = parts.active && sliderLength >= sliderMin && parts.groove.contains(parts.slider);
    // A part counts as pressed only while the pointer stays over it.
    if (bar->state & State_Sunken)
        parts.pressed = static_cast<SubControl>(bar->activeSubControls.toInt());
    else if (bar->state & State_MouseOver)
        parts.hovered = static_cast<SubControl>(bar->activeSubControls.toInt());
    parts.atStart = bar->sliderPosition <= bar->minimum;
    parts.atEnd = bar->sliderPosition >= bar->maximum;
    parts.scale = scaleOf(widget);
    parts.unit = unit(widget);
    // The bar's parts blend over what lies beneath them, the canvas, and every pixel is painted
    // anew: a see-through part never shows what an earlier frame left there.
    painter->fillRect(bar->rect, m_look.canvas);

    switch (m_look.kind) {
    case ScrollbarLook::Kind::Classic:
        paintClassicScrollbar(*painter, parts, m_look.classic);
        break;
    case ScrollbarLook::Kind::Standard:
        // The track lies on the canvas; the thumb and arrows on the track.
        paintStandardScrollbar(*painter, parts, m_look.width == ScrollbarLook::Width::Thin,
                               m_look.thumb, blendOver(m_look.track, m_look.canvas), m_look.held);
        break;
    case ScrollbarLook::Kind::WebKit:
        paintWebKitScrollbar(*painter, parts,
                             parts.orientation == Qt::Horizontal ? m_look.webkitHorizontal
                                                                 : m_look.webkit,
                             m_look.canvas);
        break;
    }
}

int ScrollbarStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                const QWidget *widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent: {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        return thickness(widget, bar ? bar->orientation : Qt::Vertical);
    }
    case PM_ScrollBarSliderMin:
        // Chromium keeps its thin thumb at least 11 pixels long, and its full standard thumb
        // and the thumb of a bar the page styles 17, whatever its width.
        if (m_look.kind == ScrollbarLook::Kind::Standard
            && m_look.width == ScrollbarLook::Width::Thin)
            return std::max(1, static_cast<int>(std::lround(11 * scaleOf(widget))));
        if (m_look.kind == ScrollbarLook::Kind::WebKit) {
            // Longer where the thumb's rule asks for more.
            const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
            const WebKitBar &rules = bar && bar->orientation == Qt::Horizontal
                ? m_look.webkitHorizontal
                : m_look.webkit;
            return std::max(1,
                            static_cast<int>(
                                std::lround(std::max(17, rules.thumbMinLength) * scaleOf(widget))));
        }
        if (m_look.kind != ScrollbarLook::Kind::Classic)
            return std::max(1, static_cast<int>(std::lround(17 * scaleOf(widget))));
        return std::max(1, static_cast<int>(std::lround(8 * scaleOf(widget))));
    default:
        return QCommonStyle::pixelMetric(metric, option, widget);
    }
}

QRect ScrollbarStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                     SubControl part, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar)
        return QCommonStyle::subControlRect(control, option, part, widget);
    // Chromium's standard bar: square buttons at both ends; between them a track inset 3
    // pixels (2 on the thin bar) at each end, in which the thumb is as long as the visible share
    // of the page, rounded to the nearest pixel, and placed by rounding too. The bar a page
    // styles has the buttons its rules give it, its track runs between them, and a thumb its
    // minimum does not fit in is left out. The classic bar, whose buttons the page's rules
    // style, has its track between the buttons and its thumb rounded the same way.
    const bool webkit = m_look.kind == ScrollbarLook::Kind::WebKit;
    const bool classic = m_look.kind == ScrollbarLook::Kind::Classic;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const QRect whole = bar->rect;
    const int across = horizontal ? whole.height() : whole.width();
    const int along = horizontal ? whole.width() : whole.height();
    int before = std::min(across, along / 2);
    int after = before;
    if (webkit) {
        // The buttons the page's rules give it, left out altogether where both ends' do not fit.
        const WebKitBar &rules = horizontal ? m_look.webkitHorizontal : m_look.webkit;
        const auto scaled = [widget](int length) {
            return static_cast<int>(std::lround(length * scaleOf(widget)));
        };
        before = scaled(rules.buttonsBefore());
        after = scaled(rules.buttonsAfter());
        if (before + after > along)
            before = after = 0;
    }
    const bool thin = m_look.width == ScrollbarLook::Width::Thin;
    const int inset = webkit || classic
        ? 0
        : std::max(1, static_cast<int>(std::lround((thin ? 2 : 3) * scaleOf(widget))));
    const int trackStart = before + inset;
    const int track = std::max(0, along - before - after - 2 * inset);
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    const qint64 total = range + bar->pageStep;
    int thumb
        = total > 0 ? static_cast<int>(std::llround(double(track) * bar->pageStep / total)) : track;
    const int shortest = pixelMetric(PM_ScrollBarSliderMin, bar, widget);
    if (webkit && std::max(thumb, shortest) > track)
        thumb = 0;
    else
        thumb = std::clamp(thumb, std::min(track, shortest), track);
    const int offset = range > 0 ? static_cast<int>(std::llround(
                           double(track - thumb) * (bar->sliderPosition - bar->minimum) / range))
                                 : 0;
    int start = 0;
    int length = 0;
    switch (part) {
    case SC_ScrollBarSubLine:
        start = 0;
        length = before;
        break;
    case SC_ScrollBarAddLine:
        start = along - after;
        length = after;
        break;
    case SC_ScrollBarGroove:
        start = trackStart;
        length = track;
        break;
    case SC_ScrollBarSlider:
        start = trackStart + offset;
        length = thumb;
        break;
    case SC_ScrollBarSubPage:
        start = before;
        length = inset + offset;
        break;
    case SC_ScrollBarAddPage:
        start = trackStart + offset + thumb;
        length = along - after - start;
        break;
    default:
        return QCommonStyle::subControlRect(control, option, part, widget);
    }
    const QRect rect
        = horizontal ? QRect(start, 0, length, across) : QRect(0, start, across, length);
    return visualRect(bar->direction, whole, rect);
}

int ScrollbarStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                              QStyleHintReturn *returnData) const
{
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

} // namespace htmlview
