// SPDX-License-Identifier: MIT
#include "htmlview/scrollbars/BarDeclarations.h"
#include "htmlview/scrollbars/CascadeLayers.h"
#include "htmlview/scrollbars/CssColorValue.h"
#include "htmlview/scrollbars/CssReader.h"
#include "htmlview/scrollbars/MediaQueries.h"
#include "htmlview/scrollbars/Supports.h"

#include <QFile>
#include <QTest>

#include <map>

using namespace htmlview;
using Kind = css::Token::Kind;

namespace {

// Tokens as "kind:text" (value in brackets when it differs from the text), comments and white
// space included, so a row shows where every token begins and ends.
QString describe(std::string_view text)
{
    // Indexed by the numeric value of Token::Kind, with no range check. The entries must follow
    // the enumerators' order one for one, so a kind added, removed or moved there needs the same
    // change here, or every later label in the expected texts is off.
    static const char *const names[] = {
        "ident",  "function", "at",  "hash", "string",  "bad-string", "url", "bad-url", "delim",
        "number", "pct",      "dim", "ws",   "comment", "cdo",        "cdc", "colon",   "semi",
        "comma",  "[",        "]",   "(",    ")",       "{",          "}",
    };
    QStringList parts;
    // The raw text is cut out of the input by the token's own offsets and not taken from its
    // value, so a wrong begin or end shows up as wrong text in the row.
    for (const css::Token &token : css::tokenize(text)) {
        const std::string raw(text.substr(token.begin, token.end - token.begin));
        QString part = QString::fromLatin1(names[static_cast<int>(token.kind)]) + QLatin1Char(':')
            + QString::fromStdString(raw);
        // The decoded value is looked at just for tokens where it may differ from the source:
        // those with an escape, strings and URLs. `'ab'` keeps its quotes in the raw text and
        // prints as string:'ab'[ab]. A differing value on an unescaped token of another kind would
        // go unnoticed here.
        const bool read = token.escaped || token.kind == Kind::String
            || token.kind == Kind::BadString || token.kind == Kind::Url;
        if (read && token.value != raw)
            part += QLatin1Char('[') + QString::fromStdString(token.value) + QLatin1Char(']');
        if (token.unclosed)
            part += QLatin1String("!unclosed");
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

// Prints one entry per rule: at-rule name or selectors joined with a bar, then the depth, the
// flags and the declarations. `b, c {y: 2 3}` at the top level becomes `b|c/0/plain y=2 3`. The
// rows of rules_data() are written in this notation, so changing it means changing them too.
QString selectorsOf(const css::StyleSheet &sheet)
{
    QStringList out;
    for (const css::Rule &rule : sheet.rules) {
        QString line = rule.atRule ? QLatin1Char('@') + QString::fromStdString(rule.atName)
                                   : QString::fromStdString([&] {
                                         std::string joined;
                                         for (const std::string &s : rule.selectors)
                                             joined += (joined.empty() ? "" : "|") + s;
                                         return joined;
                                     }());
        line += QLatin1Char('/') + QString::number(rule.depth);
        if (rule.plain)
            line += QLatin1String("/plain");
        if (!rule.closed)
            line += QLatin1String("/open");
        for (const css::Declaration &d : rule.declarations) {
            // Pieces without a property name are passed over, so `a{;;x:1;;}` prints just x=1
            // whether or not the reader keeps entries for the empty pieces.
            if (d.property.empty())
                continue;
            line += QLatin1Char(' ') + QString::fromStdString(d.property) + QLatin1Char('=')
                + QString::fromStdString(d.valueText);
            // The mark stands for the flag, not for text in the value: `red ! IMPORTANT` must
            // print as `red!`, which shows that the reader has taken the keyword off valueText.
            if (d.important)
                line += QLatin1String("!");
        }
        out << line;
    }
    return out.join(QLatin1String("; "));
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test itself: it is called before the slot of the same name and fills a table, and the
// test then runs once per row, reading the columns with QFETCH. Column names and types must
// therefore agree between the two. A slot without such a partner runs once.
class TestCssReader : public QObject
{
    Q_OBJECT

private slots:
    void tokens_data();
    void tokens();
    void rules_data();
    void rules();
    void sheetFlags_data();
    void sheetFlags();
    void rangesStayInTheText();
    void webkitRulesAsChromiumReadsThem_data();
    void webkitRulesAsChromiumReadsThem();
    void colourValuesAsChromiumDrawsThem_data();
    void colourValuesAsChromiumDrawsThem();
    void notColours_data();
    void notColours();
    void lightDarkFollowsTheScheme();
    void variables_data();
    void variables();
    void mediaPreferences_data();
    void supportsAsChromium_data();
    void supportsAsChromium();
    void supportsSettled_data();
    void supportsSettled();
    void layersSettled_data();
    void layersSettled();
    void containerQueriesTakenOut_data();
    void containerQueriesTakenOut();
    void queryContainersNamed_data();
    void queryContainersNamed();

    // The partner table is found by name, so standing apart from mediaPreferences_data() does no
    // harm. The place in this list only makes it the last test to run.
    void mediaPreferences();
};

void TestCssReader::tokens_data()
{
    QTest::addColumn<QByteArray>("css");
    QTest::addColumn<QString>("expected");

    // QByteArray built from a plain pointer stops at the first NUL, so a row cannot hold one.
    // Expected texts are decoded as UTF-8 because some rows spell out non-ASCII bytes.
    const auto row = [](const char *name, const char *css, const char *expected) {
        QTest::newRow(name) << QByteArray(css) << QString::fromUtf8(expected);
    };
    row("selector and block", "a{b:c}", "ident:a {:{ ident:b colon:: ident:c }:}");
    row("comment in a selector", "a/*x{*/b", "ident:a comment:/*x{*/ ident:b");
    row("comment left open", "a/* {b}", "ident:a comment:/* {b}!unclosed");
    row("string with braces and a comment's end", "'}{*/'", "string:'}{*/'[}{*/]");
    row("string with the other quote and an escaped quote", "\"a'\\\"b\"",
        "string:\"a'\\\"b\"[a'\"b]");
    // The bare line end stops the first string and is not part of it, so it comes back as white
    // space and `cd` as a name. The closing quote then opens a second string that runs to the end
    // of the input.
    row("string broken by a line end", "'ab\ncd'",
        "bad-string:'ab[ab] ws:\n ident:cd string:'[]!unclosed");
    // A backslash before the line end carries the string on. Both characters stay in the token's
    // range but add nothing to its value, which is `ab`.
    row("string continued over a line", "'a\\\nb'", "string:'a\\\nb'[ab]");
    row("string left open", "'ab", "string:'ab[ab]!unclosed");
    // Hexadecimal 73 is `s`. The one space after the digits ends the escape and belongs to it, so
    // this is a single name and not two names with white space between them.
    row("hexadecimal escape in a name", "\\73 crollbar", "ident:\\73 crollbar[scrollbar]");
    row("escaped brace is a name", "a\\{b", "ident:a\\{b[a{b]");
    row("backslash before a line end", "\\\n", "delim:\\ ws:\n");
    // Zero is not a usable code point and is replaced by U+FFFD, the bytes EF BF BD in UTF-8. In
    // the C++ literal, \x takes as many hexadecimal digits as follow it, so the character after
    // such an escape must not be one; `x` here and `t` in the last row are not.
    row("escape of zero", "\\0 x", "ident:\\0 x[\xEF\xBF\xBDx]");
    row("url", "url( a/b.png )", "url:url( a/b.png )[a/b.png]");
    // A quote right after the parenthesis makes this an ordinary function with a string argument.
    // Only an unquoted address is read as one url token, so code looking for addresses has to
    // handle both shapes.
    row("url with a string is a function", "url('a')", "function:url( string:'a'[a] ):)");
    // The bad token runs on to the closing parenthesis, so reading picks up again at the space
    // before `c` and the quote does not open a string that would swallow the rest.
    row("url with a quote inside is bad", "url(a'b) c", "bad-url:url(a'b) ws:  ident:c");
    row("url with a space inside is bad", "url(a b)", "bad-url:url(a b)");
    row("url left open", "url(a", "url:url(a[a]!unclosed");
    row("hash colour", "#FF0000", "hash:#FF0000");
    row("hash of digits", "#123", "hash:#123");
    row("lone hash", "# x", "delim:# ws:  ident:x");
    // The sign, the exponent and a leading dot belong to the number, and a unit joined to it makes
    // one dimension token: `-1.5e2` is a single number, `.5em` a single dimension.
    row("numbers", "16px 50% -1.5e2 +3 .5em",
        "dim:16px ws:  pct:50% ws:  number:-1.5e2 ws:  number:+3 ws:  dim:.5em");
    row("at-keyword", "@media screen", "at:@media ws:  ident:screen");
    row("lone at", "@ x", "delim:@ ws:  ident:x");
    row("function", "rgb(1,2)", "function:rgb( number:1 comma:, number:2 ):)");
    row("custom property", "--a:x", "ident:--a colon:: ident:x");
    row("html comment marks", "<!-- a -->", "cdo:<!-- ws:  ident:a ws:  cdc:-->");
    row("pseudo-element", "::-webkit-scrollbar-thumb:hover",
        "colon:: colon:: ident:-webkit-scrollbar-thumb colon:: ident:hover");
    row("important", "red!important", "ident:red delim:! ident:important");
    row("non-ASCII name", "\xC3\xA9t\xC3\xA9", "ident:\xC3\xA9t\xC3\xA9");
}

// The view is made from pointer and size over the fetched byte array, which lives until the end of
// the test, and describe() returns a string of its own.
void TestCssReader::tokens()
{
    QFETCH(QByteArray, css);
    QFETCH(QString, expected);
    QCOMPARE(describe(std::string_view(css.constData(), css.size())), expected);
}

void TestCssReader::rules_data()
{
    QTest::addColumn<QByteArray>("css");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char *name, const char *css, const char *expected) {
        QTest::newRow(name) << QByteArray(css) << QString::fromUtf8(expected);
    };
    row("two rules", "a{x:1} b, c {y: 2 3}", "a/0/plain x=1; b|c/0/plain y=2 3");
    // The comma inside the comment must not split the list, and the comment touching `b` must not
    // stick to its name, which leaves the two selectors `a` and `b`.
    row("comment in a selector", "a /* , d */ , b/**/{x:1}", "a|b/0/plain x=1");
    row("comment in a value", "a{x: /* y */ red /* z */}", "a/0/plain x=red");
    // Braces and semicolons inside a string end neither the declaration nor the block. The quotes
    // stay in valueText, unlike in a string token's value.
    row("string with a brace and a semicolon", "a{content: '};'; x: 1} b{y:2}",
        "a/0/plain content='};' x=1; b/0/plain y=2");
    row("string with a comment's end", "a{content: \"*/\"} b{y:2}",
        "a/0/plain content=\"*/\"; b/0/plain y=2");
    // Hexadecimal 72 is `r`, and the space after it is part of the escape, so the property reads
    // scrollbar-face-color. Comparing the raw source with a property name would miss it.
    row("escape in a property", "a{scrollbar-face-colo\\72 : red}",
        "a/0/plain scrollbar-face-color=red");
    // Hexadecimal 75 is `u`. No space is needed after it, because `m` is not a hexadecimal digit
    // and so ends the escape.
    row("escape in a selector", "::-webkit-scrollbar-th\\75mb{x:1}",
        "::-webkit-scrollbar-thumb/0/plain x=1");
    row("important", "a{x: red ! IMPORTANT; y: blue!important}", "a/0/plain x=red! y=blue!");
    // The end of the text closes an open block. The rule is kept with its declarations and marked
    // open, whereas in the next row a selector that never reaches a block yields no rule at all.
    row("block left open at the end", "a{x:1} b{y:2", "a/0/plain x=1; b/0/plain/open y=2");
    row("selector without a block at the end", "a{x:1} b", "a/0/plain x=1");
    row("at-rule statement", "@import url(a.css); a{x:1}", "@import/0; a/0/plain x=1");
    // Depth counts the at-rule blocks around a rule: @media is 0, @supports inside it 1, `a`
    // inside both 2, and `b` back at 1. An at-rule is listed before the rules it holds, and the
    // plain flag shows only for `c`, the style rule outside every at-rule.
    row("nested at-rules", "@media screen { @supports (x:y) { a{x:1} } b{y:2} } c{z:3}",
        "@media/0; @supports/1; a/2 x=1; b/1 y=2; c/0/plain z=3");
    row("at-rule with declarations", "@font-face{font-family: x} a{y:1}",
        "@font-face/0; a/0/plain y=1");
    row("at-rule left open", "@media screen { a{x:1}", "@media/0/open; a/1 x=1");
    // The inner braces are part of the value, so their closing brace does not end the rule and `z`
    // is still read as a declaration of `a`. Likewise, in the next row the semicolon inside the
    // parentheses does not end the value.
    row("block in a value", "a{x: {y:1}; z: 2}", "a/0/plain x={y:1} z=2");
    row("parenthesis holds a semicolon", "a{x: f(1;2); y: 3}", "a/0/plain x=f(1;2) y=3");
    row("html comment marks at the top", "<!-- a{x:1} -->", "a/0/plain x=1");
    // With no block open, the brace is taken as the start of the next selector, giving `} a`. The
    // reader does not drop it, so the rule will not match a search for plain `a`.
    row("stray closing brace", "} a{x:1}", "} a/0/plain x=1");
    // A semicolon ends a statement only when that statement began with an at-keyword. Here it
    // becomes part of the selector, and the whole of `x; a` leads up to the block.
    row("semicolon in a selector", "x; a{y:1}", "x; a/0/plain y=1");
    row("empty declarations", "a{;;x:1;;}", "a/0/plain x=1");
}

void TestCssReader::rules()
{
    QFETCH(QByteArray, css);
    QFETCH(QString, expected);
    QCOMPARE(selectorsOf(css::readStyleSheet(std::string_view(css.constData(), css.size()))),
             expected);
}

// The two flags are independent. In these rows plainText is lost to a quote, a comment, a
// backslash, a slash or `<`, wherever it stands, even inside a URL; balanced is lost to a bracket
// left open, a stray closer or a pair of different kinds.
void TestCssReader::sheetFlags_data()
{
    QTest::addColumn<QByteArray>("css");
    QTest::addColumn<bool>("plainText");
    QTest::addColumn<bool>("balanced");

    QTest::newRow("plain") << QByteArray("a{x: red} @media screen{b{y: rgb(1, 2, 3)}}") << true
                           << true;
    QTest::newRow("string") << QByteArray("a{x: 'y'}") << false << true;
    QTest::newRow("comment") << QByteArray("a{x: y /* z */}") << false << true;
    QTest::newRow("escape") << QByteArray("a{x: \\79}") << false << true;
    QTest::newRow("slash") << QByteArray("a{font: 1px/2px x}") << false << true;
    QTest::newRow("url with a slash") << QByteArray("a{x: url(a/b)}") << false << true;
    QTest::newRow("url without one") << QByteArray("a{x: url(b)}") << true << true;
    QTest::newRow("less than") << QByteArray("a{x: <y}") << false << true;
    QTest::newRow("block left open") << QByteArray("a{x: y") << true << false;
    QTest::newRow("parenthesis left open") << QByteArray("a{x: f(y}") << true << false;
    QTest::newRow("stray closer") << QByteArray("a{x: y}}") << true << false;
    // Brackets must match by kind, not just by count: there is one opener and one closer before
    // the block, yet `[` is not closed by `)`.
    QTest::newRow("bracket closed by a parenthesis") << QByteArray("a[x){}") << true << false;
}

void TestCssReader::sheetFlags()
{
    QFETCH(QByteArray, css);
    QFETCH(bool, plainText);
    QFETCH(bool, balanced);
    const css::StyleSheet sheet
        = css::readStyleSheet(std::string_view(css.constData(), css.size()));
    QCOMPARE(sheet.plainText, plainText);
    QCOMPARE(sheet.balanced, balanced);
}

// What the masking copies and rebuilds comes from the ranges: they must lie in the text and say
// what was written.
void TestCssReader::rangesStayInTheText()
{
    // Kept in a named string because the offsets found by the reader are applied to it below. The
    // text has leading spaces, uneven white space, a nested rule and an open end, so that each
    // kind of range differs from its trimmed or closed form.
    const std::string css = "  a , b{ x : 1 ;y:2 }@media s{c{z:3}}d{w:4";
    const css::StyleSheet sheet = css::readStyleSheet(css);
    // The list is flat: `a , b`, @media, the `c` inside it, then `d`. That is why the rule left
    // open is found at index 3.
    QCOMPARE(sheet.rules.size(), std::size_t(4));
    const css::Rule &first = sheet.rules[0];
    QCOMPARE(first.prelude, std::string_view("a , b"));
    // begin skips the two leading spaces and blockBegin lies just after the brace. With `a` at
    // offset 2 and the brace at 7, blockBegin is 8 and the six characters cut out are `a , b{`.
    QCOMPARE(css.substr(first.begin, first.blockBegin - first.begin), std::string("a , b{"));
    QCOMPARE(first.block, std::string_view(" x : 1 ;y:2 "));
    // end is one past the closing brace, so the next rule starts right there with nothing skipped
    // or shared between them.
    QCOMPARE(css.substr(first.end, 1), std::string("@"));
    QCOMPARE(first.declarations.size(), std::size_t(2));
    // text keeps the white space between the separators so the source can be rebuilt exactly,
    // while name and value are the trimmed parts of that same stretch.
    QCOMPARE(first.declarations[0].text, std::string_view(" x : 1 "));
    QCOMPARE(first.declarations[0].name, std::string_view("x"));
    QCOMPARE(first.declarations[0].value, std::string_view("1"));
    QVERIFY(!first.declarations[0].last);
    QCOMPARE(first.declarations[1].text, std::string_view("y:2 "));
    QVERIFY(first.declarations[1].last);
    const css::Rule &media = sheet.rules[1];
    // An at-rule's range takes in its nested rules up to its own closing brace. Its text therefore
    // overlaps that of `c`, which is also listed; copying both ranges would write `c` twice.
    QCOMPARE(css.substr(media.begin, media.end - media.begin), std::string("@media s{c{z:3}}"));
    QCOMPARE(media.prelude, std::string_view("@media s"));
    const css::Rule &open = sheet.rules[3];
    QVERIFY(!open.closed);
    // Without a closing brace, end falls back to the length of the text, so cutting from begin to
    // end stays within bounds.
    QCOMPARE(open.end, css.size());
    QCOMPARE(open.block, std::string_view("w:4"));
}

// Expected texts read prefix|part|state followed by the declarations, so `|| width=9px` is the
// bare scrollbar pseudo-element with nothing before or after it. Surrounding @media queries come
// first, each list behind an at sign.
void TestCssReader::webkitRulesAsChromiumReadsThem_data()
{
    QTest::addColumn<QByteArray>("css");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char *name, const char *css, const char *expected) {
        QTest::newRow(name) << QByteArray(css) << QString::fromUtf8(expected);
    };
    row("comment after the pseudo-element", "::-webkit-scrollbar /* bar */ {width: 9px}",
        "|| width=9px");
    row("comment inside the value", "::-webkit-scrollbar-thumb{background: /* x */ #F00}",
        "|thumb| background=#F00");
    row("important left out", "::-webkit-scrollbar{display: none !important}", "|| display=none");
    row("brace in an earlier string", "p::before{content: \"}{\"} ::-webkit-scrollbar{width: 9px}",
        "|| width=9px");
    row("commented-out rule", "/* ::-webkit-scrollbar{width: 9px} */", "");
    row("inside @media, with its queries", "@media print{::-webkit-scrollbar{width: 9px}}",
        "@print || width=9px");
    // Query lists are kept from the outermost to the innermost. An @media without a condition
    // still adds an entry, an empty one, which prints as a lone at sign.
    row("inside nested @media",
        "@media screen{@media (min-width: 9px){html::-webkit-scrollbar{width: 9px}}} "
        "@media{::-webkit-scrollbar-corner{color: red}}",
        "@screen@(min-width: 9px) html|| width=9px; @ |corner| color=red");
    // Only @media may surround a rule that is read. Any other at-rule drops it, and the next row
    // shows that an @media in between does not bring it back.
    row("inside another at-rule", "@layer base{::-webkit-scrollbar{width: 9px}}", "");
    row("inside @media inside another at-rule",
        "@container (width > 1px){@media print{::-webkit-scrollbar{width: 9px}}}", "");
    // The dropped stretch ends with the outer block: the rule after it is read again, and carries
    // no queries left over from the @media inside.
    row("after a nested at-rule",
        "@supports (x: y){@media print{a{b: c}}} html::-webkit-scrollbar:hover{width: 9px}",
        "html||:hover width=9px");
    row("escaped part name", "::-webkit-scrollbar-\\74 humb{background: red}",
        "|thumb| background=red");
    row("block left open", "::-webkit-scrollbar{width: 9px", "|| width=9px");
}

// The WebKit rules read with what Chromium steps over: comments, strings, at-rule blocks.
void TestCssReader::webkitRulesAsChromiumReadsThem()
{
    QFETCH(QByteArray, css);
    QFETCH(QString, expected);
    const std::string html = "<style>" + css.toStdString() + "</style>";
    // The pair locates the style sheet inside html by offset and length: 7 is the length of
    // `<style>`, and the length of the CSS follows. Changing the opening tag above means changing
    // the 7.
    const std::vector<WebKitBarRule> rules
        = readWebKitBarRules(html, { { 7, static_cast<std::size_t>(css.size()) } });
    QStringList out;
    for (const WebKitBarRule &rule : rules) {
        QString line = QString::fromStdString(rule.prefix + "|" + rule.part + "|" + rule.state);
        if (!rule.media.empty()) {
            QString media;
            for (const std::string &queries : rule.media)
                media += QLatin1Char('@') + QString::fromStdString(queries);
            line = media + QLatin1Char(' ') + line;
        }
        for (const auto &[name, value] : rule.declarations)
            line += QLatin1Char(' ') + QString::fromStdString(name + "=" + value);
        out << line;
    }
    QCOMPARE(out.join(QLatin1String("; ")), expected);
}

namespace {

// A colour drawn source-over on an opaque background, as an 8-bit pixel.
QColor over(const QColor &colour, const QColor &background)
{
    const double a = colour.alphaF();
    const auto blend = [&](int c, int b) { return qRound(c * a + b * (1 - a)); };
    return QColor(blend(colour.red(), background.red()), blend(colour.green(), background.green()),
                  blend(colour.blue(), background.blue()));
}

// Allows one step of difference per channel, since two correct blends may round differently. Alpha
// is not compared; it shows through the two backgrounds instead.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 1 && qAbs(a.green() - b.green()) <= 1
        && qAbs(a.blue() - b.blue()) <= 1;
}

} // namespace

// The expected pixels were read off Chromium by tests/browser/css_colours_chromium.py.
void TestCssReader::colourValuesAsChromiumDrawsThem_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QColor>("onWhite");
    QTest::addColumn<QColor>("onBlack");
    QFile table(QStringLiteral(BROWSER_FIXTURES "/css-colours.tsv"));
    // On failure the macro returns from the function, so a table that cannot be opened is reported
    // as such and not as a run without rows.
    QVERIFY2(table.open(QIODevice::ReadOnly), "the table of colours read off Chromium");
    int rows = 0;
    while (!table.atEnd()) {
        const QString line = QString::fromUtf8(table.readLine()).trimmed();
        // A comment needs the space after the hash sign. Testing for the sign alone would also
        // throw away rows whose value is a colour such as #123.
        if (line.isEmpty() || line.startsWith(QLatin1String("# ")))
            continue;
        const QStringList columns = line.split(QLatin1Char('\t'));
        QCOMPARE(columns.size(), 3);
        QTest::newRow(qPrintable(columns[0]))
            << columns[0] << QColor::fromString(columns[1]) << QColor::fromString(columns[2]);
        ++rows;
    }
    // Guards against a table that opens but is empty or cut short, which would otherwise let the
    // test pass with hardly anything compared.
    QVERIFY(rows > 50);
}

void TestCssReader::colourValuesAsChromiumDrawsThem()
{
    QFETCH(QString, value);
    QFETCH(QColor, onWhite);
    QFETCH(QColor, onBlack);
    css::ColorContext context;
    // Any row that uses currentcolor depends on this colour, so the table has to be produced with
    // the same one.
    context.currentColor = QColor(0x33, 0xaa, 0x77);
    const std::optional<QColor> colour = css::parseColorValue(value.toStdString(), context);
    QVERIFY2(colour, "read as a colour");
    // Chromium blends a translucent colour outside sRGB before clipping it; the pane stores
    // colours clipped to 8 bits.
    if (value == QLatin1String("oklch(0.9 0.4 140 / 40%)")
        || value == QLatin1String("color(display-p3 0 1 0 / 0.5)"))
        QEXPECT_FAIL("", "a translucent colour beyond sRGB is clipped before blending", Continue);
    // Two backgrounds are needed to pin down colour and alpha together. On white alone, black at
    // half alpha and an opaque mid-grey both give 128; on black the first gives 0 and the second
    // stays 128. An expected failure set above applies to the next check to run, so no other check
    // may be put between it and the comparison below.
    const QColor white = over(*colour, Qt::white), black = over(*colour, Qt::black);
    QVERIFY2(near(white, onWhite) && near(black, onBlack),
             qPrintable(QStringLiteral("%1 (alpha %2) draws %3 on white, %4 on black")
                            .arg(colour->name(), QString::number(colour->alpha()), white.name(),
                                 black.name())));
}

void TestCssReader::notColours_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("five hex digits") << "#12345";
    QTest::newRow("hex letters beyond f") << "#ggg";
    // The comma form wants three numbers or three percentages. Several rows here are near misses
    // of valid colours, to hold the parser to the exact grammar and not to a lenient reading.
    QTest::newRow("legacy rgb mixing numbers and percentages") << "rgb(255, 50%, 0)";
    QTest::newRow("commas and spaces mixed") << "rgb(1 2, 3)";
    QTest::newRow("none in the legacy form") << "rgb(none, 0, 0)";
    QTest::newRow("legacy hsl without percentages") << "hsl(120, 100, 50)";
    QTest::newRow("slash without alpha") << "rgb(1 2 3 /)";
    QTest::newRow("two components") << "rgb(1 2)";
    QTest::newRow("hwb with commas") << "hwb(90, 20%, 30%)";
    QTest::newRow("unknown name") << "notacolour";
    QTest::newRow("two colours") << "red blue";
    QTest::newRow("color-mix without a space") << "color-mix(red, blue)";
    QTest::newRow("color-mix unknown space") << "color-mix(in cmyk, red, blue)";
    // The weights are shares of their sum, so a sum of zero leaves nothing to scale by and the
    // whole value is refused.
    QTest::newRow("color-mix weights summing to zero") << "color-mix(in srgb, red 0%, blue 0%)";
    // Choosing a way round the hue circle makes sense only in a space that has a hue; srgb has
    // none.
    QTest::newRow("color-mix hue method in a rectangular space")
        << "color-mix(in srgb longer hue, red, blue)";
    QTest::newRow("light-dark with one colour") << "light-dark(red)";
    QTest::newRow("color() in an unknown space") << "color(cmyk 1 0 0)";
    QTest::newRow("color() without its space") << "color(1 0 0)";
    QTest::newRow("color() with two components") << "color(srgb 1 0)";
    QTest::newRow("color() with an angle") << "color(srgb 1deg 0 0)";
    QTest::newRow("color() with commas") << "color(srgb, 1, 0, 0)";
    // Variables have to be replaced by substituteVariables() before a value is parsed as a colour.
    // One still in place is an error here, not a colour to be resolved later.
    QTest::newRow("a var() left in") << "var(--a)";
    QTest::newRow("empty") << "";
}

void TestCssReader::notColours()
{
    QFETCH(QString, value);
    const std::optional<QColor> colour = css::parseColorValue(value.toStdString());
    QVERIFY2(!colour, qPrintable(colour ? colour->name(QColor::HexArgb) : QString()));
}

// The default context takes the first colour and the dark scheme the second. The second is written
// as a function with spaces, so the arguments must be split at the top-level comma only.
void TestCssReader::lightDarkFollowsTheScheme()
{
    css::ColorContext context;
    QCOMPARE(css::parseColorValue("light-dark(#123456, rgb(250 240 230))", context),
             QColor(0x12, 0x34, 0x56));
    context.scheme = css::ColorScheme::Dark;
    QCOMPARE(css::parseColorValue("light-dark(#123456, rgb(250 240 230))", context),
             QColor(250, 240, 230));
}

void TestCssReader::variables_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected"); // "invalid": invalid at computed-value time
    QTest::newRow("plain") << "var(--thumb) var(--track)"
                           << "#123 rgb(1 2 3)";
    QTest::newRow("fallback unused") << "var(--thumb, red)"
                                     << "#123";
    QTest::newRow("fallback used") << "var(--missing, hsl(0 0% 50%))"
                                   << "hsl(0 0% 50%)";
    QTest::newRow("nested fallback") << "var(--missing, var(--thumb))"
                                     << "#123";
    // The text found for --pair holds var() itself and must be resolved in turn: first
    // `var(--thumb) var(--track)`, then `#123 rgb(1 2 3)`.
    QTest::newRow("variable made of variables") << "var(--pair)"
                                                << "#123 rgb(1 2 3)";
    QTest::newRow("missing without fallback") << "var(--missing)"
                                              << "invalid";
    QTest::newRow("cycle") << "var(--a)"
                           << "invalid";
    // The properties of a cycle are invalid, so the use falls back.
    QTest::newRow("cycle, the use's fallback taken") << "var(--a, red)"
                                                     << "red";
    QTest::newRow("not a custom property's name") << "var(thumb)"
                                                  << "invalid";
    QTest::newRow("no var()") << "red blue"
                              << "red blue";
}

void TestCssReader::variables()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    // --a and --b name each other to form the cycle the rows ask about. The transparent comparator
    // std::less<> lets find() take a string_view without building a string for each lookup.
    const std::map<std::string, std::string, std::less<>> properties {
        { "--thumb", "#123" },
        { "--track", "rgb(1 2 3)" },
        { "--pair", "var(--thumb) var(--track)" },
        { "--a", "var(--b)" },
        { "--b", "var(--a)" },
    };
    // Hands back the stored text as it is, var() included, and nullopt for an unknown name.
    // Following nested variables and stopping at a cycle is left to substituteVariables().
    const auto lookup = [&](std::string_view name) -> std::optional<std::string> {
        const auto found = properties.find(name);
        return found == properties.end() ? std::nullopt : std::optional(found->second);
    };
    // An empty result means the value is invalid as a whole, which the comparison below turns into
    // the word the table uses. Runs of white space are collapsed there first, so spacing left by a
    // substitution does not count.
    const std::optional<std::string> result = css::substituteVariables(value.toStdString(), lookup);
    // White space around a substitution is the browser's business, not the colour's.
    QCOMPARE(result ? QString::fromStdString(*result).simplified() : QStringLiteral("invalid"),
             expected);
}

// Only features whose answer is known in advance are settled: one that holds becomes `all`, one
// that fails `not all`. Size conditions must come out untouched, since they depend on the width at
// layout time.
void TestCssReader::mediaPreferences_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("expected");
    const QString sizes = QStringLiteral("@media (min-width: 600px){p{color:red}}");
    QTest::newRow("sizes left to the engine") << sizes << false << sizes;
    QTest::newRow("no at-rule") << "p{color:red}" << false << "p{color:red}";
    QTest::newRow("dark in a light pane") << "@media (prefers-color-scheme: dark){p{color:red}}"
                                          << false << "@media not all{p{color:red}}";
    QTest::newRow("dark in a dark pane") << "@media (prefers-color-scheme: dark){p{color:red}}"
                                         << true << "@media all{p{color:red}}";
    // In an `and` chain a condition that holds simply drops out, leaving `screen and (max-width:
    // 9px)`. The type and the size are still to be decided.
    QTest::newRow("light with a type and a size")
        << "@media screen and (prefers-color-scheme:light) and (max-width: 9px){p{}}" << false
        << "@media screen and (max-width: 9px){p{}}";
    // Each query of a list is settled on its own. Replacing the whole list because one query
    // failed would also lose `print`, which may still apply.
    QTest::newRow("a list: one query settled") << "@media print, (PREFERS-COLOR-SCHEME: DARK){p{}}"
                                               << false << "@media print, not all{p{}}";
    QTest::newRow("nested") << "@supports (color: red){@media (hover: none){p{}}}" << false
                            << "@supports (color: red){@media not all{p{}}}";
    QTest::newRow("pointer and hover hold")
        << "@media (hover) and (pointer: fine){p{}}" << false << "@media all{p{}}";
}

void TestCssReader::mediaPreferences()
{
    QFETCH(QString, sheet);
    QFETCH(bool, dark);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(css::settleMediaPreferences(sheet.toStdString(), { dark })),
             expected);
}

// What Chromium answers to the conditions pages test (checked in Chromium with CSS.supports()).
void TestCssReader::supportsAsChromium_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("supported");
    // The condition doubles as the row's name, so a failure shows directly which one was answered
    // differently.
    const auto row = [](const char *condition, bool supported) {
        QTest::newRow(condition) << QString::fromUtf8(condition) << supported;
    };
    // The program's own block for engines without the WebKit pseudo-elements.
    row("(not selector(::-webkit-scrollbar)) or (-moz-appearance: none)", false);
    row("not selector(::-webkit-scrollbar)", false);
    row("selector(::-webkit-scrollbar)", true);
    row("selector(::-webkit-scrollbar-thumb:hover)", true);
    row("selector(html::-webkit-scrollbar-thumb:window-inactive)", true);
    row("selector(::-webkit-scrollbarx)", false);
    row("selector(::-moz-selection)", false);
    row("selector(:-moz-focusring)", false);
    row("selector(:focus-visible)", true);
    row("selector(:has(> img))", true);
    // An unknown selector is not forgiven inside :is() here, even though :is() itself is known.
    row("selector(:is(:foo))", false);
    row("selector(a > b.c[d=e] ~ #f)", true);
    // The function takes a single selector. A list is refused even when each of its members would
    // be supported.
    row("selector(a, b)", false);
    row("(scrollbar-color: auto)", true);
    row("(scrollbar-color: red blue)", true);
    row("(scrollbar-color: rgb(0 0 0 / 50%) transparent)", true);
    row("(scrollbar-color: red)", false);
    row("(scrollbar-color: red nonsense)", false);
    row("(scrollbar-width: thin)", true);
    row("(scrollbar-width: 8px)", false);
    row("(scrollbar-gutter: stable both-edges)", true);
    row("(scrollbar-face-color: red)", false);
    row("(-moz-appearance: none)", false);
    row("(-ms-overflow-style: none)", false);
    row("(-webkit-appearance: none)", true);
    row("(color-scheme: light dark)", true);
    row("(color-scheme: only dark)", true);
    // `only` may stand at either end of the list but not between two schemes, so checking the
    // words one by one is not enough.
    row("(color-scheme: dark only light)", false);
    row("(display: grid)", true);
    row("(display: inline flow-root)", true);
    row("(display: subgrid)", false);
    row("(display: grid) and (not (display: inline-grid))", false);
    row("(display: flex) and (gap: 1rem)", true);
    row("(display: box) or (display: flex)", true);
    // Mixing `and` with `or` at one level needs parentheses. Without them the condition is
    // malformed and counts as false, although the last operand alone is supported.
    row("(display: flex) and (display: grid) or (color: red)", false);
    row("(backdrop-filter: blur(4px))", true);
    row("(backdrop-filter: wobble(4px))", false);
    row("(accent-color: auto)", true);
    row("(color: color-mix(in srgb, red, blue))", true);
    row("(color: light-dark(red, blue))", true);
    row("(color: notacolour)", false);
    // A value containing var() cannot be judged before substitution, so it is accepted unread. A
    // custom property, as in the next row, takes any value at all.
    row("(color: var(--x))", true);
    row("(--anything: at all)", true);
    row("((color: red))", true);
    row("not (color: red)", false);
    row("NOT (DISPLAY: GRID)", false);
    row("(unknown-property: 1)", false);
    row("display: grid", false);
    row("(display: grid", false);
    row("font-format(woff2)", true);
    row("font-tech(color-COLRv1)", true);
    row("whatever(1)", false);
    row("", false);
}

void TestCssReader::supportsAsChromium()
{
    QFETCH(QString, condition);
    QFETCH(bool, supported);
    QCOMPARE(css::supportsCondition(condition.toStdString()), supported);
}

// A condition that holds is replaced by the contents of its block, and one that fails vanishes
// with its block. The text around either must be left exactly as written.
void TestCssReader::supportsSettled_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *name, const char *sheet, const char *expected) {
        QTest::newRow(name) << QString::fromUtf8(sheet) << QString::fromUtf8(expected);
    };
    row("none", "p{color:red}", "p{color:red}");
    row("true: the block stands in its place", "a{}@supports (color: red){p{color:red}}b{}",
        "a{}p{color:red}b{}");
    row("false: taken out", "a{}@supports (-moz-appearance: none){p{color:red}}b{}", "a{}b{}");
    row("the program's own block",
        "@supports (not selector(::-webkit-scrollbar)) or (-moz-appearance: none){\n"
        "  html{scrollbar-color: red blue}\n}\n::-webkit-scrollbar{width: 9px}",
        "\n::-webkit-scrollbar{width: 9px}");
    // The contents of a true block are settled in turn: the inner condition fails and goes, and
    // only `b{}` is left of the outer block.
    row("nested in a true one", "@supports (color: red){@supports (x: y){a{}}b{}}", "b{}");
    row("in @media", "@media print{@supports selector(::-webkit-scrollbar){a{}}}",
        "@media print{a{}}");
    // The braces in the string and in the comment must not be counted. Otherwise the block would
    // seem to end early, and the wrong brace would be removed.
    row("braces in strings and comments",
        "@supports (color: red){p::before{content: \"}\"}/* } */}q{}",
        "p::before{content: \"}\"}/* } */q{}");
    row("left open", "@supports (color: red){p{}", "p{}");
    row("no block", "@supports (color: red);p{}", "p{}");
}

void TestCssReader::supportsSettled()
{
    QFETCH(QString, sheet);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(css::settleSupports(sheet.toStdString())), expected);
}

// Layers are settled by moving text: earlier layers come first and unlayered rules last, so that
// source order alone gives the cascade's order. Each moved rule ends with a line break, while a
// sheet without layers comes back unchanged.
void TestCssReader::layersSettled_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *name, const char *sheet, const char *expected) {
        QTest::newRow(name) << QString::fromUtf8(sheet) << QString::fromUtf8(expected);
    };
    row("none", "p{color:red}", "p{color:red}");
    row("unlayered rules after every layer", "a{x:1}@layer base{b{x:2}}c{x:3}",
        "b{x:2}\na{x:1}\nc{x:3}\n");
    // The statement fixes the order as two, one before either has a block, and leaves no text of
    // its own. Later blocks only fill the places already given.
    row("layers in the order first named", "@layer two, one;@layer one{a{x:1}}@layer two{b{x:2}}",
        "b{x:2}\na{x:1}\n");
    row("a layer's blocks gathered", "@layer a{p{x:1}}@layer b{q{x:2}}@layer a{r{x:3}}",
        "p{x:1}\nr{x:3}\nq{x:2}\n");
    // Nested `in` and dotted `t.in` are the same layer, so `a` and `c` are gathered. They come
    // before `b`, since a layer's own rules outweigh those of its sublayers.
    row("sublayers before the layer's own rules",
        "@layer t{@layer in{a{x:1}}b{x:2}}@layer t.in{c{x:3}}", "a{x:1}\nc{x:3}\nb{x:2}\n");
    // Nameless layers cannot be reopened, so the two blocks are not gathered as two blocks of one
    // name would be. Each stays at the place where it appears.
    row("each anonymous layer its own", "@layer{a{x:1}}@layer n{b{x:2}}@layer{c{x:3}}",
        "a{x:1}\nb{x:2}\nc{x:3}\n");
    // An @import counts only ahead of the style rules, so it has to stay in front even of the
    // layered ones.
    row("@import stays in front", "@import url(a.css);@layer l{p{x:1}}q{x:2}",
        "@import url(a.css);\np{x:1}\nq{x:2}\n");
    row("@media kept whole", "@media print{a{x:1}}@layer l{@media screen{b{x:2}}}",
        "@media screen{b{x:2}}\n@media print{a{x:1}}\n");
    row("case of the at-keyword", "a{x:1}@LAYER l{b{x:2}}", "b{x:2}\na{x:1}\n");
    row("left open", "a{x:1}@layer l{b{x:2}", "b{x:2}\na{x:1}\n");
    // The missing brace is added because the rule no longer ends the text once it has moved. Left
    // open, `b{x:2` would swallow the `a{x:1}` now standing after it. The next row needs two
    // braces, for the rule and for its @media.
    row("its last rule left open", "a{x:1}@layer l{b{x:2", "b{x:2}\na{x:1}\n");
    row("an @media left open", "@layer l{@media print{b{x:2", "@media print{b{x:2}}\n");
}

// The cascade's order of layers, as Chromium weighs them on a page of its own
// (unlayered rules last, layers by their first name, sublayers first).
void TestCssReader::layersSettled()
{
    QFETCH(QString, sheet);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(css::settleLayers(sheet.toStdString())), expected);
}

void TestCssReader::containerQueriesTakenOut_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *name, const char *sheet, const char *expected) {
        QTest::newRow(name) << QString::fromUtf8(sheet) << QString::fromUtf8(expected);
    };
    row("none", "p{color:red}", "p{color:red}");
    row("taken out with what it holds", "a{}@container (min-width: 1px){p{x:1}}b{}", "a{}b{}");
    row("named", "@container card (width > 0){p{x:1}}b{}", "b{}");
    row("in @media", "@media screen{@container (width > 0){p{}}q{}}", "@media screen{q{}}");
    // The at-keyword is matched whatever its case, and the search goes on after each block taken
    // out.
    row("two", "@container (a){p{}}x{}@CONTAINER (b){q{}}", "x{}");
    row("in a string stays", "p::after{content:\"@container\"}",
        "p::after{content:\"@container\"}");
}

void TestCssReader::containerQueriesTakenOut()
{
    QFETCH(QString, sheet);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(css::withoutContainerQueries(sheet.toStdString())), expected);
}

// The text may be a style sheet or HTML with style attributes. What counts is a declaration of
// container or container-type, so the at-rule @container, the longer name my-container and the
// class .container must not match.
void TestCssReader::queryContainersNamed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("named");
    QTest::newRow("container-type") << "html{container-type: inline-size}" << true;
    QTest::newRow("the shorthand") << "main{ container : card / size }" << true;
    QTest::newRow("in a style attribute") << "<div style=\"container-type:size\">" << true;
    QTest::newRow("only queries") << "@container (width > 0){p{}}" << false;
    QTest::newRow("a longer property") << "p{my-container: x}" << false;
    QTest::newRow("a class name") << ".container{color:red}" << false;
    QTest::newRow("nothing") << "" << false;
}

void TestCssReader::queryContainersNamed()
{
    QFETCH(QString, text);
    QFETCH(bool, named);
    QCOMPARE(css::namesQueryContainer(text.toStdString()), named);
}

// Runs the tests under a QCoreApplication, without a display; QColor needs no GUI application. The
// moc output is included after the class because a class with Q_OBJECT in a source file must be
// fully declared before it.
QTEST_GUILESS_MAIN(TestCssReader)
#include "tst_cssreader.moc"
