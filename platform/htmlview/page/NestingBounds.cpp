// SPDX-License-Identifier: MIT
#include "htmlview/page/NestingBounds.h"

#include "htmlview/page/HtmlSyntax.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <vector>

namespace htmlview::sanitizer {

namespace {

using syntax::isAsciiAlpha;
using syntax::isSpace;
using syntax::lower;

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

// Tries each position in turn and gives npos when the word is not there. The word must be lower
// case, as only the text is folded.
std::size_t findInsensitive(std::string_view text, std::size_t from, std::string_view word)
{
    for (std::size_t i = from; i + word.size() <= text.size(); ++i) {
        if (iequalsAt(text, i, word))
            return i;
    }
    return std::string_view::npos;
}

// Elements whose text is not markup, up to their own closing tag.
bool isRawTextElement(std::string_view name)
{
    static constexpr std::array<std::string_view, 9> names = {
        "script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes", "noscript",
    };
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements that an opening tag of their own kind (or of a sibling kind) closes, and the
// elements beyond which that closing does not reach.
struct CloseRule
{
    // An empty group means that the element closes no sibling. For option and optgroup it is a
    // view of the caller's string, valid only while that string lives.
    std::string_view group;
    std::span<const std::string_view> boundaries;
};

CloseRule closeRule(std::string_view name)
{
    // Static, because the rules returned hold spans that point into these arrays.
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
    // Each is its own group: an option does not close an optgroup, but a new optgroup closes the
    // last one along with the options opened in it.
    if (name == "option" || name == "optgroup")
        return { name, select };
    if (name == "rb" || name == "rt" || name == "rp")
        return { "rt", ruby };
    if (name == "p")
        return { "p", button };
    return {};
}

} // namespace

// One pass from left to right that keeps a stack of open element names. Text is copied when a tag
// is left out, in one piece up to that tag, and the rest at the end.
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
        // A '<' with no letter after it, as in "a < b", is text; the scan goes on just behind it.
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
        // Holds the quote character that is open, or 0. In title="x>y" the '>' is part of the
        // value and does not end the tag.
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
            // Finds the innermost open element of that name and drops it with all opened inside
            // it: with div, p, b open, a closing p leaves div. Without a match the stack stays as
            // it is.
            const auto match = std::find(open.rbegin(), open.rend(), name);
            if (match != open.rend())
                open.erase(std::next(match).base(), open.end());
            continue;
        }
        if (syntax::isVoidElement(name))
            continue;
        if (name == "plaintext")
            break; // everything after it is text
        if (isRawTextElement(name)) {
            // Goes on at the closing tag, not behind it; that tag then matches nothing, as raw
            // text elements are never put on the stack.
            const std::size_t close = findInsensitive(html, i, "</" + name);
            i = close == std::string_view::npos ? html.size() : close;
            continue;
        }
        if (const CloseRule rule = closeRule(name); !rule.group.empty()) {
            // With table, tr, td open, a new tr passes td, finds tr at index 1 and leaves only
            // table. With table, tr, td, table open it stops at the inner table, and the outer row
            // stays open.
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
        // Tested after siblings are closed, so a long run of li in one list does not count as
        // deep.
        if (static_cast<int>(open.size()) >= maxDepth) {
            // Too deep: leave this tag out but keep what it holds.
            out.append(html.substr(copied, lt - copied));
            // Skips the tag itself. With maxDepth 2 and b, i, u opened in turn, the u tag goes;
            // its closing tag is still copied and matches nothing on the stack.
            copied = i;
            continue;
        }
        open.push_back(std::move(name));
    }
    out.append(html.substr(std::min(copied, html.size())));
    return out;
}

} // namespace htmlview::sanitizer
