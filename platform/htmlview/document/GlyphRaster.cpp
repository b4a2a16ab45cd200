// SPDX-License-Identifier: MIT
#include "htmlview/document/GlyphRaster.h"

#include "htmlview/document/Kerning.h"

#include <QGlyphRun>
#include <QPainter>

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

namespace htmlview {

namespace {

// Skia's grey text correction as Chromium builds it on Linux.
constexpr float textGamma = 1.2f;
constexpr float textContrast = 0.2f;
// The text colour's luminance is kept to this many bits when the correction is chosen.
constexpr int luminanceBits = 3;
// Glyph places snap to quarter pixels, as Chromium's glyph cache keeps them.
constexpr int placesPerPixel = 4;
constexpr int phasesPerPixel = 64;

} // namespace

std::array<quint8, 256> coverageCorrection(const QColor &color)
{
    const QColor rgb = color.toRgb();
    const int luminance = (rgb.red() * 54 + rgb.green() * 183 + rgb.blue() * 19) >> 8;
    const int step = luminance >> (8 - luminanceBits);
    const int canonical = (step << 5) | (step << 2) | (step >> 1);
    const float src = float(canonical) / 255.0f;
    const float dst = 1.0f - src;
    const float linearSrc = std::pow(src, textGamma);
    const float linearDst = std::pow(dst, textGamma);
    // Contrast fades out as the text grows light.
    const float contrast = textContrast * linearDst;
    std::array<quint8, 256> table {};
    for (int i = 0; i < 256; ++i) {
        const float raw = float(i) / 255.0f;
        const float boosted = raw + (1.0f - raw) * contrast * raw;
        float share = boosted;
        if (std::fabs(src - dst) >= 1.0f / 256.0f) {
            // The share of the colour that, blended plainly, gives the gamma-correct result.
            const float wanted = linearSrc * boosted + (1.0f - boosted) * linearDst;
            share = (std::pow(wanted, 1.0f / textGamma) - dst) / (src - dst);
        }
        table[std::size_t(i)] = quint8(std::clamp(std::lround(255.0f * share), 0L, 255L));
    }
    return table;
}

struct OutlineShaper::Face
{
    hb_face_t *face = nullptr;
    hb_font_t *font = nullptr;
    unsigned int unitsPerEm = 0;
    ~Face()
    {
        hb_font_destroy(font);
        hb_face_destroy(face);
    }
};

std::shared_ptr<const OutlineShaper> OutlineShaper::forFont(const QFont &font, qreal pixelSize)
{
    // Chromium on Linux hints outline glyphs slightly, as fontconfig asks by default: heights
    // snapped to whole pixels, widths left free for the fractional places.
    QFont hinted = font;
    hinted.setHintingPreference(QFont::PreferVerticalHinting);
    QRawFont raw = QRawFont::fromFont(hinted);
    if (raw.isValid() && pixelSize > 0)
        raw.setPixelSize(pixelSize);
    if (!raw.isValid() || raw.pixelSize() <= 0)
        return nullptr;
    std::shared_ptr<OutlineShaper> shaper(new OutlineShaper(raw, std::make_unique<Face>()));
    Face &f = *shaper->m_face;
    // The face reads its tables from the kept raw font, which outlives it.
    f.face = harfBuzzFaceOf(shaper->m_raw);
    f.unitsPerEm = hb_face_get_upem(f.face);
    f.font = hb_font_create(f.face);
    if (f.unitsPerEm == 0)
        return nullptr;
    // Font units in and out, scaled here unrounded.
    hb_font_set_scale(f.font, int(f.unitsPerEm), int(f.unitsPerEm));
    shaper->m_space = shaper->place(QStringLiteral(" ")).width;
    // Chromium's underline is a tenth of the font size thick, drawn in whole pixels, and sits
    // half its thickness below the baseline, a pixel at least, whatever the face's own line says.
    const qreal thickness = std::max<qreal>(1, raw.pixelSize() / 10);
    shaper->m_underlineThickness = int(thickness);
    shaper->m_underlineOffset = std::max(1, int(std::ceil(thickness / 2)));
    return shaper;
}

OutlineShaper::OutlineShaper(const QRawFont &raw, std::unique_ptr<Face> face)
    : m_raw(raw)
    , m_face(std::move(face))
{
}

OutlineShaper::~OutlineShaper() = default;

OutlineShaper::Placed OutlineShaper::place(const QString &text, const QString &before) const
{
    Placed placed;
    const QString run = before + text;
    hb_buffer_t *buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t *>(run.utf16()), int(run.size()), 0,
                        int(run.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(m_face->font, buffer, nullptr, 0);
    unsigned int count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer, &count);
    const qreal scale = m_raw.pixelSize() / m_face->unitsPerEm;
    // Where the word before ended, shaped on its own: its last letter without the space's kern.
    qreal origin = 0;
    if (const qsizetype space = before.lastIndexOf(QLatin1Char(' ')); space > 0)
        origin = place(before.left(space)).width;
    qreal pen = 0;
    for (unsigned int i = 0; i < count; ++i) {
        if (infos[i].cluster >= unsigned(before.size())) {
            placed.glyphs << infos[i].codepoint;
            placed.x << pen - origin + positions[i].x_offset * scale;
        }
        pen += positions[i].x_advance * scale;
    }
    placed.width = pen - origin;
    hb_buffer_destroy(buffer);
    return placed;
}

const OutlineWords::Word *OutlineWords::find(const Key &key) const
{
    const auto found = m_words.constFind(key);
    return found == m_words.constEnd() ? nullptr : &*found;
}

const OutlineWords::Word &OutlineWords::insert(const Key &key, Word word)
{
    if (m_words.size() >= maxWords || m_bytes + word.image.sizeInBytes() > maxBytes)
        clear();
    m_bytes += word.image.sizeInBytes();
    return *m_words.insert(key, std::move(word));
}

void OutlineWords::clear()
{
    m_words.clear();
    m_bytes = 0;
}

OutlineWords::Word OutlineShaper::raster(const Placed &placed, int phase, const QColor &color) const
{
    const QRawFont &raw = m_raw;
    OutlineWords::Word word;
    word.width = placed.width;
    // Room for glyphs that reach past their advances and the line's extent.
    const int pad = int(std::ceil(raw.pixelSize())) + 2;
    const int ascent = int(std::ceil(raw.ascent())) + pad / 2;
    const int descent = int(std::ceil(raw.descent())) + pad / 2;
    const qreal start = qreal(phase) / phasesPerPixel;
    const QSize size(int(std::ceil(start + placed.width)) + 2 * pad, ascent + descent);
    QImage coverage(size, QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    word.origin = QPoint(-pad, -ascent);
    if (!placed.glyphs.isEmpty()) {
        QList<QPointF> places;
        places.reserve(placed.x.size());
        for (const qreal x : placed.x)
            places << QPointF(pad + std::floor((start + x) * placesPerPixel + 0.5) / placesPerPixel,
                              ascent);
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(placed.glyphs);
        run.setPositions(places);
        QPainter painter(&coverage);
        painter.setPen(Qt::black);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    // The coverage, corrected, as shares of the colour.
    const std::array<quint8, 256> table = coverageCorrection(color);
    const QRgb rgb = color.rgb();
    const int alpha = color.alpha();
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(coverage.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int share = table[std::size_t(qAlpha(line[x]))] * alpha / 255;
            line[x] = share ? qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), share)) : 0;
        }
    }
    word.image = coverage;
    return word;
}

} // namespace htmlview
