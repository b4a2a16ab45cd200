// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <array>
#include <memory>

class QPainter;

namespace htmlview {

// How Chromium's grey anti-aliasing turns a glyph's coverage into the share of the text colour
// laid over what is beneath: Skia's gamma (1.2) and contrast (0.2) correction, chosen by the
// text colour's luminance rounded to one of eight steps. Dark text comes out a little bolder
// and light text on dark a little brighter than plain coverage would draw them.
std::array<quint8, 256> coverageCorrection(const QColor &color);

// Words drawn before, as images of their corrected glyphs, by font, colour, text and the
// fraction of a pixel the word starts at: a page paints the same words again at every scroll.
class OutlineWords
{
public:
    static constexpr qsizetype maxWords = 2048;
    static constexpr qsizetype maxBytes = 8 * 1024 * 1024;

    struct Word
    {
        QImage image; // the glyphs in their colour, placed at `origin` from the baseline
        QPoint origin;
        qreal width = 0; // the pen's advance over the word, from where the word before ended
    };
    struct Key
    {
        int font = 0;
        QRgb color = 0;
        QString text;
        int phase = 0;  // the start's fraction, in 64ths of a pixel
        QString before; // what the word was shaped after
        bool operator==(const Key &) const = default;
        friend size_t qHash(const Key &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.font, key.color, key.text, key.phase, key.before);
        }
    };
    const Word *find(const Key &key) const;
    const Word &insert(const Key &key, Word word);
    void clear();
    qsizetype size() const { return m_words.size(); }

private:
    QHash<Key, Word> m_words;
    qsizetype m_bytes = 0;
};

// A run of text in an outline face placed as Chromium places it: shaped by HarfBuzz with the
// font's own features (pair kerning, ligatures), on the unhinted advances at the font's
// fractional size, so that each glyph stands at a fraction of a pixel.
class OutlineShaper
{
public:
    struct Placed
    {
        QList<quint32> glyphs;
        QList<qreal> x; // pen positions from the run's start
        qreal width = 0;
    };

    // Null when the font cannot be read. With `pixelSize`, the glyphs are those of that size in
    // fractions of a pixel rather than the font's whole one.
    static std::shared_ptr<const OutlineShaper> forFont(const QFont &font, qreal pixelSize = 0);
    ~OutlineShaper();

    // With `before`, the run is shaped after it (the end of the word before and the space
    // between), which a face may kern against the run's first letter and the space against
    // the word's last: the positions and width are then from where the word before ended shaped
    // on its own, and `before`'s glyphs are left out.
    Placed place(const QString &text, const QString &before = {}) const;
    qreal spaceAdvance() const { return m_space; }
    // Where Chromium draws an underline in this font: its top this many whole pixels below the
    // baseline, and its thickness in whole pixels.
    int underlineOffset() const { return m_underlineOffset; }
    int underlineThickness() const { return m_underlineThickness; }
    const QRawFont &rawFont() const { return m_raw; }

    // The glyphs of `placed`, drawn from `phase` 64ths of a pixel right of a whole pixel, each at
    // its nearest quarter pixel as Chromium's glyph cache keeps them, in `color` with the
    // coverage corrected: the image and where its top left lies from the pen's start on the
    // baseline.
    OutlineWords::Word raster(const Placed &placed, int phase, const QColor &color) const;

    OutlineShaper(const OutlineShaper &) = delete;
    OutlineShaper &operator=(const OutlineShaper &) = delete;

private:
    struct Face;
    OutlineShaper(const QRawFont &raw, std::unique_ptr<Face> face);

    QRawFont m_raw;
    std::unique_ptr<Face> m_face;
    qreal m_space = 0;
    int m_underlineOffset = 1;
    int m_underlineThickness = 1;
};

} // namespace htmlview
