// SPDX-License-Identifier: MIT
#include "htmlview/document/Kerning.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>

#include <hb-ot.h>
#include <hb.h>

#include <array>
#include <cmath>

namespace htmlview {

namespace {

// Glyph places snap to quarter pixels, as Chromium's glyph cache keeps them.
constexpr int placesPerPixel = 4;

// Only the presence of a table is tested. A font whose GPOS table holds no pair kerning still
// passes, and place() then leaves `kerned` false for its words.
bool hasPairKerning(const QRawFont &raw)
{
    return !raw.fontTable("GPOS").isEmpty() || !raw.fontTable("kern").isEmpty();
}

} // namespace

// Owns both HarfBuzz handles. They start null, which the destroy functions accept, so a Shaper
// dropped before its face was made is fine.
struct PairKerning::Shaper
{
    hb_face_t *face = nullptr;
    hb_font_t *font = nullptr;
    unsigned int unitsPerEm = 0;
    ~Shaper()
    {
        hb_font_destroy(font);
        hb_face_destroy(face);
    }
};

std::shared_ptr<const PairKerning> PairKerning::forFont(const QFont &font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || !hasPairKerning(raw))
        return nullptr;
    auto shaper = std::make_unique<Shaper>();
    // The face keeps the address of the raw font it reads, so the object is built first and the
    // face is then made from its own m_raw, not from the local copy. As m_raw is declared before
    // m_shaper, it is also destroyed after it.
    std::shared_ptr<PairKerning> kerning(new PairKerning(raw, std::move(shaper)));
    Shaper &s = *kerning->m_shaper;
    // The face reads its tables from the kept raw font, which outlives it.
    s.face = harfBuzzFaceOf(kerning->m_raw);
    s.unitsPerEm = hb_face_get_upem(s.face);
    s.font = hb_font_create(s.face);
    // Font units in and out: the kerning is scaled here, unrounded.
    hb_font_set_scale(s.font, int(s.unitsPerEm), int(s.unitsPerEm));
    // place() divides by this value; returning here also frees the face and the font.
    if (s.unitsPerEm == 0)
        return nullptr;
    return kerning;
}

PairKerning::PairKerning(const QRawFont &raw, std::unique_ptr<Shaper> shaper)
    : m_raw(raw)
    , m_shaper(std::move(shaper))
{
}

PairKerning::~PairKerning() = default;

// Shapes the text twice over in effect: HarfBuzz says how far each pair moves, Qt says how wide
// each glyph is, and the pen adds the two. Empty text gives no glyphs and a width of 0.
PlacedGlyphs PairKerning::place(const QString &text) const
{
    PlacedGlyphs placed;
    hb_buffer_t *buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t *>(text.utf16()), int(text.size()),
                        0, int(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    // Kerning only: the faces this serves carry ligatures ("TM" among them) that the page's
    // text must not turn into.
    static const std::array<hb_feature_t, 5> features = { {
        { HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END },
        { HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END },
        { HB_TAG('d', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END },
        { HB_TAG('r', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END },
        { HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END },
    } };
    // Pair kerning is on by default in HarfBuzz, so it needs no entry in the list. Shaping
    // rewrites the buffer in place: from here on `codepoint` holds a glyph index, not a character.
    hb_shape(m_shaper->font, buffer, features.data(), unsigned(features.size()));
    unsigned int count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer, &count);
    placed.glyphs.reserve(count);
    for (unsigned int i = 0; i < count; ++i)
        placed.glyphs << infos[i].codepoint;
    // The font's own advances at its size: whole pixels where it is hinted.
    const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(placed.glyphs);
    // Pixels per font unit. At 12 pixels and 2048 units, a pair shaped to 1214 units where the
    // glyph alone has 1366 gives -152 * 12 / 2048, about -0.89; with a whole advance of 8 the pen
    // moves 7.11.
    const qreal scale = m_raw.pixelSize() / m_shaper->unitsPerEm;
    qreal pen = 0;
    for (unsigned int i = 0; i < count; ++i) {
        const hb_position_t design
            = hb_font_get_glyph_h_advance(m_shaper->font, infos[i].codepoint);
        const qreal kern = (positions[i].x_advance - design) * scale;
        // The offset shifts this glyph alone and leaves the pen where it was.
        placed.positions << QPointF(pen + positions[i].x_offset * scale, 0);
        pen += advances.value(qsizetype(i)).x() + kern;
        placed.kerned = placed.kerned || kern != 0;
    }
    placed.width = pen;
    hb_buffer_destroy(buffer);
    return placed;
}

void PairKerning::draw(QPainter &painter, const QFont &font, const PlacedGlyphs &placed,
                       const QPoint &origin) const
{
    QGlyphRun run;
    run.setRawFont(m_raw);
    const QTransform device = painter.deviceTransform();
    // Quarter-pixel blending makes sense only where one unit is one device pixel and the origin
    // falls on a whole one; scaling, rotation or a fractional shift takes the other branch.
    const bool onePixelGrid = painter.device() && painter.device()->devicePixelRatioF() == 1.0
        && device.type() <= QTransform::TxTranslate && device.dx() == std::floor(device.dx())
        && device.dy() == std::floor(device.dy());
    if (!onePixelGrid) {
        // Scaled or moved by a fraction: the glyphs at their places, as the device draws them.
        run.setGlyphIndexes(placed.glyphs);
        run.setPositions(placed.positions);
        painter.drawGlyphRun(origin, run);
    } else {
        // Each glyph to its quarter pixel: the whole part as its place, the quarters blended.
        std::array<QList<quint32>, placesPerPixel> glyphs;
        std::array<QList<QPointF>, placesPerPixel> places;
        for (qsizetype i = 0; i < placed.glyphs.size(); ++i) {
            const QPointF at = placed.positions.at(i);
            // Rounds to the nearest quarter: 5.3 gives 21 quarters, so phase 1 at place 5. The
            // double remainder keeps the phase in 0 to 3 left of the origin too: -0.3 gives -1, so
            // phase 3 at place -1, which is -0.25.
            const auto quarters = qint64(std::floor(at.x() * placesPerPixel + 0.5));
            const int phase = int(((quarters % placesPerPixel) + placesPerPixel) % placesPerPixel);
            glyphs[phase] << placed.glyphs.at(i);
            places[phase] << QPointF(qreal((quarters - phase) / placesPerPixel), at.y());
        }
        if (!glyphs[0].isEmpty()) {
            run.setGlyphIndexes(glyphs[0]);
            run.setPositions(places[0]);
            painter.drawGlyphRun(origin, run);
        }
        const QFontMetrics metrics(font);
        // Room on both sides for glyphs that reach beyond their advances; the final drawImage
        // takes the same pad and ascent off again.
        const int pad = metrics.height();
        const int ascent = metrics.ascent() + 1;
        const QSize size(int(std::ceil(placed.width)) + 2 * pad + 1,
                         ascent + metrics.descent() + 1);
        QImage blended(size, QImage::Format_ARGB32_Premultiplied);
        bool any = false;
        for (int phase = 1; phase < placesPerPixel; ++phase) {
            if (glyphs[phase].isEmpty())
                continue;
            // A new QImage has undefined contents. It is cleared once, before the first phase
            // drawn, because later phases add to it.
            if (!any)
                blended.fill(Qt::transparent);
            any = true;
            QPainter b(&blended);
            // The two copies must sum. At phase 1 a pixel covered by both gets 0.75 + 0.25 = 1,
            // while painting one over the other would leave 0.81 and thin the stems.
            b.setCompositionMode(QPainter::CompositionMode_Plus);
            b.setPen(painter.pen());
            run.setGlyphIndexes(glyphs[phase]);
            run.setPositions(places[phase]);
            const qreal share = qreal(phase) / placesPerPixel;
            b.setOpacity(1 - share);
            b.drawGlyphRun(QPointF(pad, ascent), run);
            b.setOpacity(share);
            b.drawGlyphRun(QPointF(pad + 1, ascent), run);
        }
        if (any)
            painter.drawImage(origin - QPoint(pad, ascent), blended);
    }

    // The glyph run is set up without decorations, so the lines are filled here, over the word's
    // rounded width.
    if (!font.underline() && !font.strikeOut() && !font.overline())
        return;
    const QFontMetrics metrics(font);
    const int thickness = std::max(1, metrics.lineWidth());
    const int width = int(std::lround(placed.width));
    const auto line = [&](int top) {
        painter.fillRect(QRect(origin.x(), top, width, thickness), painter.pen().color());
    };
    if (font.underline())
        line(origin.y() + metrics.underlinePos());
    if (font.strikeOut())
        line(origin.y() - metrics.strikeOutPos());
    if (font.overline())
        line(origin.y() - metrics.overlinePos());
}

hb_face_t *harfBuzzFaceOf(const QRawFont &raw)
{
    // The callback gets the address of `raw` itself, with no destroy function, so nothing here
    // extends its life.
    return hb_face_create_for_tables(
        [](hb_face_t *, hb_tag_t tag, void *userData) -> hb_blob_t * {
            const auto *font = static_cast<const QRawFont *>(userData);
            // A tag packs four characters, the first in the highest byte: 0x6B65726E unpacks to
            // "kern", ended by a zero.
            const char name[5] = { char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag), 0 };
            const QByteArray table = font->fontTable(name);
            if (table.isEmpty())
                return nullptr;
            // The bytes are copied because `table` is gone once the callback returns.
            return hb_blob_create(table.constData(), static_cast<unsigned int>(table.size()),
                                  HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
        },
        const_cast<QRawFont *>(&raw), nullptr);
}

} // namespace htmlview
