// SPDX-License-Identifier: MIT
#include "htmlview/scrollbars/ScrollbarColors.h"

#include "toolkit/Colors.h"

namespace htmlview {

namespace {

int lightenHalfway(int channel)
{
    return (channel + 256) / 2;
}

int scaled(int channel, int percent)
{
    return (channel * percent + 50) / 100;
}

QColor mapChannels(const QColor &color, const std::function<int(int)> &f)
{
    return QColor(f(color.red()), f(color.green()), f(color.blue()));
}

} // namespace

ScrollbarColors ScrollbarColors::systemDefaults()
{
    return resolve([](const char *) { return std::optional<QColor>(); });
}

ScrollbarColors ScrollbarColors::resolve(const Lookup &lookup)
{
    const std::optional<QColor> base = lookup("scrollbar-base-color");
    const auto pick = [&](const char *property, const std::function<QColor(const QColor &)> &derive,
                          TColor system) {
        if (const std::optional<QColor> own = lookup(property))
            return *own;
        if (base)
            return derive(*base);
        return toolkit::toQColor(system);
    };

    ScrollbarColors colors;
    colors.face = pick(
        "scrollbar-face-color", [](const QColor &b) { return b; }, toolkit::clBtnFace);
    colors.arrow = pick(
        "scrollbar-arrow-color", [](const QColor &) { return QColor(Qt::black); },
        toolkit::clBtnText);
    colors.light3d = pick(
        "scrollbar-3dlight-color", [](const QColor &b) { return b; }, toolkit::cl3DLight);
    colors.highlight = pick(
        "scrollbar-highlight-color", [](const QColor &b) { return mapChannels(b, lightenHalfway); },
        toolkit::clBtnHighlight);
    colors.shadow = pick(
        "scrollbar-shadow-color",
        [](const QColor &b) { return mapChannels(b, [](int c) { return scaled(c, 60); }); },
        toolkit::clBtnShadow);
    colors.darkShadow = pick(
        "scrollbar-darkshadow-color",
        [](const QColor &b) { return mapChannels(b, [](int c) { return scaled(c, 30); }); },
        toolkit::cl3DDkShadow);
    if (const std::optional<QColor> track = lookup("scrollbar-track-color")) {
        colors.track = *track;
        colors.ditheredTrack = false;
    }
    return colors;
}

} // namespace htmlview
