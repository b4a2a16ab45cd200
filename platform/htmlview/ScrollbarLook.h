// SPDX-License-Identifier: MIT
#pragma once

#include "htmlview/ScrollbarColors.h"

#include <QColor>

namespace htmlview {

// How the page's scroll bars look: which kind of bar, and its colours. A value the style draws
// from; a view hands a new one to its style when the page or the palette changes.
struct ScrollbarLook
{
    // Classic: the 3-D bar of the Internet Explorer properties. Standard: the flat bar today's
    // browsers draw for a two-colour scrollbar-color on the root element.
    enum class Kind { Classic, Standard };

    Kind kind = Kind::Classic;
    ScrollbarColors classic = ScrollbarColors::systemDefaults();
    // Meaningful for Standard only.
    QColor thumb;
    QColor track;
    // The root's scrollbar-width, for Standard only: the full bar, the browser's thin one, or no
    // bar at all while the page still scrolls.
    enum class Width { Auto, Thin, None };
    Width width = Width::Auto;

    bool operator==(const ScrollbarLook &other) const = default;
};

} // namespace htmlview
