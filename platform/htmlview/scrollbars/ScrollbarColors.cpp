// SPDX-License-Identifier: MIT
#include "htmlview/scrollbars/ScrollbarColors.h"

#include "core/ClassicBevel.h"

namespace htmlview {

namespace {

// Settles a colour for each part of the scroll bar, taking the page's own property first, then a
// shade derived from its base colour, then the system palette. The defaults take the same path
// with a lookup that finds nothing. Colours cross between Qt and core through the two converters,
// which carry red, green and blue but no alpha.
QColor toQColor(TColor rgb)
{
    return QColor(core::redOf(rgb), core::greenOf(rgb), core::blueOf(rgb));
}

TColor fromQColor(const QColor &color)
{
    return core::rgb(color.red(), color.green(), color.blue());
}

} // namespace

ScrollbarColors ScrollbarColors::systemDefaults(const SystemPalette &palette)
{
    return resolve([](const char *) { return std::optional<QColor>(); }, palette);
}

ScrollbarColors ScrollbarColors::resolve(const Lookup &lookup, const SystemPalette &palette)
{
    // The bevel is worked out once and shared by the picks below; without a base colour it stays
    // empty.
    const std::optional<QColor> base = lookup("scrollbar-base-color");
    const std::optional<core::ClassicBevel> bevel
        = base ? std::optional(core::classicBevel(fromQColor(*base))) : std::nullopt;
    // If a page sets only the base and shadow colours, shadow is taken as given and the other
    // picked parts come from the bevel.
    const auto pick
        = [&](const char *property, TColor core::ClassicBevel::*derived, TColor system) {
              if (const std::optional<QColor> own = lookup(property))
                  return *own;
              if (bevel)
                  return toQColor((*bevel).*derived);
              return toQColor(palette.resolve(system));
          };

    ScrollbarColors colors;
    colors.face = pick("scrollbar-face-color", &core::ClassicBevel::face, core::clBtnFace);
    colors.arrow = pick("scrollbar-arrow-color", &core::ClassicBevel::arrow, core::clBtnText);
    colors.light3d = pick("scrollbar-3dlight-color", &core::ClassicBevel::light3d, core::cl3DLight);
    colors.highlight
        = pick("scrollbar-highlight-color", &core::ClassicBevel::highlight, core::clBtnHighlight);
    colors.shadow = pick("scrollbar-shadow-color", &core::ClassicBevel::shadow, core::clBtnShadow);
    colors.darkShadow
        = pick("scrollbar-darkshadow-color", &core::ClassicBevel::darkShadow, core::cl3DDkShadow);
    // The base colour does not reach the track: unless the page sets it, ditheredTrack stays true
    // and track stays an invalid QColor.
    if (const std::optional<QColor> track = lookup("scrollbar-track-color")) {
        colors.track = *track;
        colors.ditheredTrack = false;
    }
    return colors;
}

} // namespace htmlview
