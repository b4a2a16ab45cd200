// SPDX-License-Identifier: MIT
// What the full load keeps from page to page (words' widths, slanted words, the user-agent sheet
// pruned to a page's tags) measures, draws and lays out exactly as if it kept nothing.

#include "HtmlFixtures.h"
#include "htmlview/document/CssFonts.h"
#include "htmlview/document/PainterContainer.h"
#include "htmlview/document/UserAgentSheet.h"
#include "htmlview/page/PageSanitizer.h"
#include "preview/EmbeddedWB.h"
#include "toolkit/Fonts.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <litehtml.h>

#include <cmath>
#include <string>
#include <vector>

using namespace htmlview;

namespace {

using Tags = std::vector<std::string>;

// A resource that can't be opened comes back as an empty array, the same as an empty file, so
// nothing fails here. prunedSheetLaysOutAsTheWholeSheet checks the sheets made from it before it
// relies on them.
QByteArray readResource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The two sheets as the pane puts them together.
std::pair<std::string, std::string> userAgentSheets()
{
    const QByteArray standards = readResource(QStringLiteral(":/htmlview/useragent.css"));
    const QByteArray quirks = readResource(QStringLiteral(":/htmlview/quirks.css"));
    // The quirks sheet is the standards sheet with more rules after it, so at equal weight a
    // quirks rule wins by coming later. The line break keeps the last line of the one from running
    // into the first of the other.
    return { standards.toStdString(), (standards + '\n' + quirks).toStdString() };
}

// Slanting as drawObliqueText does without keeping anything: the upright glyphs drawn into an
// image, then drawn sheared through the painter.
void slantDirectly(QPainter &painter, const QFont &upright, const QPoint &baseline,
                   const QString &text)
{
    const QFontMetrics metrics(upright);
    // One font height of room on either side holds the parts of a glyph that reach outside its
    // advance. Without it the image would cut them off before the shear. A word 50 pixels wide in
    // a font 16 high gets an image 50 + 32 = 82 wide.
    const int pad = metrics.height();
    const int ascent = metrics.ascent() + 1;
    QImage glyphs(QSize(metrics.horizontalAdvance(text) + 2 * pad, ascent + metrics.descent() + 1),
                  QImage::Format_ARGB32_Premultiplied);
    glyphs.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is drawn through the other one.
        QPainter g(&glyphs);
        QFont plain = upright;
        // The underline is left out of the image because the shear would slant its ends. It is
        // filled in afterwards as an upright rectangle.
        plain.setUnderline(false);
        g.setFont(plain);
        g.setPen(painter.pen());
        g.drawText(QPoint(pad, ascent), text);
    }
    painter.save();
    // Qt applies the leftmost transform first: the baseline's start goes to the origin, the shear
    // follows, then the move to the place asked for. The shear makes x into x - 0.25 y, so a pixel
    // 12 rows above the baseline moves 3 to the right and the baseline itself stays put. The last
    // argument combines this with the translation the painter already has.
    painter.setTransform(QTransform::fromTranslate(-pad, -ascent) * QTransform(1, 0, -0.25, 1, 0, 0)
                             * QTransform::fromTranslate(baseline.x(), baseline.y()),
                         true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QPoint(0, 0), glyphs);
    painter.restore();
    if (upright.underline())
        painter.fillRect(QRect(baseline.x(), baseline.y() + metrics.underlinePos(),
                               metrics.horizontalAdvance(text), std::max(1, metrics.lineWidth())),
                         painter.pen().color());
}

// Every element of a laid-out engine document, one line each: tag, display, box and the
// properties the user-agent sheet sets.
QStringList engineSnapshot(const litehtml::document::ptr &document)
{
    // The values are compared as the style holds them, before layout turns them into boxes, so a
    // rule lost in pruning shows even where it would not have moved a box.
    static const char *const properties[] = {
        "display",         "margin-top",    "margin-bottom", "margin-left",    "padding-left",
        "font-weight",     "font-style",    "font-size",     "font-family",    "text-decoration",
        "color",           "white-space",   "text-align",    "vertical-align", "border-top-style",
        "list-style-type", "border-spacing"
    };
    QStringList lines;
    // An explicit stack of elements and depths stands in for recursion, so a deeply nested corpus
    // page does not use up the call stack.
    std::vector<std::pair<litehtml::element::ptr, int>> pending;
    if (document && document->root())
        pending.emplace_back(document->root(), 0);
    while (!pending.empty()) {
        const auto [el, depth] = pending.back();
        pending.pop_back();
        const litehtml::position box = el->get_placement();
        QString line
            = QStringLiteral("%1%2 %3 %4,%5 %6x%7")
                  .arg(QString(depth, QLatin1Char(' ')), QString::fromUtf8(el->get_tagName()))
                  .arg(int(el->get_display()))
                  .arg(box.x)
                  .arg(box.y)
                  .arg(box.width)
                  .arg(box.height);
        for (const char *property : properties) {
            // Asked without inheritance and with a null default, the engine answers for the
            // element's own style alone. A property no rule set is left out of the line, so a
            // missing rule makes the two snapshots differ.
            if (const char *value = el->get_style_property(property, false, nullptr))
                line += QStringLiteral(" %1=%2").arg(QLatin1String(property),
                                                     QString::fromUtf8(value));
        }
        lines << line;
        // Children go on the stack last first, so the first one is popped next and the lines come
        // out in document order: a, b, c are pushed as c, b, a.
        for (int i = int(el->get_children_count()) - 1; i >= 0; --i)
            pending.emplace_back(el->get_child(i), depth + 1);
    }
    return lines;
}

} // namespace

// Test columns travel in a QVariant, which needs the type declared. The macro specialises a Qt
// template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Tags)

class TestFullLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void widthsKeptPerFont_data();
    void widthsKeptPerFont();
    void slantedWordsDrawAsTheShear_data();
    void slantedWordsDrawAsTheShear();

    void pageTags_data();
    void pageTags();
    void prunedSheet_data();
    void prunedSheet();
    void prunedSheetLaysOutAsTheWholeSheet_data();
    void prunedSheetLaysOutAsTheWholeSheet();
};

void TestFullLoad::initTestCase()
{
    toolkit::registerDesignFonts();
}

void TestFullLoad::widthsKeptPerFont_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("word") << QStringLiteral("Preview");
    // The start of the word in the row before: a width looked up by a prefix rather than the whole
    // word would come out too large.
    QTest::newRow("shorter word of the same start") << QStringLiteral("Pre");
    QTest::newRow("accented") << QStringLiteral("Übergrößenträger");
    QTest::newRow("space") << QStringLiteral(" ");
    QTest::newRow("nothing") << QString();
}

void TestFullLoad::widthsKeptPerFont()
{
    QFETCH(QString, word);
    PainterContainer container;
    // Two faces of one family and two sizes: a width kept for one is wrong for the others.
    const std::vector<litehtml::uint_ptr> fonts = {
        container.create_font("Tahoma", 11, 400, litehtml::fontStyleNormal, 0, nullptr),
        container.create_font("Tahoma", 11, 700, litehtml::fontStyleNormal, 0, nullptr),
        container.create_font("Tahoma", 24, 400, litehtml::fontStyleNormal, 0, nullptr),
    };
    const QByteArray utf8 = word.toUtf8();
    // Each font's own width, worked out afresh: an outline face's shaped advances, rounded.
    const auto widthIn = [&word](litehtml::uint_ptr handle) {
        // A font with an outline shaper is measured by its shaped advances, the others by Qt's
        // metrics. Each side is worked out here without going through the container's text_width,
        // so a kept width can't confirm itself.
        const PainterContainer::Font *font = PainterContainer::fontFromHandle(handle);
        if (font->outline)
            return int(std::lround(font->outline->place(word).width));
        return QFontMetrics(font->font).horizontalAdvance(word);
    };
    // Twice round, so the second answers come from what was kept; the handle of a later page
    // shares them.
    for (int round = 0; round < 2; ++round) {
        // The three fonts take turns on one word within a round. Widths kept by the word alone
        // would give the second font the first one's answer already in the first round.
        for (const litehtml::uint_ptr font : fonts)
            QCOMPARE(container.text_width(utf8.constData(), font), widthIn(font));
    }
    const litehtml::uint_ptr again
        = container.create_font("Tahoma", 11, 700, litehtml::fontStyleNormal, 0, nullptr);
    QCOMPARE(container.text_width(utf8.constData(), again), widthIn(again));
    for (const litehtml::uint_ptr font : fonts)
        container.delete_font(font);
    container.delete_font(again);
}

void TestFullLoad::slantedWordsDrawAsTheShear_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QPointF>("shift"); // the painter's own translation
    QTest::addColumn<bool>("antialiased");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("kept"); // whether the word is copied rather than slanted again

    const QColor white(Qt::white);
    const QColor black(Qt::black);
    QTest::newRow("black on white")
        << QStringLiteral("Scrollbars") << black << white << QPointF() << false << false << true;
    QTest::newRow("colour on colour")
        << QStringLiteral("Internet") << QColor(0x99, 0x33, 0x66) << QColor(0x33, 0xCC, 0x99)
        << QPointF() << false << false << true;
    // The pen's alpha is part of what the word is looked up by below, since color.rgba() carries
    // it: a half-transparent blue and a solid one are different entries.
    QTest::newRow("half-transparent pen") << QStringLiteral("Explorer") << QColor(0, 0, 255, 128)
                                          << white << QPointF() << false << false << true;
    QTest::newRow("moved by whole pixels")
        << QStringLiteral("only") << black << white << QPointF(7, -3) << false << false << true;
    QTest::newRow("underlined") << QStringLiteral("work") << QColor(Qt::red) << white << QPointF()
                                << false << true << true;
    QTest::newRow("moved by half a pixel, slanted again")
        << QStringLiteral("later") << black << white << QPointF(0.5, 0.5) << false << false
        << false;
    QTest::newRow("antialiased edges, slanted again")
        << QStringLiteral("and") << black << white << QPointF() << true << false << false;
}

void TestFullLoad::slantedWordsDrawAsTheShear()
{
    QFETCH(QString, text);
    QFETCH(QColor, color);
    QFETCH(QColor, background);
    QFETCH(QPointF, shift);
    QFETCH(bool, antialiased);
    QFETCH(bool, underline);
    QFETCH(bool, kept);

    // Set by resolveCssFont when the slant has to be made by shearing. With a real italic face the
    // rows below would not test the shear at all, hence the check.
    bool oblique = false;
    const QFont font
        = resolveCssFont(paneFontPolicy(), QStringLiteral("Tahoma"), QStringLiteral("serif"), 13,
                         400, true, underline ? litehtml::font_decoration_underline : 0, &oblique);
    QVERIFY2(oblique, "Wine's Tahoma has no italic face; the design fonts are needed");

    // A new store for each row, so the first draw finds nothing kept.
    SlantedWords words;
    // Both ways of drawing get the same image size, background, translation, antialiasing and pen.
    // Only the slanting differs, so the images can be compared pixel by pixel. The 1 stands for
    // the font in the store's lookup.
    const auto draw = [&](const QPoint &baseline, bool direct) {
        QImage image(160, 40, QImage::Format_RGB32);
        image.fill(background);
        QPainter painter(&image);
        painter.translate(shift);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        painter.setPen(color);
        if (direct)
            slantDirectly(painter, font, baseline, text);
        else
            drawObliqueText(painter, font, baseline, text, &words, 1);
        return image;
    };
    // The first draw slants and keeps the word, the next ones copy it, wherever it goes.
    for (const QPoint &baseline : { QPoint(20, 25), QPoint(23, 28), QPoint(41, 19) }) {
        const QImage expected = draw(baseline, true);
        QCOMPARE(draw(baseline, false), expected);
    }
    // The word is found under the number it was drawn with, or not at all in the rows where it has
    // to be slanted again. Number 2 was not used for drawing, so the same word and colour under it
    // must be missing.
    QCOMPARE(words.find(1, color.rgba(), text) != nullptr, kept);
    QVERIFY(!words.find(2, color.rgba(), text));
}

void TestFullLoad::pageTags_data()
{
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<Tags>("more"); // besides those the parser adds of its own accord

    QTest::newRow("nothing") << QByteArray() << Tags {};
    // Two spans give one entry, and HR comes back in small letters.
    QTest::newRow("opened tags, once each")
        << QByteArray("<div><span>a</span><span>b</span><HR></div>")
        << Tags { "div", "hr", "span" };
    // A "<" opens a tag only where a letter follows, so "a < b" and "c<3" add nothing. Neither do
    // the escaped table and the closing em that was not opened.
    QTest::newRow("escaped text and closing tags")
        << QByteArray("<i>&lt;table&gt; a < b, c<3</i></em>") << Tags { "i" };
    QTest::newRow("attributes") << QByteArray("<td title=\"&lt;h1&gt;\" class=x>") << Tags { "td" };
}

void TestFullLoad::pageTags()
{
    QFETCH(QByteArray, html);
    QFETCH(Tags, more);
    // These eight are in the answer even for an empty page. The row's own tags are merged in,
    // sorted and freed of duplicates, because the comparison is by position: pageTags has to
    // return a sorted list without repeats.
    Tags expected = { "body", "br", "colgroup", "head", "html", "p", "tbody", "tr" };
    expected.insert(expected.end(), more.begin(), more.end());
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    QCOMPARE(htmlview::pageTags(html.toStdString()), expected);
}

void TestFullLoad::prunedSheet_data()
{
    QTest::addColumn<QByteArray>("css");
    QTest::addColumn<Tags>("tags");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("list cut to the tags")
        << QByteArray("p, div, li { margin: 0 }") << Tags { "li", "p" }
        << QByteArray("p, li { margin: 0 }\n");
    QTest::newRow("rule left with nothing")
        << QByteArray("h1 { a: b } p { c: d }") << Tags { "p" } << QByteArray("p { c: d }\n");
    // The whole chain of a selector counts, not just its last part: "td > p:first-child" goes
    // although p is on the page, since without a td it can't match.
    QTest::newRow("an ancestor missing")
        << QByteArray("td > p:first-child, body > p:first-child { margin-top: 0 }")
        << Tags { "body", "p" } << QByteArray("body > p:first-child { margin-top: 0 }\n");
    QTest::newRow("attribute values and descendants")
        << QByteArray("table[border=\"0\"] td, table[border] th { border-style: none }")
        << Tags { "table", "td" } << QByteArray("table[border=\"0\"] td { border-style: none }\n");
    // With no tags at all, p::before goes, for it needs a p. :not(pre) stays: it matches exactly
    // the elements that are no pre, so a missing pre is no reason to drop it.
    QTest::newRow("no type selector, or a negated one")
        << QByteArray("* { a: b } .x { c: d } :not(pre) { e: f } p::before { g: h }") << Tags {}
        << QByteArray("* { a: b }\n.x { c: d }\n:not(pre) { e: f }\n");
    // The names are compared without regard to case, but the selector is written back as it stood.
    // The P in the comment counts for nothing.
    QTest::newRow("capitals, comments, siblings")
        << QByteArray("/* P */ DIV.x + Span ~ b { a: b }") << Tags { "b", "div", "span" }
        << QByteArray("DIV.x + Span ~ b { a: b }\n");
    // Here the sheet comes back byte for byte, the div rule included and with no line break added,
    // where a pruned sheet ends each rule with one.
    QTest::newRow("at-rules: the whole sheet")
        << QByteArray("@media print { p { a: b } } div { c: d }") << Tags { "p" }
        << QByteArray("@media print { p { a: b } } div { c: d }");
    QTest::newRow("an unclosed rule: the whole sheet")
        << QByteArray("div { c: d } p { a: b") << Tags { "p" }
        << QByteArray("div { c: d } p { a: b");
}

void TestFullLoad::prunedSheet()
{
    QFETCH(QByteArray, css);
    QFETCH(Tags, tags);
    QFETCH(QByteArray, expected);
    // In the order pageTags returns them, so a row may list its tags in any order.
    std::sort(tags.begin(), tags.end());
    QCOMPARE(QByteArray::fromStdString(pruneStyleSheet(css.toStdString(), tags)), expected);
}

void TestFullLoad::prunedSheetLaysOutAsTheWholeSheet_data()
{
    QTest::addColumn<QByteArray>("page");

    const QDir fixtures(QStringLiteral(HTMLVIEW_FIXTURES));
    for (const QString &name : fixtures.entryList({ QStringLiteral("*.html") }, QDir::Files))
        QTest::newRow(qPrintable(name)) << readFixture(name);
    const QDir corpus(QStringLiteral(FUZZ_CORPUS));
    for (const QString &name : corpus.entryList(QDir::Files)) {
        QFile file(corpus.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // At most 64 KiB of a corpus file is laid out, so one long file can't take over the run
        // time.
        QTest::newRow(qPrintable(QStringLiteral("corpus/") + name)) << file.read(64 * 1024);
    }
    // The quirks sheet's first and last children, in the body and in cells.
    const QByteArray blocks = "<p>p</p><h1>h1</h1><ul><li>li<ol><li>nested</ol></ul><pre>pre</pre>"
                              "<blockquote>q</blockquote><dl><dt>t<dd>d</dl><h6>h6</h6>";
    QTest::newRow("quirks: blocks at the edges") << "<html><body>" + blocks
            + "<table border=1><tr><td>" + blocks + "<th>" + blocks
            + "</table><center><table border=0><tr><td>c</table></center>" + blocks
            + "</body></html>";
    QTest::newRow("standards: the same blocks") << "<!DOCTYPE html><html><body>" + blocks
            + "<table border><tr><td>" + blocks + "</table>" + blocks + "</body></html>";
    // The closing p with no opening one becomes an empty paragraph, the cell gets its tbody and
    // tr, and the col its colgroup. Those elements come from the parser, not from tags in the
    // text, so the pruned sheet must still have their rules.
    QTest::newRow("inline markup and the parser's own elements")
        << QByteArray("<html><body></p><b>b<i>i</b>i</i><u>u</u><s>s</s><sub>1</sub><sup>2</sup>"
                      "<tt>tt</tt><a href=x>a</a><table><td>cell<col></table><xmp>x</xmp>"
                      "<listing>l</listing><hr><small>s</small><big>b</big></body></html>");
    // The page's own sheet names an h2 the page lacks. Pruning concerns the user-agent sheet alone
    // and must leave the page's rules working.
    QTest::newRow("the page's own rules for missing tags")
        << QByteArray("<html><head><style>h2 { color: red } p:first-child { margin: 9px }"
                      "</style></head><body><div><p>a</p></div></body></html>");
}

void TestFullLoad::prunedSheetLaysOutAsTheWholeSheet()
{
    QFETCH(QByteArray, page);
    const auto [standards, quirks] = userAgentSheets();
    // Two empty sheets would prune to the same nothing and every row would pass, so an unreadable
    // resource stops the test here.
    QVERIFY(!standards.empty() && quirks.size() > standards.size());
    const sanitizer::SerializedPage sanitized = sanitizer::sanitizeDocument(page);

    PainterContainer container;
    container.setClientSize(QSize(640, 480));
    // The yardstick: the engine's own context with the complete sheet for the page's mode,
    // untouched by pruning.
    litehtml::context whole;
    whole.load_master_stylesheet(sanitized.quirksMode ? quirks.c_str() : standards.c_str());
    const litehtml::document::ptr expected
        = litehtml::document::createFromUTF8(sanitized.html.c_str(), &container, &whole);
    UserAgentSheets sheets(standards, quirks);
    // Twice: the second page is parsed with the pruned sheet kept from the first.
    for (int round = 0; round < 2; ++round) {
        const litehtml::document::ptr pruned
            = sheets.parse(sanitized.html, sanitized.quirksMode, &container, nullptr);
        // Both are laid out at the same width before the snapshots, since the boxes in them exist
        // only after a render.
        expected->render(640);
        pruned->render(640);
        QCOMPARE(engineSnapshot(pruned), engineSnapshot(expected));
    }
}

QTEST_MAIN(TestFullLoad)

#include "tst_fullload.moc"
