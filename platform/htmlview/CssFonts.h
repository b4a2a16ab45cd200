#pragma once

#include <QFont>
#include <QString>

namespace htmlview {

// The font for a CSS font-family list and the other font properties: the first installed family
// or generic name wins, otherwise the default family (or any serif face).
QFont resolveCssFont(const QString &faceName, const QString &defaultFamily, int size, int weight,
                     bool italic, unsigned int decoration);

} // namespace htmlview
