#include "htmlview/CssFonts.h"

#include "toolkit/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <litehtml.h>

#include <algorithm>
#include <array>

namespace htmlview {

namespace {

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
    toolkit::applyDesignFontRules(font);

    font.setPixelSize(std::clamp(size, 1, maxFontPixels));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    font.setItalic(italic);
    font.setUnderline(decoration & litehtml::font_decoration_underline);
    font.setStrikeOut(decoration & litehtml::font_decoration_linethrough);
    font.setOverline(decoration & litehtml::font_decoration_overline);
    font.setKerning(false);
    return font;
}

} // namespace htmlview
