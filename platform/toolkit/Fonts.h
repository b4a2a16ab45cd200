// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

namespace toolkit {

// Registers the Tahoma and MS Sans Serif work-alikes when the system has them, so that the
// layouts' pixel sizes fit their text. Safe to call more than once.
void registerDesignFonts();

// A font of the given family and point size at regular weight; when the family is missing,
// fontconfig's substitute takes its place.
QFont designFont(const QString &family, int pointSize);

// Turns shaping off when the font's family is one of the design faces (see designFont).
void applyDesignFontRules(QFont &font);

} // namespace toolkit
