// SPDX-License-Identifier: MIT
#include "htmlview/scrollbars/BarDeclarations.h"

#include "htmlview/scrollbars/CssReader.h"

#include <algorithm>
#include <array>

namespace htmlview {

namespace {

// The properties that Masker takes out of ordinary rules. The names must be in lower case here,
// since equalsLower lowers only the text it is given.
constexpr std::array<std::string_view, 9> barProperties {
    "scrollbar-color",        "scrollbar-base-color",       "scrollbar-face-color",
    "scrollbar-arrow-color",  "scrollbar-3dlight-color",    "scrollbar-highlight-color",
    "scrollbar-shadow-color", "scrollbar-darkshadow-color", "scrollbar-track-color",
};

// A separate question from barProperties: these are looked for by declaresStandardBars and are not
// masked on this account. Only scrollbar-color is in both lists.
constexpr std::array<std::string_view, 4> standardBarProperties {
    "color-scheme",
    "scrollbar-color",
    "scrollbar-width",
    "scrollbar-gutter",
};

// Written out rather than taken from the C library, whose isspace depends on the locale and also
// accepts the vertical tab.
bool isCssSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isCssSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isCssSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The second argument must already be in lower case; a capital in it would match nothing. Only
// ASCII letters are folded.
bool equalsLower(std::string_view text, std::string_view lowerCase)
{
    return text.size() == lowerCase.size()
        && std::equal(text.begin(), text.end(), lowerCase.begin(),
                      [](char a, char b) { return lower(a) == b; });
}

// Colours, keywords, numbers and functions of them: nothing a parser could read as structure.
bool isPlainValue(std::string_view value)
{
    // An empty value is not plain, so a declaration without one is never taken out or replaced.
    if (value.empty())
        return false;
    for (const char c : value) {
        // Quotes, slashes, backslashes, colons, semicolons, braces and '!' are missing on purpose:
        // a value holding one of them, such as "red !important", stays in the sheet as written.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
            || (c >= '0' && c <= '9') || isCssSpace(c) || c == '#' || c == '%' || c == '.'
            || c == ',' || c == '(' || c == ')' || c == '+' || c == '-';
        if (!plain)
            return false;
    }
    // These words take their meaning from the cascade instead of stating a value, so they can't
    // stand as one on their own. Only the whole value is compared, in either case.
    for (const std::string_view keyword : { "inherit", "initial", "unset", "revert" }) {
        if (equalsLower(value, keyword))
            return false;
    }
    return true;
}

// A prelude whose every selector ends in a WebKit pseudo-element, which the engine matches with
// no element: nothing in its block is ever drawn.
bool matchesNoElement(std::string_view prelude)
{
    if (prelude.empty())
        return false;
    std::size_t pos = 0;
    // The test is <= so that the empty selector after a trailing comma is looked at too; having no
    // pseudo-element, it makes the answer false.
    while (pos <= prelude.size()) {
        const std::size_t comma = std::min(prelude.find(',', pos), prelude.size());
        const std::string_view selector = trimmed(prelude.substr(pos, comma - pos));
        // The last "::" counts, and the rest must be a bare name: "::-webkit-scrollbar-thumb"
        // passes, while "::-webkit-scrollbar-thumb:hover" fails on its colon.
        const std::size_t pseudo = selector.rfind("::");
        if (pseudo == std::string_view::npos)
            return false;
        const std::string_view name = selector.substr(pseudo + 2);
        constexpr std::string_view webkit = "-webkit-";
        if (name.size() <= webkit.size() || !equalsLower(name.substr(0, webkit.size()), webkit))
            return false;
        const bool identifier = std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                || c == '-';
        });
        if (!identifier)
            return false;
        pos = comma + 1;
    }
    return true;
}

// Appends to a page it doesn't own and keeps only a view of the prefix, so both must outlive it.
// Its numbering comes from the page's rules, so markers stay distinct across the sheets written to
// one page.
class Masker
{
public:
    Masker(MaskedPage &page, std::string_view prefix)
        : m_page(page)
        , m_prefix(prefix)
    {
    }

    // Appends the sheet with its bar values replaced. Only a sheet whose structure every reader
    // sees alike (no strings, escapes or comments, every block closed) is changed.
    void sheet(const css::StyleSheet &sheet)
    {
        const std::string_view text = sheet.text;
        // A sheet left as it stands is still searched for bar names. Once set, barsLeftIn stays
        // set, whatever later sheets hold.
        if (!sheet.plainText || !sheet.balanced) {
            m_page.barsLeftIn = m_page.barsLeftIn || mentionsBars(text);
            m_page.text += text;
            return;
        }
        // pos marks how far the sheet has been written. Text between rules is copied verbatim, so
        // apart from the blocks changed below the sheet stays as it was. This relies on rules
        // coming in the order of their place in the text.
        std::size_t pos = 0;
        for (const css::Rule &rule : sheet.rules) {
            if (rule.depth > 0)
                continue; // copied with the at-rule that holds it
            m_page.text += text.substr(pos, rule.begin - pos);
            if (!rule.plain) {
                // An at-rule: copied as it stands, nested blocks and all.
                const std::string_view whole = text.substr(rule.begin, rule.end - rule.begin);
                m_page.barsLeftIn = m_page.barsLeftIn || mentionsBars(whole);
                m_page.text += whole;
            } else {
                // Text before a stray semicolon in a selector list may read as declarations to
                // a simpler reader.
                if (rule.prelude.find(';') != std::string_view::npos && mentionsBars(rule.prelude))
                    m_page.barsLeftIn = true;
                m_page.text += text.substr(rule.begin, rule.blockBegin - rule.begin);
                // The block is rebuilt from its declarations, so its closing brace has to be added
                // by hand; pos then moves past the one in the source.
                block(rule.declarations, matchesNoElement(rule.prelude));
                m_page.text += '}';
            }
            pos = rule.end;
        }
        m_page.text += text.substr(pos);
    }

private:
    // Does one of two things. In an ordinary rule, plain bar declarations move into a BarRule and
    // one marker declaration takes their place. With everything set, the rule matches no element,
    // so plain values are overwritten with the prefix and nothing is recorded.
    void block(const std::vector<css::Declaration> &declarations, bool everything)
    {
        BarRule rule;
        bool first = true;
        for (const css::Declaration &declaration : declarations) {
            const std::string_view text = declaration.text;
            const std::string_view name = declaration.name;
            const std::string_view value = declaration.value;
            if (!everything && isBarProperty(name)) {
                // Names are recorded as written and BarRule::valueOf compares them exactly, so a
                // name with capitals is left in the sheet and reported through barsLeftIn.
                const bool lowerCase = std::none_of(name.begin(), name.end(),
                                                    [](char c) { return c >= 'A' && c <= 'Z'; });
                if (lowerCase && isPlainValue(value)) {
                    rule.declarations.emplace_back(name, value);
                } else {
                    m_page.barsLeftIn = true;
                    append(text, first);
                }
            } else if (everything && !name.empty() && isPlainValue(value)) {
                // The value is a view into the declaration's own text, so the distance between the
                // two pointers is its offset. With prefix "p", "color: red" has its value at 7 and
                // becomes "color: p"; whatever surrounds the value is kept.
                const std::size_t at = static_cast<std::size_t>(value.data() - text.data());
                append(text.substr(0, at), first);
                m_page.text += m_prefix;
                m_page.text += text.substr(at + value.size());
            } else if (!trimmed(text).empty() || !declaration.last) {
                // An empty piece is written only if it isn't the last, which keeps its semicolon;
                // the blank remainder at the end of a block is dropped.
                append(text, first);
            }
        }
        // A rule from which nothing was taken gets no marker and no entry, so markers and entries
        // in the page's rules match one to one.
        if (rule.declarations.empty())
            return;
        // The number is the index this rule is about to get, so it must be read before the push
        // below. With prefix "p" the third rule recorded is marked "p-2: 1".
        rule.marker = std::string(m_prefix) + "-" + std::to_string(m_page.rules.size());
        append(rule.marker + ": 1", first);
        m_page.rules.push_back(std::move(rule));
    }

    // Declarations go back separated by semicolons.
    void append(std::string_view text, bool &first)
    {
        if (!first)
            m_page.text += ';';
        first = false;
        m_page.text += text;
    }

    // A plain text search, case-insensitive and blind to structure: it also answers yes for
    // "::-webkit-scrollbar-thumb" or a name in a comment. It errs towards reporting bars.
    static bool mentionsBars(std::string_view css)
    {
        constexpr std::string_view scrollbar = "scrollbar-";
        // Adding on the left avoids an unsigned subtraction, which would wrap round for text
        // shorter than the word.
        for (std::size_t i = 0; i + scrollbar.size() <= css.size(); ++i) {
            if (equalsLower(css.substr(i, scrollbar.size()), scrollbar))
                return true;
        }
        return false;
    }

    MaskedPage &m_page;
    std::string_view m_prefix;
};

} // namespace

// The name must come without surrounding space, unlike in isStandardBarProperty, which trims it.
// Both ignore case.
bool isBarProperty(std::string_view name)
{
    return std::any_of(barProperties.begin(), barProperties.end(),
                       [&](std::string_view property) { return equalsLower(name, property); });
}

bool isStandardBarProperty(std::string_view name)
{
    return std::any_of(
        standardBarProperties.begin(), standardBarProperties.end(),
        [&](std::string_view property) { return equalsLower(trimmed(name), property); });
}

namespace {

// Walks the rules in text order with a stack of block ends. It needs an at-rule to come before the
// rules inside it, as the end is pushed when the at-rule is met and popped once a rule begins at
// or after it.
bool declaresStandardBars(const css::StyleSheet &sheet)
{
    // Where the @media blocks that hold no medium end: their rules are nowhere on the page (the
    // settled preference queries, "not all", among them).
    std::vector<std::size_t> deadEnds;
    for (const css::Rule &rule : sheet.rules) {
        while (!deadEnds.empty() && deadEnds.back() <= rule.begin)
            deadEnds.pop_back();
        if (rule.atRule) {
            const std::string_view prelude = rule.prelude;
            const std::size_t name = std::min(prelude.find_first_of(" \t\n\r\f("), prelude.size());
            if (rule.atName == "media"
                && css::asciiLowered(trimmed(prelude.substr(name))) == "not all")
                deadEnds.push_back(rule.end);
            continue;
        }
        // One such block anywhere around the rule is enough to rule it out, however deep the rule
        // lies in further blocks.
        if (!deadEnds.empty())
            continue;
        if (std::any_of(rule.declarations.begin(), rule.declarations.end(),
                        [](const css::Declaration &declaration) {
                            return isStandardBarProperty(declaration.property);
                        }))
            return true;
    }
    return false;
}

} // namespace

bool declaresStandardBars(const PageStyleSheets &sheets)
{
    return std::any_of(sheets.begin(), sheets.end(),
                       [](const PageStyleSheet &page) { return declaresStandardBars(page.sheet); });
}

bool declaresStandardBars(std::string_view styleAttribute)
{
    // Read as the block of a rule, so that its declarations are split as any rule's are.
    const std::string rule = "x{" + std::string(styleAttribute) + "\n}";
    return declaresStandardBars(css::readStyleSheet(rule));
}

// Goes through to the end instead of stopping at the first match, because the later of two
// declarations in a block wins: for red and then blue the answer is blue. Names are compared
// exactly, so property must be in lower case; nothing is returned if the rule lacks it.
std::optional<std::string_view> BarRule::valueOf(std::string_view property) const
{
    std::optional<std::string_view> value;
    for (const auto &[name, text] : declarations) {
        if (name == property)
            value = text;
    }
    return value;
}

PageStyleSheets readPageStyleSheets(std::string_view html, const StyleSheetRanges &styleSheets)
{
    PageStyleSheets sheets;
    for (const auto &[offset, length] : styleSheets) {
        // The second test subtracts rather than adding offset and length, whose sum could
        // overflow; the first test keeps the subtraction from wrapping. In a text of 100 bytes,
        // offset 90 with length 20 is skipped, since only 10 remain.
        if (offset > html.size() || length > html.size() - offset)
            continue; // not a range of this text
        sheets.push_back({ offset, css::readStyleSheet(html.substr(offset, length)) });
    }
    return sheets;
}

// Copies the page and puts each rewritten sheet where the old one stood. The sheets must have been
// read from this same html and come in ascending order, since their offsets and text lengths are
// used as positions in it.
MaskedPage maskBarDeclarations(std::string_view html, const PageStyleSheets &sheets,
                               std::string_view prefix)
{
    MaskedPage page;
    page.text.reserve(html.size());
    Masker masker(page, prefix);
    std::size_t pos = 0;
    for (const PageStyleSheet &sheet : sheets) {
        // A sheet at 10 of length 5 leaves pos at 15, so one at 12 is passed over. Without this
        // test the subtraction below would wrap and text would be written twice.
        if (sheet.offset < pos)
            continue; // overlaps the one before: left as it is
        page.text += html.substr(pos, sheet.offset - pos);
        masker.sheet(sheet.sheet);
        pos = sheet.offset + sheet.sheet.text.size();
    }
    page.text += html.substr(pos);
    return page;
}

MaskedPage maskBarDeclarations(std::string_view html, const StyleSheetRanges &styleSheets,
                               std::string_view prefix)
{
    return maskBarDeclarations(html, readPageStyleSheets(html, styleSheets), prefix);
}

namespace {

// Gives one entry for each selector in the list that names the scrollbar pseudo-element, each with
// its own copy of the declarations and media queries. Selectors without it are passed over, even
// if they share the rule.
void readWebKitRule(const css::Rule &rule, const std::vector<std::string> &media,
                    std::vector<WebKitBarRule> &rules)
{
    std::vector<std::pair<std::string, std::string>> declarations;
    for (const css::Declaration &declaration : rule.declarations) {
        if (!declaration.property.empty())
            declarations.emplace_back(declaration.property, declaration.valueText);
    }
    constexpr std::string_view pseudo = "::-webkit-scrollbar";
    for (const std::string &written : rule.selectors) {
        const std::string selector = css::asciiLowered(written);
        const std::size_t at = selector.find(pseudo);
        if (at == std::string::npos)
            continue;
        std::string_view rest = std::string_view(selector).substr(at + pseudo.size());
        WebKitBarRule webkit;
        // Splits what follows the pseudo-element: "div::-webkit-scrollbar-thumb:hover" gives
        // prefix "div", part "thumb" and state ":hover". For the bare "::-webkit-scrollbar" part
        // and state stay empty.
        if (!rest.empty() && rest.front() == '-') {
            const std::size_t nameEnd = std::min(rest.find(':'), rest.size());
            webkit.part = std::string(rest.substr(1, nameEnd - 1));
            rest.remove_prefix(nameEnd);
        }
        if (!rest.empty() && rest.front() != ':')
            continue; // another pseudo-element whose name only begins the same
        webkit.prefix = std::string(trimmed(std::string_view(selector).substr(0, at)));
        webkit.state = std::string(rest);
        webkit.declarations = declarations;
        webkit.media = media;
        rules.push_back(std::move(webkit));
    }
}

} // namespace

// Entries come out in the order of the sheets and of the rules within them, which a reader needs
// to settle ties in the cascade. The stack of enclosing at-rules starts anew for each sheet.
std::vector<WebKitBarRule> readWebKitBarRules(const PageStyleSheets &sheets)
{
    std::vector<WebKitBarRule> rules;
    for (const PageStyleSheet &sheet : sheets) {
        // The at-rules around the rule read: their ends, and whether each is @media.
        struct Enclosing
        {
            std::size_t end;
            bool media;
            std::string queries;
        };
        std::vector<Enclosing> around;
        for (const css::Rule &rule : sheet.sheet.rules) {
            while (!around.empty() && around.back().end <= rule.begin)
                around.pop_back();
            if (rule.atRule) {
                // Only an at-rule that can hold rules goes on the stack. A statement such as
                // @import ends without a block and encloses nothing; an unclosed at-rule is taken
                // as enclosing what follows, up to its end.
                if (rule.blockBegin < rule.end || !rule.closed) {
                    // The queries: the prelude after "@media".
                    const std::string_view prelude = rule.prelude;
                    const std::size_t name
                        = std::min(prelude.find_first_of(" \t\n\r\f("), prelude.size());
                    around.push_back({ rule.end, rule.atName == "media",
                                       std::string(trimmed(prelude.substr(name))) });
                }
                continue;
            }
            if (static_cast<int>(around.size()) != rule.depth)
                continue; // not where the reading says it is: left out
            // Conditions other than media queries are not passed on to the caller, so a rule
            // inside @supports, for example, is left out rather than reported as if it applied
            // unconditionally.
            if (std::any_of(around.begin(), around.end(),
                            [](const Enclosing &at) { return !at.media; }))
                continue;
            // Queries are listed from the outermost block inwards. Nested @media blocks apply
            // together, so the rule counts only where each of the listed queries holds; an empty
            // list means no condition.
            std::vector<std::string> media;
            for (const Enclosing &at : around)
                media.push_back(at.queries);
            readWebKitRule(rule, media, rules);
        }
    }
    return rules;
}

std::vector<WebKitBarRule> readWebKitBarRules(std::string_view html,
                                              const StyleSheetRanges &styleSheets)
{
    return readWebKitBarRules(readPageStyleSheets(html, styleSheets));
}

} // namespace htmlview
