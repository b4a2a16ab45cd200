// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace toolkit {

// Starts reading the system's font configuration on a thread of its own, so that it overlaps with
// the windowing system's start instead of holding up the first window; the first font use waits
// for it (registerDesignFonts). Called once, before the application object exists.
void prepareFonts();

// Registers the Tahoma and MS Sans Serif work-alikes when the system has them, so that the
// layouts' pixel sizes fit their text. Safe to call more than once. After prepareFonts it first
// waits for that thread, and then has Qt read the system's font list on another one.
void registerDesignFonts();

// A font of the given family and point size at regular weight; when the family is missing,
// fontconfig's substitute takes its place.
QFont designFont(const QString &family, int pointSize);

// The design faces' families: Tahoma and MS Sans Serif.
QStringList designFaces();

// designFont for a window drawn at the given device pixel ratio. A face that has only bitmaps
// (Wine's MS Sans Serif) is drawn at its 1x glyph size whatever the scale; at any ratio but 1 the
// scalable Tahoma, made to the same metrics, takes its place, so the text grows with the layout.
QFont designFontAt(const QString &family, int pointSize, qreal devicePixelRatio);

// Turns shaping off when the font's family is one of the design faces (see designFont).
void applyDesignFontRules(QFont &font);

} // namespace toolkit
