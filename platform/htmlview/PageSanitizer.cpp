#include "PageSanitizer.h"

#include <QString>
#include <QStringDecoder>

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace pagesanitizer {

namespace {

// Windows-1252 in 0x80..0x9F; the rest of the code page matches Latin-1.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

QString fromWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = (byte >= 0x80 && byte < 0xA0) ? QChar(cp1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

bool startsWith(const QByteArray &bytes, std::initializer_list<unsigned char> prefix)
{
    if (bytes.size() < static_cast<qsizetype>(prefix.size()))
        return false;
    return std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                      [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
}

char lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isAsciiAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool iequalsAt(std::string_view text, std::size_t at, std::string_view word)
{
    if (at + word.size() > text.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (lower(text[at + i]) != word[i])
            return false;
    }
    return true;
}

std::size_t findInsensitive(std::string_view text, std::size_t from, std::string_view word)
{
    for (std::size_t i = from; i + word.size() <= text.size(); ++i) {
        if (iequalsAt(text, i, word))
            return i;
    }
    return std::string_view::npos;
}

template<std::size_t N>
bool contains(const std::array<std::string_view, N> &names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

constexpr std::array<std::string_view, 19> voidElements = {
    "area", "base",  "basefont", "bgsound", "br",   "col",   "embed",  "frame", "hr",  "image",
    "img",  "input", "keygen",   "link",    "meta", "param", "source", "track", "wbr",
};

constexpr std::array<std::string_view, 9> rawTextElements = {
    "script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes", "noscript",
};

// Elements that an opening tag of their own kind (or of a sibling kind) closes, and the
// elements beyond which that closing does not reach.
struct CloseRule
{
    std::string_view group;
    std::span<const std::string_view> boundaries;
};

CloseRule closeRule(std::string_view name)
{
    static constexpr std::string_view table[] = { "table" };
    static constexpr std::string_view definitionList[] = { "dl" };
    static constexpr std::string_view list[] = { "ul", "ol", "menu", "dir" };
    static constexpr std::string_view select[] = { "select", "datalist" };
    static constexpr std::string_view ruby[] = { "ruby" };
    static constexpr std::string_view button[]
        = { "table",  "td",     "th",      "caption",  "button",
            "object", "applet", "marquee", "template", "html" };
    if (name == "dd" || name == "dt")
        return { "dd", definitionList };
    if (name == "td" || name == "th")
        return { "td", table };
    if (name == "tr")
        return { "tr", table };
    if (name == "thead" || name == "tbody" || name == "tfoot")
        return { "tbody", table };
    if (name == "li")
        return { "li", list };
    if (name == "option" || name == "optgroup")
        return { name, select };
    if (name == "rb" || name == "rt" || name == "rp")
        return { "rt", ruby };
    if (name == "p")
        return { "p", button };
    return {};
}

// Attributes whose numbers feed table grids and box sizes directly.
constexpr std::array<std::string_view, 15> numericAttributes = {
    "width",  "height", "border", "cellpadding", "cellspacing",
    "hspace", "vspace", "size",   "start",       "value",
    "span",   "cols",   "rows",   "marginwidth", "marginheight",
};

constexpr long long maxAttributeNumber = 100000;
constexpr std::size_t maxAttributeValue = 64 * 1024;
constexpr std::size_t maxStyleSheet = 256 * 1024;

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
    // Fractions of an oversized number mean nothing; keep only what follows them (a unit).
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
        return clampNumber(value, 1, 1000);
    if (name == "rowspan")
        return clampNumber(value, 0, 65534);
    if (contains(numericAttributes, name))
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

// Skips a CSS comment or string starting at i; returns the index just past it, or i when
// nothing starts there.
std::size_t skipCssToken(std::string_view css, std::size_t i)
{
    if (css.compare(i, 2, "/*") == 0) {
        const std::size_t end = css.find("*/", i + 2);
        return end == std::string_view::npos ? css.size() : end + 2;
    }
    if (css[i] == '"' || css[i] == '\'') {
        const char quote = css[i];
        std::size_t j = i + 1;
        while (j < css.size() && css[j] != quote && css[j] != '\n') {
            if (css[j] == '\\')
                ++j;
            ++j;
        }
        return std::min(css.size(), j + 1);
    }
    return i;
}

// Matching a descendant combinator makes the engine try every ancestor again for each one, so
// the cost grows with the nesting depth to the power of their number.
bool isSelectorTooCostly(std::string_view prelude)
{
    std::size_t first = 0;
    while (first < prelude.size() && isSpace(prelude[first]))
        ++first;
    if (first < prelude.size() && prelude[first] == '@')
        return prelude.size() > 4096;
    if (prelude.size() > 4096)
        return true;

    constexpr int maxCompounds = 8;
    constexpr int maxDescendants = 4;
    constexpr int maxSelectors = 256;
    constexpr int maxParens = 3;
    int selectors = 1, compounds = 0, descendants = 0, parens = 0;
    bool inCompound = false, pendingSpace = false, pendingCombinator = false;
    for (std::size_t i = first; i < prelude.size(); ++i) {
        const char c = prelude[i];
        if (c == '(' || c == '[') {
            if (++parens > maxParens)
                return true;
        } else if ((c == ')' || c == ']') && parens > 0) {
            --parens;
        }
        if (parens > 0 || c == ')' || c == ']') {
            inCompound = true;
            continue;
        }
        if (c == ',') {
            if (++selectors > maxSelectors)
                return true;
            compounds = descendants = 0;
            inCompound = pendingSpace = pendingCombinator = false;
        } else if (isSpace(c)) {
            if (inCompound)
                pendingSpace = true;
            inCompound = false;
        } else if (c == '>' || c == '+' || c == '~') {
            pendingCombinator = true;
            pendingSpace = false;
            inCompound = false;
        } else if (!inCompound) {
            if (pendingSpace && !pendingCombinator && ++descendants > maxDescendants)
                return true;
            if (++compounds > maxCompounds)
                return true;
            inCompound = true;
            pendingSpace = pendingCombinator = false;
        }
    }
    return false;
}

class Serializer
{
public:
    explicit Serializer(bool keepAuthorStyles)
        : m_keepAuthorStyles(keepAuthorStyles)
    {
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
            const std::string_view css(value);
            m_out += filterStyleSheet(css.substr(0, std::min(css.size(), maxStyleSheet)));
        } else {
            appendEscaped(m_out, value, false);
        }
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
        if (shown) {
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
        if (contains(voidElements, name))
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
    bool m_keepAuthorStyles;
};

} // namespace

std::string decodeToUtf8(const QByteArray &bytes)
{
    QString text;
    if (startsWith(bytes, { 0xEF, 0xBB, 0xBF })) {
        text = QString::fromUtf8(bytes.mid(3));
    } else if (startsWith(bytes, { 0xFF, 0xFE }) || startsWith(bytes, { 0xFE, 0xFF })) {
        QStringDecoder decoder(bytes.startsWith('\xFF') ? QStringDecoder::Utf16LE
                                                        : QStringDecoder::Utf16BE);
        text = decoder(bytes.mid(2));
    } else {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = decoder(bytes);
        if (decoder.hasError())
            text = fromWindows1252(bytes);
    }
    text.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
    return text.toStdString();
}

std::string boundNesting(std::string_view html, int maxDepth)
{
    std::string out;
    out.reserve(html.size());
    std::size_t copied = 0; // html before this is in out, or was dropped on purpose
    std::vector<std::string> open;
    std::size_t i = 0;
    while (i < html.size()) {
        const std::size_t lt = html.find('<', i);
        if (lt == std::string_view::npos || lt + 1 >= html.size())
            break;
        i = lt + 1;
        if (html.compare(lt, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", lt + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        const char next = html[i];
        if (next == '!' || next == '?') {
            const std::size_t end = html.find('>', i);
            i = end == std::string_view::npos ? html.size() : end + 1;
            continue;
        }
        const bool closing = next == '/';
        const std::size_t nameStart = closing ? i + 1 : i;
        if (nameStart >= html.size() || !isAsciiAlpha(html[nameStart]))
            continue;
        std::size_t nameEnd = nameStart;
        while (nameEnd < html.size() && !isSpace(html[nameEnd]) && html[nameEnd] != '/'
               && html[nameEnd] != '>')
            ++nameEnd;
        std::string name(html.substr(nameStart, nameEnd - nameStart));
        std::transform(name.begin(), name.end(), name.begin(), lower);

        // The end of the tag, stepping over quoted attribute values.
        std::size_t end = nameEnd;
        char quote = 0;
        for (; end < html.size(); ++end) {
            const char c = html[end];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        i = std::min(html.size(), end + 1);

        if (closing) {
            const auto match = std::find(open.rbegin(), open.rend(), name);
            if (match != open.rend())
                open.erase(std::next(match).base(), open.end());
            continue;
        }
        if (contains(voidElements, name))
            continue;
        if (name == "plaintext")
            break; // everything after it is text
        if (contains(rawTextElements, name)) {
            const std::size_t close = findInsensitive(html, i, "</" + name);
            i = close == std::string_view::npos ? html.size() : close;
            continue;
        }
        if (const CloseRule rule = closeRule(name); !rule.group.empty()) {
            for (std::size_t k = open.size(); k-- > 0;) {
                if (closeRule(open[k]).group == rule.group) {
                    open.resize(k);
                    break;
                }
                if (std::find(rule.boundaries.begin(), rule.boundaries.end(), open[k])
                    != rule.boundaries.end())
                    break;
            }
        }
        if (static_cast<int>(open.size()) >= maxDepth) {
            // Too deep: leave this tag out but keep what it holds.
            out.append(html.substr(copied, lt - copied));
            copied = i;
            continue;
        }
        open.push_back(std::move(name));
    }
    out.append(html.substr(std::min(copied, html.size())));
    return out;
}

std::string filterStyleSheet(std::string_view css)
{
    std::string out;
    out.reserve(css.size());
    std::size_t copied = 0;       // everything before this is decided
    std::size_t preludeStart = 0; // where the current selector or at-rule begins
    std::size_t i = 0;
    while (i < css.size()) {
        const std::size_t skipped = skipCssToken(css, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        const char c = css[i];
        if (c == '{') {
            if (isSelectorTooCostly(css.substr(preludeStart, i - preludeStart))) {
                // Drop the rule whole: its selector and its block.
                out.append(css.substr(copied, preludeStart - copied));
                int depth = 0;
                std::size_t j = i;
                while (j < css.size()) {
                    const std::size_t after = skipCssToken(css, j);
                    if (after != j) {
                        j = after;
                        continue;
                    }
                    if (css[j] == '{')
                        ++depth;
                    else if (css[j] == '}' && --depth == 0)
                        break;
                    ++j;
                }
                i = std::min(css.size(), j + 1);
                copied = preludeStart = i;
                continue;
            }
            preludeStart = i + 1;
        } else if (c == '}' || c == ';') {
            preludeStart = i + 1;
        }
        ++i;
    }
    out.append(css.substr(std::min(copied, css.size())));
    return out;
}

std::string sanitizePage(const QByteArray &bytes, bool keepAuthorStyles)
{
    QByteArray head = bytes.left(maxPageBytes);
    if (bytes.size() > maxPageBytes) {
        // Drop a UTF-8 sequence cut in two, so that the text still reads as UTF-8.
        qsizetype lead = head.size() - 1;
        while (lead > 0 && lead > head.size() - 4
               && (static_cast<unsigned char>(head[lead]) & 0xC0) == 0x80)
            --lead;
        const auto first = static_cast<unsigned char>(head[lead]);
        const int length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        if (lead + length > head.size())
            head.truncate(lead);
    }
    const std::string html = boundNesting(decodeToUtf8(head), maxEstimatedDepth);

    const std::unique_ptr<GumboOutput, void (*)(GumboOutput *)> output(
        gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size()),
        [](GumboOutput *o) {
            if (o)
                gumbo_destroy_output(&kGumboDefaultOptions, o);
        });
    if (!output || !output->root)
        return {};
    return Serializer(keepAuthorStyles).run(output->root);
}

} // namespace pagesanitizer
