/*
 * Carries out litehtml's callbacks with Qt. During layout the engine asks for fonts, text widths,
 * picture sizes and media features; during painting it hands back a painter handle with the boxes
 * to draw. beginPaint has to come before any drawing, because it sets the painter and the paint
 * area that clipping and the visibility tests depend on, and endPaint lets go of them. Resolved
 * fonts and decoded pictures are cached, and clipping is a stack of rectangles, each already cut
 * to the one around it.
 */
#include "PainterContainer.h"

#include <Colors.h>
#include <Fonts.h>

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr int maxFontPixels = 1000;
// Largest side of a picture that is decoded, and of a background that is scaled to a size set by
// the page.
constexpr int maxImageSide = 8192;

QColor toQColor(const litehtml::web_color &c)
{
    return QColor(c.red, c.green, c.blue, c.alpha);
}

// A negative size becomes zero, so the result is empty instead of inverted.
QRect toQRect(const litehtml::position &p)
{
    return QRect(p.x, p.y, std::max(0, p.width), std::max(0, p.height));
}

// A null pointer from the engine counts as empty text.
QString fromUtf8(const litehtml::tchar_t *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// The two tones of the 3-D border styles, made from the border's own colour.
QColor darkTone(const QColor &c)
{
    // Two thirds of each channel: 192 becomes 128. The opacity stays.
    return QColor(c.red() * 2 / 3, c.green() * 2 / 3, c.blue() * 2 / 3, c.alpha());
}

QColor lightTone(const QColor &c)
{
    // Moves each channel two thirds of the way to 255: 192 becomes 234 and 0 becomes 170, so even
    // a black border has two distinct tones.
    const auto up = [](int v) { return v + (255 - v) * 2 / 3; };
    return QColor(up(c.red()), up(c.green()), up(c.blue()), c.alpha());
}

enum class Side { Top, Right, Bottom, Left };

// Border widths in pixels, which draw_borders has already limited to the size of the box.
struct Widths
{
    int left, top, right, bottom;
};

// The band of one side between two depths, given as fractions of the border widths (0 = outer
// edge, 1 = inner edge); its ends are mitred where it meets the neighbouring sides.
QPolygon sideBand(Side side, const QRect &box, const Widths &w, double from, double to)
{
    // Exclusive edges of the rectangle inset by the given fraction of each border width.
    struct Edges
    {
        int l, t, r, b;
    };
    // Each edge is rounded from the full width, not added up band by band, so neighbouring bands
    // share an edge without gap or overlap. For a width of 3 split at 0.5, the split is at 2: the
    // outer band gets 2 px and the inner one 1 px.
    const auto at = [&](double f) {
        const auto part = [f](int width) { return static_cast<int>(std::lround(width * f)); };
        return Edges { box.left() + part(w.left), box.top() + part(w.top),
                       box.left() + box.width() - part(w.right),
                       box.top() + box.height() - part(w.bottom) };
    };
    const Edges o = at(from);
    const Edges i = at(to);
    // Each band joins an outer edge to the matching inner edge. In a box 100 wide at the origin
    // with a left border of 10 and a top border of 4, the top band slants from (0, 0) to (10, 4),
    // the same line on which the left band ends.
    switch (side) {
    case Side::Top:
        return QPolygon({ QPoint(o.l, o.t), QPoint(o.r, o.t), QPoint(i.r, i.t), QPoint(i.l, i.t) });
    case Side::Right:
        return QPolygon({ QPoint(o.r, o.t), QPoint(o.r, o.b), QPoint(i.r, i.b), QPoint(i.r, i.t) });
    case Side::Bottom:
        return QPolygon({ QPoint(o.l, o.b), QPoint(o.r, o.b), QPoint(i.r, i.b), QPoint(i.l, i.b) });
    case Side::Left:
    default:
        return QPolygon({ QPoint(o.l, o.t), QPoint(o.l, o.b), QPoint(i.l, i.b), QPoint(i.l, i.t) });
    }
}

void fillBand(QPainter *p, const QPolygon &band, const QColor &color)
{
    // An outline would make the band a pixel larger than its exclusive edges.
    p->setPen(Qt::NoPen);
    p->setBrush(color);
    p->drawPolygon(band);
}

// Draws one side according to its style; a side without width or style, or with a fully
// transparent colour, is skipped. The 3-D styles are built from filled bands in two tones, dashes
// from a clipped line.
void drawSide(QPainter *p, Side side, const litehtml::border &border, const QRect &box,
              const Widths &w)
{
    const int width = (side == Side::Top || side == Side::Bottom)
        ? (side == Side::Top ? w.top : w.bottom)
        : (side == Side::Left ? w.left : w.right);
    if (width <= 0 || border.style == litehtml::border_style_none
        || border.style == litehtml::border_style_hidden)
        return;
    const QColor color = toQColor(border.color);
    if (color.alpha() == 0)
        return;
    // The 3-D styles are lit from the top left, so top and left take one tone and bottom and right
    // the other.
    const bool topLeft = side == Side::Top || side == Side::Left;

    switch (border.style) {
    case litehtml::border_style_inset:
    case litehtml::border_style_outset: {
        // The comparison covers both styles: inset is dark at the top and left, outset is dark at
        // the bottom and right, and the remaining sides are light.
        const bool dark = (border.style == litehtml::border_style_inset) == topLeft;
        fillBand(p, sideBand(side, box, w, 0, 1), dark ? darkTone(color) : lightTone(color));
        break;
    }
    case litehtml::border_style_groove:
    case litehtml::border_style_ridge: {
        // Groove is dark on the outer half at the top and left and light on the inner half; ridge,
        // like the opposite sides, swaps the halves.
        const bool outerDark = (border.style == litehtml::border_style_groove) == topLeft;
        const QColor dark = darkTone(color), light = lightTone(color);
        fillBand(p, sideBand(side, box, w, 0, 0.5), outerDark ? dark : light);
        fillBand(p, sideBand(side, box, w, 0.5, 1), outerDark ? light : dark);
        break;
    }
    case litehtml::border_style_double:
        // Two lines and a gap need at least 3 px: a width of 6 gives lines at 0 to 2 and 4 to 6.
        // Narrower borders are drawn solid.
        if (width >= 3) {
            fillBand(p, sideBand(side, box, w, 0, 1.0 / 3), color);
            fillBand(p, sideBand(side, box, w, 2.0 / 3, 1), color);
        } else {
            fillBand(p, sideBand(side, box, w, 0, 1), color);
        }
        break;
    case litehtml::border_style_dotted:
    case litehtml::border_style_dashed: {
        const QPolygon band = sideBand(side, box, w, 0, 1);
        QPainterPath clip;
        clip.addPolygon(band);
        p->save();
        // The dashes run straight along the whole side; clipping to the band cuts them at the
        // mitred corners.
        p->setClipPath(clip, Qt::IntersectClip);
        QPen pen(color, width);
        pen.setCapStyle(Qt::FlatCap);
        // Qt counts dash lengths in pen widths, so with a width of 2 dots are 2 px on and 2 off,
        // and dashes 6 on and 6 off.
        pen.setDashPattern(border.style == litehtml::border_style_dotted ? QList<qreal> { 1, 1 }
                                                                         : QList<qreal> { 3, 3 });
        p->setPen(pen);
        // The pen spreads half its width to each side, so the line runs along the middle of the
        // border.
        const double half = width / 2.0;
        const double l = box.left(), t = box.top(), r = box.left() + box.width(),
                     b = box.top() + box.height();
        switch (side) {
        case Side::Top:
            p->drawLine(QPointF(l, t + half), QPointF(r, t + half));
            break;
        case Side::Bottom:
            p->drawLine(QPointF(l, b - half), QPointF(r, b - half));
            break;
        case Side::Left:
            p->drawLine(QPointF(l + half, t), QPointF(l + half, b));
            break;
        case Side::Right:
            p->drawLine(QPointF(r - half, t), QPointF(r - half, b));
            break;
        }
        p->restore();
        break;
    }
    case litehtml::border_style_solid:
    default:
        fillBand(p, sideBand(side, box, w, 0, 1), color);
        break;
    }
}

struct GenericFamily
{
    const char *name;
    QFont::StyleHint hint;
};

// The generic CSS families with the hint that lets Qt choose a face for each. resolveFont compares
// them without regard to case.
constexpr std::array<GenericFamily, 5> genericFamilies = { {
    { "serif", QFont::Serif },
    { "sans-serif", QFont::SansSerif },
    { "monospace", QFont::Monospace },
    { "cursive", QFont::Cursive },
    { "fantasy", QFont::Fantasy },
} };

// A CSS system colour name and the index under which toolkit::systemColor is asked for it.
struct SystemColorName
{
    const char *name;
    int index;
};

// Names must be in lower case, as resolve_color lowers only the page's text. Several names may
// share an index, as buttonface and threedface do. The array size has to match the entries: a
// surplus one would hold a null name, which resolve_color would compare.
constexpr std::array<SystemColorName, 28> systemColorNames = { {
    { "activeborder", 10 },   { "activecaption", 2 },    { "appworkspace", 12 },
    { "background", 1 },      { "buttonface", 15 },      { "buttonhighlight", 20 },
    { "buttonshadow", 16 },   { "buttontext", 18 },      { "captiontext", 9 },
    { "graytext", 17 },       { "highlight", 13 },       { "highlighttext", 14 },
    { "inactiveborder", 11 }, { "inactivecaption", 3 },  { "inactivecaptiontext", 19 },
    { "infobackground", 24 }, { "infotext", 23 },        { "menu", 4 },
    { "menutext", 7 },        { "scrollbar", 0 },        { "threeddarkshadow", 21 },
    { "threedface", 15 },     { "threedhighlight", 20 }, { "threedlightshadow", 22 },
    { "threedshadow", 16 },   { "window", 5 },           { "windowframe", 6 },
    { "windowtext", 8 },
} };

// An empty range counts as hexadecimal, so callers check the length first; from must not exceed
// the size.
bool isHexDigits(const std::string &s, size_t from)
{
    return std::all_of(s.begin() + from, s.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

} // namespace

// The widget is borrowed and may be null; resolution and screen size then come from fallbacks.
PainterContainer::PainterContainer(const QWidget *widget)
    : m_widget(widget)
{
}

PainterContainer::~PainterContainer() = default;

void PainterContainer::setBaseDirectory(const QString &directory)
{
    m_baseDirectory = directory;
}

// Drops clips left from an earlier paint and limits the painter to the area. The painter is
// borrowed until endPaint.
void PainterContainer::beginPaint(QPainter *painter, const QRect &area)
{
    m_painter = painter;
    m_paintArea = area;
    m_clips.clear();
    applyClip();
}

void PainterContainer::endPaint()
{
    m_painter = nullptr;
    m_clips.clear();
}

// The engine's drawing handle is a QPainter pointer here, so whoever starts a draw has to pass
// exactly that. Null stays null, and the drawing callbacks check for it.
QPainter *PainterContainer::painterFor(litehtml::uint_ptr hdc) const
{
    return reinterpret_cast<QPainter *>(hdc);
}

// Falls back to 96 without a widget or with a resolution that is not positive, so sizes never
// collapse to zero.
int PainterContainer::dpi() const
{
    const int value = m_widget ? m_widget->logicalDpiY() : 96;
    return value > 0 ? value : 96;
}

// Checks the form of the text before converting it, because from_string returns a colour in any
// case and cannot report a failure. Unusable text gives no value.
std::optional<QColor> PainterContainer::parseColor(const char *value)
{
    if (!value)
        return std::nullopt;
    std::string text = value;
    litehtml::trim(text);
    litehtml::lcase(text);
    if (text.empty())
        return std::nullopt;
    if (text[0] == '#') {
        // Only the short and the long form pass: #f00 has 4 characters, #ff0000 has 7.
        if ((text.size() != 4 && text.size() != 7) || !isHexDigits(text, 1))
            return std::nullopt;
    } else if (text.rfind("rgb", 0) == 0) {
        if (text.find('(') == std::string::npos || text.back() != ')')
            return std::nullopt;
    } else if (litehtml::web_color::resolve_name(text.c_str(), this).empty()) {
        // Old pages often leave out the '#' of a hexadecimal colour.
        if ((text.size() != 3 && text.size() != 6) || !isHexDigits(text, 0))
            return std::nullopt;
        // Reached only if the text is no known colour name, so names win over digits; ff0000
        // becomes #ff0000.
        text.insert(text.begin(), '#');
    }
    return toQColor(litehtml::web_color::from_string(text.c_str(), this));
}

// Takes the first usable entry of the family list, falling back to the default font, and then
// applies the other properties. It is costly, so create_font calls it only when its cache has no
// match.
QFont PainterContainer::resolveFont(const QString &faceName, int size, int weight, bool italic,
                                    unsigned int decoration) const
{
    QFont font;
    bool chosen = false;
    const QStringList families = faceName.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString family : families) {
        family = family.trimmed();
        // Strips one matching pair of quotes. With a length below 2, a single quote character
        // would match itself as both ends.
        if (family.size() >= 2
            && (family.front() == QLatin1Char('"') || family.front() == QLatin1Char('\''))
            && family.back() == family.front())
            family = family.mid(1, family.size() - 2).trimmed();
        if (family.isEmpty())
            continue;
        const auto generic = std::find_if(
            genericFamilies.begin(), genericFamilies.end(), [&](const GenericFamily &g) {
                return family.compare(QLatin1String(g.name), Qt::CaseInsensitive) == 0;
            });
        // A generic name ends the search without a database lookup, while a named family has to be
        // installed; otherwise the next entry is tried.
        if (generic != genericFamilies.end()) {
            font.setFamily(QLatin1String(generic->name));
            font.setStyleHint(generic->hint);
            chosen = true;
        } else if (QFontDatabase::hasFamily(family)) {
            font.setFamily(family);
            chosen = true;
        }
        if (chosen)
            break;
    }
    // Nothing in the list was usable: take the default font if it is installed, otherwise whatever
    // Qt finds for serif.
    if (!chosen) {
        const QString fallback = QString::fromUtf8(get_default_font_name());
        font.setFamily(QFontDatabase::hasFamily(fallback) ? fallback : QStringLiteral("serif"));
        font.setStyleHint(QFont::Serif);
    }
    // Comes before the setters, so that these can still override what it changes.
    toolkit::applyDesignFontRules(font);

    font.setPixelSize(std::clamp(size, 1, maxFontPixels));
    // CSS weights and Qt's share the scale from 1 to 1000, so 700 is bold in both and the clamped
    // number can be cast.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    font.setItalic(italic);
    font.setUnderline(decoration & litehtml::font_decoration_underline);
    font.setStrikeOut(decoration & litehtml::font_decoration_linethrough);
    font.setOverline(decoration & litehtml::font_decoration_overline);
    font.setKerning(false);
    return font;
}

// Returns a new Font as an opaque handle, which the engine gives back through delete_font. The
// metrics pointer may be null.
litehtml::uint_ptr PainterContainer::create_font(const litehtml::tchar_t *faceName, int size,
                                                 int weight, litehtml::font_style italic,
                                                 unsigned int decoration,
                                                 litehtml::font_metrics *fm)
{
    const bool isItalic = italic == litehtml::fontStyleItalic;
    // Looking families up and building metrics costs far more than laying out the page, and
    // every load asks for the same few fonts again.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(fromUtf8(faceName))
                            .arg(size)
                            .arg(weight)
                            .arg(isItalic)
                            .arg(decoration);
    // The key holds every property that resolveFont uses; leaving one out would make different
    // fonts share an entry.
    auto cached = m_fonts.constFind(key);
    if (cached == m_fonts.constEnd()) {
        const QFont font = resolveFont(fromUtf8(faceName), size, weight, isItalic, decoration);
        cached = m_fonts.insert(key, Font { font, QFontMetrics(font) });
    }
    // Each handle is a copy of its own, so delete_font can free it without touching the cache.
    auto *handle = new Font(*cached);
    if (fm) {
        fm->ascent = handle->metrics.ascent();
        fm->descent = handle->metrics.descent();
        fm->height = handle->metrics.height();
        fm->x_height = handle->metrics.xHeight();
        // Spaces must be drawn where a line would otherwise break under them.
        fm->draw_spaces = isItalic || decoration != 0;
    }
    return reinterpret_cast<litehtml::uint_ptr>(handle);
}

// Accepts only handles made by create_font; the cached font stays for the next request.
void PainterContainer::delete_font(litehtml::uint_ptr hFont)
{
    delete reinterpret_cast<Font *>(hFont);
}

// Measures with the metrics of the font that draw_text uses, so drawn text fills the width the
// layout gave it. Without font or text the width is 0.
int PainterContainer::text_width(const litehtml::tchar_t *text, litehtml::uint_ptr hFont)
{
    const Font *font = fontFromHandle(hFont);
    if (!font || !text)
        return 0;
    return font->metrics.horizontalAdvance(QString::fromUtf8(text));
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
    p->setPen(toQColor(color));
    // Qt draws from the baseline, so the descent is taken off the bottom of the box: with y 100,
    // height 18 and descent 4, the baseline is at 114.
    p->drawText(QPoint(pos.x, pos.bottom() - font->metrics.descent()), QString::fromUtf8(text));
}

// A point is 1/72 inch: 12 pt is 16 px at 96 dpi and 20 px at 120 dpi.
int PainterContainer::pt_to_px(int pt) const
{
    return static_cast<int>(std::lround(pt * dpi() / 72.0));
}

int PainterContainer::get_default_font_size() const
{
    return pt_to_px(12);
}

// A literal, so the pointer handed to the engine stays valid. resolveFont uses the same name as
// its fallback.
const litehtml::tchar_t *PainterContainer::get_default_font_name() const
{
    return "Times New Roman";
}

// A marker picture takes precedence; if it cannot be loaded, the shape of the list style is drawn
// instead.
void PainterContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker &marker)
{
    QPainter *p = painterFor(hdc);
    if (!p)
        return;
    const QRect box = toQRect(marker.pos);
    if (!box.intersects(m_paintArea))
        return;
    if (!marker.image.empty()) {
        const QImage img = image(marker.image.c_str(), marker.baseurl);
        if (!img.isNull()) {
            // Drawn at its own size from the box's corner, not scaled to the box.
            p->drawImage(QRect(box.topLeft(), img.size()), img);
            return;
        }
    }
    const QColor color = toQColor(marker.color);
    // Saved and restored so that antialiasing, pen and brush do not carry over to what is drawn
    // next.
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    switch (marker.marker_type) {
    case litehtml::list_style_type_circle:
        p->setPen(QPen(color, 1));
        p->setBrush(Qt::NoBrush);
        // The pen is centred on its path, so half a pixel of inset keeps the 1 px outline inside
        // the box.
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

// Returns an empty path for an address that names no local file. Absolute paths are taken as they
// are; relative ones are joined to baseurl or, if that is empty, to the page's directory.
QString PainterContainer::resolveImagePath(const QString &src, const QString &baseurl) const
{
    const QString trimmed = src.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QUrl url(trimmed);
    if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
        return url.toLocalFile();
    // Only files beside the page are shown; nothing is fetched from a network.
    if (url.scheme().size() > 1)
        return {};
    if (QDir::isAbsolutePath(trimmed))
        return trimmed;
    QString base = baseurl.isEmpty() ? m_baseDirectory : baseurl;
    if (base.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        base = QUrl(base).toLocalFile();
    // A base that names a file stands for the directory holding it.
    if (QFileInfo(base).isFile())
        base = QFileInfo(base).absolutePath();
    if (base.isEmpty())
        return {};
    // Escapes are decoded only for relative addresses here; toLocalFile does the same for file
    // addresses.
    return QDir(base).filePath(QUrl::fromPercentEncoding(trimmed.toUtf8()));
}

QImage PainterContainer::image(const litehtml::tchar_t *src, const litehtml::tchar_t *baseurl)
{
    const QString path = resolveImagePath(fromUtf8(src), fromUtf8(baseurl));
    if (path.isEmpty())
        return {};
    // Looked up by resolved path, so different spellings that lead to the same path share one
    // picture.
    const auto cached = m_images.constFind(path);
    if (cached != m_images.constEnd())
        return *cached;
    QImage img;
    QImageReader reader(path);
    const QSize size = reader.size();
    // The size is known before decoding, which keeps an oversized picture out of memory; its null
    // image is cached like any other.
    if (!size.isValid() || (size.width() <= maxImageSide && size.height() <= maxImageSide))
        img = reader.read();
    m_images.insert(path, img);
    return img;
}

// Loads at once and fills the cache, so later size and draw calls find the picture there.
void PainterContainer::load_image(const litehtml::tchar_t *src, const litehtml::tchar_t *baseurl,
                                  bool)
{
    image(src, baseurl);
}

// A picture that cannot be shown reports 0 by 0.
void PainterContainer::get_image_size(const litehtml::tchar_t *src,
                                      const litehtml::tchar_t *baseurl, litehtml::size &sz)
{
    const QImage img = image(src, baseurl);
    sz.width = img.isNull() ? 0 : img.width();
    sz.height = img.isNull() ? 0 : img.height();
}

void PainterContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint &bg)
{
    QPainter *p = painterFor(hdc);
    if (!p)
        return;
    // The root's background covers the whole paint area, not just the root's own box.
    const QRect clipBox = bg.is_root ? m_paintArea : (toQRect(bg.clip_box) & m_paintArea);
    if (clipBox.isEmpty())
        return;
    const QColor color = toQColor(bg.color);
    // Painted before the picture, so the colour shows through transparent parts and stands alone
    // if the picture is missing.
    if (color.alpha() > 0)
        p->fillRect(clipBox, color);
    if (bg.image.empty())
        return;

    QImage img = image(bg.image.c_str(), bg.baseurl.c_str());
    if (img.isNull())
        return;
    const QSize wanted(bg.image_size.width, bg.image_size.height);
    if (wanted.isValid() && !wanted.isEmpty() && wanted != img.size()) {
        // The page sets this size, so a huge one must not lead to a huge scaled copy; the picture
        // is then left out and the colour stays.
        if (wanted.width() > maxImageSide || wanted.height() > maxImageSide)
            return;
        img = img.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QPoint origin(bg.position_x, bg.position_y);
    p->save();
    // A picture may be larger than the box or start outside it; the clip keeps it within.
    p->setClipRect(clipBox, Qt::IntersectClip);
    switch (bg.repeat) {
    case litehtml::background_repeat_no_repeat:
        p->drawImage(origin, img);
        break;
    case litehtml::background_repeat_repeat_x:
        // The brush origin lines the tiles up with the background's position instead of the
        // painter's origin. The strip is as wide as the clip box and one picture high.
        p->setBrushOrigin(origin);
        p->fillRect(QRect(clipBox.left(), origin.y(), clipBox.width(), img.height()), QBrush(img));
        break;
    case litehtml::background_repeat_repeat_y:
        p->setBrushOrigin(origin);
        // The same for a column: one picture wide and as high as the clip box.
        p->fillRect(QRect(origin.x(), clipBox.top(), img.width(), clipBox.height()), QBrush(img));
        break;
    case litehtml::background_repeat_repeat:
    default:
        p->setBrushOrigin(origin);
        p->fillRect(clipBox, QBrush(img));
        break;
    }
    p->restore();
}

// Draws the four sides separately, each mitred against its neighbours. Corners are always square,
// as the radii are not used.
void PainterContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders &borders,
                                    const litehtml::position &draw_pos, bool)
{
    QPainter *p = painterFor(hdc);
    const QRect box = toQRect(draw_pos);
    if (!p || box.isEmpty() || !box.intersects(m_paintArea))
        return;
    // Keeps a border from reaching past its box: a width of 50 in a box 20 px wide becomes 20, a
    // negative one 0.
    const auto clampWidth = [&](int w, int limit) { return std::clamp(w, 0, limit); };
    const Widths w { clampWidth(borders.left.width, box.width()),
                     clampWidth(borders.top.width, box.height()),
                     clampWidth(borders.right.width, box.width()),
                     clampWidth(borders.bottom.width, box.height()) };
    p->save();
    // Antialiased edges would blend along the mitres and leave visible seams between the sides.
    p->setRenderHint(QPainter::Antialiasing, false);
    drawSide(p, Side::Top, borders.top, box, w);
    drawSide(p, Side::Right, borders.right, box, w);
    drawSide(p, Side::Bottom, borders.bottom, box, w);
    drawSide(p, Side::Left, borders.left, box, w);
    p->restore();
}

void PainterContainer::set_caption(const litehtml::tchar_t *) { }

// Only a local base replaces the page's directory; an empty, relative or network address leaves it
// as it is.
void PainterContainer::set_base_url(const litehtml::tchar_t *base_url)
{
    const QString base = fromUtf8(base_url).trimmed();
    if (base.isEmpty())
        return;
    const QUrl url(base);
    if (url.isLocalFile())
        m_baseDirectory = url.toLocalFile();
    else if (QDir::isAbsolutePath(base))
        m_baseDirectory = base;
}

void PainterContainer::link(const std::shared_ptr<litehtml::document> &,
                            const litehtml::element::ptr &)
{
}

// Links are shown but never followed: the pane displays one page and nothing else.
void PainterContainer::on_anchor_click(const litehtml::tchar_t *, const litehtml::element::ptr &) {
}

void PainterContainer::set_cursor(const litehtml::tchar_t *) { }

// Replaces the whole string, as changing case can change its length: a German sharp s becomes SS.
// With no transform to apply, the text is left untouched.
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
        // Raises only the first character of the text passed in; an empty string has none to
        // raise.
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

// Pushes a clip that del_clip has to take off again. It is cut to the surrounding clip, so a
// nested one can never widen the visible area. Rounded corners are ignored.
void PainterContainer::set_clip(const litehtml::position &pos, const litehtml::border_radiuses &,
                                bool valid_x, bool valid_y)
{
    const QRect outer = m_clips.empty() ? m_paintArea : m_clips.back();
    QRect clip = toQRect(pos);
    // An axis that is not valid is not limited by this box and takes the extent of the surrounding
    // clip.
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

// Returns to the surrounding clip, or to the paint area once the stack is empty.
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
    // setClipRect replaces the painter's clip, which is enough because the top of the stack
    // already includes the clips below it.
    const QRect clip = m_clips.empty() ? m_paintArea : m_clips.back();
    // An empty rectangle would switch clipping off; a null-sized one outside clips everything.
    m_painter->setClipRect(clip.isEmpty() ? QRect(m_paintArea.topLeft(), QSize(0, 0)) : clip);
}

// The same size is reported as the viewport in get_media_features, so layout and media queries
// agree.
void PainterContainer::get_client_rect(litehtml::position &client) const
{
    client = litehtml::position(0, 0, m_clientSize.width(), m_clientSize.height());
}

std::shared_ptr<litehtml::element>
PainterContainer::create_element(const litehtml::tchar_t *, const litehtml::string_map &,
                                 const std::shared_ptr<litehtml::document> &)
{
    // Null leaves the creation of each element to litehtml itself.
    return nullptr;
}

// Width and height describe the pane, the device values the whole screen; without a screen the
// pane's size stands in for both. Resolution is the same dpi that pt_to_px uses.
void PainterContainer::get_media_features(litehtml::media_features &media) const
{
    media.type = litehtml::media_type_screen;
    media.width = m_clientSize.width();
    media.height = m_clientSize.height();
    const QScreen *screen = m_widget ? m_widget->screen() : nullptr;
    const QSize screenSize = screen ? screen->geometry().size() : m_clientSize;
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

// Gives a system colour as #rrggbb, or an empty string for an unknown name, which parseColor
// relies on to reject it. The toolkit is asked on every call, so a changed system colour is picked
// up the next time a name is resolved.
litehtml::tstring PainterContainer::resolve_color(const litehtml::tstring &color) const
{
    std::string name = color;
    litehtml::lcase(name);
    for (const SystemColorName &entry : systemColorNames) {
        if (name == entry.name) {
            const TColor rgb = ColorToRGB(toolkit::systemColor(entry.index));
            return QColor(toolkit::redOf(rgb), toolkit::greenOf(rgb), toolkit::blueOf(rgb))
                .name()
                .toStdString();
        }
    }
    return {};
}
