// SPDX-License-Identifier: MIT
#include "core/ClassicBevel.h"

namespace core {

namespace {

template<typename F> TColor mapChannels(TColor color, F f)
{
    // The same function runs on each channel separately, and rgb() keeps just the low byte, so f
    // has to stay within 0..255.
    return rgb(f(redOf(color)), f(greenOf(color)), f(blueOf(color)));
}

constexpr auto percent(int share)
{
    // Adding 50 rounds to the nearest: 212 at 60 gives 12770 / 100 = 127.
    return [share](int c) { return (c * share + 50) / 100; };
}

} // namespace

ClassicBevel classicBevel(TColor base)
{
    return { .face = base,
             .arrow = clBlack,
             .light3d = base,
             .highlight = mapChannels(base, [](int c) { return (c + 256) / 2; }),
             .shadow = mapChannels(base, percent(60)),
             .darkShadow = mapChannels(base, percent(30)) };
}

} // namespace core
