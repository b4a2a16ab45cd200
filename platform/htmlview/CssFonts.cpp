/*
 * Turns CSS font properties into a QFont and works out the line box that a font gives.
 * resolveCssFont walks the comma-separated family list, settles on a family, lets the toolkit
 * adjust the font and then sets size, weight, slant and decorations on top. browserLineMetrics
 * takes a finished QFont and computes its vertical metrics from the font's own tables, keeping
 * Qt's figures whenever those tables cannot be used. Neither function keeps state between calls.
 */
#include "htmlview/CssFonts.h"

#include "toolkit/Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>
#include <QStringList>
#include <QtEndian>

#include <litehtml.h>

#include <algorithm>
#include <array>

namespace htmlview {

namespace {

// Upper end of the pixel size range: a requested size of 5000 becomes 1000, and 0 or less becomes
// 1, as Qt accepts only positive pixel sizes.
constexpr int maxFontPixels = 1000;

struct GenericFamily
{
    const char *name;
    QFont::StyleHint hint;
};

constexpr std::array<GenericFamily, 5> genericFamilies = { {
    { "serif", QFont::Serif },
    { "sans-serif", QFont::SansSerif },
    { "monospace", QFont::Monospace },
    { "cursive", QFont::Cursive },
    { "fantasy", QFont::Fantasy },
} };

} // namespace

QFont resolveCssFont(const QString &faceName, const QString &defaultFamily, int size, int weight,
                     bool italic, unsigned int decoration)
{
    QFont font;
    bool chosen = false;
    const QStringList families = faceName.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Taken by value because trimming and unquoting change the string.
    for (QString family : families) {
        family = family.trimmed();
        // Quotes are removed only as a matching pair, and the length test keeps a lone quote from
        // counting as both ends. The seven characters "Arial" with quotes become mid(1, 5), the
        // bare name.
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
        // Generic names are tested before installed families and accepted without asking the font
        // database; the style hint steers Qt to a suitable face.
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
    if (!chosen) {
        font.setFamily(QFontDatabase::hasFamily(defaultFamily) ? defaultFamily
                                                               : QStringLiteral("serif"));
        font.setStyleHint(QFont::Serif);
    }
    // Runs before the setters below, so the page's size, weight, slant and decorations have the
    // last word.
    toolkit::applyDesignFontRules(font);

    font.setPixelSize(std::clamp(size, 1, maxFontPixels));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    font.setItalic(italic);
    // The decoration argument is a bit mask, so one font can carry several lines at once.
    font.setUnderline(decoration & litehtml::font_decoration_underline);
    font.setStrikeOut(decoration & litehtml::font_decoration_linethrough);
    font.setOverline(decoration & litehtml::font_decoration_overline);
    font.setKerning(false);
    if (font.family() == QLatin1String("Tahoma")
        || font.family() == QLatin1String("MS Sans Serif")) {
        // Chromium draws Wine's upright faces with their embedded bitmaps at small sizes:
        // aliased, whole-pixel glyphs (the bold face's bitmaps are bold; antialiased, its
        // outlines draw thin). It slants the outlines for italic, with hinted advances.
        font.setHintingPreference(QFont::PreferFullHinting);
        if (!italic)
            font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoAntialias));
    }
    return font;
}

LineMetrics browserLineMetrics(const QFont &font)
{
    const QFontMetrics metrics(font);
    LineMetrics line { metrics.ascent(), metrics.descent(), metrics.height() };
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return line;
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray hhea = raw.fontTable("hhea");
    const QByteArray head = raw.fontTable("head");
    // The sizes cover the last bytes read from each table: 18 and 19 in head, 8 and 9 in hhea. A
    // font without a table yields an empty array and ends here too.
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
    // The tables store the descent as a negative number below the baseline; it is negated to match
    // QFontMetrics.
    int descent = -s16(hhea, 6);
    int gap = s16(hhea, 8);
    constexpr quint16 useTypoMetrics = 1 << 7;
    // The typographic values replace the hhea ones only if the font sets this flag and the table
    // reaches past the field at byte 72.
    if (os2.size() >= 74 && (u16(os2, 62) & useTypoMetrics)) {
        ascent = s16(os2, 68);
        descent = -s16(os2, 70);
        gap = s16(os2, 72);
    }
    // Font units to pixels: with 2048 units per em at 16 px, an ascent of 1825 gives 14, a descent
    // of 443 gives 3 and a gap of 87 gives 1, so the height is 18.
    const qreal scale = raw.pixelSize() / unitsPerEm;
    line.ascent = qRound(ascent * scale);
    line.descent = qRound(descent * scale);
    // Summed from the rounded parts so that the height never falls below ascent plus descent; a
    // negative gap counts as zero.
    line.height = line.ascent + line.descent + std::max(0, qRound(gap * scale));
    return line;
}

} // namespace htmlview
