// SPDX-License-Identifier: MIT
#pragma once

#include "htmlview/document/Environment.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QHashFunctions>
#include <QImage>
#include <QPoint>
#include <QString>

class QPainter;

namespace htmlview {

// The font for a CSS font-family list and the other font properties: the first installed family
// or generic name wins, otherwise the default family (or any serif face); then the policy's rules.
// `oblique`, when given, says whether the italic asked for is to be drawn by slanting the returned
// upright font with drawObliqueText(), as browsers do for a family without an italic face.
QFont resolveCssFont(const FontPolicy &policy, const QString &faceName,
                     const QString &defaultFamily, int size, int weight, bool italic,
                     unsigned int decoration, bool *oblique = nullptr);

// Words slanted once, kept to be copied where they go again: resampling a word through the
// shear is the costliest thing the pane draws, and every load of a page draws the same words in
// the same fonts and colours again. Bounded in all, a page of many words costs at most what it
// cost before.
class SlantedWords
{
public:
    static constexpr qsizetype maxWords = 1024;
    static constexpr qsizetype maxBytes = 4 * 1024 * 1024;

    struct Word
    {
        QImage image; // the slanted glyphs, placed at `origin` from the baseline
        QPoint origin;
        int advance = 0;
    };
    // `font` tells the fonts apart: one number for each font words are drawn in.
    const Word *find(int font, QRgb color, const QString &text) const;
    const Word &insert(int font, QRgb color, const QString &text, Word word);
    void clear();

private:
    struct Key
    {
        int font;
        QRgb color;
        QString text;
        bool operator==(const Key &) const = default;
        friend size_t qHash(const Key &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.font, key.color, key.text);
        }
    };
    QHash<Key, Word> m_words;
    qsizetype m_bytes = 0;
};

// Draws `text` in `upright` slanted as Chromium slants a face that has no italic: the upright
// glyphs, drawn as they are upright, sheared by a quarter of a pixel per pixel of height about
// the baseline and resampled bilinearly. The font's decorations stay straight. With `kept`, a
// word drawn before in the font numbered `font` is copied when the copy lands on the same pixels
// (a painter that scales, or a high-density screen, slants it each time).
void drawObliqueText(QPainter &painter, const QFont &upright, const QPoint &baseline,
                     const QString &text, SlantedWords *kept = nullptr, int font = 0);

// A font's vertical metrics as browsers round them, in whole pixels: ascent, descent and line
// gap each rounded on their own, from the OS/2 typographic values when the font asks for them
// (USE_TYPO_METRICS), otherwise from the horizontal header. Wine's Tahoma asks for them, which
// makes its 10-pixel line 10 pixels high where the header's values would give 12. The line gap
// is shared out as leading, the smaller half above the glyphs and the larger below.
struct LineMetrics
{
    int ascent = 0;       // with the gap's half above the glyphs
    int descent = 0;      // with the gap's half below them
    int height = 0;       // ascent and descent, so the line gap too
    int leadingAbove = 0; // the gap's half in `ascent`
    int gap = 0;          // the line gap, its halves in the ascent and descent
};
// At `pixelSize` when it is given: Chromium keeps a font's size in fractions of a pixel (a
// 1.17em heading of 14 pixels is 16.38) and rounds the metrics of that size, where the engine
// keeps the size whole.
LineMetrics browserLineMetrics(const QFont &font, qreal pixelSize = 0);

// How many pixels below the engine's baseline Chromium puts a line's text for a line
// `lineHeight` high: the engine hangs an odd pixel of leading under the text, Chromium over it.
int chromiumBaselineShift(int lineHeight, const LineMetrics &line);

} // namespace htmlview
