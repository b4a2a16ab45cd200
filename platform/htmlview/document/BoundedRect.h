// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace htmlview {

// A box of the engine's as a QRect. Positions and sizes are the page's to choose, and QRect keeps
// its far edge (x + width - 1) in an int: both edges are summed in 64 bits and kept within
// +-2^30, which leaves room for the small adjustments painting makes. Only absurd pages reach
// the bound; nothing there can be seen.
inline QRect boundedRect(int x, int y, int width, int height)
{
    static constexpr std::int64_t limit = std::int64_t(1) << 30;
    const auto edges = [](int from, int size) {
        const std::int64_t near = std::clamp<std::int64_t>(from, -limit, limit);
        const std::int64_t far
            = std::clamp<std::int64_t>(std::int64_t(from) + std::max(size, 0), -limit, limit);
        return std::pair<int, int>(int(near), int(far - near));
    };
    const auto [left, w] = edges(x, width);
    const auto [top, h] = edges(y, height);
    return QRect(left, top, w, h);
}

} // namespace htmlview
