// SPDX-License-Identifier: MIT
#include "htmlview/scrollbars/CssReader.h"

#include <algorithm>
#include <array>

namespace htmlview::css {

namespace {

using Kind = Token::Kind;

// CRLF is two such characters, so the places that must take a line end as one unit, such as the
// end of an escape, test for the pair themselves.
bool isNewline(char c)
{
    return c == '\n' || c == '\r' || c == '\f';
}

// These five characters are all the white space CSS knows; a vertical tab is not among them, and
// the result does not depend on the locale.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || isNewline(c);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Letters, '_' and anything beyond ASCII (the bytes of a UTF-8 sequence).
bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'
        || static_cast<unsigned char>(c) >= 0x80;
}

// Digits and '-' may continue a name but need further checks to start one, which startsIdent()
// makes.
bool isName(char c)
{
    return isNameStart(c) || isDigit(c) || c == '-';
}

// The caller must have checked isHexDigit(), since other characters give meaningless numbers.
// Setting bit 0x20 folds the letter case: 'B' (0x42) becomes 'b' (0x62), which gives 11.
unsigned long hexValue(char c)
{
    if (isDigit(c))
        return static_cast<unsigned long>(c - '0');
    return static_cast<unsigned long>((c | 0x20) - 'a' + 10);
}

// Bytes beyond ASCII pass unchanged, so UTF-8 sequences stay whole.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void appendUtf8(std::string &out, unsigned long code)
{
    // Zero, surrogates and numbers above the Unicode range have no valid encoding here and become
    // U+FFFD, the replacement character.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // Two bytes carry 5 and 6 bits. For 0xE9, 0xE9 >> 6 is 3 and gives 0xC3, and the low six
        // bits, 0x29, give 0xA9.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Cuts the text into tokens in a single pass. m_pos is the only moving state: the tests look ahead
// by an offset from it, and the consume methods advance it. The text is held as a view, so it must
// outlive the object.
class Tokenizer
{
public:
    explicit Tokenizer(std::string_view text)
        : m_text(text)
    {
    }

    std::vector<Token> run()
    {
        std::vector<Token> tokens;
        // Each round has to advance m_pos by at least one byte or the loop would not end. Every
        // token begins where the one before it ended, so together they cover the text without
        // gaps, and Reader can cut raw text by their offsets.
        while (m_pos < m_text.size()) {
            Token token;
            token.begin = m_pos;
            consume(token);
            token.end = m_pos;
            tokens.push_back(std::move(token));
        }
        return tokens;
    }

private:
    // Past the end this gives '\0', which a text may also contain as a real byte; where the
    // difference matters, callers ask has() as well.
    char at(std::size_t offset) const
    {
        return m_pos + offset < m_text.size() ? m_text[m_pos + offset] : '\0';
    }
    bool has(std::size_t offset) const { return m_pos + offset < m_text.size(); }

    // A backslash that starts an escape: not followed by a line end.
    bool validEscape(std::size_t offset) const
    {
        // A backslash as the very last character counts as an escape too, and consumeEscape() then
        // yields U+FFFD for it.
        return at(offset) == '\\' && has(offset) && !(has(offset + 1) && isNewline(at(offset + 1)));
    }

    bool startsIdent(std::size_t offset) const
    {
        const char c = at(offset);
        if (!has(offset))
            return false;
        // A single hyphen needs a name start or an escape after it, while two hyphens are enough
        // by themselves. So "-a" and "--" start a name, but "-5" does not.
        if (c == '-')
            return (has(offset + 1) && (isNameStart(at(offset + 1)) || at(offset + 1) == '-'))
                || validEscape(offset + 1);
        if (isNameStart(c))
            return true;
        return validEscape(offset);
    }

    bool startsNumber(std::size_t offset) const
    {
        const char c = at(offset);
        if (!has(offset))
            return false;
        // A sign counts only when digits follow, directly or after a point: "+5" and "-.5" are
        // numbers, "+a" and "-." are not.
        if (c == '+' || c == '-')
            return (has(offset + 1) && isDigit(at(offset + 1)))
                || (at(offset + 1) == '.' && has(offset + 2) && isDigit(at(offset + 2)));
        if (c == '.')
            return has(offset + 1) && isDigit(at(offset + 1));
        return isDigit(c);
    }

    // After the backslash.
    void consumeEscape(std::string &out)
    {
        if (!has(0)) {
            appendUtf8(out, 0xFFFD);
            return;
        }
        if (isHexDigit(at(0))) {
            unsigned long code = 0;
            // Six digits at most, so the largest value is 0xFFFFFF and cannot overflow;
            // appendUtf8() deals with those beyond Unicode.
            for (int i = 0; i < 6 && has(0) && isHexDigit(at(0)); ++i, ++m_pos)
                code = code * 16 + hexValue(at(0));
            // One white space character after the digits belongs to the escape and marks its end,
            // so "\41 b" reads as "Ab". CRLF counts as one.
            if (has(0) && isSpace(at(0)))
                m_pos += at(0) == '\r' && at(1) == '\n' ? 2 : 1;
            appendUtf8(out, code);
            return;
        }
        // One character, whole when it is the start of a UTF-8 sequence.
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(at(0));
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        // A sequence cut short by the end of the text must not carry m_pos past it.
        length = std::min(length, m_text.size() - m_pos);
        out += m_text.substr(m_pos, length);
        m_pos += length;
    }

    // Reads from the current position without checking that a name starts there, which lets a hash
    // such as "#123" use it too. The result has its escapes resolved, and token.escaped records
    // that the source was spelled differently.
    std::string consumeName(Token &token)
    {
        std::string name;
        while (has(0)) {
            if (isName(at(0))) {
                name += at(0);
                ++m_pos;
            } else if (validEscape(0)) {
                ++m_pos;
                token.escaped = true;
                consumeEscape(name);
            } else {
                break;
            }
        }
        return name;
    }

    // Only moves the position; the number itself is not stored and has to be taken from the text
    // between the token's begin and end.
    void consumeNumber()
    {
        if (at(0) == '+' || at(0) == '-')
            ++m_pos;
        while (has(0) && isDigit(at(0)))
            ++m_pos;
        // The point is taken only with a digit after it, so "1." leaves the point for the next
        // token.
        if (at(0) == '.' && has(1) && isDigit(at(1))) {
            m_pos += 2;
            while (has(0) && isDigit(at(0)))
                ++m_pos;
        }
        if (lower(at(0)) == 'e') {
            // An 'e' is an exponent only when a digit follows, possibly after a sign. "1e3" is one
            // number, whereas "1em" stops after the 1 and leaves "em" to become the unit.
            const std::size_t digit = (at(1) == '+' || at(1) == '-') ? 2 : 1;
            if (has(digit) && isDigit(at(digit))) {
                m_pos += digit;
                while (has(0) && isDigit(at(0)))
                    ++m_pos;
            }
        }
    }

    // Whatever touches the number decides the kind: "10px" is a Dimension whose value is "px",
    // "10%" a Percentage, and "10" followed by a space a Number. The last two leave value empty.
    void consumeNumeric(Token &token)
    {
        consumeNumber();
        if (startsIdent(0)) {
            token.kind = Kind::Dimension;
            token.value = consumeName(token);
        } else if (at(0) == '%') {
            ++m_pos;
            token.kind = Kind::Percentage;
        } else {
            token.kind = Kind::Number;
        }
    }

    // Collects the content without its quotes and with escapes resolved. It ends at the matching
    // quote, at the end of the text (unclosed), or at a bare line end (BadString); the other kind
    // of quote is ordinary content.
    void consumeString(Token &token, char quote)
    {
        token.kind = Kind::String;
        ++m_pos;
        while (true) {
            if (!has(0)) {
                token.unclosed = true;
                return;
            }
            const char c = at(0);
            if (c == quote) {
                ++m_pos;
                return;
            }
            if (isNewline(c)) {
                // The line end is not part of the broken string.
                token.kind = Kind::BadString;
                return;
            }
            ++m_pos;
            if (c != '\\') {
                token.value += c;
                continue;
            }
            token.escaped = true;
            // A backslash at the very end adds nothing; the next round finds the end and marks the
            // string unclosed.
            if (!has(0))
                continue;
            if (isNewline(at(0)))
                m_pos += at(0) == '\r' && at(1) == '\n' ? 2 : 1; // a line continued
            else
                consumeEscape(token.value);
        }
    }

    // What is left of a broken url(): up to its ')' or the end, escapes stepped over whole.
    void consumeBadUrl(Token &token)
    {
        token.kind = Kind::BadUrl;
        while (has(0)) {
            if (at(0) == ')') {
                ++m_pos;
                return;
            }
            // Stepping over escapes as units keeps an escaped ')' from ending the token early.
            if (validEscape(0)) {
                ++m_pos;
                token.escaped = true;
                std::string ignored;
                consumeEscape(ignored);
            } else {
                ++m_pos;
            }
        }
        token.unclosed = true;
    }

    // Starts just after the '(' and reads an address without quotes into value, leaving out the
    // white space around it. An address that breaks the rules is handed to consumeBadUrl() from
    // the offending character on, so the token still ends at its ')'.
    void consumeUrl(Token &token)
    {
        token.kind = Kind::Url;
        while (has(0) && isSpace(at(0)))
            ++m_pos;
        while (true) {
            if (!has(0)) {
                token.unclosed = true;
                return;
            }
            const char c = at(0);
            if (c == ')') {
                ++m_pos;
                return;
            }
            if (isSpace(c)) {
                while (has(0) && isSpace(at(0)))
                    ++m_pos;
                if (!has(0)) {
                    token.unclosed = true;
                    return;
                }
                // White space may stand only before the ')'. In "url(a b)" the 'b' after the gap
                // makes the whole token a BadUrl.
                if (at(0) == ')') {
                    ++m_pos;
                    return;
                }
                consumeBadUrl(token);
                return;
            }
            const auto byte = static_cast<unsigned char>(c);
            // Quotes, '(' and control characters are not allowed unescaped. Tab, line feed, form
            // feed and carriage return are left out of the ranges because the white space branch
            // above has taken them.
            if (c == '"' || c == '\'' || c == '(' || byte < 0x09 || byte == 0x0B
                || (byte >= 0x0E && byte < 0x20) || byte == 0x7F) {
                consumeBadUrl(token);
                return;
            }
            if (c == '\\') {
                if (!validEscape(0)) {
                    consumeBadUrl(token);
                    return;
                }
                ++m_pos;
                token.escaped = true;
                consumeEscape(token.value);
                continue;
            }
            token.value += c;
            ++m_pos;
        }
    }

    void consumeIdentLike(Token &token)
    {
        token.value = consumeName(token);
        if (at(0) != '(') {
            token.kind = Kind::Ident;
            return;
        }
        ++m_pos;
        // The test uses the resolved, lowercased name, so "URL(" is recognised as well.
        if (asciiLowered(token.value) == "url") {
            // url( followed by a string is a function; otherwise the address is one token.
            std::size_t ahead = 0;
            while (has(ahead) && isSpace(at(ahead)))
                ++ahead;
            if (at(ahead) != '"' && at(ahead) != '\'') {
                // From here value holds the address, so the name collected above must go.
                token.value.clear();
                consumeUrl(token);
                return;
            }
        }
        token.kind = Kind::Function;
    }

    // Picks the token from its first characters, and the order of the tests matters. Numbers come
    // before names, and "-->" has to be tested before startsIdent(), which would accept its two
    // hyphens as the start of a name.
    void consume(Token &token)
    {
        const char c = at(0);
        if (c == '/' && at(1) == '*') {
            token.kind = Kind::Comment;
            const std::size_t close = m_text.find("*/", m_pos + 2);
            token.unclosed = close == std::string_view::npos;
            m_pos = token.unclosed ? m_text.size() : close + 2;
            return;
        }
        if (isSpace(c)) {
            token.kind = Kind::Whitespace;
            while (has(0) && isSpace(at(0)))
                ++m_pos;
            return;
        }
        if (c == '"' || c == '\'') {
            consumeString(token, c);
            return;
        }
        if (isDigit(c) || ((c == '+' || c == '-' || c == '.') && startsNumber(0))) {
            consumeNumeric(token);
            return;
        }
        // Any name character may follow the '#', digits included, so "#123" is one Hash. A lone
        // '#' falls through to Delim.
        if (c == '#' && has(1) && (isName(at(1)) || validEscape(1))) {
            ++m_pos;
            token.kind = Kind::Hash;
            token.value = consumeName(token);
            return;
        }
        if (c == '-' && at(1) == '-' && at(2) == '>') {
            token.kind = Kind::Cdc;
            m_pos += 3;
            return;
        }
        if (c == '<' && m_text.substr(m_pos, 4) == "<!--") {
            token.kind = Kind::Cdo;
            m_pos += 4;
            return;
        }
        if (c == '@' && startsIdent(1)) {
            ++m_pos;
            token.kind = Kind::AtKeyword;
            token.value = consumeName(token);
            return;
        }
        if (startsIdent(0)) {
            consumeIdentLike(token);
            return;
        }
        static constexpr std::array<std::pair<char, Kind>, 9> punctuation { {
            { ':', Kind::Colon },
            { ';', Kind::Semicolon },
            { ',', Kind::Comma },
            { '[', Kind::OpenSquare },
            { ']', Kind::CloseSquare },
            { '(', Kind::OpenParen },
            { ')', Kind::CloseParen },
            { '{', Kind::OpenCurly },
            { '}', Kind::CloseCurly },
        } };
        ++m_pos;
        for (const auto &[character, kind] : punctuation) {
            if (c == character) {
                token.kind = kind;
                return;
            }
        }
        // Bytes beyond ASCII were taken as names above, so what arrives here is a single ASCII
        // character, for instance '!', '>' or a backslash before a line end.
        token.kind = Kind::Delim;
        token.value = std::string(1, c);
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

// A Function token already includes its '(' and so needs a ')' just like a bare parenthesis.
bool opens(Kind kind)
{
    return kind == Kind::OpenCurly || kind == Kind::OpenSquare || kind == Kind::OpenParen
        || kind == Kind::Function;
}

// Expects a kind that opens() accepts; the default covers OpenParen and Function.
Kind closerOf(Kind kind)
{
    switch (kind) {
    case Kind::OpenCurly:
        return Kind::CloseCurly;
    case Kind::OpenSquare:
        return Kind::CloseSquare;
    default:
        return Kind::CloseParen;
    }
}

bool closes(Kind kind)
{
    return kind == Kind::CloseCurly || kind == Kind::CloseSquare || kind == Kind::CloseParen;
}

// At-rules whose block holds rules rather than declarations.
bool holdsRules(const std::string &atName)
{
    static constexpr std::array<std::string_view, 8> names {
        "media", "supports",  "document", "-moz-document",
        "layer", "container", "scope",    "starting-style",
    };
    return std::find(names.begin(), names.end(), atName) != names.end();
}

// Removes white space only, so comments at either end stay. The result is a view into the same
// text.
std::string_view trimmedView(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Builds the sheet's rules from the tokens by recursive descent. Methods pass token indices along,
// and offsetOf() turns these into text offsets, so raw pieces can be cut from the source beside
// the cleaned text that readText() makes. The sheet's flags plainText and balanced are only ever
// cleared here, so reading the same tokens twice does no harm.
class Reader
{
public:
    Reader(std::string_view text, StyleSheet &sheet)
        : m_text(text)
        , m_tokens(tokenize(text))
        , m_sheet(sheet)
    {
        // One such token anywhere clears plainText for the whole sheet. A url is judged by its
        // source text, so "url(a.png)" passes and "url(img/a.png)" does not.
        for (const Token &token : m_tokens) {
            const bool forbidden = token.kind == Kind::String || token.kind == Kind::BadString
                || token.kind == Kind::Comment || token.kind == Kind::BadUrl
                || token.kind == Kind::Cdo || token.kind == Kind::Cdc || token.escaped
                || (token.kind == Kind::Delim
                    && (token.value == "/" || token.value == "<" || token.value == "\\"))
                || (token.kind == Kind::Url
                    && text.substr(token.begin, token.end - token.begin).find_first_of("\"'\\/<")
                        != std::string_view::npos);
            if (forbidden)
                m_sheet.plainText = false;
        }
    }

    void run()
    {
        std::size_t at = 0;
        // At depth 0 readRules() does not stop at a '}', so this call reads every token.
        readRules(at, 0);
    }

private:
    // The index one past the last token stands for the end of the text, which lets unclosed blocks
    // be cut like closed ones.
    std::size_t offsetOf(std::size_t token) const
    {
        return token < m_tokens.size() ? m_tokens[token].begin : m_text.size();
    }

    // Steps over one component value: a token, or a block or function with all it holds.
    // Returns the index after it.
    std::size_t skipComponent(std::size_t at)
    {
        const Kind kind = m_tokens[at].kind;
        if (!opens(kind)) {
            if (closes(kind))
                m_sheet.balanced = false; // a closer with nothing to close
            return at + 1;
        }
        const Kind closer = closerOf(kind);
        ++at;
        while (at < m_tokens.size() && m_tokens[at].kind != closer) {
            if (closes(m_tokens[at].kind) && m_tokens[at].kind != closer
                && !opens(m_tokens[at].kind)) {
                // A closer of the wrong kind is stepped over and does not end the block: in "( ]
                // )" the ']' clears balanced and the ')' still closes.
                m_sheet.balanced = false;
                ++at;
                continue;
            }
            at = skipComponent(at);
        }
        if (at >= m_tokens.size()) {
            m_sheet.balanced = false;
            return at;
        }
        return at + 1;
    }

    // Rules up to the end, or up to the '}' that closes the block they sit in (depth > 0).
    void readRules(std::size_t &at, int depth)
    {
        while (at < m_tokens.size()) {
            const Kind kind = m_tokens[at].kind;
            if (kind == Kind::Whitespace || kind == Kind::Comment
                || (depth == 0 && (kind == Kind::Cdo || kind == Kind::Cdc))
                || kind == Kind::Semicolon) {
                ++at;
                continue;
            }
            // The index stays on the '}', because readAtRule() needs it to find where the block's
            // text ends.
            if (kind == Kind::CloseCurly && depth > 0)
                return;
            if (kind == Kind::AtKeyword)
                readAtRule(at, depth);
            else
                readStyleRule(at, depth);
        }
    }

    // Reads a statement ending in ';' or a rule with a block. The prelude starts at the '@', so it
    // reads like "@media print". A statement cut off by the enclosing '}' or the end of the text
    // is still recorded, but is not marked closed.
    void readAtRule(std::size_t &at, int depth)
    {
        Rule rule;
        rule.atRule = true;
        rule.atName = asciiLowered(m_tokens[at].value);
        rule.depth = depth;
        rule.begin = m_tokens[at].begin;
        ++at;
        while (at < m_tokens.size()) {
            const Kind kind = m_tokens[at].kind;
            if (kind == Kind::Semicolon) {
                rule.prelude
                    = trimmedView(m_text.substr(rule.begin, m_tokens[at].begin - rule.begin));
                // blockBegin equals end, which shows that the rule has no block.
                rule.end = rule.blockBegin = m_tokens[at].end;
                rule.closed = true;
                m_sheet.rules.push_back(std::move(rule));
                ++at;
                return;
            }
            if (kind == Kind::CloseCurly && depth > 0)
                break; // the enclosing block ends the statement
            if (kind == Kind::OpenCurly) {
                rule.prelude
                    = trimmedView(m_text.substr(rule.begin, m_tokens[at].begin - rule.begin));
                rule.blockBegin = m_tokens[at].end;
                // The rule is stored before its contents are read, so it precedes the rules nested
                // in it. Those are appended to the same vector and may move its elements, which is
                // why an index is kept and not a reference.
                const std::size_t index = m_sheet.rules.size();
                m_sheet.rules.push_back(std::move(rule));
                ++at;
                std::size_t close = at;
                if (holdsRules(m_sheet.rules[index].atName)) {
                    readRules(close, depth + 1);
                } else {
                    // Other blocks, such as that of @font-face, are skipped over as a whole; only
                    // their raw text is kept.
                    while (close < m_tokens.size() && m_tokens[close].kind != Kind::CloseCurly)
                        close = skipComponent(close);
                }
                finishBlock(m_sheet.rules[index], close);
                at = close < m_tokens.size() ? close + 1 : close;
                return;
            }
            at = skipComponent(at);
        }
        rule.prelude = trimmedView(m_text.substr(rule.begin, offsetOf(at) - rule.begin));
        rule.end = rule.blockBegin = offsetOf(at);
        m_sheet.rules.push_back(std::move(rule));
    }

    // Needs blockBegin set beforehand, and close as the index of the '}' or the token count when
    // there is none. The block's text excludes both braces, while end lies after the closing one.
    void finishBlock(Rule &rule, std::size_t close)
    {
        rule.closed = close < m_tokens.size();
        if (!rule.closed)
            m_sheet.balanced = false;
        const std::size_t blockEnd = offsetOf(close);
        rule.block = m_text.substr(rule.blockBegin, blockEnd - rule.blockBegin);
        rule.end = rule.closed ? m_tokens[close].end : m_text.size();
    }

    void readStyleRule(std::size_t &at, int depth)
    {
        Rule rule;
        rule.depth = depth;
        rule.plain = depth == 0;
        rule.begin = m_tokens[at].begin;
        const std::size_t preludeStart = at;
        while (at < m_tokens.size() && m_tokens[at].kind != Kind::OpenCurly) {
            // The '}' is left unread so that readRules() sees it and ends the enclosing block.
            if (depth > 0 && m_tokens[at].kind == Kind::CloseCurly)
                return; // a prelude the enclosing block cuts off is no rule
            at = skipComponent(at);
        }
        if (at >= m_tokens.size())
            return; // a prelude without a block is no rule
        const std::size_t preludeEnd = at;
        rule.prelude = trimmedView(m_text.substr(rule.begin, m_tokens[at].begin - rule.begin));
        rule.selectors = selectorsOf(preludeStart, preludeEnd);
        rule.blockBegin = m_tokens[at].end;
        ++at;
        const std::size_t blockStart = at;
        std::size_t close = at;
        // Nested blocks are stepped over whole, so only a '}' at this level ends the rule.
        while (close < m_tokens.size() && m_tokens[close].kind != Kind::CloseCurly)
            close = skipComponent(close);
        finishBlock(rule, close);
        rule.declarations = declarationsOf(blockStart, close, rule.blockBegin, offsetOf(close));
        at = close < m_tokens.size() ? close + 1 : close;
        m_sheet.rules.push_back(std::move(rule));
    }

    // Tokens [from, to) as read: comments dropped, names with their escapes resolved, white
    // space runs as one space, trimmed.
    std::string readText(std::size_t from, std::size_t to) const
    {
        std::string out;
        bool space = false;
        for (std::size_t i = from; i < to; ++i) {
            const Token &token = m_tokens[i];
            if (token.kind == Kind::Comment)
                continue;
            if (token.kind == Kind::Whitespace) {
                space = !out.empty();
                continue;
            }
            if (space)
                out += ' ';
            space = false;
            switch (token.kind) {
            case Kind::Ident:
                out += token.value;
                break;
            case Kind::Function:
                out += token.value + '(';
                break;
            case Kind::AtKeyword:
                out += '@' + token.value;
                break;
            case Kind::Hash:
                out += '#' + token.value;
                break;
            default:
                // Strings, numbers, dimensions and urls are copied as written, with their quotes
                // and escapes.
                out += m_text.substr(token.begin, token.end - token.begin);
                break;
            }
        }
        return out;
    }

    // Splits at commas outside brackets and functions: ":is(a, b), c" gives ":is(a, b)" and "c".
    // Empty parts are kept, so "a," gives "a" and an empty string.
    std::vector<std::string> selectorsOf(std::size_t from, std::size_t to)
    {
        std::vector<std::string> selectors;
        std::size_t start = from;
        for (std::size_t at = from; at <= to;) {
            if (at == to || m_tokens[at].kind == Kind::Comma) {
                selectors.push_back(readText(start, at));
                start = at + 1;
                if (at == to)
                    break;
                ++at;
                continue;
            }
            at = std::min(skipComponent(at), to);
        }
        return selectors;
    }

    // The declarations of tokens [from, to), the block's text running from textBegin to textEnd.
    std::vector<Declaration> declarationsOf(std::size_t from, std::size_t to, std::size_t textBegin,
                                            std::size_t textEnd)
    {
        // Splits at semicolons outside nested blocks and keeps empty pieces, so the pieces joined
        // by ';' give back the block's text exactly. "a:b;c:d;" makes three entries, the third
        // empty and marked last.
        std::vector<Declaration> declarations;
        std::size_t start = from;
        std::size_t startOffset = textBegin;
        for (std::size_t at = from; at <= to;) {
            const bool separator = at < to && m_tokens[at].kind == Kind::Semicolon;
            if (at != to && !separator) {
                at = std::min(skipComponent(at), to);
                continue;
            }
            const std::size_t endOffset = at == to ? textEnd : m_tokens[at].begin;
            declarations.push_back(declaration(start, at, startOffset, endOffset));
            declarations.back().last = at == to;
            if (at == to)
                break;
            startOffset = m_tokens[at].end;
            start = ++at;
        }
        return declarations;
    }

    Declaration declaration(std::size_t from, std::size_t to, std::size_t textBegin,
                            std::size_t textEnd)
    {
        Declaration result;
        result.text = m_text.substr(textBegin, textEnd - textBegin);
        std::size_t colon = from;
        while (colon < to && m_tokens[colon].kind != Kind::Colon)
            colon = std::min(skipComponent(colon), to);
        // Without a colon only the raw text is filled in, as for an empty piece or one holding
        // just a comment.
        if (colon == to)
            return result;
        // name and value keep the source spelling, including comments and any "!important";
        // property and valueText are the cleaned forms to compare with.
        result.name = trimmedView(m_text.substr(textBegin, m_tokens[colon].begin - textBegin));
        result.value
            = trimmedView(m_text.substr(m_tokens[colon].end, textEnd - m_tokens[colon].end));
        result.property = asciiLowered(readText(from, colon));
        // "!important" at the end, comments and white space allowed around both parts.
        std::size_t valueEnd = to;
        std::size_t last = to;
        // Walks back over white space and comments and returns the index after the last real
        // token. It stops at colon + 1, so it cannot leave the value.
        const auto previous = [&](std::size_t i) {
            while (i > colon + 1
                   && (m_tokens[i - 1].kind == Kind::Whitespace
                       || m_tokens[i - 1].kind == Kind::Comment))
                --i;
            return i;
        };
        last = previous(last);
        if (last > colon + 1 && m_tokens[last - 1].kind == Kind::Ident
            && asciiLowered(m_tokens[last - 1].value) == "important") {
            // For "red ! important", last lies after "important" and bang after the '!'. valueEnd
            // then points at the '!', and valueText becomes "red". Without the '!', the word stays
            // part of the value.
            const std::size_t bang = previous(last - 1);
            if (bang > colon + 1 && m_tokens[bang - 1].kind == Kind::Delim
                && m_tokens[bang - 1].value == "!") {
                result.important = true;
                valueEnd = bang - 1;
            }
        }
        result.valueText = readText(colon + 1, valueEnd);
        return result;
    }

    std::string_view m_text;
    std::vector<Token> m_tokens;
    StyleSheet &m_sheet;
};

} // namespace

std::vector<Token> tokenize(std::string_view text)
{
    return Tokenizer(text).run();
}

// Gives a sheet for any text, an empty one included; malformed input shows in the sheet's flags
// and in which rules are recorded, not as an error.
StyleSheet readStyleSheet(std::string_view text)
{
    StyleSheet sheet;
    sheet.text = text;
    Reader(text, sheet).run();
    return sheet;
}

// Changes only A to Z, so names beyond ASCII compare byte for byte.
std::string asciiLowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

} // namespace htmlview::css
