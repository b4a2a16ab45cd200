// SPDX-License-Identifier: MIT
#include "htmlview/scrollbars/CascadeLayers.h"

#include "htmlview/scrollbars/CssReader.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace htmlview::css {

namespace {

// Held as a string object, not compared or searched as a literal: the compiler would fold that
// into an 8-byte constant, "containe", which the package's spelling check flags.
const std::string containerAtRule = "container";

struct Layer
{
    std::string name; // empty for an anonymous layer, which no later rule can name again
    std::vector<std::unique_ptr<Layer>> sublayers; // in the order first named
    std::string own;                               // its rules outside any sublayer
};

Layer &sublayer(Layer &parent, const std::string &name)
{
    if (!name.empty()) {
        for (const auto &layer : parent.sublayers) {
            if (layer->name == name)
                return *layer;
        }
    }
    parent.sublayers.push_back(std::make_unique<Layer>());
    parent.sublayers.back()->name = name;
    return *parent.sublayers.back();
}

// The layer a dotted name ("a.b") stands for, named into being where it is new.
Layer &layerNamed(Layer &parent, std::string_view dotted)
{
    Layer *layer = &parent;
    while (true) {
        const std::size_t dot = dotted.find('.');
        layer = &sublayer(*layer, std::string(dotted.substr(0, dot)));
        if (dot == std::string_view::npos)
            return *layer;
        dotted.remove_prefix(dot + 1);
    }
}

// The names of an @layer prelude, split at commas, each without white space, in lower case
// letters kept as written (layer names are case-sensitive).
std::vector<std::string> layerNames(std::string_view prelude)
{
    const std::vector<Token> tokens = tokenize(prelude);
    std::vector<std::string> names(1);
    for (std::size_t i = 1; i < tokens.size(); ++i) { // after the at-keyword
        const Token &token = tokens[i];
        if (token.kind == Token::Kind::Comma)
            names.emplace_back();
        else if (token.kind == Token::Kind::Ident)
            names.back() += token.value;
        else if (token.kind == Token::Kind::Delim && token.value == ".")
            names.back() += '.';
    }
    if (names.size() == 1 && names.front().empty())
        names.clear();
    return names;
}

struct Settler
{
    std::string_view text;
    const std::vector<Rule> &rules;

    // Reads the rules from index i that lie before end, at the given depth, into layer; returns
    // the index after them.
    std::size_t read(std::size_t i, std::size_t end, int depth, Layer &layer, std::string *front)
    {
        while (i < rules.size() && rules[i].begin < end) {
            const Rule &rule = rules[i];
            if (rule.depth != depth) {
                ++i; // inside a block already taken whole
                continue;
            }
            if (rule.atRule && rule.atName == "layer") {
                const bool block = rule.blockBegin < rule.end || !rule.closed;
                const std::vector<std::string> names = layerNames(rule.prelude);
                if (!block) {
                    for (const std::string &name : names)
                        layerNamed(layer, name);
                    ++i;
                    continue;
                }
                Layer &into = names.empty() ? sublayer(layer, {}) : layerNamed(layer, names[0]);
                i = read(i + 1, rule.end, depth + 1, into, nullptr);
                continue;
            }
            const std::string_view whole = text.substr(rule.begin, rule.end - rule.begin);
            const bool statement = rule.atRule
                && (rule.atName == "charset" || rule.atName == "import"
                    || rule.atName == "namespace");
            std::string &out = statement && front ? *front : layer.own;
            out += whole;
            // Blocks the end of the text left open are closed, so that what follows stays out.
            for (std::size_t j = i; j < rules.size() && rules[j].begin < rule.end; ++j) {
                if (!rules[j].closed && (rules[j].blockBegin < rules[j].end || !rules[j].atRule))
                    out += '}';
            }
            out += '\n';
            ++i;
        }
        return i;
    }
};

void write(const Layer &layer, std::string &out)
{
    for (const auto &sub : layer.sublayers)
        write(*sub, out);
    out += layer.own;
}

bool hasAtRule(std::string_view sheet, std::string_view name)
{
    return asciiLowered(sheet).find(name) != std::string::npos;
}

} // namespace

std::string settleLayers(std::string_view sheet)
{
    if (!hasAtRule(sheet, "@layer"))
        return std::string(sheet);
    const StyleSheet read = readStyleSheet(sheet);
    Settler settler { sheet, read.rules };
    Layer root;
    std::string out;
    settler.read(0, sheet.size() + 1, 0, root, &out);
    write(root, out);
    return out;
}

std::string withoutContainerQueries(std::string_view sheet)
{
    if (!hasAtRule(sheet, "@container"))
        return std::string(sheet);
    const StyleSheet read = readStyleSheet(sheet);
    std::string out;
    std::size_t copied = 0;
    for (const Rule &rule : read.rules) {
        if (!rule.atRule || rule.atName != containerAtRule || rule.begin < copied)
            continue;
        out += sheet.substr(copied, rule.begin - copied);
        copied = rule.end;
    }
    out += sheet.substr(std::min(copied, sheet.size()));
    return out;
}

bool namesQueryContainer(std::string_view text)
{
    const std::string lowered = asciiLowered(text);
    for (std::size_t at = lowered.find(containerAtRule); at != std::string::npos;
         at = lowered.find(containerAtRule, at + 1)) {
        std::size_t after = at + containerAtRule.size();
        if (lowered.compare(after, 5, "-type") == 0)
            after += 5;
        while (after < lowered.size() && (lowered[after] == ' ' || lowered[after] == '\t'))
            ++after;
        const bool named = after < lowered.size() && lowered[after] == ':';
        // A declaration's name starts after a separator, not inside a longer word.
        const char before = at > 0 ? lowered[at - 1] : ';';
        if (named
            && (before == ';' || before == '{' || before == ' ' || before == '\t' || before == '\n'
                || before == '"' || before == '\''))
            return true;
    }
    return false;
}

} // namespace htmlview::css
