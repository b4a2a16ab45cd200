// SPDX-License-Identifier: MIT
#include "htmlview/document/PainterContainer.h"

#include "htmlview/document/ExactFontElements.h"

#include "htmlview/document/BorderPainter.h"
#include "htmlview/document/BoundedRect.h"
#include "htmlview/document/CssColors.h"
#include "htmlview/document/CssFonts.h"

#include <QGlyphRun>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace htmlview {

namespace {

QRect toQRect(const litehtml::position &p)
{
    return boundedRect(p.x, p.y, p.width, p.height);
}

QString fromUtf8(const litehtml::tchar_t *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

PainterContainer::PainterContainer() = default;

PainterContainer::~PainterContainer() = default;

void PainterContainer::setDisplay(const DisplayInfo &display)
{
    // Sizes arrive in pixels; the fonts are measured again at a new resolution all the same.
    if (display.logicalDpi != m_display.logicalDpi)
        clearFonts();
    m_display = display;
}

void PainterContainer::setFontPolicy(const FontPolicy &policy)
{
    m_fontPolicy = policy;
    clearFonts();
}

void PainterContainer::clearFonts()
{
    // Numbers go on rising: a font still held by a page never meets another's words.
    m_fonts.clear();
    m_widths.clear();
    m_slanted.clear();
    m_outlineWords.clear();
}

void PainterContainer::beginPaint(QPainter *painter, const QRect &area, const QPoint &origin)
{
    m_painter = painter;
    m_paintArea = area;
    m_origin = origin;
    m_clips.clear();
    m_scaledPixelsLeft = scaledPixelBudget;
    m_pen.reset();
    applyClip();
}

void PainterContainer::endPaint()
{
    m_painter = nullptr;
    m_clips.clear();
}

QPainter *PainterContainer::painterFor(litehtml::uint_ptr hdc) const
{
    return reinterpret_cast<QPainter *>(hdc);
}

int PainterContainer::dpi() const
{
    return m_display.logicalDpi > 0 ? m_display.logicalDpi : 96;
}

std::optional<QColor> PainterContainer::parseColor(const char *value)
{
    return parseCssColor(value, this);
}

litehtml::uint_ptr PainterContainer::create_font(const litehtml::tchar_t *faceName, int size,
                                                 int weight, litehtml::font_style italic,
                                                 unsigned int decoration,
                                                 litehtml::font_metrics *fm)
{
    const bool isItalic = italic == litehtml::fontStyleItalic;
    // Looking families up and building metrics costs far more than laying out the page, and
    // every load asks for the same few fonts again.
    QByteArray key = faceName ? QByteArray(faceName) : QByteArray();
    key += '|' + QByteArray::number(size) + '|' + QByteArray::number(weight) + '|'
        + QByteArray::number(int(isItalic)) + '|' + QByteArray::number(decoration);
    auto cached = m_fonts.constFind(key);
    if (cached == m_fonts.constEnd()) {
        // A page can ask for any number of sizes; the handles hold copies, so starting afresh
        // costs only lookups.
        if (m_fonts.size() >= maxCachedFonts)
            m_fonts.clear();
        bool oblique = false;
        const QFont font = resolveCssFont(m_fontPolicy, fromUtf8(faceName),
                                          QString::fromUtf8(get_default_font_name()), size, weight,
                                          isItalic, decoration, &oblique);
        // Chromium kerns these faces' pairs by fractions of a pixel; the slanted ones keep
        // their plain advances.
        std::shared_ptr<const PairKerning> kerning;
        std::shared_ptr<const OutlineShaper> outline;
        if (!oblique && m_fontPolicy.isBitmapFace(font.family()))
            kerning = PairKerning::forFont(font);
        else if (!oblique && !(font.styleStrategy() & QFont::NoAntialias))
            outline = OutlineShaper::forFont(font);
        cached = m_fonts.insert(key,
                                Font { font, QFontMetrics(font), browserLineMetrics(font), oblique,
                                       ++m_lastFontId, std::move(kerning), std::move(outline) });
    }
    auto *handle = new Font(*cached);
    if (fm) {
        fm->ascent = handle->line.ascent;
        fm->descent = handle->line.descent;
        fm->height = handle->line.height;
        fm->x_height = handle->metrics.xHeight();
        // Spaces must be drawn where a line would otherwise break under them.
        fm->draw_spaces = isItalic || decoration != 0;
    }
    return reinterpret_cast<litehtml::uint_ptr>(handle);
}

void PainterContainer::delete_font(litehtml::uint_ptr hFont)
{
    delete reinterpret_cast<Font *>(hFont);
}

int PainterContainer::text_width(const litehtml::tchar_t *text, litehtml::uint_ptr hFont)
{
    const Font *font = fontFromHandle(hFont);
    if (!font || !text)
        return 0;
    // Shaping a word costs far more than laying it out, and a page measures the same words in
    // the same few fonts at every load.
    const auto word
        = std::make_pair(font->id, QByteArray::fromRawData(text, qsizetype(std::strlen(text))));
    if (const auto known = m_widths.constFind(word); known != m_widths.constEnd())
        return *known;
    const QString string = QString::fromUtf8(word.second);
    int width = font->metrics.horizontalAdvance(string);
    if (font->outline) {
        // Chromium's pen runs on fractional advances; the engine takes the word's rounded.
        width = int(std::lround(font->outline->place(string).width));
    } else if (font->kerning) {
        // The kerned pen's place, rounded: where the next word starts.
        if (const PlacedGlyphs placed = font->kerning->place(string); placed.kerned)
            width = int(std::lround(placed.width));
    }
    if (m_widths.size() >= maxCachedWidths)
        m_widths.clear();
    m_widths.insert(
        std::make_pair(font->id, QByteArray(word.second.constData(), word.second.size())), width);
    return width;
}

void PainterContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t *text,
                                 litehtml::uint_ptr hFont, litehtml::web_color color,
                                 const litehtml::position &pos)
{
    QPainter *p = painterFor(hdc);
    const Font *font = fontFromHandle(hFont);
    if (!p || !font || !text || color.alpha == 0)
        return;
    // Italic glyphs reach past their advance; a generous margin keeps them whole.
    const int margin = font->metrics.height();
    if (!toQRect(pos).adjusted(-margin, -margin, margin, margin).intersects(m_paintArea))
        return;
    p->setFont(font->font);
    p->setPen(fromWebColor(color));
    const QPoint baseline(pos.x,
                          pos.bottom() - font->line.descent
                              + m_baselineShifts.value(QPoint(pos.x, pos.y) - m_origin));
    const QString string = QString::fromUtf8(text);
    if (font->oblique) {
        drawObliqueText(*p, font->font, baseline, string, &m_slanted, font->id);
        return;
    }
    if (font->outline) {
        drawOutlineText(*p, *font, baseline, string);
        return;
    }
    if (font->kerning) {
        PlacedGlyphs placed = font->kerning->place(string);
        qreal carried = 0;
        if (m_pen && m_pen->font == font->id && m_pen->baseline == baseline.y()
            && (baseline.x() == m_pen->x
                || baseline.x() == m_pen->x + font->metrics.horizontalAdvance(QLatin1Char(' '))))
            carried = m_pen->fraction;
        const int end = baseline.x() + int(std::lround(placed.width));
        m_pen = PenEnd { font->id, baseline.y(), end, baseline.x() + carried + placed.width - end };
        if (placed.kerned || carried != 0) {
            for (QPointF &place : placed.positions)
                place.rx() += carried;
            placed.width += carried;
            font->kerning->draw(*p, font->font, placed, baseline);
            return;
        }
    }
    p->drawText(baseline, string);
}

void PainterContainer::drawOutlineText(QPainter &painter, const Font &font, const QPoint &baseline,
                                       const QString &text)
{
    const QTransform device = painter.deviceTransform();
    const bool onePixelGrid = painter.device() && painter.device()->devicePixelRatioF() == 1.0
        && device.type() <= QTransform::TxTranslate && device.dx() == std::floor(device.dx())
        && device.dy() == std::floor(device.dy());
    const OutlineShaper &shaper = *font.outline;
    // The engine starts each word at a whole pixel; Chromium's pen goes on from the last word of
    // the line by fractions, through the space between them, which the face may kern, and into
    // the next font (a link, a bold word) where the line goes on in one.
    qreal start = baseline.x();
    QString before;
    if (m_pen && m_pen->outline && m_pen->baseline == baseline.y()) {
        if (baseline.x() == m_pen->x) {
            start = m_pen->x + m_pen->fraction;
        } else if (m_pen->space > 0 && baseline.x() == m_pen->x + m_pen->space) {
            start = m_pen->x + m_pen->fraction;
            if (m_pen->font == font.id)
                before = m_pen->last + QLatin1Char(' ');
            else
                start += m_pen->spaceAdvance;
        }
    }
    int whole = int(std::floor(start));
    int phase = int(std::lround((start - whole) * 64));
    if (phase == 64) {
        ++whole;
        phase = 0;
    }
    const QColor color = painter.pen().color();
    qreal width = 0;
    if (onePixelGrid) {
        const OutlineWords::Key key { font.id, color.rgba(), text, phase, before };
        const OutlineWords::Word *word = m_outlineWords.find(key);
        if (!word)
            word = &m_outlineWords.insert(key,
                                          shaper.raster(shaper.place(text, before), phase, color));
        painter.drawImage(QPoint(whole, baseline.y()) + word->origin, word->image);
        width = word->width;
    } else {
        // Scaled, or on a high-density screen: the glyphs at their places, as the device draws
        // them.
        const OutlineShaper::Placed placed = shaper.place(text, before);
        QList<QPointF> places;
        for (const qreal x : placed.x)
            places << QPointF(start + x, baseline.y());
        QGlyphRun run;
        run.setRawFont(shaper.rawFont());
        run.setGlyphIndexes(placed.glyphs);
        run.setPositions(places);
        painter.drawGlyphRun(QPointF(0, 0), run);
        width = placed.width;
    }
    const int end = baseline.x()
        + text_width(text.toUtf8().constData(), reinterpret_cast<litehtml::uint_ptr>(&font));
    // The last letter, which the face may kern against the space after it.
    const qsizetype last = text.size() >= 2 && text.back().isLowSurrogate() ? 2 : 1;
    m_pen = PenEnd { font.id,
                     baseline.y(),
                     end,
                     whole + qreal(phase) / 64 + width - end,
                     text.right(last),
                     true,
                     int(std::lround(shaper.spaceAdvance())),
                     shaper.spaceAdvance() };

    if (!font.font.underline() && !font.font.strikeOut() && !font.font.overline())
        return;
    // Under the glyphs where they are, edges blended where they fall within a pixel.
    const QRectF under(whole + qreal(phase) / 64, baseline.y() + shaper.underlineOffset(), width,
                       shaper.underlineThickness());
    if (font.font.underline()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillRect(under, color);
        painter.restore();
    }
    const int thickness = std::max(1, font.metrics.lineWidth());
    const auto line = [&](int top) {
        painter.fillRect(QRect(baseline.x(), top, end - baseline.x(), thickness), color);
    };
    if (font.font.strikeOut())
        line(baseline.y() - font.metrics.strikeOutPos());
    if (font.font.overline())
        line(baseline.y() - font.metrics.overlinePos());
}

int PainterContainer::pt_to_px(int pt) const
{
    return static_cast<int>(std::lround(pt * dpi() / 72.0));
}

int PainterContainer::get_default_font_size() const
{
    return pt_to_px(12);
}

const litehtml::tchar_t *PainterContainer::get_default_font_name() const
{
    return "Times New Roman";
}

void PainterContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker &marker)
{
    QPainter *p = painterFor(hdc);
    if (!p)
        return;
    const QRect box = toQRect(marker.pos);
    if (!box.intersects(m_paintArea))
        return;
    if (!marker.image.empty()) {
        const QImage img = m_images.image(fromUtf8(marker.image.c_str()));
        if (!img.isNull()) {
            p->drawImage(QRect(box.topLeft(), img.size()), img);
            return;
        }
    }
    const QColor color = fromWebColor(marker.color);
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    switch (marker.marker_type) {
    case litehtml::list_style_type_circle:
        p->setPen(QPen(color, 1));
        p->setBrush(Qt::NoBrush);
        p->drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    case litehtml::list_style_type_disc:
        p->setPen(Qt::NoPen);
        p->setBrush(color);
        p->drawEllipse(box);
        break;
    case litehtml::list_style_type_square:
        p->fillRect(box, color);
        break;
    default:
        // Numbered markers arrive as text through draw_text.
        break;
    }
    p->restore();
}

void PainterContainer::drawSymbolMarker(litehtml::uint_ptr hdc, litehtml::list_style_type type,
                                        litehtml::web_color color, const QRectF &rect)
{
    QPainter *p = painterFor(hdc);
    if (!p || !rect.adjusted(-1, -1, 1, 1).intersects(QRectF(m_paintArea)))
        return;
    const QColor colour = fromWebColor(color);
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    switch (type) {
    case litehtml::list_style_type_circle:
        // A one-pixel stroke along the edge, as Chromium strokes it.
        p->setPen(QPen(colour, 1));
        p->setBrush(Qt::NoBrush);
        p->drawEllipse(rect);
        break;
    case litehtml::list_style_type_square:
        p->fillRect(rect, colour);
        break;
    default:
        p->setPen(Qt::NoPen);
        p->setBrush(colour);
        p->drawEllipse(rect);
        break;
    }
    p->restore();
}

void PainterContainer::load_image(const litehtml::tchar_t *src, const litehtml::tchar_t *, bool)
{
    m_images.image(fromUtf8(src));
}

void PainterContainer::get_image_size(const litehtml::tchar_t *src, const litehtml::tchar_t *,
                                      litehtml::size &sz)
{
    const QImage img = m_images.image(fromUtf8(src));
    sz.width = img.isNull() ? 0 : img.width();
    sz.height = img.isNull() ? 0 : img.height();
}

void PainterContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint &bg)
{
    QPainter *p = painterFor(hdc);
    if (!p)
        return;
    const QRect clipBox = bg.is_root ? m_paintArea : (toQRect(bg.clip_box) & m_paintArea);
    if (clipBox.isEmpty())
        return;
    const QColor color = fromWebColor(bg.color);
    if (color.alpha() > 0)
        p->fillRect(clipBox, color);
    if (bg.image.empty())
        return;

    QImage img = m_images.image(fromUtf8(bg.image.c_str()));
    if (img.isNull())
        return;
    const QSize wanted(bg.image_size.width, bg.image_size.height);
    bool scaleWhileDrawing = false;
    if (wanted.isValid() && !wanted.isEmpty() && wanted != img.size()) {
        if (wanted.width() > PageImages::maxImageSide || wanted.height() > PageImages::maxImageSide)
            return;
        const qint64 pixels = qint64(wanted.width()) * wanted.height();
        // A small tile is copied whatever is left: drawn scaled, its many repetitions in view
        // would cost more than the copy.
        if (pixels <= m_scaledPixelsLeft || pixels <= smallTilePixels) {
            m_scaledPixelsLeft = std::max<qint64>(0, m_scaledPixelsLeft - pixels);
            img = img.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        } else {
            scaleWhileDrawing = true;
        }
    }
    const QPoint origin(bg.position_x, bg.position_y);
    const QSize tile = scaleWhileDrawing ? wanted : img.size();
    QRect area;
    switch (bg.repeat) {
    case litehtml::background_repeat_no_repeat:
        area = QRect(origin, tile);
        break;
    case litehtml::background_repeat_repeat_x:
        area = QRect(clipBox.left(), origin.y(), clipBox.width(), tile.height());
        break;
    case litehtml::background_repeat_repeat_y:
        area = QRect(origin.x(), clipBox.top(), tile.width(), clipBox.height());
        break;
    case litehtml::background_repeat_repeat:
    default:
        area = clipBox;
        break;
    }
    p->save();
    p->setClipRect(clipBox, Qt::IntersectClip);
    if (scaleWhileDrawing) {
        // The picture scaled as it is drawn, tile by tile, each tile clamped at its own edges as
        // a scaled copy is: the cost is that of the pixels in view, and no copy of the scaled
        // size is made. Only the tiles in view are visited.
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect visible = area & clipBox & m_paintArea;
        const auto firstTile = [](int from, int start, int step) {
            const int steps = (from - start) / step - ((from - start) % step < 0 ? 1 : 0);
            return start + steps * step;
        };
        if (!visible.isEmpty()) {
            for (int y = firstTile(visible.top(), origin.y(), tile.height()); y <= visible.bottom();
                 y += tile.height())
                for (int x = firstTile(visible.left(), origin.x(), tile.width());
                     x <= visible.right(); x += tile.width())
                    p->drawImage(QRect(QPoint(x, y), tile), img);
        }
    } else if (bg.repeat == litehtml::background_repeat_no_repeat) {
        p->drawImage(origin, img);
    } else {
        p->setBrushOrigin(origin);
        p->fillRect(area, QBrush(img));
    }
    p->restore();
}

void PainterContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders &borders,
                                    const litehtml::position &draw_pos, bool)
{
    QPainter *p = painterFor(hdc);
    const QRect box = toQRect(draw_pos);
    if (!p || box.isEmpty() || !box.intersects(m_paintArea))
        return;
    drawCssBorders(*p, borders, box);
}

void PainterContainer::set_caption(const litehtml::tchar_t *) { }

// Pictures come from the page's own folder whatever a <base> element says, so a page cannot
// point the pane at files elsewhere.
void PainterContainer::set_base_url(const litehtml::tchar_t *) { }

void PainterContainer::link(const std::shared_ptr<litehtml::document> &,
                            const litehtml::element::ptr &)
{
}

// Links are shown but never followed: the pane displays one page and nothing else.
void PainterContainer::on_anchor_click(const litehtml::tchar_t *, const litehtml::element::ptr &) {
}

void PainterContainer::set_cursor(const litehtml::tchar_t *) { }

void PainterContainer::transform_text(litehtml::tstring &text, litehtml::text_transform tt)
{
    QString s = QString::fromUtf8(text.c_str());
    switch (tt) {
    case litehtml::text_transform_uppercase:
        s = s.toUpper();
        break;
    case litehtml::text_transform_lowercase:
        s = s.toLower();
        break;
    case litehtml::text_transform_capitalize:
        if (!s.isEmpty())
            s[0] = s[0].toUpper();
        break;
    default:
        return;
    }
    text = s.toStdString();
}

// Style sheets named by the page are not read: the pane shows the page's own text only.
void PainterContainer::import_css(litehtml::tstring &, const litehtml::tstring &,
                                  litehtml::tstring &)
{
}

void PainterContainer::set_clip(const litehtml::position &pos, const litehtml::border_radiuses &,
                                bool valid_x, bool valid_y)
{
    const QRect outer = m_clips.empty() ? m_paintArea : m_clips.back();
    QRect clip = toQRect(pos);
    if (!valid_x) {
        clip.setLeft(outer.left());
        clip.setRight(outer.right());
    }
    if (!valid_y) {
        clip.setTop(outer.top());
        clip.setBottom(outer.bottom());
    }
    m_clips.push_back(clip & outer);
    applyClip();
}

void PainterContainer::del_clip()
{
    if (!m_clips.empty())
        m_clips.pop_back();
    applyClip();
}

void PainterContainer::applyClip()
{
    if (!m_painter)
        return;
    const QRect clip = m_clips.empty() ? m_paintArea : m_clips.back();
    // An empty rectangle would switch clipping off; a null-sized one outside clips everything.
    m_painter->setClipRect(clip.isEmpty() ? QRect(m_paintArea.topLeft(), QSize(0, 0)) : clip);
}

void PainterContainer::get_client_rect(litehtml::position &client) const
{
    client = litehtml::position(0, 0, m_clientSize.width(), m_clientSize.height());
}

std::shared_ptr<litehtml::element>
PainterContainer::create_element(const litehtml::tchar_t *tag_name, const litehtml::string_map &,
                                 const std::shared_ptr<litehtml::document> &doc)
{
    return makeExactFontElement(tag_name, doc);
}

LineMetrics PainterContainer::lineMetricsAt(litehtml::uint_ptr handle, qreal pixelSize)
{
    const Font *font = fontFromHandle(handle);
    if (!font)
        return {};
    // Each heading of a page asks again; reading the font's tables costs more than its layout.
    const auto key = std::make_pair(font->id, qRound64(pixelSize * 1000));
    auto kept = m_exactLines.constFind(key);
    if (kept == m_exactLines.constEnd()) {
        if (m_exactLines.size() >= maxCachedFonts)
            m_exactLines.clear();
        kept = m_exactLines.insert(key, browserLineMetrics(font->font, pixelSize));
    }
    return *kept;
}

litehtml::uint_ptr PainterContainer::exactSizeFont(litehtml::uint_ptr handle, qreal pixelSize)
{
    const Font *font = fontFromHandle(handle);
    if (!font || !font->outline || pixelSize <= 0)
        return handle;
    const auto key = std::make_pair(font->id, qRound64(pixelSize * 1000));
    auto kept = m_exactFonts.find(key);
    if (kept == m_exactFonts.end()) {
        if (qsizetype(m_exactFonts.size()) >= maxExactFonts)
            return handle;
        std::shared_ptr<const OutlineShaper> outline
            = OutlineShaper::forFont(font->font, pixelSize);
        if (!outline)
            return handle;
        // The engine's metrics of the whole size stay: only the glyphs and their advances follow.
        auto exact = std::make_unique<Font>(*font);
        exact->id = ++m_lastFontId;
        exact->outline = std::move(outline);
        kept = m_exactFonts.emplace(key, std::move(exact)).first;
    }
    return reinterpret_cast<litehtml::uint_ptr>(kept->second.get());
}

void PainterContainer::get_media_features(litehtml::media_features &media) const
{
    media.type = litehtml::media_type_screen;
    media.width = m_clientSize.width();
    media.height = m_clientSize.height();
    const QSize screenSize = m_display.screenSize.isValid() ? m_display.screenSize : m_clientSize;
    media.device_width = screenSize.width();
    media.device_height = screenSize.height();
    media.color = 8;
    media.color_index = 0;
    media.monochrome = 0;
    media.resolution = dpi();
}

void PainterContainer::get_language(litehtml::tstring &language, litehtml::tstring &culture) const
{
    language = "en";
    culture.clear();
}

litehtml::tstring PainterContainer::resolve_color(const litehtml::tstring &color) const
{
    return systemColorValue(color, m_palette);
}

} // namespace htmlview
