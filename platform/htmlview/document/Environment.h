// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QStringList>

#include <functional>

namespace htmlview {

// How the program wants the page's fonts: the view holds no font rules of its own, as a
// container handed its fonts by its host.
struct FontPolicy
{
    // Applied to each font once its family is chosen, before its size and style are set.
    std::function<void(QFont &)> adjust;
    // Upright faces that Chromium draws from their embedded bitmaps at small sizes: aliased,
    // fully hinted, and slanted for italic when the family has no italic face.
    QStringList bitmapFaces;

    bool isBitmapFace(const QString &family) const { return bitmapFaces.contains(family); }
};

} // namespace htmlview
