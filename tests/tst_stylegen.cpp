#include "stylegen/StyleCode.h"
#include "TestHelpers.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

using namespace stylegen;
using toolkit::rgb;

namespace {

const std::string header = "  <!-- Place in the HEAD portion of the HTML page -->\r\n";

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
    text.resize(text.size() - std::string("  </style>\r\n").size());
    text += std::string("  html{\r\n  scrollbar-color: ") + thumb + " " + track + ";\r\n  }\r\n";
    text += std::string("  ::-webkit-scrollbar{width: 16px; height: 16px; background: ") + track
        + ";}\r\n";
    text += std::string("  ::-webkit-scrollbar-thumb{background: ") + thumb + ";}\r\n";
    return text + "  </style>\r\n";
}

const TColor exampleScrollbar = rgb(0x33, 0x66, 0x99);
const TColor exampleArrow = rgb(0xFF, 0xFF, 0xFF);
const TColor exampleBorder = rgb(0xF0, 0x20, 0x80);

} // namespace

class TestStyleGen : public QObject
{
    Q_OBJECT

private slots:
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
};

void TestStyleGen::buildStyleCode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("scrollbar");
    QTest::addColumn<int>("arrow");
    QTest::addColumn<int>("border");
    QTest::addColumn<QByteArray>("expected");

    const auto add
        = [](const char *name, int type, TColor s, TColor a, TColor b, const std::string &text) {
              QTest::newRow(name) << type << s << a << b << QByteArray::fromStdString(text);
          };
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
    add("nothing selected", -1, exampleScrollbar, exampleArrow, exampleBorder, header);
    add("index past the list", 3, exampleScrollbar, exampleArrow, exampleBorder, header);
    add("most negative index", INT32_MIN, 0, 0, 0, header);

    const TColor white = rgb(0xFF, 0xFF, 0xFF);
    add("Shadow, all white: lightening clamps", 2, white, white, white,
        lines({ "scrollbar-arrow-color: #FFFFFF;", "scrollbar-3dlight-color: #FFFFFF;",
                "scrollbar-highlight-color: #FFFFFF;", "scrollbar-face-color: #FFFFFF;",
                "scrollbar-shadow-color: #CCCCCC;", "scrollbar-darkshadow-color: #CCCCCC;",
                "scrollbar-track-color: #FFFFFF;" }));
    add("Shadow, all black: darkening clamps", 2, 0, 0, 0,
        lines({ "scrollbar-arrow-color: #000000;", "scrollbar-3dlight-color: #333333;",
                "scrollbar-highlight-color: #333333;", "scrollbar-face-color: #000000;",
                "scrollbar-shadow-color: #000000;", "scrollbar-darkshadow-color: #000000;",
                "scrollbar-track-color: #000000;" }));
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

    const std::string first = BuildStyleCode(type, scrollbar, arrow, border);
    QCOMPARE(QByteArray::fromStdString(first), expected);
    // A second generation with the same inputs gives the same text; nothing accumulates.
    QCOMPARE(BuildStyleCode(type, scrollbar, arrow, border), first);
}

void TestStyleGen::lengthDependsOnTypeOnly_data()
{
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
    for (const TColor colour : { rgb(0, 0, 0), rgb(255, 255, 255), toolkit::clBtnFace,
                                 toolkit::systemColor(200), TColor(0x7FFFFFFF) }) {
        const std::string code = BuildStyleCode(type, colour, colour, colour);
        QCOMPARE(int(code.size()), length);
        QVERIFY(code.find('\t') == std::string::npos);
        QVERIFY(code.find(" \r\n") == std::string::npos);
        QVERIFY(code.find("\r\n\r\n") == std::string::npos);
    }
}

void TestStyleGen::colorToHtml_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("expected");
    QTest::newRow("red is the low byte but comes first") << rgb(0x33, 0x66, 0x99) << "#336699";
    QTest::newRow("high byte ignored") << (rgb(0x33, 0x66, 0x99) | 0x02000000) << "#336699";
    QTest::newRow("upper-case hex") << rgb(171, 171, 171) << "#ABABAB";
    QTest::newRow("leading zero") << rgb(10, 0, 1) << "#0A0001";
    QTest::newRow("index above the table resolves to black")
        << toolkit::systemColor(200) << "#000000";
    QTest::newRow("classic colour of an unmapped index") << toolkit::systemColor(1) << "#3A6EA5";
}

void TestStyleGen::colorToHtml()
{
    QFETCH(int, colour);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(ColorToHTML(colour)), expected);
}

void TestStyleGen::shadeClampsEachChannel_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0xCC lightened reaches 0xFF exactly") << rgb(0xCC, 0, 0) << 51 << "#FF3333";
    QTest::newRow("0xCD lightened clamps") << rgb(0xCD, 0, 0) << 51 << "#FF3333";
    QTest::newRow("0x33 darkened reaches 0 exactly") << rgb(0, 0x33, 0) << -51 << "#000000";
    QTest::newRow("0x32 darkened clamps") << rgb(0xFF, 0x32, 0x80) << -51 << "#CC004D";
    QTest::newRow("channels clamp independently") << rgb(0xF0, 0x20, 0x80) << 51 << "#FF53B3";
    QTest::newRow("huge delta cannot overflow") << rgb(1, 2, 3) << INT32_MAX << "#FFFFFF";
    QTest::newRow("huge negative delta") << rgb(250, 250, 250) << INT32_MIN << "#000000";
}

void TestStyleGen::shadeClampsEachChannel()
{
    QFETCH(int, colour);
    QFETCH(int, delta);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(ShadeColorToHTML(colour, delta)), expected);
}

void TestStyleGen::systemColourResolvedAtEachCall()
{
    const testhelpers::PaletteGuard paletteGuard;
    const QPalette original = paletteGuard.saved();
    QPalette palette = original;
    palette.setColor(QPalette::Button, QColor(0xD4, 0xD0, 0xC8));
    QApplication::setPalette(palette);
    QVERIFY(BuildStyleCode(0, toolkit::clBtnFace, 0, 0).find("  scrollbar-base-color: #D4D0C8;\r\n")
            != std::string::npos);

    palette.setColor(QPalette::Button, QColor(0x10, 0x20, 0x30));
    palette.setColor(QPalette::Dark, QColor(0x40, 0x50, 0x60));
    QApplication::setPalette(palette);
    const std::string flat = BuildStyleCode(1, toolkit::clBtnFace, 0, toolkit::clBtnShadow);
    QVERIFY(flat.find("scrollbar-face-color: #102030;") != std::string::npos);
    QVERIFY(flat.find("scrollbar-shadow-color: #405060;") != std::string::npos);
}

void TestStyleGen::basicIgnoresArrowAndBorder()
{
    const std::string basic = BuildStyleCode(0, exampleScrollbar, 0, 0);
    QCOMPARE(BuildStyleCode(0, exampleScrollbar, rgb(1, 2, 3), rgb(4, 5, 6)), basic);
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
    add("Basic: thumb is the scrollbar colour, track the background", 0, red, exampleArrow,
        exampleBorder, yellow,
        modernLines({ "scrollbar-base-color: #FF0000;" }, "#FF0000", "#FFFF00"));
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
    add("high bytes ignored in both colours", 0, rgb(0x12, 0x34, 0x56) | 0x7F000000, 0, 0,
        rgb(0xAB, 0xCD, 0xEF) | 0x01000000,
        modernLines({ "scrollbar-base-color: #123456;" }, "#123456", "#ABCDEF"));
    add("unknown system index resolves to black", 0, toolkit::systemColor(200), 0, 0,
        toolkit::systemColor(1),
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

    const std::string first = BuildModernStyleCode(type, scrollbar, arrow, border, background);
    QCOMPARE(QByteArray::fromStdString(first), expected);
    QCOMPARE(BuildModernStyleCode(type, scrollbar, arrow, border, background), first);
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
    QCOMPARE(
        QByteArray::fromStdString(BuildModernStyleCode(0, rgb(255, 0, 0), 0, 0, rgb(255, 255, 0))),
        expected);
    QCOMPARE(expected.size(), 300);
}

void TestStyleGen::modernLength_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("length");
    QTest::newRow("Basic") << 0 << 300;
    QTest::newRow("Flat") << 1 << 522;
    QTest::newRow("Shadow") << 2 << 522;
    QTest::newRow("none") << -1 << 55;
}

void TestStyleGen::modernLength()
{
    QFETCH(int, type);
    QFETCH(int, length);
    for (const TColor colour : { rgb(0, 0, 0), rgb(255, 255, 255), toolkit::clScrollBar,
                                 toolkit::systemColor(200), TColor(0x7FFFFFFF) }) {
        const std::string code = BuildModernStyleCode(type, colour, colour, colour, colour);
        QCOMPARE(int(code.size()), length);
        QVERIFY(code.find('\t') == std::string::npos);
        QVERIFY(code.find(" \r\n") == std::string::npos);
        QVERIFY(code.find("\r\n\r\n") == std::string::npos);
        // Every line: two spaces in front, CR LF at the end, no bare CR or LF inside.
        std::size_t start = 0;
        while (start < code.size()) {
            const std::size_t end = code.find("\r\n", start);
            QVERIFY(end != std::string::npos);
            const std::string line = code.substr(start, end - start);
            QVERIFY2(line.rfind("  ", 0) == 0, line.c_str());
            QVERIFY(line.find_first_of("\r\n") == std::string::npos);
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
    const std::string classic = BuildStyleCode(type, exampleScrollbar, exampleArrow, exampleBorder);
    const std::string modern
        = BuildModernStyleCode(type, exampleScrollbar, exampleArrow, exampleBorder, rgb(1, 2, 3));
    // Everything up to the end of the body rule is the classic text, byte for byte.
    const std::size_t bodyEnd = classic.size() - std::string("  </style>\r\n").size();
    QCOMPARE(modern.substr(0, bodyEnd), classic.substr(0, bodyEnd));
    QVERIFY(modern.ends_with("  </style>\r\n"));
    QCOMPARE(modern.find("</style>"), classic.find("</style>") + 174);
    // The standard rule is on the root element, never on body.
    QCOMPARE(modern.find("body{"), classic.find("body{"));
    QCOMPARE(modern.find("body{", modern.find("body{") + 1), std::string::npos);
}

void TestStyleGen::modernResolvesSystemColours()
{
    const testhelpers::PaletteGuard paletteGuard;
    const QPalette original = paletteGuard.saved();
    QPalette palette = original;
    palette.setColor(QPalette::Button, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::Dark, QColor(0xA0, 0xA0, 0xA0));
    QApplication::setPalette(palette);
    // The start colours: a face-grey thumb on the darker track grey, so the thumb shows.
    const std::string first
        = BuildModernStyleCode(0, toolkit::clBtnFace, 0, 0, toolkit::clScrollBar);
    QVERIFY2(first.find("  scrollbar-color: #F0F0F0 #C8C8C8;\r\n") != std::string::npos,
             first.c_str());

    palette.setColor(QPalette::Button, QColor(0x10, 0x20, 0x30));
    QApplication::setPalette(palette);
    const std::string second
        = BuildModernStyleCode(0, toolkit::clBtnFace, 0, 0, toolkit::clScrollBar);
    QVERIFY(second.find("  ::-webkit-scrollbar-thumb{background: #102030;}\r\n")
            != std::string::npos);
}

void TestStyleGen::styleTextFollowsTheModernSwitch_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("modern");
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
        ? BuildModernStyleCode(type, scrollbar, arrow, border, background)
        : BuildStyleCode(type, scrollbar, arrow, border);
    QCOMPARE(styleText(choice), expected);
    choice.shadow = rgb(1, 2, 3);
    QCOMPARE(styleText(choice), expected);
}

QTEST_MAIN(TestStyleGen)
#include "tst_stylegen.moc"
