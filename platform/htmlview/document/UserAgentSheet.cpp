// SPDX-License-Identifier: MIT
#include "htmlview/document/UserAgentSheet.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace htmlview {

namespace {

// Cuts a style sheet down to the rules a page's tags could match and parses the page with the
// result. parse() collects the tags with pageTags(), and context() prunes the sheet for them and
// keeps the parsed outcome under a key of mode and tags. Pruning may keep too much but must not
// lose a rule that applies, so unfamiliar syntax returns the sheet whole, and a document holding a
// tag outside the list is parsed again with the full sheet. The tag list has to be sorted and
// lower case, as the lookups are binary searches.
bool isNameChar(char c)
{
    // The cast matters because the character functions are undefined for negative values, which
    // bytes of UTF-8 text can be where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

bool isLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

std::string lowered(std::string_view name)
{
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Splits at `separator` outside brackets, parentheses and quotes.
std::vector<std::string_view> splitOutside(std::string_view text, char separator)
{
    // The parts are views into `text`, which must outlive them. Splitting ":is(a, b), c" at commas
    // gives ":is(a, b)" and " c", as the inner comma lies at depth 1.
    std::vector<std::string_view> parts;
    int depth = 0;
    char quote = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            // A backslash hides the next character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(' || c == '[') {
            ++depth;
        } else if ((c == ')' || c == ']') && depth > 0) {
            --depth;
        } else if (c == separator && depth == 0) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The remainder is added even when empty, so there is at least one part.
    parts.push_back(text.substr(start));
    return parts;
}

// The type selectors of a selector's compounds: the name each compound starts with, outside
// brackets and parentheses (what :not() names need not be there).
std::vector<std::string> typeSelectors(std::string_view selector)
{
    // "td.num > p:not(a)" gives "td" and "p", while ".note" and "*" give nothing, which the caller
    // takes as a possible match for any page.
    std::vector<std::string> names;
    int depth = 0;
    bool compoundStart = true;
    for (std::size_t i = 0; i < selector.size(); ++i) {
        const char c = selector[i];
        if (c == '(' || c == '[') {
            ++depth;
        } else if ((c == ')' || c == ']') && depth > 0) {
            --depth;
        } else if (depth == 0) {
            if (std::isspace(static_cast<unsigned char>(c)) || c == '>' || c == '+' || c == '~') {
                compoundStart = true;
                continue;
            }
            if (compoundStart && isLetter(c)) {
                std::size_t end = i;
                while (end < selector.size() && isNameChar(selector[end]))
                    ++end;
                names.push_back(lowered(selector.substr(i, end - i)));
                // Steps back to the name's last character, since the loop's own increment moves
                // past it.
                i = end - 1;
            }
        }
        // Any character other than a combinator ends the start of a compound, so the letters after
        // "." or "#" are not taken for a type.
        compoundStart = false;
    }
    return names;
}

std::string withoutComments(std::string_view css)
{
    std::string out;
    out.reserve(css.size());
    for (std::size_t i = 0; i < css.size(); ++i) {
        if (css.compare(i, 2, "/*") == 0) {
            const std::size_t end = css.find("*/", i + 2);
            // An unclosed comment swallows the rest of the sheet.
            if (end == std::string_view::npos)
                break;
            i = end + 1;
            out += ' ';
        } else {
            out += css[i];
        }
    }
    return out;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::vector<std::string> pageTags(std::string_view html)
{
    // Tags that can turn up in the document without being written in the page.
    static constexpr std::array<std::string_view, 8> implied
        = { "html", "head", "body", "tbody", "tr", "colgroup", "p", "br" };
    std::vector<std::string> tags(implied.begin(), implied.end());
    for (std::size_t at = html.find('<'); at != std::string_view::npos;
         at = html.find('<', at + 1)) {
        std::size_t end = at + 1;
        // Closing tags, comments and the doctype have no letter after "<" and are passed over. A
        // "<b" inside a script or an attribute does count, which merely keeps more rules.
        if (end >= html.size() || !isLetter(html[end]))
            continue;
        while (end < html.size() && isNameChar(html[end]))
            ++end;
        tags.push_back(lowered(html.substr(at + 1, end - at - 1)));
    }
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    return tags;
}

std::string pruneStyleSheet(std::string_view css, const std::vector<std::string> &tags)
{
    const std::string text = withoutComments(css);
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        if (open == std::string::npos) {
            // Text after the last rule means the sheet was not understood, so it goes back
            // unpruned.
            if (!trimmed(std::string_view(text).substr(at)).empty())
                return std::string(css);
            break;
        }
        const std::size_t close = text.find('}', open);
        const std::string_view prelude = trimmed(std::string_view(text).substr(at, open - at));
        // Only flat rules are handled; an at-rule or a nested block returns the sheet whole. With
        // no further "{" the search gives npos, the largest value, and the comparison is false.
        if (close == std::string::npos || prelude.empty() || prelude.front() == '@'
            || text.find('{', open + 1) < close)
            return std::string(css);
        std::string kept;
        for (const std::string_view selector : splitOutside(prelude, ',')) {
            const std::vector<std::string> names = typeSelectors(selector);
            // Every named type must be on the page: without a table, "table p" is dropped although
            // "p" is there. From "td, p" the "p" survives alone.
            const bool possible = std::all_of(names.begin(), names.end(), [&](const auto &name) {
                return std::binary_search(tags.begin(), tags.end(), name);
            });
            if (!possible)
                continue;
            if (!kept.empty())
                kept += ", ";
            kept += trimmed(selector);
        }
        if (!kept.empty())
            out.append(kept).append(" ").append(text, open, close - open + 1).append("\n");
        at = close + 1;
    }
    return out;
}

UserAgentSheets::UserAgentSheets(std::string standards, std::string quirks)
    : m_standards(std::move(standards))
    , m_quirks(std::move(quirks))
{
}

std::shared_ptr<litehtml::context> UserAgentSheets::context(bool quirksMode,
                                                            const std::vector<std::string> *tags)
{
    // Equal tag sets give equal keys because the list is sorted and free of duplicates. A page of
    // "body" and "p" in quirks mode has "q body p", the full sheet "q*".
    std::string key = quirksMode ? "q" : "s";
    if (tags) {
        for (const std::string &tag : *tags)
            key.append(" ").append(tag);
    } else {
        key += '*';
    }
    if (const auto found = m_contexts.find(key); found != m_contexts.end())
        return found->second;
    // Documents still in use hold their own reference to their sheet, so emptying the cache leaves
    // them intact.
    if (m_contexts.size() >= maxVersions)
        m_contexts.clear();
    const std::string &sheet = quirksMode ? m_quirks : m_standards;
    auto made = std::make_shared<litehtml::context>();
    // The pruned string is a temporary that lives until this call returns.
    made->load_master_stylesheet(tags ? pruneStyleSheet(sheet, *tags).c_str() : sheet.c_str());
    m_contexts.emplace(std::move(key), made);
    return made;
}

litehtml::document::ptr UserAgentSheets::parse(const std::string &html, bool quirksMode,
                                               litehtml::document_container *container,
                                               litehtml::css *userStyles)
{
    const std::vector<std::string> tags = pageTags(html);
    std::shared_ptr<litehtml::context> sheet = context(quirksMode, &tags);
    litehtml::document::ptr document
        = litehtml::document::createFromUTF8(html.c_str(), container, sheet.get(), userStyles);
    // Elements the engine made of other tags would have missed rules of the sheet.
    bool foreseen = true;
    std::vector<litehtml::element::ptr> pending;
    if (document && document->root())
        pending.push_back(document->root());
    while (foreseen && !pending.empty()) {
        const litehtml::element::ptr el = std::move(pending.back());
        pending.pop_back();
        const char *tag = el->get_tagName();
        // Words and spaces have no tag, generated content a pseudo-element's.
        if (tag && *tag && *tag != ':')
            foreseen = std::binary_search(tags.begin(), tags.end(), std::string(tag));
        for (std::size_t i = 0; i < el->get_children_count(); ++i) {
            if (litehtml::element::ptr child = el->get_child(int(i)))
                pending.push_back(std::move(child));
        }
    }
    // The document goes first, since it still points at the sheet that the next line releases.
    if (!foreseen) {
        document.reset();
        sheet = context(quirksMode, nullptr);
        document
            = litehtml::document::createFromUTF8(html.c_str(), container, sheet.get(), userStyles);
    }
    // The engine reads its sheet through a plain pointer: the document carries the sheet along.
    auto both
        = std::make_shared<std::pair<std::shared_ptr<litehtml::context>, litehtml::document::ptr>>(
            std::move(sheet), std::move(document));
    // The returned pointer shares ownership of the pair but points at the document. Members are
    // destroyed in reverse order, so the document goes before the sheet it reads.
    return litehtml::document::ptr(both, both->second.get());
}

} // namespace htmlview
