#pragma once

#include "ScrollbarColors.h"

// How the page's scroll bars look: which kind of bar, and its colours. A value the style draws
// from; a view hands a new one to its style when the page or the palette changes.
struct ScrollbarLook
{
    enum class Kind { Classic };

    Kind kind = Kind::Classic;
    ScrollbarColors classic = ScrollbarColors::systemDefaults();

    bool operator==(const ScrollbarLook &other) const = default;
};
