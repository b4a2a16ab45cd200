// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <memory>

struct hb_face_t;

class QPainter;

namespace htmlview {

// A word's glyphs where Chromium puts them: the font's whole-pixel advances with its pair
// kerning added at its fractional size, so that a kerned pair moves the rest of the word by a
// fraction of a pixel.
struct PlacedGlyphs
{
    QList<quint32> glyphs;
    QList<QPointF> positions; // pen positions from the word's start, on its baseline
    qreal width = 0;          // the pen's place after the last glyph
    bool kerned = false;      // whether any pair moved: otherwise the plain advances hold
};

class PairKerning
{
public:
    // Null when the font has no pair kerning to apply.
    static std::shared_ptr<const PairKerning> forFont(const QFont &font);
    ~PairKerning();

    PlacedGlyphs place(const QString &text) const;
    // Draws placed glyphs with their baseline's start at `origin`, in the painter's pen colour.
    // A glyph placed at a quarter pixel is drawn blended across the two columns it falls
    // between, as Chromium draws a font's embedded bitmaps; whole places draw as Qt draws them.
    void draw(QPainter &painter, const QFont &font, const PlacedGlyphs &placed,
              const QPoint &origin) const;

    PairKerning(const PairKerning &) = delete;
    PairKerning &operator=(const PairKerning &) = delete;

private:
    struct Shaper;
    explicit PairKerning(const QRawFont &raw, std::unique_ptr<Shaper> shaper);

    QRawFont m_raw;
    std::unique_ptr<Shaper> m_shaper;
};

// A HarfBuzz face reading its tables from `raw`, which must outlive it; the caller destroys it.
hb_face_t *harfBuzzFaceOf(const QRawFont &raw);

} // namespace htmlview
