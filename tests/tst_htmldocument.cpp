// SPDX-License-Identifier: MIT
// The page without a widget: the document, the container's colour parsing and the page file.

#include "HtmlFixtures.h"
#include "PageBoxes.h"
#include "htmlview/document/CssColors.h"
#include "htmlview/document/ExactFontElements.h"
#include "htmlview/document/GlyphRaster.h"
#include "htmlview/document/HtmlDocument.h"
#include "htmlview/document/PageImages.h"
#include "htmlview/document/PainterContainer.h"
#include "htmlview/page/PageFile.h"
#include "htmlview/page/PageSanitizer.h"
#include "htmlview/page/SanitizerLimits.h"
#include "preview/EmbeddedWB.h"
#include "toolkit/Colors.h"
#include "toolkit/Fonts.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <litehtml.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

using namespace htmlview;

// The bar is a test column, and a column's value is kept in a QVariant, which has to know the
// type. Like the one for Entry below, the declaration stands at global scope and ahead of its
// first use.
Q_DECLARE_METATYPE(htmlview::WebKitBar)

namespace {

// Grey is Qt's weighted sum (11 red + 16 green + 5 blue, over 32). Black text counts while a
// glyph's faint edge on white does not, so a blank white image gives 0. Colours count by the same
// weight: #336699 comes to 92 and is still dark.
int darkPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 96;
    }
    return count;
}

// Frees a reader blocked on a FIFO once a deadline has passed, by opening the writing end
// again and again until stopped, so that a read that waits on the FIFO fails the test rather
// than hanging it.
class FifoWatchdog
{
public:
    // The thread starts in the initialiser list and counts the deadline from there. Create the
    // watchdog before the first call that could open the FIFO, and only once the FIFO exists.
    FifoWatchdog(const QString &path, std::chrono::seconds deadline)
        : m_path(QFile::encodeName(path))
        , m_thread([this, deadline] { watch(deadline); })
    {
    }
    // Destroying a thread that is still joinable ends the program, so a test that returns early
    // through a failed check still has to stop and join here.
    ~FifoWatchdog() { stop(); }
    // The running thread holds a pointer to this object, so a copy would have no thread of its own
    // to stop.
    FifoWatchdog(const FifoWatchdog &) = delete;
    FifoWatchdog &operator=(const FifoWatchdog &) = delete;

    // Whether the deadline passed.
    bool stop()
    {
        {
            // The flag changes under the mutex the waits use. Set without it, the change could
            // fall between the thread's look at the flag and its going to sleep, and the wake-up
            // would be lost.
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        // Once joined the thread is no longer joinable, so the destructor may call this again
        // after a test has. After the join nothing else writes m_fired, and it can be read without
        // the lock.
        if (m_thread.joinable())
            m_thread.join();
        return m_fired;
    }

private:
    void watch(std::chrono::seconds deadline)
    {
        std::unique_lock lock(m_mutex);
        // The wait returns the flag's value: true means stopped in time, and the thread ends
        // without touching the FIFO. False means the deadline passed first.
        if (m_wake.wait_for(lock, deadline, [this] { return m_done; }))
            return;
        m_fired = true;
        while (!m_done) {
            // Opened for writing without blocking, a FIFO nobody reads fails at once, so the
            // watchdog doesn't get stuck itself. Where a reader is waiting the open succeeds and
            // releases it, and the close right after gives it the end of the file.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            // The wait gives up the mutex while it sleeps, which is what lets stop() set the flag.
            // The loop goes on after a success because the same FIFO may be opened again: the page
            // that uses this names it twice.
            m_wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_done; });
        }
    }

    QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_fired = false;
    // Declared last on purpose of order: members are built in the order they are declared, and the
    // thread uses the path, the mutex, the condition and both flags as soon as it runs. Moved up,
    // it could read them before they exist.
    std::thread m_thread;
};

// A document without an engine tree counts as 0. The order of the walk does not matter for a
// count, so the children go on the stack as they come.
int floatingElements(const HtmlDocument &document)
{
    int count = 0;
    std::vector<std::shared_ptr<const litehtml::element>> pending;
    if (auto root = document.engineRoot())
        pending.push_back(std::move(root));
    while (!pending.empty()) {
        const std::shared_ptr<const litehtml::element> el = pending.back();
        pending.pop_back();
        // Both left and right floats count: the comparison adds 1 for whatever is not float_none.
        count += el->get_float() != litehtml::float_none;
        for (int i = 0; i < static_cast<int>(el->get_children_count()); ++i)
            pending.push_back(el->get_child(i));
    }
    return count;
}

// What is at the path PageFile reads.
enum class Entry { Page, OversizedPage, EmptyFile, Missing, Folder, Fifo, LinkToPage, Device };

} // namespace

// Makes the enum usable as a test column, as the declaration for WebKitBar does above.
Q_DECLARE_METATYPE(Entry)

class TestHtmlDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void cssColours_data();
    void cssColours();
    void pageColoursAsChromiumDrawsThem_data();
    void pageColoursAsChromiumDrawsThem();
    void layersAndContainersAsChromium_data();
    void layersAndContainersAsChromium();
    void containerQueriesLeaveTheBarsAlone_data();
    void containerQueriesLeaveTheBarsAlone();
    void plainColoursOnlyInDeclarations_data();
    void plainColoursOnlyInDeclarations();
    void systemColourNames_data();
    void systemColourNames();

    void pageFileReads_data();
    void pageFileReads();

    void paintsOntoAnImage();
    void emptyDocumentHasTheSystemLook();
    void standardLookFromTheRoot_data();
    void standardLookFromTheRoot();
    void darkSchemeTakesTheDarkBranch();
    void rootMatchesTheRootAlone();
    void lightDarkFollowsTheUsedScheme_data();
    void lightDarkFollowsTheUsedScheme();
    void todaysPagesTakeTheBrowsersBar_data();
    void todaysPagesTakeTheBrowsersBar();
    void darkSchemeTextAndLinks_data();
    void darkSchemeTextAndLinks();
    void webkitLookFromTheRules_data();
    void webkitLookFromTheRules();
    void webkitButtons_data();
    void webkitButtons();
    void elementBoxesInDocumentOrder();
    void elementBoxesOfAbsurdSizes_data();
    void elementBoxesOfAbsurdSizes();
    void textRunsOfAbsurdPositions_data();
    void textRunsOfAbsurdPositions();

    void imagesOnlyFromThePagesFolder_data();
    void imagesOnlyFromThePagesFolder();
    void fifoImageDoesNotBlock();
    void scaledBackgroundsPastTheBudget_data();
    void scaledBackgroundsPastTheBudget();
    void manyHugeScaledBackgroundsAllDrawn();
    void floatsAreBounded_data();
    void floatsAreBounded();

    void exactFontSizes_data();
    void exactFontSizes();
    void linesAtExactFontSizes_data();
    void linesAtExactFontSizes();
    void weightsAsChromium_data();
    void weightsAsChromium();
    void shorthandFamiliesAsWritten_data();
    void monospaceSizesAsChromium_data();
    void monospaceSizesAsChromium();
    void shorthandFamiliesAsWritten();
    void baselinesAsChromium_data();
    void baselinesAsChromium();
    void blocksWhereChromiumPutsThem_data();
    void blocksWhereChromiumPutsThem();
    void markersWhereChromiumDrawsThem_data();
    void markersWhereChromiumDrawsThem();
    void outlineRunsAsChromiumMeasures_data();
    void outlineRunsAsChromiumMeasures();
    void coverageAsChromiumBlends_data();
    void coverageAsChromiumBlends();
    void textSitsOnChromiumsBaseline_data();
    void textSitsOnChromiumsBaseline();
    void keptWordsDrawAsDrawnAfresh_data();
    void keptWordsDrawAsDrawnAfresh();
    void underlineAsChromiumDraws_data();
    void underlineAsChromiumDraws();
    void glyphsAtExactFontSizes_data();
    void glyphsAtExactFontSizes();
    void wordsAtExactSizesKeptApart_data();
    void wordsAtExactSizesKeptApart();

private:
    // The base folder given to pages that name no pictures, shared by the tests that paint text.
    QTemporaryDir m_dir;
};

void TestHtmlDocument::initTestCase()
{
    // A failed check here makes Qt Test skip the test functions. The fonts have to be registered
    // before the first layout, as the expected widths and rows are those of particular faces.
    QVERIFY(m_dir.isValid());
    toolkit::registerDesignFonts();
}

void TestHtmlDocument::cssColours_data()
{
    QTest::addColumn<QByteArray>("value"); // a null array stands for no value at all
    QTest::addColumn<QColor>("expected");  // invalid: not a colour

    const QColor none;
    // A null array and an empty one are different rows: the test turns the first into a null
    // pointer and the second into a pointer to an empty string.
    QTest::newRow("no value") << QByteArray() << none;
    QTest::newRow("empty") << QByteArray("") << none;
    QTest::newRow("blanks only") << QByteArray("   ") << none;
    QTest::newRow("#rrggbb") << QByteArray("#336699") << QColor(0x33, 0x66, 0x99);
    // Three digits are doubled one by one: 3, 6, 9 become 33, 66, 99, the same colour as the row
    // above.
    QTest::newRow("#rgb") << QByteArray("#369") << QColor(0x33, 0x66, 0x99);
    QTest::newRow("blanks and capitals") << QByteArray("  #ABCDEF  ") << QColor(0xAB, 0xCD, 0xEF);
    // After "#" the count has to be three or six here; two and five digits give no colour rather
    // than a padded or shortened one.
    QTest::newRow("# with two digits") << QByteArray("#12") << none;
    QTest::newRow("# with five digits") << QByteArray("#12345") << none;
    QTest::newRow("# with a letter past f") << QByteArray("#12345g") << none;
    QTest::newRow("rgb()") << QByteArray("rgb(1, 2, 3)") << QColor(1, 2, 3);
    QTest::newRow("RGB() in capitals") << QByteArray("RGB(10,20,30)") << QColor(10, 20, 30);
    QTest::newRow("rgb without its closing parenthesis") << QByteArray("rgb(1, 2, 3") << none;
    QTest::newRow("rgb without its opening parenthesis") << QByteArray("rgb 1, 2, 3)") << none;
    QTest::newRow("colour name") << QByteArray("red") << QColor(0xFF, 0x00, 0x00);
    QTest::newRow("colour name in capitals") << QByteArray("Navy") << QColor(0x00, 0x00, 0x80);
    // Expected from the toolkit's own colour table rather than written as numbers, since the
    // container is given the toolkit's palette to answer from.
    QTest::newRow("system colour name")
        << QByteArray("ButtonFace") << toolkit::toQColor(toolkit::clBtnFace);
    QTest::newRow("another system colour name")
        << QByteArray("threeddarkshadow") << toolkit::toQColor(toolkit::cl3DDkShadow);
    // Without the "#", six or three hexadecimal digits are still read as a colour, as old pages
    // write them. The count and the digits are checked just as strictly: five digits or a g give
    // nothing.
    QTest::newRow("six digits without #") << QByteArray("336699") << QColor(0x33, 0x66, 0x99);
    QTest::newRow("three digits without #") << QByteArray("abc") << QColor(0xAA, 0xBB, 0xCC);
    QTest::newRow("five digits without #") << QByteArray("12345") << none;
    QTest::newRow("six letters, not all digits") << QByteArray("abcdeg") << none;
    QTest::newRow("an unknown word") << QByteArray("nonsense") << none;
}

void TestHtmlDocument::cssColours()
{
    QFETCH(QByteArray, value);
    QFETCH(QColor, expected);
    PainterContainer container;
    // The palette comes before the parsing, since names such as ButtonFace are answered from it.
    container.setSystemPalette(toolkit::desktopPalette());
    // constData() of a null array points to an empty string, not to null, so the case of no value
    // at all has to be passed on by hand.
    const std::optional<QColor> parsed
        = container.parseColor(value.isNull() ? nullptr : value.constData());
    // Compared first, so the colour is read below only when there is one.
    QCOMPARE(parsed.has_value(), expected.isValid());
    if (parsed)
        QCOMPARE(*parsed, expected);
}

// The table of values Chromium drew (tests/browser/css_colours_chromium.py), each as a box's
// background on the page itself, over white and over black.
void TestHtmlDocument::pageColoursAsChromiumDrawsThem_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QColor>("onWhite");
    QTest::addColumn<QColor>("onBlack");
    // A table that can't be opened, or a line without three columns, ends this function with a
    // failure, so damaged data is reported and not passed over.
    QFile table(QStringLiteral(BROWSER_FIXTURES "/css-colours.tsv"));
    QVERIFY2(table.open(QIODevice::ReadOnly), "the table of colours read off Chromium");
    int rows = 0;
    while (!table.atEnd()) {
        const QString line = QString::fromUtf8(table.readLine()).trimmed();
        // Comment lines are told by "#" and a blank together. A bare "#" would also skip values
        // that are hexadecimal colours.
        if (line.isEmpty() || line.startsWith(QLatin1String("# ")))
            continue;
        const QStringList columns = line.split(QLatin1Char('\t'));
        QCOMPARE(columns.size(), 3);
        QTest::newRow(qPrintable(columns[0]))
            << columns[0] << QColor::fromString(columns[1]) << QColor::fromString(columns[2]);
        ++rows;
    }
    // A table cut short would otherwise pass with the few rows it has left.
    QVERIFY(rows > 50);
}

void TestHtmlDocument::pageColoursAsChromiumDrawsThem()
{
    QFETCH(QString, value);
    QFETCH(QColor, onWhite);
    QFETCH(QColor, onBlack);
    // The pane draws these exactly as Chromium does; a hue mixed in hsl lands a level apart, as
    // in the colour reader's own table.
    const int tolerance
        = value == QLatin1String("color-mix(in hsl, hsl(10 80% 50%), hsl(350 80% 50%))") ? 1 : 0;
    // Two boxes of 10 pixels in height, one under the other: the value over white in rows 0 to 9,
    // the same value over black in rows 10 to 19. A translucent colour shows a different mix on
    // each, so its alpha is tested along with its channels. The text colour is there for the
    // values that refer to it.
    const QByteArray page = "<!DOCTYPE html><html><head><style>html,body{margin:0;background:#fff}"
                            ".w{background:#fff}.b{background:#000}"
                            ".s{height:10px;color:#33aa77;background-color:"
        + value.toUtf8()
        + "}</style></head><body><div class=w><div class=s></div></div>"
          "<div class=b><div class=s></div></div></body></html>";
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage(page, QString());
    document.layout(QSize(40, 40));
    QImage image(40, 40, QImage::Format_RGB32);
    // An unlikely colour under the page: a place the page leaves unpainted shows up as this and
    // not as a plausible white or black.
    image.fill(QColor(0xfe, 0x01, 0xfd));
    {
        QPainter painter(&image);
        document.paint(painter, image.rect(), QPoint(0, 0), QPalette());
    }
    // The middle of each box, five pixels from the edges between them, so no neighbour can tint
    // the sample.
    const QColor white = image.pixelColor(5, 5), black = image.pixelColor(5, 15);
    const auto near = [&](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
            && qAbs(a.blue() - b.blue()) <= tolerance;
    };
    // Chromium blends a translucent colour outside sRGB before clipping it; the pane stores
    // colours clipped to 8 bits.
    if (value == QLatin1String("oklch(0.9 0.4 140 / 40%)")
        || value == QLatin1String("color(display-p3 0 1 0 / 0.5)"))
        QEXPECT_FAIL("", "a translucent colour beyond sRGB is clipped before blending", Continue);
    // What depends on the element is left to the engine, which reads neither.
    if (value.startsWith(QLatin1String("light-dark(")) || value == QLatin1String("currentColor"))
        QEXPECT_FAIL("", "the element's own colour and scheme are not read on the page", Continue);
    // For a row marked just above, a match would itself be reported as a failure, as Qt Test does
    // for an expected failure that passes.
    QVERIFY2(
        near(white, onWhite) && near(black, onBlack),
        qPrintable(QStringLiteral("%1 on white, %2 on black").arg(white.name(), black.name())));
}

void TestHtmlDocument::layersAndContainersAsChromium_data()
{
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<bool>("container"); // the root is made a query container
    QTest::addColumn<int>("box");        // which 10-px box, from the top
    QTest::addColumn<QColor>("expected");
    // The first statement fixes the order of the layers: zero, base, theme, the later ones
    // stronger. So #b0 is blue from theme over red from base. #b3 takes theme's own green over its
    // inner layer's red, and #b4 takes cyan from theme.inner, which as part of theme still beats
    // base. The black div rule in zero is what a box shows when its own rule fails.
    const QByteArray layers = "@layer zero, base, theme;"
                              "@layer zero { div{height:10px;width:10px;background:#000} }"
                              "@layer theme { #b0 { background: #00f } }"
                              "@layer base { #b0 { background: #f00 } div#b1 { background: #f00 } }"
                              "#b1 { background: #0f0 }"
                              "@layer { #b2 { background: #f0f } }"
                              "@layer theme { @layer inner { #b3 { background: #f00 } }"
                              " #b3 { background: #0f0 } }"
                              "@layer theme.inner { #b4 { background: #0ff } }"
                              "@layer base { #b4 { background: #f00 } }";
    // The boxes start black, so a query that matches shows as a colour. The last rule aims at the
    // root itself, which can't be its own container.
    const QByteArray containers
        = "div{height:10px;width:10px;background:#000}"
          "@container (min-width: 1px) { #b0 { background: #f00 } }"
          "@container not (min-width: 100000px) { #b1 { background: #00f } }"
          "@container (width > 0px) { html { background: #0f0 } }";
    // The pixels Chromium drew for these sheets.
    QTest::newRow("the later layer wins") << layers << false << 0 << QColor(0, 0, 255);
    QTest::newRow("unlayered wins over a more specific layered rule")
        << layers << false << 1 << QColor(0, 255, 0);
    QTest::newRow("an anonymous layer over the base div")
        << layers << false << 2 << QColor(255, 0, 255);
    QTest::newRow("the layer's own rules over its sublayer")
        << layers << false << 3 << QColor(0, 255, 0);
    QTest::newRow("a sublayer named by its dotted name")
        << layers << false << 4 << QColor(0, 255, 255);
    QTest::newRow("no container: the query matches nothing")
        << containers << false << 0 << QColor(0, 0, 0);
    QTest::newRow("no container: nor does its negation")
        << containers << false << 1 << QColor(0, 0, 0);
    // Box 5 is the place just below the five divs, at row 55, where only the root's background
    // shows.
    QTest::newRow("no container: the root is none")
        << containers << false << 5 << QColor(255, 255, 255);
    QTest::newRow("the root a container: its children match")
        << containers << true << 0 << QColor(255, 0, 0);
    QTest::newRow("the root a container: not itself")
        << containers << true << 5 << QColor(255, 255, 255);
}

void TestHtmlDocument::layersAndContainersAsChromium()
{
    QFETCH(QByteArray, style);
    QFETCH(bool, container);
    QFETCH(int, box);
    QFETCH(QColor, expected);
    // The white background comes first and the row's sheet after it, so a rule of the row for html
    // would win at equal weight if it applied.
    QByteArray page = "<!DOCTYPE html><html><head><style>html,body{margin:0;background:#fff}";
    if (container)
        page += "html{container-type:inline-size}";
    page += style + "</style></head><body>";
    // The five boxes take their height from the row's sheet: both sheets give a div 10 pixels,
    // which is what the sampling below counts on.
    for (int i = 0; i < 5; ++i)
        page += "<div id=b" + QByteArray::number(i) + "></div>";
    page += "</body></html>";
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage(page, QString());
    document.layout(QSize(100, 100));
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(QColor(0xfe, 0x01, 0xfd));
    {
        QPainter painter(&image);
        document.paint(painter, image.rect(), QPoint(0, 0), QPalette());
    }
    if (!container && box == 1 && style.startsWith("@layer"))
        QEXPECT_FAIL("", "the engine weighs a layered rule's specificity before its layer",
                     Continue);
    if (container && box == 0)
        QEXPECT_FAIL("", "a query container's size is not measured: its queries are left out",
                     Continue);
    // The middle of box n lies at row 10 n + 5: 5 for the first, 45 for the fifth, 55 for the
    // empty page under them.
    QCOMPARE(image.pixelColor(5, box * 10 + 5), expected);
}

void TestHtmlDocument::containerQueriesLeaveTheBarsAlone_data()
{
    QTest::addColumn<QByteArray>("rules");
    QTest::newRow("standard bar colours")
        << QByteArray("@container (min-width: 1px){html{scrollbar-color: red blue}}");
    QTest::newRow("the bar's width")
        << QByteArray("@container (width > 0){:root{scrollbar-width: none}}");
    // Both a bar and its thumb, the pair that would turn the look into the WebKit one if the query
    // were taken to hold.
    QTest::newRow("WebKit rules") << QByteArray(
        "@container (min-width: 1px){::-webkit-scrollbar{width: 9px; background: red}"
        "::-webkit-scrollbar-thumb{background: blue}}");
}

// The root has no query container around it, so Chromium matches none of these rules with it:
// the bars look as they do without them.
void TestHtmlDocument::containerQueriesLeaveTheBarsAlone()
{
    QFETCH(QByteArray, rules);
    // The two halves around the rules are shared, so the pages differ in the container query and
    // in nothing else. The div of 400 pixels in a pane of 100 makes the page overflow.
    const QByteArray before = "<!DOCTYPE html><html><head><style>body{margin:0}";
    const QByteArray after = "</style></head><body><div style=\"height:400px\">x</div>"
                             "</body></html>";
    HtmlDocument with, without;
    giveDesktopEnvironment(with);
    giveDesktopEnvironment(without);
    with.setPage(before + rules + after, QString());
    without.setPage(before + after, QString());
    with.layout(QSize(200, 100));
    without.layout(QSize(200, 100));
    QVERIFY(with.scrollbarLook() == without.scrollbarLook());
}

void TestHtmlDocument::plainColoursOnlyInDeclarations_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("expected");
    // Takes plain literals so that a row reads as the sheet before and the sheet after.
    const auto row = [](const char *name, const char *sheet, const char *expected) {
        QTest::newRow(name) << QString::fromUtf8(sheet) << QString::fromUtf8(expected);
    };
    // Full saturation at a lightness of 25 % puts green at half of 255, 127.5, which rounds to
    // 128, or 80 in hexadecimal.
    row("hsl in a rule", "p{color:hsl(120 100% 25%)}", "p{color:#008000}");
    // Half of 255 is 127.5 and rounds to level 128. The alpha is written a little above that
    // level: 0.5029 of 255 is 128.2, which comes out as 128 whether it is cut or rounded. The next
    // row does the same for 88 in hexadecimal, which is 136: 0.5343 of 255 is 136.2. The url()
    // beside the colour is kept.
    row("alpha rounded as browsers round", "p{background:rgba(0,128,0,.5) url(a.png)}",
        "p{background:rgba(0, 128, 0, 0.5029) url(a.png)}");
    row("hex with alpha", "p{border:1px solid #0f08}",
        "p{border:1px solid rgba(0, 255, 0, 0.5343)}");
    // "#abcd" could be read as a colour of four digits. Its place before the brace makes it a
    // selector, and changing it would detach the rule from its element.
    row("an id selector of four letters stays", "#abcd{color:#abc}", "#abcd{color:#abc}");
    // Braces nest here: "#face" inside the at-rule is again a selector, while the value in the
    // inner braces is a declaration and does change.
    row("inside @media", "@media screen{#face{color:lab(50 20 -30)}}",
        "@media screen{#face{color:#856caa}}");
    row("currentColor left to the element", "p{color:color-mix(in srgb, currentColor, red)}",
        "p{color:color-mix(in srgb, currentColor, red)}");
    // What a variable holds depends on the element, so a function with var() in it can't be worked
    // out from the text of the sheet.
    row("var() left to the element", "p{color:hsl(var(--h) 50% 50%)}",
        "p{color:hsl(var(--h) 50% 50%)}");
    // The function itself stays, as which half applies is decided later, but the hsl() inside it
    // is written plainly.
    row("light-dark() left to the element, its colours plain",
        "p{color:light-dark(hsl(0 0% 0%), white)}", "p{color:light-dark(#000000, white)}");
    row("a name the engine lacks", "p{color:RebeccaPurple}", "p{color:#663399}");
    row("not a colour stays", "p{color:hsl(nonsense)}", "p{color:hsl(nonsense)}");
    // The quotes shield their content: this text is shown on the page and is no colour value.
    row("in a string stays", "p::after{content:\"hsl(0 0% 0%)\"}",
        "p::after{content:\"hsl(0 0% 0%)\"}");
    row("after an at-rule statement", "@import url(x.css);p{color:oklch(0.7 0.15 250)}",
        "@import url(x.css);p{color:#4ba3f7}");
    // With no closing parenthesis there is no telling where the value ends, so the text is handed
    // back untouched.
    row("an unclosed function stays", "p{color:hsl(0 0% 0%", "p{color:hsl(0 0% 0%");
}

// Only values change: selectors and strings keep their text.
void TestHtmlDocument::plainColoursOnlyInDeclarations()
{
    QFETCH(QString, sheet);
    QFETCH(QString, expected);
    // The whole sheet is compared, not just the colour, so a change of blanks, order or selectors
    // fails as well.
    QCOMPARE(QString::fromStdString(plainColours(sheet.toStdString())), expected);
}

void TestHtmlDocument::systemColourNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("expected"); // empty: not a system colour

    // Written as "#rrggbb", the form resolve_color is expected to answer in.
    const auto value = [](TColor color) { return toolkit::toQColor(color).name(); };
    QTest::newRow("buttonface") << QByteArray("buttonface") << value(toolkit::clBtnFace);
    QTest::newRow("any case") << QByteArray("ButtonShadow") << value(toolkit::clBtnShadow);
    QTest::newRow("threedlightshadow")
        << QByteArray("threedlightshadow") << value(toolkit::cl3DLight);
    QTest::newRow("window") << QByteArray("window") << value(toolkit::clWindow);
    QTest::newRow("windowtext") << QByteArray("windowtext") << value(toolkit::clWindowText);
    QTest::newRow("infobackground, a fixed colour")
        << QByteArray("infobackground") << value(toolkit::systemColor(24));
    // An ordinary colour name and an empty one both get an empty answer: this function speaks for
    // the system colours alone.
    QTest::newRow("plain colour name") << QByteArray("red") << QString();
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestHtmlDocument::systemColourNames()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, expected);
    PainterContainer container;
    // As for the parsing of colours, the palette has to be set before a name is asked for.
    container.setSystemPalette(toolkit::desktopPalette());
    QCOMPARE(QString::fromStdString(container.resolve_color(name.toStdString())), expected);
}

void TestHtmlDocument::pageFileReads_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<int>("size");      // bytes read, -1 when refused
    QTest::addColumn<QString>("error"); // part of the message when refused

    const int limit = int(htmlview::sanitizer::maxPageBytes);
    // The size of the fixture basic.html, which the test writes as the page. It has to follow when
    // that fixture changes.
    QTest::newRow("a page") << Entry::Page << 466 << QString();
    // The file is 5000 bytes over the limit, yet the read stops one byte past it. That one byte is
    // enough for a caller to tell a page that was cut from one that just fits.
    QTest::newRow("a page longer than is shown: one byte more")
        << Entry::OversizedPage << limit + 1 << QString();
    QTest::newRow("an empty file") << Entry::EmptyFile << 0 << QString();
    QTest::newRow("nothing") << Entry::Missing << -1 << QStringLiteral("No such file");
    QTest::newRow("a folder") << Entry::Folder << -1 << QStringLiteral("names a folder");
    // The row also guards against waiting: an ordinary open for reading blocks on a FIFO until
    // someone opens it for writing, and here nobody does.
    QTest::newRow("a FIFO without a writer")
        << Entry::Fifo << -1 << QStringLiteral("no ordinary file");
    QTest::newRow("a device") << Entry::Device << -1 << QStringLiteral("no ordinary file");
    // The target is the readable page of the first row, so the refusal can come only from the
    // link.
    QTest::newRow("a symbolic link to a page")
        << Entry::LinkToPage << -1 << QStringLiteral("symbolic links");
}

void TestHtmlDocument::pageFileReads()
{
    QFETCH(Entry, entry);
    QFETCH(int, size);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString page = dir.filePath("page.html");
    // The page is written for each row, as the link needs a target even where the page is not read
    // itself.
    writeFile(page, readFixture("basic.html"));
    QString path = dir.filePath("entry");
    // Most cases make their entry at the path set above. The page and the device point the path
    // elsewhere, and the missing one leaves it without an entry.
    switch (entry) {
    case Entry::Page:
        path = page;
        break;
    case Entry::OversizedPage:
        writeFile(path, QByteArray(int(htmlview::sanitizer::maxPageBytes) + 5000, 'x'));
        break;
    case Entry::EmptyFile:
        writeFile(path, QByteArray());
        break;
    case Entry::Missing:
        break;
    case Entry::Folder:
        QVERIFY(QDir(dir.path()).mkdir("entry"));
        break;
    case Entry::Fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Entry::LinkToPage:
        QVERIFY(QFile::link(page, path));
        break;
    case Entry::Device:
        // This device gives zero bytes without end, so a read until the end of the file would not
        // come back.
        path = QStringLiteral("/dev/zero");
        break;
    }
    const PageFile file = PageFile::read(path);
    QCOMPARE(file.path(), path);
    // One column serves for both outcomes: a size of 0 or more means read, -1 means refused. An
    // empty file is a success with no bytes, not a refusal.
    QCOMPARE(file.isRead(), size >= 0);
    if (size >= 0) {
        QVERIFY(file.errorString().isEmpty());
        QCOMPARE(int(file.bytes().size()), size);
        if (entry == Entry::Page)
            QCOMPARE(file.bytes(), readFixture("basic.html"));
        // Worked out from the path with QFileInfo and not taken from PageFile, so the folder is
        // checked independently.
        QCOMPARE(file.directory(), QFileInfo(path).absolutePath());
    } else {
        QVERIFY2(file.errorString().contains(error), qPrintable(file.errorString()));
        QVERIFY(file.bytes().isEmpty());
    }
}

void TestHtmlDocument::paintsOntoAnImage()
{
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage(readFixture("shadow.html"), QStringLiteral(HTMLVIEW_FIXTURES));
    QVERIFY(!document.isEmpty());
    // The size returned by the layout and the one the document keeps have to agree, since the
    // scrolling range can be taken from either.
    const QSize size = document.layout(QSize(300, 80));
    QCOMPARE(document.size(), size);
    // The page is as wide as its 800-pixel table and taller than the area.
    QVERIFY(size.width() >= 800);
    QVERIFY(size.height() > 80);
    const ScrollbarLook look = document.scrollbarLook();
    // The fixture's Internet Explorer colours arrive in the classic look, and no standard or
    // WebKit look takes their place.
    QCOMPARE(look.kind, ScrollbarLook::Kind::Classic);
    QCOMPARE(look.classic.face, QColor(0x33, 0x66, 0x99));
    QCOMPARE(look.classic.shadow, QColor(0xBD, 0x00, 0x4D));

    // Painting happens in an inner block so that the painter has ended before the pixels are read.
    QImage image(300, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        document.paint(painter, image.rect(), QPoint(0, 0), QPalette());
    }
    QVERIFY(darkPixels(image) > 50);
    // Scrolled past the page, nothing is drawn.
    QImage beyond(300, 80, QImage::Format_RGB32);
    // A scroll offset of the page's full height puts its last row just above the image. White
    // stays white there, so one dark pixel means something was drawn in the wrong place.
    beyond.fill(Qt::white);
    {
        QPainter painter(&beyond);
        document.paint(painter, beyond.rect(), QPoint(0, size.height()), QPalette());
    }
    QCOMPARE(darkPixels(beyond), 0);

    // The selection is the document's: all of it, drawn in the palette's highlight.
    document.selectAll();
    QVERIFY(document.selectedText().startsWith(QStringLiteral("Scrollbar Preview Text\n")));
    // Pure green for the highlight makes it easy to tell from text and background in the count
    // below.
    QPalette palette;
    palette.setColor(QPalette::Highlight, QColor(0x00, 0xFF, 0x00));
    QImage selected(300, 80, QImage::Format_RGB32);
    selected.fill(Qt::white);
    {
        QPainter painter(&selected);
        document.paint(painter, selected.rect(), QPoint(0, 0), palette);
    }
    // Behind the first two lines (rows 8 to 27), between the glyphs' pixels.
    int highlighted = 0;
    // Looks down one column, 20, over 20 rows. Glyph pixels may cover the highlight in places, so
    // a quarter of the rows is asked for and not all of them.
    for (int y = 8; y < 28; ++y)
        highlighted += selected.pixelColor(QPoint(20, y)) == QColor(0x00, 0xFF, 0x00);
    QVERIFY2(highlighted >= 5, qPrintable(QString::number(highlighted)));
    // Clearing has to undo selectAll() completely, as far as hasSelection() can tell.
    document.clearSelection();
    QVERIFY(!document.hasSelection());
}

void TestHtmlDocument::standardLookFromTheRoot_data()
{
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<QColor>("thumb"); // invalid: the classic look
    QTest::addColumn<QColor>("track");

    // An invalid colour tells the test not to expect a standard bar. The test then works out from
    // the style whether the WebKit or the classic look is due.
    const QColor classic;
    const QColor red(0xFF, 0, 0), yellow(0xFF, 0xFF, 0);
    // Chromium's own bar: the page names scrollbar-color, but the root takes no colours.
    const QColor ownThumb(0x8B, 0x8B, 0x8B), ownTrack(0xFC, 0xFC, 0xFC);
    QTest::newRow("on html") << QByteArray("html{scrollbar-color: #FF0000 #FFFF00;}") << red
                             << yellow;
    QTest::newRow("names and extra blanks")
        << QByteArray("html { scrollbar-color:   red    yellow ; }") << red << yellow;
    QTest::newRow("rgb() with blanks inside")
        << QByteArray("html{scrollbar-color: rgb(1, 2, 3) #369;}") << QColor(1, 2, 3)
        << QColor(0x33, 0x66, 0x99);
    QTest::newRow("wins over the IE properties")
        << QByteArray("body{scrollbar-base-color: #00FF00;} html{scrollbar-color: red yellow;}")
        << red << yellow;
    QTest::newRow("on body: the page's bars ignore it")
        << QByteArray("body{scrollbar-color: red yellow;}") << ownThumb << ownTrack;
    QTest::newRow("on a paragraph")
        << QByteArray("p{scrollbar-color: red yellow;}") << ownThumb << ownTrack;
    QTest::newRow("auto") << QByteArray("html{scrollbar-color: auto;}") << ownThumb << ownTrack;
    // The property takes exactly two colours. With one, with three or with a word that is no
    // colour the declaration is invalid and drops out, but naming the property still brings the
    // browser's own bar.
    QTest::newRow("one colour") << QByteArray("html{scrollbar-color: red;}") << ownThumb
                                << ownTrack;
    QTest::newRow("three colours")
        << QByteArray("html{scrollbar-color: red yellow blue;}") << ownThumb << ownTrack;
    QTest::newRow("not a colour") << QByteArray("html{scrollbar-color: red nonsense;}") << ownThumb
                                  << ownTrack;
    // The pane has the WebKit pseudo-elements, as Chromium does: a rule for engines without them
    // is not for the pane, and the rules after the block still count.
    QTest::newRow("inside @supports not selector(::-webkit-scrollbar)")
        << QByteArray("@supports not selector(::-webkit-scrollbar){ html{scrollbar-color: red "
                      "yellow;} } ::-webkit-scrollbar{width: 16px;}")
        << classic << classic;
    QTest::newRow("inside @supports ... or (-moz-appearance: none)")
        << QByteArray("@supports (not selector(::-webkit-scrollbar)) or (-moz-appearance: none){ "
                      "html{scrollbar-color: red yellow;} } ::-webkit-scrollbar{width: 16px;}")
        << classic << classic;
    QTest::newRow("after an @supports block")
        << QByteArray("@supports not selector(::-webkit-scrollbar){ html{scrollbar-color: blue "
                      "blue;} } html{scrollbar-color: red yellow;}")
        << red << yellow;
    // An alpha of 50 % becomes level 128, as 127.5 rounds up. hsl(60 100% 50%) is full yellow.
    QTest::newRow("space syntax with alpha, hsl()")
        << QByteArray("html{scrollbar-color: rgb(255 0 0 / 50%) hsl(60 100% 50%);}")
        << QColor(255, 0, 0, 128) << yellow;
    // This colour lies outside what sRGB can show and ends up as pure red once its channels are
    // clipped. The last two digits, 80, are an alpha of 128.
    QTest::newRow("oklch() and #rrggbbaa")
        << QByteArray("html{scrollbar-color: oklch(60% 0.3 30) #ffff0080;}") << red
        << QColor(255, 255, 0, 128);
    QTest::newRow("custom properties of the root")
        << QByteArray("html{--thumb: #FF0000; --track: yellow; scrollbar-color: var(--thumb) "
                      "var(--track);}")
        << red << yellow;
    QTest::newRow("a var() fallback")
        << QByteArray("html{--thumb: red; scrollbar-color: var(--thumb) var(--none, yellow);}")
        << red << yellow;
    // A variable that is not set and has no fallback makes the whole declaration invalid, the
    // valid first colour included.
    QTest::newRow("a missing variable: invalid, so auto")
        << QByteArray("html{--thumb: red; scrollbar-color: var(--thumb) var(--none);}") << ownThumb
        << ownTrack;
    // Half red and half blue: each of the two channels is 127.5 and rounds to 128.
    QTest::newRow("color-mix()") << QByteArray(
        "html{scrollbar-color: color-mix(in srgb, red 50%, blue) yellow;}")
                                 << QColor(128, 0, 128) << yellow;
    QTest::newRow("light-dark(), light by default")
        << QByteArray("html{scrollbar-color: light-dark(red, blue) light-dark(yellow, blue);}")
        << red << yellow;
    QTest::newRow("currentColor") << QByteArray(
        "html{color: #FF0000; scrollbar-color: currentColor yellow;}")
                                  << red << yellow;
    QTest::newRow("a dark-scheme block after: not for a light pane")
        << QByteArray("html{scrollbar-color: red yellow} @media (prefers-color-scheme: dark){"
                      "html{scrollbar-color: blue blue}}")
        << red << yellow;
    // Three conditions joined by "and" hold together: a screen, the light scheme and a pane at
    // least one pixel wide. The block comes later and therefore wins over the blue.
    QTest::newRow("a light-scheme block")
        << QByteArray("html{scrollbar-color: blue blue} @media screen and (prefers-color-scheme: "
                      "light) and (min-width: 1px){html{scrollbar-color: red yellow}}")
        << red << yellow;
    QTest::newRow("reduced motion not asked for")
        << QByteArray("html{scrollbar-color: red yellow} @media (prefers-reduced-motion: reduce){"
                      "html{scrollbar-color: blue blue}}")
        << red << yellow;
    QTest::newRow("inside @supports that holds")
        << QByteArray("html{scrollbar-color: blue blue} @supports (scrollbar-color: auto){"
                      "html{scrollbar-color: red yellow}}")
        << red << yellow;
    // The condition names a property the pane knows, so its negation is false and the blue stays
    // out.
    QTest::newRow("inside @supports that does not hold")
        << QByteArray("html{scrollbar-color: red yellow} @supports not (scrollbar-color: auto){"
                      "html{scrollbar-color: blue blue}}")
        << red << yellow;
    QTest::newRow("on :root") << QByteArray(":root{scrollbar-color: red yellow}") << red << yellow;
    // One variable leads to another, --track to --base, which is defined after it: the order of
    // definition doesn't matter. The blue fallbacks would show if either lookup failed.
    QTest::newRow("tokens on :root")
        << QByteArray(":root{--thumb: red; --track: var(--base); --base: yellow} "
                      "html{scrollbar-color: var(--thumb, blue) var(--track, blue)}")
        << red << yellow;
    // :root weighs as a class does, over the type selector html written after it.
    QTest::newRow(":root over a later html rule")
        << QByteArray(":root{--thumb: red; scrollbar-color: var(--thumb) yellow} "
                      "html{--thumb: blue; scrollbar-color: blue blue}")
        << red << yellow;
    // The variable sits two blocks deep. If either condition were taken as false, the blue
    // fallback would show.
    QTest::newRow("tokens inside @supports and @media that hold")
        << QByteArray("@supports (color: red){@media screen{:root{--thumb: red}}} "
                      "html{scrollbar-color: var(--thumb, blue) yellow}")
        << red << yellow;
    QTest::newRow("WebKit lines alone")
        << QByteArray("::-webkit-scrollbar{background: #FFFF00;} "
                      "::-webkit-scrollbar-thumb{background: #FF0000;}")
        << classic << classic;
}

// Asked for dark, the pane takes the dark block and, on a page that offers dark,
// light-dark()'s second colour; the page's text
// colour comes from the same branch, so the engine's layout and the bars agree.
void TestHtmlDocument::darkSchemeTakesTheDarkBranch()
{
    // The dark block changes both the bar's colours and the text's, so one page shows whether the
    // bars and the engine take the same branch. Red in both first places of light-dark() would
    // betray the light half.
    const QByteArray page = "<!DOCTYPE html><html><head><style>"
                            "html{color-scheme: light dark; scrollbar-color: red yellow}"
                            "p{color: #000000}"
                            "@media (prefers-color-scheme: dark){html{scrollbar-color: "
                            "light-dark(red, blue) light-dark(red, lime)} p{color: #ffffff}}"
                            "</style></head><body><p>Text</p></body></html>";
    HtmlDocument document;
    // Asks the engine for the paragraph's own colour as the style holds it. The const is cast away
    // for select_one, and a missing paragraph gives an empty string that matches neither colour.
    const auto textColour = [&] {
        const auto p
            = std::const_pointer_cast<litehtml::element>(document.engineRoot())->select_one("p");
        return p ? p->get_style_property("color", false, "") : "";
    };
    document.setPage(page, QString());
    document.layout(QSize(200, 100));
    QCOMPARE(document.scrollbarLook().thumb, QColor(Qt::red));
    QCOMPARE(QByteArray(textColour()), QByteArray("#000000"));
    document.setColorScheme(css::ColorScheme::Dark);
    // A restyle would keep the branch the page was parsed with.
    QVERIFY(!document.restyle(page, QString()));
    // A full setPage is needed after the scheme changes, because the branch is chosen while the
    // page is parsed.
    document.setPage(page, QString());
    document.layout(QSize(200, 100));
    // light-dark(red, blue) and light-dark(red, lime) give their second colours, since the root
    // offers both schemes and the pane prefers dark.
    QCOMPARE(document.scrollbarLook().thumb, QColor(Qt::blue));
    QCOMPARE(document.scrollbarLook().track, QColor(0, 255, 0));
    QCOMPARE(QByteArray(textColour()), QByteArray("#ffffff"));
}

void TestHtmlDocument::lightDarkFollowsTheUsedScheme_data()
{
    QTest::addColumn<QByteArray>("head"); // besides the bar's rule
    QTest::addColumn<bool>("darkPane");
    QTest::addColumn<bool>("dark"); // light-dark() takes its second colour
    const auto row = [](const char *name, const char *head, bool darkPane, bool dark) {
        QTest::newRow(name) << QByteArray(head) << darkPane << dark;
    };
    row("no scheme, light pane", "", false, false);
    // A page that names no scheme is drawn light whatever the reader prefers.
    row("no scheme, dark pane", "", true, false);
    // A page that offers dark alone is drawn dark even for a reader who prefers light.
    row("dark, light pane", "<style>:root{color-scheme: dark}</style>", false, true);
    row("light dark, light pane", "<style>html{color-scheme: light dark}</style>", false, false);
    row("light dark, dark pane", "<style>html{color-scheme: light dark}</style>", true, true);
    // The reader's wish for dark counts for nothing on a page that offers light alone.
    row("only light, dark pane", "<style>html{color-scheme: only light}</style>", true, false);
    // A name that is no known scheme leaves the page as if it had named none, hence light.
    row("unknown names only", "<style>html{color-scheme: sepia}</style>", true, false);
    row("the meta tag", "<meta name=\"color-scheme\" content=\"light dark\">", true, true);
    // The meta tag serves as a default, and a declaration for the root replaces it.
    row("the property over the meta tag",
        "<meta name=\"color-scheme\" content=\"dark\"><style>html{color-scheme: light}</style>",
        false, false);
    row("on body only: not the root's", "<style>body{color-scheme: dark}</style>", false, false);
}

// light-dark() takes the scheme the page is drawn in, as Chromium does: the one of the page's
// color-scheme the reader prefers, else the one it offers.
void TestHtmlDocument::lightDarkFollowsTheUsedScheme()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, darkPane);
    QFETCH(bool, dark);
    HtmlDocument document;
    giveDesktopEnvironment(document);
    // Set before setPage, as the scheme is fixed when the page is read.
    document.setColorScheme(darkPane ? css::ColorScheme::Dark : css::ColorScheme::Light);
    document.setPage("<!DOCTYPE html><html><head>" + head
                         + "<style>html{scrollbar-color: light-dark(red, blue) yellow}</style>"
                           "</head><body><p>text</p></body></html>",
                     QString());
    document.layout(QSize(200, 100));
    // The thumb alone depends on the scheme here; the track is yellow in both.
    QCOMPARE(document.scrollbarLook().thumb, dark ? QColor(Qt::blue) : QColor(Qt::red));
}

void TestHtmlDocument::todaysPagesTakeTheBrowsersBar_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("darkPane");
    QTest::addColumn<int>("kind"); // ScrollbarLook::Kind
    QTest::addColumn<QColor>("thumb");
    QTest::addColumn<QColor>("track");
    QTest::addColumn<QColor>("base");
    // The kinds go through the table as int, a type test columns take without a declaration of
    // their own.
    const int classic = int(ScrollbarLook::Kind::Classic);
    const int standard = int(ScrollbarLook::Kind::Standard);
    const int webkit = int(ScrollbarLook::Kind::WebKit);
    const QColor lightThumb(0x8B, 0x8B, 0x8B), lightTrack(0xFC, 0xFC, 0xFC);
    const QColor darkThumb(0x9F, 0x9F, 0x9F), darkTrack(0x2C, 0x2C, 0x2C);
    // The invalid colour marks rows whose thumb and track are not compared. The test skips both
    // when the thumb is invalid.
    const QColor white(Qt::white), darkBase(0x12, 0x12, 0x12), none;
    const auto row = [&](const char *name, const char *head, const char *body, bool darkPane,
                         int kind, QColor thumb, QColor track, QColor base) {
        QTest::newRow(name) << QByteArray(head) << QByteArray(body) << darkPane << kind << thumb
                            << track << base;
    };
    row("no bar CSS", "", "", false, classic, none, none, white);
    // A dark pane is not enough to darken a page that names no scheme: the base stays white and
    // the bar classic.
    row("no bar CSS, dark pane", "", "", true, classic, none, none, white);
    row("the IE properties", "<style>body{scrollbar-face-color: red}</style>", "", false, classic,
        none, none, white);
    row("color-scheme light", "<style>:root{color-scheme: light}</style>", "", false, standard,
        lightThumb, lightTrack, white);
    row("color-scheme dark", "<style>:root{color-scheme: dark}</style>", "", false, standard,
        darkThumb, darkTrack, darkBase);
    row("light dark, light pane", "<style>html{color-scheme: light dark}</style>", "", false,
        standard, lightThumb, lightTrack, white);
    row("light dark, dark pane", "<style>html{color-scheme: light dark}</style>", "", true,
        standard, darkThumb, darkTrack, darkBase);
    row("the meta tag, dark pane", "<meta name=\"color-scheme\" content=\"light dark\">", "", true,
        standard, darkThumb, darkTrack, darkBase);
    // Two questions are answered apart: the property anywhere on the page marks it as one of
    // today's, but only the root's scheme makes it dark.
    row("dark on body only: light, but today's page", "<style>body{color-scheme: dark}</style>", "",
        false, standard, lightThumb, lightTrack, white);
    row("scrollbar-gutter on a div", "<style>div{scrollbar-gutter: stable}</style>", "", false,
        standard, lightThumb, lightTrack, white);
    row("scrollbar-width auto in an @media block that holds",
        "<style>@media screen{div{scrollbar-width: auto}}</style>", "", false, standard, lightThumb,
        lightTrack, white);
    row("a style attribute", "", "<div style=\"scrollbar-color: red blue\">x</div>", false,
        standard, lightThumb, lightTrack, white);
    // With both kinds of names on a page, today's decide and the Internet Explorer colour is
    // passed over.
    row("the IE properties beside today's",
        "<style>body{scrollbar-face-color: red} "
        "html{color-scheme: light}</style>",
        "", false, standard, lightThumb, lightTrack, white);
    // What a dropped block says is not on the page for this reader, so it doesn't count as naming
    // the property.
    row("a dark block the light pane drops",
        "<style>@media (prefers-color-scheme: dark){html{scrollbar-color: red blue}}</style>", "",
        false, classic, none, none, white);
    // The words have to stand in a style, not in the text a reader sees.
    row("the property's name in the text only", "", "<p>scrollbar-color: red blue;</p>", false,
        classic, none, none, white);
    // One letter more makes it another property, so matching by the start of the name would be
    // wrong.
    row("a name that only starts alike", "<style>div{scrollbar-colors: red blue}</style>", "",
        false, classic, none, none, white);
    row("the WebKit rules win",
        "<style>html{color-scheme: light} ::-webkit-scrollbar{width: "
        "12px} ::-webkit-scrollbar-thumb{background: red}</style>",
        "", false, webkit, none, none, white);
    // Colours given by the root replace the browser's thumb and track, while the base under them
    // still follows the dark scheme.
    row("the root's own colours",
        "<style>html{color-scheme: dark; scrollbar-color: red blue}"
        "</style>",
        "", false, standard, QColor(Qt::red), QColor(Qt::blue), darkBase);
    // The width alone changes no colour, so the dark bar's own pair is expected.
    row("thin, dark", "<style>html{color-scheme: dark; scrollbar-width: thin}</style>", "", false,
        standard, darkThumb, darkTrack, darkBase);
}

// A page written for today's browsers, which names color-scheme or a standard bar property
// anywhere (or the color-scheme meta tag), shows Chromium's own standard bar in the scheme it is
// drawn in where the root gives the bars no colours; the pages of older days keep the classic
// bar. Dark pages lie on Chromium's dark canvas.
void TestHtmlDocument::todaysPagesTakeTheBrowsersBar()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, body);
    QFETCH(bool, darkPane);
    QFETCH(int, kind);
    QFETCH(QColor, thumb);
    QFETCH(QColor, track);
    QFETCH(QColor, base);
    HtmlDocument document;
    giveDesktopEnvironment(document);
    // The order matters as in the other scheme tests: first the scheme, then the page, then the
    // layout that the look is read after.
    document.setColorScheme(darkPane ? css::ColorScheme::Dark : css::ColorScheme::Light);
    document.setPage("<!DOCTYPE html><html><head>" + head + "</head><body>" + body
                         + "<p>text</p></body></html>",
                     QString());
    document.layout(QSize(200, 100));
    const ScrollbarLook look = document.scrollbarLook();
    QCOMPARE(int(look.kind), kind);
    // For classic and WebKit looks these two fields are not what draws the bar, so they are left
    // unchecked.
    if (thumb.isValid()) {
        QCOMPARE(look.thumb, thumb);
        QCOMPARE(look.track, track);
    }
    QCOMPARE(look.base, base);
    // Without a background of the page's own, the canvas is the base.
    QCOMPARE(look.canvas, base);
}

void TestHtmlDocument::darkSchemeTextAndLinks_data()
{
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<bool>("darkPane");
    QTest::addColumn<QString>("text"); // the paragraph's colour
    QTest::addColumn<QString>("link");
    // In a dark pane, yet without a scheme of its own the page keeps black text and blue links.
    QTest::newRow("no scheme") << QByteArray() << true << "#000000"
                               << "#0000ff";
    QTest::newRow("dark") << QByteArray(":root{color-scheme: dark}") << false << "#ffffff"
                          << "#9e9eff";
    QTest::newRow("light dark, light pane")
        << QByteArray(":root{color-scheme: light dark}") << false << "#000000"
        << "#0000ff";
    QTest::newRow("light dark, dark pane")
        << QByteArray(":root{color-scheme: light dark}") << true << "#ffffff"
        << "#9e9eff";
    // The dark defaults rank below the page's rules, so body and a take the page's colours though
    // the scheme is dark.
    QTest::newRow("the page's own colours win")
        << QByteArray(":root{color-scheme: dark} body{color: #102030} a{color: #405060}") << false
        << "#102030"
        << "#405060";
}

// Drawn in the dark scheme, a page starts from Chromium's dark text and link colours, under its
// own rules as the light defaults are.
void TestHtmlDocument::darkSchemeTextAndLinks()
{
    QFETCH(QByteArray, style);
    QFETCH(bool, darkPane);
    QFETCH(QString, text);
    QFETCH(QString, link);
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setColorScheme(darkPane ? css::ColorScheme::Dark : css::ColorScheme::Light);
    document.setPage("<!DOCTYPE html><html><head><style>" + style
                         + "</style></head><body><p>text <a href=\"#x\">link</a></p></body></html>",
                     QString());
    document.layout(QSize(200, 100));
    const auto root = std::const_pointer_cast<litehtml::element>(document.engineRoot());
    QVERIFY(root);
    // The colour is asked for with inheritance, as the paragraph gets its own from further up. If
    // the selector finds nothing, the answer is #010203, which no row expects, so a missing
    // element fails instead of passing as black.
    const auto colourOf = [&](const char *selector) {
        const litehtml::element::ptr el = root->select_one(selector);
        const litehtml::web_color c = el ? el->get_color("color", true, litehtml::web_color())
                                         : litehtml::web_color(1, 2, 3);
        return QColor(c.red, c.green, c.blue).name();
    };
    QCOMPARE(colourOf("p"), text);
    QCOMPARE(colourOf("a"), link);
}

// :root is the root element only, with the weight of a class: a size set there reaches the
// paragraph through em alone.
void TestHtmlDocument::rootMatchesTheRootAlone()
{
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage("<!DOCTYPE html><html><head><style>:root{font-size: 20px} p{font-size: 2em}"
                     "</style></head><body><p>Text</p></body></html>",
                     QString());
    document.layout(QSize(200, 100));
    // If :root matched the paragraph too, its weight of a class would beat the p rule and give 20
    // pixels. Matching the root alone, it leaves 2em of the inherited 20, which is 40.
    QCOMPARE(document.fontOf(QStringLiteral("html"))->pixelSize(), 20);
    QCOMPARE(document.fontOf(QStringLiteral("p"))->pixelSize(), 40);
}

void TestHtmlDocument::webkitLookFromTheRules_data()
{
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<QByteArray>("htmlClass");
    QTest::addColumn<bool>("webkit");
    // With webkit: the whole bar; without: the classic look's state faces (hover, pressed).
    QTest::addColumn<WebKitBar>("bar");

    const QColor red(0xFF, 0, 0), yellow(0xFF, 0xFF, 0), blue(0, 0, 0xFF), green(0, 0x80, 0);
    // The base sheet of most rows. Rows add rules after it, or rewrite its "::-" to put another
    // selector in front of both rules at once.
    const QByteArray plain = "::-webkit-scrollbar{width: 16px; height: 16px; background: #FFFF00;}"
                             " ::-webkit-scrollbar-thumb{background: #FF0000;}";
    // Fields not named here keep their defaults, so the comparison of whole bars also shows that a
    // sheet sets nothing more than it should.
    const WebKitBar bar { .width = 16, .background = yellow, .thumb = red, .height = 16 };
    const auto row = [](const char *name, const QByteArray &style, bool webkit,
                        const WebKitBar &expected, const QByteArray &htmlClass = {}) {
        QTest::newRow(name) << style << htmlClass << webkit << expected;
    };
    row("bar and thumb", plain, true, bar);
    // Later rules for the same thumb add to the earlier one: the radius joins the red background,
    // and the states go into fields of their own without touching the resting colour.
    WebKitBar rounded = bar;
    rounded.thumbRadius = 6;
    rounded.hover = blue;
    rounded.pressed = green;
    rounded.corner = blue;
    row("radius, states and corner",
        plain
            + " ::-webkit-scrollbar-thumb{border-radius: 6px} ::-webkit-scrollbar-thumb:hover{"
              "background: blue} ::-webkit-scrollbar-thumb:active{background-color: green} "
              "::-webkit-scrollbar-corner{background: #0000FF}",
        true, rounded);
    // A percentage can't be turned into pixels before the bar's thickness is known, so it is kept
    // apart from the radius in pixels, fractions included.
    WebKitBar byShare = bar;
    byShare.thumbRadiusPercent = 50;
    byShare.trackRadiusPercent = 12.5;
    byShare.track = blue;
    row("radii as percentages",
        plain
            + " ::-webkit-scrollbar-thumb{border-radius: 50%} ::-webkit-scrollbar-track{"
              "background: blue; border-radius: 12.5%}",
        true, byShare);
    // Pixels and a percentage are two fields, but one property. The later declaration has to clear
    // the other field, or both would be set; the expected bar has the pixels alone.
    row("a later radius in pixels over a percentage",
        plain
            + " ::-webkit-scrollbar-thumb{border-radius: 50%} ::-webkit-scrollbar-thumb{"
              "border-radius: 6px}",
        true, [&] {
            WebKitBar later = bar;
            later.thumbRadius = 6;
            return later;
        }());
    // The same the other way round: the percentage comes last and no radius in pixels is left.
    row("a later percentage over a radius in pixels",
        plain
            + " ::-webkit-scrollbar-thumb{border-radius: 6px} ::-webkit-scrollbar-thumb{"
              "border-radius: 50%}",
        true, [&] {
            WebKitBar later = bar;
            later.thumbRadiusPercent = 50;
            return later;
        }());
    // A negative radius is invalid, so its declaration is skipped and the earlier one stands. It
    // must not reset the radius to nothing.
    row("an invalid radius leaves it",
        plain
            + " ::-webkit-scrollbar-thumb{border-radius: 50%} ::-webkit-scrollbar-thumb{"
              "border-radius: -6px}",
        true, [&] {
            WebKitBar kept = bar;
            kept.thumbRadiusPercent = 50;
            return kept;
        }());
    // No height: the horizontal bar is the browser's 15 pixels.
    WebKitBar noHeight = bar;
    // A height of 0 stands for a sheet that gave none.
    noHeight.height = 0;
    // Names of pseudo-elements and properties are read without regard to case. In the list, the
    // part for a paragraph doesn't concern the root, but the part after the comma still counts.
    row("upper case and a list",
        "::-WEBKIT-SCROLLBAR{WIDTH: 16px; background: #FFFF00} "
        "p::-webkit-scrollbar, ::-webkit-scrollbar-thumb{background: red}",
        true, noHeight);
    // The shorthand may carry other words: "no-repeat" beside the colour must not keep the colour
    // from being read.
    row("later rule wins", plain + " ::-webkit-scrollbar-thumb{background: #FF0000 no-repeat}",
        true, bar);
    row("on every element", QByteArray(plain).replace("::-", "*::-"), true, bar);
    row("on html", QByteArray(plain).replace("::-", "html::-"), true, bar);
    // The class attribute is "a pane", two classes, and one of them matching is enough.
    row("on the root's class", QByteArray(plain).replace("::-", ".pane::-"), true, bar, "a pane");
    // The root's class is "panel": classes are compared as whole words, so ".pane" does not match
    // by its first letters.
    row("on a class the root lacks", QByteArray(plain).replace("::-", ".pane::-"), false, {},
        "panel");
    row("on body only", QByteArray(plain).replace("::-", "body::-"), false, {});
    // The braces in the string must not be counted, and neither the comment's 9 pixels nor those
    // for print may reach the bar. Losing the place in one of them would swallow the rules behind
    // it.
    row("strings, comments and at-rules stepped over",
        "p::before{content: \"}{\"} /* ::-webkit-scrollbar{width: 9px} */ @media print{"
        "::-webkit-scrollbar{width: 9px}} "
            + plain,
        true, bar);
    // The name with an x at its end is another pseudo-element. Its blue would replace the yellow
    // if names were compared by their beginning.
    row("another pseudo-element that starts the same",
        "::-webkit-scrollbar{width: 16px; background: #FFFF00} "
        "::-webkit-scrollbarx{background: blue} ::-webkit-scrollbar-thumb{background: #FF0000}",
        true, noHeight);
    // The same two colours as in the plain sheet, written differently: hsl(60deg 100% 50%) is
    // yellow, and 100 % red with an alpha of 1 is plain red.
    row("today's colour syntax and custom properties",
        "html{--bar: hsl(60deg 100% 50%)} ::-webkit-scrollbar{width: 16px; height: 16px; "
        "background: var(--bar)} ::-webkit-scrollbar-thumb{background: rgb(100% 0 0 / 1)}",
        true, bar);
    // The pane is 200 pixels wide in this test, so at most 1000 holds here and at least 1000, two
    // rows on, does not.
    row("inside @media that holds", "@media screen and (max-width: 1000px){" + plain + "}", true,
        bar);
    row("inside @media for wider panes", "@media (min-width: 1000px){" + plain + "}", false, {});
    row("inside @media print", "@media print{" + plain + "}", false, {});
    row("inside a dark-scheme block", "@media (prefers-color-scheme: dark){" + plain + "}", false,
        {});
    row("inside @supports selector(::-webkit-scrollbar)",
        "@supports selector(::-webkit-scrollbar){" + plain + "}", true, bar);
    row("inside @supports not selector(::-webkit-scrollbar)",
        "@supports not selector(::-webkit-scrollbar){" + plain + "}", false, {});
    // Chromium's bar is 15 pixels thick where the rule gives no width, and see-through where
    // no rule gives a colour.
    row("no width", "::-webkit-scrollbar{background: #FFFF00}", true,
        WebKitBar { .width = 15, .background = yellow });
    row("no colour", "::-webkit-scrollbar{width: 16px}", true, WebKitBar { .width = 16 });
    // Without a rule for the bar itself the parts don't apply, so a thumb or a track on its own
    // leaves the classic look.
    row("a thumb rule alone is not a bar", "::-webkit-scrollbar-thumb{background: red}", false, {});
    row("a track rule alone is not a bar", "::-webkit-scrollbar-track{background: red}", false, {});
    // Hiding the bar is no WebKit look with a width of zero: the page falls back to another kind.
    row("hidden", plain + " ::-webkit-scrollbar{display: none}", false, {});
    row("scrollbar-color on the root wins", "html{scrollbar-color: red blue} " + plain, false, {});
    // Naming the width alone on the root is enough to put the WebKit rules aside.
    row("scrollbar-width on the root", "html{scrollbar-width: thin} " + plain, false, {});
    // Buttons of its own: the "Classic 3-D" bar, drawn from the Internet Explorer properties
    // with the thumb's state colours on its thumb and buttons.
    row("buttons with a bevel keep the classic look",
        plain
            + " ::-webkit-scrollbar-button:start:decrement{width: 16px; box-shadow: inset 1px 1px "
              "#FFFFFF} "
              "::-webkit-scrollbar-thumb:hover{background-color: blue} "
              "::-webkit-scrollbar-thumb:active{background-color: green}",
        false, WebKitBar { .hover = blue, .pressed = green });
    // Six state colours with six places to go, each of them different from its neighbour's, so
    // mixing up two fields shows. The last rule of the sheet, for the corner under the pointer,
    // has no counterpart in the expected bar.
    WebKitBar states = bar;
    states.backgroundHover = blue;
    states.backgroundPressed = green;
    states.trackHover = red;
    states.trackPressed = yellow;
    states.trackPieceHover = green;
    states.trackPiecePressed = blue;
    row("states of the bar, the track and the pieces",
        plain
            + " ::-webkit-scrollbar:hover{background: blue} ::-webkit-scrollbar:active{"
              "background-color: green} ::-webkit-scrollbar-track:hover{background: red} "
              "::-webkit-scrollbar-track:active{background: yellow} "
              "::-webkit-scrollbar-track-piece:hover{background: green} "
              "::-webkit-scrollbar-track-piece:active{background: blue} "
              "::-webkit-scrollbar-corner:hover{background: red}",
        true, states);
    // The button rule gives a colour and a border but no size, so its length is the default 15.
    WebKitBar buttonStates = bar;
    buttonStates.backStart = WebKitButton { .length = 15,
                                            .background = blue,
                                            .border = 2,
                                            .borderColour = red,
                                            .hover = green,
                                            .pressed = yellow };
    buttonStates.forwardEnd = buttonStates.backStart;
    // The hover rule is limited to the decrement button, so the forward one gets no hover colour.
    // The pressed colour has no such limit and reaches both. The rule for focus leaves no trace in
    // either.
    buttonStates.forwardEnd.hover = QColor();
    row("buttons and their states",
        plain
            + " ::-webkit-scrollbar-button{background: blue; border: 2px solid red} "
              "::-webkit-scrollbar-button:hover:decrement{background: green} "
              "::-webkit-scrollbar-button:active{background: yellow} "
              "::-webkit-scrollbar-button:focus{background: red}",
        true, buttonStates);
    // State colours are taken over only from a page that has a rule for the bar itself; here the
    // classic look gets none.
    row("state colours without a bar rule are not the page's",
        "::-webkit-scrollbar-thumb:hover{background-color: blue}", false, {});
}

// The ::-webkit-scrollbar rules that apply to the root draw the page's bars where the root sets
// neither scrollbar-color nor scrollbar-width, as in Chromium; the pane reads them from the
// page's own text, since the engine matches no element with them.
void TestHtmlDocument::webkitLookFromTheRules()
{
    QFETCH(QByteArray, style);
    QFETCH(QByteArray, htmlClass);
    QFETCH(bool, webkit);
    QFETCH(WebKitBar, bar);
    // With and without restyling the look has to be the same, so each sheet is read both ways. The
    // switch is set before the page.
    for (const bool restyle : { true, false }) {
        HtmlDocument document;
        giveDesktopEnvironment(document);
        document.setRestyleEnabled(restyle);
        document.setPage("<html class=\"" + htmlClass + "\"><head><style>" + style
                             + "</style></head><body><p>text</p></body></html>",
                         QString());
        document.layout(QSize(200, 100));
        const ScrollbarLook look = document.scrollbarLook();
        QCOMPARE(look.kind == ScrollbarLook::Kind::WebKit, webkit);
        if (webkit) {
            QCOMPARE(look.webkit, bar);
        } else {
            // In the rows without a bar of their own, these two are invalid unless the row names
            // them, which also checks that no state colour slips in.
            QCOMPARE(look.classic.hoverFace, bar.hover);
            QCOMPARE(look.classic.pressedFace, bar.pressed);
        }
    }
}

void TestHtmlDocument::webkitButtons_data()
{
    QTest::addColumn<QByteArray>("buttons");
    // The buttons' lengths along the vertical bar and along the horizontal one: back and forward
    // at the start, back and forward at the end (0: none).
    QTest::addColumn<QList<int>>("vertical");
    QTest::addColumn<QList<int>>("horizontal");
    // The vertical bar's buttons' colours, in the same order (invalid: none or see-through).
    QTest::addColumn<QList<QColor>>("colours");

    const QColor blue(0, 0, 0xFF), green(0, 0x80, 0), none;
    // The lists keep one order throughout: back and forward at the start, back and forward at the
    // end.
    const auto row = [](const char *name, const QByteArray &buttons, const QList<int> &vertical,
                        const QList<int> &horizontal, const QList<QColor> &colours) {
        QTest::newRow(name) << buttons << vertical << horizontal << colours;
    };
    // As Chromium draws them: with no button rule no buttons; a rule that gives no size gives
    // its 15 pixels; a button that is not display: block only at Chromium's places (the back one
    // at the start, the forward one at the end); display: block all four the rules reach.
    row("no button rule", "", { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { none, none, none, none });
    row("a colour only", "::-webkit-scrollbar-button{background: blue}", { 15, 0, 0, 15 },
        { 15, 0, 0, 15 }, { blue, none, none, blue });
    // A button's length runs along its bar, so the vertical bar takes the height, 20, and the
    // horizontal one the width, 12.
    row("height along the vertical bar, width along the horizontal",
        "::-webkit-scrollbar-button{width: 12px; height: 20px; background-color: blue}",
        { 20, 0, 0, 20 }, { 12, 0, 0, 12 }, { blue, none, none, blue });
    row("display: block, all four", "::-webkit-scrollbar-button{display: block; background: blue}",
        { 15, 15, 15, 15 }, { 15, 15, 15, 15 }, { blue, blue, blue, blue });
    // With single buttons there is one at either end, so even display: block gives only two.
    row("single-button",
        "::-webkit-scrollbar-button:single-button{display: block; width: 12px; height: 12px; "
        "background: blue}",
        { 12, 0, 0, 12 }, { 12, 0, 0, 12 }, { blue, none, none, blue });
    // Nothing is drawn here although the rule is complete, as the pair of double buttons it asks
    // for doesn't exist.
    row("double-button matches none",
        "::-webkit-scrollbar-button:double-button{display: block; width: 12px; height: 12px; "
        "background: blue}",
        { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { none, none, none, none });
    row("start and end apart",
        "::-webkit-scrollbar-button:start:decrement{width: 10px; height: 10px; background: blue} "
        "::-webkit-scrollbar-button:end:increment{width: 20px; height: 20px; background: green}",
        { 10, 0, 0, 20 }, { 10, 0, 0, 20 }, { blue, none, none, green });
    // The rules reach the forward button at the start and the back one at the end. Neither is
    // shown unless display: block asks for it, as the next row does.
    row("the other two, inline: none",
        "::-webkit-scrollbar-button:start:increment{width: 10px; height: 10px; background: blue} "
        "::-webkit-scrollbar-button:end:decrement{width: 20px; height: 20px; background: green}",
        { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { none, none, none, none });
    row("the other two, block",
        "::-webkit-scrollbar-button:start:increment{display: block; width: 10px; height: 10px; "
        "background: blue} ::-webkit-scrollbar-button:end:decrement{display: block; width: 20px; "
        "height: 20px; background: green}",
        { 0, 10, 20, 0 }, { 0, 10, 20, 0 }, { none, blue, green, none });
    // A button can have a length and still no colour: it takes up room on the bar and is
    // see-through.
    row("decrement only", "::-webkit-scrollbar-button:decrement{height: 14px; width: 14px}",
        { 14, 0, 0, 0 }, { 14, 0, 0, 0 }, { none, none, none, none });
    // The height given for the vertical bar and the width for the horizontal one each count on
    // their own bar. The colours listed are the vertical bar's, hence blue and no green.
    row("vertical and horizontal apart",
        "::-webkit-scrollbar-button:vertical{height: 10px; background: blue} "
        "::-webkit-scrollbar-button:horizontal{width: 25px; background: green}",
        { 10, 0, 0, 10 }, { 25, 0, 0, 25 }, { blue, none, none, blue });
    // The general rule makes both buttons and the later one takes away the button at the end, its
    // colour with it.
    row("display: none at the end",
        "::-webkit-scrollbar-button{width: 8px; height: 8px; background: blue} "
        "::-webkit-scrollbar-button:end{display: none}",
        { 8, 0, 0, 0 }, { 8, 0, 0, 0 }, { blue, none, none, none });
    // A rule for a state only changes a button that is there; it does not create one.
    row("a state rule alone", "::-webkit-scrollbar-button:hover{height: 9px; background: blue}",
        { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { none, none, none, none });
    // All four are shown by display: block. The later rule recolours the two forward ones, which
    // are second and fourth in the list.
    row("a later rule's colour",
        "::-webkit-scrollbar-button{display: block; height: 8px; width: 8px; background: blue} "
        "::-webkit-scrollbar-button:increment{background: green}",
        { 8, 8, 8, 8 }, { 8, 8, 8, 8 }, { blue, green, blue, green });
}

// The buttons the ::-webkit-scrollbar-button rules give the page's own bar, on each bar.
void TestHtmlDocument::webkitButtons()
{
    QFETCH(QByteArray, buttons);
    QFETCH(QList<int>, vertical);
    QFETCH(QList<int>, horizontal);
    QFETCH(QList<QColor>, colours);
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage("<html><head><style>::-webkit-scrollbar{width: 12px; height: 12px} "
                     "::-webkit-scrollbar-thumb{background: red} "
                         + buttons + "</style></head><body><p>text</p></body></html>",
                     QString());
    document.layout(QSize(200, 100));
    const ScrollbarLook look = document.scrollbarLook();
    QCOMPARE(look.kind, ScrollbarLook::Kind::WebKit);
    const auto lengths = [](const WebKitBar &bar) {
        return QList<int> { bar.backStart.length, bar.forwardStart.length, bar.backEnd.length,
                            bar.forwardEnd.length };
    };
    // The look carries one bar for each direction, since the same rules can give them buttons of
    // different lengths.
    QCOMPARE(lengths(look.webkit), vertical);
    QCOMPARE(lengths(look.webkitHorizontal), horizontal);
    const WebKitBar &bar = look.webkit;
    QCOMPARE((QList<QColor> { bar.backStart.background, bar.forwardStart.background,
                              bar.backEnd.background, bar.forwardEnd.background }),
             colours);
    // The two sums are the room taken at either end of the track. For the row with the other two
    // buttons shown, that is 0 + 10 before it and 20 + 0 after it.
    QCOMPARE(bar.buttonsBefore(), vertical[0] + vertical[1]);
    QCOMPARE(bar.buttonsAfter(), vertical[2] + vertical[3]);
}

void TestHtmlDocument::standardLookFromTheRoot()
{
    QFETCH(QByteArray, style);
    QFETCH(QColor, thumb);
    QFETCH(QColor, track);
    HtmlDocument document;
    giveDesktopEnvironment(document);
    // No doctype here, so these pages are read in quirks mode, where those of the scheme tests are
    // in standards mode.
    document.setPage("<html><head><style>" + style
                         + "</style></head><body><p>text</p></body></html>",
                     QString());
    document.layout(QSize(200, 100));
    const ScrollbarLook look = document.scrollbarLook();
    // The invalid thumb ends the test early: no standard colours are compared for these rows.
    if (!thumb.isValid()) {
        // Not the standard bar: the WebKit one where a ::-webkit-scrollbar rule reaches the root
        // (those of these rows all do, with or without a width or a colour), else the classic.
        QCOMPARE(look.kind,
                 style.contains("::-webkit-scrollbar{") ? ScrollbarLook::Kind::WebKit
                                                        : ScrollbarLook::Kind::Classic);
        return;
    }
    QCOMPARE(look.kind, ScrollbarLook::Kind::Standard);
    QCOMPARE(look.thumb, thumb);
    QCOMPARE(look.track, track);
}

void TestHtmlDocument::emptyDocumentHasTheSystemLook()
{
    HtmlDocument document;
    giveDesktopEnvironment(document);
    QVERIFY(document.isEmpty());
    // Starts from a default look and fills in the classic colours alone, so the comparison also
    // covers the kind and all the fields that should stay at their defaults.
    ScrollbarLook systemLook;
    systemLook.classic = ScrollbarColors::systemDefaults(toolkit::desktopPalette());
    QCOMPARE(document.scrollbarLook(), systemLook);
    QCOMPARE(document.scrollbarLook().classic.face, toolkit::toQColor(toolkit::clBtnFace));
    // With no page the layout has nothing to measure and answers with Qt's invalid size, which is
    // not the same as 0 x 0.
    QCOMPARE(document.layout(QSize(100, 100)), QSize());
    QVERIFY(!document.engineRoot());
    QVERIFY(pageboxes::elementBoxes(document).empty());

    document.setPage(readFixture("basic.html"), QString());
    document.layout(QSize(100, 100));
    QVERIFY(!document.textRuns().isEmpty());
    // After clear() the document has to be as it was before its first page, so text and size are
    // checked again and not just isEmpty().
    document.clear();
    QVERIFY(document.isEmpty());
    QVERIFY(document.textRuns().isEmpty());
    QCOMPARE(document.size(), QSize());
}

void TestHtmlDocument::elementBoxesInDocumentOrder()
{
    HtmlDocument document;
    giveDesktopEnvironment(document);
    // The body's padding keeps the div's margin from collapsing through it.
    document.setPage("<html><body style='margin:0;padding:1px'>"
                     "<div id='first' class='one two' style='margin:5px;padding:3px;"
                     "border:2px solid black;width:50px;height:20px;font-size:20px'>text</div>"
                     "<p style='margin:0;font-size:12px'>more <b>bold</b></p></body></html>",
                     QString());
    document.layout(QSize(400, 300));
    const std::vector<pageboxes::ElementBox> boxes = pageboxes::elementBoxes(document);
    QStringList tags;
    for (const pageboxes::ElementBox &box : boxes)
        tags << box.tag;
    // The head has no visible box but is listed all the same, so the div is number 3 and the
    // paragraph number 4 in the checks below.
    QCOMPARE(tags, QStringList({ "html", "head", "body", "div", "p", "b" }));

    const pageboxes::ElementBox &div = boxes[3];
    QCOMPARE(div.id, QStringLiteral("first"));
    QCOMPARE(div.classes, QStringLiteral("one two"));
    // Content 50 x 20 inside 3 px of padding and 2 px of border, 5 + 1 px in from the page's
    // edge.
    QCOMPARE(div.box, QRect(6, 6, 60, 30));
    QCOMPARE(div.fontPixelSize, 20);
    const pageboxes::ElementBox &p = boxes[4];
    // The div starts at 6 and is 30 high, and its bottom margin of 5 follows, which puts the
    // paragraph at 41.
    QCOMPARE(p.box.top(), 6 + 30 + 5);
    QCOMPARE(p.box.left(), 1);
    // A block fills its parent: 400 pixels less one of the body's padding on each side.
    QCOMPARE(p.box.width(), 398);
    QCOMPARE(p.fontPixelSize, 12);
    QCOMPARE(boxes[5].fontPixelSize, 12);
    // The bold word follows other text on the line, so it starts right of the edge but at the
    // paragraph's top.
    QVERIFY(boxes[5].box.left() > 0 && boxes[5].box.top() == p.box.top());
}

void TestHtmlDocument::elementBoxesOfAbsurdSizes_data()
{
    // The largest int is 2147483647. A width of 2147483000 still fits, but with twice 1000 of
    // padding the box would be 2147485000 wide, past it.
    QTest::addColumn<QByteArray>("style");
    QTest::newRow("width and padding past int")
        << QByteArray("width:2147483000px;padding-left:1000px;padding-right:1000px");
    QTest::newRow("height and border past int")
        << QByteArray("height:2147483000px;border-bottom:1000px solid;padding-top:1000px");
    QTest::newRow("negative width") << QByteArray("width:-2147483000px;padding-left:-1000px");
    QTest::newRow("margins far out") << QByteArray("margin-left:-2147483000px;width:10px");
    QTest::newRow("text far right") << QByteArray("margin-left:2147483000px");
    QTest::newRow("text far down") << QByteArray("position:relative;top:2147483000px");
}

void TestHtmlDocument::elementBoxesOfAbsurdSizes()
{
    QFETCH(QByteArray, style);
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage("<html><body><div id=x style=\"" + style + "\">text</div></body></html>",
                     QString());
    document.layout(QSize(400, 300));
    bool found = false;
    for (const pageboxes::ElementBox &box : pageboxes::elementBoxes(document)) {
        // A sum that wrapped round would come out negative, so the sign of the size is what gives
        // it away.
        QVERIFY2(box.box.width() >= 0 && box.box.height() >= 0, qPrintable(box.tag));
        // right() and bottom() stay inside int as well.
        QVERIFY(box.box.right() >= box.box.left() - 1);
        // QRect counts its far edge as top + height - 1, so an empty box has its bottom one above
        // its top. That is the smallest distance allowed; an overflowing edge would lie far below
        // it.
        QVERIFY(box.box.bottom() >= box.box.top() - 1);
        found |= box.id == QLatin1String("x");
    }
    // Makes sure the element with the absurd numbers is in the list, as a list without it would
    // pass the checks above.
    QVERIFY(found);
}

void TestHtmlDocument::textRunsOfAbsurdPositions_data()
{
    // Runs the same rows for this test: called from here, the columns and rows go into this
    // function's table.
    elementBoxesOfAbsurdSizes_data();
}

void TestHtmlDocument::textRunsOfAbsurdPositions()
{
    QFETCH(QByteArray, style);
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage("<html><body><div style=\"" + style + "\">some text</div></body></html>",
                     QString());
    document.layout(QSize(400, 300));
    // Without a single run the loop below would check nothing.
    QVERIFY(!document.textRuns().isEmpty());
    for (const TextRuns::Run &run : document.textRuns().runs()) {
        // A word's box keeps its far edges inside int, whatever the page's numbers.
        QVERIFY2(run.rect.width() >= 0 && run.rect.height() >= 0, qPrintable(run.text));
        QVERIFY(run.rect.right() >= run.rect.left() - 1);
        QVERIFY(run.rect.bottom() >= run.rect.top() - 1);
    }
    // The pixels are not looked at. Painting with everything selected only has to come to an end
    // with such positions, and the selected text has to be there.
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    document.selectAll();
    document.paint(painter, image.rect(), QPoint(), QPalette());
    QVERIFY(!document.selectedText().isEmpty());
}

void TestHtmlDocument::imagesOnlyFromThePagesFolder_data()
{
    QTest::addColumn<QString>("src"); // {page} is the page's folder, {root} the one above it
    QTest::addColumn<bool>("shown");

    QTest::newRow("beside the page") << "picture.png" << true;
    QTest::newRow("in a folder below") << "sub/picture.png" << true;
    // 74 is the letter t in hexadecimal: the name is decoded before the file is looked for.
    QTest::newRow("percent-encoded name") << "pic%74ure.png" << true;
    QTest::newRow("absolute, inside the folder") << "{page}/sub/picture.png" << true;
    QTest::newRow("file URL, inside the folder") << "file://{page}/picture.png" << true;
    QTest::newRow("climbing out") << "../outside.png" << false;
    // Ends at a picture that may be shown, yet is refused because of the way it takes.
    QTest::newRow("climbing out and back") << "../page/picture.png" << false;
    // Decodes to "../outside.png", so the test for climbing has to come after the decoding.
    QTest::newRow("percent-encoded climb") << "%2e%2e/outside.png" << false;
    QTest::newRow("absolute, outside") << "{root}/outside.png" << false;
    QTest::newRow("absolute, climbing out") << "{page}/../outside.png" << false;
    QTest::newRow("file URL, outside") << "file://{root}/outside.png" << false;
    QTest::newRow("link to a picture outside") << "linked.png" << false;
    // The target lies in the page's folder and is a fine picture, so it is the link itself that is
    // refused.
    QTest::newRow("link to a picture beside it") << "alias.png" << false;
    // Here the last part is an ordinary file and the link is a folder on the way to it. Looking at
    // the last part alone would miss this.
    QTest::newRow("through a linked folder") << "linkedfolder/outside.png" << false;
    QTest::newRow("a folder") << "sub" << false;
    QTest::newRow("a socket") << "socket.png" << false;
    QTest::newRow("a device") << "/dev/zero" << false;
    QTest::newRow("network") << "http://localhost/picture.png" << false;
}

void TestHtmlDocument::imagesOnlyFromThePagesFolder()
{
    QFETCH(QString, src);
    QFETCH(bool, shown);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path();
    const QString page = root + QStringLiteral("/page");
    QVERIFY(QDir(root).mkpath(QStringLiteral("page/sub")));
    QVERIFY(QDir(root).mkpath(QStringLiteral("elsewhere")));
    // All the files hold this one picture, and the right size for a shown row is 5 x 3.
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (const QString &path : { page + "/picture.png", page + "/sub/picture.png",
                                 root + "/outside.png", root + "/elsewhere/outside.png" })
        QVERIFY(picture.save(path));
    QVERIFY(QFile::link(root + "/outside.png", page + "/linked.png"));
    QVERIFY(QFile::link(page + "/picture.png", page + "/alias.png"));
    QVERIFY(QFile::link(root + "/elsewhere", page + "/linkedfolder"));
    // The name ends in .png like a picture's, so only the kind of the file can keep it out.
    const QByteArray socketPath = QFile::encodeName(page + "/socket.png");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(sock >= 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The address has a fixed field for the path. It must be shorter than the field, so that a
    // zero from the cleared structure is left to end it. A very long temporary folder fails here
    // and not by writing past the field.
    QVERIFY(std::size_t(socketPath.size()) < sizeof(address.sun_path));
    std::memcpy(address.sun_path, socketPath.constData(), std::size_t(socketPath.size()));
    // Binding is what creates the socket's entry in the folder.
    QCOMPARE(::bind(sock, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);

    src.replace(QLatin1String("{page}"), page).replace(QLatin1String("{root}"), root);
    PageImages images;
    images.setBaseDirectory(page);
    // The picture is asked for while the socket is still open, and the socket is closed before the
    // checks, since a failing check leaves the function at once.
    const QImage image = images.image(src);
    ::close(sock);
    QCOMPARE(!image.isNull(), shown);
    if (shown)
        QCOMPARE(image.size(), picture.size());
}

namespace {

// A picture 8 x 2, red on its left half and blue on its right, in a folder of its own: scaled,
// the middle of each half keeps its pure colour whichever way the scaling is done.
bool saveHalves(const QString &path)
{
    // Blue all over first, then columns 0 to 3 of the 8 turned red.
    QImage picture(8, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    return picture.save(path);
}

} // namespace

void TestHtmlDocument::scaledBackgroundsPastTheBudget_data()
{
    QTest::addColumn<bool>("budgetSpent");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<bool>("across"); // a second tile to the right
    QTest::addColumn<bool>("down");   // a second tile below
    // Two ways of scaling times four ways of repeating give eight rows with the same expected
    // pixels for both ways.
    for (const bool spent : { false, true }) {
        const char *how = spent ? "past the budget" : "copied";
        QTest::addRow("%s, tiled", how) << spent << "repeat" << true << true;
        QTest::addRow("%s, once", how) << spent << "no-repeat" << false << false;
        QTest::addRow("%s, across", how) << spent << "repeat-x" << true << false;
        QTest::addRow("%s, down", how) << spent << "repeat-y" << false << true;
    }
}

// A picture scaled by background-size shows the same whether it was scaled into a copy or, once
// the paint's budget of scaled pixels is spent, while it is drawn: the same place, size and
// repetition, and no colour of the far edge bleeding into the near one.
void TestHtmlDocument::scaledBackgroundsPastTheBudget()
{
    QFETCH(bool, budgetSpent);
    QFETCH(QString, repeat);
    QFETCH(bool, across);
    QFETCH(bool, down);
    QTemporaryDir dir;
    QVERIFY(saveHalves(dir.filePath(QStringLiteral("picture.png"))));
    // The first element's copy takes the whole budget (2048 x 2048), or no element is there.
    const int budgetSide = int(std::sqrt(double(PainterContainer::scaledPixelBudget)));
    // Both versions of this first element are one pixel high, so the tested element starts at row
    // 1 either way.
    const QByteArray spender = budgetSpent
        ? "<div style='width:1px;height:1px;background:url(picture.png);background-size:"
            + QByteArray::number(budgetSide) + "px " + QByteArray::number(budgetSide) + "px'></div>"
        : QByteArray("<div style='height:1px'></div>");
    // Tiles of 100 x 50, larger than the tiles that are always copied.
    QVERIFY(100 * 50 > PainterContainer::smallTilePixels);
    HtmlDocument document;
    // The element is 200 x 100 and a tile 100 x 50, so there is room for exactly two tiles across
    // and two down.
    document.setPage("<html><body style='margin:0;background:white'>" + spender
                         + "<div style='width:200px;height:100px;background:url(picture.png) "
                         + repeat.toLatin1() + ";background-size:100px 50px'></div></body></html>",
                     dir.path());
    document.layout(QSize(300, 120));
    // Black underneath, which is neither a colour of the picture nor of the page, so an unpainted
    // pixel can't pass.
    QImage image(300, 120, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    document.paint(painter, image.rect(), QPoint(), QPalette());
    painter.end();
    // A tile is red in its columns 0 to 49 and blue in 50 to 99. Columns 2 and 97 lie close to its
    // outer edges, where smoothing over the seam would mix in the other colour.
    const int top = 1; // below the first element
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
    QCOMPARE(image.pixel(2, top + 2), red);
    QCOMPARE(image.pixel(15, top + 15), red);
    QCOMPARE(image.pixel(80, top + 15), blue);
    QCOMPARE(image.pixel(97, top + 47), blue);
    // Column 115 is column 15 of the second tile and column 180 its column 80. Row 65 below is row
    // 15 of the tile underneath. Where the picture isn't repeated, the white of the page shows.
    QCOMPARE(image.pixel(115, top + 15), across ? red : white);
    QCOMPARE(image.pixel(180, top + 15), across ? blue : white);
    QCOMPARE(image.pixel(15, top + 65), down ? red : white);
    QCOMPARE(image.pixel(80, top + 65), down ? blue : white);
    QCOMPARE(image.pixel(115, top + 65), across && down ? red : white);
    // Nothing outside the element.
    QCOMPARE(image.pixel(250, top + 50), white);
}

// Many elements scaling their picture to the largest size drawn: each shows its picture (the
// red half, 4096 px wide, covers it), though only the budget's worth is ever copied.
void TestHtmlDocument::manyHugeScaledBackgroundsAllDrawn()
{
    QTemporaryDir dir;
    QVERIFY(saveHalves(dir.filePath(QStringLiteral("picture.png"))));
    // One picture at 8192 x 8192 has 16 times the pixels of the 2048 x 2048 budget, so not even
    // the first could be copied whole. Each element shows 3 x 3 pixels of its top left corner,
    // which is red.
    QByteArray page = "<html><head><style>div{float:left;width:3px;height:3px;"
                      "background:url(picture.png);background-size:8192px 8192px}"
                      ".n{background-repeat:no-repeat}</style></head>"
                      "<body style='margin:0;background:white'>";
    // Repeating and single backgrounds take turns, a hundred elements in all. At 3 pixels each
    // they fill the pane's width of 300 in one row.
    for (int i = 0; i < 50; ++i)
        page += "<div></div><div class=n></div>";
    HtmlDocument document;
    document.setPage(page + "</body></html>", dir.path());
    document.layout(QSize(300, 20));
    QImage image(300, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    document.paint(painter, image.rect(), QPoint(), QPalette());
    painter.end();
    int red = 0;
    // The middle pixel of each element: columns 1, 4, 7 and so on to 298.
    for (int i = 0; i < 100; ++i)
        red += image.pixel(i * 3 + 1, 1) == qRgb(255, 0, 0);
    QCOMPARE(red, 100);
    QCOMPARE(image.pixel(299, 10), qRgb(255, 255, 255));
}

void TestHtmlDocument::fifoImageDoesNotBlock()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("fifo.png"));
    // Readable and writable by the owner, so opening it is not refused for lack of rights, and it
    // is the missing writer that is tested.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QImage picture(7, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(dir.filePath(QStringLiteral("picture.png"))));

    HtmlDocument document;
    giveDesktopEnvironment(document);
    // Runs from before the page is set until the painting is done, since an image may be opened
    // during any of the three calls. Twenty seconds is far more than they need.
    FifoWatchdog watchdog(fifo, std::chrono::seconds(20));
    // The FIFO is used both as an image and as a background, two ways for a page to ask for a
    // picture.
    document.setPage("<html><body style='margin:0'><img id=fifo src='fifo.png'>"
                     "<div style='background:url(fifo.png)'>x</div>"
                     "<img id=picture src='picture.png'></body></html>",
                     dir.path());
    document.layout(QSize(300, 200));
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    document.paint(painter, image.rect(), QPoint(), QPalette());
    painter.end();
    // Stops the thread before any further check and tells whether it had to step in.
    QVERIFY2(!watchdog.stop(), "the page waited for a writer on the FIFO");

    // The FIFO is skipped, and the picture beside it is still read.
    QSize pictureBox;
    for (const pageboxes::ElementBox &box : pageboxes::elementBoxes(document)) {
        if (box.id == QLatin1String("picture"))
            pictureBox = box.box.size();
    }
    // An image without a size in the page takes the size of its file, so a box of 7 x 4 proves the
    // file was read.
    QCOMPARE(pictureBox, picture.size());
}

void TestHtmlDocument::floatsAreBounded_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QSize>("firstArea"); // laid out at this size first, then at 900 x 700

    const QByteArray tail = "</body></html>";
    QTest::newRow("20,000 floats by their style attribute")
        << "<html><body>" + QByteArray("<div style='float:left'>x</div>").repeated(20000) + tail
        << QSize(900, 700);
    QTest::newRow("20,000 floats by a style sheet")
        << "<html><head><style>i { float: right }</style></head><body>"
            + QByteArray("<i>x</i>").repeated(20000) + tail
        << QSize(900, 700);
    // At 300 pixels the query doesn't hold and nothing floats. The second layout at 900 brings
    // 5000 floats at once, so the limit has to be kept at each layout and not only when the page
    // is read.
    QTest::newRow("floats that a wider pane brings")
        << "<html><head><style>@media (min-width: 600px) { i { float: left } }</style></head>"
           "<body>"
            + QByteArray("<i>x</i>").repeated(5000) + tail
        << QSize(300, 200);
}

void TestHtmlDocument::floatsAreBounded()
{
    QFETCH(QByteArray, page);
    QFETCH(QSize, firstArea);
    // Expects the notice as well as silencing it: if it isn't logged, the test fails.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("floats beyond")));
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage(page, QString());
    document.layout(firstArea);
    // An upper bound only, since the third page has no floats yet at its first size. After the
    // second layout each page has more than the limit allows, and the count must meet it exactly.
    QVERIFY(floatingElements(document) <= htmlview::sanitizer::maxFloats);
    const QSize size = document.layout(QSize(900, 700));
    QCOMPARE(floatingElements(document), htmlview::sanitizer::maxFloats);
    QVERIFY(size.height() > 0);
}

void TestHtmlDocument::outlineRunsAsChromiumMeasures_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("chromium"); // the span's width in Chromium 156, in CSS px
    // Fractional advances, the pair kerning ("AV", "To", "Yo": 8.6 px narrower than unkerned)
    // and DejaVu's ligatures ("ffi", "fi") move these widths; rounded advances, or shaping
    // without the face's features, do not reach them.
    const QString line = QStringLiteral("Hamburgefonstiv Te ex AV 0123");
    const QString kerned = QStringLiteral("AVATAR To Yo");
    QTest::newRow("Liberation Sans 14") << "Liberation Sans" << 14 << line << 198.71875;
    QTest::newRow("Liberation Serif 14") << "Liberation Serif" << 14 << line << 183.875;
    QTest::newRow("Liberation Mono 14") << "Liberation Mono" << 14 << line << 243.640625;
    QTest::newRow("DejaVu Sans 14") << "DejaVu Sans" << 14 << line << 223.96875;
    QTest::newRow("Liberation Sans 13") << "Liberation Sans" << 13 << "Hamburgefonstiv" << 98.28125;
    QTest::newRow("Liberation Sans kerned") << "Liberation Sans" << 16 << kerned << 102.578125;
    QTest::newRow("Liberation Serif kerned") << "Liberation Serif" << 16 << kerned << 101.21875;
    QTest::newRow("DejaVu Sans kerned") << "DejaVu Sans" << 16 << kerned << 104.59375;
    QTest::newRow("DejaVu Sans ligatures") << "DejaVu Sans" << 16 << "office fi" << 59.0625;
}

// A line shaped whole, and word by word as the engine hands the words over (each after the
// space before it), ends where Chromium's pen ends.
void TestHtmlDocument::outlineRunsAsChromiumMeasures()
{
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(QString, text);
    QFETCH(double, chromium);
    QFont font(family);
    font.setPixelSize(pixels);
    // Qt quietly puts another family in place of a missing one. The widths would then be wrong for
    // a reason that has nothing to do with shaping.
    QCOMPARE(QFontInfo(font).family(), family);
    const std::shared_ptr<const htmlview::OutlineShaper> shaper
        = htmlview::OutlineShaper::forFont(font);
    QVERIFY(shaper);
    // Chromium keeps places in 64ths of a pixel.
    constexpr double near = 1.0 / 32;
    const double whole = shaper->place(text).width;
    QVERIFY2(std::abs(whole - chromium) <= near, qPrintable(QString::number(whole)));
    double byWords = 0;
    const QStringList words = text.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < words.size(); ++i) {
        // The last letter of the word before and the blank, "e " after "Te" for instance, so the
        // shaper can take in the kerning around the space. The first word has nothing before it.
        const QString before = i > 0 ? words.at(i - 1).right(1) + QLatin1Char(' ') : QString();
        const htmlview::OutlineShaper::Placed placed = shaper->place(words.at(i), before);
        QVERIFY(!placed.glyphs.isEmpty());
        QCOMPARE(placed.glyphs.size(), placed.x.size());
        // The first glyph of a later word starts after the room for the space. The pixel of leeway
        // is for kerning, which may pull the letter back a little.
        if (i > 0) // the space is left out, its advance kept
            QVERIFY(placed.x.first() >= shaper->spaceAdvance() - 1);
        // Each width includes the space ahead of its word, so the widths add up to the line's with
        // nothing added between.
        byWords += placed.width;
    }
    QVERIFY2(std::abs(byWords - chromium) <= near, qPrintable(QString::number(byWords)));
}

void TestHtmlDocument::coverageAsChromiumBlends_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("coverage");
    QTest::addColumn<int>("share");
    // Chromium's pixels where a stem of Liberation Sans 16 px covers 236 and 124 of 255 of a
    // pixel (Qt's plain coverage there), turned back into the share of the colour drawn: black
    // on white 25 and 134, white on black 238 and 139, #777 on white 129 and 186. Plain
    // coverage misses them by 6 to 15 levels.
    QTest::newRow("black, dense") << QColor(Qt::black) << 236 << 230;
    QTest::newRow("black, half") << QColor(Qt::black) << 124 << 121;
    QTest::newRow("white, dense") << QColor(Qt::white) << 236 << 238;
    QTest::newRow("white, half") << QColor(Qt::white) << 124 << 139;
    // The grey is 119 on white, a distance of 136. Chromium's pixel of 129 has gone 126 of these,
    // and 126 / 136 of 255 is 236. In the next row, 186 has gone 69, which makes 129.
    QTest::newRow("grey, dense") << QColor(0x77, 0x77, 0x77) << 236 << 236;
    QTest::newRow("grey, half") << QColor(0x77, 0x77, 0x77) << 124 << 129;
    // Whatever the colour, no coverage must stay none and full must stay full, or empty pixels
    // would be tinted and the inside of stems washed out.
    for (const QColor color : { QColor(Qt::black), QColor(Qt::white), QColor(0x77, 0x77, 0x77),
                                QColor(0x3b, 0x82, 0xf6) }) {
        QTest::addRow("%s, none", qPrintable(color.name())) << color << 0 << 0;
        QTest::addRow("%s, full", qPrintable(color.name())) << color << 255 << 255;
    }
}

void TestHtmlDocument::coverageAsChromiumBlends()
{
    QFETCH(QColor, color);
    QFETCH(int, coverage);
    QFETCH(int, share);
    // One entry for each level of coverage, made for the colour of the text: the same 124 becomes
    // 121 for black and 139 for white.
    const std::array<quint8, 256> table = htmlview::coverageCorrection(color);
    QVERIFY2(std::abs(int(table[std::size_t(coverage)]) - share) <= 1,
             qPrintable(QString::number(table[std::size_t(coverage)])));
    // Never lighter for more coverage.
    for (std::size_t i = 1; i < table.size(); ++i)
        QVERIFY(table[i] >= table[i - 1]);
}

void TestHtmlDocument::textSitsOnChromiumsBaseline_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("lineHeight");
    QTest::addColumn<int>("inkBottom"); // the last row of an "H" in Chromium 156, from the top
    // Line gaps of a pixel (Liberation Sans 16 px) set the text a pixel or two low if counted
    // into the ascent; an odd pixel of leading (13 px in a 20-px line, 14 px in 1.5) goes over
    // the text in Chromium, under it in the engine.
    QTest::newRow("Sans 13 in 20px") << "Liberation Sans" << 13 << "20px" << 13;
    QTest::newRow("Sans 16 in 20px") << "Liberation Sans" << 16 << "20px" << 14;
    QTest::newRow("Sans 16 normal") << "Liberation Sans" << 16 << "normal" << 13;
    QTest::newRow("Sans 14 in 1.5") << "Liberation Sans" << 14 << "1.5" << 14;
    QTest::newRow("Sans 14 normal") << "Liberation Sans" << 14 << "normal" << 12;
    QTest::newRow("Sans 20 normal") << "Liberation Sans" << 20 << "normal" << 17;
    QTest::newRow("Serif 16 in 20px") << "Liberation Serif" << 16 << "20px" << 14;
    QTest::newRow("Serif 14 normal") << "Liberation Serif" << 14 << "normal" << 11;
    QTest::newRow("Serif 14 in 21px") << "Liberation Serif" << 14 << "21px" << 14;
    QTest::newRow("Mono 13 in 20px") << "Liberation Mono" << 13 << "20px" << 12;
    QTest::newRow("DejaVu 14 in 20px") << "DejaVu Sans" << 14 << "20px" << 14;
    QTest::newRow("DejaVu 15 in 1.5") << "DejaVu Sans" << 15 << "1.5" << 15;
}

// Painted at the top and scrolled, the "H" ends on the row Chromium's ends on.
void TestHtmlDocument::textSitsOnChromiumsBaseline()
{
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(QString, lineHeight);
    QFETCH(int, inkBottom);
    // Far enough down that scrolling by 13 leaves the whole letter in the picture.
    constexpr int top = 40;
    // The body is 400 pixels high in a pane of 100, so there is something to scroll. The letter's
    // place is absolute and owes nothing to margins or to text above it.
    const QByteArray page
        = QStringLiteral("<!DOCTYPE html><html><body style=\"margin:0;height:400px\">"
                         "<div style=\"position:absolute;left:4px;top:%1px;"
                         "font-family:'%2';font-size:%3px;line-height:%4\">H</div>"
                         "</body></html>")
              .arg(top)
              .arg(family)
              .arg(pixels)
              .arg(lineHeight)
              .toUtf8();
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage(page, m_dir.path());
    document.layout(QSize(100, 100));
    // The second pass moves the page by an odd number of rows, and the ink has to move with it: a
    // baseline 13 rows up for the same page.
    for (const int scrolled : { 0, 13 }) {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            document.paint(painter, image.rect(), QPoint(0, scrolled), QPalette());
        }
        // Goes through the columns 4 to 7, where the left stem of the H stands, and keeps the
        // lowest dark row. The bound of 100 leaves out a faint antialiased row under the stem.
        int last = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 4; x < 8; ++x)
                if (qRed(image.pixel(x, y)) < 100)
                    last = y;
        QCOMPARE(last, top - scrolled + inkBottom);
    }
}

void TestHtmlDocument::keptWordsDrawAsDrawnAfresh_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("color");
    // The same words start at other fractions of a pixel on the second line; a word kept from
    // the first line must not stand in for them, nor one kept in another colour.
    QTest::newRow("Liberation Sans") << "Liberation Sans"
                                     << "#000";
    QTest::newRow("Liberation Serif") << "Liberation Serif"
                                      << "#000";
    QTest::newRow("DejaVu Sans, grey") << "DejaVu Sans"
                                       << "#777";
}

// The second line drawn after the first, with the first line's words kept, is the second line
// drawn on its own.
void TestHtmlDocument::keptWordsDrawAsDrawnAfresh()
{
    QFETCH(QString, family);
    QFETCH(QString, color);
    // The first paragraph is 30 pixels high whatever it says, so the second starts at row 30 and
    // the piece cut out at the end holds it alone. Each call has a document of its own, so what
    // one call keeps can't help the next.
    const auto paint = [&](const QString &first, const QString &firstColor) {
        const QByteArray page = QStringLiteral("<!DOCTYPE html><html><body style=\"margin:0;"
                                               "font-family:'%1';font-size:15px;color:%2\">"
                                               "<p style=\"margin:0;height:30px;color:%3\">%4</p>"
                                               "<p style=\"margin:0\">ab Tw AV Wave Tw AV</p>"
                                               "</body></html>")
                                    .arg(family, color, firstColor, first)
                                    .toUtf8();
        HtmlDocument document;
        giveDesktopEnvironment(document);
        document.setPage(page, m_dir.path());
        document.layout(QSize(240, 60));
        QImage image(240, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            document.paint(painter, image.rect(), QPoint(0, 0), QPalette());
            // Again, from what was kept.
            image.fill(Qt::white);
            document.paint(painter, image.rect(), QPoint(0, 0), QPalette());
        }
        return image.copy(0, 30, 240, 30);
    };
    // The yardstick has an empty first line, so nothing is kept from there that the second line
    // could wrongly use.
    const QImage alone = paint(QString(), color);
    // Two blank pictures would be equal as well. Some hundred inked pixels make sure the text was
    // drawn.
    int inked = 0;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            inked += alone.pixel(x, y) != qRgb(255, 255, 255);
    QVERIFY(inked > 100);
    // "abc" is wider than the "ab" of the second line, so the words after it start at other places
    // than their twins below.
    QCOMPARE(paint(QStringLiteral("abc Tw AV Wave Tw AV"), color), alone);
    // This time the words stand at the same places and differ in colour only: blue ones reused for
    // the second line would show.
    QCOMPARE(paint(QStringLiteral("ab Tw AV Wave Tw AV"), QStringLiteral("#0000ff")), alone);
}

void TestHtmlDocument::underlineAsChromiumDraws_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("top");   // the underline's first row in Chromium 156
    QTest::addColumn<int>("rows");  // and how many rows it takes
    QTest::addColumn<int>("first"); // its first and last column darker than 200
    QTest::addColumn<int>("last");
    // "ab <u>cd</u>" at normal line height, 4 px from the left: the underline a pixel or two
    // below the baseline by the face's own line, and the underlined word going on from the
    // unrounded end of the space before it, in another font.
    QTest::newRow("Sans 14") << "Liberation Sans" << 14 << 14 << 1 << 23 << 38;
    QTest::newRow("Sans 16") << "Liberation Sans" << 16 << 15 << 1 << 26 << 42;
    QTest::newRow("Sans 20") << "Liberation Sans" << 20 << 19 << 2 << 32 << 52;
    QTest::newRow("Serif 16") << "Liberation Serif" << 16 << 15 << 1 << 23 << 37;
    QTest::newRow("DejaVu 14") << "DejaVu Sans" << 14 << 14 << 1 << 26 << 42;
    QTest::newRow("Mono 13") << "Liberation Mono" << 13 << 12 << 1 << 27 << 42;
}

void TestHtmlDocument::underlineAsChromiumDraws()
{
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(int, top);
    QFETCH(int, rows);
    QFETCH(int, first);
    QFETCH(int, last);
    // The line must not wrap, and it starts 4 pixels in, which the expected columns count from the
    // picture's edge.
    const QByteArray page
        = QStringLiteral("<!DOCTYPE html><html><body style=\"margin:0\"><div style=\""
                         "position:absolute;left:4px;top:0;white-space:nowrap;"
                         "font-family:'%1';font-size:%2px\">ab <u>cd</u></div></body></html>")
              .arg(family)
              .arg(pixels)
              .toUtf8();
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage(page, m_dir.path());
    document.layout(QSize(100, 40));
    QImage image(100, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        document.paint(painter, image.rect(), QPoint(0, 0), QPalette());
    }
    // Rows with one unbroken run of eight dark pixels or more: the underline's.
    QList<int> found;
    // A row counts when its dark pixels number eight or more and have no gap: last less first plus
    // one equals their count, such as 38 - 23 + 1 = 16. Rows through the letters have gaps between
    // the strokes.
    for (int y = 0; y < image.height(); ++y) {
        QList<int> dark;
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) < 200)
                dark << x;
        if (dark.size() >= 8 && dark.last() - dark.first() + 1 == dark.size()) {
            found << y;
            QVERIFY2(
                dark.first() == first && dark.last() == last,
                qPrintable(
                    QStringLiteral("row %1: %2 to %3").arg(y).arg(dark.first()).arg(dark.last())));
        }
    }
    // Compared before the first row is asked for: the expected number is at least one, so the list
    // isn't empty there.
    QCOMPARE(found.size(), rows);
    QCOMPARE(found.first(), top);
}

void TestHtmlDocument::glyphsAtExactFontSizes_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("right"); // the last inked column in Chromium 156
    QTest::addColumn<int>("inked"); // pixels with red under 160 in Chromium 156
    // 16.38, 13.28 and 13.33 pixels: glyphs of the whole size end 4 or 5 pixels off Chromium's;
    // at 14.04 they end in the same column but ink 3 % less. 21 is whole: the engine's own size.
    const QString line = QStringLiteral("Hamburgefonstiv Te ex AV 0123");
    const QString shorter = QStringLiteral("Hamburgefonstiv Te ex AV");
    // 1.17 times 14 is 16.38. The size reaches the text in two steps, from the parent's pixels and
    // the span's em.
    QTest::newRow("Sans 1.17em of 14") << "Liberation Sans"
                                       << "14px"
                                       << "1.17em" << line << 234 << 889;
    QTest::newRow("Serif 1.17em of 14") << "Liberation Serif"
                                        << "14px"
                                        << "1.17em" << line << 217 << 745;
    QTest::newRow("Sans 0.83em of 16") << "Liberation Sans"
                                       << "16px"
                                       << "0.83em" << line << 191 << 575;
    QTest::newRow("Sans 10pt") << "Liberation Sans"
                               << "16px"
                               << "10pt" << line << 192 << 572;
    QTest::newRow("DejaVu 1.17em of 12") << "DejaVu Sans"
                                         << "12px"
                                         << "1.17em" << shorter << 187 << 611;
    QTest::newRow("DejaVu 1.5em of 14") << "DejaVu Sans"
                                        << "14px"
                                        << "1.5em" << shorter << 279 << 1353;
}

// Text at a size with a fraction ends where Chromium's ends and inks as much as Chromium's:
// its glyphs are those of the exact size, not of the whole size the engine lays out with.
void TestHtmlDocument::glyphsAtExactFontSizes()
{
    QFETCH(QString, family);
    QFETCH(QString, parent);
    QFETCH(QString, size);
    QFETCH(QString, text);
    QFETCH(int, right);
    QFETCH(int, inked);
    // The size is on the inner span and the parent size on the block around it, so em has a whole
    // size to start from.
    const QByteArray page = QStringLiteral("<!DOCTYPE html><html><body style=\"margin:0\">"
                                           "<div style=\"padding-left:4px;font-family:'%1';"
                                           "font-size:%2\"><span style=\"font-size:%3\">%4</span>"
                                           "</div></body></html>")
                                .arg(family, parent, size, text)
                                .toUtf8();
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage(page, m_dir.path());
    document.layout(QSize(400, 60));
    QImage image(400, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        document.paint(painter, image.rect(), QPoint(0, 0), QPalette());
    }
    int last = -1;
    // The ink is later allowed 2 % either way in whole numbers: 17 pixels for 889, 11 for 572.
    // That is less than the 3 to 7 % by which whole-size glyphs are off.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) < 160) {
                last = std::max(last, x);
                ++count;
            }
    // The last glyph's faint edge may fall either side of the threshold.
    QVERIFY2(std::abs(last - right) <= 1, qPrintable(QString::number(last)));
    // The coverage is Chromium's within a few levels, so a pixel or so per glyph may fall on
    // the other side of the threshold: whole-size glyphs ink 3 to 7 % more or less.
    QVERIFY2(std::abs(count - inked) <= inked * 2 / 100, qPrintable(QString::number(count)));
}

void TestHtmlDocument::wordsAtExactSizesKeptApart_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("first");  // the first line's size, drawn before
    QTest::addColumn<QString>("second"); // the second line's, a size with a fraction
    // 16.38 pixels after 16, 13.33 after 13: the same words, measured and drawn in the whole size
    // first, must not stand in for those of the exact size, nor the other way round.
    QTest::newRow("Sans 16 then 1.17em") << "Liberation Sans"
                                         << "16px"
                                         << "1.17em";
    QTest::newRow("Serif 13 then 10pt") << "Liberation Serif"
                                        << "13px"
                                        << "10pt";
    QTest::newRow("DejaVu 1.17em then 16") << "DejaVu Sans"
                                           << "1.17em"
                                           << "16px";
}

// The second line drawn after the first, with the first line's words and widths kept, is the
// second line drawn on its own.
void TestHtmlDocument::wordsAtExactSizesKeptApart()
{
    QFETCH(QString, family);
    QFETCH(QString, first);
    QFETCH(QString, second);
    // Only the first line's text varies between the calls. Its size is there even when it is
    // empty, and its height is fixed, so the second line doesn't move.
    const auto paint = [&](const QString &firstText) {
        const QByteArray page
            = QStringLiteral("<!DOCTYPE html><html><body style=\"margin:0;font-family:'%1';"
                             "font-size:14px\"><p style=\"margin:0;height:30px;font-size:%2\">%3"
                             "</p><p style=\"margin:0;font-size:%4\">ab Tw AV Wave Tw AV</p>"
                             "</body></html>")
                  .arg(family, first, firstText, second)
                  .toUtf8();
        HtmlDocument document;
        giveDesktopEnvironment(document);
        document.setPage(page, m_dir.path());
        document.layout(QSize(240, 60));
        QImage image(240, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            document.paint(painter, image.rect(), QPoint(0, 0), QPalette());
            // Again, from what was kept.
            image.fill(Qt::white);
            document.paint(painter, image.rect(), QPoint(0, 0), QPalette());
        }
        return image.copy(0, 30, 240, 30);
    };
    // Drawn with an empty first line, so neither widths nor words of the other size have been kept
    // when the second line comes.
    const QImage alone = paint(QString());
    int inked = 0;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            inked += alone.pixel(x, y) != qRgb(255, 255, 255);
    QVERIFY(inked > 100);
    // The words are the same in both lines; only their size differs, which is what has to keep
    // them apart.
    QCOMPARE(paint(QStringLiteral("ab Tw AV Wave Tw AV")), alone);
}

// The main function made here needs just the class above. The test functions defined after it are
// found as usual.
QTEST_MAIN(TestHtmlDocument)

void TestHtmlDocument::exactFontSizes_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<double>("parent");
    QTest::addColumn<double>("root");
    QTest::addColumn<double>("expected"); // 0: the engine's whole size stands
    QTest::newRow("em of a whole size") << QByteArray("1.17em") << 14.0 << 16.0 << 16.38;
    // The parent's size is taken with its fraction: half of 16.38 is 8.19, where half of a whole
    // 16 would be 8.
    QTest::newRow("em of an exact size") << QByteArray("0.5em") << 16.38 << 16.0 << 8.19;
    QTest::newRow("percent") << QByteArray("117%") << 13.0 << 16.0 << 15.21;
    // Taken from the root's 15 and not the parent's 10: 1.125 times 15 is 16.875.
    QTest::newRow("rem from the root") << QByteArray("1.125rem") << 10.0 << 15.0 << 16.875;
    QTest::newRow("pixels with a fraction") << QByteArray("13.5px") << 20.0 << 16.0 << 13.5;
    // A point is 96 / 72 of a CSS pixel, so 11 points are 14.67 pixels, or 44 / 3.
    QTest::newRow("points") << QByteArray("11pt") << 16.0 << 16.0 << 44.0 / 3;
    // Keywords and ex have no factor here that gives an exact size from parent and root, so the
    // function returns nothing.
    QTest::newRow("keyword") << QByteArray("x-small") << 16.0 << 16.0 << 0.0;
    QTest::newRow("relative keyword") << QByteArray("larger") << 16.0 << 16.0 << 0.0;
    QTest::newRow("ex") << QByteArray("2ex") << 16.0 << 16.0 << 0.0;
}

void TestHtmlDocument::exactFontSizes()
{
    QFETCH(QByteArray, value);
    QFETCH(double, parent);
    QFETCH(double, root);
    QFETCH(double, expected);
    const std::optional<double> size = exactFontSize(value.constData(), parent, root);
    // Zero in the table asks for no value at all, not for a size of zero.
    if (expected == 0) {
        QVERIFY2(!size, qPrintable(QString::number(size.value_or(0))));
        return;
    }
    QVERIFY(size);
    QVERIFY2(std::abs(*size - expected) < 1e-4, qPrintable(QString::number(*size)));
}

void TestHtmlDocument::linesAtExactFontSizes_data()
{
    // Heights of the element with id "x" as Chromium lays them out; the engine's whole sizes
    // (16, 15, 19, 15 pixels) give lines a pixel off each.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("height");
    QTest::newRow("sans-serif h3 of 14 px")
        << QByteArray("<div style='font:14px sans-serif'><h3 id=x>Hg</h3></div>") << 19;
    QTest::newRow("Tahoma h3 of 13 px")
        << QByteArray("<div style='font:13px Tahoma'><h3 id=x>Hg</h3></div>") << 15;
    QTest::newRow("Tahoma 1.17em of 16 px")
        << QByteArray("<div style='font:16px Tahoma'><div id=x style='font-size:1.17em'>Hg</div>"
                      "</div>")
        << 19;
    // 11 points are 14.67 pixels, which a whole size can only round to 15.
    QTest::newRow("sans-serif 11 pt")
        << QByteArray("<div style='font:16px sans-serif'><div id=x style='font-size:11pt'>Hg"
                      "</div></div>")
        << 16;
    // The bold word and the span inherit the heading's exact size. A child with a taller line of
    // its own would stretch the heading.
    QTest::newRow("inline children of a heading")
        << QByteArray("<div style='font:14px sans-serif'><h3 id=x><b>Hg</b> <span>x</span></h3>"
                      "</div>")
        << 19;
    QTest::newRow("percent") << QByteArray(
        "<div style='font:14px sans-serif'><div id=x style='font-size:117%'>Hg"
        "</div></div>") << 19;
    // The paragraph has no size of its own: the fraction has to come down to it from the div.
    QTest::newRow("inherited exact size")
        << QByteArray("<div style='font:14px sans-serif'><div style='font-size:1.17em'><p id=x>"
                      "Hg</p></div></div>")
        << 19;
}

void TestHtmlDocument::linesAtExactFontSizes()
{
    QFETCH(QByteArray, body);
    QFETCH(int, height);
    const QByteArray page
        = "<!DOCTYPE html><html><body style='margin:0'>" + body + "</body></html>";
    bool found = false;
    for (const pageboxes::ElementBox &box : pageboxes::layOut(page, QString(), QSize(400, 300))) {
        if (box.id != QLatin1String("x"))
            continue;
        found = true;
        QCOMPARE(box.box.height(), height);
    }
    // Needed because the loop passes over other elements in silence: a page without the element
    // would otherwise succeed.
    QVERIFY(found);
}

void TestHtmlDocument::weightsAsChromium_data()
{
    // Whether Chromium draws the weight with the bold face of a family with regular and bold
    // faces only (Liberation Sans for Arial; Tahoma).
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<bool>("bold");
    for (const QString family : { QStringLiteral("Arial"), QStringLiteral("Tahoma") }) {
        // With two faces only, the line runs between 500 and 600. "bolder" than the inherited 400
        // is 700 and takes the bold face, "lighter" is 100 and takes the regular one.
        const std::pair<const char *, bool> weights[] = {
            { "600", true },     { "700", true },    { "bold", true }, { "800", true },
            { "900", true },     { "bolder", true }, { "400", false }, { "500", false },
            { "normal", false }, { "300", false },   { "100", false }, { "lighter", false },
        };
        for (const auto &[weight, bold] : weights)
            QTest::addRow("%s %s", qPrintable(family), weight)
                << family << QString::fromLatin1(weight) << bold;
    }
}

void TestHtmlDocument::weightsAsChromium()
{
    QFETCH(QString, family);
    QFETCH(QString, weight);
    QFETCH(bool, bold);
    const QString text = QStringLiteral("Account settings");
    // The text appears three times: in the tested weight, in the regular one and in bold. As
    // inline blocks the three are just as wide as their text, so the width tells which face was
    // used.
    const QString page
        = QStringLiteral("<!DOCTYPE html><html><body style='margin:0;font:18px %1'>"
                         "<div><span id=x style='display:inline-block;font-weight:%2'>%3</span>"
                         "</div><div><span id=r style='display:inline-block'>%3</span></div>"
                         "<div><b id=b style='display:inline-block'>%3</b></div></body></html>")
              .arg(family, weight, text);
    std::map<QString, int> widths;
    for (const pageboxes::ElementBox &box :
         pageboxes::layOut(page.toUtf8(), QString(), QSize(400, 300)))
        if (!box.id.isEmpty())
            widths[box.id] = box.box.width();
    QCOMPARE(widths.size(), std::size_t(3));
    // If both faces had the same width, the comparison after it would prove nothing.
    QVERIFY2(widths["b"] > widths["r"], "the bold face is as wide as the regular one");
    QCOMPARE(widths["x"], bold ? widths["b"] : widths["r"]);
}

void TestHtmlDocument::shorthandFamiliesAsWritten_data()
{
    // A family of several words in the `font` shorthand, quoted or not, with no fallback after
    // it: Chromium draws it in the face it names (Liberation Mono for Courier New), as it draws
    // the same family given on its own, not in the default serif face.
    QTest::addColumn<QString>("shorthand");
    QTest::addColumn<QString>("family");
    QTest::newRow("single quotes") << "13px 'Liberation Sans'"
                                   << "'Liberation Sans'";
    QTest::newRow("double quotes") << "13px \"Liberation Sans\""
                                   << "'Liberation Sans'";
    QTest::newRow("no quotes") << "13px Liberation Sans"
                               << "'Liberation Sans'";
    // The second column goes into a style rule as it is, so it can bring the weight along as a
    // further declaration.
    QTest::newRow("with a weight") << "bold 13px 'Liberation Sans'"
                                   << "'Liberation Sans'; font-weight:bold";
    QTest::newRow("line height and quotes") << "13px/1.4 'DejaVu Sans'"
                                            << "'DejaVu Sans'";
    QTest::newRow("metric alias without quotes") << "13px Courier New"
                                                 << "'Liberation Mono'";
    QTest::newRow("metric alias in quotes") << "13px 'Courier New'"
                                            << "'Liberation Mono'";
    QTest::newRow("three words") << "13px 'DejaVu Sans Mono'"
                                 << "'DejaVu Sans Mono'";
}

void TestHtmlDocument::shorthandFamiliesAsWritten()
{
    QFETCH(QString, shorthand);
    QFETCH(QString, family);
    const QString text = QStringLiteral("Account settings and more");
    // Three spans with one text: by the shorthand, by separate properties, and in the default
    // serif. The first has to be as wide as the second.
    const QString page
        = QStringLiteral("<!DOCTYPE html><html><head><style>span { display: inline-block } "
                         "#s { font: %1 } #f { font-size: 13px; font-family: %2 } #d { font: "
                         "13px serif }</style></head><body style='margin:0'><div><span id=s>%3"
                         "</span></div><div><span id=f>%3</span></div><div><span id=d>%3</span>"
                         "</div></body></html>")
              .arg(shorthand, family, text);
    std::map<QString, int> widths;
    for (const pageboxes::ElementBox &box :
         pageboxes::layOut(page.toUtf8(), QString(), QSize(600, 300)))
        if (!box.id.isEmpty())
            widths[box.id] = box.box.width();
    QCOMPARE(widths.size(), std::size_t(3));
    // Were the named family as wide as the serif face, a shorthand that fell back to serif would
    // go unnoticed.
    QVERIFY2(widths["f"] != widths["d"], "the family is as wide as the default face");
    QCOMPARE(widths["s"], widths["f"]);
}

void TestHtmlDocument::monospaceSizesAsChromium_data()
{
    // The font size and box height Chromium gives the element with id "x" on a page of the
    // default size: 13 pixels for the monospace family alone where the size comes from a
    // keyword (the initial medium among them), and what em, percentages and the family's
    // other keywords make of that; text in another family inside it is 16 again.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("height");
    QTest::newRow("pre") << QByteArray("<pre id=x>a = 1</pre>") << 13 << 18;
    QTest::newRow("code in a line")
        << QByteArray("<p>The <code id=x>workers</code> option</p>") << 13 << 0;
    QTest::newRow("monospace alone") << QByteArray("<div id=x style='font-family:monospace'>a"
                                                   "</div>")
                                     << 13 << 18;
    // Written twice, the family no longer counts as monospace alone, so the usual 16 pixels apply.
    QTest::newRow("monospace twice") << QByteArray("<div id=x style='font-family:monospace, "
                                                   "monospace'>a</div>")
                                     << 16 << 22;
    QTest::newRow("a named face first")
        << QByteArray("<div id=x style=\"font-family:'Courier New', monospace\">a</div>") << 16
        << 18;
    // A size in pixels above is no keyword, so the pre inherits 20 as it is, not cut down to the
    // smaller default.
    QTest::newRow("a size in pixels above")
        << QByteArray("<div style='font-size:20px'><pre id=x>a</pre></div>") << 20 << 27;
    QTest::newRow("2em") << QByteArray("<div id=x style='font-family:monospace;font-size:2em'>a"
                                       "</div>")
                         << 26 << 36;
    // One and a half times 13 is 19.5, and the whole size the box reports is 19.
    QTest::newRow("150 % inside") << QByteArray("<div style='font-family:monospace'><div id=x "
                                                "style='font-size:150%'>a</div></div>")
                                  << 19 << 27;
    QTest::newRow("large") << QByteArray("<div id=x style='font-family:monospace;"
                                         "font-size:large'>a</div>")
                           << 16 << 22;
    QTest::newRow("small") << QByteArray("<div id=x style='font-family:monospace;"
                                         "font-size:small'>a</div>")
                           << 12 << 17;
    QTest::newRow("xx-large") << QByteArray("<div id=x style='font-family:monospace;"
                                            "font-size:xx-large'>a</div>")
                              << 26 << 36;
    // In another family the keyword behind the inherited size counts again, and it stands for 16
    // here.
    QTest::newRow("serif inside pre")
        << QByteArray("<pre><span id=x style='font-family:serif'>a</span></pre>") << 16 << 0;
    QTest::newRow("2em inside pre")
        << QByteArray("<pre><span id=x style='font-size:2em'>a</span></pre>") << 26 << 0;
    // Twice 16, not twice 13: the change of family comes before the em is worked out.
    QTest::newRow("sans-serif 2em inside monospace")
        << QByteArray("<div style='font-family:monospace'><span id=x style='font-family:"
                      "sans-serif;font-size:2em'>a</span></div>")
        << 32 << 0;
    QTest::newRow("body in pixels") << QByteArray("<div style='font:14px sans-serif'><p>a <code "
                                                  "id=x>b</code></p></div>")
                                    << 14 << 0;
}

void TestHtmlDocument::monospaceSizesAsChromium()
{
    QFETCH(QByteArray, body);
    QFETCH(int, size);
    QFETCH(int, height);
    const QByteArray page = "<!DOCTYPE html><html><body>" + body + "</body></html>";
    for (const pageboxes::ElementBox &box : pageboxes::layOut(page, QString(), QSize(400, 300))) {
        if (box.id != QLatin1String("x"))
            continue;
        // A height of 0 in the table means there is none to compare, since only the size matters
        // for an inline element.
        QCOMPARE(box.fontPixelSize, size);
        // Inline elements have no box of their own in the engine.
        if (height)
            QCOMPARE(box.box.height(), height);
        return;
    }
    // Reached only if no box has the id, as the loop returns once it has checked one.
    QFAIL("no such element");
}

void TestHtmlDocument::baselinesAsChromium_data()
{
    // How far below its line's top Chromium puts the baseline of a bold line (a zero-height
    // inline block standing on it), and the line's height. Faces whose line gap rounds to a
    // pixel or more have it below the baseline (Arial at 16 pixels: 14 of 18).
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("baseline");
    QTest::addColumn<int>("height");
    QTest::newRow("Arial 13") << "Arial"
                              << "13px" << 12 << 15;
    QTest::newRow("Arial 16") << "Arial"
                              << "16px" << 14 << 18;
    QTest::newRow("Arial 16.38") << "Arial"
                                 << "16.38px" << 15 << 19;
    QTest::newRow("Arial 24") << "Arial"
                              << "24px" << 22 << 28;
    QTest::newRow("Tahoma 13") << "Tahoma"
                               << "13px" << 10 << 13;
    QTest::newRow("Tahoma 24") << "Tahoma"
                               << "24px" << 18 << 24;
    QTest::newRow("serif 13") << "serif"
                              << "13px" << 12 << 16;
    QTest::newRow("serif 24") << "serif"
                              << "24px" << 21 << 27;
    QTest::newRow("system-ui 16") << "system-ui"
                                  << "16px" << 15 << 19;
}

void TestHtmlDocument::baselinesAsChromium()
{
    QFETCH(QString, family);
    QFETCH(QString, size);
    QFETCH(int, baseline);
    QFETCH(int, height);
    // An inline block without text stands with its bottom on the baseline, and with no height its
    // top lies there as well. Its top less the line's top is therefore the baseline's depth. It is
    // 1 pixel wide and adds nothing to the line's height.
    const QString page
        = QStringLiteral("<!DOCTYPE html><html><body style='margin:0'><div id=line "
                         "style='font-family:%1;font-size:%2;font-weight:bold'>Hg<span id=base "
                         "style='display:inline-block;width:1px;height:0'></span></div>"
                         "</body></html>")
              .arg(family, size);
    std::map<QString, QRect> boxes;
    for (const pageboxes::ElementBox &box :
         pageboxes::layOut(page.toUtf8(), QString(), QSize(400, 300)))
        if (!box.id.isEmpty())
            boxes[box.id] = box.box;
    QCOMPARE(boxes.size(), std::size_t(2));
    QCOMPARE(boxes["line"].height(), height);
    QCOMPARE(boxes["base"].top() - boxes["line"].top(), baseline);
}

namespace {

// Headings in Tahoma of 13 pixels, their sizes and margins in fractions of a pixel, one under the
// other, and a heading with a line height of 1.5 of its exact size.
const char blocksPage[] = "<!DOCTYPE html><html><body style='font-family:Tahoma;font-size:13px;"
                          "margin:8px'><h1 id=h1>One</h1><h2 id=h2>Two</h2><h3 id=h3>Three</h3>"
                          "<h4 id=h4>Four</h4><h5 id=h5>Five</h5><h6 id=h6>Six</h6><p id=p>Text"
                          "</p><h3 id=lh style='font-family:sans-serif;font-size:1.26em;"
                          "line-height:1.5'>Tall</h3></body></html>";

// A heading first in a div: its top margin and the paragraph's bottom one above the div
// collapse into one.
const char nestedPage[] = "<!DOCTYPE html><html><body style='font:14px sans-serif;margin:8px'>"
                          "<p>Text</p><div id=div><h3 id=h3>Head</h3><p id=p>Body</p></div>"
                          "<p id=after>After</p></body></html>";

// Paragraphs with lines 1.5 of 13 pixels high (19.5, where the engine's are 20) and the
// sectioning elements of today's pages, which browsers lay out as blocks.
const char linesPage[] = "<!DOCTYPE html><html><body style='font:13px/1.5 sans-serif;margin:8px'>"
                         "<p id=a>One</p><p id=b>Two</p><p id=c>Three</p><p id=d>Four</p>"
                         "<p id=e>Five</p><p id=f>Six</p><section id=s>Section</section>"
                         "<figure id=g>Figure</figure></body></html>";

// A body with padding, whose first heading's exact top margin (1em of 16.38 pixels) stays
// inside it, paragraphs below, and a last heading whose bottom margin stays inside it too.
const char paddedPage[] = "<!DOCTYPE html><html><body id=body style='margin:0;padding:10px 14px;"
                          "font:14px Arial,sans-serif'><h3 id=h3>Head</h3><p id=a>One</p>"
                          "<p id=b>Two</p><p id=c>Three</p><p id=d>Four</p><p id=e>Five</p>"
                          "<h3 id=foot>Foot</h3></body></html>";

// Thirteen lines of 1.4 of 13 pixels: 236.4375 pixels in Chromium's 64ths, 236.6 in exact ones.
const char thirteenLinesPage[]
    = "<!DOCTYPE html><html><body id=body style='margin:0;font:13px/1.4 Arial,sans-serif'>"
      "<div id=x>1<br>2<br>3<br>4<br>5<br>6<br>7<br>8<br>9<br>10<br>11<br>12<br>13</div>"
      "</body></html>";

// Messages of two lines each, a line break between, in lines of 1.4 of 13 pixels (18.1875 in
// Chromium's 64ths of a pixel).
const char breaksPage[]
    = "<!DOCTYPE html><html><body id=body style='margin:0;padding:8px 12px;"
      "font:13px/1.4 Arial,sans-serif'><p id=a style='margin:0 0 10px'><b>Maria</b> 9:02<br>"
      "Morning</p><p id=b style='margin:0 0 10px'>Tom<br>Yes</p><p id=c style='margin:0 0 10px'>"
      "Ana<br>Fine</p><p id=d style='margin:0 0 10px'>Tom<br>Done</p>"
      "<p id=e style='margin:0 0 10px'>Ana<br>Good</p><p id=f style='margin:0 0 10px'>Tom<br>"
      "Bye</p></body></html>";

} // namespace

void TestHtmlDocument::blocksWhereChromiumPutsThem_data()
{
    // Chromium's box of each, in fractions of a pixel; the engine's top must be within a pixel,
    // on every block, where rounding each margin on its own drifts two pixels by the sixth
    // heading, and its height Chromium's rounded.
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("id");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("left");
    const QByteArray blocks(blocksPage);
    // The heading is 2em, 26 pixels, with margins of 0.67em, 17.42. Its top margin and the body's
    // 8 collapse into the larger one, and in 64ths of a pixel that is about 17.41.
    QTest::newRow("h1") << blocks << "h1" << 17.41 << 26.0 << 8;
    QTest::newRow("h2") << blocks << "h2" << 60.81 << 20.0 << 8;
    QTest::newRow("h3") << blocks << "h3" << 96.98 << 15.0 << 8;
    QTest::newRow("h4") << blocks << "h4" << 129.27 << 13.0 << 8;
    QTest::newRow("h5") << blocks << "h5" << 160.28 << 10.0 << 8;
    QTest::newRow("h6") << blocks << "h6" << 190.56 << 9.0 << 8;
    QTest::newRow("p") << blocks << "p" << 219.84 << 13.0 << 8;
    QTest::newRow("line height of the exact size") << blocks << "lh" << 249.22 << 24.56 << 8;
    const QByteArray nested(nestedPage);
    // The paragraph above ends at 14 + 16 = 30. Its bottom margin of 14 and the heading's 16.38
    // collapse into the larger, so the div and the heading both start at 46.38.
    QTest::newRow("div with a heading first") << nested << "div" << 46.38 << 51.38 << 8;
    QTest::newRow("heading first in a div") << nested << "h3" << 46.38 << 19.0 << 8;
    QTest::newRow("paragraph in the div") << nested << "p" << 81.75 << 16.0 << 8;
    QTest::newRow("paragraph after the div") << nested << "after" << 111.75 << 16.0 << 8;
    const QByteArray lines(linesPage);
    QTest::newRow("second paragraph of lines of 19.5") << lines << "b" << 45.5 << 19.5 << 8;
    // Each paragraph takes 19.5 and a margin of 13, so 32.5 in all. The first starts at 13 and the
    // sixth five steps later, at 13 + 162.5 = 175.5. Lines of 20 would put it 2.5 pixels lower.
    QTest::newRow("sixth paragraph of lines of 19.5") << lines << "f" << 175.5 << 19.5 << 8;
    QTest::newRow("section") << lines << "s" << 208.0 << 19.5 << 8;
    // The left edge shows the figure's own side margin of 40 on top of the body's 8.
    QTest::newRow("figure") << lines << "g" << 240.5 << 19.5 << 48;
    const QByteArray padded(paddedPage);
    QTest::newRow("heading first in a padded body") << padded << "h3" << 26.375 << 19.0 << 14;
    QTest::newRow("first paragraph under it") << padded << "a" << 61.75 << 16.0 << 14;
    QTest::newRow("last paragraph under it") << padded << "e" << 181.75 << 16.0 << 14;
    QTest::newRow("last heading in a padded body") << padded << "foot" << 214.125 << 19.0 << 14;
    QTest::newRow("padded body") << padded << "body" << 0.0 << 259.5 << 0;
    const QByteArray breaks(breaksPage);
    QTest::newRow("second message of two lines") << breaks << "b" << 54.375 << 36.375 << 12;
    // Two lines of 18.1875 and a margin of 10 make 46.375 for a message. From the padding of 8,
    // five messages bring the sixth to 239.875. With six of them and 8 at the bottom the body is
    // 294.25 high.
    QTest::newRow("sixth message of two lines") << breaks << "f" << 239.875 << 36.375 << 12;
    QTest::newRow("body of messages") << breaks << "body" << 0.0 << 294.25 << 0;
    QTest::newRow("body of thirteen lines")
        << QByteArray(thirteenLinesPage) << "body" << 0.0 << 236.4375 << 0;
}

void TestHtmlDocument::blocksWhereChromiumPutsThem()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, id);
    QFETCH(double, top);
    QFETCH(double, height);
    QFETCH(int, left);
    for (const pageboxes::ElementBox &box : pageboxes::layOut(page, QString(), QSize(400, 600))) {
        if (box.id != id)
            continue;
        QCOMPARE(box.box.left(), left);
        // The tops are fractions while the boxes have whole pixels, so less than one pixel of
        // difference is allowed. The allowance is the same for the last block as for the first, so
        // errors must not add up down the page.
        QVERIFY2(std::abs(box.box.top() - top) < 1, qPrintable(QString::number(box.box.top())));
        // Heights have no such leeway: 19.5 has to come out as 20, and 24.56 as 25.
        QCOMPARE(box.box.height(), qRound(height));
        return;
    }
    QFAIL("no such element");
}

void TestHtmlDocument::markersWhereChromiumDrawsThem_data()
{
    // The pixels Chromium's disc covers (more than half of each) for a list item whose text
    // starts at x 44, by the font's ascent and the first line's baseline.
    QTest::addColumn<int>("baseline");
    QTest::addColumn<int>("ascent");
    QTest::addColumn<QRect>("covered");
    QTest::newRow("Tahoma 10") << 12 << 8 << QRect(QPoint(32, 8), QPoint(34, 10));
    // An ascent of 14 gives a disc of 5 pixels across, where 8 gives 3 in the row above. Both
    // depend on the ascent and the baseline, not on the text.
    QTest::newRow("Arial 16") << 41 << 14 << QRect(QPoint(28, 34), QPoint(32, 38));
}

void TestHtmlDocument::markersWhereChromiumDrawsThem()
{
    QFETCH(int, baseline);
    QFETCH(int, ascent);
    QFETCH(QRect, covered);
    // The 44 is where the item's text starts; the marker lies to the left of it.
    const QRectF rect = symbolMarkerRect(44, baseline, ascent);
    // Rounding an edge decides for the pixel it crosses: a left edge at 28.4 gives 28, one at 28.6
    // gives 29, so a pixel counts when more than half of it is covered. One is taken off right and
    // bottom because QRect's corner points belong to the rectangle.
    const QRect half(QPoint(qRound(rect.left()), qRound(rect.top())),
                     QPoint(qRound(rect.right()) - 1, qRound(rect.bottom()) - 1));
    QCOMPARE(half, covered);
}

#include "tst_htmldocument.moc"
