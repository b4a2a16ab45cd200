// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A style sheet read as browsers read it: tokens by the CSS syntax rules (comments, strings and
// their escapes, url(), numbers, blocks), then rules and their declarations. The pane reads its
// bars' declarations and ::-webkit-scrollbar rules from here, in one pass over each sheet; the
// engine lays the page out from its own reading.
namespace htmlview::css {

struct Token
{
    enum class Kind {
        Ident,
        Function, // name and its '('
        AtKeyword,
        Hash,
        String,
        BadString, // broken by a line end
        Url,
        BadUrl,
        Delim,
        Number,
        Percentage,
        Dimension,
        Whitespace,
        Comment,
        Cdo, // <!--
        Cdc, // -->
        Colon,
        Semicolon,
        Comma,
        OpenSquare,
        CloseSquare,
        OpenParen,
        CloseParen,
        OpenCurly,
        CloseCurly,
    };

    Kind kind = Kind::Delim;
    std::size_t begin = 0; // in the text read
    std::size_t end = 0;
    // Ident, Function, AtKeyword, Hash, Dimension: the name (a dimension's unit) with its escapes
    // resolved and without '@', '#' or '('; String and Url: the content with escapes resolved;
    // Delim: the character.
    std::string value;
    bool escaped = false;  // the token's text holds a backslash escape
    bool unclosed = false; // a string, comment or url() the end of the text cut short
};

std::vector<Token> tokenize(std::string_view text);

// ASCII letters in lower case, as CSS compares its keywords; other bytes as they are.
std::string asciiLowered(std::string_view text);

// One declaration of a block, between its separators.
struct Declaration
{
    std::string_view text;  // as written, untrimmed
    std::string_view name;  // before the colon, as written and trimmed; empty without a colon
    std::string_view value; // after the colon, as written and trimmed
    std::string property;   // the name read: escapes resolved, ASCII lower case
    // The value read: comments dropped, each run of white space one space, trimmed, without the
    // !important that important reports.
    std::string valueText;
    bool important = false;
    bool last = false; // no separator follows it
};

struct Rule
{
    std::string_view prelude;   // the selectors or the at-rule's text, as written and trimmed
    std::string_view block;     // between the braces, as written (to the end when unclosed)
    std::size_t begin = 0;      // of the prelude
    std::size_t blockBegin = 0; // just after '{'; equals end for an at-rule without a block
    std::size_t end = 0;        // just after '}' or ';', or the end of the text
    bool atRule = false;
    std::string atName; // lower case, without '@'
    // A style rule at the top level: in no at-rule's block, so it applies whatever the media.
    bool plain = false;
    int depth = 0; // how many at-rules' blocks hold it
    bool closed = false;
    // A style rule's selectors, read: split at top-level commas, comments dropped, escapes
    // resolved, white space runs as one space, trimmed.
    std::vector<std::string> selectors;
    std::vector<Declaration> declarations; // of a style rule, in the order written
};

struct StyleSheet
{
    std::string_view text;
    // Every rule read, in the order written; the rules inside an at-rule's block follow it.
    std::vector<Rule> rules;
    // Whether every block, bracket and parenthesis is closed by its own closer and no closer
    // stands alone.
    bool balanced = true;
    // No strings, comments, escapes, "<", "/" or "\" anywhere: a text whose structure every
    // reader, however simple, sees alike.
    bool plainText = true;
};

StyleSheet readStyleSheet(std::string_view text);

} // namespace htmlview::css
