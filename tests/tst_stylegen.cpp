// SPDX-License-Identifier: MIT
#include "stylegen/StyleCode.h"

#include <QTest>

#include <algorithm>

using namespace stylegen;
using core::rgb;

namespace {

// The text resolves system colours through the palette it is given and nothing else.
const SystemPalette palette = SystemPalette::classic();

// The classic palette with the button face, and the shadow where given, replaced.
SystemPalette paletteWith(TColor face, std::optional<TColor> shadow = std::nullopt)
{
    // The change is made to a local palette, so the shared one above keeps its classic colours.
    // Index 15 is the slot that clBtnFace resolves through and 16 that of clBtnShadow; the tests
    // on system colours below rely on both.
    SystemPalette changed = SystemPalette::classic();
    changed.set(15, face);
    if (shadow)
        changed.set(16, *shadow);
    return changed;
}

// These 55 bytes start every text and are the whole text when no valid type is selected.
const std::string header = "  <!-- Place in the HEAD portion of the HTML page -->\r\n";

// Builds the expected classic text: the header, then a style element with a single body rule. Each
// string in body is one declaration without indent or line end; both are added here. One base
// colour line gives 55 + 11 + 9 + 34 + 5 + 12 = 126 bytes.
std::string lines(std::initializer_list<const char *> body)
{
    std::string text = header + "  <style>\r\n  body{\r\n";
    for (const char *line : body)
        text += std::string("  ") + line + "\r\n";
    return text + "  }\r\n  </style>\r\n";
}

// The classic text of lines() with the rules for today's browsers before the closing line.
std::string modernLines(std::initializer_list<const char *> body, const char *thumb,
                        const char *track)
{
    std::string text = lines(body);
    // Cuts the closing line, 12 bytes with its CR LF, so that the new rules land inside the style
    // element. The length is cut without a look at the content, which is sound because lines()
    // always ends with that line.
    text.resize(text.size() - std::string("  </style>\r\n").size());
    text += std::string("  html{\r\n  scrollbar-color: ") + thumb + " " + track + ";\r\n  }\r\n";
    // The track colour fills the whole bar and the thumb is painted over it, so the two colours
    // here are the same pair as in scrollbar-color, in the opposite order.
    text += std::string("  ::-webkit-scrollbar{width: 16px; height: 16px; background: ") + track
        + ";}\r\n";
    text += std::string("  ::-webkit-scrollbar-thumb{background: ") + thumb + ";}\r\n";
    return text + "  </style>\r\n";
}

// The colours of the classic bar's parts, as they appear in the "Classic 3-D" rules.
struct Parts
{
    // Each member is a string such as "#336699". The leading # is required, because the helper
    // below skips the first character when it puts a colour into an SVG. The tables of parts fill
    // the members by position, so a change of order here changes the meaning of every row.
    const char *face, *arrow, *light3d, *highlight, *shadow, *darkShadow;
    const char *track; // nullptr: dithered of highlight and face
};

// The "Classic 3-D" text: the classic text of lines(), then the rules for today's browsers.
std::string classicModernText(std::initializer_list<const char *> body, const char *thumb,
                              const char *background, const Parts &c)
{
    std::string text = lines(body);
    text.resize(text.size() - std::string("  </style>\r\n").size());
    const auto add = [&text](const std::string &line) { text += "  " + line + "\r\n"; };
    // A bare # would start the fragment of the data URL and cut the image short, so it is written
    // as %23. The pointer is moved past the # first: "#FF8080" becomes "%23FF8080".
    const auto hex = [](const char *colour) { return std::string("%23") + (colour + 1); };
    // Only the start of the image: each use adds the size, the path and the fill, then closes the
    // tag, the quote and the bracket. The attributes take single quotes because the URL itself
    // stands in double quotes.
    const std::string svg = "url(\"data:image/svg+xml,<svg xmlns='http://www.w3.org/2000/svg' ";
    // The first shadow in a CSS list is painted on top. The one-pixel dark shadow and light edge
    // therefore cover the outer pixel of the two-pixel shadow and highlight, which leaves two
    // nested edges of one pixel each. Another order would hide the outer pair.
    const std::string bevel = std::string("box-shadow: inset -1px -1px ") + c.darkShadow
        + ", inset 1px 1px " + c.light3d + ", inset -2px -2px " + c.shadow + ", inset 2px 2px "
        + c.highlight + ";";
    // Where both are known, Chromium prefers scrollbar-color to the ::-webkit- rules and would
    // drop the bevels. The condition hides the standard rule from browsers that know the WebKit
    // selector, while the second half keeps it for Gecko.
    add("@supports (not selector(::-webkit-scrollbar)) or (-moz-appearance: none){");
    add("html{");
    add(std::string("scrollbar-color: ") + thumb + " " + background + ";");
    add("}");
    add("}");
    add("::-webkit-scrollbar{");
    add("width: 16px;");
    add("height: 16px;");
    add("}");
    add("::-webkit-scrollbar-track{");
    // With a track colour the track is solid. With nullptr it is a tile of 2 by 2 pixels: the path
    // fills pixels (0,0) and (1,1) with the highlight, and the face colour shows through the other
    // two, which repeats as a checkerboard.
    add(c.track ? std::string("background: ") + c.track + ";"
                : std::string("background: ") + c.face + " " + svg
                + "width='2' height='2'><path d='M0 0h1v1H0zM1 1h1v1H1z' fill='" + hex(c.highlight)
                + "'/></svg>\");");
    add("}");
    add("::-webkit-scrollbar-track-piece:active{");
    add(std::string("background: ") + c.darkShadow + ";");
    add("}");
    add("::-webkit-scrollbar-thumb{");
    // The minimum keeps a thumb that can still be seen and gripped when the page is very long.
    add("min-width: 8px;");
    add("min-height: 8px;");
    add(std::string("background: ") + c.face + ";");
    add(bevel);
    add("}");
    // Two selectors in one rule, split over two lines: the decrement button at the start of the
    // bar and the increment button at its end. Because each selector starts a line of its own,
    // prefixedWebkit() can put a prefix before both.
    add("::-webkit-scrollbar-button:start:decrement,");
    add("::-webkit-scrollbar-button:end:increment{");
    add("width: 16px;");
    add("height: 16px;");
    // The shorthand also clears the background image; the more specific rules further down bring
    // in the arrow. Without no-repeat the small glyph would be tiled over the whole button.
    add(std::string("background: ") + c.face + " no-repeat;");
    add(bevel);
    add("}");
    add("::-webkit-scrollbar-button:start:decrement:active,");
    add("::-webkit-scrollbar-button:end:increment:active{");
    // While pressed, a flat outline of one pixel takes the place of the four bevel shadows, so the
    // button looks pushed in.
    add(std::string("box-shadow: inset 0 0 0 1px ") + c.shadow + ";");
    add("}");
    // One glyph per button. Each is drawn in whole pixels and centred in a button of 16 by 16,
    // rounded down: a glyph of 7 by 4 sits at (16 - 7) / 2 = 4 and (16 - 4) / 2 = 6. The
    // horizontal ones swap both size and position.
    const struct
    {
        const char *selector, *size, *path, *position;
    } glyphs[] = {
        { "vertical:start:decrement", "width='7' height='4'", "M3 0h1v1h1v1h1v1h1v1H0V3h1V2h1V1h1z",
          "4px 6px" },
        { "vertical:end:increment", "width='7' height='4'", "M0 0h7v1H6v1H5v1H4v1H3V3H2V2H1V1H0z",
          "4px 6px" },
        { "horizontal:start:decrement", "width='4' height='7'",
          "M3 0h1v7H3V6H2V5H1V4H0V3h1V2h1V1h1z", "6px 4px" },
        { "horizontal:end:increment", "width='4' height='7'", "M0 0h1v1h1v1h1v1h1v1H3v1H2v1H1v1H0z",
          "6px 4px" },
    };
    for (const auto &glyph : glyphs) {
        add(std::string("::-webkit-scrollbar-button:") + glyph.selector + "{");
        add("background-image: " + svg + glyph.size + "><path d='" + glyph.path + "' fill='"
            + hex(c.arrow) + "'/></svg>\");");
        add(std::string("background-position: ") + glyph.position + ";");
        add("}");
    }
    // A pressed button moves its glyph one pixel right and one down, so 4px 6px becomes 5px 7px
    // here and 6px 4px becomes 7px 5px in the next rule.
    add("::-webkit-scrollbar-button:vertical:start:decrement:active,");
    add("::-webkit-scrollbar-button:vertical:end:increment:active{");
    add("background-position: 5px 7px;");
    add("}");
    add("::-webkit-scrollbar-button:horizontal:start:decrement:active,");
    add("::-webkit-scrollbar-button:horizontal:end:increment:active{");
    add("background-position: 7px 5px;");
    add("}");
    add("::-webkit-scrollbar-corner{");
    add(std::string("background: ") + c.face + ";");
    add("}");
    return text + "  </style>\r\n";
}

// Every channel is a multiple of 0x33, the shading step, so lightening gives #6699CC and darkening
// #003366 with no channel cut off.
const TColor exampleScrollbar = rgb(0x33, 0x66, 0x99);
const TColor exampleArrow = rgb(0xFF, 0xFF, 0xFF);
// Chosen so that shading by 0x33 clamps at both ends: F0 + 33 stops at FF, 20 - 33 stops at 00,
// and 80 moves freely to B3 or 4D.
const TColor exampleBorder = rgb(0xF0, 0x20, 0x80);

// Today's text for the example colours (background #FFFF00), as the helpers above write it.
std::string todayText(int type, bool modern, bool classic)
{
    // Flat uses the inputs as they are: the scrollbar colour for light edge, face, dark shadow and
    // track, the border colour for highlight and shadow.
    static const std::initializer_list<const char *> flat
        = { "scrollbar-arrow-color: #FFFFFF;",     "scrollbar-3dlight-color: #336699;",
            "scrollbar-highlight-color: #F02080;", "scrollbar-face-color: #336699;",
            "scrollbar-shadow-color: #F02080;",    "scrollbar-darkshadow-color: #336699;",
            "scrollbar-track-color: #336699;" };
    // Shadow moves the same inputs by 0x33: light edge and dark shadow come from the scrollbar
    // colour, highlight and shadow from the border colour. Face, track and arrow stay unshaded.
    static const std::initializer_list<const char *> shadow
        = { "scrollbar-arrow-color: #FFFFFF;",     "scrollbar-3dlight-color: #6699CC;",
            "scrollbar-highlight-color: #FF53B3;", "scrollbar-face-color: #336699;",
            "scrollbar-shadow-color: #BD004D;",    "scrollbar-darkshadow-color: #003366;",
            "scrollbar-track-color: #336699;" };
    static const std::initializer_list<const char *> basic = { "scrollbar-base-color: #336699;" };
    // Any type other than 0 and 1 takes the Shadow lines here, but the table below is indexed with
    // the type itself, so callers must pass 0, 1 or 2.
    const auto &body = type == 0 ? basic : type == 1 ? flat : shadow;
    // One row per type, in the member order of Parts. The Basic row is worked out from the base
    // colour alone, with a black arrow and a dithered track; the other two repeat the colours of
    // their body lines.
    static const Parts parts[] = {
        { "#336699", "#000000", "#336699", "#99B3CC", "#1F3D5C", "#0F1F2E", nullptr },
        { "#336699", "#FFFFFF", "#336699", "#F02080", "#F02080", "#336699", "#336699" },
        { "#336699", "#FFFFFF", "#6699CC", "#FF53B3", "#BD004D", "#003366", "#336699" },
    };
    // Both switches are needed for the classic look. With classic set and modern not, control
    // falls through to the plain classic lines.
    if (modern && classic)
        return classicModernText(body, "#336699", "#FFFF00", parts[type]);
    if (modern)
        return modernLines(body, "#336699", "#FFFF00");
    return lines(body);
}

// Each occurrence of from replaced by to; the test fails when from is not there at all.
std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    std::size_t at = text.find(from);
    // The message cannot equal any generated text, so an edit that no longer applies fails the
    // comparison. Returning the text unchanged could let such a row pass without testing anything.
    if (at == std::string::npos)
        return "(missing: " + from + ")";
    while (at != std::string::npos) {
        text.replace(at, from.size(), to);
        // The search goes on behind the inserted text. Some callers replace a rule by itself plus
        // another line, and searching from the old position would find it again without end. For
        // the same reason from must not be empty.
        at = text.find(from, at + to.size());
    }
    return text;
}

// The lines added just before the closing line, each with its two spaces and CR LF.
std::string withLinesAtEnd(std::string text, std::initializer_list<const char *> added)
{
    // The text has to end with the closing line, as each text with a style element does; the cut
    // goes by length alone.
    text.resize(text.size() - std::string("  </style>\r\n").size());
    for (const char *line : added)
        text += std::string("  ") + line + "\r\n";
    return text + "  </style>\r\n";
}

// The modern text with its standard rule (on html) inside the block that only Gecko reads.
std::string standardRuleForGeckoOnly(const std::string &text)
{
    const std::string rule = "  html{\r\n";
    // The newline in the search ties the match to the start of a line, and adding 1 steps over it,
    // so that start points at the two spaces of the rule. The text must contain the rule.
    const std::size_t start = text.find("\n" + rule) + 1;
    // The rule ends at the first closing brace line after its start. This holds only while the
    // text has a single html rule, so callers wrap first and add the second rule for inner
    // elements afterwards.
    const std::size_t end = text.find("  }\r\n", start) + std::string("  }\r\n").size();
    return text.substr(0, start)
        + "  @supports (not selector(::-webkit-scrollbar)) or (-moz-appearance: none){\r\n"
        + text.substr(start, end - start) + "  }\r\n" + text.substr(end);
}

// Each ::-webkit- selector line of the text with the prefix in front.
std::string prefixedWebkit(const std::string &text, const std::string &prefix)
{
    // The newline and the two spaces limit the change to selectors at the start of a line. The
    // ::-webkit-scrollbar inside the @supports condition follows a bracket and so keeps its form,
    // as it must for the condition to work.
    return replaced(text, "\n  ::-webkit-scrollbar", "\n  " + prefix + "::-webkit-scrollbar");
}

// The classic look's ::-webkit- rules from the bar's rule onwards replaced by the one that hides
// the bar.
std::string classicWithoutBar(const std::string &text)
{
    // The line end after the brace matches only the layout with one declaration per line. The
    // plain modern look goes on with its width on the same line and would give the error text
    // instead.
    const std::size_t bar = text.find("  ::-webkit-scrollbar{\r\n");
    if (bar == std::string::npos)
        return "(no bar rule)";
    // Everything before the bar's rule is kept, which includes the body rule and the @supports
    // block. All that followed, from track to corner, is dropped, since a hidden bar has no parts
    // to style.
    return text.substr(0, bar) + "  ::-webkit-scrollbar{\r\n  display: none;\r\n  }\r\n"
        + "  </style>\r\n";
}

} // namespace

// Lets Qt carry the options in a test table column and hand them back through QFETCH. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace and ahead of the
// first use as a column.
Q_DECLARE_METATYPE(stylegen::ModernOptions)

class TestStyleGen : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the table of a test by its name: the slot with _data at the end fills the
    // rows, then the slot without it runs once for each row. Rename both together or the pair is
    // broken.
    void buildStyleCode_data();
    void buildStyleCode();
    void lengthDependsOnTypeOnly_data();
    void lengthDependsOnTypeOnly();
    void colorToHtml_data();
    void colorToHtml();
    void shadeClampsEachChannel_data();
    void shadeClampsEachChannel();
    void systemColourResolvedAtEachCall();
    void basicIgnoresArrowAndBorder();

    void buildModernStyleCode_data();
    void buildModernStyleCode();
    void modernExactBytes();
    void modernLength_data();
    void modernLength();
    void modernKeepsClassicTextAsItsStart_data();
    void modernKeepsClassicTextAsItsStart();
    void modernResolvesSystemColours();

    void styleTextFollowsTheModernSwitch_data();
    void styleTextFollowsTheModernSwitch();

    void classicModern_data();
    void classicModern();
    void classicModernExactBytes();
    void classicModernLines_data();
    void classicModernLines();
    void classicModernResolvesSystemColours();

    void defaultOptionsGiveTodaysText_data();
    void defaultOptionsGiveTodaysText();
    void modernOptions_data();
    void modernOptions();
    void modernOptionsExactBytes();
    void cssIdentifier_data();
    void cssIdentifier();
    void contrast_data();
    void contrast();
    void contrastResolvesSystemColours();
};

void TestStyleGen::buildStyleCode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("scrollbar");
    QTest::addColumn<int>("arrow");
    QTest::addColumn<int>("border");
    QTest::addColumn<QByteArray>("expected");

    // Values are streamed in the order in which the columns were added, and Qt Test checks the
    // type of each against its column. A new column needs a value here and a QFETCH in the test.
    const auto add
        = [](const char *name, int type, TColor s, TColor a, TColor b, const std::string &text) {
              QTest::newRow(name) << type << s << a << b << QByteArray::fromStdString(text);
          };
    // Scrollbar 33,66,99 plus 33 gives the light edge 66,99,CC and minus 33 the dark shadow
    // 00,33,66. Border F0,20,80 gives the highlight FF,53,B3 and the shadow BD,00,4D, with F0 and
    // 20 clamped.
    add("worked example, Shadow", 2, exampleScrollbar, exampleArrow, exampleBorder,
        lines({ "scrollbar-arrow-color: #FFFFFF;", "scrollbar-3dlight-color: #6699CC;",
                "scrollbar-highlight-color: #FF53B3;", "scrollbar-face-color: #336699;",
                "scrollbar-shadow-color: #BD004D;", "scrollbar-darkshadow-color: #003366;",
                "scrollbar-track-color: #336699;" }));
    add("worked example, Flat", 1, exampleScrollbar, exampleArrow, exampleBorder,
        lines({ "scrollbar-arrow-color: #FFFFFF;", "scrollbar-3dlight-color: #336699;",
                "scrollbar-highlight-color: #F02080;", "scrollbar-face-color: #336699;",
                "scrollbar-shadow-color: #F02080;", "scrollbar-darkshadow-color: #336699;",
                "scrollbar-track-color: #336699;" }));
    add("worked example, Basic", 0, exampleScrollbar, exampleArrow, exampleBorder,
        lines({ "scrollbar-base-color: #336699;" }));
    // Without a selected type there is no style element at all, only the header line.
    add("nothing selected", -1, exampleScrollbar, exampleArrow, exampleBorder, header);
    add("index past the list", 3, exampleScrollbar, exampleArrow, exampleBorder, header);
    // The extreme value shows that the index is checked as it stands: arithmetic on it, such as
    // negating it or subtracting one, would overflow before the check.
    add("most negative index", INT32_MIN, 0, 0, 0, header);

    const TColor white = rgb(0xFF, 0xFF, 0xFF);
    // FF + 33 stays at FF instead of wrapping to 32, so light edge and highlight equal the face,
    // while both shadows drop to CC.
    add("Shadow, all white: lightening clamps", 2, white, white, white,
        lines({ "scrollbar-arrow-color: #FFFFFF;", "scrollbar-3dlight-color: #FFFFFF;",
                "scrollbar-highlight-color: #FFFFFF;", "scrollbar-face-color: #FFFFFF;",
                "scrollbar-shadow-color: #CCCCCC;", "scrollbar-darkshadow-color: #CCCCCC;",
                "scrollbar-track-color: #FFFFFF;" }));
    // The mirror case: 00 - 33 stays at 00 for both shadows, and light edge and highlight rise to
    // 33.
    add("Shadow, all black: darkening clamps", 2, 0, 0, 0,
        lines({ "scrollbar-arrow-color: #000000;", "scrollbar-3dlight-color: #333333;",
                "scrollbar-highlight-color: #333333;", "scrollbar-face-color: #000000;",
                "scrollbar-shadow-color: #000000;", "scrollbar-darkshadow-color: #000000;",
                "scrollbar-track-color: #000000;" }));
    // All three channels differ and the last needs a leading zero, so a swapped channel or a
    // dropped digit shows in each line.
    const TColor same = rgb(0x12, 0xAB, 0x0A);
    add("Flat never shades", 1, same, same, same,
        lines({ "scrollbar-arrow-color: #12AB0A;", "scrollbar-3dlight-color: #12AB0A;",
                "scrollbar-highlight-color: #12AB0A;", "scrollbar-face-color: #12AB0A;",
                "scrollbar-shadow-color: #12AB0A;", "scrollbar-darkshadow-color: #12AB0A;",
                "scrollbar-track-color: #12AB0A;" }));
}

void TestStyleGen::buildStyleCode()
{
    QFETCH(int, type);
    QFETCH(int, scrollbar);
    QFETCH(int, arrow);
    QFETCH(int, border);
    QFETCH(QByteArray, expected);

    const std::string first = BuildStyleCode(type, scrollbar, arrow, border, palette);
    // Compared as byte arrays, because Qt Test can print those when they differ, with the line
    // ends visible.
    QCOMPARE(QByteArray::fromStdString(first), expected);
    // A second generation with the same inputs gives the same text; nothing accumulates.
    QCOMPARE(BuildStyleCode(type, scrollbar, arrow, border, palette), first);
}

void TestStyleGen::lengthDependsOnTypeOnly_data()
{
    // Each colour takes seven characters whatever its value, so the length follows from the lines
    // alone: 126 bytes with one declaration, 348 with seven, 55 for the header.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("length");
    QTest::newRow("Basic") << 0 << 126;
    QTest::newRow("Flat") << 1 << 348;
    QTest::newRow("Shadow") << 2 << 348;
    QTest::newRow("none") << -1 << 55;
}

void TestStyleGen::lengthDependsOnTypeOnly()
{
    QFETCH(int, type);
    QFETCH(int, length);
    // The values cover both ends of the range, a system colour, a system index outside the table
    // and a number with its high byte set. None of them may yield a shorter or longer colour
    // string.
    for (const TColor colour : { rgb(0, 0, 0), rgb(255, 255, 255), core::clBtnFace,
                                 core::systemColor(200), TColor(0x7FFFFFFF) }) {
        const std::string code = BuildStyleCode(type, colour, colour, colour, palette);
        QCOMPARE(int(code.size()), length);
        // No tab, no space before a line end and no empty line may slip into the text that users
        // paste into their pages.
        QVERIFY(code.find('\t') == std::string::npos);
        QVERIFY(code.find(" \r\n") == std::string::npos);
        QVERIFY(code.find("\r\n\r\n") == std::string::npos);
    }
}

void TestStyleGen::colorToHtml_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("expected");
    // The number holds red in its lowest byte, so this colour is 0x996633 in memory and a plain
    // hex print would give the channels in the wrong order.
    QTest::newRow("red is the low byte but comes first") << rgb(0x33, 0x66, 0x99) << "#336699";
    QTest::newRow("high byte ignored") << (rgb(0x33, 0x66, 0x99) | 0x02000000) << "#336699";
    QTest::newRow("upper-case hex") << rgb(171, 171, 171) << "#ABABAB";
    QTest::newRow("leading zero") << rgb(10, 0, 1) << "#0A0001";
    // An index outside the table must not read past its end; it gives black, so the output is
    // still a valid colour.
    QTest::newRow("index above the table resolves to black") << core::systemColor(200) << "#000000";
    QTest::newRow("classic colour of an unmapped index") << core::systemColor(1) << "#3A6EA5";
}

void TestStyleGen::colorToHtml()
{
    QFETCH(int, colour);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(ColorToHTML(colour, palette)), expected);
}

void TestStyleGen::shadeClampsEachChannel_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("expected");
    // CC is 204, and 204 + 51 is exactly 255, the last value that needs no clamp. The next row
    // starts one higher at 256 and has to give the same FF.
    QTest::newRow("0xCC lightened reaches 0xFF exactly") << rgb(0xCC, 0, 0) << 51 << "#FF3333";
    QTest::newRow("0xCD lightened clamps") << rgb(0xCD, 0, 0) << 51 << "#FF3333";
    QTest::newRow("0x33 darkened reaches 0 exactly") << rgb(0, 0x33, 0) << -51 << "#000000";
    // The three channels show three outcomes: FF - 33 = CC, 32 - 33 = -1 clamped to 00, and 80 -
    // 33 = 4D.
    QTest::newRow("0x32 darkened clamps") << rgb(0xFF, 0x32, 0x80) << -51 << "#CC004D";
    QTest::newRow("channels clamp independently") << rgb(0xF0, 0x20, 0x80) << 51 << "#FF53B3";
    // Adding this delta to even a small channel goes past the largest int, which is undefined for
    // signed numbers. The shading has to avoid the plain int sum and still end at FF.
    QTest::newRow("huge delta cannot overflow") << rgb(1, 2, 3) << INT32_MAX << "#FFFFFF";
    QTest::newRow("huge negative delta") << rgb(250, 250, 250) << INT32_MIN << "#000000";
}

void TestStyleGen::shadeClampsEachChannel()
{
    QFETCH(int, colour);
    QFETCH(int, delta);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(ShadeColorToHTML(colour, delta, palette)), expected);
}

void TestStyleGen::systemColourResolvedAtEachCall()
{
    QVERIFY(BuildStyleCode(0, core::clBtnFace, 0, 0, palette)
                .find("  scrollbar-base-color: #D4D0C8;\r\n")
            != std::string::npos);

    // The same system colour numbers with another palette must give the other palette's colours.
    // In the Flat text the scrollbar input shows as the face and the border input as the shadow,
    // so both replaced slots can be read back.
    const std::string flat
        = BuildStyleCode(1, core::clBtnFace, 0, core::clBtnShadow,
                         paletteWith(rgb(0x10, 0x20, 0x30), rgb(0x40, 0x50, 0x60)));
    QVERIFY(flat.find("scrollbar-face-color: #102030;") != std::string::npos);
    QVERIFY(flat.find("scrollbar-shadow-color: #405060;") != std::string::npos);
}

void TestStyleGen::basicIgnoresArrowAndBorder()
{
    // Basic writes the base colour only, so any arrow and border must give the same bytes as zeros
    // do.
    const std::string basic = BuildStyleCode(0, exampleScrollbar, 0, 0, palette);
    QCOMPARE(BuildStyleCode(0, exampleScrollbar, rgb(1, 2, 3), rgb(4, 5, 6), palette), basic);
}

void TestStyleGen::buildModernStyleCode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("scrollbar");
    QTest::addColumn<int>("arrow");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("background");
    QTest::addColumn<QByteArray>("expected");

    const auto add = [](const char *name, int type, TColor s, TColor a, TColor b, TColor bkg,
                        const std::string &text) {
        QTest::newRow(name) << type << s << a << b << bkg << QByteArray::fromStdString(text);
    };
    const TColor red = rgb(0xFF, 0, 0);
    const TColor yellow = rgb(0xFF, 0xFF, 0);
    // Red on yellow keeps the roles apart: the thumb is the scrollbar input and the track the page
    // background. If they were swapped, both the standard rule and the WebKit rules would differ.
    add("Basic: thumb is the scrollbar colour, track the background", 0, red, exampleArrow,
        exampleBorder, yellow,
        modernLines({ "scrollbar-base-color: #FF0000;" }, "#FF0000", "#FFFF00"));
    // The background 0A,AB,01 appears only as the track of the modern rules. The
    // scrollbar-track-color line of the classic part still carries the scrollbar colour.
    add("Flat", 1, exampleScrollbar, exampleArrow, exampleBorder, rgb(0x0A, 0xAB, 0x01),
        modernLines({ "scrollbar-arrow-color: #FFFFFF;", "scrollbar-3dlight-color: #336699;",
                      "scrollbar-highlight-color: #F02080;", "scrollbar-face-color: #336699;",
                      "scrollbar-shadow-color: #F02080;", "scrollbar-darkshadow-color: #336699;",
                      "scrollbar-track-color: #336699;" },
                    "#336699", "#0AAB01"));
    // The shading of the classic lines never reaches the thumb or the track.
    add("Shadow: colours unshaded, clamps of the classic lines kept", 2, exampleScrollbar,
        exampleArrow, exampleBorder, rgb(0xFF, 0xFF, 0xFF),
        modernLines({ "scrollbar-arrow-color: #FFFFFF;", "scrollbar-3dlight-color: #6699CC;",
                      "scrollbar-highlight-color: #FF53B3;", "scrollbar-face-color: #336699;",
                      "scrollbar-shadow-color: #BD004D;", "scrollbar-darkshadow-color: #003366;",
                      "scrollbar-track-color: #336699;" },
                    "#336699", "#FFFFFF"));
    add("Shadow, all black", 2, 0, 0, 0, 0,
        modernLines({ "scrollbar-arrow-color: #000000;", "scrollbar-3dlight-color: #333333;",
                      "scrollbar-highlight-color: #333333;", "scrollbar-face-color: #000000;",
                      "scrollbar-shadow-color: #000000;", "scrollbar-darkshadow-color: #000000;",
                      "scrollbar-track-color: #000000;" },
                    "#000000", "#000000"));
    // The high bytes 7F and 01 are dropped before the colours are written, so both come out as six
    // digits of their low three bytes.
    add("high bytes ignored in both colours", 0, rgb(0x12, 0x34, 0x56) | 0x7F000000, 0, 0,
        rgb(0xAB, 0xCD, 0xEF) | 0x01000000,
        modernLines({ "scrollbar-base-color: #123456;" }, "#123456", "#ABCDEF"));
    // Two system colours at once: index 200 lies outside the table and gives a black thumb, index
    // 1 resolves to the classic 3A6EA5 for the track.
    add("unknown system index resolves to black", 0, core::systemColor(200), 0, 0,
        core::systemColor(1),
        modernLines({ "scrollbar-base-color: #000000;" }, "#000000", "#3A6EA5"));
    // No type, no style element: nothing to put the rules in.
    add("nothing selected: header alone", -1, red, 0, 0, yellow, header);
    add("index past the list: header alone", 3, red, 0, 0, yellow, header);
}

void TestStyleGen::buildModernStyleCode()
{
    QFETCH(int, type);
    QFETCH(int, scrollbar);
    QFETCH(int, arrow);
    QFETCH(int, border);
    QFETCH(int, background);
    QFETCH(QByteArray, expected);

    // The generator is called twice with equal inputs: first against the text of the table, then
    // against its own first result, which would differ if anything were carried over between
    // calls.
    const std::string first
        = BuildModernStyleCode(type, scrollbar, arrow, border, background, palette);
    QCOMPARE(QByteArray::fromStdString(first), expected);
    QCOMPARE(BuildModernStyleCode(type, scrollbar, arrow, border, background, palette), first);
}

// Written out whole, so that a slip shared by the code and the helper above still shows.
void TestStyleGen::modernExactBytes()
{
    const QByteArray expected = "  <!-- Place in the HEAD portion of the HTML page -->\r\n"
                                "  <style>\r\n"
                                "  body{\r\n"
                                "  scrollbar-base-color: #FF0000;\r\n"
                                "  }\r\n"
                                "  html{\r\n"
                                "  scrollbar-color: #FF0000 #FFFF00;\r\n"
                                "  }\r\n"
                                "  ::-webkit-scrollbar{width: 16px; height: 16px; background: "
                                "#FFFF00;}\r\n"
                                "  ::-webkit-scrollbar-thumb{background: #FF0000;}\r\n"
                                "  </style>\r\n";
    QCOMPARE(QByteArray::fromStdString(
                 BuildModernStyleCode(0, rgb(255, 0, 0), 0, 0, rgb(255, 255, 0), palette)),
             expected);
    // 300 is the classic 126 bytes for Basic plus 174 for the modern rules. It checks the text
    // typed above as well as the generator.
    QCOMPARE(expected.size(), 300);
}

void TestStyleGen::modernLength_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("length");
    // Each length is the classic one plus 174 bytes, 126 + 174 = 300 and 348 + 174 = 522. Without
    // a type nothing is added to the header's 55.
    QTest::newRow("Basic") << 0 << 300;
    QTest::newRow("Flat") << 1 << 522;
    QTest::newRow("Shadow") << 2 << 522;
    QTest::newRow("none") << -1 << 55;
}

void TestStyleGen::modernLength()
{
    QFETCH(int, type);
    QFETCH(int, length);
    for (const TColor colour : { rgb(0, 0, 0), rgb(255, 255, 255), core::clScrollBar,
                                 core::systemColor(200), TColor(0x7FFFFFFF) }) {
        const std::string code
            = BuildModernStyleCode(type, colour, colour, colour, colour, palette);
        QCOMPARE(int(code.size()), length);
        QVERIFY(code.find('\t') == std::string::npos);
        QVERIFY(code.find(" \r\n") == std::string::npos);
        QVERIFY(code.find("\r\n\r\n") == std::string::npos);
        // Every line: two spaces in front, CR LF at the end, no bare CR or LF inside.
        std::size_t start = 0;
        // Walks the text one CR LF at a time. If the last line had no line end, find() would
        // return npos and fail the test; otherwise start ends exactly at the size of the text and
        // the loop stops.
        while (start < code.size()) {
            const std::size_t end = code.find("\r\n", start);
            QVERIFY(end != std::string::npos);
            const std::string line = code.substr(start, end - start);
            QVERIFY2(line.rfind("  ", 0) == 0, line.c_str());
            QVERIFY(line.find_first_of("\r\n") == std::string::npos);
            // Steps over the two bytes of the line end. Any CR or LF that is not part of such a
            // pair stays inside a line and is caught by the check just above.
            start = end + 2;
        }
    }
}

void TestStyleGen::modernKeepsClassicTextAsItsStart_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("Basic") << 0;
    QTest::newRow("Flat") << 1;
    QTest::newRow("Shadow") << 2;
}

void TestStyleGen::modernKeepsClassicTextAsItsStart()
{
    QFETCH(int, type);
    const std::string classic
        = BuildStyleCode(type, exampleScrollbar, exampleArrow, exampleBorder, palette);
    const std::string modern = BuildModernStyleCode(type, exampleScrollbar, exampleArrow,
                                                    exampleBorder, rgb(1, 2, 3), palette);
    // Everything up to the end of the body rule is the classic text, byte for byte.
    const std::size_t bodyEnd = classic.size() - std::string("  </style>\r\n").size();
    // Older browsers read only this part, so the modern rules may follow it but must not alter it.
    QCOMPARE(modern.substr(0, bodyEnd), classic.substr(0, bodyEnd));
    QVERIFY(modern.ends_with("  </style>\r\n"));
    // The 174 bytes are the html rule with 9 + 37 + 5 = 51, the bar rule with 72 and the thumb
    // rule with 51. They push the closing tag back by exactly that much.
    QCOMPARE(modern.find("</style>"), classic.find("</style>") + 174);
    // The standard rule is on the root element, never on body.
    QCOMPARE(modern.find("body{"), classic.find("body{"));
    // The search starts one character after the first hit, so it would find a second body rule;
    // there must be none.
    QCOMPARE(modern.find("body{", modern.find("body{") + 1), std::string::npos);
}

void TestStyleGen::modernResolvesSystemColours()
{
    // The start colours: a face-grey thumb on the darker track grey, so the thumb shows.
    SystemPalette light = paletteWith(rgb(0xF0, 0xF0, 0xF0), rgb(0xA0, 0xA0, 0xA0));
    // Index 0 is the slot behind clScrollBar, which this test passes as the background.
    light.set(0, rgb(0xC8, 0xC8, 0xC8));
    const std::string first
        = BuildModernStyleCode(0, core::clBtnFace, 0, 0, core::clScrollBar, light);
    QVERIFY2(first.find("  scrollbar-color: #F0F0F0 #C8C8C8;\r\n") != std::string::npos,
             first.c_str());

    // Only the palette's face differs in a way that matters here, and the thumb follows it. A
    // colour kept from the first call would still read F0F0F0.
    const std::string second = BuildModernStyleCode(0, core::clBtnFace, 0, 0, core::clScrollBar,
                                                    paletteWith(rgb(0x10, 0x20, 0x30)));
    QVERIFY(second.find("  ::-webkit-scrollbar-thumb{background: #102030;}\r\n")
            != std::string::npos);
}

void TestStyleGen::styleTextFollowsTheModernSwitch_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("modern");
    // -1 stands for no selection. With the types 0 to 2 and both states of the switch this makes
    // eight rows, with the type number in the row name to tell them apart.
    for (int type = -1; type <= 2; ++type) {
        QTest::addRow("type %d, classic", type) << type << false;
        QTest::addRow("type %d, modern", type) << type << true;
    }
}

// One choice, one text: the modern switch picks the generator; the shadow colour is in neither.
void TestStyleGen::styleTextFollowsTheModernSwitch()
{
    QFETCH(int, type);
    QFETCH(bool, modern);
    // All the colours differ, the shadow below included, so two arguments passed in the wrong
    // order change the text and cannot go unnoticed.
    const TColor scrollbar = rgb(0x10, 0x20, 0x30), arrow = rgb(0x40, 0x50, 0x60),
                 border = rgb(0x70, 0x80, 0x90), background = rgb(0xA0, 0xB0, 0xC0);
    StyleChoice choice { .typeIndex = type,
                         .scrollbar = scrollbar,
                         .arrow = arrow,
                         .border = border,
                         .background = background,
                         .shadow = rgb(0xD0, 0xE0, 0xF0),
                         .modern = modern };
    const std::string expected = modern
        ? BuildModernStyleCode(type, scrollbar, arrow, border, background, palette)
        : BuildStyleCode(type, scrollbar, arrow, border, palette);
    QCOMPARE(styleText(choice, palette), expected);
    // Only the shadow changes between the two calls. As the text stays equal, the field has no
    // part in it, with the modern switch on or off.
    choice.shadow = rgb(1, 2, 3);
    QCOMPARE(styleText(choice, palette), expected);
}

void TestStyleGen::classicModern_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<TColor>("scrollbar");
    QTest::addColumn<TColor>("arrow");
    QTest::addColumn<TColor>("border");
    QTest::addColumn<TColor>("background");
    QTest::addColumn<QByteArray>("expected");

    // Basic: the pane derives every part from the base colour; the arrow and border inputs play
    // no part. Highlight (c + 256) / 2, shadow 60 % and dark shadow 30 % of each channel, rounded.
    QTest::newRow("Basic, example colours")
        << 0 << exampleScrollbar << exampleArrow << exampleBorder << rgb(0xFF, 0xFF, 0)
        << QByteArray::fromStdString(classicModernText(
               { "scrollbar-base-color: #336699;" }, "#336699", "#FFFF00",
               { "#336699", "#000000", "#336699", "#99B3CC", "#1F3D5C", "#0F1F2E", nullptr }));
    // The highlight is (255 + 256) / 2 = 255 in whole numbers, so it never passes FF. The dark
    // shadow, 30 % of 255 = 76.5, is rounded up to 77, or 4D. Arrow and border are set to odd
    // colours to show that they are ignored.
    QTest::newRow("Basic, white: highlight stays white")
        << 0 << rgb(0xFF, 0xFF, 0xFF) << rgb(1, 2, 3) << rgb(4, 5, 6) << rgb(0, 0, 0)
        << QByteArray::fromStdString(classicModernText(
               { "scrollbar-base-color: #FFFFFF;" }, "#FFFFFF", "#000000",
               { "#FFFFFF", "#000000", "#FFFFFF", "#FFFFFF", "#999999", "#4D4D4D", nullptr }));
    // A percentage of black stays black, so both shadows vanish, while the highlight (0 + 256) / 2
    // = 128 gives 808080 and keeps the dither visible.
    QTest::newRow("Basic, black: highlight halfway to white")
        << 0 << rgb(0, 0, 0) << 0 << 0 << rgb(0x80, 0x80, 0x80)
        << QByteArray::fromStdString(classicModernText(
               { "scrollbar-base-color: #000000;" }, "#000000", "#808080",
               { "#000000", "#000000", "#000000", "#808080", "#000000", "#000000", nullptr }));
    // Flat and Shadow: every part named by the Internet Explorer rule, the track solid.
    QTest::newRow("Flat, example colours")
        << 1 << exampleScrollbar << exampleArrow << exampleBorder << rgb(1, 2, 3)
        << QByteArray::fromStdString(classicModernText(
               { "scrollbar-arrow-color: #FFFFFF;", "scrollbar-3dlight-color: #336699;",
                 "scrollbar-highlight-color: #F02080;", "scrollbar-face-color: #336699;",
                 "scrollbar-shadow-color: #F02080;", "scrollbar-darkshadow-color: #336699;",
                 "scrollbar-track-color: #336699;" },
               "#336699", "#010203",
               { "#336699", "#FFFFFF", "#336699", "#F02080", "#F02080", "#336699", "#336699" }));
    // The parts are the shaded colours of the body lines, clamps included, while thumb and
    // background of the standard rule stay unshaded.
    QTest::newRow("Shadow, example colours")
        << 2 << exampleScrollbar << exampleArrow << exampleBorder << rgb(0xFF, 0xFF, 0xFF)
        << QByteArray::fromStdString(classicModernText(
               { "scrollbar-arrow-color: #FFFFFF;", "scrollbar-3dlight-color: #6699CC;",
                 "scrollbar-highlight-color: #FF53B3;", "scrollbar-face-color: #336699;",
                 "scrollbar-shadow-color: #BD004D;", "scrollbar-darkshadow-color: #003366;",
                 "scrollbar-track-color: #336699;" },
               "#336699", "#FFFFFF",
               { "#336699", "#FFFFFF", "#6699CC", "#FF53B3", "#BD004D", "#003366", "#336699" }));
    QTest::newRow("none selected") << -1 << exampleScrollbar << exampleArrow << exampleBorder
                                   << rgb(1, 2, 3) << QByteArray::fromStdString(header);
    // An index past the list is treated like no selection: the header alone, with no rules that
    // would lack a body rule before them.
    QTest::newRow("out of range") << 3 << exampleScrollbar << exampleArrow << exampleBorder
                                  << rgb(1, 2, 3) << QByteArray::fromStdString(header);
}

void TestStyleGen::classicModern()
{
    QFETCH(int, type);
    QFETCH(TColor, scrollbar);
    QFETCH(TColor, arrow);
    QFETCH(TColor, border);
    QFETCH(TColor, background);
    QFETCH(QByteArray, expected);
    const std::string first
        = BuildClassicModernStyleCode(type, scrollbar, arrow, border, background, palette);
    QCOMPARE(QByteArray::fromStdString(first), expected);
    QCOMPARE(BuildClassicModernStyleCode(type, scrollbar, arrow, border, background, palette),
             first);
    // The choice with both switches gives the same text; without "Modern CSS" the switch is idle.
    StyleChoice choice { .typeIndex = type,
                         .scrollbar = scrollbar,
                         .arrow = arrow,
                         .border = border,
                         .background = background,
                         .modern = true,
                         .classic = true };
    // The three comparisons walk through the switches: both on picks the classic look, modern off
    // picks the text for old browsers although classic is still on, and modern alone picks the
    // plain rules.
    QCOMPARE(styleText(choice, palette), first);
    choice.modern = false;
    QCOMPARE(styleText(choice, palette), BuildStyleCode(type, scrollbar, arrow, border, palette));
    choice.modern = true;
    choice.classic = false;
    QCOMPARE(styleText(choice, palette),
             BuildModernStyleCode(type, scrollbar, arrow, border, background, palette));
}

// One text written out whole, so that a slip shared by the code and the helper still shows.
void TestStyleGen::classicModernExactBytes()
{
    // The base colour is FF,00,00. Its highlight is (255 + 256) / 2 = FF and (0 + 256) / 2 = 80,
    // so FF8080; the shadow is 60 % or 990000, and the dark shadow 76.5 rounded up, or 4D0000.
    const QByteArray expected
        = "  <!-- Place in the HEAD portion of the HTML page -->\r\n"
          "  <style>\r\n"
          "  body{\r\n"
          "  scrollbar-base-color: #FF0000;\r\n"
          "  }\r\n"
          "  @supports (not selector(::-webkit-scrollbar)) or (-moz-appearance: none){\r\n"
          "  html{\r\n"
          "  scrollbar-color: #FF0000 #FFFF00;\r\n"
          "  }\r\n"
          "  }\r\n"
          "  ::-webkit-scrollbar{\r\n"
          "  width: 16px;\r\n"
          "  height: 16px;\r\n"
          "  }\r\n"
          "  ::-webkit-scrollbar-track{\r\n"
          "  background: #FF0000 url(\"data:image/svg+xml,<svg xmlns='http://www.w3.org/2000/svg' "
          "width='2' height='2'><path d='M0 0h1v1H0zM1 1h1v1H1z' fill='%23FF8080'/></svg>\");\r\n"
          "  }\r\n"
          "  ::-webkit-scrollbar-track-piece:active{\r\n"
          "  background: #4D0000;\r\n"
          "  }\r\n"
          "  ::-webkit-scrollbar-thumb{\r\n"
          "  min-width: 8px;\r\n"
          "  min-height: 8px;\r\n"
          "  background: #FF0000;\r\n"
          "  box-shadow: inset -1px -1px #4D0000, inset 1px 1px #FF0000, inset -2px -2px #990000, "
          "inset 2px 2px #FF8080;\r\n"
          "  }\r\n"
          "  ::-webkit-scrollbar-button:start:decrement,\r\n"
          "  ::-webkit-scrollbar-button:end:increment{\r\n"
          "  width: 16px;\r\n"
          "  height: 16px;\r\n"
          "  background: #FF0000 no-repeat;\r\n"
          "  box-shadow: inset -1px -1px #4D0000, inset 1px 1px #FF0000, inset -2px -2px #990000, "
          "inset 2px 2px #FF8080;\r\n"
          "  }\r\n"
          "  ::-webkit-scrollbar-button:start:decrement:active,\r\n"
          "  ::-webkit-scrollbar-button:end:increment:active{\r\n"
          "  box-shadow: inset 0 0 0 1px #990000;\r\n"
          "  }\r\n"
          "  ::-webkit-scrollbar-button:vertical:start:decrement{\r\n"
          "  background-image: url(\"data:image/svg+xml,<svg xmlns='http://www.w3.org/2000/svg' "
          "width='7' height='4'><path d='M3 0h1v1h1v1h1v1h1v1H0V3h1V2h1V1h1z' "
          "fill='%23000000'/></svg>\");\r\n"
          "  background-position: 4px 6px;\r\n"
          "  }\r\n"
          "  ::-webkit-scrollbar-button:vertical:end:increment{\r\n"
          "  background-image: url(\"data:image/svg+xml,<svg xmlns='http://www.w3.org/2000/svg' "
          "width='7' height='4'><path d='M0 0h7v1H6v1H5v1H4v1H3V3H2V2H1V1H0z' "
          "fill='%23000000'/></svg>\");\r\n"
          "  background-position: 4px 6px;\r\n"
          "  }\r\n"
          "  ::-webkit-scrollbar-button:horizontal:start:decrement{\r\n"
          "  background-image: url(\"data:image/svg+xml,<svg xmlns='http://www.w3.org/2000/svg' "
          "width='4' height='7'><path d='M3 0h1v7H3V6H2V5H1V4H0V3h1V2h1V1h1z' "
          "fill='%23000000'/></svg>\");\r\n"
          "  background-position: 6px 4px;\r\n"
          "  }\r\n"
          "  ::-webkit-scrollbar-button:horizontal:end:increment{\r\n"
          "  background-image: url(\"data:image/svg+xml,<svg xmlns='http://www.w3.org/2000/svg' "
          "width='4' height='7'><path d='M0 0h1v1h1v1h1v1h1v1H3v1H2v1H1v1H0z' "
          "fill='%23000000'/></svg>\");\r\n"
          "  background-position: 6px 4px;\r\n"
          "  }\r\n"
          "  ::-webkit-scrollbar-button:vertical:start:decrement:active,\r\n"
          "  ::-webkit-scrollbar-button:vertical:end:increment:active{\r\n"
          "  background-position: 5px 7px;\r\n"
          "  }\r\n"
          "  ::-webkit-scrollbar-button:horizontal:start:decrement:active,\r\n"
          "  ::-webkit-scrollbar-button:horizontal:end:increment:active{\r\n"
          "  background-position: 7px 5px;\r\n"
          "  }\r\n"
          "  ::-webkit-scrollbar-corner{\r\n"
          "  background: #FF0000;\r\n"
          "  }\r\n"
          "  </style>\r\n";
    // Arrow and border are 0 and the arrow glyphs come out black, which the Basic look gives
    // whatever the arrow input is.
    QCOMPARE(QByteArray::fromStdString(
                 BuildClassicModernStyleCode(0, rgb(255, 0, 0), 0, 0, rgb(255, 255, 0), palette)),
             expected);
}

void TestStyleGen::classicModernLines_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("Basic") << 0;
    QTest::newRow("Flat") << 1;
    QTest::newRow("Shadow") << 2;
}

// Plain ASCII lines, each with its two spaces and CR LF, the classic text first, for any colour.
void TestStyleGen::classicModernLines()
{
    QFETCH(int, type);
    // One colour fills all the inputs, so the loop checks the shape of the text and not which
    // input goes where.
    for (const TColor colour : { rgb(0, 0, 0), rgb(255, 255, 255), core::clScrollBar,
                                 core::systemColor(200), TColor(0x7FFFFFFF) }) {
        const std::string code
            = BuildClassicModernStyleCode(type, colour, colour, colour, colour, palette);
        const std::string classic = BuildStyleCode(type, colour, colour, colour, palette);
        const std::size_t bodyEnd = classic.size() - std::string("  </style>\r\n").size();
        QCOMPARE(code.substr(0, bodyEnd), classic.substr(0, bodyEnd));
        // The text must close its last rule before it closes the style element.
        QVERIFY(code.ends_with("}\r\n  </style>\r\n"));
        // Only printable ASCII and line ends may occur. The data URLs stand unencoded in the text
        // apart from the %23, and the result has to survive being pasted into a page of any
        // ASCII-based encoding.
        QVERIFY(std::all_of(code.begin(), code.end(), [](char c) {
            return c == '\r' || c == '\n' || (c >= ' ' && c < 127);
        }));
        std::size_t start = 0;
        while (start < code.size()) {
            const std::size_t end = code.find("\r\n", start);
            QVERIFY(end != std::string::npos);
            const std::string line = code.substr(start, end - start);
            // Exactly two spaces: the third character may not be a space as well. The left side is
            // tested first, and for a line of two characters line[2] is the terminating null,
            // which std::string allows to be read.
            QVERIFY2(line.rfind("  ", 0) == 0 && line[2] != ' ', line.c_str());
            QVERIFY(line.find_first_of("\r\n") == std::string::npos);
            QVERIFY(!line.ends_with(" "));
            start = end + 2;
        }
        // Only the one rule on the root, inside the @supports block, names scrollbar-color.
        QCOMPARE(code.find("scrollbar-color"), code.rfind("scrollbar-color"));
    }
}

void TestStyleGen::classicModernResolvesSystemColours()
{
    // The corner is filled with the plain face colour, so it shows directly what the system colour
    // resolved to; the bevel further down shows that the derived parts start from the same
    // resolved value.
    const std::string first = BuildClassicModernStyleCode(0, core::clBtnFace, 0, 0, rgb(1, 2, 3),
                                                          paletteWith(rgb(0xF0, 0xF0, 0xF0)));
    QVERIFY2(first.find("  ::-webkit-scrollbar-corner{\r\n  background: #F0F0F0;\r\n")
                 != std::string::npos,
             first.c_str());
    // Highlight (240 + 256) / 2 = 248, shadow 144, dark shadow 72.
    QVERIFY(first.find("inset -1px -1px #484848, inset 1px 1px #F0F0F0, inset -2px -2px #909090, "
                       "inset 2px 2px #F8F8F8;")
            != std::string::npos);

    // Another palette with the same arguments has to move the corner along with it.
    const std::string second = BuildClassicModernStyleCode(0, core::clBtnFace, 0, 0, rgb(1, 2, 3),
                                                           paletteWith(rgb(0x10, 0x20, 0x30)));
    QVERIFY(second.find("  ::-webkit-scrollbar-corner{\r\n  background: #102030;\r\n")
            != std::string::npos);
}

void TestStyleGen::defaultOptionsGiveTodaysText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("modern");
    QTest::addColumn<bool>("classic");
    // Three types and two states for each switch give twelve rows, among them the classic switch
    // without the modern one, which has to act as if it were off.
    for (int type = 0; type <= 2; ++type)
        for (const bool modern : { false, true })
            for (const bool classic : { false, true })
                QTest::addRow("type %d, modern %d, classic %d", type, modern, classic)
                    << type << modern << classic;
}

// Options left as constructed add nothing, whatever the switches; so do a state colour equal to
// the thumb's and an idle option (the radius with the classic look, any option without
// "Modern CSS").
void TestStyleGen::defaultOptionsGiveTodaysText()
{
    QFETCH(int, type);
    QFETCH(bool, modern);
    QFETCH(bool, classic);
    StyleChoice choice { .typeIndex = type,
                         .scrollbar = exampleScrollbar,
                         .arrow = exampleArrow,
                         .border = exampleBorder,
                         .background = rgb(0xFF, 0xFF, 0),
                         .modern = modern,
                         .classic = classic,
                         .options = ModernOptions {} };
    // The classic look counts only together with the modern switch, so the expected text is asked
    // for with both joined.
    const std::string today = todayText(type, modern, classic && modern);
    QCOMPARE(styleText(choice, palette), today);
    // From here on the options pile up on the same choice, and each step must leave the text as it
    // was. A hover equal to the thumb colour would change nothing on screen, so no rule is written
    // for it.
    choice.options.hover = exampleScrollbar;
    choice.options.pressed = exampleScrollbar | 0x7F000000; // the same colour, high byte aside
    QCOMPARE(styleText(choice, palette), today);
    // A class name may not begin with a digit. The scope then falls back to the root element, so
    // the text stays the default one.
    choice.options.scope = Scope::Class;
    choice.options.className = "1st"; // refused, so the root as before
    QCOMPARE(styleText(choice, palette), today);
    // The plain modern look ends here, because there the radius set next does change the text.
    if (modern && !classic)
        return;
    choice.options.thumbRadius = 4; // the classic thumb is square
    QCOMPARE(styleText(choice, palette), today);
    if (modern)
        return;
    // Only rows without the modern switch get this far. Here every option that would show in the
    // modern text is set at once, and the text for old browsers still has no place for any of
    // them.
    choice.options = { .width = BarWidth::Thin,
                       .thumbRadius = 8,
                       .hover = rgb(1, 2, 3),
                       .pressed = rgb(4, 5, 6),
                       .scope = Scope::All };
    QCOMPARE(styleText(choice, palette), today);
}

void TestStyleGen::modernOptions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("classic");
    QTest::addColumn<ModernOptions>("options");
    QTest::addColumn<QByteArray>("expected");
    const auto row = [](const char *name, int type, bool classic, const ModernOptions &options,
                        const std::string &expected) {
        QTest::newRow(name) << type << classic << options << QByteArray::fromStdString(expected);
    };
    const TColor hover = rgb(0x11, 0x22, 0x33), pressed = rgb(0xAA, 0xBB, 0xCC);

    // The plain modern look, one line per rule.
    const std::string modern = todayText(0, true, false);
    // Just the declaration line, without the rule around it. The rows below replace it by itself
    // plus further lines, so whatever is added lands inside the same rule.
    const std::string standardRule = "  scrollbar-color: #336699 #FFFF00;\r\n";
    // Thin shows in two places: the standard rule gets the keyword scrollbar-width: thin, and the
    // WebKit bar, which has no such keyword, goes from 16 to 10 pixels.
    row("modern, thin", 0, false, { .width = BarWidth::Thin },
        replaced(replaced(modern, standardRule, standardRule + "  scrollbar-width: thin;\r\n"),
                 "width: 16px; height: 16px;", "width: 10px; height: 10px;"));
    // Hiding also takes both forms: scrollbar-width: none in the standard rule and display: none
    // on the WebKit bar. The thumb rule goes away, since no thumb is left to colour, while
    // scrollbar-color stays.
    row("modern, none: the bar hidden, nothing of it coloured", 1, false,
        { .width = BarWidth::None },
        replaced(replaced(replaced(todayText(1, true, false), standardRule,
                                   standardRule + "  scrollbar-width: none;\r\n"),
                          "  ::-webkit-scrollbar{width: 16px; height: 16px; background: "
                          "#FFFF00;}\r\n",
                          "  ::-webkit-scrollbar{display: none;}\r\n"),
                 "  ::-webkit-scrollbar-thumb{background: #336699;}\r\n", ""));
    // A radius or a state colour: the standard rule for Gecko only, so that Chromium draws the
    // WebKit bar that carries them.
    const std::string forWebKit = standardRuleForGeckoOnly(modern);
    row("modern, radius 1", 0, false, { .thumbRadius = 1 },
        replaced(forWebKit, "thumb{background: #336699;}",
                 "thumb{background: #336699; border-radius: 1px;}"));
    // 99 is limited to 8, which is half of the 16 pixel bar and so already gives a fully round
    // end.
    row("modern, radius past 8 written as 8", 2, false, { .thumbRadius = 99 },
        replaced(standardRuleForGeckoOnly(todayText(2, true, false)), "thumb{background: #336699;}",
                 "thumb{background: #336699; border-radius: 8px;}"));
    // A negative radius counts as none. The standard rule then stays outside the @supports block,
    // just as with the default options.
    row("modern, radius below 0 writes nothing", 0, false, { .thumbRadius = -3 }, modern);
    row("modern, hover alone", 0, false, { .hover = hover },
        withLinesAtEnd(forWebKit, { "::-webkit-scrollbar-thumb:hover{background: #112233;}" }));
    row("modern, pressed alone", 0, false, { .pressed = pressed },
        withLinesAtEnd(forWebKit, { "::-webkit-scrollbar-thumb:active{background: #AABBCC;}" }));
    // Both selectors weigh the same in CSS and a pressed thumb is usually hovered too, so the
    // later rule wins. With the order reversed the pressed colour would never show under the
    // pointer.
    row("modern, both: pressed after hover", 0, false, { .hover = hover, .pressed = pressed },
        withLinesAtEnd(forWebKit,
                       { "::-webkit-scrollbar-thumb:hover{background: #112233;}",
                         "::-webkit-scrollbar-thumb:active{background: #AABBCC;}" }));
    row("modern, hover equal to the thumb: the standard rule stays", 0, false,
        { .hover = exampleScrollbar }, modern);
    // A hidden bar makes radius and hover pointless. Neither is written, and neither may move the
    // standard rule into the @supports block, which would leave Chromium without it.
    row("modern, none: a radius and states unwritten, the standard rule stays", 0, false,
        { .width = BarWidth::None, .thumbRadius = 4, .hover = hover },
        replaced(
            replaced(replaced(modern, standardRule, standardRule + "  scrollbar-width: none;\r\n"),
                     "  ::-webkit-scrollbar{width: 16px; height: 16px; background: "
                     "#FFFF00;}\r\n",
                     "  ::-webkit-scrollbar{display: none;}\r\n"),
            "  ::-webkit-scrollbar-thumb{background: #336699;}\r\n", ""));
    // Only the standard rule changes its selector. A ::-webkit-scrollbar selector with nothing in
    // front already applies to every element.
    row("modern, every element", 0, false, { .scope = Scope::All },
        replaced(modern, "\n  html{\r\n", "\n  *{\r\n"));
    // The class goes in front of each WebKit selector with no space between. A space would style
    // the bars of elements inside the class instead of its own.
    row("modern, a class", 0, false, { .scope = Scope::Class, .className = "note-box_2" },
        prefixedWebkit(replaced(modern, "\n  html{\r\n", "\n  .note-box_2{\r\n"), ".note-box_2"));
    row("modern, class name unused with another scope", 0, false,
        { .scope = Scope::All, .className = "x" }, replaced(modern, "\n  html{\r\n", "\n  *{\r\n"));
    // The page's own bars alone: scrollbar-color is inherited, so the elements inside the root
    // get the browser's colours back; the ::-webkit- rules on html reach no other element.
    const std::string stopInheritance
        = standardRule + "  }\r\n  html *{\r\n  scrollbar-color: auto;\r\n";
    row("modern, the page's own bars only", 0, false, { .scope = Scope::Viewport },
        prefixedWebkit(replaced(modern, standardRule, stopInheritance), "html"));
    // The width keyword belongs to the html rule alone. Unlike scrollbar-color it is not
    // inherited, so the rule for inner elements has nothing to undo.
    row("modern, own bars only, thin", 0, false,
        { .width = BarWidth::Thin, .scope = Scope::Viewport },
        prefixedWebkit(replaced(replaced(modern, standardRule,
                                         standardRule + "  scrollbar-width: thin;\r\n  }\r\n"
                                             + "  html *{\r\n  scrollbar-color: auto;\r\n"),
                                "width: 16px; height: 16px;", "width: 10px; height: 10px;"),
                       "html"));
    // The extra rule is inserted after the wrapping, so it falls inside the same @supports block.
    // Outside it, scrollbar-color: auto would reach browsers that were never given the colour.
    row("modern, own bars only, radius: both rules for Gecko alone", 0, false,
        { .thumbRadius = 2, .scope = Scope::Viewport },
        prefixedWebkit(replaced(replaced(forWebKit, standardRule, stopInheritance),
                                "thumb{background: #336699;}",
                                "thumb{background: #336699; border-radius: 2px;}"),
                       "html"));

    // The classic look: a declaration per line, the buttons as wide as the bar.
    const std::string classic = todayText(0, true, true);
    // At 10 px the glyphs are 5 pixels across and 3 deep, as the pane draws them there.
    std::string classicThin = replaced(
        replaced(
            replaced(replaced(replaced(replaced(classic, "16px", "10px"), "4px 6px", "2px 3px"),
                              "6px 4px", "3px 2px"),
                     "5px 7px", "3px 4px"),
            "7px 5px", "4px 3px"),
        standardRule, standardRule + "  scrollbar-width: thin;\r\n");
    // Each pair holds the glyph at 16 pixels and its counterpart at 10. The match takes in size
    // and path together, so a glyph with the right path but the wrong size is noticed.
    for (const auto &[wide, narrow] : std::initializer_list<std::pair<const char *, const char *>> {
             { "width='7' height='4'><path d='M3 0h1v1h1v1h1v1h1v1H0V3h1V2h1V1h1z'",
               "width='5' height='3'><path d='M2 0h1v1h1v1h1v1H0V2h1V1h1z'" },
             { "width='7' height='4'><path d='M0 0h7v1H6v1H5v1H4v1H3V3H2V2H1V1H0z'",
               "width='5' height='3'><path d='M0 0h5v1H4v1H3v1H2V2H1V1H0z'" },
             { "width='4' height='7'><path d='M3 0h1v7H3V6H2V5H1V4H0V3h1V2h1V1h1z'",
               "width='3' height='5'><path d='M2 0h1v5H2V4H1V3H0V2h1V1h1z'" },
             { "width='4' height='7'><path d='M0 0h1v1h1v1h1v1h1v1H3v1H2v1H1v1H0z'",
               "width='3' height='5'><path d='M0 0h1v1h1v1h1v1H2v1H1v1H0z'" } }) {
        // Checked here as well because replaced() would swap the whole text for its message, and
        // the later glyphs would then be reported missing in place of the first one.
        QVERIFY2(classicThin.find(wide) != std::string::npos, wide);
        classicThin = replaced(classicThin, wide, narrow);
    }
    // The positions follow the same centring as before: (10 - 5) / 2 = 2 and (10 - 3) / 2 = 3 give
    // 2px 3px, and a pressed button adds one to each, 3px 4px.
    row("classic, thin: bar, buttons and glyphs at 10 px", 0, true, { .width = BarWidth::Thin },
        classicThin);
    // The standard rule inside the @supports block gets the hiding keyword and the WebKit part
    // shrinks to one hiding rule. The hover colour is given but must leave no trace.
    row("classic, none: no bar rules but the hidden one", 2, true,
        { .width = BarWidth::None, .hover = hover },
        classicWithoutBar(replaced(todayText(2, true, true), standardRule,
                                   standardRule + "  scrollbar-width: none;\r\n")));
    // Sets background-color and not the background shorthand, which would also clear the arrow
    // images of the buttons. The three selectors share one rule, so thumb and buttons change to
    // the same colour.
    const std::initializer_list<const char *> classicHover
        = { "::-webkit-scrollbar-thumb:hover,", "::-webkit-scrollbar-button:start:decrement:hover,",
            "::-webkit-scrollbar-button:end:increment:hover{", "background-color: #112233;", "}" };
    // Unlike the plain look, no wrapping is needed here, since the classic look always has its
    // standard rule inside the @supports block.
    row("classic, hover: thumb and buttons", 0, true, { .hover = hover },
        withLinesAtEnd(classic, classicHover));
    row("classic, pressed: thumb and buttons", 1, true, { .pressed = pressed },
        withLinesAtEnd(todayText(1, true, true),
                       { "::-webkit-scrollbar-thumb:active,",
                         "::-webkit-scrollbar-button:start:decrement:active,",
                         "::-webkit-scrollbar-button:end:increment:active{",
                         "background-color: #AABBCC;", "}" }));
    // The class replaces html within the @supports block and is put before every WebKit selector,
    // those in comma lists included. The selector in the condition itself stays bare.
    row("classic, a class, the Gecko rule too", 0, true,
        { .scope = Scope::Class, .className = "pane" },
        prefixedWebkit(replaced(classic, "\n  html{\r\n", "\n  .pane{\r\n"), ".pane"));
    row("classic, every element", 0, true, { .scope = Scope::All },
        replaced(classic, "\n  html{\r\n", "\n  *{\r\n"));
    // The inner rule that resets the colour lands within the @supports block, because the line it
    // replaces is there, and the WebKit selectors get html in front.
    row("classic, the page's own bars only", 0, true, { .scope = Scope::Viewport },
        prefixedWebkit(replaced(classic, standardRule, stopInheritance), "html"));
}

void TestStyleGen::modernOptions()
{
    QFETCH(int, type);
    QFETCH(bool, classic);
    QFETCH(ModernOptions, options);
    QFETCH(QByteArray, expected);
    // The inputs are the example colours on yellow, the same that todayText() was written for.
    // Other inputs here would break every row of the table.
    const StyleChoice choice { .typeIndex = type,
                               .scrollbar = exampleScrollbar,
                               .arrow = exampleArrow,
                               .border = exampleBorder,
                               .background = rgb(0xFF, 0xFF, 0),
                               .modern = true,
                               .classic = classic,
                               .options = options };
    const std::string first = styleText(choice, palette);
    QCOMPARE(QByteArray::fromStdString(first), expected);
    QCOMPARE(styleText(choice, palette), first);
    // No type selected: still the header alone.
    StyleChoice none = choice;
    // Options may not bring rules of their own into a text that has no style element, whatever the
    // row sets.
    none.typeIndex = -1;
    QCOMPARE(styleText(none, palette), header);
}

// Every option at once, written out whole, so that a slip shared by the code and the edits of
// the table above still shows.
void TestStyleGen::modernOptionsExactBytes()
{
    const QByteArray expected = "  <!-- Place in the HEAD portion of the HTML page -->\r\n"
                                "  <style>\r\n"
                                "  body{\r\n"
                                "  scrollbar-base-color: #FF0000;\r\n"
                                "  }\r\n"
                                "  @supports (not selector(::-webkit-scrollbar)) or "
                                "(-moz-appearance: none){\r\n"
                                "  .list{\r\n"
                                "  scrollbar-color: #FF0000 #FFFF00;\r\n"
                                "  scrollbar-width: thin;\r\n"
                                "  }\r\n"
                                "  }\r\n"
                                "  .list::-webkit-scrollbar{width: 10px; height: 10px; "
                                "background: #FFFF00;}\r\n"
                                "  .list::-webkit-scrollbar-thumb{background: #FF0000; "
                                "border-radius: 3px;}\r\n"
                                "  .list::-webkit-scrollbar-thumb:hover{background: #CC0000;}\r\n"
                                "  .list::-webkit-scrollbar-thumb:active{background: #990000;}\r\n"
                                "  </style>\r\n";
    // The class, the thin width, the radius and the two state colours all differ from their
    // defaults, so each has to be seen in the text. The radius and the states also cause the
    // @supports block around the standard rule.
    const ModernOptions options { .width = BarWidth::Thin,
                                  .thumbRadius = 3,
                                  .hover = rgb(0xCC, 0, 0),
                                  .pressed = rgb(0x99, 0, 0),
                                  .scope = Scope::Class,
                                  .className = "list" };
    QCOMPARE(QByteArray::fromStdString(
                 BuildModernStyleCode(0, rgb(255, 0, 0), 0, 0, rgb(255, 255, 0), options, palette)),
             expected);
}

void TestStyleGen::cssIdentifier_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("letters") << QByteArray("pane") << true;
    QTest::newRow("mixed") << QByteArray("Side-bar_2") << true;
    QTest::newRow("underscore first") << QByteArray("_x") << true;
    // A single dash is a valid start only when a letter, an underscore or a second dash follows,
    // which this row, the next and the two refused ones with a dash cover between them.
    QTest::newRow("dash, letter") << QByteArray("-x") << true;
    QTest::newRow("two dashes") << QByteArray("--x") << true;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("dash alone") << QByteArray("-") << false;
    QTest::newRow("digit first") << QByteArray("2col") << false;
    QTest::newRow("dash, digit") << QByteArray("-2") << false;
    QTest::newRow("space") << QByteArray("a b") << false;
    QTest::newRow("dot") << QByteArray("a.b") << false;
    QTest::newRow("brace: would end the rule") << QByteArray("a{}") << false;
    QTest::newRow("comma: another selector") << QByteArray("a,b") << false;
    // An HTML parser ends the style element at this tag whatever the CSS around it, so the rest of
    // the text would spill into the page.
    QTest::newRow("tag close") << QByteArray("a</style>") << false;
    QTest::newRow("escape") << QByteArray("a\\31") << false;
    // CSS itself would allow the accented letter, but the check accepts ASCII names only, which
    // keeps the generated text plain ASCII.
    QTest::newRow("non-ASCII") << QByteArray("caf\xC3\xA9") << false;
}

void TestStyleGen::cssIdentifier()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, valid);
    QCOMPARE(isCssIdentifier(name.toStdString()), valid);
    // A refused name never reaches the text.
    const ModernOptions options { .scope = Scope::Class, .className = name.toStdString() };
    const std::string text
        = BuildModernStyleCode(0, rgb(1, 2, 3), 0, 0, rgb(4, 5, 6), options, palette);
    // The name counts as used only when it stands as a whole selector at the start of a line, and
    // this must agree with what isCssIdentifier() said.
    QCOMPARE(text.find("\n  ." + name.toStdString() + "{") != std::string::npos, valid);
    // A refused name gives exactly the text without options, not a text with an empty selector or
    // no rule at all.
    if (!valid)
        QCOMPARE(text, BuildModernStyleCode(0, rgb(1, 2, 3), 0, 0, rgb(4, 5, 6), palette));
}

void TestStyleGen::contrast_data()
{
    QTest::addColumn<TColor>("a");
    QTest::addColumn<TColor>("b");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("below");
    // The largest possible ratio: with 0.05 added to both luminances, white on black is 1.05 /
    // 0.05 = 21.
    QTest::newRow("black on white")
        << rgb(0, 0, 0) << rgb(255, 255, 255) << QByteArray("Contrast 21.00:1") << false;
    QTest::newRow("white on black: the order plays no part")
        << rgb(255, 255, 255) << rgb(0, 0, 0) << QByteArray("Contrast 21.00:1") << false;
    QTest::newRow("the default pair: face on scroll bar")
        << rgb(0xEF, 0xEF, 0xEF) << rgb(0xC7, 0xC7, 0xC7) << QByteArray("Contrast 1.47:1") << true;
    // Equal colours give the smallest ratio, 1, since the numerator and denominator are the same.
    QTest::newRow("one colour") << rgb(0x33, 0x66, 0x99) << rgb(0x33, 0x66, 0x99)
                                << QByteArray("Contrast 1.00:1") << true;
    // #767676 on white is the well-known 4.54:1; the green channel weighs most.
    QTest::newRow("grey on white")
        << rgb(0x76, 0x76, 0x76) << rgb(255, 255, 255) << QByteArray("Contrast 4.54:1") << false;
    // Red has a luminance of 0.2126, so the ratio is 1.05 / 0.2626 = 3.998, which is written as
    // 4.00.
    QTest::newRow("pure red on white")
        << rgb(255, 0, 0) << rgb(255, 255, 255) << QByteArray("Contrast 4.00:1") << false;
    // Blue weighs least, with 0.0722: 0.1222 / 0.05 = 2.44. A swap of red and blue would show in
    // this row and the one before.
    QTest::newRow("pure blue on black")
        << rgb(0, 0, 255) << rgb(0, 0, 0) << QByteArray("Contrast 2.44:1") << true;
    // The linear part of the sRGB curve: channel 10 is below its 0.04045 knee.
    QTest::newRow("near black on black")
        << rgb(10, 10, 10) << rgb(0, 0, 0) << QByteArray("Contrast 1.06:1") << true;
    // #959595 on white is 2.995: it reads 3.00:1 and still is below; #949494 is 3.03.
    QTest::newRow("just under 3:1, rounded up in the text")
        << rgb(0x95, 0x95, 0x95) << rgb(255, 255, 255) << QByteArray("Contrast 3.00:1") << true;
    QTest::newRow("just over 3:1")
        << rgb(0x94, 0x94, 0x94) << rgb(255, 255, 255) << QByteArray("Contrast 3.03:1") << false;
    QTest::newRow("high byte ignored") << (rgb(0, 0, 0) | 0x7F000000) << rgb(255, 255, 255)
                                       << QByteArray("Contrast 21.00:1") << false;
}

void TestStyleGen::contrast()
{
    QFETCH(TColor, a);
    QFETCH(TColor, b);
    QFETCH(QByteArray, text);
    QFETCH(bool, below);
    const double ratio = contrastRatio(a, b, palette);
    QCOMPARE(QByteArray::fromStdString(contrastText(ratio)), text);
    // The limit is tested on the ratio itself, not on the rounded text, which is why a row can
    // read 3.00:1 and still count as below.
    QCOMPARE(belowContrastMinimum(ratio), below);
    // The lighter colour goes on top of the fraction whichever argument it is, so swapping the two
    // may not change the ratio.
    QCOMPARE(contrastRatio(b, a, palette), ratio);
}

void TestStyleGen::contrastResolvesSystemColours()
{
    QCOMPARE(contrastText(2.999), std::string("Contrast 3.00:1")); // rounding is the text's only
    QVERIFY(belowContrastMinimum(2.9999));
    // The limit itself is enough: exactly 3.0 is not below the minimum.
    QVERIFY(!belowContrastMinimum(3.0));
    // The button face is set to black and then to white against a white partner, so the ratio goes
    // from its highest value, 21, to its lowest, 1, through the palette alone.
    QCOMPARE(
        contrastText(contrastRatio(core::clBtnFace, rgb(255, 255, 255), paletteWith(rgb(0, 0, 0)))),
        std::string("Contrast 21.00:1"));
    QCOMPARE(contrastText(contrastRatio(core::clBtnFace, rgb(255, 255, 255),
                                        paletteWith(rgb(255, 255, 255)))),
             std::string("Contrast 1.00:1"));
}

// No application object: the text needs no GUI and no desktop.
QTEST_APPLESS_MAIN(TestStyleGen)
#include "tst_stylegen.moc"
