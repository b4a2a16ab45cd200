// SPDX-License-Identifier: MIT
#include "htmlview/document/HtmlDocument.h"

#include "htmlview/document/CssColors.h"
#include "htmlview/document/CssFonts.h"
#include "htmlview/document/HtmlViewLog.h"
#include "htmlview/document/MarginCollapse.h"
#include "htmlview/scrollbars/BarDeclarations.h"
#include "htmlview/scrollbars/CascadeLayers.h"
#include "htmlview/scrollbars/CssColorValue.h"
#include "htmlview/scrollbars/MediaQueries.h"
#include "htmlview/scrollbars/Supports.h"
#include "htmlview/scrollbars/WebKitBar.h"

#include "htmlview/document/PainterContainer.h"
#include "htmlview/document/UserAgentSheet.h"
#include "htmlview/page/PageSanitizer.h"

#include <QFile>
#include <QPainter>
#include <QPalette>
#include <QRandomGenerator>

#include <litehtml.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace htmlview {

namespace {

// Keeps scroll ranges and painter offsets far from integer overflow on absurd pages.
constexpr int maxDocumentExtent = 1 << 24;

// What no page may change, because the engine cannot lay out a document whose root is
// anything but a block.
constexpr const char *guardStyleSheet
    = "html { display: block !important; position: static !important; float: none !important; }";

// How many tables (by their computed display) the deepest element sits in.
int tableNesting(const litehtml::element::ptr &root)
{
    int deepest = 0;
    std::vector<std::pair<litehtml::element::ptr, int>> pending;
    if (root)
        pending.emplace_back(root, 0);
    while (!pending.empty()) {
        auto [el, depth] = pending.back();
        pending.pop_back();
        const litehtml::style_display display = el->get_display();
        if (display == litehtml::display_table || display == litehtml::display_inline_table)
            deepest = std::max(deepest, ++depth);
        const int count = static_cast<int>(el->get_children_count());
        for (int i = 0; i < count; ++i) {
            if (litehtml::element::ptr child = el->get_child(i))
                pending.emplace_back(std::move(child), depth);
        }
    }
    return deepest;
}

// Takes out the floats beyond maxFloats in document order, each with what it holds; returns how
// many went. Only the computed style tells what floats, so this runs on the engine's tree.
int dropExcessFloats(const litehtml::element::ptr &root)
{
    int floats = 0;
    std::vector<litehtml::element::ptr> excess;
    std::vector<litehtml::element::ptr> pending;
    if (root)
        pending.push_back(root);
    while (!pending.empty()) {
        litehtml::element::ptr el = std::move(pending.back());
        pending.pop_back();
        if (el->get_float() != litehtml::float_none && ++floats > sanitizer::maxFloats) {
            excess.push_back(std::move(el));
            continue;
        }
        for (int i = static_cast<int>(el->get_children_count()) - 1; i >= 0; --i) {
            if (litehtml::element::ptr child = el->get_child(i))
                pending.push_back(std::move(child));
        }
    }
    for (const litehtml::element::ptr &el : excess) {
        if (const litehtml::element::ptr parent = el->parent())
            parent->removeChild(el);
    }
    return static_cast<int>(excess.size());
}

void reportDroppedFloats(int dropped)
{
    if (dropped > 0)
        qCInfo(lcHtmlView) << "page trimmed:" << dropped << "floats beyond" << sanitizer::maxFloats
                           << "left out";
}

// The words of a CSS value, split at white space outside parentheses, so that "rgb(1, 2, 3) red"
// is two words.
std::vector<std::string> valueWords(const char *value)
{
    std::vector<std::string> words;
    if (!value)
        return words;
    std::string word;
    int depth = 0;
    for (const char *c = value; *c; ++c) {
        if (*c == '(')
            ++depth;
        else if (*c == ')' && depth > 0)
            --depth;
        if (depth == 0 && std::isspace(static_cast<unsigned char>(*c))) {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += *c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

QByteArray loadStyleSheet(const QString &resource, const QByteArray &fallback)
{
    QFile file(resource);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : fallback;
}

// The page with what its style sheets ask that the engine cannot answer settled: @supports,
// @layer and @container (which it drops), media queries on the user's preferences (which it reads
// as always true) and colours it would misread; the sheets' ranges follow their new lengths.
void settleStyleSheets(sanitizer::SerializedPage &page, const css::MediaPreferences &preferences)
{
    std::string html;
    std::size_t copied = 0;
    long shift = 0;
    bool changed = false;
    // Read from the whole page only when a sheet holds an at-rule, not on every change.
    std::optional<bool> containers;
    for (auto &[offset, length] : page.styleSheets) {
        if (offset < copied || offset + length > page.html.size())
            return; // not ranges of this text in order: left as it is
        const std::string_view sheet = std::string_view(page.html).substr(offset, length);
        // Both settle at-rules only, and an at-keyword starts with a literal '@': a sheet without
        // one, the program's own in most choices, is not read twice more on every change.
        std::string settled = sheet.find('@') == std::string_view::npos
            ? std::string(sheet)
            : css::settleMediaPreferences(css::settleLayers(css::settleSupports(sheet)),
                                          preferences);
        if (settled.find('@') != std::string::npos) {
            if (!containers)
                containers = css::namesQueryContainer(page.html);
            if (!*containers)
                settled = css::withoutContainerQueries(settled);
        }
        // Colours the engine drops or rounds otherwise than browsers, written as it reads them.
        if (settled.find('(') != std::string::npos || settled.find('#') != std::string::npos)
            settled = plainColours(settled);
        html.append(page.html, copied, offset - copied);
        html += settled;
        copied = offset + length;
        offset = static_cast<std::size_t>(static_cast<long>(offset) + shift);
        shift += static_cast<long>(settled.size()) - static_cast<long>(length);
        changed = changed || settled != sheet;
        length = settled.size();
    }
    if (!changed)
        return;
    html.append(page.html, copied);
    page.html = std::move(html);
}

// The container must not keep the painter past one paint, however that paint ends.
class PaintScope
{
public:
    PaintScope(PainterContainer &container, QPainter *painter, const QRect &area,
               const QPoint &origin = {})
        : m_container(container)
    {
        m_container.beginPaint(painter, area, origin);
    }
    ~PaintScope() { m_container.endPaint(); }
    PaintScope(const PaintScope &) = delete;
    PaintScope &operator=(const PaintScope &) = delete;

private:
    PainterContainer &m_container;
};

} // namespace

struct HtmlDocument::Private
{
    void paintSelection(QPainter &painter, const QRect &area, const QPoint &offset,
                        const QPalette &palette) const;

    // Declared before the document: documents hand their fonts back to the container.
    PainterContainer container;
    // Pages with a document type get the standard user-agent sheet, the others also the rules
    // browsers follow in quirks mode.
    std::optional<UserAgentSheets> sheets;
    // The same with the browser's dark text and link colours, for pages drawn in the dark scheme.
    std::optional<UserAgentSheets> darkSheets;
    litehtml::css guardStyles;
    std::shared_ptr<litehtml::document> document;
    QSize clientSize { -1, -1 };
    QSize size;

    TextRuns runs;
    TextRuns::Position anchor;
    TextRuns::Position focus;

    // What the page was parsed from and with, so that restyle can tell a page that would parse
    // the same; bar values are read through the masked page's placeholders.
    MaskedPage masked;
    std::string barPrefix;
    // The page's ::-webkit-scrollbar rules, read from its own text: the engine matches no
    // element with them. Read again by restyle, whose masking hides their values.
    std::vector<WebKitBarRule> webkitRules;
    // Whether the page's style sheets declare any of today's bar or colour-scheme properties.
    bool standardBars = false;

    // The last page sanitized and masked: a change that restyle turns down is parsed by setPage
    // from the same bytes, which need not be sanitized a second time.
    struct Prepared
    {
        QByteArray bytes;
        htmlview::sanitizer::SerializedPage page;
        MaskedPage masked;
        std::vector<WebKitBarRule> webkitRules;
        bool standardBars = false;
    };
    std::optional<Prepared> prepared;
    const Prepared &prepare(const QByteArray &bytes)
    {
        if (!prepared || prepared->bytes != bytes) {
            prepared.reset();
            Prepared next { bytes, htmlview::sanitizer::sanitizeDocument(bytes), {}, {}, false };
            settleStyleSheets(next.page, { .dark = colorScheme == css::ColorScheme::Dark });
            // Each style sheet is read once, for both the masking and the WebKit rules.
            const PageStyleSheets sheets
                = readPageStyleSheets(next.page.html, next.page.styleSheets);
            if (restyleEnabled)
                next.masked = maskBarDeclarations(next.page.html, sheets, barPrefix);
            next.webkitRules = readWebKitBarRules(sheets);
            next.standardBars = htmlview::declaresStandardBars(sheets);
            prepared = std::move(next);
        }
        return *prepared;
    }

    bool restylable = false;
    bool restyleEnabled = true;
    bool quirksMode = false;
    QString baseDirectory;
    DisplayInfo display;
    DisplayInfo parsedDisplay;
    css::ColorScheme parsedColorScheme = css::ColorScheme::Light;
    bool imagesEnabled = true;
    bool parsedImagesEnabled = true;
    SystemPalette parsedPalette = SystemPalette::classic();

    // The value the page gives a bar property on an element, as the engine's cascade would have
    // given it had the page kept its bar declarations: the one rule with bar declarations that
    // applies to the element (html and body have no bar property in a style attribute when
    // restylable), then, for inherited properties, the parent's.
    const char *property(const litehtml::element &el, const char *name, bool inherited) const
    {
        if (!restylable)
            return el.get_style_property(name, inherited, nullptr);
        const litehtml::element *at = &el;
        while (at) {
            const char *value = at->get_style_property(name, false, nullptr);
            if (!value) {
                if (const BarRule *rule = ruleOf(*at)) {
                    if (const std::optional<std::string_view> own = rule->valueOf(name))
                        value = own->data();
                }
            }
            const litehtml::element::ptr parent = at->parent();
            const bool passOn = parent && (value ? qstricmp(value, "inherit") == 0 : inherited);
            if (!passOn)
                return value;
            at = parent.get();
        }
        return nullptr;
    }

    // The rule with bar declarations that applies to an element; restylable only when there is
    // at most one for html and for body, so no order among rules is needed.
    const BarRule *ruleOf(const litehtml::element &el) const
    {
        const BarRule *found = nullptr;
        for (const BarRule &rule : masked.rules) {
            if (el.get_style_property(rule.marker.c_str(), false, nullptr))
                found = &rule;
        }
        return found;
    }

    // A colour value of a bar property as the element computes it: its custom properties
    // substituted, then today's colour syntax, then the older forms the engine reads (system
    // colours, hexadecimal digits without their '#'). Nothing when the value is no colour or
    // is invalid at computed-value time.
    std::optional<QColor> colour(const litehtml::element &el, const char *value)
    {
        if (!value)
            return std::nullopt;
        const std::optional<std::string> substituted = variables(el, value);
        if (!substituted)
            return std::nullopt;
        css::ColorContext context;
        context.currentColor = fromWebColor(
            const_cast<litehtml::element &>(el).get_color("color", true, litehtml::web_color()));
        context.scheme = usedScheme(el);
        if (const std::optional<QColor> modern = css::parseColorValue(*substituted, context))
            return modern;
        return container.parseColor(substituted->c_str());
    }

    // The value with the element's custom properties (its own or inherited) put in for var().
    static std::optional<std::string> variables(const litehtml::element &el, const char *value)
    {
        return css::substituteVariables(value, [&](std::string_view name) {
            const char *own = el.get_style_property(std::string(name).c_str(), true, nullptr);
            return own ? std::optional<std::string>(own) : std::nullopt;
        });
    }

    css::ColorScheme colorScheme = css::ColorScheme::Light;

    // The scheme an element's colours are in, which light-dark() picks by, as Chromium takes it:
    // the reader's where the element's color-scheme (the root's from the color-scheme meta tag
    // while the property is normal) lists it, else the one it lists; light for a page that
    // names neither.
    css::ColorScheme usedScheme(const litehtml::element &el) const
    {
        const char *value = el.get_style_property("color-scheme", true, nullptr);
        std::vector<std::string> names = valueWords(value);
        const auto normal = [&] {
            return names.empty()
                || (names.size() == 1 && qstricmp(names[0].c_str(), "normal") == 0);
        };
        const litehtml::element *root = &el;
        while (root->parent())
            root = root->parent().get();
        if (normal()) {
            const litehtml::element::ptr meta
                = const_cast<litehtml::element *>(root)->select_one("meta[name=color-scheme]");
            names = valueWords(meta ? meta->get_attr("content") : nullptr);
        }
        bool light = false, dark = false;
        for (const std::string &name : names) {
            light = light || qstricmp(name.c_str(), "light") == 0;
            dark = dark || qstricmp(name.c_str(), "dark") == 0;
        }
        if (dark && (!light || colorScheme == css::ColorScheme::Dark))
            return css::ColorScheme::Dark;
        return css::ColorScheme::Light;
    }

    // The WebKit rules whose @media queries hold at the pane's size now, as the engine weighs
    // the queries of the rules it matches.
    std::vector<WebKitBarRule> webkitRulesInMedia() const
    {
        if (std::all_of(webkitRules.begin(), webkitRules.end(),
                        [](const WebKitBarRule &rule) { return rule.media.empty(); }))
            return webkitRules;
        litehtml::media_features features;
        container.get_media_features(features);
        std::vector<WebKitBarRule> holding;
        for (const WebKitBarRule &rule : webkitRules) {
            const bool holds
                = std::all_of(rule.media.begin(), rule.media.end(), [&](const std::string &text) {
                      if (text.empty())
                          return true; // an empty list: every medium
                      const litehtml::media_query_list::ptr queries
                          = litehtml::media_query_list::create_from_string(text, document);
                      if (!queries)
                          return false;
                      queries->apply_media_features(features);
                      return queries->is_used();
                  });
            if (holds)
                holding.push_back(rule);
        }
        return holding;
    }

    // Whether the page names today's bar or colour-scheme properties: in its style sheets, in
    // a style attribute, or through the color-scheme meta tag.
    bool declaresStandardBars(litehtml::element &root) const
    {
        if (standardBars || root.select_one("meta[name=color-scheme]"))
            return true;
        std::vector<const litehtml::element *> pending { &root };
        while (!pending.empty()) {
            const litehtml::element *el = pending.back();
            pending.pop_back();
            if (const char *style = el->get_attr("style");
                style && htmlview::declaresStandardBars(std::string_view(style)))
                return true;
            for (std::size_t i = 0; i < el->get_children_count(); ++i) {
                if (const litehtml::element::ptr child
                    = const_cast<litehtml::element *>(el)->get_child(int(i)))
                    pending.push_back(child.get());
            }
        }
        return false;
    }

    int rulesFor(const litehtml::element &el) const
    {
        return static_cast<int>(
            std::count_if(masked.rules.begin(), masked.rules.end(), [&](const BarRule &rule) {
                return el.get_style_property(rule.marker.c_str(), false, nullptr) != nullptr;
            }));
    }
};

HtmlDocument::HtmlDocument(const DisplayInfo &display)
    : d(std::make_unique<Private>())
{
    d->container.setDisplay(display);
    d->display = display;
    // Placeholders no page can spell out in a style attribute of its own.
    d->barPrefix = "lvbar" + std::to_string(QRandomGenerator::global()->generate64()) + "n";
    const QByteArray master = loadStyleSheet(
        QStringLiteral(":/htmlview/useragent.css"),
        "head, style, script, title { display: none; } body { display: block; margin: 8px; }");
    const QByteArray quirks = loadStyleSheet(QStringLiteral(":/htmlview/quirks.css"), {});
    d->sheets.emplace(master.toStdString(), (master + '\n' + quirks).toStdString());
    // Chromium's CanvasText and LinkText in its dark scheme.
    const QByteArray dark = "\nhtml { color: #FFFFFF; } a[href] { color: #9E9EFF; }\n";
    d->darkSheets.emplace((master + dark).toStdString(),
                          (master + '\n' + quirks + dark).toStdString());
    d->guardStyles.parse_stylesheet(guardStyleSheet, nullptr, nullptr,
                                    litehtml::media_query_list::ptr());
    d->guardStyles.sort_selectors();
}

HtmlDocument::~HtmlDocument() = default;

void HtmlDocument::setDisplay(const DisplayInfo &display)
{
    d->container.setDisplay(display);
    d->display = display;
}

void HtmlDocument::setColorScheme(css::ColorScheme scheme)
{
    if (scheme != d->colorScheme)
        d->prepared.reset(); // its media queries were settled on the other scheme
    d->colorScheme = scheme;
}

void HtmlDocument::setRestyleEnabled(bool enabled)
{
    d->restyleEnabled = enabled;
    d->prepared.reset();
}

void HtmlDocument::setImagesEnabled(bool enabled)
{
    d->container.setImagesEnabled(enabled);
    d->imagesEnabled = enabled;
}

void HtmlDocument::setSystemPalette(const SystemPalette &palette)
{
    d->container.setSystemPalette(palette);
}

const SystemPalette &HtmlDocument::systemPalette() const
{
    return d->container.systemPalette();
}

void HtmlDocument::setFontPolicy(const FontPolicy &policy)
{
    d->container.setFontPolicy(policy);
}

void HtmlDocument::clearFontCache()
{
    d->container.clearFonts();
}

void HtmlDocument::clear()
{
    d->document.reset();
    d->runs.clear();
    d->container.setBaselineShifts({});
    d->anchor = d->focus = {};
    d->size = QSize();
    d->clientSize = QSize(-1, -1);
    d->container.clearImages();
    d->masked = MaskedPage();
    d->webkitRules.clear();
    d->standardBars = false;
    d->restylable = false;
}

bool HtmlDocument::isEmpty() const
{
    return !d->document;
}

void HtmlDocument::setPage(const QByteArray &bytes, const QString &baseDirectory)
{
    clear();
    d->container.setBaseDirectory(baseDirectory);
    try {
        d->prepare(bytes);
        const Private::Prepared prepared = std::move(*d->prepared);
        d->prepared.reset();
        const htmlview::sanitizer::SerializedPage &page = prepared.page;
        const auto parse = [&](const std::string &html) {
            litehtml::document::ptr parsed
                = d->sheets->parse(html, page.quirksMode, &d->container, &d->guardStyles);
            // A page drawn in the dark scheme starts from the browser's dark text and link
            // colours, under its own rules as the light ones are.
            if (parsed && parsed->root()
                && d->usedScheme(*parsed->root()) == css::ColorScheme::Dark)
                parsed
                    = d->darkSheets->parse(html, page.quirksMode, &d->container, &d->guardStyles);
            return parsed;
        };
        // Without restyling, the page parses as it stands.
        if (d->restyleEnabled)
            d->masked = prepared.masked;
        if (d->restyleEnabled && !d->masked.barsLeftIn) {
            d->document = parse(d->masked.text);
            const litehtml::element::ptr root = d->document->root();
            const litehtml::element::ptr body = root ? root->select_one("body") : nullptr;
            // A bar property in the style attribute of html or body, "inherit" in particular, is
            // weighed by the engine alone.
            const auto ownBars = [](const litehtml::element::ptr &el) {
                const char *style = el ? el->get_attr("style") : nullptr;
                return style && QByteArray(style).toLower().contains("scrollbar-");
            };
            d->restylable = root && !ownBars(root) && !ownBars(body) && d->rulesFor(*root) <= 1
                && (!body || d->rulesFor(*body) <= 1);
        }
        if (!d->restylable) {
            // Bar declarations where only the engine's cascade can weigh them: read as written.
            d->masked = MaskedPage();
            d->document.reset();
            d->document = parse(page.html);
        }
        if (tableNesting(d->document->root()) > htmlview::sanitizer::maxTableDepth) {
            // The page's styles turn elements into tables nested too deep to lay out in any
            // reasonable time; it is shown without them.
            d->document.reset();
            d->masked = MaskedPage();
            d->restylable = false;
            const std::string plain = htmlview::sanitizer::sanitizePage(bytes, false);
            d->document = parse(plain);
        }
        d->webkitRules = prepared.webkitRules;
        d->standardBars = prepared.standardBars;
        if (page.elementsCut > 0)
            qCInfo(lcHtmlView) << "page trimmed: cut after" << sanitizer::maxElements
                               << "elements and words," << page.elementsCut << "left out";
        if (page.cellsDropped > 0)
            qCInfo(lcHtmlView) << "page trimmed:" << page.cellsDropped << "table cells beyond"
                               << sanitizer::maxTableCells << "left out";
        reportDroppedFloats(dropExcessFloats(d->document->root()));
        d->quirksMode = page.quirksMode;
        d->baseDirectory = baseDirectory;
        d->parsedDisplay = d->display;
        d->parsedImagesEnabled = d->imagesEnabled;
        d->parsedColorScheme = d->colorScheme;
        d->parsedPalette = d->container.systemPalette();
    } catch (...) {
        clear();
        throw;
    }
}

bool HtmlDocument::restyle(const QByteArray &bytes, const QString &baseDirectory)
{
    // System colours and pictures are taken in while parsing, sizes while laying out.
    if (!d->document || !d->restylable || !d->restyleEnabled || baseDirectory != d->baseDirectory
        || d->display.logicalDpi != d->parsedDisplay.logicalDpi
        || d->display.screenSize != d->parsedDisplay.screenSize
        || d->imagesEnabled != d->parsedImagesEnabled || d->colorScheme != d->parsedColorScheme
        || d->container.systemPalette() != d->parsedPalette)
        return false;
    const Private::Prepared &prepared = d->prepare(bytes);
    if (prepared.page.quirksMode != d->quirksMode || prepared.masked.barsLeftIn
        || prepared.masked.text != d->masked.text)
        return false;
    // The same text parses to the same elements and the same rules apply to them, now with the
    // new page's bar declarations. A new page starts unselected.
    d->masked = std::move(d->prepared->masked);
    d->webkitRules = std::move(d->prepared->webkitRules);
    d->standardBars = d->prepared->standardBars;
    d->prepared.reset();
    d->anchor = d->focus = {};
    return true;
}

QSize HtmlDocument::layout(const QSize &clientArea)
{
    if (!d->document)
        return d->size = QSize();
    if (clientArea != d->clientSize) {
        d->clientSize = clientArea;
        d->container.setClientSize(clientArea);
        // Media queries can make more elements float at this size.
        if (d->document->media_changed())
            reportDroppedFloats(dropExcessFloats(d->document->root()));
    }
    d->document->render(std::max(1, clientArea.width()));
    const litehtml::size laidOut
        = settleExactMargins(*d->document, collapseMarginsAfterBorders(*d->document));
    d->size = QSize(std::clamp(laidOut.width, 0, maxDocumentExtent),
                    std::clamp(laidOut.height, 0, maxDocumentExtent));
    const std::size_t before = d->runs.runs().size();
    d->runs.collect(*d->document);
    if (d->runs.runs().size() != before)
        d->anchor = d->focus = {};
    QHash<QPoint, int> shifts;
    for (const TextRuns::Run &run : d->runs.runs())
        if (run.baselineShift != 0)
            shifts.insert(run.rect.topLeft(), run.baselineShift);
    d->container.setBaselineShifts(std::move(shifts));
    return d->size;
}

QSize HtmlDocument::size() const
{
    return d->size;
}

int HtmlDocument::pointsToPixels(int points) const
{
    return d->container.pt_to_px(points);
}

namespace {

// The root's background as the browser paints it under the bars: the root's own colour, else
// the one body gives the canvas, blended over the browser's base.
QColor canvasColour(litehtml::element &root, const QColor &base)
{
    const litehtml::background *background = root.get_background(false);
    if (!background)
        return base;
    const litehtml::web_color &colour = background->m_color;
    const auto mix = [a = int(colour.alpha)](int over, int under) {
        return (over * a + under * (255 - a) + 127) / 255;
    };
    return QColor(mix(colour.red, base.red()), mix(colour.green, base.green()),
                  mix(colour.blue, base.blue()));
}

// The viewport's overflow along each axis from an element's overflow, overflow-x and
// overflow-y; nothing where both axes are visible (or unset).
std::optional<std::pair<std::string, std::string>>
overflowWords(const char *overflow, const char *overflowX, const char *overflowY)
{
    const std::vector<std::string> both = valueWords(overflow);
    std::string x = both.empty() ? std::string("visible") : both[0];
    std::string y = both.size() > 1 ? both[1] : x;
    if (const std::vector<std::string> own = valueWords(overflowX); own.size() == 1)
        x = own[0];
    if (const std::vector<std::string> own = valueWords(overflowY); own.size() == 1)
        y = own[0];
    if (qstricmp(x.c_str(), "visible") == 0 && qstricmp(y.c_str(), "visible") == 0)
        return std::nullopt;
    return std::pair(x, y);
}

ScrollbarLook::Overflow overflowOf(const std::string &word)
{
    if (qstricmp(word.c_str(), "scroll") == 0)
        return ScrollbarLook::Overflow::Scroll;
    if (qstricmp(word.c_str(), "hidden") == 0 || qstricmp(word.c_str(), "clip") == 0)
        return ScrollbarLook::Overflow::Hidden;
    return ScrollbarLook::Overflow::Auto;
}

} // namespace

ScrollbarLook HtmlDocument::scrollbarLook() const
{
    ScrollbarLook look;
    look.classic = ScrollbarColors::systemDefaults(d->container.systemPalette());
    const litehtml::element::ptr root = d->document ? d->document->root() : nullptr;
    if (!root)
        return look;
    const bool dark = d->usedScheme(*root) == css::ColorScheme::Dark;
    if (dark)
        look.base = ScrollbarLook::darkBase();
    look.canvas = canvasColour(*root, look.base);
    // The viewport takes the root's overflow, or body's where the root's is visible both ways.
    const auto overflowOfElement = [&](const litehtml::element &element) {
        return overflowWords(d->property(element, "overflow", false),
                             d->property(element, "overflow-x", false),
                             d->property(element, "overflow-y", false));
    };
    const litehtml::element::ptr bodyElement = root->select_one("body");
    std::optional<std::pair<std::string, std::string>> overflow = overflowOfElement(*root);
    if (!overflow && bodyElement)
        overflow = overflowOfElement(*bodyElement);
    if (overflow) {
        look.overflowX = overflowOf(overflow->first);
        look.overflowY = overflowOf(overflow->second);
    }
    const std::vector<std::string> gutter
        = valueWords(d->property(*root, "scrollbar-gutter", false));
    if (!gutter.empty() && qstricmp(gutter[0].c_str(), "stable") == 0)
        look.gutter = gutter.size() == 2 && qstricmp(gutter[1].c_str(), "both-edges") == 0
            ? ScrollbarLook::Gutter::BothEdges
            : gutter.size() == 1 ? ScrollbarLook::Gutter::Stable
                                 : ScrollbarLook::Gutter::Auto;
    // Today's browsers take the page's bars from the root element's scrollbar-color, thumb
    // first, and then ignore the Internet Explorer properties; "auto" or anything but two
    // colours leaves the classic look.
    const char *barColor = d->property(*root, "scrollbar-color", false);
    const std::optional<std::string> barColorValue
        = barColor ? Private::variables(*root, barColor) : std::nullopt;
    const std::vector<std::string> words
        = valueWords(barColorValue ? barColorValue->c_str() : nullptr);
    const std::vector<std::string> width = valueWords(d->property(*root, "scrollbar-width", false));
    const auto widthIs = [&](const char *keyword) {
        return width.size() == 1 && qstricmp(width[0].c_str(), keyword) == 0;
    };
    if (widthIs("thin"))
        look.width = ScrollbarLook::Width::Thin;
    else if (widthIs("none"))
        look.width = ScrollbarLook::Width::None;
    if (words.size() == 2) {
        const std::optional<QColor> thumb = d->colour(*root, words[0].c_str());
        const std::optional<QColor> track = d->colour(*root, words[1].c_str());
        if (thumb && track) {
            look.kind = ScrollbarLook::Kind::Standard;
            look.thumb = *thumb;
            look.track = *track;
            return look;
        }
    }
    // A thin bar without colours is the browser's own, in its own colours; none draws no bar
    // of any kind.
    if (look.width == ScrollbarLook::Width::Thin) {
        look.kind = ScrollbarLook::Kind::Standard;
        look.thumb = ScrollbarLook::standardThumb(dark);
        look.track = ScrollbarLook::standardTrack(dark);
        look.held = ScrollbarLook::standardHeld(dark);
        return look;
    }
    if (look.width == ScrollbarLook::Width::None)
        return look;
    // Past here the root's scrollbar-width is auto, which, as an auto scrollbar-color, leaves
    // the ::-webkit-scrollbar rules on.
    std::vector<std::string> classes;
    if (const char *names = root->get_attr("class"))
        classes = valueWords(names);
    const auto parseColour
        = [&](const std::string &value) { return d->colour(*root, value.c_str()); };
    const std::vector<WebKitBarRule> rules = d->webkitRulesInMedia();
    const RootWebKitBar webkit = resolveRootWebKitBar(rules, classes, parseColour);
    if (webkit.bar) {
        look.kind = ScrollbarLook::Kind::WebKit;
        look.webkit = *webkit.bar;
        look.webkitHorizontal
            = resolveRootWebKitBar(rules, classes, parseColour, true).bar.value_or(look.webkit);
        return look;
    }
    // A page written for today's browsers, which names today's bar or colour-scheme properties
    // anywhere but gives the viewport's bars no colours, shows the browser's own standard bar;
    // only the pages of older days keep the classic one.
    if (!webkit.hidden && webkit.buttonBarWidth == 0 && d->declaresStandardBars(*root)) {
        look.kind = ScrollbarLook::Kind::Standard;
        look.thumb = ScrollbarLook::standardThumb(dark);
        look.track = ScrollbarLook::standardTrack(dark);
        look.held = ScrollbarLook::standardHeld(dark);
        return look;
    }
    litehtml::element::ptr body = root->select_one("body");
    const litehtml::element::ptr source = body ? body : root;
    // Asked of body as an inherited property, a value body lacks comes from html.
    look.classic = ScrollbarColors::resolve(
        [&](const char *property) {
            return d->colour(*source, d->property(*source, property, true));
        },
        d->container.systemPalette());
    look.classic.hoverFace = webkit.hover;
    look.classic.pressedFace = webkit.pressed;
    // The WebKit engines draw no bar at all where the rules hide it, whatever else they say.
    if (webkit.hidden)
        look.width = ScrollbarLook::Width::None;
    // And they draw a bar whose buttons the rules style as thick as the rules say.
    look.classicWidth = webkit.buttonBarWidth;
    return look;
}

void HtmlDocument::paint(QPainter &painter, const QRect &area, const QPoint &offset,
                         const QPalette &palette) const
{
    if (!d->document)
        return;
    {
        const PaintScope scope(d->container, &painter, area, -offset);
        const litehtml::position clip(area.x(), area.y(), area.width(), area.height());
        d->document->draw(reinterpret_cast<litehtml::uint_ptr>(&painter), -offset.x(), -offset.y(),
                          &clip);
    }
    painter.setClipRect(area);
    d->paintSelection(painter, area, offset, palette);
}

void HtmlDocument::Private::paintSelection(QPainter &painter, const QRect &area,
                                           const QPoint &offset, const QPalette &palette) const
{
    if (anchor == focus || runs.isEmpty())
        return;
    const auto [from, to] = std::minmax(anchor, focus);
    const QColor highlight = palette.color(QPalette::Highlight);
    const QColor highlightedText = palette.color(QPalette::HighlightedText);
    painter.save();
    painter.translate(-offset);
    const QRect pageArea = area.translated(offset);
    const int last = std::min(to.run, static_cast<int>(runs.runs().size()) - 1);
    for (int i = std::max(0, from.run); i <= last; ++i) {
        const TextRuns::Run &run = runs.runs()[i];
        const int length = static_cast<int>(run.text.size());
        const int a = i == from.run ? std::clamp(from.offset, 0, length) : 0;
        const int b = i == to.run ? std::clamp(to.offset, 0, length) : length;
        if (b <= a)
            continue;
        const int x0 = runs.xOf(i, a);
        const int x1 = runs.xOf(i, b);
        const QRect box(x0, run.rect.top(), x1 - x0, run.rect.height());
        if (!box.intersects(pageArea))
            continue;
        painter.fillRect(box, highlight);
        if (run.space)
            continue;
        painter.save();
        painter.setClipRect(box);
        painter.setFont(run.font);
        painter.setPen(highlightedText);
        const QPoint baseline(run.rect.left(), run.rect.top() + run.rect.height() - run.descent);
        if (run.oblique)
            drawObliqueText(painter, run.font, baseline, run.text);
        else
            painter.drawText(baseline, run.text);
        painter.restore();
    }
    painter.restore();
}

const TextRuns &HtmlDocument::textRuns() const
{
    return d->runs;
}

void HtmlDocument::select(TextRuns::Position anchor, TextRuns::Position focus)
{
    d->anchor = anchor;
    d->focus = focus;
}

void HtmlDocument::selectAll()
{
    if (d->runs.isEmpty())
        return;
    d->anchor = {};
    d->focus = d->runs.end();
}

void HtmlDocument::clearSelection()
{
    d->anchor = d->focus = {};
}

std::pair<TextRuns::Position, TextRuns::Position> HtmlDocument::selection() const
{
    return { d->anchor, d->focus };
}

bool HtmlDocument::hasSelection() const
{
    return d->anchor != d->focus && !d->runs.isEmpty();
}

QString HtmlDocument::selectedText() const
{
    if (!hasSelection())
        return {};
    return d->runs.text(d->anchor, d->focus);
}

std::optional<QFont> HtmlDocument::fontOf(const QString &selector) const
{
    if (!d->document || !d->document->root())
        return std::nullopt;
    const litehtml::element::ptr el = d->document->root()->select_one(selector.toStdString());
    if (!el)
        return std::nullopt;
    const PainterContainer::Font *font = PainterContainer::fontFromHandle(el->get_font());
    if (!font)
        return std::nullopt;
    QFont reported = font->font;
    // Slanted italic is drawn from the upright font; the page still asked for italic.
    reported.setItalic(reported.italic() || font->oblique);
    return reported;
}

std::shared_ptr<const litehtml::element> HtmlDocument::engineRoot() const
{
    return d->document ? d->document->root() : nullptr;
}

} // namespace htmlview
