// SPDX-License-Identifier: MIT
#include "htmlview/page/PageSanitizer.h"

#include <QByteArray>
#include <QString>
#include <QTest>

using namespace htmlview;

namespace {

// What the sanitizer writes for a page: the parser always supplies html, head and body.
QByteArray document(const QByteArray &head, const QByteArray &body)
{
    // Both arguments are pasted in as they stand, so callers pass text already in its written,
    // escaped form.
    return "<html><head>" + head + "</head><body>" + body + "</body></html>";
}

// Converts the std::string result to QByteArray so that rows compare exact bytes. Author styles
// are kept unless a test asks otherwise.
QByteArray sanitized(const QByteArray &page, bool keepAuthorStyles = true)
{
    return QByteArray::fromStdString(htmlview::sanitizer::sanitizePage(page, keepAuthorStyles));
}

} // namespace

// Qt Test pairs slots by name: a slot ending in _data fills a table, and the slot without the
// suffix then runs once for each row. A renamed slot must keep its partner's name. The class is
// declared in a .cpp file, so its moc output has to be included at the end.
class TestPageSanitizer : public QObject
{
    Q_OBJECT

private slots:
    void pageTextDecoding_data();
    void pageTextDecoding();
    void pageIsCutAtWholeCharacters_data();
    void pageIsCutAtWholeCharacters();
    void oversizedPageStaysUtf8();

    void nestingIsBounded_data();
    void nestingIsBounded();
    void nestingBoundsAtSmallDepths_data();
    void nestingBoundsAtSmallDepths();

    void costlySelectorsAreDropped_data();
    void costlySelectorsAreDropped();

    void pageIsWrittenOutSafely_data();
    void pageIsWrittenOutSafely();
    void longAttributeValuesAreCut();
    void deepStructuresAreBounded_data();
    void deepStructuresAreBounded();
    void layoutCostIsBounded_data();
    void layoutCostIsBounded();
    void layoutModeFollowsDocumentType_data();
    void layoutModeFollowsDocumentType();
};

// The rows pin down the order of decisions: a byte-order mark decides first, then text that is
// valid UTF-8 throughout is taken as such, and anything else is read as Windows-1252.
void TestPageSanitizer::pageTextDecoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9") << QStringLiteral("caf\u00E9");
    // The literal is split because a hex escape takes every hex digit that follows: \xBFcaf would
    // be read as one escape.
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                              "caf\xC3\xA9")
                                                << QStringLiteral("caf\u00E9");
    // 0x93 and 0x94 are continuation bytes without a lead, so the text is not UTF-8. In
    // Windows-1252 they are the curly double quotes.
    QTest::newRow("Windows-1252") << QByteArray("\x93quoted\x94 caf\xE9")
                                  << QStringLiteral("\u201Cquoted\u201D caf\u00E9");
    // The explicit length is needed because the text holds zero bytes; without it the QByteArray
    // would end at the first one.
    QTest::newRow("UTF-16 little-endian")
        << QByteArray("\xFF\xFEo\0k\0", 6) << QStringLiteral("ok");
    QTest::newRow("NUL characters") << QByteArray("a\0b", 3) << QStringLiteral("a\uFFFDb");

    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("UTF-8 beyond the basic plane")
        << QByteArray("\xF0\x9F\x98\x80") << QStringLiteral("\U0001F600");
    // With the mark the text is UTF-8 whatever follows: a bad byte becomes one replacement
    // character instead of the whole text turning into Windows-1252.
    QTest::newRow("byte-order mark wins over a bad byte") << QByteArray("\xEF\xBB\xBF"
                                                                        "caf\xE9")
                                                          << QStringLiteral("caf\uFFFD");
    // The bytes 20 AC give U+20AC here, and the next row stores the same character as AC 20.
    // Reading either with the wrong byte order would give U+AC20, a mistake that shows clearly.
    QTest::newRow("UTF-16 big-endian")
        << QByteArray("\xFE\xFF\x20\xAC\0k", 6) << QStringLiteral("\u20ACk");
    QTest::newRow("UTF-16 little-endian, not ASCII")
        << QByteArray("\xFF\xFE\xAC\x20", 4) << QStringLiteral("\u20AC");
    // The two zero bytes are one code unit, so they become one replacement character, not two.
    QTest::newRow("NUL in UTF-16") << QByteArray("\xFF\xFE\0\0x\0", 6) << QStringLiteral("\uFFFDx");
    QTest::newRow("NUL in Windows-1252")
        << QByteArray("\0\xE9", 2) << QStringLiteral("\uFFFD\u00E9");
    // One bad byte makes the whole text Windows-1252, valid sequences before it included.
    QTest::newRow("UTF-8 and a bad byte")
        << QByteArray("\xC3\xA9 \xE9") << QStringLiteral("\u00C3\u00A9 \u00E9");
    QTest::newRow("Windows-1252 high range")
        << QByteArray("\x80\x8A\x9F") << QStringLiteral("\u20AC\u0160\u0178");
    // Windows-1252 assigns no characters to these bytes. They become replacement characters rather
    // than control characters with the same numbers.
    QTest::newRow("Windows-1252 holes")
        << QByteArray("\x81\x8D\x90") << QStringLiteral("\uFFFD\uFFFD\uFFFD");
    QTest::newRow("Latin-1 part of Windows-1252")
        << QByteArray("\xA0\xFF") << QStringLiteral("\u00A0\u00FF");
    // A sequence cut off at the end is an error too, not text held back for more bytes.
    QTest::newRow("truncated two-byte sequence at the end")
        << QByteArray("caf\xC3") << QStringLiteral("caf\u00C3");
    // Each byte of the unfinished sequence is read on its own: E2 is U+00E2 and 82 is the low
    // quote U+201A.
    QTest::newRow("truncated three-byte sequence at the end")
        << QByteArray("x\xE2\x82") << QStringLiteral("x\u00E2\u201A");
}

void TestPageSanitizer::pageTextDecoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // fromStdString reads its input as UTF-8, so the comparison also checks the encoding of what
    // decodeToUtf8 returns.
    QCOMPARE(QString::fromStdString(htmlview::sanitizer::decodeToUtf8(bytes)), text);
}

// maxBytes is a limit in bytes, and head is the part of the page that remains. When the limit
// splits a UTF-8 sequence, the started sequence goes too, so the result can be shorter than the
// limit.
void TestPageSanitizer::pageIsCutAtWholeCharacters_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QByteArray>("head");

    // Byte 0 is the a, bytes 1 to 3 are the euro sign and byte 4 is the b. The b stands in its own
    // literal so that it is not read as part of the hex escape.
    const QByteArray euro("a\xE2\x82\xAC"
                          "b");
    const QByteArray smiley("a\xF0\x9F\x98\x80"
                            "b");
    // A page within the limit is not cut at all, so its unfinished last sequence stays. Tidying
    // the end happens just when bytes are removed.
    QTest::newRow("short page untouched, even a cut sequence")
        << QByteArray("ab\xC3") << 10 << QByteArray("ab\xC3");
    QTest::newRow("page of exactly the size") << QByteArray("ab\xC3") << 3 << QByteArray("ab\xC3");
    QTest::newRow("ASCII cut") << QByteArray("abcdef") << 4 << QByteArray("abcd");
    // The first three bytes end in the lead byte C3, whose partner lies beyond the limit. Dropping
    // it leaves two bytes.
    QTest::newRow("two-byte sequence cut after its lead")
        << QByteArray("ab\xC3\xA9z") << 3 << QByteArray("ab");
    QTest::newRow("two-byte sequence whole")
        << QByteArray("ab\xC3\xA9z") << 4 << QByteArray("ab\xC3\xA9");
    // Limits 2 and 3 both fall inside the euro sign and go back to the single byte before it.
    // Limit 4 ends right behind the sign and keeps it.
    QTest::newRow("three-byte sequence cut after one") << euro << 2 << QByteArray("a");
    QTest::newRow("three-byte sequence cut after two") << euro << 3 << QByteArray("a");
    QTest::newRow("three-byte sequence whole") << euro << 4 << euro.left(4);
    // The smiley fills bytes 1 to 4. A limit of 4 would keep three of its four bytes, so all of
    // them go.
    QTest::newRow("four-byte sequence cut after three") << smiley << 4 << QByteArray("a");
    QTest::newRow("four-byte sequence whole") << smiley << 5 << smiley.left(5);
    // A Windows-1252 letter looks like a lead byte: cutting may cost that one character.
    QTest::newRow("Windows-1252 letter at the cut")
        << QByteArray("ab\xE9\xE9") << 3 << QByteArray("ab");
    QTest::newRow("nothing to keep") << QByteArray("abc") << 0 << QByteArray();
}

void TestPageSanitizer::pageIsCutAtWholeCharacters()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, maxBytes);
    QFETCH(QByteArray, head);
    QCOMPARE(htmlview::sanitizer::truncatePage(bytes, maxBytes), head);
}

void TestPageSanitizer::oversizedPageStaysUtf8()
{
    // An e-acute in the body and one straddling the size limit: the cut one goes, the other
    // still reads as UTF-8, and nothing after the limit is shown.
    QByteArray page = "<p>caf\xC3\xA9 ";
    // Fills the page to one byte below the limit. The lead byte C3 is then the last byte inside it
    // and A9 the first one outside.
    page += QByteArray(htmlview::sanitizer::maxPageBytes - page.size() - 1, 'x');
    page += "\xC3\xA9tail";
    // Checks the setup itself: if the sequence did not straddle the limit, the checks below would
    // prove nothing.
    QCOMPARE(page.indexOf("\xC3\xA9tail"), htmlview::sanitizer::maxPageBytes - 1);

    const QByteArray html = sanitized(page);
    // A lone lead byte left at the cut would make the page invalid UTF-8. The whole page would
    // then be read as Windows-1252, and this e-acute would come out as two characters.
    QVERIFY(html.contains("<p>caf\xC3\xA9 xxx"));
    QVERIFY(html.endsWith("xxx</p></body></html>"));
    QVERIFY(!html.contains("tail"));
}

// These rows run with the real limit. The first exceeds it; the others hold thousands of start
// tags that add little or no depth, so they must come back byte for byte.
void TestPageSanitizer::nestingIsBounded_data()
{
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<int>("startTagsKept"); // -1: the text comes back unchanged

    const int limit = htmlview::sanitizer::maxEstimatedDepth;
    // All divs stay open, so the first ones up to the limit are kept and the last 100 start tags
    // go. The text behind them stays.
    QTest::newRow("nested blocks")
        << QByteArray("<div class='a'>").repeated(limit + 100) + "text" << limit;
    QTest::newRow("paragraphs close each other") << QByteArray("<p>x").repeated(2000) << -1;
    QTest::newRow("list items close each other")
        << "<ul>" + QByteArray("<li>x").repeated(2000) << -1;
    // Each td ends the one before it, so the depth stays at three: table, tr and td.
    QTest::newRow("cells close each other, tables nest")
        << "<table><tr>" + QByteArray("<td>x").repeated(2000) << -1;
    QTest::newRow("void elements") << QByteArray("<br><img src=x>").repeated(2000) << -1;
    QTest::newRow("closed elements") << QByteArray("<span>x</span>").repeated(2000) << -1;
    // The content of a script runs as raw text to its end tag, so the div tags in it open nothing.
    QTest::newRow("tags inside a script are text")
        << "<script>" + QByteArray("<div>").repeated(2000) + "</script>" << -1;
}

void TestPageSanitizer::nestingIsBounded()
{
    QFETCH(QByteArray, html);
    QFETCH(int, startTagsKept);
    const std::string bounded = htmlview::sanitizer::boundNesting(
        html.toStdString(), htmlview::sanitizer::maxEstimatedDepth);
    if (startTagsKept < 0) {
        QCOMPARE(QByteArray::fromStdString(bounded), html);
        return;
    }
    // The row that gets here has no end tags, so counting the start tags gives the depth that is
    // left.
    QCOMPARE(QByteArray::fromStdString(bounded).count("<div"), startTagsKept);
    QVERIFY(QByteArray::fromStdString(bounded).endsWith("text"));
}

// Small limits make each rule for opening and closing levels visible in a short text. A start tag
// that would go past maxDepth is removed, while text and end tags stay.
void TestPageSanitizer::nestingBoundsAtSmallDepths_data()
{
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<int>("maxDepth");
    QTest::addColumn<QByteArray>("bounded");

    QTest::newRow("at the limit") << QByteArray("<div><div>x</div></div>") << 2
                                  << QByteArray("<div><div>x</div></div>");
    // The third start tag goes but its end tag stays, which leaves one end tag more than there are
    // start tags.
    QTest::newRow("one over the limit") << QByteArray("<div><div><div>x</div></div></div>") << 2
                                        << QByteArray("<div><div>x</div></div></div>");
    // b takes the only level, so the i and u start tags go. Their end tags remain in the output,
    // and the text between them is untouched.
    QTest::newRow("text of dropped tags stays")
        << QByteArray("<b>1<i>2<u>3</u>4</i>5</b>") << 1 << QByteArray("<b>123</u>4</i>5</b>");
    QTest::newRow("no depth at all") << QByteArray("<b>x</b>") << 0 << QByteArray("x</b>");
    QTest::newRow("unclosed tags stay open") << QByteArray("<b><i>x") << 1 << QByteArray("<b>x");
    QTest::newRow("a closing tag frees its level")
        << QByteArray("<i></i><i><b>x") << 2 << QByteArray("<i></i><i><b>x");
    // The end tag of i closes b as well, so the depth is back at zero and both s and u fit within
    // two levels.
    QTest::newRow("a closing tag closes what is open inside")
        << QByteArray("<i><b></i><s><u>x") << 2 << QByteArray("<i><b></i><s><u>x");
    // No b is open, so its end tag frees nothing. i still holds the only level and the following b
    // is dropped.
    QTest::newRow("a stray closing tag closes nothing")
        << QByteArray("<i></b><b>x") << 1 << QByteArray("<i></b>x");
    QTest::newRow("tag names are case-insensitive")
        << QByteArray("<I></i><B>x") << 1 << QByteArray("<I></i><B>x");
    // HTML has no self-closing syntax for ordinary elements: the parser keeps them open.
    QTest::newRow("self-closing syntax does not close")
        << QByteArray("<div/><div/>x") << 1 << QByteArray("<div/>x");
    QTest::newRow("void elements never stay open")
        << QByteArray("<br><IMG src=x><hr/><wbr><b>x") << 1
        << QByteArray("<br><IMG src=x><hr/><wbr><b>x");
    // The quoted text belongs to the b tag. If the i in it counted, u would be the third level and
    // would be dropped.
    QTest::newRow("a quoted > does not end the tag")
        << QByteArray("<b title='><i>'>x<u>y") << 2 << QByteArray("<b title='><i>'>x<u>y");
    // The comment ends at its closing dashes, not at the first >, so the b in it takes no level
    // and i gets the only one.
    QTest::newRow("comments hold no tags")
        << QByteArray("<!-- > <b> --><i>x") << 1 << QByteArray("<!-- > <b> --><i>x");
    // Unlike a comment, this declaration ends at the > of what looks like a b tag. The second > is
    // text, and i takes the only level.
    QTest::newRow("declarations end at their first >")
        << QByteArray("<!x <b>><i>y") << 1 << QByteArray("<!x <b>><i>y");
    // A < followed by a space starts no tag, so it stays. The real i tag is one level too deep and
    // goes.
    QTest::newRow("a lone < is text") << QByteArray("<b>a < b<i>x") << 1 << QByteArray("<b>a < bx");
    QTest::newRow("raw text holds no tags") << QByteArray("<script><b><i></SCRIPT><u>x") << 1
                                            << QByteArray("<script><b><i></SCRIPT><u>x");
    // The style tag is kept although b already fills the only level, so a raw text element is not
    // dropped for depth. After its end b is still open, and i goes.
    QTest::newRow("the end of raw text is found in any case")
        << QByteArray("<b><style></STYLE><i>x") << 1 << QByteArray("<b><style></STYLE>x");
    // Without an end tag the raw text never stops, so the i is content of the textarea and stays
    // even at the full limit.
    QTest::newRow("an unclosed raw text element runs to the end")
        << QByteArray("<b><textarea><i>") << 1 << QByteArray("<b><textarea><i>");
    QTest::newRow("everything after plaintext is text")
        << QByteArray("<plaintext><b><i>x") << 1 << QByteArray("<plaintext><b><i>x");
    QTest::newRow("paragraphs close each other")
        << QByteArray("<p>a<p>b<p>c") << 1 << QByteArray("<p>a<p>b<p>c");
    // The button shields the outer paragraph from being closed. p and button fill both levels, and
    // the second p would be the third.
    QTest::newRow("a paragraph does not close through a button")
        << QByteArray("<p><button><p>x") << 2 << QByteArray("<p><button>x");
    QTest::newRow("terms and definitions close each other")
        << QByteArray("<dl><dt>a<dd>b<dt>c") << 2 << QByteArray("<dl><dt>a<dd>b<dt>c");
    // The inner table starts a new scope, so the outer cell stays open behind it and the second td
    // would be the third level.
    QTest::newRow("a cell does not close through a table")
        << QByteArray("<td><table><td>x") << 2 << QByteArray("<td><table>x");
    QTest::newRow("header and data cells close each other")
        << QByteArray("<td>a<th>b<td>c") << 1 << QByteArray("<td>a<th>b<td>c");
    // A new option ends the open one and reuses its level. The optgroup does not end it in this
    // estimate, so it would be the third level and is dropped.
    QTest::newRow("options close each other") << QByteArray("<select><option>a<option>b<optgroup>")
                                              << 2 << QByteArray("<select><option>a<option>b");
    QTest::newRow("an option does not close through its select")
        << QByteArray("<option><select><option>x") << 2 << QByteArray("<option><select>x");
}

void TestPageSanitizer::nestingBoundsAtSmallDepths()
{
    QFETCH(QByteArray, html);
    QFETCH(int, maxDepth);
    QFETCH(QByteArray, bounded);
    QCOMPARE(
        QByteArray::fromStdString(htmlview::sanitizer::boundNesting(html.toStdString(), maxDepth)),
        bounded);
}

// A rule survives when each of its selectors has at most four descendant steps and eight
// compounds, its list has at most 256 selectors, brackets nest at most three deep and the text
// before its brace is at most 4096 bytes. The surviving text is compared byte for byte, spaces
// included.
void TestPageSanitizer::costlySelectorsAreDropped_data()
{
    QTest::addColumn<QByteArray>("css");
    QTest::addColumn<QByteArray>("kept");

    QTest::newRow("plain rules stay") << QByteArray("body{color:red} p, td > b {margin:0}")
                                      << QByteArray("body{color:red} p, td > b {margin:0}");
    // Six names separated by spaces make five descendant steps, one too many. The space behind the
    // dropped rule belongs to the next rule and stays.
    QTest::newRow("many descendant steps go")
        << QByteArray("a b c d e f {color:red} p{margin:0}") << QByteArray(" p{margin:0}");
    QTest::newRow("child steps are cheap")
        << QByteArray("a>b>c>d>e>f{color:red}") << QByteArray("a>b>c>d>e>f{color:red}");
    // Nine compounds are one over the limit, even though none of the steps between them is a
    // descendant step.
    QTest::newRow("very long compound chains go")
        << QByteArray("a>b>c>d>e>f>g>h>i{color:red}q{x:y}") << QByteArray("q{x:y}");
    // A rule is kept or dropped as a whole, so the harmless p goes with the costly selector beside
    // it.
    QTest::newRow("one costly selector takes its rule along")
        << QByteArray("p, a b c d e f{color:red}") << QByteArray();
    QTest::newRow("braces in comments and strings")
        << QByteArray("/* { */ p:before{content:\"}\"} q{x:y}")
        << QByteArray("/* { */ p:before{content:\"}\"} q{x:y}");
    // Rules inside a block are filtered one by one. The braces of the media block stay in place
    // around what is left.
    QTest::newRow("inside media blocks") << QByteArray("@media screen{a b c d e f{x:y} p{x:y}}")
                                         << QByteArray("@media screen{ p{x:y}}");
    QTest::newRow("the preview page's own")
        << QByteArray("\r\n  body{\r\n  scrollbar-base-color: #D4D0C8;\r\n  }\r\n  ")
        << QByteArray("\r\n  body{\r\n  scrollbar-base-color: #D4D0C8;\r\n  }\r\n  ");

    // Each bound at the limit and one past it.
    QTest::newRow("four descendant steps stay")
        << QByteArray("a b c d e{x:y}") << QByteArray("a b c d e{x:y}");
    QTest::newRow("eight compounds stay")
        << QByteArray("a>b>c>d>e>f>g>h{x:y}") << QByteArray("a>b>c>d>e>f>g>h{x:y}");
    QTest::newRow("spaces around child combinators are no descendant steps")
        << QByteArray("a > b ~ c + d > e > f{x:y}") << QByteArray("a > b ~ c + d > e > f{x:y}");
    // Each selector has four descendant steps. Added up they would be eight, so the count has to
    // start again at the comma.
    QTest::newRow("each selector of a list counts on its own")
        << QByteArray("a b c d e, f g h i j{x:y}") << QByteArray("a b c d e, f g h i j{x:y}");
    QTest::newRow("256 selectors in a list stay")
        << QByteArray("p,").repeated(255) + "p{x:y}" << QByteArray("p,").repeated(255) + "p{x:y}";
    QTest::newRow("257 selectors in a list go")
        << QByteArray("p,").repeated(256) + "p{x:y}q{}" << QByteArray("q{}");
    QTest::newRow("three nested brackets stay")
        << QByteArray(":not(:not(:not(a))){x:y}") << QByteArray(":not(:not(:not(a))){x:y}");
    // The two opening brackets of :not and the square one make three. The bracket in the quoted
    // value is counted as the fourth, so the rule goes.
    QTest::newRow("four nested brackets go")
        << QByteArray(":not(:not([x=\"(\"])){x:y}q{}") << QByteArray("q{}");
    QTest::newRow("spaces inside brackets are no steps")
        << QByteArray("[title='a b c d e f g h i'] b{x:y}")
        << QByteArray("[title='a b c d e f g h i'] b{x:y}");
    // The p and 4095 spaces make exactly 4096 bytes. Trailing spaces count towards the length but
    // are no descendant steps, as nothing follows them.
    QTest::newRow("a selector at the length limit stays") << "p" + QByteArray(4095, ' ') + "{x:y}"
                                                          << "p" + QByteArray(4095, ' ') + "{x:y}";
    QTest::newRow("a selector over the length limit goes")
        << "p" + QByteArray(4096, ' ') + "{x:y}q{}" << QByteArray("q{}");
    QTest::newRow("an at-rule's prelude is no selector")
        << QByteArray("@media a b c d e f g h i j{p{x:y}}")
        << QByteArray("@media a b c d e f g h i j{p{x:y}}");
    // The name and its space add seven bytes to the 4096, so the prelude is too long. The whole
    // block goes with it, the cheap p rule included.
    QTest::newRow("an at-rule's prelude over the length limit goes")
        << "@media " + QByteArray(4096, 'a') + "{p{x:y}}q{}" << QByteArray("q{}");
    // The semicolon ends the import, so the next selector is measured by itself. Just that rule
    // goes, along with the space in front of it.
    QTest::newRow("a statement at-rule ends at its semicolon")
        << QByteArray("@import url(x); a b c d e f{x:y} q{}") << QByteArray("@import url(x); q{}");

    // Where a dropped rule ends.
    QTest::newRow("a brace in a string inside a dropped block")
        << QByteArray("a b c d e f{content:'}'} p{x:y}") << QByteArray(" p{x:y}");
    QTest::newRow("a brace in a comment inside a dropped block")
        << QByteArray("a b c d e f{/* } */x:y} p{x:y}") << QByteArray(" p{x:y}");
    // Braces are counted while skipping: the one behind y closes the inner block, and the next one
    // ends the dropped rule.
    QTest::newRow("blocks nested in a dropped block")
        << QByteArray("a b c d e f{x{y}z} p{x:y}") << QByteArray(" p{x:y}");
    // The CSS text is '\'}'. The backslash keeps the second quote from ending the string, so the
    // brace behind it is still content.
    QTest::newRow("an escaped quote inside a dropped block")
        << QByteArray("a b c d e f{content:'\\'}'} p{x:y}") << QByteArray(" p{x:y}");
    // The quote is never closed. Ending the string at the line break lets the brace on the next
    // line close the block; otherwise the p rule would be swallowed too.
    QTest::newRow("a string ends at a line break")
        << QByteArray("a b c d e f{content:'x\n} p{x:y}") << QByteArray(" p{x:y}");
    // With no closing brace the dropped rule reaches to the end of the sheet.
    QTest::newRow("a dropped rule without its closing brace")
        << QByteArray("p{} a b c d e f{x:y") << QByteArray("p{}");
    QTest::newRow("a comment in front of a dropped rule goes with it")
        << QByteArray("p{}/* note */a b c d e f{x:y}") << QByteArray("p{}");
    // Everything behind the comment opener is comment, so there is no selector to measure and no
    // block to drop.
    QTest::newRow("an unclosed comment is kept")
        << QByteArray("p{x:y} /* a b c d e f{") << QByteArray("p{x:y} /* a b c d e f{");
}

void TestPageSanitizer::costlySelectorsAreDropped()
{
    QFETCH(QByteArray, css);
    QFETCH(QByteArray, kept);
    QCOMPARE(QByteArray::fromStdString(htmlview::sanitizer::filterStyleSheet(css.toStdString())),
             kept);
}

// Each row gives the complete output, so an element, attribute or space too many fails as well as
// one that is missing.
void TestPageSanitizer::pageIsWrittenOutSafely_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("keepAuthorStyles");
    QTest::addColumn<QByteArray>("html");

    // The parser decodes the entities and the writer escapes the characters again. Double quotes
    // need no escape in text, only in attribute values.
    QTest::newRow("text is escaped") << QByteArray("a &amp; b &lt;i&gt; \"q\"") << true
                                     << document({}, "a &amp; b &lt;i&gt; \"q\"");
    QTest::newRow("attribute values are escaped")
        << QByteArray("<a title='x\"y&lt;z>&amp;'>t</a>") << true
        << document({}, "<a title=\"x&quot;y&lt;z&gt;&amp;\">t</a>");
    QTest::newRow("event attributes go") << QByteArray("<b ONCLICK=x onmouseover='y' title=t>b</b>")
                                         << true << document({}, "<b title=\"t\">b</b>");
    // A name holding < is dropped with its value, while hyphen, underscore, colon, dot and letters
    // are accepted.
    QTest::newRow("attributes with odd names go")
        << QByteArray("<b x<y=1 data-a_b:c.d=2>b</b>") << true
        << document({}, "<b data-a_b:c.d=\"2\">b</b>");
    // Values are held between -100000 and 100000. The last number has 24 digits, too many for a
    // 64-bit integer, and must end at the limit instead of wrapping around.
    QTest::newRow("numbers are clamped")
        << QByteArray("<img width=99999999 height=-99999999 border=123456789012345678901234>")
        << true << document({}, "<img width=\"100000\" height=\"-100000\" border=\"100000\">");
    // The unit behind a number survives clamping: 200000.5px becomes 100000px and 12.5% becomes
    // 12%. Leading spaces and a plus sign are not written back.
    QTest::newRow("units stay, fractions go")
        << QByteArray("<img width='200000.5px' height='12.5%' hspace=' +7'>") << true
        << document({}, "<img width=\"100000px\" height=\"12%\" hspace=\"7\">");
    QTest::newRow("numbers in range and words stay")
        << QByteArray("<img width=100000 height=auto vspace=-3>") << true
        << document({}, "<img width=\"100000\" height=\"auto\" vspace=\"-3\">");
    QTest::newRow("only numeric attributes are clamped")
        << QByteArray("<b title=99999999 size=99999999>b</b>") << true
        << document({}, "<b title=\"99999999\" size=\"100000\">b</b>");
    // A column span is held between 1 and 1000, a row span between 1 and 65534. The tbody in the
    // result comes from the parser.
    QTest::newRow("spans keep their own ranges, a row span at least 1")
        << QByteArray("<table><tr><td colspan=0 rowspan=-3>a</td>"
                      "<td colspan=5000 rowspan=70000>b</td></tr></table>")
        << true
        << document({},
                    "<table><tbody><tr><td colspan=\"1\" rowspan=\"1\">a</td>"
                    "<td colspan=\"1000\" rowspan=\"65534\">b</td></tr></tbody></table>");
    // These elements go with everything in them, unlike unknown elements, which lose their tags
    // but keep their text.
    QTest::newRow("scripts and their kind go")
        << QByteArray("x<script>s()</script><noscript>n</noscript><iframe>i</iframe>"
                      "<noframes>f</noframes><template>t</template>y")
        << true << document({}, "xy");
    QTest::newRow("comments go") << QByteArray("a<!-- c -->b<!---->") << true << document({}, "ab");
    // The parser takes the content of xmp as plain text, but a pre is parsed again as markup. The
    // b tag in it must therefore be written escaped.
    QTest::newRow("raw text containers become pre")
        << QByteArray("<xmp><b>&</xmp><listing>l</listing>") << true
        << document({}, "<pre>&lt;b&gt;&amp;</pre><pre>l</pre>");
    QTest::newRow("void elements are not closed")
        << QByteArray("a<br>b<hr>") << true << document({}, "a<br>b<hr>");
    QTest::newRow("elements the engine does not know lose their tags")
        << QByteArray("<foo>a</foo><svg><g>b</g></svg>") << true << document({}, "ab");
    // The sheet goes through the selector filter, which removes the rule with five descendant
    // steps. The style attribute is written unchanged.
    QTest::newRow("author styles stay, filtered")
        << QByteArray("<style>a b c d e f{x:y}p{color:red}</style><p style='color:blue'>x") << true
        << document("<style>p{color:red}</style>", "<p style=\"color:blue\">x</p>");
    QTest::newRow("without author styles, style elements and attributes go")
        << QByteArray("<style>p{color:red}</style><p style='color:blue' title=t>x") << false
        << document({}, "<p title=\"t\">x</p>");
    // The exclamation mark is taken out and the word stays joined to the value. The result is no
    // valid display value, so CSS ignores the declaration.
    QTest::newRow("the root's style loses its !important")
        << QByteArray("<html style='display:inline!important'>x") << true
        << QByteArray("<html style=\"display:inlineimportant\"><head></head><body>x</body></html>");
}

void TestPageSanitizer::pageIsWrittenOutSafely()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, keepAuthorStyles);
    QFETCH(QByteArray, html);
    QCOMPARE(sanitized(page, keepAuthorStyles), html);
}

void TestPageSanitizer::longAttributeValuesAreCut()
{
    // The cut falls between the two bytes of an e-acute: the whole character goes.
    const qsizetype cut = htmlview::sanitizer::maxAttributeValue;
    // The limit falls right behind the lead byte C3, leaving cut - 1 letters once that byte is
    // removed. The b letters have their own literal because they would otherwise extend the hex
    // escape.
    const QByteArray value = QByteArray(cut - 1, 'a') + "\xC3\xA9" + "bbb";
    const QByteArray html = sanitized("<b title='" + value + "'>x</b>");
    QCOMPARE(html, document({}, "<b title=\"" + QByteArray(cut - 1, 'a') + "\">x</b>"));
}

void TestPageSanitizer::deepStructuresAreBounded_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QByteArray>("shows"); // text the result still holds
    QTest::addColumn<QByteArray>("hides"); // text it must not hold

    // html and body are open around the page's own elements.
    const int elements = htmlview::sanitizer::maxElementDepth;
    // html and body use two levels, which leaves elements - 2 for the b tags.
    QTest::newRow("elements at the limit")
        << QByteArray("<b>").repeated(elements - 2) + "deep" << QByteArray("<b>") << elements - 2
        << QByteArray("<b>deep</b>") << QByteArray();
    QTest::newRow("elements over the limit keep their text")
        << QByteArray("<b>").repeated(elements + 50) + "deep" << QByteArray("<b>") << elements - 2
        << QByteArray("<b>deep</b>") << QByteArray();
    // The style element is past the limit. Its text must go with it, since keeping the text alone,
    // as for other elements, would show the rules on the page.
    QTest::newRow("a style sheet too deep goes with its text")
        << QByteArray("<b>").repeated(elements) + "<style>p{color:red}</style>x"
        << QByteArray("<style>") << 0 << QByteArray("<b>x</b>") << QByteArray("color");
    QTest::newRow("a title too deep goes with its text")
        << QByteArray("<b>").repeated(elements) + "<title>named</title>x" << QByteArray("<title>")
        << 0 << QByteArray("<b>x</b>") << QByteArray("named");

    // The second rule starts beyond the size limit, so the sheet is cut inside the run of spaces
    // and the rule is never written.
    const QByteArray longSheet
        = "p{}" + QByteArray(htmlview::sanitizer::maxStyleSheet, ' ') + "q{x:y}";
    QTest::newRow("a style sheet is read up to its limit")
        << "<style>" + longSheet + "</style>" << QByteArray("<style>") << 1
        << QByteArray("<style>p{}   ") << QByteArray("q{x:y}");

    const int tables = htmlview::sanitizer::maxTableDepth;
    const QByteArray table = "<table><tr><td>cell";
    QTest::newRow("tables at the limit") << table.repeated(tables) << QByteArray("<table>")
                                         << tables << QByteArray("<td>cell</td>") << QByteArray();
    // In the table that is one too deep, each cell leaves its text and a space, so a, b and c do
    // not run together. No space is put in front of the first one.
    QTest::newRow("tables over the limit become words")
        << table.repeated(tables) + "<table><tr><td>a</td><td>b</td></tr><tr><td>c</table>"
        << QByteArray("<table>") << tables << QByteArray("<td>cella b c </td>")
        << QByteArray("<tr><td>a");
    // Two flattened tables follow the last real one. Their cells end at the same place, but just
    // one space is written there, not two.
    QTest::newRow("cells of a flattened table lose their tags")
        << table.repeated(tables + 2) << QByteArray("<td>") << tables
        << QByteArray("<td>cellcellcell </td>") << QByteArray();
}

void TestPageSanitizer::deepStructuresAreBounded()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, tag);
    QFETCH(int, kept);
    QFETCH(QByteArray, shows);
    QFETCH(QByteArray, hides);
    const QByteArray html = sanitized(page);
    QCOMPARE(html.count(tag), kept);
    QVERIFY2(html.contains(shows), html.right(300).constData());
    // An empty byte array is contained in every other one, so an unused hides column has to be
    // skipped or the check would fail.
    if (!hides.isEmpty())
        QVERIFY2(!html.contains(hides), html.right(300).constData());
}

void TestPageSanitizer::layoutCostIsBounded_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QByteArray>("shows"); // text the result still holds
    QTest::addColumn<QByteArray>("hides"); // text it must not hold
    QTest::addColumn<int>("elementsCut");
    QTest::addColumn<int>("cellsDropped");

    const int cells = htmlview::sanitizer::maxTableCells;
    const int elements = htmlview::sanitizer::maxElements;
    const QByteArray wideRow = "<tr>" + QByteArray("<td>c").repeated(300);
    // The table has 699 * 300 + 1 cells, and all beyond the limit are dropped. Text behind the
    // table still appears, and dropped cells do not count as cut elements.
    QTest::newRow("a 700 x 300 table")
        << "<table>" + wideRow.repeated(699) + "<tr><td>last</table><p>after" << QByteArray("<td>")
        << cells << QByteArray("<td>c</td></tr></tbody></table><p>after") << QByteArray("last") << 0
        << 699 * 300 + 1 - cells;
    const QByteArray smallRow = "<tr>" + QByteArray("<td>c").repeated(20);
    const QByteArray smallTable = "<table>" + smallRow.repeated(20) + "</table>";
    // Each table has 20 * 20 = 400 cells, so five tables more than fit are needed. The count must
    // run on from table to table to reach the limit.
    QTest::newRow("cells counted over many tables")
        << smallTable.repeated(cells / 400 + 5) << QByteArray("<td>") << cells
        << QByteArray("<td>c</td>") << QByteArray() << 0 << (cells / 400 + 5) * 400 - cells;
    QTest::newRow("cells below the limit stay")
        << "<table>" + QByteArray("<tr><td><td>").repeated(cells / 2) + "</table>"
        << QByteArray("<td>") << cells << QByteArray("<td></td></tr></tbody></table>")
        << QByteArray() << 0 << 0;
    // html, head and body come first; every word counts as an element too.
    QTest::newRow("the page is cut after its elements")
        << QByteArray("<br>").repeated(elements + 10) + "<p>after <b>bold</b></p>"
        << QByteArray("<br>") << elements - 3 << QByteArray("<br></body></html>")
        << QByteArray("after") << 13 + 4 << 0;
    QTest::newRow("elements below the limit stay")
        << QByteArray("<br>").repeated(elements - 3) << QByteArray("<br>") << elements - 3
        << QByteArray("<br></body></html>") << QByteArray() << 0 << 0;
    // html, head, body and p use four places, so four of the words are cut. The b and its word add
    // two more.
    QTest::newRow("the page is cut after its words")
        << "<p>" + QByteArray("w ").repeated(elements) + "<b>after</b>" << QByteArray("w")
        << elements - 4 << QByteArray("w w </p></body></html>") << QByteArray("after") << 4 + 2
        << 0;
    // Each pair costs two places, one for i and one for its word. In total 2 * elements + 3 are
    // counted, so elements + 3 are cut. The tag column holds the full pair because the limit can
    // fall between an i and its word.
    QTest::newRow("words and elements together")
        << QByteArray("<i>x</i>").repeated(elements) << QByteArray("<i>x</i>") << (elements - 3) / 2
        << QByteArray("<i>x</i>") << QByteArray() << elements + 3 << 0;
}

void TestPageSanitizer::layoutCostIsBounded()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, tag);
    QFETCH(int, kept);
    QFETCH(QByteArray, shows);
    QFETCH(QByteArray, hides);
    QFETCH(int, elementsCut);
    QFETCH(int, cellsDropped);
    // sanitizeDocument is called directly because the counters are in its result, while
    // sanitizePage returns just the HTML.
    const htmlview::sanitizer::SerializedPage result = htmlview::sanitizer::sanitizeDocument(page);
    const QByteArray html = QByteArray::fromStdString(result.html);
    QCOMPARE(html.count(tag), kept);
    QVERIFY2(html.contains(shows), html.right(300).constData());
    if (!hides.isEmpty())
        QVERIFY2(!html.contains(hides), html.right(300).constData());
    QCOMPARE(result.elementsCut, elementsCut);
    QCOMPARE(result.cellsDropped, cellsDropped);
}

// The quirks column follows the HTML standard's rules for document types. Limited quirks counts as
// false here.
void TestPageSanitizer::layoutModeFollowsDocumentType_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("quirks");
    QTest::newRow("no document type") << QByteArray("<html><body><p>x</p></body></html>") << true;
    QTest::newRow("HTML5") << QByteArray("<!DOCTYPE html><p>x</p>") << false;
    QTest::newRow("HTML5, lower case, after a byte-order mark")
        << QByteArray("\xEF\xBB\xBF<!doctype html><p>x</p>") << false;
    // This public id means quirks mode when no system id follows it. The next row adds one and
    // gets limited quirks, so the two differ in nothing but the system id.
    QTest::newRow("HTML 4.01 Transitional without a system id")
        << QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><p>x</p>")
        << true;
    QTest::newRow("HTML 4.01 Transitional with a system id")
        << QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                      "\"http://www.w3.org/TR/html4/loose.dtd\"><p>x</p>")
        << false;
    QTest::newRow("HTML 3.2, lower case")
        << QByteArray("<!doctype html public \"-//w3c//dtd html 3.2 final//en\"><p>x</p>") << true;
    QTest::newRow("a public id that is only \"HTML\"")
        << QByteArray("<!DOCTYPE html PUBLIC \"HTML\"><p>x</p>") << true;
    QTest::newRow("a doctype named otherwise") << QByteArray("<!DOCTYPE foo><p>x</p>") << true;
    QTest::newRow("HTML 4.01 Strict")
        << QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                      "\"http://www.w3.org/TR/html4/strict.dtd\"><p>x</p>")
        << false;
    // Limited quirks only touches images in table cells; the table rules do not apply.
    QTest::newRow("XHTML 1.0 Transitional")
        << QByteArray("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                      "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\"><p>x</p>")
        << false;
    // A comment may come before the document type without changing its effect.
    QTest::newRow("a comment before the document type")
        << QByteArray("<!-- c --><!DOCTYPE html><p>x</p>") << false;
    // The text makes the parser open the body, and a document type that comes later is ignored, as
    // if the page had none.
    QTest::newRow("text before the document type")
        << QByteArray("x<!DOCTYPE html><p>x</p>") << true;
}

void TestPageSanitizer::layoutModeFollowsDocumentType()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, quirks);
    const htmlview::sanitizer::SerializedPage result = htmlview::sanitizer::sanitizeDocument(page);
    QCOMPARE(result.quirksMode, quirks);
    // Both entry points must give the same HTML, so a caller that needs no counters can use the
    // shorter one.
    QCOMPARE(result.html, htmlview::sanitizer::sanitizePage(page));
}

// This main creates no application object, which is enough because no test here uses an event loop
// or a window.
QTEST_APPLESS_MAIN(TestPageSanitizer)

#include "tst_pagesanitizer.moc"
