// SPDX-License-Identifier: MIT
#include "htmlview/document/CssFonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QStringList>
#include <QtEndian>

#include <litehtml.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace htmlview {

namespace {

constexpr int maxFontPixels = 1000;
// A run wider than this is left to Qt's own slant rather than drawn into one image.
constexpr int maxGlyphImageWidth = 32767;

struct GenericFamily
{
    const char *name;
    QFont::StyleHint hint;
    const char *fontconfigName; // what fontconfig knows the family by
};

constexpr std::array<GenericFamily, 6> genericFamilies = { {
    { "serif", QFont::Serif, "serif" },
    { "sans-serif", QFont::SansSerif, "sans-serif" },
    { "system-ui", QFont::SansSerif, "sans-serif" },
    { "monospace", QFont::Monospace, "monospace" },
    { "cursive", QFont::Cursive, "cursive" },
    { "fantasy", QFont::Fantasy, "fantasy" },
} };

// Chromium's own fonts for two generic families on Linux, Arial and Times New Roman by name
// (found through the aliases below); the others, the system's user interface font among them
// (the desktop's sans-serif face), go to fontconfig by their generic names.
struct GenericDefault
{
    const char *generic;
    const char *family;
};

constexpr std::array<GenericDefault, 2> genericDefaults = { {
    { "sans-serif", "Arial" },
    { "serif", "Times New Roman" },
} };

// The faces fontconfig gives for a family that is not installed only because they have its
// metrics; Chromium takes these and no other stand-in, and skips to the next family otherwise.
struct MetricAlias
{
    const char *family;
    const char *face;
};

constexpr std::array<MetricAlias, 9> metricAliases = { {
    { "Arial", "Liberation Sans" },
    { "Helvetica", "Liberation Sans" },
    { "Arimo", "Liberation Sans" },
    { "Times New Roman", "Liberation Serif" },
    { "Times", "Liberation Serif" },
    { "Tinos", "Liberation Serif" },
    { "Courier New", "Liberation Mono" },
    { "Courier", "Liberation Mono" },
    { "Cousine", "Liberation Mono" },
} };

// The installed face for a family name, through its metric alias when it is not installed
// itself; empty when there is neither.
QString namedFace(const QString &family)
{
    if (QFontDatabase::hasFamily(family))
        return family;
    for (const MetricAlias &alias : metricAliases) {
        if (family.compare(QLatin1String(alias.family), Qt::CaseInsensitive) == 0
            && QFontDatabase::hasFamily(QLatin1String(alias.face)))
            return QLatin1String(alias.face);
    }
    return {};
}

QString withoutSpaces(QString name)
{
    name.remove(QLatin1Char(' '));
    return name;
}

// As namedFace, and for a name without spaces also the family whose name it is with its
// spaces taken out: the engine joins the words of the `font` shorthand's family without them
// ('Liberation Sans' reaches it as 'LiberationSans', Courier New as CourierNew), where the
// browsers keep the name.
QString installedFace(const QString &family)
{
    if (QString face = namedFace(family); !face.isEmpty() || family.contains(QLatin1Char(' ')))
        return face;
    for (const MetricAlias &alias : metricAliases) {
        if (family.compare(withoutSpaces(QLatin1String(alias.family)), Qt::CaseInsensitive) == 0)
            return namedFace(QLatin1String(alias.family));
    }
    const QStringList installed = QFontDatabase::families();
    const auto joined = std::find_if(installed.begin(), installed.end(), [&](const QString &name) {
        return name.contains(QLatin1Char(' '))
            && family.compare(withoutSpaces(name), Qt::CaseInsensitive) == 0;
    });
    return joined == installed.end() ? QString() : *joined;
}

bool hasItalicFace(const QString &family)
{
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(), [](const QString &style) {
        return style.contains(QLatin1String("Italic"), Qt::CaseInsensitive)
            || style.contains(QLatin1String("Oblique"), Qt::CaseInsensitive);
    });
}

// Chromium's slant for a face without italic: a quarter of the height.
constexpr qreal obliqueSkew = 0.25;

} // namespace

QFont resolveCssFont(const FontPolicy &policy, const QString &faceName,
                     const QString &defaultFamily, int size, int weight, bool italic,
                     unsigned int decoration, bool *oblique)
{
    if (oblique)
        *oblique = false;
    QFont font;
    bool chosen = false;
    const QStringList families = faceName.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString family : families) {
        family = family.trimmed();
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
        if (generic != genericFamilies.end()) {
            font.setFamily(QLatin1String(generic->fontconfigName));
            font.setStyleHint(generic->hint);
            chosen = true;
            for (const GenericDefault &d : genericDefaults) {
                const QString face = installedFace(QLatin1String(d.family));
                if (family.compare(QLatin1String(d.generic), Qt::CaseInsensitive) == 0
                    && !face.isEmpty())
                    font.setFamily(face);
            }
        } else if (const QString face = installedFace(family); !face.isEmpty()) {
            font.setFamily(face);
            chosen = true;
        }
        if (chosen)
            break;
    }
    if (!chosen) {
        const QString face = installedFace(defaultFamily);
        font.setFamily(face.isEmpty() ? QStringLiteral("serif") : face);
        font.setStyleHint(QFont::Serif);
    }
    if (policy.adjust)
        policy.adjust(font);

    font.setPixelSize(std::clamp(size, 1, maxFontPixels));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    font.setItalic(italic);
    font.setUnderline(decoration & litehtml::font_decoration_underline);
    font.setStrikeOut(decoration & litehtml::font_decoration_linethrough);
    font.setOverline(decoration & litehtml::font_decoration_overline);
    font.setKerning(false);
    if (policy.isBitmapFace(font.family())) {
        // Chromium draws such upright faces with their embedded bitmaps at small sizes:
        // aliased, whole-pixel glyphs (the bold face's bitmaps are bold; antialiased, its
        // outlines draw thin). These families have no italic face: Chromium slants the upright
        // glyphs, advances and all, so italic is the upright font drawn slanted.
        font.setHintingPreference(QFont::PreferFullHinting);
        if (italic && oblique && !hasItalicFace(font.family())) {
            font.setItalic(false);
            *oblique = true;
        }
        if (!font.italic())
            font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoAntialias));
    }
    return font;
}

namespace {

// The glyphs of `text` drawn upright into an image, the baseline `ascent` pixels down and `pad`
// pixels of room on either side.
QImage uprightGlyphs(const QFont &upright, const QColor &color, const QString &text, QSize size,
                     int pad, int ascent, qreal ratio)
{
    QImage glyphs(size * ratio, QImage::Format_ARGB32_Premultiplied);
    glyphs.setDevicePixelRatio(ratio);
    glyphs.fill(Qt::transparent);
    QFont plain = upright;
    plain.setUnderline(false);
    plain.setStrikeOut(false);
    plain.setOverline(false);
    QPainter g(&glyphs);
    g.setFont(plain);
    g.setPen(color);
    g.drawText(QPoint(pad, ascent), text);
    return glyphs;
}

// Image pixels to page pixels: the glyphs' baseline onto `baseline`, each row shifted right by a
// quarter of its height above the baseline.
QTransform slant(int pad, int ascent, const QPointF &baseline)
{
    return QTransform::fromTranslate(-pad, -ascent) * QTransform(1, 0, -obliqueSkew, 1, 0, 0)
        * QTransform::fromTranslate(baseline.x(), baseline.y());
}

// Whether a copy lands on the device's pixels exactly as the sheared glyphs would: painting one
// to one, moved by whole pixels only, laid over what is there, with aliased edges.
bool copiesExactly(const QPainter &painter)
{
    const QTransform device = painter.deviceTransform();
    return painter.device() && painter.device()->devicePixelRatioF() == 1.0
        && device.type() <= QTransform::TxTranslate && device.dx() == std::floor(device.dx())
        && device.dy() == std::floor(device.dy()) && painter.opacity() == 1.0
        && !painter.testRenderHint(QPainter::Antialiasing)
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

} // namespace

const SlantedWords::Word *SlantedWords::find(int font, QRgb color, const QString &text) const
{
    const auto found = m_words.constFind(Key { font, color, text });
    return found == m_words.constEnd() ? nullptr : &*found;
}

const SlantedWords::Word &SlantedWords::insert(int font, QRgb color, const QString &text, Word word)
{
    if (m_words.size() >= maxWords || m_bytes + word.image.sizeInBytes() > maxBytes)
        clear();
    m_bytes += word.image.sizeInBytes();
    return *m_words.insert(Key { font, color, text }, std::move(word));
}

void SlantedWords::clear()
{
    m_words.clear();
    m_bytes = 0;
}

void drawObliqueText(QPainter &painter, const QFont &upright, const QPoint &baseline,
                     const QString &text, SlantedWords *kept, int font)
{
    const QFontMetrics metrics(upright);
    // Room for glyphs that reach past their advances on either side.
    const int pad = metrics.height();
    const int ascent = metrics.ascent() + 1;
    const QColor color = painter.pen().color();
    const SlantedWords::Word *word
        = kept && copiesExactly(painter) ? kept->find(font, color.rgba(), text) : nullptr;
    const int advance = word ? word->advance : metrics.horizontalAdvance(text);
    const QSize size(advance + 2 * pad, ascent + metrics.descent() + 1);
    if (word) {
        painter.drawImage(baseline + word->origin, word->image);
    } else if (size.width() > maxGlyphImageWidth) {
        QFont italic = upright;
        italic.setItalic(true);
        painter.save();
        painter.setFont(italic);
        painter.drawText(baseline, text);
        painter.restore();
    } else if (kept && copiesExactly(painter)) {
        // Every pixel the shear reaches, with a pixel to spare on each side; the origin is
        // whole, so the resampling falls on the pixels it falls on when drawn in place.
        const int left = int(std::floor(-pad - obliqueSkew * (size.height() - ascent))) - 1;
        const int right = int(std::ceil(size.width() - pad + obliqueSkew * ascent)) + 1;
        SlantedWords::Word slanted { QImage(right - left, size.height() + 2,
                                            QImage::Format_ARGB32_Premultiplied),
                                     QPoint(left, -ascent - 1), advance };
        slanted.image.fill(Qt::transparent);
        {
            QPainter s(&slanted.image);
            s.setTransform(slant(pad, ascent, -slanted.origin));
            s.setRenderHint(QPainter::SmoothPixmapTransform, true);
            s.drawImage(QPoint(0, 0), uprightGlyphs(upright, color, text, size, pad, ascent, 1.0));
        }
        word = &kept->insert(font, color.rgba(), text, std::move(slanted));
        painter.drawImage(baseline + word->origin, word->image);
    } else {
        // At the device's resolution, so that a high-density screen gets sharp glyphs.
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QImage glyphs = uprightGlyphs(upright, color, text, size, pad, ascent, ratio);
        painter.save();
        painter.setTransform(slant(pad, ascent, baseline), true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QPoint(0, 0), glyphs);
        painter.restore();
    }

    if (!upright.underline() && !upright.strikeOut() && !upright.overline())
        return;
    // The decorations as Qt draws them for the upright font, unslanted.
    const int thickness = std::max(1, metrics.lineWidth());
    const auto line = [&](int top) {
        painter.fillRect(QRect(baseline.x(), top, advance, thickness), painter.pen().color());
    };
    if (upright.underline())
        line(baseline.y() + metrics.underlinePos());
    if (upright.strikeOut())
        line(baseline.y() - metrics.strikeOutPos());
    if (upright.overline())
        line(baseline.y() - metrics.overlinePos());
}

LineMetrics browserLineMetrics(const QFont &font, qreal pixelSize)
{
    const QFontMetricsF metrics(font);
    const qreal ratio = pixelSize > 0 && font.pixelSize() > 0 ? pixelSize / font.pixelSize() : 1;
    LineMetrics line { qRound(metrics.ascent() * ratio), qRound(metrics.descent() * ratio), 0 };
    line.height = line.ascent + line.descent + std::max(0, qRound(metrics.leading() * ratio));
    if (ratio == 1) {
        const QFontMetrics whole(font);
        line = { whole.ascent(), whole.descent(), whole.height() };
    }
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return line;
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray hhea = raw.fontTable("hhea");
    const QByteArray head = raw.fontTable("head");
    if (head.size() < 20 || hhea.size() < 10)
        return line;
    const auto u16 = [](const QByteArray &table, int at) {
        return qFromBigEndian<quint16>(table.constData() + at);
    };
    const auto s16 = [](const QByteArray &table, int at) {
        return qFromBigEndian<qint16>(table.constData() + at);
    };
    const int unitsPerEm = u16(head, 18);
    if (unitsPerEm <= 0)
        return line;
    int ascent = s16(hhea, 4);
    int descent = -s16(hhea, 6);
    int gap = s16(hhea, 8);
    constexpr quint16 useTypoMetrics = 1 << 7;
    if (os2.size() >= 74 && (u16(os2, 62) & useTypoMetrics)) {
        ascent = s16(os2, 68);
        descent = -s16(os2, 70);
        gap = s16(os2, 72);
    }
    const qreal scale = (pixelSize > 0 ? pixelSize : raw.pixelSize()) / unitsPerEm;
    const int gapPixels = std::max(0, qRound(gap * scale));
    // The gap is leading around the glyphs: Chromium puts the smaller half above them (a
    // 1-pixel gap below), which moves the baseline of a 16-pixel Arial line a pixel up.
    line.ascent = qRound(ascent * scale) + gapPixels / 2;
    line.descent = qRound(descent * scale) + gapPixels - gapPixels / 2;
    line.height = line.ascent + line.descent;
    line.leadingAbove = gapPixels / 2;
    line.gap = gapPixels;
    return line;
}

int chromiumBaselineShift(int lineHeight, const LineMetrics &line)
{
    const auto floorHalf = [](int n) { return n >= 0 ? n / 2 : -((1 - n) / 2); };
    const int ascent = line.ascent - line.gap / 2;
    const int descent = line.descent - (line.gap + 1) / 2;
    // The engine: the line's leading halved towards zero under the text, the rest over it.
    const int engine = lineHeight - line.descent - (lineHeight - line.height) / 2;
    // Chromium: the leading of the ascent and descent alone halved, rounded down, over it.
    const int chromium = ascent + floorHalf(lineHeight - ascent - descent);
    return chromium - engine;
}

} // namespace htmlview
