/*
 * Fills the colour set of a classic 3-D scroll bar from CSS-like properties that the caller's
 * lookup answers. Each colour except the track falls through three sources: its own property, a
 * shade derived from the base colour, then the system palette. The defaults take the same path
 * with a lookup that finds nothing, so they are pure system colours.
 */
#include "ScrollbarColors.h"

#include <Colors.h>

namespace {

QColor systemColor(int index)
{
    const TColor rgb = ColorToRGB(toolkit::systemColor(index));
    return QColor(toolkit::redOf(rgb), toolkit::greenOf(rgb), toolkit::blueOf(rgb));
}

// Moves a channel halfway to white: 0 becomes 128, 192 becomes 224, and 255 stays 255 because the
// division truncates.
int lightenHalfway(int channel)
{
    return (channel + 256) / 2;
}

// Adding 50 rounds to the nearest level: 192 at 30 percent is 57.6 and gives 58.
int scaled(int channel, int percent)
{
    return (channel * percent + 50) / 100;
}

QColor mapChannels(const QColor &color, const std::function<int(int)> &f)
{
    return QColor(f(color.red()), f(color.green()), f(color.blue()));
}

// These values go to the toolkit as indices, so they must not be renumbered.
enum SystemIndex {
    BtnFace = 15,
    BtnShadow = 16,
    BtnText = 18,
    BtnHighlight = 20,
    DkShadow3d = 21,
    Light3d = 22,
};

} // namespace

ScrollbarColors ScrollbarColors::systemDefaults()
{
    return resolve([](const char *) { return std::optional<QColor>(); });
}

ScrollbarColors ScrollbarColors::resolve(const Lookup &lookup)
{
    const std::optional<QColor> base = lookup("scrollbar-base-color");
    const auto pick = [&](const char *property, const std::function<QColor(const QColor &)> &derive,
                          int systemIndex) {
        if (const std::optional<QColor> own = lookup(property))
            return *own;
        if (base)
            return derive(*base);
        return systemColor(systemIndex);
    };

    ScrollbarColors colors;
    colors.face = pick(
        "scrollbar-face-color", [](const QColor &b) { return b; }, BtnFace);
    // Any base colour gives a black arrow, however dark the base is.
    colors.arrow = pick(
        "scrollbar-arrow-color", [](const QColor &) { return QColor(Qt::black); }, BtnText);
    colors.light3d = pick(
        "scrollbar-3dlight-color", [](const QColor &b) { return b; }, Light3d);
    colors.highlight = pick(
        "scrollbar-highlight-color", [](const QColor &b) { return mapChannels(b, lightenHalfway); },
        BtnHighlight);
    colors.shadow = pick(
        "scrollbar-shadow-color",
        [](const QColor &b) { return mapChannels(b, [](int c) { return scaled(c, 60); }); },
        BtnShadow);
    colors.darkShadow = pick(
        "scrollbar-darkshadow-color",
        [](const QColor &b) { return mapChannels(b, [](int c) { return scaled(c, 30); }); },
        DkShadow3d);
    // The track ignores the base colour; without its own property, both track fields keep their
    // initial values.
    if (const std::optional<QColor> track = lookup("scrollbar-track-color")) {
        colors.track = *track;
        colors.ditheredTrack = false;
    }
    return colors;
}
