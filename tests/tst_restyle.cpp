// SPDX-License-Identifier: MIT
#include "htmlview/document/HtmlDocument.h"
#include "htmlview/scrollbars/BarDeclarations.h"
#include "htmlview/widget/HtmlView.h"
#include "preview/EmbeddedWB.h"
#include "preview/PreviewPage.h"
#include "stylegen/StyleCode.h"
#include "toolkit/Colors.h"

#include <QFile>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <random>

using htmlview::HtmlView;

namespace {

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    // Qt calls the filter installed last first, so the count is taken before a filter already on
    // the widget, such as a scroll area's filter on its viewport, can consume the event. Paints of
    // child widgets go to those children and are not counted here.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison yields 0 or 1, so events of other types add nothing.
        count += event->type() == QEvent::Paint;
        // Returning false passes the event on, so the widget still paints as it would without the
        // counter.
        return false;
    }
};

// Returns the offset and length of the text between each plain <style> tag and its closing tag,
// the form in which maskBarDeclarations takes its ranges. In "<head><style>p{}</style>" the tag is
// at 6, so the pair is 13 and 3. The tags must be lower case, without attributes, and closed.
std::vector<std::pair<std::size_t, std::size_t>> sheetsOf(const std::string &html)
{
    std::vector<std::pair<std::size_t, std::size_t>> sheets;
    std::size_t pos = 0;
    while ((pos = html.find("<style>", pos)) != std::string::npos) {
        const std::size_t start = pos + 7;
        const std::size_t end = html.find("</style>", start);
        sheets.emplace_back(start, end - start);
        // Searching on from the closing tag cannot find the same sheet again, since "</style>"
        // does not contain "<style>".
        pos = end;
    }
    return sheets;
}

} // namespace

// Qt Test runs the private slots in the order declared here and pairs a test with the slot of the
// same name ending in _data, which gives its rows.
class TestRestyle : public QObject
{
    Q_OBJECT

private slots:
    void maskedText_data();
    void maskedText();
    void masksRoundTrip();
    void resolvesAsTheEngine_data();
    void resolvesAsTheEngine();
    void drawsAsFullLoad();
    void keepsThePage();
};

// Each row holds two style sheets and whether they must become the same text once masked. Equal
// masked texts mean that the sheets differ in nothing but bar declarations which the masking can
// take out.
void TestRestyle::maskedText_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");

    const auto row = [](const char *name, const char *a, const char *b, bool same) {
        QTest::newRow(name) << QString::fromUtf8(a) << QString::fromUtf8(b) << same;
    };
    row("face colour", "body{scrollbar-face-color: #FF0000;}",
        "body{scrollbar-face-color: #00FF00;}", true);
    row("every bar property",
        "html{scrollbar-color: red blue} body{scrollbar-base-color:red;scrollbar-arrow-color:red;"
        "scrollbar-3dlight-color:red;scrollbar-highlight-color:red;scrollbar-shadow-color:red;"
        "scrollbar-darkshadow-color:red;scrollbar-track-color:red}",
        "html{scrollbar-color: #123 rgb(1, 2, 3)} body{scrollbar-base-color:blue;"
        "scrollbar-arrow-color:blue;scrollbar-3dlight-color:blue;scrollbar-highlight-color:blue;"
        "scrollbar-shadow-color:blue;scrollbar-darkshadow-color:blue;scrollbar-track-color:blue}",
        true);
    // Property names are matched in lower case here, so this declaration stays in the text and the
    // two colours keep the sheets apart.
    row("upper-case name", "body{SCROLLBAR-Face-Color:red}", "body{SCROLLBAR-Face-Color:blue}",
        false);
    // The bar declarations of a rule are replaced together by one marker at its end, so their
    // number, order and place among other declarations leave no trace. Both sheets here become a
    // body rule holding just the marker.
    row("declaration added", "body{scrollbar-face-color: red}",
        "body{scrollbar-face-color: red; scrollbar-arrow-color: red}", true);
    row("declarations reordered", "body{scrollbar-face-color: red; scrollbar-arrow-color: blue}",
        "body{scrollbar-arrow-color: blue; scrollbar-face-color: red}", true);
    row("between others", "body{color: red; scrollbar-face-color: red; margin: 0}",
        "body{color: red; margin: 0; scrollbar-arrow-color: red}", true);
    // A rule without bar declarations gets no marker, so the first sheet keeps one that the second
    // lacks.
    row("rule emptied", "body{scrollbar-face-color: red}", "body{}", false);
    // Each rule with bar declarations has a marker of its own, so the added html rule shows in the
    // masked text.
    row("rule added", "body{scrollbar-face-color: red}",
        "body{scrollbar-face-color: red} html{scrollbar-color: red red}", false);
    // In a WebKit rule the property name stays and its value is replaced by the bare marker, so a
    // changed background leaves the text the same.
    row("webkit rule", "::-webkit-scrollbar{width: 16px; background: #D4D0C8;}",
        "::-webkit-scrollbar{width: 16px; background: #000000;}", true);
    row("webkit rule list", "::-webkit-scrollbar, ::-webkit-scrollbar-thumb{background: red}",
        "::-webkit-scrollbar, ::-webkit-scrollbar-thumb{background: blue}", true);
    row("other property", "body{color: red}", "body{color: blue}", false);
    // This property is not a colour: it can change the room a bar takes and with it the layout, so
    // it has to stay visible in the text.
    row("scrollbar-width", "html{scrollbar-width: thin}", "html{scrollbar-width: none}", false);
    // The list also styles p, where the background belongs to the page itself. Masking it would
    // hide a change that needs the page drawn again, so every selector in the list has to be a
    // scrollbar one.
    row("webkit with an element selector", "p, ::-webkit-scrollbar{background: red}",
        "p, ::-webkit-scrollbar{background: blue}", false);
    row("before pseudo-element", "body::before{background: red}", "body::before{background: blue}",
        false);
    row("selector", "body{scrollbar-face-color: red}", "html{scrollbar-face-color: red}", false);
    // What inherit means depends on the parent element, so the declaration is left to the engine
    // and its text differs from the marker.
    row("to inherit", "body{scrollbar-face-color: red}", "body{scrollbar-face-color: inherit}",
        false);
    row("important", "body{scrollbar-face-color: red !important}",
        "body{scrollbar-face-color: blue !important}", false);
    // The masking works on rules at the top level of a sheet and leaves those inside an @media
    // block alone. The next row shows that it takes up again once the block is closed.
    row("inside @media", "@media screen { body{scrollbar-face-color: red} }",
        "@media screen { body{scrollbar-face-color: blue} }", false);
    row("after @media", "@media screen { p{color: red} } body{scrollbar-face-color: red}",
        "@media screen { p{color: red} } body{scrollbar-face-color: blue}", true);
    // The string sits in a different rule, yet the body rule stays unmasked: a quote makes the
    // masking leave the sheet as it is. A comment does the same in the next row.
    row("string in sheet", "body{scrollbar-face-color: red} p::before{content: \"x\"}",
        "body{scrollbar-face-color: blue} p::before{content: \"x\"}", false);
    row("comment in sheet", "body{scrollbar-face-color: red /* c */}",
        "body{scrollbar-face-color: blue /* c */}", false);
    // Without the closing brace the end of the rule is unknown, so nothing is taken out.
    row("unbalanced", "body{scrollbar-face-color: red", "body{scrollbar-face-color: blue", false);
    row("empty value", "body{scrollbar-face-color: }", "body{scrollbar-face-color: red}", false);
}

void TestRestyle::maskedText()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    // The body repeats a bar declaration as ordinary text, so that masking which strays outside
    // the given ranges would be noticed.
    const auto mask = [](const QString &css) {
        const std::string html = "<html><head><style>" + css.toStdString()
            + "</style></head><body><p>scrollbar-face-color: red</p></body></html>";
        // The marker is the caller's choice, and both texts must be masked with the same one for
        // the comparison to mean anything.
        return htmlview::maskBarDeclarations(html, sheetsOf(html), "lvbarx").text;
    };
    // Comparing with the expected flag catches both errors: a true row fails when a colour is left
    // in, a false row when a change that matters is hidden.
    QCOMPARE(mask(a) == mask(b), same);
    // Text outside style sheets is never masked.
    QVERIFY(mask(a).find("<p>scrollbar-face-color: red</p>") != std::string::npos);
}

void TestRestyle::masksRoundTrip()
{
    const std::string html = "<style>body{ scrollbar-face-color : #FF0000 ;color: red;"
                             "scrollbar-color:red  blue;scrollbar-face-color:blue}"
                             "::-webkit-scrollbar{width: 16px}</style><p>x</p>";
    // Three of the four declarations in the body rule concern the bars. They go out with the
    // spaces and semicolons around them, color: red stays, and the marker is put at the end of the
    // rule.
    const htmlview::MaskedPage page = htmlview::maskBarDeclarations(html, sheetsOf(html), "lvbarq");
    QCOMPARE(page.text,
             std::string("<style>body{color: red;lvbarq-0: 1}"
                         "::-webkit-scrollbar{width: lvbarq}</style><p>x</p>"));
    QVERIFY(!page.barsLeftIn);
    // The WebKit rule is masked in place and adds no entry, so the body rule is the one listed.
    QCOMPARE(page.rules.size(), std::size_t(1));
    // A rule's marker is the given name with the rule's index, which ties the property found in a
    // parsed page back to the entry in rules.
    QCOMPARE(page.rules[0].marker, std::string("lvbarq-0"));
    // The last declaration of a property wins, as in any style.
    QCOMPARE(page.rules[0].valueOf("scrollbar-face-color"), std::string_view("blue"));
    // The value is kept as written, with both inner spaces.
    QCOMPARE(page.rules[0].valueOf("scrollbar-color"), std::string_view("red  blue"));
    // A property that the rule does not set gives no value at all, which is distinct from an empty
    // one.
    QVERIFY(!page.rules[0].valueOf("scrollbar-arrow-color"));
    // Ranges that do not fit the text are left alone.
    const htmlview::MaskedPage bad = htmlview::maskBarDeclarations(html, { { 5, 9999 } }, "lvbarq");
    // The range starts inside the text but its length runs far past the end, so it is skipped and
    // the text comes back unchanged.
    QCOMPARE(bad.text, html);
    // Declarations the masking cannot take out leave the page to the engine's cascade.
    for (const char *css :
         { "body{scrollbar-face-color: red !important}",
           "@media screen{body{scrollbar-face-color: red}}",
           "body{scrollbar-face-color: red} p::before{content: 'x'}",
           "body{Scrollbar-Face-Color: red}", "body{scrollbar-face-color: inherit}" }) {
        const std::string page2 = std::string("<style>") + css + "</style>";
        // barsLeftIn is how the caller learns that some bar styling is still in the text, so that
        // the collected rules alone do not describe the bars.
        QVERIFY2(htmlview::maskBarDeclarations(page2, sheetsOf(page2), "lvbarq").barsLeftIn, css);
    }
}

// Each row gives a body tag, the sheet of the page first loaded, the sheet it changes to, and
// whether restyle() must accept that change without a new load.
void TestRestyle::resolvesAsTheEngine_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("restyled");

    const auto row = [](const char *name, const char *body, const char *before, const char *after,
                        bool restyled) {
        QTest::newRow(name) << QString::fromUtf8(body) << QString::fromUtf8(before)
                            << QString::fromUtf8(after) << restyled;
    };
    row("face", "<body>", "body{scrollbar-face-color:#F00}", "body{scrollbar-face-color:#0F0}",
        true);
    // One declaration becomes seven, which works because the rule has a single marker whatever it
    // held.
    row("base to all", "<body>", "body{scrollbar-base-color:#F00}",
        "body{scrollbar-face-color:#0F0;scrollbar-arrow-color:#00F;scrollbar-track-color:#123;"
        "scrollbar-shadow-color:#456;scrollbar-darkshadow-color:#789;"
        "scrollbar-highlight-color:#ABC;scrollbar-3dlight-color:#DEF}",
        true);
    // The body rule has no bar declarations and so no marker; the colours have to be found on html
    // instead.
    row("from html", "<body>", "html{scrollbar-face-color:#F00} body{color:red}",
        "html{scrollbar-face-color:#0F0;scrollbar-arrow-color:#00F} body{color:red}", true);
    // The body rule swaps its face colour for an arrow colour while html keeps a face colour, so
    // the way the two elements combine must be worked out anew.
    row("body over html", "<body>",
        "html{scrollbar-face-color:#F00} body{scrollbar-face-color:#00F}",
        "html{scrollbar-face-color:#0F0} body{scrollbar-arrow-color:#00F}", true);
    // The attribute also sets a bar colour and is not part of any sheet, so the sheet's rules
    // alone cannot settle the result and restyle() must refuse. An attribute without bar
    // properties, as two rows below, does no harm.
    row("bars in a style attribute", "<body style=\"scrollbar-face-color:#ABCDEF\">",
        "body{scrollbar-face-color:#F00}",
        "body{scrollbar-face-color:#0F0;scrollbar-arrow-color:red}", false);
    row("inherit attribute", "<body style=\"scrollbar-face-color:inherit\">",
        "html{scrollbar-face-color:#F00} body{scrollbar-face-color:#00F}",
        "html{scrollbar-face-color:#0F0} body{scrollbar-face-color:#00F}", false);
    row("other style attribute", "<body style=\"color: red\">", "body{scrollbar-face-color:#F00}",
        "body{scrollbar-face-color:#0F0}", true);
    row("standard bar", "<body>", "html{scrollbar-color:#F00 #0F0}",
        "html{scrollbar-color:#00F #123}", true);
    row("standard bar on body only", "<body>", "body{scrollbar-color:#F00 #0F0}",
        "body{scrollbar-color:#00F #123}", true);
    // The bad value is still masked, so the change is accepted; the look must then match what the
    // engine makes of a colour it cannot read.
    row("invalid colour", "<body>", "body{scrollbar-face-color:#F00}",
        "body{scrollbar-face-color:nonsense}", true);
    row("one list for both", "<body>", "html, body{scrollbar-face-color:#F00}",
        "html, body{scrollbar-face-color:#0F0}", true);
    row("class on body", "<body class=\"a\">", "body.a{scrollbar-face-color:#F00}",
        "body.a{scrollbar-face-color:#0F0}", true);
    // The rule matches no element, so its marker turns up nowhere on the page and its new colour
    // must have no effect.
    row("rule for nothing", "<body>", "p.none{scrollbar-face-color:#F00}",
        "p.none{scrollbar-face-color:#0F0}", true);
    // Both rules match the body, so specificity and order decide between them. That is the
    // cascade's work, and restyle() refuses even though just one of the rules changed.
    row("two rules for body", "<body class=\"a\">",
        "body{scrollbar-face-color:#F00} .a{scrollbar-face-color:#0F0}",
        "body{scrollbar-face-color:#00F} .a{scrollbar-face-color:#0F0}", false);
    row("important", "<body>", "body{scrollbar-face-color:#F00 !important}",
        "body{scrollbar-face-color:#0F0 !important}", false);
}

// Re-styling resolves the bars as the engine's cascade does on the page parsed afresh.
void TestRestyle::resolvesAsTheEngine()
{
    QFETCH(QString, body);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, restyled);
    // The arg() call with two strings fills both places in one pass, so a percent sign in the
    // sheet could not be taken for a place marker.
    const auto page = [&](const QString &css) {
        return QStringLiteral("<!DOCTYPE html><html><head><style>%1</style></head>%2<p>text</p>"
                              "</body></html>")
            .arg(css, body)
            .toUtf8();
    };
    htmlview::HtmlDocument kept;
    // All three documents get the same environment, so a difference between their looks can come
    // from the styles alone.
    giveDesktopEnvironment(kept);
    kept.setPage(page(before), QStringLiteral("/"));
    kept.layout(QSize(300, 200));
    // A false result means the new page was not taken over and has to be loaded with setPage().
    QCOMPARE(kept.restyle(page(after), QStringLiteral("/")), restyled);
    htmlview::HtmlDocument fresh;
    giveDesktopEnvironment(fresh);
    // With re-styling off the page is parsed without masking, so this document gives the engine's
    // own cascade as the reference.
    fresh.setRestyleEnabled(false);
    fresh.setPage(page(after), QStringLiteral("/"));
    // A refused restyle promises nothing about the kept document, so its look is compared for
    // accepted changes alone.
    if (restyled)
        QCOMPARE(kept.scrollbarLook(), fresh.scrollbarLook());
    // Parsed afresh through the masking, the same page resolves the same too.
    htmlview::HtmlDocument masked;
    giveDesktopEnvironment(masked);
    masked.setPage(page(after), QStringLiteral("/"));
    // This holds for every row, refused ones included, so the masking must give way to the cascade
    // wherever it cannot take the declarations out.
    QCOMPARE(masked.scrollbarLook(), fresh.scrollbarLook());
    // A different folder is another page.
    QVERIFY(!masked.restyle(page(after), QStringLiteral("/tmp")));
}

// Two panes side by side in one window, one keeping the page where it can and one loading every
// page afresh, are given the same few hundred changes; after each, the window's pixels (as its
// backing store holds them, so the cached picture of the first pane counts) must be equal.
void TestRestyle::drawsAsFullLoad()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath("other"));
    QWidget window;
    auto *fast = new HtmlView(&window);
    auto *full = new HtmlView(&window);
    fast->setRestyleEnabled(true);
    full->setRestyleEnabled(false);
    // One widget at a time can have the focus, and a focused pane could draw differently from its
    // neighbour.
    fast->setFocusPolicy(Qt::NoFocus);
    full->setFocusPolicy(Qt::NoFocus);
    const PaintCounter fastViewportPaints(fast->viewport());

    const std::array<QSize, 4> sizes { QSize(420, 300), QSize(260, 180), QSize(700, 520),
                                       QSize(180, 900) };
    // Leaves a margin of 10 around and between the panes. For 420 by 300 the window is 870 by 320,
    // with the panes at x 10 and 440.
    const auto place = [&](QSize size) {
        window.resize(size.width() * 2 + 30, size.height() + 20);
        fast->setGeometry(10, 10, size.width(), size.height());
        full->setGeometry(size.width() + 20, 10, size.width(), size.height());
    };
    place(sizes[0]);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The fixed seed makes a failing change number repeatable. The standard does not fix how
    // uniform_int_distribution draws, so another standard library may give another sequence.
    std::mt19937 random(20261218);
    const auto chance
        = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    const auto colour = [&]() -> TColor {
        // System colours now and then, as the pickers offer them.
        if (chance(15))
            return std::array<TColor, 4> { toolkit::clBtnFace, toolkit::clBtnShadow,
                                           toolkit::clScrollBar, toolkit::clBlack }[random() % 4];
        return TColor(random() & 0xFFFFFF);
    };

    // Kept across the loop, so each page differs from the one before by a small step, as restyle()
    // needs to have a chance.
    stylegen::StyleChoice choice;
    int restyled = 0;
    int webkitRestyled = 0;
    int webkitLoaded = 0;
    int fullLoads = 0;
    const int changes = 300;
    for (int i = 0; i < changes; ++i) {
        // One input at a time, as a person changes them: the type, a switch, a colour, or an
        // option of the modern rules (the width or scope may take or leave the root's bar).
        // Colours most often: an option stays until changed again, and many of them make every
        // page take the full load.
        const int draw = int(random() % 26);
        // Draws 18 to 25 fold back onto inputs 2 to 9, which doubles their chance: a draw of 20
        // gives input 4, the scrollbar colour. In all, 18 of the 26 draws change a colour.
        const int input = draw < 18 ? draw : 2 + (draw - 18);
        if (input == 0)
            choice.typeIndex = chance(90) ? int(random() % 3) : -1; // -1: no type, no style
        else if (input == 1)
            choice.modern = !choice.modern;
        else if (input < 5)
            choice.scrollbar = colour();
        else if (input < 7)
            choice.arrow = colour();
        else if (input < 9)
            choice.border = colour();
        else if (input < 11)
            choice.background = colour();
        else if (input == 11)
            choice.shadow = colour();
        else if (input == 12)
            choice.options.width = stylegen::BarWidth(random() % 3);
        else if (input == 13) {
            choice.options.scope = stylegen::Scope(random() % 3);
            choice.options.className = chance(50) ? "nomatch" : "";
        } else if (input == 14)
            choice.options.thumbRadius = std::array { 0, 0, 0, 1, 4, 8 }[random() % 6];
        else if (input == 15)
            choice.options.hover = chance(70) ? std::optional<TColor>() : colour();
        else if (input == 16)
            choice.options.pressed = chance(70) ? std::optional<TColor>() : colour();
        else
            choice.classic = !choice.classic;
        // Half the pages without the standard rule, so the WebKit rules draw their bars.
        const bool webkitOnly = chance(50);
        std::string page
            = preview::BuildPreviewPage(stylegen::styleText(choice, toolkit::desktopPalette()));
        // Cuts the rule from the character after the newline through its closing brace and line
        // end, which is 5 characters long. With the newline at 100 and the brace line at 150, 54
        // characters go, 101 to 154. A page without the rule is left as it is.
        if (const std::size_t at = page.find("\n  html{\r\n  scrollbar-color");
            webkitOnly && at != std::string::npos)
            page.erase(at + 1, page.find("  }\r\n", at) + 5 - (at + 1));
        // Set anew for each change, so a move to the other folder lasts for one page and the next
        // one moves back.
        QString directory = dir.path();

        // Now and then a change that no bar colour explains, and what happens between changes.
        const int kind = int(random() % 40);
        // The insertions affect this page alone, so the following one differs again by their
        // absence. The searched tags must be in the page: insert() throws when given npos.
        if (kind == 0)
            page.insert(page.find("</body>"), "<p>One more line of text.</p>");
        else if (kind == 1)
            page.insert(page.find("</style>"), "body{color: #336699;}");
        else if (kind == 2)
            page.insert(page.find("</style>"), "html{scrollbar-width: thin;}");
        else if (kind == 3)
            page.insert(page.find("</style>"), "@media screen { body{scrollbar-face-color: red} }");
        else if (kind == 4)
            directory = dir.filePath("other");
        else if (kind == 5)
            place(sizes[random() % sizes.size()]);
        else if (kind == 6) {
            // Both panes are brought into the same state, so what remains of a selection or scroll
            // position after the load has to match too.
            fast->selectAll();
            full->selectAll();
        } else if (kind == 7) {
            fast->verticalScrollBar()->setValue(40);
            full->verticalScrollBar()->setValue(40);
        }
        // Paints caused by the resize, selection or scrolling above are flushed before the count
        // is read. Otherwise they would be taken for a full load.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();

        const QByteArray bytes = QByteArray::fromStdString(page);
        const QString path = QDir(directory).filePath("~preview.html");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        const int paintsBefore = fastViewportPaints.count;
        fast->loadNativePath(QFile::encodeName(path), bytes);
        full->loadNativePath(QFile::encodeName(path), bytes);
        // The load asked for above is carried out now, in both panes, so that the event processing
        // below delivers the paints it causes.
        QVERIFY(fast->processPendingLoad());
        QVERIFY(full->processPendingLoad());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();

        const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
        // copy() counts image pixels while geometry() is in window coordinates; the two agree at a
        // device pixel ratio of 1.
        const QImage left = shot.copy(fast->geometry());
        const QImage right = shot.copy(full->geometry());
        if (left != right) {
            // The folder must outlive the test here, since the failure message points to the
            // pictures in it.
            dir.setAutoRemove(false);
            left.save(dir.filePath("fast.png"));
            right.save(dir.filePath("full.png"));
            // Each arg() call fills the lowest numbered marker left, so the order of the calls
            // must follow the numbers; %10 is read as ten, not as %1 and a zero.
            QFAIL(qPrintable(QStringLiteral("change %1 (kind %2, type %3, modern %4, width %5, "
                                            "scope %6, classic %7, radius %8, WebKit rules "
                                            "alone %9) drew differently; pictures in %10")
                                 .arg(i)
                                 .arg(kind)
                                 .arg(choice.typeIndex)
                                 .arg(choice.modern)
                                 .arg(int(choice.options.width))
                                 .arg(int(choice.options.scope))
                                 .arg(choice.classic)
                                 .arg(choice.options.thumbRadius)
                                 .arg(webkitOnly)
                                 .arg(dir.path())));
        }
        // Compared as well because a pane whose page fits shows no bar, and the pictures would
        // then not reveal a wrong colour.
        QCOMPARE(fast->scrollbarColors(), full->scrollbarColors());
        // A full load repaints the page area and a kept page does not, so an unchanged count tells
        // which way the change went.
        const bool kept = fastViewportPaints.count == paintsBefore;
        if (kept)
            ++restyled;
        else
            ++fullLoads;
        // The look is read after the change, so the tally goes by the bar now shown, not by the
        // one it replaced.
        if (fast->document()->scrollbarLook().kind == htmlview::ScrollbarLook::Kind::WebKit)
            ++(kept ? webkitRestyled : webkitLoaded);
    }
    // Both ways were taken, often.
    qInfo() << restyled << "changes kept the page," << fullLoads << "loaded it";
    // Equal pictures would also come from a pane that loaded every page, or from changes that were
    // all trivial. With 300 changes, more than 100 must keep the page and more than 15 must load
    // it.
    QVERIFY2(restyled > changes / 3, qPrintable(QString::number(restyled)));
    QVERIFY2(fullLoads > changes / 20, qPrintable(QString::number(fullLoads)));
    // So were both for the bar of the WebKit rules.
    qInfo() << webkitRestyled << "of them kept a page with the WebKit bar," << webkitLoaded
            << "loaded one";
    QVERIFY(webkitRestyled > 0);
    QVERIFY(webkitLoaded > 0);
}

// A colour change repaints the bars alone; anything else shows the new page.
void TestRestyle::keepsThePage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    HtmlView view;
    giveDesktopEnvironment(view);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const PaintCounter viewportPaints(view.viewport());
    // Counted apart from the viewport, so the test can tell a repaint of the bar from one of the
    // page.
    const PaintCounter barPaints(view.verticalScrollBar());
    const QString path = dir.filePath("page.html");
    // The tall block makes the page exceed the 200 pixel view, so the vertical bar is there to be
    // painted. A failed check in here leaves just the lambda: the test is marked as failed but
    // runs on.
    const auto show = [&](const std::string &css, const std::string &text) {
        const QByteArray bytes = QByteArray::fromStdString(
            "<!DOCTYPE html><html><head><style>" + css + "</style></head><body>" + text
            + "<div style=\"height: 900px\"></div></body></html>");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        view.loadNativePath(QFile::encodeName(path), bytes);
        QVERIFY(view.processPendingLoad());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    show("body{scrollbar-face-color: #FF0000}", "one");
    QCOMPARE(view.scrollbarColors().face, QColor(0xFF, 0, 0));
    // Baselines taken after the first load; later steps look at the growth beyond them, since the
    // number of paints in one load is not fixed.
    int viewport = viewportPaints.count;
    int bar = barPaints.count;
    QVERIFY(viewport > 0);

    show("body{scrollbar-face-color: #00FF00}", "one");
    QCOMPARE(view.scrollbarColors().face, QColor(0, 0xFF, 0));
    // The page area must not be painted even once, while the bar must be, or the new colour would
    // not be seen.
    QCOMPARE(viewportPaints.count, viewport);
    QVERIFY(barPaints.count > bar);

    show("body{scrollbar-face-color: #00FF00}", "two");
    QVERIFY(viewportPaints.count > viewport);
    QVERIFY(!view.selectedText().contains("one"));
    view.selectAll();
    QCOMPARE(view.selectedText().trimmed(), QStringLiteral("two"));

    // The selection goes with a new page, however it is shown.
    viewport = viewportPaints.count;
    // Just the colour differs, but the text is still selected from the step above. The viewport
    // therefore has to repaint to remove the highlight.
    show("body{scrollbar-face-color: #0000FF}", "two");
    QCOMPARE(view.scrollbarColors().face, QColor(0, 0, 0xFF));
    QVERIFY(!view.hasSelection());
    QVERIFY(viewportPaints.count > viewport);

    // The other kind of bar takes another width, and so a new layout.
    viewport = viewportPaints.count;
    show("html{scrollbar-color: red blue} body{scrollbar-face-color: #0000FF}", "two");
    // The count is taken again here, so the check below is about the change back from
    // scrollbar-color.
    viewport = viewportPaints.count;
    show("html{scrollbar-base-color: red} body{scrollbar-face-color: #0000FF}", "two");
    QVERIFY(viewportPaints.count > viewport);

    // So does a WebKit bar of another width; its colours alone repaint the bars.
    const auto webkit = [](int width, const char *thumb) {
        // Both rules are built from scrollbar selectors alone, so their values can be masked.
        return "::-webkit-scrollbar{width: " + std::to_string(width)
            + "px; background: #FFFF00} ::-webkit-scrollbar-thumb{background: " + thumb + "}";
    };
    show(webkit(16, "#FF0000"), "two");
    // The width in the sheet sets the width of the real scroll bar widget, and so how much room
    // the page gets.
    QCOMPARE(view.verticalScrollBar()->width(), 16);
    viewport = viewportPaints.count;
    show(webkit(16, "#0000FF"), "two");
    QCOMPARE(viewportPaints.count, viewport);
    // The width value is masked like a colour, so the masked texts of the two pages are alike. The
    // change from 16 to 10 has to be noticed from the bar's own width for the page to be laid out
    // again.
    show(webkit(10, "#0000FF"), "two");
    QVERIFY(viewportPaints.count > viewport);
    QCOMPARE(view.verticalScrollBar()->width(), 10);
}

// Creates the QApplication that the widgets need before it runs the tests. The moc output is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestRestyle)
#include "tst_restyle.moc"
