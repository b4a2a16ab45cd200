// SPDX-License-Identifier: MIT
#include "htmlview/page/PageSerializer.h"

#include "htmlview/page/DocumentMode.h"

#include "htmlview/page/HtmlSyntax.h"
#include "htmlview/page/SanitizerLimits.h"
#include "htmlview/page/StyleSheetFilter.h"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <memory>
#include <vector>

namespace htmlview::sanitizer {

namespace {

using syntax::isSpace;

// Attributes whose numbers feed table grids and box sizes directly.
bool isNumericAttribute(std::string_view name)
{
    static constexpr std::array<std::string_view, 15> names = {
        "width",  "height", "border", "cellpadding", "cellspacing",
        "hspace", "vspace", "size",   "start",       "value",
        "span",   "cols",   "rows",   "marginwidth", "marginheight",
    };
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Keeps the sign, digits and unit of a number but bounds its size.
std::string clampNumber(std::string_view value, long long low, long long high)
{
    std::size_t i = 0;
    while (i < value.size() && isSpace(value[i]))
        ++i;
    std::size_t start = i;
    if (i < value.size() && (value[i] == '+' || value[i] == '-'))
        ++i;
    std::size_t digitsStart = i;
    while (i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])))
        ++i;
    if (i == digitsStart)
        return std::string(value);
    long long number = 0;
    const auto result = std::from_chars(value.data() + digitsStart, value.data() + i, number);
    if (result.ec == std::errc::result_out_of_range)
        number = high;
    if (value[start] == '-')
        number = -number;
    number = std::clamp(number, low, high);
    // The fraction goes, whatever the size of the number; what follows it (a unit) stays.
    while (i < value.size()
           && (value[i] == '.' || std::isdigit(static_cast<unsigned char>(value[i]))))
        ++i;
    return std::to_string(number) + std::string(value.substr(i));
}

std::string sanitizeAttributeValue(std::string_view name, std::string_view value)
{
    if (value.size() > maxAttributeValue) {
        std::size_t cut = maxAttributeValue;
        // Do not split a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80)
            --cut;
        value = value.substr(0, cut);
    }
    if (name == "colspan")
        return clampNumber(value, minColspan, maxColspan);
    if (name == "rowspan")
        return clampNumber(value, minRowspan, maxRowspan);
    if (isNumericAttribute(name))
        return clampNumber(value, -maxAttributeNumber, maxAttributeNumber);
    return std::string(value);
}

bool isSafeAttributeName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':'
            || c == '.';
    });
}

void appendEscaped(std::string &out, std::string_view text, bool attribute)
{
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            if (attribute)
                out += "&quot;";
            else
                out += c;
            break;
        default:
            out += c;
        }
    }
}

// Walks the parsed tree without recursion (its depth is the page's to choose) and writes it out.
class Serializer
{
public:
    explicit Serializer(bool keepAuthorStyles)
        : m_keepAuthorStyles(keepAuthorStyles)
    {
    }

    int elementsCut() const { return m_elementsCut; }
    int cellsDropped() const { return m_cellsDropped; }
    std::vector<std::pair<std::size_t, std::size_t>> takeStyleSheets()
    {
        return std::move(m_styleSheets);
    }

    std::string run(const GumboNode *root)
    {
        m_out.reserve(4096);
        visit(root);
        while (!m_stack.empty()) {
            Frame &top = m_stack.back();
            const GumboVector &children = top.node->v.element.children;
            if (top.next < children.length) {
                visit(static_cast<const GumboNode *>(children.data[top.next++]));
                continue;
            }
            if (top.silent) {
                m_stack.pop_back();
                continue;
            }
            if (top.emitted) {
                m_out += "</";
                m_out += top.name;
                m_out += '>';
                --m_openEmitted;
                if (top.node->v.element.tag == GUMBO_TAG_TABLE)
                    --m_openTables;
            } else if (top.flattened && !m_out.empty() && !isSpace(m_out.back())) {
                m_out += ' '; // what were cells stay apart as words
            }
            if (top.node->v.element.tag == GUMBO_TAG_TABLE && !top.emitted)
                --m_flatTables;
            m_stack.pop_back();
        }
        return std::move(m_out);
    }

private:
    struct Frame
    {
        const GumboNode *node;
        unsigned next;
        bool emitted;
        bool flattened;
        std::string_view name;
        bool silent = false; // after the cut: walked only to count what is left out
    };

    static bool isTablePart(GumboTag tag)
    {
        switch (tag) {
        case GUMBO_TAG_TBODY:
        case GUMBO_TAG_THEAD:
        case GUMBO_TAG_TFOOT:
        case GUMBO_TAG_TR:
        case GUMBO_TAG_TD:
        case GUMBO_TAG_TH:
        case GUMBO_TAG_CAPTION:
        case GUMBO_TAG_COL:
        case GUMBO_TAG_COLGROUP:
            return true;
        default:
            return false;
        }
    }

    GumboTag parentTag() const
    {
        return m_stack.empty() ? GUMBO_TAG_UNKNOWN : m_stack.back().node->v.element.tag;
    }

    void visit(const GumboNode *node)
    {
        switch (node->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
            text(node->v.text.text);
            return;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
            element(node);
            return;
        default:
            return; // comments and the document node carry nothing to show
        }
    }

    void text(const char *value)
    {
        if (!value)
            return;
        if (parentTag() == GUMBO_TAG_STYLE) {
            if (m_cut)
                return;
            const std::string_view css(value);
            const std::size_t start = m_out.size();
            m_out += filterStyleSheet(css.substr(0, std::min(css.size(), maxStyleSheet)));
            m_styleSheets.emplace_back(start, m_out.size() - start);
            return;
        }
        // The engine makes a box of every word, so words count against maxElements too.
        std::string_view words(value);
        std::size_t cutAt = std::string_view::npos;
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (isSpace(words[i]) || (i > 0 && !isSpace(words[i - 1])))
                continue;
            if (m_cut || m_elements >= maxElements) {
                if (cutAt == std::string_view::npos)
                    cutAt = i;
                m_cut = true;
                ++m_elementsCut;
            } else {
                ++m_elements;
            }
        }
        appendEscaped(m_out, words.substr(0, cutAt), false);
    }

    void element(const GumboNode *node)
    {
        const GumboElement &el = node->v.element;
        switch (el.tag) {
        case GUMBO_TAG_SCRIPT:
        case GUMBO_TAG_NOSCRIPT:
        case GUMBO_TAG_IFRAME:
        case GUMBO_TAG_NOEMBED:
        case GUMBO_TAG_NOFRAMES:
        case GUMBO_TAG_TEMPLATE:
            return; // nothing in these is shown
        case GUMBO_TAG_STYLE:
            if (!m_keepAuthorStyles)
                return;
            break;
        default:
            break;
        }
        std::string_view name = gumbo_normalized_tagname(el.tag);
        // Raw-text containers would read our escaped text literally; a pre shows it the same.
        if (el.tag == GUMBO_TAG_XMP || el.tag == GUMBO_TAG_PLAINTEXT || el.tag == GUMBO_TAG_LISTING)
            name = "pre";
        // Table layout measures every cell several times per nesting level, so the cost of
        // nested tables grows exponentially; deep ones are shown as plain text instead.
        const bool flattened
            = (el.tag == GUMBO_TAG_TABLE && (m_openTables >= maxTableDepth || m_flatTables > 0))
            || (isTablePart(el.tag) && m_flatTables > 0);
        const bool shown = !name.empty() && el.tag_namespace == GUMBO_NAMESPACE_HTML
            && m_openEmitted < maxElementDepth && !flattened;
        if (m_cut || (shown && m_elements >= maxElements)) {
            // The page ends here; what follows is only counted.
            m_cut = true;
            ++m_elementsCut;
            if (!syntax::isVoidElement(name))
                m_stack.push_back(Frame { node, 0, false, false, name, true });
            return;
        }
        if (shown && (el.tag == GUMBO_TAG_TD || el.tag == GUMBO_TAG_TH)) {
            // Each cell is measured several times; beyond the bound, cells go with their text.
            if (m_cells >= maxTableCells) {
                ++m_cellsDropped;
                return;
            }
            ++m_cells;
        }
        if (shown && el.tag == GUMBO_TAG_TR && m_cells >= maxTableCells) {
            // A row with no cell left to hold goes too.
            for (unsigned i = 0; i < el.children.length; ++i) {
                const auto *child = static_cast<const GumboNode *>(el.children.data[i]);
                m_cellsDropped += child->type == GUMBO_NODE_ELEMENT
                    && (child->v.element.tag == GUMBO_TAG_TD
                        || child->v.element.tag == GUMBO_TAG_TH);
            }
            return;
        }
        if (shown) {
            ++m_elements;
            m_out += '<';
            m_out += name;
            for (unsigned i = 0; i < el.attributes.length; ++i) {
                const auto *attr = static_cast<const GumboAttribute *>(el.attributes.data[i]);
                const std::string_view attrName = attr->name ? attr->name : "";
                if (!isSafeAttributeName(attrName) || attrName.rfind("on", 0) == 0)
                    continue;
                if (attrName == "style" && !m_keepAuthorStyles)
                    continue;
                std::string value
                    = sanitizeAttributeValue(attrName, attr->value ? attr->value : "");
                // The root must stay a block (the engine crashes otherwise); an !important of
                // the page's own would beat the rule that keeps it one.
                if (el.tag == GUMBO_TAG_HTML && attrName == "style")
                    value.erase(std::remove(value.begin(), value.end(), '!'), value.end());
                m_out += ' ';
                m_out += attrName;
                m_out += "=\"";
                appendEscaped(m_out, value, true);
                m_out += '"';
            }
            m_out += '>';
        }
        if (syntax::isVoidElement(name))
            return;
        // A style sheet or title that lost its tag must not turn into text of the page.
        if (!shown && (el.tag == GUMBO_TAG_STYLE || el.tag == GUMBO_TAG_TITLE))
            return;
        if (shown)
            ++m_openEmitted;
        if (el.tag == GUMBO_TAG_TABLE)
            ++(shown ? m_openTables : m_flatTables);
        m_stack.push_back(Frame { node, 0, shown, flattened, name });
    }

    std::string m_out;
    std::vector<Frame> m_stack;
    int m_openEmitted = 0;
    int m_openTables = 0;
    int m_flatTables = 0;
    int m_elements = 0;
    int m_cells = 0;
    int m_elementsCut = 0;
    int m_cellsDropped = 0;
    bool m_cut = false;
    bool m_keepAuthorStyles;
    std::vector<std::pair<std::size_t, std::size_t>> m_styleSheets;
};

} // namespace

std::string serializePage(std::string_view html, bool keepAuthorStyles)
{
    return serializeDocument(html, keepAuthorStyles).html;
}

SerializedPage serializeDocument(std::string_view html, bool keepAuthorStyles)
{
    const std::unique_ptr<GumboOutput, void (*)(GumboOutput *)> output(
        gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size()),
        [](GumboOutput *o) {
            if (o)
                gumbo_destroy_output(&kGumboDefaultOptions, o);
        });
    if (!output || !output->root)
        return {};
    // Limited quirks mode differs only in the line height of images in table cells.
    bool quirks = true;
    if (output->document) {
        const GumboDocument &document = output->document->v.document;
        quirks = document.doc_type_quirks_mode == GUMBO_DOCTYPE_QUIRKS
            || (document.has_doctype
                && isQuirksDoctype(document.public_identifier ? document.public_identifier : "",
                                   document.system_identifier ? document.system_identifier : ""));
    }
    Serializer serializer(keepAuthorStyles);
    SerializedPage page;
    page.html = serializer.run(output->root);
    page.quirksMode = quirks;
    page.elementsCut = serializer.elementsCut();
    page.cellsDropped = serializer.cellsDropped();
    page.styleSheets = serializer.takeStyleSheets();
    return page;
}

} // namespace htmlview::sanitizer
