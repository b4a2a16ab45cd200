// SPDX-License-Identifier: MIT
#include "htmlview/document/ExactFontElements.h"

#include "htmlview/document/PainterContainer.h"

#include <litehtml.h>
#include <litehtml/el_anchor.h>
#include <litehtml/el_body.h>
#include <litehtml/el_div.h>
#include <litehtml/el_font.h>
#include <litehtml/el_para.h>
#include <litehtml/el_td.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace htmlview {

namespace {

// CSS pixels per point.
constexpr double pixelsPerPoint = 96.0 / 72.0;
// Sizes this close to the engine's whole one are that size.
constexpr double sameSize = 1e-3;

// The side interface through which the rest of this code reads unrounded sizes. Every
// ExactFontElement carries it next to its engine base class, whichever that is, so a plain
// litehtml::element can be asked for it with a dynamic_cast; an element of another kind fails the
// cast, and the caller falls back to the engine's whole values.
class ExactFontSize
{
public:
    virtual ~ExactFontSize() = default;
    virtual double exactFontSize() const = 0;
    // The margin in em of the exact size, fractions kept; nothing for one in other units.
    virtual std::optional<double> exactMargin(bool top) const = 0;
    // The line height from a number, percentage or em of the exact size, fractions kept.
    virtual std::optional<double> exactLineHeight() const = 0;
};

// Elements without the interface give the engine's whole size, and `otherwise` stands in only
// where there is no element, as above the root.
double exactSizeOf(const litehtml::element::ptr &element, double otherwise)
{
    if (!element)
        return otherwise;
    if (const auto *exact = dynamic_cast<const ExactFontSize *>(element.get()))
        return exact->exactFontSize();
    return element->get_font_size();
}

// Wraps one engine element class and corrects its results after the base has run: init_font()
// settles m_exactSize and the font, parse_styles() multiplies em lengths and line heights by that
// size, and draw() places list markers with it. m_exactSize must therefore be settled before the
// lengths are worked out.
template<class Base> class ExactFontElement final : public Base, public ExactFontSize
{
public:
    explicit ExactFontElement(const std::shared_ptr<litehtml::document> &document)
        : Base(document)
    {
    }

    double exactFontSize() const override { return m_exactSize; }
    std::optional<double> exactMargin(bool top) const override
    {
        return top ? m_exactMarginTop : m_exactMarginBottom;
    }
    std::optional<double> exactLineHeight() const override { return m_exactLineHeight; }

    // The base picks the whole size and font first; the steps after it replace the font only where
    // the weight or the size differs from what Chromium would use.
    void init_font() override
    {
        Base::init_font();
        // Start from the whole size, so that the early returns below and values exactFontSize()
        // can't resolve still leave a usable size.
        m_exactSize = this->m_font_size;
        const std::shared_ptr<litehtml::document> document = this->get_document();
        if (!document)
            return;
        // A numeric weight is asked for again by the keyword the engine understands, which fills
        // the font metrics anew as well. For other weights the base's font stays.
        if (const char *weight
            = engineWeightName(this->get_style_property("font-weight", true, "normal"))) {
            this->m_font = document->get_font(
                this->get_style_property("font-family", true, "inherit"), this->m_font_size, weight,
                this->get_style_property("font-style", true, "normal"),
                this->get_style_property("text-decoration", true, "none"), &this->m_font_metrics);
        }
        auto *container = dynamic_cast<PainterContainer *>(document->container());
        if (!container)
            return;
        // The root has no parent, so its relative sizes count from the container's default size.
        const double parentSize = exactSizeOf(this->parent(), container->get_default_font_size());
        const litehtml::element::ptr root = document->root();
        // While the root itself is being set up its own exact size isn't known yet, so rem there
        // counts from the default size that parentSize holds.
        const double rootSize = root.get() == this ? parentSize : exactSizeOf(root, parentSize);
        // Read without inheritance: null means that this element sets no font size and takes its
        // parent's exact one.
        const char *value = this->get_style_property("font-size", false, nullptr);
        std::vector<const char *> sizes;
        // Collected from this element up to the root, nulls included, in the order
        // keywordFontSize() walks them.
        for (const litehtml::element *el = this; el; el = el->parent().get())
            sizes.push_back(el->get_style_property("font-size", false, nullptr));
        const std::optional<double> keyword = keywordFontSize(
            sizes, isMonospaceAlone(this->get_style_property("font-family", true, nullptr)),
            container->get_default_font_size());
        // The engine sizes monospace text as any other; Chromium's is 13 pixels where the size
        // comes from the default, and text in another family inside it is 16 again.
        if (keyword && std::abs(*keyword - this->m_font_size) >= 1) {
            // Reached only when the keyword's size is a pixel or more from the engine's, as 13
            // against 16 for medium monospace. The font is then fetched again at the new size, and
            // the weight has to be translated again for that request.
            this->m_font_size = int(std::lround(*keyword));
            const char *weight = this->get_style_property("font-weight", true, "normal");
            if (const char *name = engineWeightName(weight))
                weight = name;
            this->m_font = document->get_font(
                this->get_style_property("font-family", true, "inherit"), this->m_font_size, weight,
                this->get_style_property("font-style", true, "normal"),
                this->get_style_property("text-decoration", true, "none"), &this->m_font_metrics);
            m_exactSize = *keyword;
        } else if (!value)
            m_exactSize = parentSize;
        else if (const std::optional<double> exact
                 = htmlview::exactFontSize(value, parentSize, rootSize))
            m_exactSize = *exact;
        // Where the engine's whole size is not a rounding of this one (a clamped size), the
        // whole size stands.
        const double apart = std::abs(m_exactSize - this->m_font_size);
        // `apart` keeps the distance from before this reset, so the test below still recognises a
        // clamped size and returns.
        if (apart >= 1)
            m_exactSize = this->m_font_size;
        // When the size is whole or clamped, the font and metrics already fit it. With an exact
        // size of 13.33 and a whole size of 13, `apart` is 0.33 and the metrics are taken again at
        // 13.33.
        if (apart < sameSize || apart >= 1 || !this->m_font)
            return;
        const LineMetrics line = container->lineMetricsAt(this->m_font, m_exactSize);
        // Only these three metrics are replaced; the others stay as the whole size's font gave
        // them.
        this->m_font_metrics.ascent = line.ascent;
        this->m_font_metrics.descent = line.descent;
        this->m_font_metrics.height = line.height;
        // The words measured and drawn at the exact size too, as Chromium draws them.
        this->m_font = container->exactSizeFont(this->m_font, m_exactSize);
    }

    void parse_styles(bool isReparse) override
    {
        Base::parse_styles(isReparse);
        // Margins and padding in em of the exact size: a heading's 1.67em of 10.79 pixels is
        // 18, not the engine's 1.67em of 11.
        const std::pair<const char *, litehtml::css_length *> lengths[] = {
            { "margin-top", &this->m_css_margins.top },
            { "margin-bottom", &this->m_css_margins.bottom },
            { "margin-left", &this->m_css_margins.left },
            { "margin-right", &this->m_css_margins.right },
            { "padding-top", &this->m_css_padding.top },
            { "padding-bottom", &this->m_css_padding.bottom },
            { "padding-left", &this->m_css_padding.left },
            { "padding-right", &this->m_css_padding.right },
        };
        // Styles can be parsed again, and a margin no longer given in em must not keep its earlier
        // exact value.
        m_exactMarginTop.reset();
        m_exactMarginBottom.reset();
        for (const auto &[property, length] : lengths) {
            litehtml::css_length written;
            written.fromString(this->get_style_property(property, false, "0"), "auto");
            // Auto, unset and non-em lengths keep what the base made of them.
            if (written.is_predefined() || written.units() != litehtml::css_units_em)
                continue;
            const double exact = written.val() * m_exactSize;
            // Stored in pixels, so the length no longer depends on the whole font size. For 1.5em
            // of 16.38 pixels, 24.57 is stored as 25, while a top or bottom margin also keeps
            // 24.57 for exactMargin().
            length->set_value(float(std::lround(exact)), litehtml::css_units_px);
            if (length == &this->m_css_margins.top)
                m_exactMarginTop = exact;
            else if (length == &this->m_css_margins.bottom)
                m_exactMarginBottom = exact;
        }
        // The engine multiplies the whole size and drops the fraction: 1.6 of 16.38 pixels
        // gave 25 where Chromium's line is 26.2.
        m_exactLineHeight.reset();
        litehtml::css_length length;
        length.fromString(this->get_style_property("line-height", true, "normal"), "normal");
        // With `normal` the base's line height stands and no exact one is reported.
        if (length.is_predefined())
            return;
        double lineHeight = 0;
        // The property is read with inheritance, so a plain 1.5 set on an ancestor multiplies this
        // element's own exact size.
        if (length.units() == litehtml::css_units_none || length.units() == litehtml::css_units_em)
            lineHeight = length.val() * m_exactSize;
        else if (length.units() == litehtml::css_units_percentage)
            lineHeight = length.val() * m_exactSize / 100;
        else
            return;
        // The engine gets the rounded height and exactLineHeight() the fraction: 150% of 13 pixels
        // gives 20 here and 19.5 there.
        this->m_line_height = int(std::lround(lineHeight));
        m_exactLineHeight = lineHeight;
    }

    // For a symbol marker outside the text, the base draws everything but the marker, which is
    // then drawn over it at the place symbolMarkerRect() gives.
    void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position *clip) override
    {
        const litehtml::list_style_type type = this->m_list_style_type;
        const bool symbol = type == litehtml::list_style_type_disc
            || type == litehtml::list_style_type_circle || type == litehtml::list_style_type_square;
        const std::shared_ptr<litehtml::document> document = this->get_document();
        auto *container
            = document ? dynamic_cast<PainterContainer *>(document->container()) : nullptr;
        // The engine's own marker for the rest: pictures, numbers, markers inside the text and
        // boxes that clip.
        if (this->m_display != litehtml::display_list_item || !symbol || !container
            || this->m_list_style_position != litehtml::list_style_position_outside
            || this->get_style_property("list-style-image", true, nullptr)
            || this->m_overflow > litehtml::overflow_visible) {
            Base::draw(hdc, x, y, clip);
            return;
        }
        // Hides the marker from the base for this one call; the type is put back straight after,
        // since later draws test it again.
        this->m_list_style_type = litehtml::list_style_type_none;
        Base::draw(hdc, x, y, clip);
        this->m_list_style_type = type;
        const LineMetrics line = container->lineMetricsAt(this->m_font, m_exactSize);
        const int top = this->m_pos.y + y;
        // The first line's baseline, the line's leading shared out above and below its font.
        const int baseline = top + (this->m_line_height - this->m_font_metrics.height) / 2
            + this->m_font_metrics.ascent;
        // The gap's half is taken off the ascent because symbolMarkerRect() expects one without
        // leading.
        container->drawSymbolMarker(
            hdc, type, this->get_color("color", true, litehtml::web_color(0, 0, 0)),
            symbolMarkerRect(this->m_pos.x + x, baseline, line.ascent - line.leadingAbove));
    }

private:
    double m_exactSize = 0;
    // Empty unless the margin was written in em; parse_styles() fills it with the unrounded
    // pixels.
    std::optional<double> m_exactMarginTop;
    std::optional<double> m_exactMarginBottom;
    std::optional<double> m_exactLineHeight;
};

} // namespace

QRectF symbolMarkerRect(int contentLeft, int baseline, int ascent)
{
    // Chromium sizes and places the symbol from the font's ascent in its layout units, 64ths
    // of a pixel, and sets its box that far left of the text, with 7 pixels of room.
    const auto layoutUnits = [](double value) { return std::floor(value * 64) / 64; };
    const double twoThirds = layoutUnits(ascent * 2.0 / 3);
    const double side = layoutUnits((twoThirds + 1) / 2);
    // The left edge uses integer division while the rest keeps 64ths. For an ascent of 10, the box
    // starts 6 + 7 = 13 pixels left of the content and about 4.98 above the baseline, with sides
    // of about 3.83.
    return QRectF(contentLeft - ascent * 2 / 3 - 7,
                  baseline - ascent + layoutUnits(3 * (ascent - twoThirds) / 2), side, side);
}

std::optional<double> exactMargin(const litehtml::element &element, bool top)
{
    const auto *exact = dynamic_cast<const ExactFontSize *>(&element);
    return exact ? exact->exactMargin(top) : std::nullopt;
}

std::optional<double> exactLineHeight(const litehtml::element &element)
{
    const auto *exact = dynamic_cast<const ExactFontSize *>(&element);
    return exact ? exact->exactLineHeight() : std::nullopt;
}

// Compares the text exactly, so 400, 500 and names such as bold give null, and init_font() then
// goes on with the value as written.
const char *engineWeightName(const char *weight)
{
    if (!weight)
        return nullptr;
    const std::string value(weight);
    if (value == "700")
        return "bold";
    if (value == "600")
        return "bolder";
    if (value == "100" || value == "200" || value == "300")
        return "lighter";
    return nullptr;
}

// Ignores case and surrounding spaces, so " Monospace " counts, but a list such as "monospace,
// serif" doesn't.
bool isMonospaceAlone(const char *family)
{
    if (!family)
        return false;
    std::string value(family);
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    value.erase(value.begin(), std::find_if(value.begin(), value.end(), notSpace));
    value.erase(std::find_if(value.rbegin(), value.rend(), notSpace).base(), value.end());
    // The length is checked first, since std::equal would read past the end of the literal for a
    // longer value.
    return value.size() == 9
        && std::equal(value.begin(), value.end(), "monospace", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// Walks outward from the element, gathering relative sizes into one factor until a keyword gives
// the base size. For 1.5em inside small, the result is 1.5 × 13 = 19.5, or 1.5 × 12 = 18 in
// monospace.
std::optional<double> keywordFontSize(const std::vector<const char *> &fontSizes, bool monospace,
                                      int defaultSize)
{
    // The keywords xx-small to xx-large in Chromium's table for a default of 16 pixels, and
    // for the monospace family's default of 13.
    constexpr double proportional[] = { 9, 10, 13, 16, 18, 24, 32 };
    constexpr double fixed[] = { 9, 10, 12, 13, 16, 20, 26 };
    // Indexes below this select a table entry; the two after it are smaller and larger.
    constexpr int keywords = 7;
    // Chromium's step for smaller and larger.
    constexpr double step = 1.2;
    // The tables hold only for a default of 16.
    if (defaultSize != 16)
        return std::nullopt;
    double factor = 1;
    for (const char *value : fontSizes) {
        if (!value)
            continue;
        const int keyword = litehtml::value_index(value, font_size_strings);
        if (keyword >= 0 && keyword < keywords)
            return factor * (monospace ? fixed : proportional)[keyword];
        if (keyword == keywords) {
            factor /= step;
            continue;
        }
        if (keyword == keywords + 1) {
            factor *= step;
            continue;
        }
        litehtml::css_length length;
        length.fromString(value, font_size_strings);
        if (length.units() == litehtml::css_units_em)
            factor *= length.val();
        else if (length.units() == litehtml::css_units_percentage)
            factor *= length.val() / 100;
        else
            return std::nullopt;
    }
    // No ancestor set a base size, so it is the initial medium, entry 3: 16 or 13 pixels.
    return factor * (monospace ? fixed : proportional)[3];
}

std::optional<double> exactFontSize(const char *value, double parentSize, double rootSize)
{
    if (!value)
        return std::nullopt;
    litehtml::css_length length;
    length.fromString(value, font_size_strings);
    // Keywords, smaller and larger included, are left to keywordFontSize() or the engine's whole
    // size.
    if (length.is_predefined())
        return std::nullopt;
    const double number = length.val();
    switch (length.units()) {
    case litehtml::css_units_em:
        // Counts from the parent's exact size, so nested em sizes don't gather rounding errors.
        return number * parentSize;
    case litehtml::css_units_percentage:
        return number * parentSize / 100;
    case litehtml::css_units_rem:
        return number * rootSize;
    case litehtml::css_units_px:
        return number;
    case litehtml::css_units_pt:
        return number * pixelsPerPoint;
    default:
        return std::nullopt;
    }
}

std::shared_ptr<litehtml::element>
makeExactFontElement(const char *tag, const std::shared_ptr<litehtml::document> &document)
{
    if (!tag)
        return nullptr;
    // The comparison is case-sensitive, so the tag has to come in lower case to match.
    const auto is = [tag](const char *name) { return std::strcmp(tag, name) == 0; };
    if (is("p"))
        return std::make_shared<ExactFontElement<litehtml::el_para>>(document);
    if (is("div"))
        return std::make_shared<ExactFontElement<litehtml::el_div>>(document);
    if (is("td") || is("th"))
        return std::make_shared<ExactFontElement<litehtml::el_td>>(document);
    if (is("body"))
        return std::make_shared<ExactFontElement<litehtml::el_body>>(document);
    if (is("a"))
        return std::make_shared<ExactFontElement<litehtml::el_anchor>>(document);
    if (is("font"))
        return std::make_shared<ExactFontElement<litehtml::el_font>>(document);
    // Must come before the fallback below, which would otherwise turn these into plain html_tag
    // elements without their own engine behaviour.
    for (const char *own :
         { "br", "img", "table", "tr", "link", "title", "style", "base", "script" }) {
        if (is(own))
            return nullptr;
    }
    // Any other tag, headings and list items among them, becomes a generic element with exact
    // sizes.
    return std::make_shared<ExactFontElement<litehtml::html_tag>>(document);
}

} // namespace htmlview
