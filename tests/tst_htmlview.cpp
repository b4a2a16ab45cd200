// SPDX-License-Identifier: MIT
#include "HtmlFixtures.h"
#include "TestHelpers.h"
#include "htmlview/document/HtmlDocument.h"
#include "htmlview/scrollbars/ScrollbarStyle.h"
#include "htmlview/scrollbars/StandardScrollbarPainter.h"
#include "htmlview/widget/HtmlView.h"
#include "preview/EmbeddedWB.h"
#include "toolkit/Colors.h"
#include "toolkit/Fonts.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include <sys/stat.h>

using namespace htmlview;

namespace {

// The size the main window gives the pane, frame included.
constexpr QSize paneSize(326, 97);

// Turns a toolkit system colour index into a QColor for comparison with the pane's colours.
// ColorToRGB comes first, so the three channel readers get a resolved RGB value and not a system
// colour code. The palette tests pass index 15 for the bar's face.
QColor systemColor(int index)
{
    const TColor rgb = ColorToRGB(toolkit::systemColor(index));
    return QColor(toolkit::redOf(rgb), toolkit::greenOf(rgb), toolkit::blueOf(rgb));
}

// A request for the page at path, as the pane makes one.
void request(HtmlView &view, const QString &path)
{
    // The view takes the path as bytes, so the QString is first encoded the way Qt encodes file
    // names. This makes the request and nothing more: the page counts as pending until
    // processPendingLoad() or the event loop gets to it, which the reload tests depend on.
    view.loadNativePath(QFile::encodeName(path));
}

// The page at path, requested and shown at once.
void show(HtmlView &view, const QString &path)
{
    request(view, path);
    // Runs the queued load on the spot, so the caller can read pixels, colours and bar ranges on
    // its next line without waiting for the loaded signal. The result is dropped here; tests that
    // care about it make the request and this call themselves.
    view.processPendingLoad();
}

// The shown page's laid-out size; empty while the pane shows its message.
QSize documentSize(const HtmlView &view)
{
    // A default QSize is -1 by -1, which counts as empty. unreadableFileShowsMessage tests for
    // emptiness, and malformedPagesSurvive tests for sizes of at least 0, so a pane without a
    // document passes the first and fails the second.
    return view.document() ? view.document()->size() : QSize();
}

// The font of the shown page's first element matching a CSS selector.
std::optional<QFont> fontOf(const HtmlView &view, const QString &selector)
{
    // With no document the result is an empty optional, so a caller that is not sure of its page
    // has to test it before taking the font out.
    return view.document() ? view.document()->fontOf(selector) : std::nullopt;
}

// Places a child widget in its ancestor's coordinates, so that a bar can be found in a picture
// grabbed from the whole view, frame included. The ancestor must be a parent of the widget,
// directly or further up, since mapTo() requires it.
QRect geometryIn(const QWidget *widget, const QWidget *ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// Reads one pixel for comparison with an opaque QColor. Qt answers a point outside the image with
// an invalid colour, which equals none of the expected ones, so a wrongly computed position shows
// up as a failed comparison.
QColor pixel(const QImage &image, const QPoint &point)
{
    return image.pixelColor(point);
}

// The first row of the viewport that holds a dark text pixel, or -1.
int firstTextRow(const QImage &viewportImage)
{
    // Scans from the top and stops at the first row with a pixel darker than grey level 96. The
    // pale fringe of antialiased letters is lighter than that and is passed over, so the row found
    // cuts through the body of the glyphs.
    for (int y = 0; y < viewportImage.height(); ++y) {
        for (int x = 0; x < viewportImage.width(); ++x) {
            if (qGray(viewportImage.pixel(x, y)) < 96)
                return y;
        }
    }
    // Reached when no pixel was dark enough, for example on a blank page. Callers check for a
    // result of 0 or more before they use the row.
    return -1;
}

// Finds where the text starts on a row, with the same darkness limit as firstTextRow(), whose
// result it is meant to be combined with. The row must lie inside the image. A row without dark
// pixels gives -1.
int firstDarkColumn(const QImage &viewportImage, int row)
{
    for (int x = 0; x < viewportImage.width(); ++x) {
        if (qGray(viewportImage.pixel(x, row)) < 96)
            return x;
    }
    return -1;
}

// Grabs the page area alone, without the frame and the bars, so at scroll position zero a pixel's
// coordinates are the page's own. The RGB32 format gives each pixel full alpha, so raw pixel
// values can be compared with a palette colour's rgb().
QImage grabViewport(HtmlView &view)
{
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The places on the classic bars that previewScrollbarPixels samples. The four edge values stand
// for the two nested bevel lines around a button, outer and inner, on its lit and its shaded side.
enum class Part {
    Face,
    Arrow,
    OuterTopLeft,
    InnerTopLeft,
    InnerBottomRight,
    OuterBottomRight,
    Track,
    Corner,
    HorizontalArrow,
    HorizontalFace
};

// Where in the bars a standard-look pixel is taken, and which of the page's two colours it has.
enum class StandardPart {
    // Values without a direction in their name refer to the vertical bar or the corner. Those
    // naming a place beside, above or below something are there to show that the track colour
    // reaches right up to the thumb and the arrows.
    UpButtonCorner,
    AboveUpArrow,
    UpArrow,
    ThumbMiddle,
    BesideThumb,
    ThumbRoundedEnd,
    TrackBelowThumb,
    DownArrow,
    Corner,
    LeftArrow,
    HorizontalThumb,
    AboveHorizontalThumb
};
// NotThumb is for a pixel on a rounded end. Its exact blend depends on the antialiasing, so the
// test asks only that it differs from the full thumb colour.
enum class Role { Thumb, Track, NotThumb };

// What fontsFromCss checks of the resolved font.
enum class FontCheck { Fixed, Serif, Light, Black, Italic, UnderlineStrike, TwentyFourPoints };

} // namespace

// QtTest carries table values in QVariant, so types of its own used with addColumn and QFETCH have
// to be declared to the meta-type system. The macro must stand at global scope, which is why these
// lines come after the anonymous namespace is closed.
Q_DECLARE_METATYPE(Part)
Q_DECLARE_METATYPE(StandardPart)
Q_DECLARE_METATYPE(Role)
Q_DECLARE_METATYPE(FontCheck)
Q_DECLARE_METATYPE(ScrollbarColors)

class TestHtmlView : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this slot once, ahead of the test slots. A failure in it keeps the tests from
    // running.
    void initTestCase();

    // QtTest pairs a slot whose name ends in _data with the slot of the same name without the
    // ending. The first fills a table, and the second is called once per row, reading the row with
    // QFETCH. Renaming one of a pair without the other breaks the link.
    void refusesEmptyOrRelativePath_data();
    void refusesEmptyOrRelativePath();

    void previewScrollbarPixels_data();
    void previewScrollbarPixels();
    void pressedArrowLiesFlatWithShiftedGlyph();
    void thumbKeepsItsMinimumLength();
    void viewHasSunkenTwoPixelFrame();
    void standardLookPixels_data();
    void standardLookPixels();
    void standardLookHasNoBevel_data();
    void standardLookHasNoBevel();
    void standardLookFollowsThePage();
    void heldThumbColour_data();
    void heldThumbColour();
    void standardThumbHeldAndHovered_data();
    void standardThumbHeldAndHovered();
    void webkitBarAsChromiumDrawsIt_data();
    void webkitBarAsChromiumDrawsIt();
    void seeThroughBarPartsShowTheCanvas_data();
    void seeThroughBarPartsShowTheCanvas();
    void webkitPartsAsChromium_data();
    void webkitPartsAsChromium();
    void webkitThumbEdgesAsChromium_data();
    void webkitThumbEdgesAsChromium();
    void webkitStatesAsChromium_data();
    void webkitStatesAsChromium();
    void webkitRulesTurnedOff_data();
    void webkitRulesTurnedOff();
    void rootOverflow_data();
    void rootOverflow();
    void heldStandardParts_data();
    void heldStandardParts();
    void seeThroughThumbAsChromium_data();
    void seeThroughThumbAsChromium();
    void stableGutter_data();
    void stableGutter();
    void darkCanvas_data();
    void darkCanvas();
    void classicThumbLengthAsChromium_data();
    void classicThumbLengthAsChromium();
    void standardBarWidth_data();
    void standardBarWidth();
    void thinBarAsChromiumDrawsIt();
    void shortestStandardThumb_data();
    void shortestStandardThumb();

    void scrollbarColorRules_data();
    void scrollbarColorRules();
    void systemColoursFollowThePalette();
    void colourSchemeFromTheHost();

    void widerViewportDropsHorizontalBar();
    void reloadReadsTheFileAnew();
    void latestRequestWins();
    void unreadableFileShowsMessage_data();
    void unreadableFileShowsMessage();

    void previewFontResolves();
    void bothStyleElementsApply();
    void fontsFromCss_data();
    void fontsFromCss();
    void borderStyles_data();
    void borderStyles();
    void backgroundsImagesAndClipping();

    void selectionAndCopy();
    void copyKeysStayInThePane();
    void contextMenuOffersCopyAndSelectAll();
    void keyboardAndWheelScroll_data();
    void keyboardAndWheelScroll();
    void linksAreNotFollowed();

    void malformedPagesSurvive_data();
    void malformedPagesSurvive();

private:
    // The size is the widget's, frame included. The frame takes 2 pixels on each side, so a test
    // that wants a 400 x 300 pane asks for 404 x 304.
    std::unique_ptr<HtmlView> makeView(const QSize &size = paneSize);
    // A 400 x 300 view showing the standard bar, red on yellow, at a width (the
    // scrollbar-width declaration, if any) over a page of one div of the given style.
    std::unique_ptr<HtmlView> showRedOnYellow(const QString &width, const QString &divStyle);
    // Shared by the tests and deleted with the test object. Some file names are used by more than
    // one test, such as see-through.html, so a test has to write its page before it asks for it
    // and cannot count on what another one left.
    QTemporaryDir m_dir;
};

// The fonts are registered here, before the first view exists, so that pages laid out later can
// find them.
void TestHtmlView::initTestCase()
{
    QVERIFY(m_dir.isValid());
    toolkit::registerDesignFonts();
}

// Builds a view that is on screen and ready to be grabbed. The desktop environment is handed over
// before the view is sized and shown. The caller owns the result, and the view closes when the
// pointer goes out of scope.
std::unique_ptr<HtmlView> TestHtmlView::makeView(const QSize &size)
{
    auto view = std::make_unique<HtmlView>();
    giveDesktopEnvironment(*view);
    view->resize(size);
    view->show();
    // Bar visibility and layout depend on a shown window, so this waits for the window system. A
    // timeout gives a warning and no failure: the test goes on and its own checks decide.
    if (!QTest::qWaitForWindowExposed(view.get()))
        qWarning("view not exposed");
    return view;
}

// Both texts go into style attributes unchanged, so they must be plain declarations without double
// quotes. An empty width leaves the root with scrollbar-color alone, which is the auto case.
std::unique_ptr<HtmlView> TestHtmlView::showRedOnYellow(const QString &width,
                                                        const QString &divStyle)
{
    const QString path = m_dir.filePath(QStringLiteral("red-on-yellow.html"));
    // The two-argument form of arg() fills both places in one pass, so a percent sign in the first
    // text cannot be mistaken for a place marker when the second is put in.
    writeFile(path,
              QStringLiteral("<!DOCTYPE html><html style=\"scrollbar-color: #FF0000 #FFFF00; %1\">"
                             "<body style=\"margin: 0\"><div style=\"%2\"></div></body></html>")
                  .arg(width, divStyle)
                  .toUtf8());
    // 404 x 304 less the 2-pixel frame on each side leaves the 400 x 300 pane the tests count on.
    auto view = makeView(QSize(404, 304));
    show(*view, path);
    return view;
}

// The standard bar's widths: its thickness and Chromium's shortest thumb on it.
static void standardWidthRows()
{
    // One table serves two tests: standardThumbHeldAndHovered reads width and thickness,
    // shortestStandardThumb reads width and shortest. The numbers are pixels at 96 dpi, and the
    // tests multiply them by the style's unit.
    QTest::addColumn<QString>("width");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<int>("shortest");
    QTest::newRow("auto") << QString() << 15 << 17;
    QTest::newRow("thin") << QStringLiteral("scrollbar-width: thin; ") << 10 << 11;
}

// None of these paths starts at the root of the file system. The reason column holds a fragment to
// look for in the error text, so the wording around it may change without breaking the test.
void TestHtmlView::refusesEmptyOrRelativePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QString() << QStringLiteral("empty");
    QTest::newRow("bare file name")
        << QStringLiteral("~preview.html") << QStringLiteral("not a full path");
    QTest::newRow("relative folder")
        << QStringLiteral("pages/page.html") << QStringLiteral("not a full path");
}

// A bad path has to be refused while the request is being made, by an exception. It must leave
// nothing behind: no pending load, and no loaded signal later on.
void TestHtmlView::refusesEmptyOrRelativePath()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    HtmlView view;
    giveDesktopEnvironment(view);
    QSignalSpy loaded(&view, &HtmlView::loaded);
    try {
        request(view, path);
        // Reached only if nothing was thrown. QFAIL records the failure and returns from the test.
        QFAIL("the request was taken");
    } catch (const std::exception &error) {
        // Catching std::exception brings an exception of another standard kind here as well, where
        // its text is printed if it does not fit. The next check then insists on the view's own
        // error class.
        QVERIFY2(QString::fromUtf8(error.what()).contains(reason), error.what());
        QVERIFY(dynamic_cast<const EHtmlViewError *>(&error));
    }
    QVERIFY(!view.hasPendingLoad());
    // Gives a load that was queued in spite of the exception its chance to run. Without this turn
    // of the event loop the signal count below would be zero whether or not something had been
    // queued.
    QCoreApplication::processEvents();
    QCOMPARE(loaded.count(), 0);
}

// Builds ten rows for each of three pages. Each row names a place, the colour expected there and
// the colour of the pixel to its right. The neighbour tells a solid area from a checkerboard.
void TestHtmlView::previewScrollbarPixels_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<Part>("part");
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<QColor>("expectedNeighbour"); // the next pixel to the right

    struct Scheme
    {
        const char *page;
        // A track left invalid means the dithered one. The derived colours of basic.html can be
        // checked on its red channel, 212: halfway to 255 is 233.5, rounded to 234; 60 % is 127.2,
        // giving 127; 30 % is 63.6, giving 64.
        QColor face, arrow, light3d, highlight, shadow, darkShadow, track;
    };
    // Basic sets only the base colour #D4D0C8: highlight is halfway to white, shadow 60 %,
    // dark shadow 30 %, the arrow black and the track a checkerboard of highlight and face.
    const Scheme schemes[] = {
        { "basic.html", QColor(0xD4, 0xD0, 0xC8), Qt::black, QColor(0xD4, 0xD0, 0xC8),
          QColor(234, 232, 228), QColor(127, 125, 120), QColor(64, 62, 60), QColor() },
        { "flat.html", QColor(0x33, 0x66, 0x99), Qt::white, QColor(0x33, 0x66, 0x99),
          QColor(0xF0, 0x20, 0x80), QColor(0xF0, 0x20, 0x80), QColor(0x33, 0x66, 0x99),
          QColor(0x33, 0x66, 0x99) },
        { "shadow.html", QColor(0x33, 0x66, 0x99), Qt::white, QColor(0x66, 0x99, 0xCC),
          QColor(0xFF, 0x53, 0xB3), QColor(0xBD, 0x00, 0x4D), QColor(0x00, 0x33, 0x66),
          QColor(0x33, 0x66, 0x99) },
    };
    for (const Scheme &s : schemes) {
        const auto row
            = [&](const char *name, Part part, const QColor &expected, const QColor &neighbour) {
                  // addRow() formats the row's name like printf, so a failure reads, for instance,
                  // as "basic.html corner".
                  QTest::addRow("%s %s", s.page, name)
                      << QString::fromLatin1(s.page) << part << expected << neighbour;
              };
        row("face", Part::Face, s.face, s.face);
        row("arrow glyph", Part::Arrow, s.arrow, s.arrow);
        row("outer top-left edge", Part::OuterTopLeft, s.light3d, s.light3d);
        row("inner top-left edge", Part::InnerTopLeft, s.highlight, s.highlight);
        row("inner bottom-right edge", Part::InnerBottomRight, s.shadow, s.shadow);
        row("outer bottom-right edge", Part::OuterBottomRight, s.darkShadow, s.darkShadow);
        // On a solid track both pixels have the same colour. On the checkerboard the sampled pixel
        // must be the highlight and its right neighbour the face, which pins down the pattern's
        // phase as well as its two colours.
        if (s.track.isValid())
            row("track", Part::Track, s.track, s.track);
        else
            row("track", Part::Track, s.highlight, s.face);
        row("corner", Part::Corner, s.face, s.face);
        row("horizontal arrow glyph", Part::HorizontalArrow, s.arrow, s.arrow);
        row("horizontal face", Part::HorizontalFace, s.face, s.face);
    }
}

// Takes one picture of the whole view per row and reads one part of it. Positions are worked out
// from the bar's thickness and the style's unit, so they move along with the dpi.
void TestHtmlView::previewScrollbarPixels()
{
    QFETCH(QString, page);
    QFETCH(Part, part);
    QFETCH(QColor, expected);
    QFETCH(QColor, expectedNeighbour);

    const auto view = makeView();
    show(*view, fixture(page));
    QVERIFY(view->statusMessage().isEmpty());
    QVERIFY(view->verticalScrollBar()->isVisible());
    QVERIFY(view->horizontalScrollBar()->isVisible());

    // The thickness and the width of one bevel line. At 96 dpi they are 16 and 1, the numbers used
    // in the examples that follow.
    const int ext = ScrollbarStyle::extent(view.get());
    const int u = ScrollbarStyle::unit(view.get());
    const QRect v = geometryIn(view->verticalScrollBar(), view.get());
    const QRect h = geometryIn(view->horizontalScrollBar(), view.get());
    // The bars must really have the thickness the style reports, since the offsets below are
    // computed from that number.
    QCOMPARE(v.width(), ext);
    QCOMPARE(h.height(), ext);
    const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // The up-arrow button is the top square of the vertical bar.
    const QPoint button = v.topLeft();
    // Half the thickness, 8 for a 16-pixel bar. With an even thickness there is no exact centre
    // pixel, which is why some offsets below use mid and others mid - 1.
    const int mid = ext / 2;
    QPoint at;
    switch (part) {
    case Part::Face:
        // Two units step over both bevel lines and one more pixel moves clear of them: at 96 dpi
        // the point is (3, 3), still well outside the arrow glyph.
        at = button + QPoint(2 * u + 1, 2 * u + 1);
        break;
    case Part::Arrow:
        // The glyph is 7 pixels wide and centred on column mid - 1. For a thickness of 16 that is
        // column 7, with the widest row running from column 4 to column 10, so the neighbour to
        // the right is glyph too.
        at = button + QPoint(mid - 1, mid); // the widest row of the 7-pixel glyph
        break;
    case Part::OuterTopLeft:
        // Row 0 of the button is the outer line. The line runs down the left side as well, and
        // that side is compared at once, because the table has a single expected colour for both.
        at = button + QPoint(mid, 0);
        QCOMPARE(pixel(image, button + QPoint(0, mid)), expected); // its left side
        break;
    case Part::InnerTopLeft:
        at = button + QPoint(mid, u);
        QCOMPARE(pixel(image, button + QPoint(u, mid)), expected);
        break;
    case Part::InnerBottomRight:
        // The inner shaded line lies one unit in from the far edge: row 14 of a 16-pixel button.
        // The same column is checked for the right side.
        at = button + QPoint(mid, ext - 1 - u);
        QCOMPARE(pixel(image, button + QPoint(ext - 1 - u, mid)), expected);
        break;
    case Part::OuterBottomRight:
        at = button + QPoint(mid, ext - 1);
        QCOMPARE(pixel(image, button + QPoint(ext - 1, mid)), expected);
        break;
    // The bar's bottom() is its last row, so the down button fills the rows from bottom - ext + 1.
    // The sample is two rows above that. On a dithered track a shift by one pixel in either
    // direction would swap the two expected colours.
    case Part::Track:
        // Just above the down-arrow button; the thumb sits at the top.
        at = QPoint(v.left() + mid - 1, v.bottom() - ext - 1);
        break;
    case Part::Corner:
        // The corner belongs to neither bar: it takes its column from the vertical one and its row
        // from the horizontal one. The check below makes sure that the point is outside both.
        at = QPoint(v.left() + mid, h.top() + mid);
        QVERIFY(!v.contains(at) && !h.contains(at));
        break;
    case Part::HorizontalArrow:
        at = h.topLeft() + QPoint(mid, mid - 1); // the tallest column of the left arrow
        break;
    case Part::HorizontalFace:
        // Down in the button's lower left, inside the two bevel lines. For a thickness of 16 this
        // is (3, 12), below the left arrow's glyph, so the pixel and its neighbour are both plain
        // face.
        at = h.topLeft() + QPoint(2 * u + 1, ext - 2 * u - 2);
        break;
    }
    QCOMPARE(pixel(image, at), expected);
    // On a raised edge the neighbour lies along the same horizontal line, so the row expects one
    // colour twice. Only the dithered track expects two.
    QCOMPARE(pixel(image, at + QPoint(1, 0)), expectedNeighbour);
}

// Compares the down button before, during and after a press. The bar is grabbed by itself, so the
// points are relative to the bar and not to the view.
void TestHtmlView::pressedArrowLiesFlatWithShiftedGlyph()
{
    const auto view = makeView();
    show(*view, fixture("shadow.html"));
    QScrollBar *bar = view->verticalScrollBar();
    const int ext = ScrollbarStyle::extent(view.get());
    const int mid = ext / 2;
    // The down button is the bottom square of the bar and starts at height - ext. Half a thickness
    // further down and across is a point safely inside it for the mouse.
    const QPoint down(mid, bar->height() - ext + mid); // centre of the down-arrow button
    const QPoint button(0, bar->height() - ext);

    const QImage before = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(pixel(before, button + QPoint(mid, 0)), QColor(0x66, 0x99, 0xCC));
    // The down glyph: 7 pixels wide at its top row, a one-pixel tip three rows below.
    const QPoint tip = button + QPoint(mid - 1, mid + 1);
    // For a 16-pixel bar this is (4, 6) in the button, with the tip at (7, 9). The two points are
    // opposite extremes of the glyph, so checking both tells a shift from a change of shape.
    const QPoint topLeftOfGlyph = button + QPoint(mid - 4, mid - 2);
    QCOMPARE(pixel(before, tip), QColor(Qt::white));
    QCOMPARE(pixel(before, topLeftOfGlyph), QColor(Qt::white));
    // The pixel diagonally below the tip is plain face while the button is up. It is where the tip
    // lands once the button is pressed, so it has to be empty beforehand for the later check to
    // mean something.
    QCOMPARE(pixel(before, tip + QPoint(1, 1)), QColor(0x33, 0x66, 0x99));

    // The picture has to be taken between press and release, because the flat look lasts only as
    // long as the button is held.
    QTest::mousePress(bar, Qt::LeftButton, {}, down);
    const QImage pressed = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, down);
    const QImage released = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // Flat: a single shadow-coloured line instead of the raised bevel.
    QCOMPARE(pixel(pressed, button + QPoint(mid, 0)), QColor(0xBD, 0x00, 0x4D));
    // One row in, the face has taken the place of the inner bevel line. A button that was merely
    // recoloured would still show a second line here.
    QCOMPARE(pixel(pressed, button + QPoint(mid, 1)), QColor(0x33, 0x66, 0x99));
    QCOMPARE(pixel(pressed, button + QPoint(mid, ext - 1)), QColor(0xBD, 0x00, 0x4D));
    // The glyph moved one pixel down and right.
    QCOMPARE(pixel(pressed, tip + QPoint(1, 1)), QColor(Qt::white));
    QCOMPARE(pixel(pressed, topLeftOfGlyph + QPoint(1, 1)), QColor(Qt::white));
    QCOMPARE(pixel(pressed, topLeftOfGlyph), QColor(0x33, 0x66, 0x99));
    // Released, the button is raised again.
    QCOMPARE(pixel(released, button + QPoint(mid, 0)), QColor(0x66, 0x99, 0xCC));
    QCOMPARE(pixel(released, tip), QColor(Qt::white));
    // The bar started at the top, so a value above zero shows that the press scrolled the page as
    // well as changing the button.
    QVERIFY(bar->value() > 0);
}

// A page of 3000 lines makes the thumb's proportional length vanish, so what is left is the
// classic bar's minimum.
void TestHtmlView::thumbKeepsItsMinimumLength()
{
    QByteArray page = "<html><body>";
    for (int i = 0; i < 3000; ++i)
        page += "line<br>";
    const QString path = m_dir.filePath("tall.html");
    writeFile(path, page);
    const auto view = makeView();
    show(*view, path);
    QScrollBar *bar = view->verticalScrollBar();
    // With more than 100 pages of content the visible share is under 1 %. The pane is 97 pixels
    // high, which leaves at most about 61 pixels between the buttons, so the proportional thumb
    // would be shorter than one pixel.
    QVERIFY(bar->maximum() > 100 * bar->pageStep());

    const QRect thumb = testhelpers::thumbOf(bar);
    // Eight units, that is 8 pixels at 96 dpi.
    const int minimum = 8 * ScrollbarStyle::unit(view.get());
    QCOMPARE(thumb.height(), minimum);
    // And it is drawn: the thumb's dark bottom edge sits at that length below the up button.
    const QImage image = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int ext = ScrollbarStyle::extent(view.get());
    // At the top of the page the thumb starts right under the up button. With a thickness of 16
    // and a minimum of 8 its last row is 16 + 8 - 1 = 23, and that row is the outer shaded line of
    // its bevel.
    QCOMPARE(pixel(image, QPoint(ext / 2, ext + minimum - 1)), view->scrollbarColors().darkShadow);
}

// Checks the frame against the view's own palette, so the expected colours change with the style.
// The raw rgb() values are compared.
void TestHtmlView::viewHasSunkenTwoPixelFrame()
{
    const auto view = makeView();
    show(*view, fixture("basic.html"));
    QCOMPARE(view->frameWidth(), 2);
    const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPalette palette = view->palette();
    // One number serves as the row on the left edge and as the column on the top and bottom edges.
    // It only has to stay away from the frame's corners, where the lines meet.
    const int y = 40;
    // Outer top-left button shadow, inner top-left dark shadow; light and highlight below.
    QCOMPARE(pixel(image, QPoint(0, y)).rgb(), palette.color(QPalette::Dark).rgb());
    QCOMPARE(pixel(image, QPoint(1, y)).rgb(), palette.color(QPalette::Shadow).rgb());
    QCOMPARE(pixel(image, QPoint(y, 0)).rgb(), palette.color(QPalette::Dark).rgb());
    // The pane is 97 pixels high, so its last row is 96, the outer line, and row 95 is the inner
    // one.
    QCOMPARE(pixel(image, QPoint(y, paneSize.height() - 1)).rgb(),
             palette.color(QPalette::Light).rgb());
    QCOMPARE(pixel(image, QPoint(y, paneSize.height() - 2)).rgb(),
             palette.color(QPalette::Midlight).rgb());
}

// Twelve places on each of two pages. The expected colour is not written into the row: the role
// says whether the pixel should be the page's thumb colour, its track colour or something other
// than the thumb.
void TestHtmlView::standardLookPixels_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QColor>("thumb");
    QTest::addColumn<QColor>("track");
    QTest::addColumn<StandardPart>("part");
    QTest::addColumn<Role>("role");

    struct Page
    {
        const char *name;
        QColor thumb, track;
    };
    // The program's modern preview pages: Basic red on yellow, Shadow #336699 on white.
    const Page pages[] = { { "modern-basic.html", QColor(0xFF, 0, 0), QColor(0xFF, 0xFF, 0) },
                           { "modern-shadow.html", QColor(0x33, 0x66, 0x99), Qt::white } };
    for (const Page &p : pages) {
        const auto row = [&](const char *name, StandardPart part, Role role) {
            QTest::addRow("%s %s", p.name, name)
                << QString::fromLatin1(p.name) << p.thumb << p.track << part << role;
        };
        row("up button's corner", StandardPart::UpButtonCorner, Role::Track);
        row("above the up arrow", StandardPart::AboveUpArrow, Role::Track);
        row("up arrow", StandardPart::UpArrow, Role::Thumb);
        row("thumb", StandardPart::ThumbMiddle, Role::Thumb);
        row("beside the thumb", StandardPart::BesideThumb, Role::Track);
        row("thumb's rounded end", StandardPart::ThumbRoundedEnd, Role::NotThumb);
        row("track below the thumb", StandardPart::TrackBelowThumb, Role::Track);
        row("down arrow", StandardPart::DownArrow, Role::Thumb);
        row("corner", StandardPart::Corner, Role::Track);
        row("left arrow", StandardPart::LeftArrow, Role::Thumb);
        row("horizontal thumb", StandardPart::HorizontalThumb, Role::Thumb);
        row("above the horizontal thumb", StandardPart::AboveHorizontalThumb, Role::Track);
    }
}

// Finds the thumb in the picture itself and then samples around it, so the positions do not depend
// on how long the thumb is for the page at hand.
void TestHtmlView::standardLookPixels()
{
    QFETCH(QString, page);
    QFETCH(QColor, thumb);
    QFETCH(QColor, track);
    QFETCH(StandardPart, part);
    QFETCH(Role, role);

    const auto view = makeView();
    show(*view, fixture(page));
    QVERIFY(view->statusMessage().isEmpty());
    QVERIFY(view->verticalScrollBar()->isVisible());
    QVERIFY(view->horizontalScrollBar()->isVisible());
    // The offsets below assume the thumb at the start of the track, so the page has to be
    // unscrolled.
    QCOMPARE(view->verticalScrollBar()->value(), 0);

    const QRect v = geometryIn(view->verticalScrollBar(), view.get());
    const QRect h = geometryIn(view->horizontalScrollBar(), view.get());
    // Chromium's standard bar is 15 pixels thick, a pixel thinner than the classic one.
    const int ext = v.width();
    // The expected 15 pixels are scaled by the style's unit, and the horizontal bar is held to the
    // same thickness.
    QCOMPARE(ext, 15 * ScrollbarStyle::unit(view.get()));
    QCOMPARE(h.height(), ext);
    // The gap between the thumb and the bar's edges. A 15-pixel bar with 3 pixels on either side
    // has a thumb 9 pixels wide, in columns 3 to 11.
    const int inset = 3 * ScrollbarStyle::unit(view.get());
    const int mid = ext / 2;
    const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // At the top of the page the thumb starts right below the up button, inset from the track.
    const int thumbStart = ext + inset;
    // Its rows in the bar, found along the middle column.
    int firstThumbRow = -1, lastThumbRow = -1;
    // Walks down the middle column between the two buttons and notes the first and last row in the
    // pure thumb colour. Leaving the buttons out matters, because their arrows have the same
    // colour.
    for (int y = ext; y < v.height() - ext; ++y) {
        if (pixel(image, v.topLeft() + QPoint(mid, y)) == thumb) {
            firstThumbRow = firstThumbRow < 0 ? y : firstThumbRow;
            lastThumbRow = y;
        }
    }
    // For a 15-pixel bar the thumb's box starts at row 18. The rounded end may blend the very
    // first row with the track, so the first pure row is allowed to be 18 or 19.
    QVERIFY(firstThumbRow >= thumbStart && firstThumbRow <= thumbStart + 1);
    // Guards the samples that follow. If only a few stray pixels had matched, the middle computed
    // from them would mean nothing.
    QVERIFY(lastThumbRow - firstThumbRow > 2 * inset);
    const int thumbMiddle = (firstThumbRow + lastThumbRow) / 2;

    QPoint at;
    switch (part) {
    // Both opposite corners of the button's square must be track. This shows that the button has
    // no edge or face of its own.
    case StandardPart::UpButtonCorner:
        at = v.topLeft();
        QCOMPARE(pixel(image, v.topLeft() + QPoint(ext - 1, ext - 1)), track);
        break;
    case StandardPart::AboveUpArrow:
        at = v.topLeft() + QPoint(mid, inset - 1);
        break;
    case StandardPart::UpArrow:
        // With a 15-pixel bar mid is 7 and inset is 3. The base row 10 reaches out to column 3,
        // while row 9 does not. At (6, 6), just left of the tip, it is already track.
        at = v.topLeft() + QPoint(mid, mid);
        // A triangle: its tip row is narrower than its base row, which sits towards the track
        // (rows 6 to 10 of the 15-pixel button, as Chromium draws it).
        QVERIFY(pixel(image, v.topLeft() + QPoint(inset, mid + 3)) == thumb);
        QVERIFY(pixel(image, v.topLeft() + QPoint(inset, mid + 2)) == track);
        QVERIFY(pixel(image, v.topLeft() + QPoint(mid - 1, mid - 1)) == track);
        break;
    case StandardPart::ThumbMiddle:
        at = v.topLeft() + QPoint(mid, thumbMiddle);
        // Row 16 lies between the button, which ends at row 14, and the thumb's box, which starts
        // at row 18.
        QCOMPARE(pixel(image, v.topLeft() + QPoint(mid, thumbStart - 2)), track);
        break;
    case StandardPart::BesideThumb:
        // Column 2 is the last one left of the thumb and column 12 the first one right of it, so
        // together the two samples fix the thumb's width at 9 pixels.
        at = v.topLeft() + QPoint(inset - 1, thumbMiddle);
        QCOMPARE(pixel(image, v.topLeft() + QPoint(ext - inset, thumbMiddle)), track);
        break;
    case StandardPart::ThumbRoundedEnd:
        // The corner of the thumb's box is cut off, while its straight side is full.
        at = v.topLeft() + QPoint(inset, thumbStart);
        // Halfway down, the outermost columns 3 and 11 are in the full thumb colour. The missing
        // corner pixel is therefore a matter of rounding and not of a narrower thumb.
        QCOMPARE(pixel(image, v.topLeft() + QPoint(inset, thumbMiddle)), thumb);
        QCOMPARE(pixel(image, v.topLeft() + QPoint(ext - inset - 1, thumbMiddle)), thumb);
        break;
    case StandardPart::TrackBelowThumb:
        at = QPoint(v.left() + mid, v.bottom() - ext - 1);
        // Makes sure the sample is really below the thumb. On a page that barely overflows the
        // thumb could reach this far, and the comparison would then test the wrong thing.
        QVERIFY(at.y() > v.top() + lastThumbRow);
        break;
    case StandardPart::DownArrow:
        at = QPoint(v.left() + mid, v.bottom() - ext + mid);
        break;
    case StandardPart::Corner:
        at = QPoint(v.left() + mid, h.top() + mid);
        QVERIFY(!v.contains(at) && !h.contains(at));
        break;
    case StandardPart::LeftArrow:
        at = h.topLeft() + QPoint(mid, mid);
        break;
    case StandardPart::HorizontalThumb:
        // For a 15-pixel bar this is column 48: past the left button and the inset, and far enough
        // along to be clear of the thumb's rounded end.
        at = h.topLeft() + QPoint(thumbStart + 2 * ext, mid);
        break;
    case StandardPart::AboveHorizontalThumb:
        at = h.topLeft() + QPoint(thumbStart + 2 * ext, inset - 1);
        QCOMPARE(pixel(image, h.topLeft() + QPoint(thumbStart + 2 * ext, ext - inset)), track);
        break;
    }
    const QColor got = pixel(image, at);
    // The table's role decides which comparison applies. A rounded corner is only required to
    // differ from the thumb, as its blend is not given.
    switch (role) {
    case Role::Thumb:
        QCOMPARE(got, thumb);
        break;
    case Role::Track:
        QCOMPARE(got, track);
        break;
    case Role::NotThumb:
        QVERIFY2(got != thumb, qPrintable(got.name()));
        break;
    }
}

void TestHtmlView::standardLookHasNoBevel_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QColor>("thumb");
    QTest::addColumn<QColor>("track");
    // QtTest stores a plain C string in a QString column as a QString, so the file names need no
    // conversion here.
    QTest::newRow("Basic, red on yellow")
        << "modern-basic.html" << QColor(0xFF, 0, 0) << QColor(0xFF, 0xFF, 0);
    QTest::newRow("Shadow, #336699 on white")
        << "modern-shadow.html" << QColor(0x33, 0x66, 0x99) << QColor(Qt::white);
}

// Every pixel of both bars and the corner is the thumb, the track, or an edge blend of the two:
// no light or dark line anywhere.
void TestHtmlView::standardLookHasNoBevel()
{
    QFETCH(QString, page);
    QFETCH(QColor, thumb);
    QFETCH(QColor, track);
    const auto view = makeView();
    show(*view, fixture(page));
    const QRect v = geometryIn(view->verticalScrollBar(), view.get());
    const QRect h = geometryIn(view->horizontalScrollBar(), view.get());
    // The two bars form an L, and their common bounding box also covers the page area, which the
    // loop has to leave out.
    const QRect bars = v.united(h);
    const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int thumbs = 0, tracks = 0;
    for (int y = bars.top(); y <= bars.bottom(); ++y) {
        for (int x = bars.left(); x <= bars.right(); ++x) {
            // Keeps a pixel if it is in one of the bars or in the corner, meaning to the right of
            // the horizontal bar and below the vertical one. What remains is the page, and that
            // may have other colours.
            if (!v.contains(x, y) && !h.contains(x, y) && !(x > h.right() && y > v.bottom()))
                continue;
            const QColor c = image.pixelColor(x, y);
            // A comparison counts as 0 or 1, so each of these lines adds up the pixels of one
            // exact colour.
            thumbs += c == thumb;
            tracks += c == track;
            // A blend lies between the two colours, channel by channel.
            const auto between = [](int value, int a, int b) {
                return value >= std::min(a, b) - 1 && value <= std::max(a, b) + 1;
            };
            // With red on yellow the red channel must stay at 255 and the blue at 0, each within
            // one level, while green may take a value between. A grey bevel line such as #808080
            // would fail on red at once.
            QVERIFY2(between(c.red(), thumb.red(), track.red())
                         && between(c.green(), thumb.green(), track.green())
                         && between(c.blue(), thumb.blue(), track.blue()),
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(c.name()).arg(x).arg(y)));
        }
    }
    // The two counts keep the loop from passing on an empty result. A bar painted in the track
    // colour alone would satisfy every blend check, yet it would have no thumb pixels.
    QVERIFY(tracks > thumbs);
    QVERIFY(thumbs > 100);
}

// The look is the page's: classic for the IE properties, standard for scrollbar-color on the
// root; with the rule on body, where browsers ignore it for the page's bars, the page's
// ::-webkit-scrollbar rules draw them, as in Chromium.
void TestHtmlView::standardLookFollowsThePage()
{
    // One view shows the pages in turn, so each new page must also clear the look that the one
    // before it set.
    const auto view = makeView();
    const QString path = m_dir.filePath(QStringLiteral("look.html"));
    const QByteArray modern = readFixture(QStringLiteral("modern-basic.html"));
    // Reads the middle of the bar's top square, whatever the bar's thickness is. On a bar with
    // buttons that is the arrow, and on one without them it is the thumb, which starts there.
    const auto upArrow = [&] {
        const QRect v = geometryIn(view->verticalScrollBar(), view.get());
        const int ext = v.width();
        return view->grab().toImage().pixelColor(v.topLeft() + QPoint(ext / 2, ext / 2));
    };
    // Four rows below the vertical bar's last row and two columns in from its left side, which is
    // inside the corner as long as both bars are shown.
    const auto cornerOf = [&] {
        const QRect v = geometryIn(view->verticalScrollBar(), view.get());
        return view->grab().toImage().pixelColor(v.bottomLeft() + QPoint(2, 4));
    };

    writeFile(path, modern);
    show(*view, path);
    QCOMPARE(upArrow(), QColor(0xFF, 0, 0));
    QCOMPARE(cornerOf(), QColor(0xFF, 0xFF, 0));
    QCOMPARE(view->verticalScrollBar()->width(), 15);

    // The replacement moves the rule from html to body. It must match the fixture's text to the
    // letter, including its CRLF line ends and its indentation, because replace() changes nothing
    // when it finds no match.
    writeFile(
        path,
        QByteArray(modern).replace("  html{\r\n  scrollbar-color", "  body{\r\n  scrollbar-color"));
    show(*view, path);
    // No arrow button: the red thumb starts at the top; the corner is Chromium's white.
    QCOMPARE(upArrow(), QColor(0xFF, 0, 0));
    QCOMPARE(cornerOf(), QColor(Qt::white));
    QCOMPARE(view->verticalScrollBar()->width(), 16);

    // Without the WebKit rules the page still names scrollbar-color, and Chromium ignores the
    // Internet Explorer properties: its own standard bar, a grey glyph on a near-white track.
    QByteArray standardOnly = modern;
    standardOnly.replace("  html{\r\n  scrollbar-color", "  body{\r\n  scrollbar-color");
    // With p in front, the rule styles the bars of paragraphs and no longer those of the root.
    standardOnly.replace("  ::-webkit-scrollbar{", "  p::-webkit-scrollbar{");
    writeFile(path, standardOnly);
    show(*view, path);
    QCOMPARE(upArrow(), QColor(0x8B, 0x8B, 0x8B));
    QCOMPARE(cornerOf(), QColor(0xFC, 0xFC, 0xFC));
    QCOMPARE(view->verticalScrollBar()->width(), 15);

    // Without scrollbar-color, the classic bar of scrollbar-base-color red: a black glyph, a
    // red face in the corner.
    QByteArray classicOnly = standardOnly;
    // The x- in front turns the property into one that no engine knows, so the page no longer
    // names scrollbar-color.
    classicOnly.replace("  body{\r\n  scrollbar-color", "  body{\r\n  x-scrollbar-color");
    // Shows that the replacement found its text. Otherwise the page would be the one before it,
    // and the checks below would fail in a way that hides the cause.
    QVERIFY(classicOnly != standardOnly);
    writeFile(path, classicOnly);
    show(*view, path);
    QCOMPARE(upArrow(), QColor(Qt::black));
    QCOMPARE(cornerOf(), QColor(0xFF, 0, 0));
    QCOMPARE(view->verticalScrollBar()->width(), 16);

    // Ends with a plain classic page, to show that nothing of the modern pages stays behind in the
    // view.
    writeFile(path, readFixture(QStringLiteral("basic.html")));
    show(*view, path);
    QCOMPARE(upArrow(), QColor(Qt::black));
}

// Each row gives a thumb, a track and the colour a held thumb takes on that track. The groups
// differ in which contrast has to be reached: against the thumb's resting colour, against the
// track, or both.
void TestHtmlView::heldThumbColour_data()
{
    QTest::addColumn<QColor>("thumb");
    QTest::addColumn<QColor>("track");
    QTest::addColumn<QColor>("held");
    // Read from Chromium's standard bar with the thumb held down (scrollbar-color thumb track).
    const auto row = [](const char *name, QRgb thumb, QRgb track, QRgb held) {
        QTest::newRow(name) << QColor::fromRgb(thumb) << QColor::fromRgb(track)
                            << QColor::fromRgb(held);
    };
    // Apart from itself at 1.8:1, already 3:1 from the track.
    row("red on green", 0xFF0000, 0x00FF00, 0xB00C0D);
    row("red on yellow", 0xFF0000, 0xFFFF00, 0xB00C0D);
    row("blue on yellow", 0x0000FF, 0xFFFF00, 0x5C5CFF);
    row("black on white: lightened", 0x000000, 0xFFFFFF, 0x393939);
    row("white on black: darkened", 0xFFFFFF, 0x000000, 0xC0C0C1);
    row("the browser's near-black on white", 0x202124, 0xFFFFFF, 0x494A4C);
    row("steel blue on white", 0x336699, 0xFFFFFF, 0x6C91B5);
    row("navy on black", 0x000080, 0x000000, 0x4F4FA7);
    row("slate blue on dark slate blue", 0x6A5ACD, 0x483D8B, 0x988DDC);
    row("saddle brown on wheat", 0x8B4513, 0xF5DEB3, 0xA87550);
    row("orange on yellow", 0xFF8000, 0xFFFF00, 0xB4600C);
    row("green on magenta", 0x00FF00, 0xFF00FF, 0x19501C);
    // Then on to 3:1 against the track.
    row("the start colours: light grey on grey", 0xEFEFEF, 0xC7C7C7, 0x6E6E70);
    row("grey on silver", 0x808080, 0xC0C0C0, 0x575859);
    row("silver on white", 0xC0C0C0, 0xFFFFFF, 0x8D8D8E);
    row("yellow on white", 0xFFFF00, 0xFFFFFF, 0x999910);
    row("near-white on white", 0xFFFFE0, 0xFFFFFF, 0x959687);
    row("dark grey on darker", 0x404040, 0x202020, 0x6A6A6A);
    // Equal thumb and track.
    row("equal, dark", 0x101010, 0x101010, 0x606060);
    row("equal, grey", 0x808080, 0x808080, 0x36373A);
    row("equal, light", 0xEFEFEF, 0xEFEFEF, 0x89898B);
    // A see-through thumb is held solid, worked out from its opaque colour; an invisible one
    // stays invisible.
    QTest::newRow("half-transparent red on white")
        << QColor(0xFF, 0, 0, 0x80) << QColor(Qt::white) << QColor(0xB0, 0x0C, 0x0D);
    QTest::newRow("half-transparent steel blue on green")
        << QColor(0x33, 0x66, 0x99, 0x80) << QColor(0, 0xFF, 0) << QColor(0x61, 0x80, 0x9F);
    // Here the alpha is the point: zero goes in, and zero has to come out with the colour
    // unchanged.
    QTest::newRow("transparent") << QColor(0xFF, 0, 0, 0) << QColor(Qt::white)
                                 << QColor(0xFF, 0, 0, 0);
}

void TestHtmlView::heldThumbColour()
{
    QFETCH(QColor, thumb);
    QFETCH(QColor, track);
    QFETCH(QColor, held);
    // The function is called directly, without a page or a view. The other tests of held thumbs
    // see the same result through the painted bar.
    const QColor got = htmlview::heldThumbColour(thumb, track);
    // rgba() includes the alpha channel, so a held colour of the right tone but the wrong opacity
    // fails.
    QCOMPARE(got.rgba(), held.rgba());
}

void TestHtmlView::standardThumbHeldAndHovered_data()
{
    standardWidthRows();
}

// The standard bar's thumb, red on yellow, in the held colour only while held (dragged off the
// bar too); under the pointer it and the arrows keep their colours, and held they keep theirs.
void TestHtmlView::standardThumbHeldAndHovered()
{
    QFETCH(QString, width);
    QFETCH(int, thickness);
    // The page is larger than the 400 x 300 pane both ways, so both bars show. It overflows only
    // slightly in height, which makes the vertical thumb long enough for the row-by-row check
    // below.
    const auto view = showRedOnYellow(width, QStringLiteral("width: 900px; height: 400px"));
    QScrollBar *bar = view->verticalScrollBar();
    QCOMPARE(bar->width(), thickness * ScrollbarStyle::unit(view.get()));

    // The thumb's box before it is moved. The later positions are given relative to it, including
    // the one after the drag.
    const QRect thumb = testhelpers::thumbOf(bar);
    const QPoint centre = thumb.center();
    const QColor red(0xFF, 0, 0), held(0xB0, 0x0C, 0x0D);
    const int mid = bar->width() / 2;
    // Whether the up arrow shows in the thumb colour: a red pixel in its button's middle column.
    const auto arrowOf = [&](const QImage &image) {
        // Looks for one pure red pixel anywhere in the middle column of the top square. That is
        // enough to tell the arrow's colour without knowing the rows of its triangle, which differ
        // between the two widths.
        for (int y = bar->width() - 1; y >= 0; --y) {
            if (pixel(image, QPoint(mid, y)) == red)
                return true;
        }
        return false;
    };
    const auto grab = [bar] { return bar->grab().toImage().convertToFormat(QImage::Format_RGB32); };

    const QImage rest = grab();
    QCOMPARE(pixel(rest, centre), red);
    QVERIFY(arrowOf(rest));

    QTest::mouseMove(bar, centre);
    // Lets the bar handle the pointer's arrival and repaint before the picture is taken.
    QApplication::processEvents();
    const QImage hovered = grab();
    QCOMPARE(pixel(hovered, centre), red);
    QVERIFY(arrowOf(hovered));

    QTest::mousePress(bar, Qt::LeftButton, {}, centre);
    const QImage pressed = grab();
    // Dragged down and off the bar, the thumb follows and is still held, as in Chromium.
    const QPoint offTheBar(-50, centre.y() + 10);
    QTest::mouseMove(bar, offTheBar);
    QApplication::processEvents();
    const QImage dragged = grab();
    // Read while the button is still down, because it belongs to the dragged state.
    const int draggedTo = bar->sliderPosition();
    QTest::mouseRelease(bar, Qt::LeftButton, {}, offTheBar);

    // The comparisons come after the release. A failing QCOMPARE returns from the test at once,
    // which would otherwise leave the mouse button pressed for the tests that follow.
    QCOMPARE(pixel(pressed, centre), held);
    QVERIFY(arrowOf(pressed));
    // The whole body is the held colour; only the rounded ends blend it into the track.
    QVERIFY(thumb.height() > 3 * bar->width());
    // Leaves out one bar width at each end, which covers the rounded part, and checks the
    // remaining rows for the pure held colour.
    for (int y = thumb.top() + bar->width(); y <= thumb.bottom() - bar->width(); ++y)
        QCOMPARE(pixel(pressed, QPoint(mid, y)), held);
    QVERIFY(draggedTo > 0);
    // The pointer went down 10 rows, so the pixel that was at the thumb's centre is now looked for
    // 10 rows lower.
    QCOMPARE(pixel(dragged, centre + QPoint(0, 10)), held);

    // Released, back at the top: the thumb colour again.
    bar->setValue(0);
    QApplication::processEvents();
    QCOMPARE(pixel(grab(), centre), red);
}

void TestHtmlView::shortestStandardThumb_data()
{
    standardWidthRows();
}

// On a very long page the standard thumb keeps Chromium's shortest length (read from its
// rendering of a page 100,000 pixels high).
void TestHtmlView::shortestStandardThumb()
{
    QFETCH(QString, width);
    QFETCH(int, shortest);
    const int length = shortest;
    // The 100,000-pixel height makes the proportional length less than a pixel. No width is given,
    // so the page overflows downwards only.
    const auto view = showRedOnYellow(width, QStringLiteral("height: 100000px"));
    QScrollBar *bar = view->verticalScrollBar();
    // Checks the geometry the bar works with. The samples that follow check that the painted thumb
    // has the same length.
    QCOMPARE(testhelpers::thumbOf(bar).height(), length * ScrollbarStyle::unit(view.get()));
    // The thumb is drawn at that length: red in its middle (its ends are rounded), the yellow
    // track in the row below it.
    const QImage picture = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint top = testhelpers::thumbOf(bar).topLeft();
    const int x = bar->width() / 2;
    QCOMPARE(pixel(picture, QPoint(x, top.y() + length / 2)), QColor(0xFF, 0, 0));
    // A thumb 17 rows long covers the rows top to top + 16, so top + 17 is the first row of track.
    QCOMPARE(pixel(picture, QPoint(x, top.y() + length)), QColor(0xFF, 0xFF, 0));
}

// Each row pairs sample points with the colours read there, in the same order, and the two lists
// must have the same length.
void TestHtmlView::webkitBarAsChromiumDrawsIt_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<int>("thumbLength");
    // Pixels of the vertical bar (x, y in the bar) and their colours, read from Chromium's
    // rendering of the same page.
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<QColor>>("colours");
    const QColor thumb(0x33, 0x66, 0x99), track(0xFF, 0xFF, 0);
    // The bar is 120 - 16 = 104 pixels long and shows 104 of 300 rows, so the thumb is 104 x 104 /
    // 300 = 36.05, rounded to 36. Row 35 is its last one, and row 36 is track.
    QTest::newRow("square thumb") << 0 << 300 << 36
                                  << QList<QPoint> { { 0, 0 }, { 15, 35 }, { 8, 36 } }
                                  << QList<QColor> { thumb, thumb, track };
    // The visible share of this page would give a tenth of a pixel, so the minimum of 17 applies:
    // rows 0 to 16 are thumb.
    QTest::newRow("shortest thumb") << 0 << 100000 << 17 << QList<QPoint> { { 0, 16 }, { 0, 17 } }
                                    << QList<QColor> { thumb, track };
    // The corner pixels are pure track, and the ones next to them are blends. The points (1, 0)
    // and (14, 35) are the same place on opposite corners, so they share one colour.
    QTest::newRow("radius 4") << 4 << 300 << 36
                              << QList<QPoint> { { 0, 0 }, { 1, 0 },  { 2, 0 },   { 3, 0 },
                                                 { 0, 1 }, { 15, 0 }, { 14, 35 }, { 4, 4 } }
                              << QList<QColor> { track,
                                                 QColor(0xC2D12E),
                                                 QColor(0x628975),
                                                 QColor(0x3F6F8F),
                                                 QColor(0xBFCF30),
                                                 track,
                                                 QColor(0xC2D12E),
                                                 thumb };
    QTest::newRow("radius 8") << 8 << 300 << 36
                              << QList<QPoint> { { 3, 0 }, { 4, 0 },  { 5, 0 },  { 7, 0 },
                                                 { 0, 5 }, { 15, 4 }, { 15, 31 } }
                              << QList<QColor> { track,
                                                 QColor(0xD2DD22),
                                                 QColor(0x84A35C),
                                                 QColor(0x42718D),
                                                 QColor(0x85A35B),
                                                 QColor(0xD9E31C),
                                                 QColor(0xE2E916) };
}

// A page whose ::-webkit-scrollbar rules apply to the root gets the bar Chromium draws for them:
// no arrow buttons, the track the whole length, the thumb as wide as the bar, as long as the
// visible share (17 pixels at least), its rounded ends antialiased as Chromium's, and the
// corner, which no rule styles, white.
void TestHtmlView::webkitBarAsChromiumDrawsIt()
{
    QFETCH(int, radius);
    QFETCH(int, pageHeight);
    QFETCH(int, thumbLength);
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<QColor>, colours);
    const QString path = m_dir.filePath(QStringLiteral("webkit.html"));
    // The 700-pixel width brings out the horizontal bar too. It shortens the vertical bar to 104
    // pixels and creates the corner checked at the end.
    writeFile(path,
              QStringLiteral("<!DOCTYPE html><html><head><style>"
                             "::-webkit-scrollbar{width: 16px; height: 16px; background: #FFFF00;}"
                             "::-webkit-scrollbar-thumb{background: #336699; border-radius: %1px;}"
                             "</style></head><body style=\"margin: 0\">"
                             "<div style=\"width: 700px; height: %2px\"></div></body></html>")
                  .arg(radius)
                  .arg(pageHeight)
                  .toUtf8());
    // The second size is the frame, 2 pixels on each side, so the pane itself is 400 x 120.
    const auto view = makeView(QSize(400, 120) + QSize(4, 4));
    show(*view, path);
    QScrollBar *bar = view->verticalScrollBar();
    QCOMPARE(bar->width(), 16);
    QCOMPARE(bar->height(), 120 - 16);
    const QImage image = bar->grab().toImage();
    const QColor thumb(0x33, 0x66, 0x99);
    const QColor track(0xFF, 0xFF, 0);
    int length = 0;
    // Counts down the middle column from the top until the first pure track pixel. The bounds
    // check comes first, so a bar without track ends the loop at the image's height and fails the
    // comparison below.
    while (length < image.height() && image.pixelColor(8, length) != track)
        ++length;
    QCOMPARE(length, thumbLength);
    // Where the thumb's ends are antialiased Chromium works with a coverage finer than the 8
    // bits the pane holds, and a channel may be a level off.
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QColor a = image.pixelColor(points[i]), b = colours[i];
        // A pixel expected in one of the page's two colours must match exactly. A blend may be one
        // level off in a channel.
        const bool exact = b == thumb || b == track;
        // The largest difference over the three channels, so one bad channel cannot be hidden by
        // two good ones.
        const int apart = std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                     std::abs(a.blue() - b.blue()) });
        QVERIFY2(apart <= (exact ? 0 : 1),
                 qPrintable(QStringLiteral("(%1,%2): %3, Chromium %4")
                                .arg(points[i].x())
                                .arg(points[i].y())
                                .arg(a.name(), b.name())));
    }
    const QRect v = geometryIn(bar, view.get());
    QCOMPARE(view->grab().toImage().pixelColor(v.bottomLeft() + QPoint(4, 4)), QColor(Qt::white));
}

namespace {

// A colour no page below uses: whatever keeps it was never painted.
constexpr QRgb unpainted = qRgb(0xFE, 0x01, 0xFD);

// The pane (frame left out) drawn into a picture filled with the unpainted colour beforehand,
// with nothing of the widgets' own backgrounds: only what the view and its bars paint.
QImage paneOnUnpainted(HtmlView &view)
{
    // Four pixels less than the view in each direction, which leaves out the frame. Coordinates in
    // this picture are therefore the pane's own, bars included, as they are in the tables that use
    // it.
    QImage image(view.size() - QSize(4, 4), QImage::Format_RGB32);
    image.fill(unpainted);
    // The source region starts inside the frame and lands at the picture's top left. Passing
    // DrawChildren without DrawWindowBackground keeps Qt from filling in backgrounds, so a spot
    // the view or a bar forgot keeps the marker colour.
    view.render(&image, QPoint(), QRegion(2, 2, image.width(), image.height()),
                QWidget::DrawChildren);
    return image;
}

} // namespace

void TestHtmlView::seeThroughBarPartsShowTheCanvas_data()
{
    QTest::addColumn<QString>("css");
    // Points of a 300 x 200 pane and their colours in Chromium's rendering of the same page: a
    // thumb near the top of the vertical bar, its track further down, the horizontal thumb, its
    // track, the corner.
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<QColor>>("colours");
    // Works out the five sample points for a given bar thickness. With 12 they are (294, 30),
    // (294, 80), (30, 194), (258, 199) and (299, 199).
    const auto at = [](int bar) {
        return QList<QPoint> { { 300 - bar / 2, 30 },
                               { 300 - bar / 2, 80 },
                               { 30, 200 - bar / 2 },
                               { 300 - bar - 30, 199 },
                               { 299, 199 } };
    };
    // The thumb is red at half strength over the root's #00AA00, giving 128, 85, 0. The
    // transparent track shows the root's green as it is, and the corner, which has no rule here,
    // is white.
    QTest::newRow("transparent track, translucent thumb")
        << QStringLiteral("::-webkit-scrollbar{width:12px;height:12px}"
                          "::-webkit-scrollbar-thumb{background:rgba(255,0,0,.5)}"
                          "::-webkit-scrollbar-track{background:transparent}"
                          "html{background:#00aa00}")
        << at(12) << QList<QColor> { 0x805500, 0x00aa00, 0x805500, 0x00aa00, 0xffffff };
    // The root has no background, so the body's fills the canvas and shows under the bars. On the
    // red channel the half-transparent thumb gives (51 + 18) / 2 = 34.5, rounded to 35, which is
    // 0x23.
    QTest::newRow("body's background under the bars")
        << QStringLiteral("::-webkit-scrollbar{width:12px;height:12px}"
                          "::-webkit-scrollbar-thumb{background:rgba(51,102,153,.5)}"
                          "body{background:#123456}")
        << at(12) << QList<QColor> { 0x234d78, 0x123456, 0x234d78, 0x123456, 0xffffff };
    // Two layers add up here. The bar's quarter blue over #FFCC00 gives #BF9940, and the half
    // black thumb on top of that gives #5F4C20. The corner lies directly on the root's background,
    // without the bar's blue in between.
    QTest::newRow("translucent bar, thumb and corner")
        << QStringLiteral("::-webkit-scrollbar{width:14px;height:14px;"
                          "background:rgba(0,0,255,.25)}"
                          "::-webkit-scrollbar-thumb{background:rgba(0,0,0,.5);border-radius:7px}"
                          "::-webkit-scrollbar-corner{background:rgba(255,0,0,.5)}"
                          "html{background:#ffcc00}")
        << at(14) << QList<QColor> { 0x5f4c20, 0xbf9940, 0x5f4c20, 0xbf9940, 0xff6600 };
    QTest::newRow("standard bar, transparent track")
        << QStringLiteral("html{scrollbar-color:#0000ff transparent;background:#808000}") << at(15)
        << QList<QColor> { 0x0000ff, 0x808000, 0x0000ff, 0x808000, 0x808000 };
    // Half blue over the root's green gives #007F80, and the half red thumb is then blended over
    // that result. The corner of a standard bar takes the track's colour, so it comes out as
    // #007F80 too.
    QTest::newRow("standard bar, translucent thumb and track")
        << QStringLiteral("html{scrollbar-color:rgba(255,0,0,.5) rgba(0,0,255,.5);"
                          "background:#00ff00}")
        << at(15) << QList<QColor> { 0x803f40, 0x007f80, 0x803f40, 0x007f80, 0x007f80 };
}

// Where a bar, its parts or the corner are see-through, the pane shows what Chromium shows
// beneath them, the root's background, blended over; no pixel of the bars keeps what was there
// before they were drawn.
void TestHtmlView::seeThroughBarPartsShowTheCanvas()
{
    QFETCH(QString, css);
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<QColor>, colours);
    const QString path = m_dir.filePath(QStringLiteral("see-through.html"));
    // The style under test follows the fixed margin rule and is placed in the page as it is. The
    // 600-pixel square overflows the pane both ways, so both bars and the corner are present.
    writeFile(path,
              QStringLiteral("<!DOCTYPE html><style>body{margin:0}%1</style><body>"
                             "<div style=\"width:600px;height:600px\"></div>")
                  .arg(css)
                  .toUtf8());
    const auto view = makeView(QSize(304, 204));
    show(*view, path);
    QVERIFY(view->verticalScrollBar()->isVisible());
    QVERIFY(view->horizontalScrollBar()->isVisible());
    const QImage image = paneOnUnpainted(*view);
    int left = 0;
    // Goes over the whole pane, page area included. A single pixel still in the marker colour
    // means that something was left unpainted.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            left += image.pixel(x, y) == unpainted;
    }
    QCOMPARE(left, 0);
    // Chromium rounds the alpha of rgba() where the pane's reader may truncate it: a level apart.
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QColor a = image.pixelColor(points[i]), b = colours[i];
        // The largest channel difference decides, and one level is allowed even where the expected
        // colour is not a blend.
        const int apart = std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                     std::abs(a.blue() - b.blue()) });
        QVERIFY2(apart <= 1,
                 qPrintable(QStringLiteral("(%1,%2): %3, Chromium %4")
                                .arg(points[i].x())
                                .arg(points[i].y())
                                .arg(a.name(), b.name())));
    }
}

void TestHtmlView::webkitPartsAsChromium_data()
{
    QTest::addColumn<QString>("css");
    // The two thicknesses are columns of their own, because the width rule sets the vertical bar
    // and the height rule the horizontal one, and a page may give them different values or leave
    // one out.
    QTest::addColumn<int>("vertical");   // the vertical bar's width
    QTest::addColumn<int>("horizontal"); // the horizontal bar's height
    // Points of a 300 x 200 pane and their colours in Chromium's rendering of the same page.
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<QColor>>("colours");
    const QColor red(0xFF, 0, 0), green(0, 0xFF, 0), blue(0, 0, 0xFF), white(Qt::white);
    // In a 300 x 200 pane the vertical bar covers columns 288 to 299 and the horizontal one rows
    // 192 to 199. The points at 30 hit the thumbs, and those at 100 and 200 hit the track beyond
    // them.
    QTest::newRow("track") << QStringLiteral("::-webkit-scrollbar{width:12px;height:8px}"
                                             "::-webkit-scrollbar-track{background:#0f0}"
                                             "::-webkit-scrollbar-thumb{background:#f00}")
                           << 12 << 8
                           << QList<QPoint> { { 294, 30 }, { 294, 100 }, { 30, 196 }, { 200, 196 } }
                           << QList<QColor> { red, green, red, green };
    // The bar, its track and the track pieces all have a colour of their own. The pieces lie on
    // top, so neither yellow nor green may show at the sampled points.
    QTest::newRow("track pieces over the track")
        << QStringLiteral("::-webkit-scrollbar{width:12px;height:8px;background:#ff0}"
                          "::-webkit-scrollbar-track{background:#0f0}"
                          "::-webkit-scrollbar-track-piece{background:#00f}"
                          "::-webkit-scrollbar-thumb{background:#f00}")
        << 12 << 8 << QList<QPoint> { { 294, 30 }, { 294, 100 }, { 30, 196 }, { 200, 196 } }
        << QList<QColor> { red, blue, red, blue };
    // The thumb is 188 x 188 / 600 = 58.9, so 59 rows long. Less 3 pixels of border on each side,
    // the colour covers columns 291 to 296 and rows 3 to 55, and the samples sit on both sides of
    // those limits.
    QTest::newRow("inset thumb: a transparent border, the colour inside it")
        << QStringLiteral("::-webkit-scrollbar{width:12px;height:12px}"
                          "::-webkit-scrollbar-thumb{background:#f00;border:3px solid transparent;"
                          "background-clip:padding-box}")
        << 12 << 12 << QList<QPoint> { { 290, 30 }, { 291, 30 }, { 296, 30 }, { 297, 30 },
                                       { 293, 2 },  { 293, 3 },  { 293, 55 }, { 293, 56 } }
        << QList<QColor> { white, red, red, white, white, red, red, white };
    // The same 59-row thumb with its border painted: rows 0 and 1 are blue, row 58 is blue again,
    // and row 59 is the first one past the thumb.
    QTest::newRow("bordered thumb")
        << QStringLiteral("::-webkit-scrollbar{width:12px;height:12px}"
                          "::-webkit-scrollbar-thumb{background:#f00;border:2px solid #00f}")
        << 12 << 12 << QList<QPoint> { { 289, 20 }, { 290, 20 }, { 297, 20 }, { 298, 20 },
                                       { 293, 1 },  { 293, 2 },  { 293, 58 }, { 293, 59 } }
        << QList<QColor> { blue, red, red, blue, blue, red, blue, white };
    // A rule for one orientation must not reach the other bar. The vertical bar has no background
    // rule that applies to it, so white shows beside its thumb, while the horizontal one is green.
    QTest::newRow(":vertical and :horizontal")
        << QStringLiteral("::-webkit-scrollbar{width:12px;height:12px}"
                          "::-webkit-scrollbar-thumb:vertical{background:#f00}"
                          "::-webkit-scrollbar-thumb:horizontal{background:#00f}"
                          "::-webkit-scrollbar:horizontal{background:#0f0}")
        << 12 << 12 << QList<QPoint> { { 294, 30 }, { 294, 100 }, { 30, 194 }, { 200, 194 } }
        << QList<QColor> { red, white, blue, green };
    // The viewport shrinks by these same amounts. A height that is not given falls back to 15
    // pixels and does not take over the width.
    QTest::newRow("no height: the browser's 15 pixels")
        << QStringLiteral("::-webkit-scrollbar{width:10px}"
                          "::-webkit-scrollbar-thumb{background:#f00}")
        << 10 << 15 << QList<QPoint> { { 295, 30 }, { 295, 100 }, { 30, 192 }, { 200, 192 } }
        << QList<QColor> { red, white, red, white };
    // A thumb's min-height and min-width make it longer than the visible share (51 and 139
    // pixels here) on the vertical and the horizontal bar.
    QTest::newRow("the thumb's minimum length")
        << QStringLiteral("::-webkit-scrollbar{width:12px;height:12px;background:#ff0}"
                          "::-webkit-scrollbar-thumb{background:#f00;min-height:70px;"
                          "min-width:150px}")
        << 12 << 12 << QList<QPoint> { { 294, 69 }, { 294, 70 }, { 149, 194 }, { 150, 194 } }
        << QList<QColor> { red, QColor(0xFF, 0xFF, 0), red, QColor(0xFF, 0xFF, 0) };
    // Buttons: flat boxes without a glyph; the track and the thumb between them.
    const QColor yellow(0xFF, 0xFF, 0), black(Qt::black), page(0xDD, 0xEE, 0xFF);
    // The common start of the button rows. The page, the bar and the thumb have three different
    // colours, so a sample tells at once which of them is seen.
    const QString bar = QStringLiteral("html{background:#def}"
                                       "::-webkit-scrollbar{width:12px;height:12px;background:#ff0}"
                                       "::-webkit-scrollbar-thumb{background:#f00}");
    // Two 15-pixel buttons leave 188 - 30 = 158 rows of track. The thumb takes 158 x 188 / 600 =
    // 49.5, rounded to 50, so it runs from row 15 to row 64. The last button starts at row 173.
    QTest::newRow("buttons of a colour only: 15 pixels, at Chromium's places")
        << bar + "::-webkit-scrollbar-button{background:#00f}" << 12 << 12
        << QList<QPoint> { { 294, 14 },  { 294, 15 },  { 294, 64 },  { 294, 65 },
                           { 294, 172 }, { 294, 173 }, { 14, 194 },  { 15, 194 },
                           { 138, 194 }, { 139, 194 }, { 272, 194 }, { 273, 194 } }
        << QList<QColor> { blue, red, red, yellow, yellow, blue,
                           blue, red, red, yellow, yellow, blue };
    // With 12-pixel buttons the track has 164 rows and the thumb 164 x 188 / 600 = 51.4, so 51:
    // rows 12 to 62. The closing button begins at row 176.
    QTest::newRow(":single-button")
        << bar
            + "::-webkit-scrollbar-button:single-button{display:block;width:12px;height:12px;"
              "background:#00f}"
        << 12 << 12 << QList<QPoint> { { 294, 11 },  { 294, 12 },  { 294, 62 },  { 294, 63 },
                                       { 294, 175 }, { 294, 176 }, { 11, 194 },  { 12, 194 },
                                       { 138, 194 }, { 139, 194 }, { 275, 194 }, { 276, 194 } }
        << QList<QColor> { blue, red, red, yellow, yellow, blue,
                           blue, red, red, yellow, yellow, blue };
    // Four 8-pixel buttons, two at each end, leave 156 rows. The thumb is 48.9, so 49 rows long,
    // from 16 to 64. At either end the forward button is the second of the pair and shows green.
    QTest::newRow("display: block, all four, the forward ones in their own colour")
        << bar
            + "::-webkit-scrollbar-button{display:block;height:8px;width:8px;background:#00f}"
              "::-webkit-scrollbar-button:increment{background:#0f0}"
        << 12 << 12
        << QList<QPoint> { { 294, 7 },  { 294, 8 },   { 294, 15 },  { 294, 16 },  { 294, 64 },
                           { 294, 65 }, { 294, 171 }, { 294, 172 }, { 294, 180 }, { 7, 194 },
                           { 8, 194 },  { 16, 194 },  { 139, 194 }, { 272, 194 }, { 287, 194 } }
        << QList<QColor> { blue,  green, green, red, red,    yellow, yellow, blue,
                           green, blue,  green, red, yellow, blue,   green };
    // On the vertical bar a button's length is its height, on the horizontal one its width. The
    // 25-pixel buttons leave 288 - 50 = 238 columns, and the thumb takes 114 of them, from 25 to
    // 138.
    QTest::newRow("lengths by orientation: height down, width across")
        << bar
            + "::-webkit-scrollbar-button:vertical{height:10px;background:#00f}"
              "::-webkit-scrollbar-button:horizontal{width:25px;background:#0f0}"
        << 12 << 12 << QList<QPoint> { { 294, 9 },   { 294, 10 },  { 294, 62 },  { 294, 63 },
                                       { 294, 177 }, { 294, 178 }, { 24, 194 },  { 25, 194 },
                                       { 138, 194 }, { 139, 194 }, { 262, 194 }, { 263, 194 } }
        << QList<QColor> { blue,  red, red, yellow, yellow, blue,
                           green, red, red, yellow, yellow, green };
    // The border counts within the 12 pixels: rows 0 and 1 are black, 2 to 9 blue, 10 and 11
    // black, and the thumb starts at row 12 as it would without a border.
    QTest::newRow("a bordered button")
        << bar
            + "::-webkit-scrollbar-button{width:12px;height:12px;background:#00f;"
              "border:2px solid #000}"
        << 12 << 12 << QList<QPoint> { { 294, 1 },   { 294, 2 },   { 294, 9 },   { 294, 10 },
                                       { 294, 12 },  { 294, 176 }, { 294, 177 }, { 294, 178 },
                                       { 294, 186 }, { 1, 194 },   { 2, 194 },   { 11, 194 } }
        << QList<QColor> { black, blue, blue,  black, red,  black,
                           black, blue, black, black, blue, black };
    // The buttons have a size and no colour, so they take up their 8 pixels while the page's
    // background shows through. The thumb must start at row 8 and not at the top.
    QTest::newRow("see-through buttons")
        << QStringLiteral("html{background:#def}::-webkit-scrollbar{width:12px;height:12px}"
                          "::-webkit-scrollbar-thumb{background:#f00}"
                          "::-webkit-scrollbar-button{height:8px;width:8px}")
        << 12 << 12
        << QList<QPoint> { { 294, 7 }, { 294, 8 }, { 294, 61 },  { 294, 62 }, { 294, 187 },
                           { 7, 194 }, { 8, 194 }, { 138, 194 }, { 139, 194 } }
        << QList<QColor> { page, red, red, page, page, page, red, red, page };
    // A rule with a width and nothing else: Chromium's see-through bar, the horizontal one 15
    // pixels high; the corner stays white.
    QTest::newRow("a width alone: see-through")
        << QStringLiteral("html{background:#def}::-webkit-scrollbar{width:12px}") << 12 << 15
        << QList<QPoint> { { 288, 0 },  { 294, 30 }, { 299, 184 },
                           { 30, 192 }, { 0, 199 },  { 299, 199 } }
        << QList<QColor> { page, page, page, page, page, white };
}

// The parts of the ::-webkit-scrollbar rules authors style, as Chromium draws them: the track
// and its pieces, a thumb inset in a transparent border or framed by a coloured one, rules for one
// bar only, and the horizontal bar's own height.
void TestHtmlView::webkitPartsAsChromium()
{
    QFETCH(QString, css);
    QFETCH(int, vertical);
    QFETCH(int, horizontal);
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<QColor>, colours);
    const QString path = m_dir.filePath(QStringLiteral("webkit-parts.html"));
    writeFile(path,
              QStringLiteral("<!DOCTYPE html><style>body{margin:0}%1</style><body>"
                             "<div style=\"width:600px;height:600px\"></div>")
                  .arg(css)
                  .toUtf8());
    const auto view = makeView(QSize(304, 204));
    // The tables hold device pixels read at 96 dpi. At another unit the bars would be scaled and
    // the positions would no longer match, so the row is skipped and not failed.
    if (ScrollbarStyle::unit(view.get()) != 1)
        QSKIP("Chromium's pixels were read at 96 dpi");
    show(*view, path);
    QCOMPARE(view->verticalScrollBar()->width(), vertical);
    QCOMPARE(view->horizontalScrollBar()->height(), horizontal);
    // The page gets what the two bars leave. This catches a bar that is painted at the right
    // thickness while the layout reserves another.
    QCOMPARE(view->viewport()->size(), QSize(300 - vertical, 200 - horizontal));
    const QImage image = paneOnUnpainted(*view);
    for (qsizetype i = 0; i < points.size(); ++i) {
        // No tolerance here: the colours in this table are plain ones and not antialiased blends.
        QVERIFY2(image.pixelColor(points[i]) == colours[i],
                 qPrintable(QStringLiteral("(%1,%2): %3, Chromium %4")
                                .arg(points[i].x())
                                .arg(points[i].y())
                                .arg(image.pixelColor(points[i]).name(), colours[i].name())));
    }
}

void TestHtmlView::webkitThumbEdgesAsChromium_data()
{
    // The points sit on the curved ends, where a pixel is covered partly. Each radius and inset
    // has its own pattern of blends.
    QTest::addColumn<QString>("css");
    // Pixels at the rounded ends of the thumbs or tracks of a 300 x 200 pane, and their colours in
    // Chromium's rendering of the same page.
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<QColor>>("colours");
    // The radius is half the width, so the end is a half circle and mirrors around the bar's
    // middle: columns 291 and 296 share one value, as do 292 and 295.
    QTest::newRow("12 px, radius 6")
        << QStringLiteral("::-webkit-scrollbar{width:12px;height:12px;background:#eef5ea}::-webkit-"
                          "scrollbar-thumb{background:#6a994e;border-radius:6px}")
        << QList<QPoint> { { 291, 0 }, { 292, 0 }, { 293, 0 }, { 294, 0 }, { 295, 0 },
                           { 296, 0 }, { 289, 1 }, { 290, 1 }, { 297, 1 }, { 298, 1 },
                           { 289, 2 }, { 298, 2 }, { 288, 3 }, { 299, 3 } }
        << QList<QColor> { 0xbdd3b0, 0x95b680, 0x78a25e, 0x78a25e, 0x95b680, 0xbdd3b0, 0xdeead6,
                           0x8fb278, 0x8fb278, 0xdeead6, 0x88ae72, 0x89af72, 0xbbd2ae, 0xbbd2ae };
    // A 14-pixel thumb with 3 pixels of border colours columns 289 to 296. Inside the border the
    // radius of 7 shrinks to 7 - 3 = 4, half of the 8 coloured columns, so the ends come out fully
    // round.
    QTest::newRow("inset: a transparent border, clipped to the padding box")
        << QStringLiteral("::-webkit-scrollbar{width:14px;height:14px}::-webkit-scrollbar-track{"
                          "background:#f1f1f1}::-webkit-scrollbar-thumb{background:#a8a8a8;border:"
                          "3px solid transparent;border-radius:7px;background-clip:padding-box}")
        << QList<QPoint> { { 290, 3 }, { 291, 3 }, { 294, 3 }, { 295, 3 }, { 289, 4 },
                           { 296, 4 }, { 289, 5 }, { 296, 5 }, { 3, 190 }, { 3, 191 },
                           { 3, 194 }, { 3, 195 }, { 4, 189 }, { 4, 196 } }
        << QList<QColor> { 0xdbdbdb, 0xb9b9b9, 0xb9b9b9, 0xdbdbdb, 0xdadada, 0xdadada, 0xb8b8b8,
                           0xb8b8b8, 0xdadada, 0xb8b8b8, 0xb8b8b8, 0xdadada, 0xdbdbdb, 0xdbdbdb };
    // By the CSS rule that radii must fit their box, 20 is scaled down to 8 on a 16-pixel bar. The
    // 4-pixel border then leaves a radius of 4 on the coloured columns 288 to 295.
    QTest::newRow("inset, a radius larger than the bar")
        << QStringLiteral("::-webkit-scrollbar{width:16px;height:8px;background:#fff}::-webkit-"
                          "scrollbar-thumb{background:#336699;border:4px solid "
                          "transparent;border-radius:20px;background-clip:padding-box}")
        << QList<QPoint> { { 289, 4 }, { 290, 4 }, { 291, 4 }, { 292, 4 }, { 293, 4 }, { 294, 4 },
                           { 288, 5 }, { 295, 5 }, { 288, 6 }, { 295, 6 }, { 288, 7 }, { 295, 7 } }
        << QList<QColor> { 0xc2d1e1, 0x6289b0, 0x3f6f9f, 0x3f6f9f, 0x6289b0, 0xc2d1e1,
                           0xbfcfdf, 0xbfcfdf, 0x5f87af, 0x5f87af, 0x3f6f9f, 0x3f6f9f };
    // Without the clip the background colour also fills the area under the transparent border. The
    // rounding is therefore that of the whole 14-pixel thumb, starting at row 0 and not at row 3.
    QTest::newRow("a transparent border not clipped")
        << QStringLiteral(
               "::-webkit-scrollbar{width:14px;height:14px;background:#ff0}::-webkit-scrollbar-"
               "thumb{background:#f00;border:3px solid transparent;border-radius:7px}")
        << QList<QPoint> { { 289, 0 }, { 290, 0 }, { 291, 0 }, { 292, 0 }, { 293, 0 },
                           { 294, 0 }, { 295, 0 }, { 296, 0 }, { 287, 2 }, { 286, 3 },
                           { 287, 3 }, { 299, 3 }, { 286, 4 }, { 299, 4 } }
        << QList<QColor> { 0xffef00, 0xff7e00, 0xff4600, 0xff1600, 0xff1600, 0xff4600, 0xff7e00,
                           0xffef00, 0xffb800, 0xffee00, 0xff1900, 0xffed00, 0xff8f00, 0xff8f00 };
    QTest::newRow("20 px, radius 10")
        << QStringLiteral("::-webkit-scrollbar{width:20px;height:20px;background:#fff}::-webkit-"
                          "scrollbar-thumb{background:#555;border-radius:10px}")
        << QList<QPoint> { { 286, 0 }, { 287, 0 }, { 288, 0 }, { 289, 0 }, { 290, 0 },
                           { 291, 0 }, { 292, 0 }, { 293, 0 }, { 284, 1 }, { 295, 1 },
                           { 283, 2 }, { 284, 2 }, { 295, 2 }, { 296, 2 } }
        << QList<QColor> { 0xcccccc, 0xa7a7a7, 0x868686, 0x656565, 0x656565, 0x878787, 0xa8a8a8,
                           0xcccccc, 0xe8e8e8, 0xe8e8e8, 0xbcbcbc, 0x5d5d5d, 0x5d5d5d, 0xbdbdbd };
    // Less 5 pixels on each side, the colour covers columns 287 to 294 with a radius of 9 - 5 = 4.
    // The last two points check the same curve on the horizontal thumb.
    QTest::newRow("18 px inset by 5, radius 9")
        << QStringLiteral("::-webkit-scrollbar{width:18px;height:18px;background:#e8e8e8}::-webkit-"
                          "scrollbar-thumb{background:#3a6ea5;border:5px solid "
                          "transparent;border-radius:9px;background-clip:padding-box}")
        << QList<QPoint> { { 288, 5 }, { 289, 5 }, { 290, 5 }, { 291, 5 }, { 292, 5 },
                           { 293, 5 }, { 287, 6 }, { 294, 6 }, { 287, 7 }, { 294, 7 },
                           { 287, 8 }, { 294, 8 }, { 5, 188 }, { 5, 189 } }
        << QList<QColor> { 0xb4c4d4, 0x628ab4, 0x4576a9, 0x4576a9, 0x628ab4, 0xb4c4d4, 0xb1c1d3,
                           0xb1c1d3, 0x6088b3, 0x6088b3, 0x4475a9, 0x4475a9, 0xb1c1d3, 0x6088b3 };
    // Coverage and the colour's own alpha work together here. Even at (292, 5), inside the thumb,
    // the result is a blend with the bar's background.
    QTest::newRow("a see-through thumb, radius 6")
        << QStringLiteral("::-webkit-scrollbar{width:12px;height:12px;background:#eef5ea}::-webkit-"
                          "scrollbar-thumb{background:rgba(0,0,80,.4);border-radius:6px}")
        << QList<QPoint> { { 291, 0 }, { 292, 0 }, { 293, 0 }, { 289, 1 }, { 290, 1 }, { 289, 2 },
                           { 288, 3 }, { 299, 3 }, { 288, 4 }, { 288, 5 }, { 292, 5 } }
        << QList<QColor> { 0xcbd1d3, 0xadb2bf, 0x999db2, 0xe2e9e3, 0xa9aebd, 0xa5aaba,
                           0xc9cfd2, 0xc9cfd2, 0xaaafbe, 0x989cb2, 0x8f93ac };
    // Rounded by 50 %: ellipses over the whole length, the bar's background left around them.
    QTest::newRow("track and thumb rounded by a percentage")
        << QStringLiteral("::-webkit-scrollbar{width:10px;height:10px;background:#fff}::-webkit-"
                          "scrollbar-track{background:#f0ebe3;border-radius:50%}::-webkit-"
                          "scrollbar-thumb{background:#b08968;border-radius:50%}")
        << QList<QPoint> { { 290, 0 },   { 299, 0 },   { 290, 5 },  { 290, 186 }, { 0, 190 },
                           { 287, 199 }, { 293, 20 },  { 291, 30 }, { 298, 30 },  { 292, 100 },
                           { 20, 192 },  { 100, 195 }, { 250, 192 } }
        << QList<QColor> { 0xffffff, 0xffffff, 0xffffff, 0xffffff, 0xffffff, 0xffffff, 0xb08968,
                           0xb08968, 0xb08968, 0xf0ebe3, 0xb08968, 0xb08968, 0xf0ebe3 };
    // A rounded track's far ends, where no thumb covers them.
    QTest::newRow("a rounded track")
        << QStringLiteral("html{background:#def}::-webkit-scrollbar{width:12px;height:10px}::-"
                          "webkit-scrollbar-track{background:#0a0;border-radius:6px}::-webkit-"
                          "scrollbar-thumb{background:#f00;border-radius:6px}")
        << QList<QPoint> { { 288, 184 }, { 299, 184 }, { 288, 186 }, { 299, 186 },
                           { 298, 187 }, { 289, 188 }, { 290, 188 }, { 297, 188 },
                           { 286, 192 }, { 286, 197 }, { 286, 198 }, { 287, 191 },
                           { 287, 192 }, { 287, 194 }, { 287, 195 }, { 287, 197 } }
        << QList<QColor> { 0x14b017, 0x14b017, 0x97d8af, 0x97d8af, 0x45bf4f, 0xbbe3d8,
                           0x06ac07, 0x0bae0c, 0x02aa02, 0x02aa02, 0x6ecc7f, 0xdaedfc,
                           0xa3dcbc, 0x14b017, 0x14b017, 0xa5ddbf };
    // The pixels outside the track's rounded corners show the bar's background, #333333, and the
    // points run through the curve from almost pure track to that colour.
    QTest::newRow("a rounded track on the bar's background")
        << QStringLiteral(
               "::-webkit-scrollbar{width:14px;height:14px;background:#333}::-webkit-scrollbar-"
               "track{background:#ccc;border-radius:4px}::-webkit-scrollbar-thumb{background:#f00}")
        << QList<QPoint> { { 286, 182 }, { 299, 182 }, { 286, 183 }, { 299, 183 },
                           { 286, 184 }, { 299, 184 }, { 286, 185 }, { 287, 185 },
                           { 285, 186 }, { 285, 187 }, { 285, 188 }, { 285, 189 },
                           { 285, 196 }, { 285, 197 }, { 285, 198 }, { 285, 199 } }
        << QList<QColor> { 0xc3c3c3, 0xc3c3c3, 0xaaaaaa, 0xaaaaaa, 0x636363, 0x636363,
                           0x333333, 0x606060, 0x333333, 0x636363, 0xaaaaaa, 0xc3c3c3,
                           0xc3c3c3, 0xaaaaaa, 0x636363, 0x333333 };
}

// The antialiased pixels at a rounded thumb's or track's ends, as Chromium covers them: at the
// widths authors write, and on a thumb inset by a transparent border (only its padding box
// coloured, with what is left of the radius; or the whole thumb where the colour is not
// clipped).
void TestHtmlView::webkitThumbEdgesAsChromium()
{
    QFETCH(QString, css);
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<QColor>, colours);
    const QString path = m_dir.filePath(QStringLiteral("webkit-edges.html"));
    writeFile(path,
              QStringLiteral("<!DOCTYPE html><style>body{margin:0}%1</style><body>"
                             "<div style=\"width:600px;height:600px\"></div>")
                  .arg(css)
                  .toUtf8());
    const auto view = makeView(QSize(304, 204));
    if (ScrollbarStyle::unit(view.get()) != 1)
        QSKIP("Chromium's pixels were read at 96 dpi");
    show(*view, path);
    const QImage image = paneOnUnpainted(*view);
    // Chromium's coverage is finer than the 8 bits the pane holds: a channel may be a level off.
    for (qsizetype i = 0; i < points.size(); ++i) {
        // The largest channel difference is allowed to be one level, and no point is treated as
        // exact.
        const QColor a = image.pixelColor(points[i]), b = colours[i];
        const int apart = std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                     std::abs(a.blue() - b.blue()) });
        QVERIFY2(apart <= 1,
                 qPrintable(QStringLiteral("(%1,%2): %3, Chromium %4")
                                .arg(points[i].x())
                                .arg(points[i].y())
                                .arg(a.name(), b.name())));
    }
}

void TestHtmlView::webkitStatesAsChromium_data()
{
    QTest::addColumn<QString>("css");
    // Where the pointer is on the vertical bar of a 300 x 200 pane (in the bar), and whether the
    // button is held there.
    QTest::addColumn<QPoint>("pointer");
    // A held row presses at the pointer's position after moving there. The other rows only hover.
    QTest::addColumn<bool>("held");
    // Points of the pane and their colours in Chromium's rendering in the same state.
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<QColor>>("colours");
    // Each set of rules below starts from this one and adds the states of one part. Three tones
    // mark the states: the full colour at rest, half of it under the pointer and a quarter while
    // held.
    const QString bar = QStringLiteral("::-webkit-scrollbar{width:12px;height:12px;background:#ff0}"
                                       "::-webkit-scrollbar-thumb{background:#f00}");
    const QString track = bar
        + "::-webkit-scrollbar-track{background:#0f0}::-webkit-scrollbar-track:hover{"
          "background:#080}::-webkit-scrollbar-track:active{background:#040}";
    const QString whole = bar
        + "::-webkit-scrollbar:hover{background:#880}::-webkit-scrollbar:active{background:#440}";
    const QString pieces = bar
        + "::-webkit-scrollbar-track-piece{background:#0f0}::-webkit-scrollbar-track-piece:hover{"
          "background:#080}::-webkit-scrollbar-track-piece:active{background:#040}";
    const QString buttons = bar
        + "::-webkit-scrollbar-button{height:12px;width:12px;background:#00f}"
          "::-webkit-scrollbar-button:hover{background:#008}"
          "::-webkit-scrollbar-button:active{background:#004}";
    const QString thumb = bar
        + "::-webkit-scrollbar-track{background:#0f0}::-webkit-scrollbar-thumb:hover{background:"
          "#800}::-webkit-scrollbar-thumb:active{background:#400}"
          "::-webkit-scrollbar-corner{background:#0ff}::-webkit-scrollbar-corner:hover{background:"
          "#088}";
    // In the bar's own coordinates. Without buttons the 59-row thumb covers rows 0 to 58, so 30 is
    // on it and 170 far below. The last point is used with 12-pixel buttons, where rows 0 to 11
    // are the first button.
    const QPoint onThumb(6, 30), onTrack(6, 170), onButton(6, 5);
    // The thumb, the vertical track low down, the horizontal bar's track.
    const QList<QPoint> at { { 294, 30 }, { 294, 170 }, { 150, 194 } };
    const QColor red(0xFF, 0, 0), green(0, 0xFF, 0), yellow(0xFF, 0xFF, 0);
    // The track reacts although the pointer is over the thumb lying on it. The horizontal bar's
    // track, the third sample, must stay as it is, because the pointer is not on that bar.
    QTest::newRow("track, over the thumb")
        << track << onThumb << false << at << QList<QColor> { red, 0x008800, green };
    QTest::newRow("track, over itself")
        << track << onTrack << false << at << QList<QColor> { red, 0x008800, green };
    QTest::newRow("track, the thumb held")
        << track << onThumb << true << at << QList<QColor> { red, 0x004400, green };
    QTest::newRow("bar, over the thumb")
        << whole << onThumb << false << at << QList<QColor> { red, 0x888800, yellow };
    QTest::newRow("bar, the thumb held")
        << whole << onThumb << true << at << QList<QColor> { red, 0x444400, yellow };
    // The difference from the track: a piece does not react while the pointer is over the thumb,
    // so the lower sample keeps its resting green.
    QTest::newRow("pieces, over the thumb")
        << pieces << onThumb << false << at << QList<QColor> { red, green, green };
    QTest::newRow("pieces, over one")
        << pieces << onTrack << false << at << QList<QColor> { red, 0x008800, green };
    QTest::newRow("thumb, over the track")
        << thumb << onTrack << false << at << QList<QColor> { red, green, green };
    // The fourth point is in the corner. It has a :hover rule too, which must not take effect
    // while the pointer is on the thumb.
    QTest::newRow("thumb, over itself: the corner stays")
        << thumb << onThumb << false << (QList<QPoint>() << at << QPoint(296, 196))
        << QList<QColor> { 0x880000, green, green, 0x00ffff };
    QTest::newRow("thumb, held") << thumb << onThumb << true << at
                                 << QList<QColor> { 0x440000, green, green };
    QTest::newRow("buttons, over the first")
        << buttons << onButton << false << QList<QPoint> { { 294, 5 }, { 294, 30 }, { 294, 170 } }
        << QList<QColor> { 0x000088, red, yellow };
    // The bar is 188 pixels long, so its last 12-pixel button covers rows 176 to 187 and the
    // pointer at 182 is on it. The first button stays as it was, while the bar behind takes its
    // :active colour.
    QTest::newRow("buttons, the last held: it and the bar in their active colours")
        << buttons
            + "::-webkit-scrollbar:active{background:#440}"
              "::-webkit-scrollbar-thumb:active{background:#400}"
        << QPoint(6, 182) << true << QList<QPoint> { { 294, 5 }, { 294, 182 }, { 294, 170 } }
        << QList<QColor> { 0x0000ff, 0x000044, 0x444400 };
    QTest::newRow("buttons, over the thumb")
        << buttons << onThumb << false << QList<QPoint> { { 294, 5 }, { 294, 30 }, { 294, 170 } }
        << QList<QColor> { 0x0000ff, red, yellow };
}

// The :hover and :active rules of the bar, its track and pieces, its thumb and its buttons, as
// Chromium applies them: the bar and the track while the pointer is anywhere over the bar or a
// part is held, a piece, the thumb or a button while the pointer is over it or it is held.
void TestHtmlView::webkitStatesAsChromium()
{
    QFETCH(QString, css);
    QFETCH(QPoint, pointer);
    QFETCH(bool, held);
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<QColor>, colours);
    const QString path = m_dir.filePath(QStringLiteral("webkit-states.html"));
    writeFile(path,
              QStringLiteral("<!DOCTYPE html><style>body{margin:0}%1</style><body>"
                             "<div style=\"width:600px;height:600px\"></div>")
                  .arg(css)
                  .toUtf8());
    const auto view = makeView(QSize(304, 204));
    if (ScrollbarStyle::unit(view.get()) != 1)
        QSKIP("Chromium's pixels were read at 96 dpi");
    show(*view, path);
    QScrollBar *bar = view->verticalScrollBar();
    QCOMPARE(bar->width(), 12);
    // Taken before the pointer touches the bar, for comparison with the picture at the very end.
    const QImage rest = paneOnUnpainted(*view);
    QTest::mouseMove(bar, pointer);
    QApplication::processEvents();
    // The picture has to be taken between the press and the release further down, while the
    // :active rules still hold.
    if (held)
        QTest::mousePress(bar, Qt::LeftButton, {}, pointer);
    QApplication::processEvents();
    const QImage image = paneOnUnpainted(*view);
    if (held)
        QTest::mouseRelease(bar, Qt::LeftButton, {}, pointer);
    for (qsizetype i = 0; i < points.size(); ++i) {
        QVERIFY2(image.pixelColor(points[i]) == colours[i],
                 qPrintable(QStringLiteral("(%1,%2): %3, Chromium %4")
                                .arg(points[i].x())
                                .arg(points[i].y())
                                .arg(image.pixelColor(points[i]).name(), colours[i].name())));
    }
    // At rest every part has its own colour again (back at the top, where a held button or
    // piece scrolled the page).
    bar->setValue(0);
    // Moving the pointer into the page takes it off the bar, so the :hover rules end.
    QTest::mouseMove(view->viewport(), QPoint(100, 100));
    QApplication::processEvents();
    // Compares the two pictures pixel for pixel, which would also show a state left behind on a
    // part that the table does not sample.
    QCOMPARE(paneOnUnpainted(*view), rest);
}

// Eleven combinations of rules at two pane sizes. The thickness alone tells most of the outcomes
// apart: 12 for the WebKit bar, 15 for the standard one, 10 for the thin one and 0 for none.
void TestHtmlView::webkitRulesTurnedOff_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QSize>("pane");
    // The vertical bar's thickness, and the colour Chromium shows on its track 20 pixels above
    // the pane's bottom, in the bar's middle.
    QTest::addColumn<int>("thickness");
    QTest::addColumn<QColor>("track");
    const QString rules
        = QStringLiteral("::-webkit-scrollbar{width:12px;height:12px;"
                         "background:#ff0}::-webkit-scrollbar-thumb{background:#f00}");
    const QColor yellow(0xFF, 0xFF, 0), cyan(0, 0xFF, 0xFF), thinTrack(0xFC, 0xFC, 0xFC);
    // Chromium leaves an element's WebKit rules aside once scrollbar-color or scrollbar-width
    // on it is other than auto; a value on body, a value that is not valid and a value in an
    // @media block that does not hold leave them on.
    for (const QSize pane : { QSize(300, 200), QSize(322, 93) }) {
        const auto row
            = [&](const char *name, const QString &css, int thickness, const QColor &track) {
                  QTest::addRow("%s, %dx%d", name, pane.width(), pane.height())
                      << css << pane << thickness << track;
              };
        row("scrollbar-color: auto", "html{scrollbar-color:auto}" + rules, 12, yellow);
        row("scrollbar-width: auto", "html{scrollbar-width:auto}" + rules, 12, yellow);
        // The colour is left invalid because it is not used: the test returns before sampling when
        // the expected thickness is 0.
        row("scrollbar-width: none", "html{scrollbar-width:none}" + rules, 0, QColor());
        // The page gives no scrollbar-color here, so the thin bar has the browser's own near-white
        // track and not the yellow of the rules that were set aside.
        row("scrollbar-width: thin", "html{scrollbar-width:thin}" + rules, 10, thinTrack);
        row("scrollbar-color on body", "body{scrollbar-color:#00f #0ff}" + rules, 12, yellow);
        row("scrollbar-width on body", "body{scrollbar-width:thin}" + rules, 12, yellow);
        row("scrollbar-color on every element", "*{scrollbar-color:#00f #0ff}" + rules, 15, cyan);
        row("scrollbar-color on the root's class", ".a{scrollbar-color:#00f #0ff}" + rules, 15,
            cyan);
        row("scrollbar-color in @media that does not hold",
            "@media (min-width:2000px){html{scrollbar-color:#00f #0ff}}" + rules, 12, yellow);
        // The replacement gives the selectors an explicit html in front. A more specific selector
        // must not bring the rules back once the standard property is set on the root.
        row("WebKit rules on html itself",
            "html{scrollbar-color:#00f #0ff}" + QString(rules).replace("::-", "html::-"), 15, cyan);
        row("scrollbar-color not valid", "html{scrollbar-color:#00f}" + rules, 12, yellow);
    }
}

// Which bar the root gets where the WebKit rules and the standard properties meet, at the size
// the tests use most and at the window's own pane size.
void TestHtmlView::webkitRulesTurnedOff()
{
    QFETCH(QString, css);
    QFETCH(QSize, pane);
    QFETCH(int, thickness);
    QFETCH(QColor, track);
    const QString path = m_dir.filePath(QStringLiteral("webkit-off.html"));
    // The root has the class a, so the rows with a class selector reach it.
    writeFile(path,
              QStringLiteral("<!DOCTYPE html><html class=a><style>body{margin:0}%1</style><body>"
                             "<div style=\"width:600px;height:600px\"></div>")
                  .arg(css)
                  .toUtf8());
    const auto view = makeView(pane + QSize(4, 4));
    if (ScrollbarStyle::unit(view.get()) != 1)
        QSKIP("Chromium's pixels were read at 96 dpi");
    show(*view, path);
    QScrollBar *bar = view->verticalScrollBar();
    // A hidden widget may still report a width, so an invisible bar is counted as 0 before the
    // comparison.
    QCOMPARE(bar->isVisible() ? bar->width() : 0, thickness);
    if (thickness == 0)
        return;
    const QImage image = paneOnUnpainted(*view);
    // The middle of the bar, counted from the pane's right edge: with a 300-pixel pane and a
    // thickness of 12 it is column 293. The row is far below the thumb, which sits at the top.
    const QPoint at(pane.width() - thickness / 2 - 1, pane.height() - 20);
    QCOMPARE(image.pixelColor(at), track);
}

void TestHtmlView::rootOverflow_data()
{
    // The last column says whether the vertical bar has somewhere to go. It is separate from the
    // bar's visibility, since overflow: scroll shows bars on a page that fits.
    QTest::addColumn<QByteArray>("css");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("scroll on a short page: both bars")
        << QByteArray("html{overflow:scroll}") << 50 << true << true << false;
    QTest::newRow("scroll on body, the root's visible")
        << QByteArray("body{overflow:scroll}") << 50 << true << true << false;
    QTest::newRow("the root's scroll wins over body's hidden")
        << QByteArray("html{overflow:scroll} body{overflow:hidden}") << 50 << true << true << false;
    // The page is five times as high as the pane, and still both the bar and the scrolling range
    // must be missing.
    QTest::newRow("hidden on a tall page: no bars, no scrolling")
        << QByteArray("html{overflow:hidden}") << 1000 << false << false << false;
    QTest::newRow("hidden on body")
        << QByteArray("body{overflow:hidden}") << 1000 << false << false << false;
    QTest::newRow("auto on a tall page")
        << QByteArray("html{overflow:auto}") << 1000 << true << false << true;
    QTest::newRow("nothing on a short page") << QByteArray() << 50 << false << false << false;
    // Each axis on its own, as Chromium takes them.
    QTest::newRow("overflow-y scroll on a short page: the vertical bar alone")
        << QByteArray("html{overflow-y:scroll}") << 50 << true << false << false;
    QTest::newRow("overflow-x scroll: the horizontal bar alone")
        << QByteArray("html{overflow-x:scroll}") << 50 << false << true << false;
    QTest::newRow("overflow-y scroll on body, the root's visible")
        << QByteArray("body{overflow-y:scroll}") << 50 << true << false << false;
    QTest::newRow("two values: scroll across, hidden down a tall page")
        << QByteArray("html{overflow:scroll hidden}") << 1000 << false << true << false;
    QTest::newRow("overflow-y hidden on a tall page: no bar, no scrolling")
        << QByteArray("html{overflow-y:hidden}") << 1000 << false << false << false;
    QTest::newRow("overflow-x hidden leaves a tall page its vertical bar")
        << QByteArray("html{overflow-x:hidden}") << 1000 << true << false << true;
    // The later longhand replaces the vertical half of the shorthand only. The horizontal half
    // stays hidden, so just one bar appears.
    QTest::newRow("the longhand over the shorthand written before it")
        << QByteArray("html{overflow:hidden; overflow-y:scroll}") << 50 << true << false << false;
}

// The viewport takes its overflow from the root, or from body where the root leaves it
// visible, as Chromium does: scroll shows both bars on any page, hidden none, and the page does
// not scroll.
void TestHtmlView::rootOverflow()
{
    QFETCH(QByteArray, css);
    QFETCH(int, pageHeight);
    QFETCH(bool, vertical);
    QFETCH(bool, horizontal);
    QFETCH(bool, scrolls);
    const QString path = m_dir.filePath("overflow.html");
    writeFile(path,
              "<!DOCTYPE html><style>body{margin:0}" + css + "</style><body><div style='height:"
                  + QByteArray::number(pageHeight) + "px'></div>");
    // The pane is 300 x 200, so a page height of 50 fits and one of 1000 overflows. The div has no
    // width of its own, so nothing overflows sideways.
    const auto view = makeView(QSize(304, 204));
    show(*view, path);
    QCOMPARE(view->verticalScrollBar()->isVisible(), vertical);
    QCOMPARE(view->horizontalScrollBar()->isVisible(), horizontal);
    // The corner widget must exist exactly when both bars are there.
    QCOMPARE(view->cornerWidget() != nullptr, vertical && horizontal);
    QCOMPARE(view->verticalScrollBar()->maximum() > 0, scrolls);
    const QImage image = paneOnUnpainted(*view);
    // The bars come and go between the rows, and this count shows that the area they leave is
    // painted as page.
    int left = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            left += image.pixel(x, y) == unpainted;
    }
    QCOMPARE(left, 0);
}

void TestHtmlView::heldStandardParts_data()
{
    QTest::addColumn<QByteArray>("css");
    QTest::addColumn<QColor>("thumb");
    QTest::addColumn<QColor>("held"); // read from Chromium with the part held down
    // The resting thumb colours of the browser's own bars. The width does not matter: the thin and
    // the full bar share the same pair for each scheme.
    const QColor lightThumb(0x8B, 0x8B, 0x8B), darkThumb(0x9F, 0x9F, 0x9F);
    QTest::newRow("the browser's light bar")
        << QByteArray(":root{color-scheme:light}") << lightThumb << QColor(0x63, 0x63, 0x63);
    QTest::newRow("the browser's dark bar")
        << QByteArray(":root{color-scheme:dark}") << darkThumb << QColor(0xD1, 0xD1, 0xD1);
    QTest::newRow("the browser's light thin bar")
        << QByteArray(":root{color-scheme:light; scrollbar-width:thin}") << lightThumb
        << QColor(0x63, 0x63, 0x63);
    QTest::newRow("the browser's dark thin bar")
        << QByteArray(":root{color-scheme:dark; scrollbar-width:thin}") << darkThumb
        << QColor(0xD1, 0xD1, 0xD1);
    // With colours from the page the held colour is computed, as in the heldThumbColour table, and
    // not taken from the fixed pair.
    QTest::newRow("the page's colours: worked out from them")
        << QByteArray("html{scrollbar-color:#336699 #ffcc00}") << QColor(0x33, 0x66, 0x99)
        << QColor(91, 120, 149);
}

// Held down, the standard thumb takes the held colour, and so does an arrow button while it has
// somewhere to scroll; at the top the up arrow, having nothing to do, keeps its colour. The
// browser's own bar has fixed held colours of its own.
void TestHtmlView::heldStandardParts()
{
    QFETCH(QByteArray, css);
    QFETCH(QColor, thumb);
    QFETCH(QColor, held);
    const QString path = m_dir.filePath("held.html");
    writeFile(path,
              "<!DOCTYPE html><style>body{margin:0}" + css
                  + "</style><body><div style='height:900px'></div>");
    // 300 visible rows of 900 make the thumb about a third of the track, which leaves room to
    // scroll in both directions once the bar is set to the middle.
    const auto view = makeView(QSize(404, 304));
    show(*view, path);
    QScrollBar *bar = view->verticalScrollBar();
    const auto grab = [bar] { return bar->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const int mid = bar->width() / 2;
    // The up arrow's tip: the first row of the button's middle column in the thumb colour.
    const auto tipColour = [&](const QImage &image, const QColor &colour) {
        for (int y = 0; y < bar->width(); ++y) {
            if (image.pixelColor(mid, y) == colour)
                return true;
        }
        return false;
    };
    const QPoint centre = testhelpers::thumbOf(bar).center();
    QCOMPARE(grab().pixelColor(centre), thumb);

    QTest::mousePress(bar, Qt::LeftButton, {}, centre);
    const QImage thumbHeld = grab();
    // Released before the picture is compared, so that a failed check does not leave the button
    // down.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, centre);
    QCOMPARE(thumbHeld.pixelColor(centre), held);
    QVERIFY(tipColour(thumbHeld, thumb)); // the arrows keep theirs

    // At the top, the up arrow held does nothing and shows nothing.
    const QPoint up(mid, bar->width() / 2);
    bar->setValue(0);
    QTest::mousePress(bar, Qt::LeftButton, {}, up);
    const QImage stuck = grab();
    QTest::mouseRelease(bar, Qt::LeftButton, {}, up);
    QVERIFY(tipColour(stuck, thumb));
    // Checking that the held colour is absent goes with the line before it. An arrow painted
    // partly in both colours would pass one of the two checks alone.
    QVERIFY(!tipColour(stuck, held));

    // Further down it scrolls, and shows the held colour while held.
    bar->setValue(bar->maximum() / 2);
    // From the middle of the range the arrow has room to move, so the same press that did nothing
    // at the top now takes the held colour.
    QTest::mousePress(bar, Qt::LeftButton, {}, up);
    const QImage scrolling = grab();
    QTest::mouseRelease(bar, Qt::LeftButton, {}, up);
    QVERIFY(tipColour(scrolling, held));
    QVERIFY(!tipColour(scrolling, thumb));
}

void TestHtmlView::seeThroughThumbAsChromium_data()
{
    QTest::addColumn<QByteArray>("colours"); // scrollbar-color
    QTest::addColumn<QColor>("thumb");       // Chromium's, read from its rendering
    QTest::newRow("hsl-like purple at 0.8")
        << QByteArray("rgb(103 58 182 / 0.8) rgb(241 237 248)") << QColor(130, 94, 196);
    QTest::newRow("red at half over white")
        << QByteArray("rgba(255,0,0,0.5) #ffffff") << QColor(255, 127, 127);
    // The blend can be followed here: 0.7 x 32 + 0.3 x 0, 128 and 255 gives 22.4, 60.8 and 98.9,
    // which round to 22, 61 and 99.
    QTest::newRow("blue at 0.3 over near-black")
        << QByteArray("rgba(0,128,255,0.3) #202020") << QColor(22, 61, 99);
    QTest::newRow("#RRGGBBAA over a light track")
        << QByteArray("#11223380 #ffeedd") << QColor(136, 136, 136);
    QTest::newRow("orange at 0.1 over blue")
        << QByteArray("rgba(200,100,50,0.1) #336699") << QColor(65, 101, 142);
}

// A see-through thumb lies on the track as Chromium blends it, and the arrows take the very
// same colour.
void TestHtmlView::seeThroughThumbAsChromium()
{
    QFETCH(QByteArray, colours);
    QFETCH(QColor, thumb);
    const QString path = m_dir.filePath("see-through.html");
    writeFile(path,
              "<!DOCTYPE html><style>html{scrollbar-color:" + colours
                  + "} body{margin:0}</style><body><div style='height:900px'></div>");
    // The pane is 400 x 300 and the page 900 high, which makes the thumb long enough to include
    // row 40 at the top of the page.
    const auto view = makeView(QSize(404, 304));
    show(*view, path);
    QScrollBar *bar = view->verticalScrollBar();
    QCOMPARE(bar->width(), 15);
    const QImage image = bar->grab().toImage();
    // Column 7 is the middle of the 15-pixel bar. The comparison is exact, and the same value is
    // then expected at the arrow, so both must go through the same blending.
    QCOMPARE(image.pixelColor(7, 40), thumb); // the thumb's middle
    QCOMPARE(image.pixelColor(7, 6), thumb);  // the up arrow's tip
}

void TestHtmlView::stableGutter_data()
{
    QTest::addColumn<QByteArray>("css");
    QTest::addColumn<int>("pageHeight");
    // A gutter at the left comes only with both-edges. The right-hand number is the same whether a
    // bar or an empty gutter takes the space, and the last column tells the two apart.
    QTest::addColumn<int>("left");  // the gutter at the left, in pixels
    QTest::addColumn<int>("right"); // the gutter or the bar at the right
    QTest::addColumn<bool>("bar");
    QTest::newRow("no gutter, short page") << QByteArray() << 50 << 0 << 0 << false;
    QTest::newRow("stable, short page")
        << QByteArray("html{scrollbar-gutter:stable}") << 50 << 0 << 15 << false;
    QTest::newRow("stable, tall page: the bar in it")
        << QByteArray("html{scrollbar-gutter:stable}") << 1000 << 0 << 15 << true;
    QTest::newRow("both edges, short page")
        << QByteArray("html{scrollbar-gutter:stable both-edges}") << 50 << 15 << 15 << false;
    QTest::newRow("both edges, tall page")
        << QByteArray("html{scrollbar-gutter:stable both-edges}") << 1000 << 15 << 15 << true;
    // The gutter takes the thickness the bar would have had, so the thin width makes it 10 pixels
    // and not 15.
    QTest::newRow("thin: as thick as the thin bar")
        << QByteArray("html{scrollbar-gutter:stable; scrollbar-width:thin}") << 50 << 0 << 10
        << false;
    QTest::newRow("on body: not the viewport's")
        << QByteArray("body{scrollbar-gutter:stable both-edges}") << 50 << 0 << 0 << false;
    QTest::newRow("auto") << QByteArray("html{scrollbar-gutter:auto}") << 50 << 0 << 0 << false;
}

// The root's scrollbar-gutter keeps the vertical bar's room whether or not the page overflows
// (both-edges as much at the left), as Chromium does: the page is laid out without it, and where
// no bar shows the gutter is painted in the canvas.
void TestHtmlView::stableGutter()
{
    QFETCH(QByteArray, css);
    QFETCH(int, pageHeight);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(bool, bar);
    const QString path = m_dir.filePath("gutter.html");
    // Three colours mark three areas: red for the root, seen in the gutters; blue for the div,
    // which fills the page's width; and green for a 5-pixel box floated to the page's right edge.
    writeFile(path,
              "<!DOCTYPE html><style>html{background:#FF0000} body{margin:0}" + css
                  + "</style><body><p style='float:right;margin:0;width:5px;height:5px;"
                    "background:#00FF00'></p><div style='background:#0000FF;height:"
                  + QByteArray::number(pageHeight) + "px'></div>");
    const auto view = makeView(QSize(304, 204));
    show(*view, path);
    QCOMPARE(view->verticalScrollBar()->isVisible(), bar);
    QVERIFY(!view->horizontalScrollBar()->isVisible());
    const QImage image = paneOnUnpainted(*view);
    const QColor red(0xFF, 0, 0), blue(0, 0, 0xFF);
    // The div fills the page's width and no more: the gutters show the root's red.
    const int y = 20;
    // The first and the last column of the left gutter. With 15 pixels these are columns 0 and 14,
    // and the blue expected next starts at column 15.
    if (left > 0) {
        QCOMPARE(image.pixelColor(0, y), red);
        QCOMPARE(image.pixelColor(left - 1, y), red);
    }
    QCOMPARE(image.pixelColor(left, y), blue);
    QCOMPARE(image.pixelColor(image.width() - right - 1, y), blue);
    // The page is laid out without the gutters: a box floated right ends where they begin.
    QCOMPARE(image.pixelColor(image.width() - right - 1, 2), QColor(0, 0xFF, 0));
    // Just left of the 5-pixel float. With a right-hand gutter of 15 in a 300-pixel pane, the
    // float covers columns 280 to 284 and this is column 279. It shows that the box was placed
    // against the gutter and not under it.
    QCOMPARE(image.pixelColor(image.width() - right - 6, 2), blue);
    if (right > 0) {
        const QColor edge = image.pixelColor(image.width() - right, y);
        QVERIFY2(edge != blue, qPrintable(edge.name()));
        // An empty gutter is red from its first column to its last. With a bar in it, the colours
        // are the bar's own, and all that is asked is that the div does not run underneath.
        if (!bar) {
            QCOMPARE(edge, red);
            QCOMPARE(image.pixelColor(image.width() - 1, y), red);
        }
    }
    int left0 = 0;
    for (int yy = 0; yy < image.height(); ++yy) {
        for (int x = 0; x < image.width(); ++x)
            left0 += image.pixel(x, yy) == unpainted;
    }
    QCOMPARE(left0, 0);
    // It scrolls only where it overflows.
    QCOMPARE(view->verticalScrollBar()->maximum() > 0, bar);
}

void TestHtmlView::darkCanvas_data()
{
    QTest::addColumn<QByteArray>("css");
    // The pane's scheme is given apart from the page's. A page that names no scheme stays white in
    // a dark pane, and one that asks for dark is dark in a light pane.
    QTest::addColumn<bool>("darkPane");
    QTest::addColumn<QColor>("canvas");
    const QColor white(Qt::white), dark(0x12, 0x12, 0x12);
    QTest::newRow("no scheme") << QByteArray() << true << white;
    QTest::newRow("dark") << QByteArray(":root{color-scheme:dark}") << false << dark;
    QTest::newRow("light dark, light pane")
        << QByteArray(":root{color-scheme:light dark}") << false << white;
    QTest::newRow("light dark, dark pane")
        << QByteArray(":root{color-scheme:light dark}") << true << dark;
    QTest::newRow("the page's own background")
        << QByteArray(":root{color-scheme:dark; background:#336699}") << false
        << QColor(0x33, 0x66, 0x99);
    // White at half strength over the dark canvas: (255 + 18) / 2 = 136.5, rounded to 137, which
    // is 0x89.
    QTest::newRow("a see-through background over the dark canvas")
        << QByteArray(":root{color-scheme:dark; background:rgba(255,255,255,0.5)}") << false
        << QColor(0x89, 0x89, 0x89);
}

// A page drawn in the dark scheme lies on Chromium's dark canvas, its bars on the same.
void TestHtmlView::darkCanvas()
{
    QFETCH(QByteArray, css);
    QFETCH(bool, darkPane);
    QFETCH(QColor, canvas);
    const QString path = m_dir.filePath("dark.html");
    writeFile(path,
              "<!DOCTYPE html><style>body{margin:0}" + css
                  + "</style><body><div style='height:20px'></div>");
    const auto view = makeView(QSize(304, 204));
    // Set before the page is requested, since a page takes the scheme in force when it is loaded.
    // The local variable css does not get in the way: a name in front of a double colon is looked
    // up among namespaces and types only.
    view->setColorScheme(darkPane ? css::ColorScheme::Dark : css::ColorScheme::Light);
    show(*view, path);
    const QImage image = paneOnUnpainted(*view);
    // Within a level: the engine blends a see-through background with QPainter's rounding.
    const auto near = [&](QPoint at) {
        const QColor c = image.pixelColor(at);
        return std::abs(c.red() - canvas.red()) <= 1 && std::abs(c.green() - canvas.green()) <= 1
            && std::abs(c.blue() - canvas.blue()) <= 1;
    };
    // Row 100 is well below the 20-pixel div, so it shows the canvas and not content. The second
    // sample is the pane's last pixel.
    QVERIFY2(near(QPoint(10, 100)), qPrintable(image.pixelColor(10, 100).name()));
    QVERIFY(near(QPoint(image.width() - 1, image.height() - 1)));
}

void TestHtmlView::classicThumbLengthAsChromium_data()
{
    QTest::addColumn<QSize>("pane");
    // Chromium's thumbs for the same 808 x 129 page with the "Classic 3-D" rules, read from its
    // renderings; 0: no vertical bar.
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("horizontal");
    // Less the 16-pixel bars, the viewport is 306 x 77. The vertical track between its buttons has
    // 77 - 32 = 45 pixels, and 45 x 77 / 129 = 26.9 gives 27. Across, 274 x 306 / 808 = 103.8
    // gives 104.
    QTest::newRow("the window's pane") << QSize(322, 93) << 27 << 104;
    QTest::newRow("300 x 100") << QSize(300, 100) << 34 << 89;
    QTest::newRow("350 x 110") << QSize(350, 110) << 45 << 125;
    QTest::newRow("380 x 90") << QSize(380, 90) << 24 << 150;
    QTest::newRow("360 x 130") << QSize(360, 130) << 72 << 133;
    QTest::newRow("400 x 120") << QSize(400, 120) << 58 << 167;
    QTest::newRow("420 x 140") << QSize(420, 140) << 88 << 186;
    // Here the page fits in height even with the horizontal bar shown: 160 - 16 = 144 is more than
    // 129. The horizontal thumb is (450 - 32) x 450 / 808 = 232.8, so 233.
    QTest::newRow("450 x 160") << QSize(450, 160) << 0 << 233;
    QTest::newRow("500 x 200") << QSize(500, 200) << 0 << 290;
}

// The classic bar's thumb is the visible share of the track between the buttons, rounded to the
// nearest pixel as Chromium rounds it, at every pane size.
void TestHtmlView::classicThumbLengthAsChromium()
{
    QFETCH(QSize, pane);
    QFETCH(int, vertical);
    QFETCH(int, horizontal);
    const QString path = m_dir.filePath(QStringLiteral("classic-length.html"));
    writeFile(path,
              "<!DOCTYPE html><html style='margin:0'><body style='margin:0'>"
              "<div style='width:808px;height:129px'></div></body></html>");
    // The page has no scrollbar rules at all, so the view uses its classic bar. Its size of 808 x
    // 129 is fixed, and only the pane changes from row to row.
    const auto view = makeView(pane + QSize(4, 4));
    show(*view, path);
    if (ScrollbarStyle::unit(view.get()) != 1)
        QSKIP("Chromium's thumbs were read at 96 dpi");
    // A vertical length of 0 stands for a bar that must not be there, and in that case its thumb
    // is not measured.
    QCOMPARE(view->verticalScrollBar()->isVisible(), vertical > 0);
    QVERIFY(view->horizontalScrollBar()->isVisible());
    if (vertical > 0)
        QCOMPARE(testhelpers::thumbOf(view->verticalScrollBar()).height(), vertical);
    QCOMPARE(testhelpers::thumbOf(view->horizontalScrollBar()).width(), horizontal);
}

void TestHtmlView::standardBarWidth_data()
{
    QTest::addColumn<QByteArray>("css");
    QTest::addColumn<int>("thickness"); // at 96 dpi; 0: no bars, the page still scrolling

    // Most of the first rows start with this declaration, so that the standard bar is chosen by
    // its colours and the width value is the one thing that varies.
    const QByteArray colour = "scrollbar-color: #FF0000 #FFFF00;";
    QTest::newRow("auto") << "html{" + colour + "}" << 15;
    QTest::newRow("auto, written") << "html{" + colour + "scrollbar-width: auto}" << 15;
    QTest::newRow("thin") << "html{" + colour + "scrollbar-width: thin}" << 10;
    QTest::newRow("thin, capitals") << "html{" + colour + "scrollbar-width: THIN}" << 10;
    QTest::newRow("none") << "html{" + colour + "scrollbar-width: none}" << 0;
    QTest::newRow("a length is not a width") << "html{" + colour + "scrollbar-width: 4px}" << 15;
    QTest::newRow("thin on body only: the root's bars")
        << "html{" + colour + "} body{scrollbar-width: thin}" << 15;
    QTest::newRow("every element") << "*{" + colour + "scrollbar-width: thin}" << 10;
    // A page that names the properties anywhere has the browser's own standard bar where the
    // root takes none of them.
    QTest::newRow("a class no element has: the browser's bar")
        << ".nomatch{" + colour + "scrollbar-width: thin}" << 15;
    // Without the colours, none hides the bars all the same and thin is the browser's own
    // thin bar, as in Chromium; auto is its full one.
    QTest::newRow("none alone") << QByteArray("html{scrollbar-width: none}") << 0;
    QTest::newRow("thin alone") << QByteArray("html{scrollbar-width: thin}") << 10;
    QTest::newRow("auto alone") << QByteArray("html{scrollbar-width: auto}") << 15;
    // The root takes nothing from this rule, so the bars stay. Naming the property anywhere still
    // moves the page from the classic 16-pixel bar to the 15-pixel standard one.
    QTest::newRow("none on body alone: the root's bars")
        << QByteArray("body{scrollbar-width: none}") << 15;
    // No standard property is named here, so the classic bar remains, and it is one pixel thicker
    // than the standard one.
    QTest::newRow("the IE properties alone: the classic bar")
        << QByteArray("body{scrollbar-face-color: #FF0000}") << 16;
    // The WebKit engines draw nothing where the ::-webkit-scrollbar rules hide the bar, the
    // classic one included ("Classic 3-D" with no width).
    QTest::newRow("classic bar hidden by the WebKit rule")
        << QByteArray("body{scrollbar-face-color: #FF0000} ::-webkit-scrollbar{display: none}")
        << 0;
    // The rule for the bevelled end button keeps the look classic, while the thickness follows the
    // WebKit width of 10.
    QTest::newRow("classic bar as thick as the WebKit rules that bevel its buttons")
        << QByteArray("body{scrollbar-face-color: #FF0000} ::-webkit-scrollbar{width: 10px; "
                      "height: 10px} ::-webkit-scrollbar-button:end:increment{width: 10px; "
                      "box-shadow: inset 1px 1px #FFFFFF}")
        << 10;
    // Chromium draws the WebKit rule's see-through bar, whatever the Internet Explorer
    // properties say.
    QTest::newRow("a WebKit width without colours or buttons")
        << QByteArray("body{scrollbar-face-color: #FF0000} ::-webkit-scrollbar{width: 10px; "
                      "height: 10px}")
        << 10;
    QTest::newRow("classic bar, WebKit rule for another class")
        << QByteArray("body{scrollbar-face-color: #FF0000} .x::-webkit-scrollbar{display: none}")
        << 16;
}

// The root's scrollbar-width sets the standard bar's thickness; none hides both bars and the
// corner and gives the page the whole area, while it still has somewhere to scroll.
void TestHtmlView::standardBarWidth()
{
    QFETCH(QByteArray, css);
    QFETCH(int, thickness);
    const QString path = m_dir.filePath("width.html");
    writeFile(path,
              "<!DOCTYPE html><html><head><style>" + css
                  + "</style></head><body style='margin:0'>"
                    "<div style='width:1000px;height:1000px'></div></body></html>");
    const auto view = makeView(QSize(404, 124));
    show(*view, path);
    QVERIFY(view->statusMessage().isEmpty());
    const int u = ScrollbarStyle::unit(view.get());
    QScrollBar *v = view->verticalScrollBar();
    QScrollBar *h = view->horizontalScrollBar();
    QCOMPARE(v->isVisible(), thickness > 0);
    QCOMPARE(h->isVisible(), thickness > 0);
    // Without bars there must be no corner widget either, or it would cover a part of the page.
    QCOMPARE(view->cornerWidget() != nullptr, thickness > 0);
    if (thickness > 0) {
        QCOMPARE(v->width(), thickness * u);
        QCOMPARE(h->height(), thickness * u);
    }
    // The pane is 400 x 120. With 15-pixel bars the viewport is 385 x 105, and with none it is the
    // whole pane.
    QCOMPARE(view->viewport()->size(), QSize(400 - thickness * u, 120 - thickness * u));
    // The range is the page less the viewport: 1000 - 105 = 895 with a 15-pixel bar and 1000 - 120
    // = 880 with hidden ones. This is what shows that hidden bars still scroll.
    QCOMPARE(v->maximum(), 1000 - view->viewport()->height());
    QCOMPARE(h->maximum(), 1000 - view->viewport()->width());
}

// The thin bar's pixels as Chromium draws them for the same page in the same viewport (read from
// its screenshot): '.' the track, 'T' the thumb, letters the thumb's rounded ends, red on
// yellow covering a share of the pixel.
void TestHtmlView::thinBarAsChromiumDrawsIt()
{
    const QString path = m_dir.filePath("thin.html");
    writeFile(path,
              "<!DOCTYPE html><html><head><style>html{scrollbar-color: #FF0000 #FFFF00; "
              "scrollbar-width: thin}</style></head><body style='margin:0'>"
              "<div style='width:1000px;height:1000px'></div></body></html>");
    const auto view = makeView(QSize(404, 124));
    if (ScrollbarStyle::unit(view.get()) != 1)
        QSKIP("Chromium's pixels were read at 96 dpi");
    show(*view, path);
    // Grabs the pane without its 2-pixel frame, so the positions of the blocks below count from
    // the pane's own top left.
    const QImage image = view->grab(QRect(2, 2, 400, 120)).toImage();
    // In the blends the green channel tells the share: 0xE7 is 231 of 255, so about 9 % of that
    // pixel is thumb, and 0x5D is 93, about 64 %.
    const QHash<QChar, QColor> colours {
        { '.', QColor(0xFF, 0xFF, 0x00) }, { 'T', QColor(0xFF, 0x00, 0x00) },
        { 'a', QColor(0xFF, 0xE7, 0x00) }, { 'b', QColor(0xFF, 0x5D, 0x00) },
        { 'c', QColor(0xFF, 0x17, 0x00) }, { 'd', QColor(0xFF, 0x58, 0x00) },
        { 'e', QColor(0xFF, 0x0F, 0x00) },
    };
    // Each block: its top-left corner and its rows.
    struct Block
    {
        // The name appears in the failure message. The rows within a block have to be read
        // together with its position: the character at column 3 of row 4 is the pixel at (3, 4)
        // from that corner.
        const char *name;
        QPoint at;
        std::vector<const char *> rows;
    };
    // The bar is 110 pixels long with 10-pixel buttons, so the proportional thumb is 90 x 110 /
    // 1000 = 9.9, and the minimum of 11 applies. It starts 2 pixels below the button, which gives
    // rows 12 to 22 in the first block.
    const Block blocks[] = {
        { "up button and thumb",
          { 390, 0 },
          { "..........", "..........", "..........", "..........", "....TT....", "...TTTT...",
            "..TTTTTT..", "..........", "..........", "..........", "..........", "..........",
            "..abccba..", "..dTTTTd..", "..eTTTTe..", "..TTTTTT..", "..TTTTTT..", "..TTTTTT..",
            "..TTTTTT..", "..TTTTTT..", "..eTTTTe..", "..dTTTTd..", "..abccba..", ".........." } },
        { "down button and corner",
          { 390, 100 },
          { "..........", "..........", "..........", "..TTTTTT..", "...TTTT...",
            "....TT....", "..........", "..........", "..........", "..........",
            "..........", "..........", "..........", "..........", "..........",
            "..........", "..........", "..........", "..........", ".........." } },
        { "left button and thumb",
          { 0, 110 },
          { "...................", "...................", ".....T......abcTTTT",
            "....TT......dTTTTTT", "...TTT......eTTTTTT", "...TTT......eTTTTTT",
            "....TT......dTTTTTT", ".....T......abcTTTT", "...................",
            "..................." } },
        { "right button",
          { 380, 110 },
          { "..........", "..........", "....T.....", "....TT....", "....TTT...", "....TTT...",
            "....TT....", "....T.....", "..........", ".........." } },
    };
    for (const Block &block : blocks) {
        for (int row = 0; row < int(block.rows.size()); ++row) {
            const QString expected = QString::fromLatin1(block.rows[row]);
            for (int column = 0; column < expected.size(); ++column) {
                const QPoint at = block.at + QPoint(column, row);
                // A character that is not in the table yields an invalid colour, which no pixel
                // equals, so a slip in the drawing shows as a failure. The match is exact, blends
                // included.
                QVERIFY2(image.pixelColor(at) == colours.value(expected[column]),
                         qPrintable(QStringLiteral("%1: (%2, %3) is %4, Chromium draws '%5'")
                                        .arg(QLatin1String(block.name))
                                        .arg(at.x())
                                        .arg(at.y())
                                        .arg(image.pixelColor(at).name())
                                        .arg(expected[column])));
            }
        }
    }
}

// Each row gives a style sheet and the complete set of colours expected from it. The later sets
// are copies of an earlier one with a field or two changed, which shows what a single property may
// affect.
void TestHtmlView::scrollbarColorRules_data()
{
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<ScrollbarColors>("expected");

    // The fields in order: face, arrow, light, highlight, shadow, dark shadow, track, and whether
    // the track is dithered. The track colour stays unset, because a dithered track is made from
    // two of the others.
    const ScrollbarColors system { systemColor(15), systemColor(18),
                                   systemColor(22), systemColor(20),
                                   systemColor(16), systemColor(21),
                                   QColor(),        true };
    QTest::newRow("nothing set: system colours, dithered track")
        << QByteArray("body { color: black; }") << system;

    // #336699 is 51, 102, 153. Halfway to white gives 153, 178.5 and 204 for the highlight, with
    // the middle one rounded up to 179. 60 % gives 31, 61, 92 for the shadow and 30 % gives 15,
    // 31, 46 for the dark shadow.
    const QColor base(0x33, 0x66, 0x99);
    const ScrollbarColors derived {
        base,     Qt::black, base, QColor(153, 179, 204), QColor(31, 61, 92), QColor(15, 31, 46),
        QColor(), true
    };
    QTest::newRow("base colour derives the rest")
        << QByteArray("body { scrollbar-base-color: #336699; }") << derived;

    // The face is replaced and nothing else. The light edge, the highlight and the shadows still
    // come from the base colour and not from the new face.
    ScrollbarColors ownFace = derived;
    ownFace.face = QColor(Qt::red);
    QTest::newRow("face beats base, names count")
        << QByteArray("body { scrollbar-base-color: #369; scrollbar-face-color: red; }") << ownFace;

    ScrollbarColors arrowOnly = system;
    arrowOnly.arrow = QColor(0x00, 0xFF, 0x00);
    QTest::newRow("arrow without base")
        << QByteArray("body { scrollbar-arrow-color: #0f0; }") << arrowOnly;

    // Setting a track colour also turns the dithering off, so two fields differ from the system
    // set.
    ScrollbarColors track = system;
    track.track = QColor(0x12, 0x34, 0x56);
    track.ditheredTrack = false;
    QTest::newRow("track colour is solid")
        << QByteArray("body { scrollbar-track-color: #123456; }") << track;

    QTest::newRow("html when body sets nothing")
        << QByteArray("html { scrollbar-base-color: #336699; }") << derived;

    // The two elements are merged property by property. The base from html fills in the derived
    // colours, and the shadow from body then takes the place of the derived one.
    ScrollbarColors mixed = derived;
    mixed.shadow = QColor(0xBD, 0x00, 0x4D);
    QTest::newRow("body and html each give some") << QByteArray(
        "html { scrollbar-base-color: #336699; } body { scrollbar-shadow-color: #BD004D; }")
                                                  << mixed;

    // One word and one number with the wrong count of digits. Both leave the derived colours in
    // force, so the arrow stays black.
    QTest::newRow("a value that is no colour is ignored")
        << QByteArray("body { scrollbar-base-color: #336699; scrollbar-face-color: nonsense; "
                      "scrollbar-arrow-color: #12; }")
        << derived;
}

void TestHtmlView::scrollbarColorRules()
{
    QFETCH(QByteArray, style);
    QFETCH(ScrollbarColors, expected);
    const QString path = m_dir.filePath("colours.html");
    writeFile(path, "<html><head><style>" + style + "</style></head><body><p>x</p></body></html>");
    // The view is never shown here: the colours are settled when the page is loaded and need no
    // window on the screen.
    HtmlView view;
    giveDesktopEnvironment(view);
    show(view, path);
    const ScrollbarColors actual = view.scrollbarColors();
    QCOMPARE(actual.face, expected.face);
    QCOMPARE(actual.arrow, expected.arrow);
    QCOMPARE(actual.light3d, expected.light3d);
    QCOMPARE(actual.highlight, expected.highlight);
    QCOMPARE(actual.shadow, expected.shadow);
    QCOMPARE(actual.darkShadow, expected.darkShadow);
    QCOMPARE(actual.ditheredTrack, expected.ditheredTrack);
    // With a dithered track the expected set leaves the track colour empty, so there is nothing to
    // compare.
    if (!expected.ditheredTrack)
        QCOMPARE(actual.track, expected.track);
}

// The host asks for a colour scheme through the pane (light until it does); the page loaded next
// takes its dark-scheme rules.
void TestHtmlView::colourSchemeFromTheHost()
{
    const QString path = m_dir.filePath(QStringLiteral("scheme.html"));
    writeFile(path,
              "<html><head><style>html{scrollbar-color: red yellow} @media "
              "(prefers-color-scheme: dark){html{scrollbar-color: blue lime}}</style></head>"
              "<body><p>x</p></body></html>");
    // The pane is the host's widget around the view. The scheme is set on the pane and then read
    // back from the view, which shows that it is passed on.
    TEmbeddedWB pane;
    HtmlView &view = *pane.view();
    QCOMPARE(pane.colorScheme(), css::ColorScheme::Light);
    show(view, path);
    // The page's rules give a different thumb in each scheme, red or blue, so the thumb's colour
    // alone tells which block was applied.
    QCOMPARE(view.document()->scrollbarLook().thumb, QColor(Qt::red));
    pane.setColorScheme(css::ColorScheme::Dark);
    QCOMPARE(view.colorScheme(), css::ColorScheme::Dark);
    show(view, path);
    QCOMPARE(view.document()->scrollbarLook().thumb, QColor(Qt::blue));
    // Going back to light shows that the dark rules are dropped again on the next load and do not
    // stay in the view.
    pane.setColorScheme(css::ColorScheme::Light);
    show(view, path);
    QCOMPARE(view.document()->scrollbarLook().thumb, QColor(Qt::red));
}

void TestHtmlView::systemColoursFollowThePalette()
{
    // Declared before the pane, so it is destroyed after it. The test changes the application's
    // palette, which the tests after this one also use.
    const testhelpers::PaletteGuard paletteGuard;
    const QPalette original = paletteGuard.saved();
    const QString path = m_dir.filePath("plain.html");
    writeFile(path, "<html><body><p>plain</p></body></html>");
    // The host hands the view the desktop's palette, and a new one when it changes.
    TEmbeddedWB pane;
    HtmlView &view = *pane.view();
    pane.resize(paneSize);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    request(view, path);
    QVERIFY(view.processPendingLoad());
    // The page sets no colours, so the face must be the system's. The check comes before the
    // palette is changed, to show where the colour starts from.
    QCOMPARE(view.scrollbarColors().face, systemColor(15));

    QPalette changed = original;
    changed.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(changed);
    // Delivers the palette change to the widgets. The page is not requested again, so the new face
    // checked below must have reached the view this way.
    QCoreApplication::processEvents();
    const QColor face = view.scrollbarColors().face;
    QCOMPARE(face, QColor(0x12, 0x34, 0x56));
}

void TestHtmlView::widerViewportDropsHorizontalBar()
{
    const auto view = makeView();
    show(*view, fixture("basic.html"));
    QVERIFY(view->horizontalScrollBar()->isVisible());
    // The page is as wide as its 800-pixel table.
    QVERIFY(documentSize(*view).width() >= 800);

    // The page's width, 4 pixels of frame and twice the bar's thickness: one for the vertical bar
    // and one to spare. The page then fits with room left over, so the result does not hang on a
    // single pixel.
    view->resize(documentSize(*view).width() + 4 + 2 * ScrollbarStyle::extent(view.get()), 97);
    QCoreApplication::processEvents();
    QVERIFY(!view->horizontalScrollBar()->isVisible());
    QVERIFY(view->verticalScrollBar()->isVisible());
    // Without the bar, the bottom of the pane is page, not the bar's face.
    const QImage image = view->grab().toImage();
    // Row height - 4 lies inside the frame, whose two lines are the last two rows, and would be in
    // the bar if the bar were still there.
    QCOMPARE(pixel(image, QPoint(view->width() / 2, view->height() - 4)), QColor(Qt::white));

    // Back at the first size the bar has to return, so the decision is made anew on each resize
    // and not just once.
    view->resize(paneSize);
    QCoreApplication::processEvents();
    QVERIFY(view->horizontalScrollBar()->isVisible());
}

void TestHtmlView::reloadReadsTheFileAnew()
{
    const QString path = m_dir.filePath("~preview.html");
    writeFile(path, readFixture("basic.html"));
    const auto view = makeView();
    QSignalSpy loaded(view.get(), &HtmlView::loaded);
    // Made without processPendingLoad(), so the page arrives through the event loop as it does in
    // the running program. The next line sees the request waiting.
    request(*view, path);
    QVERIFY(view->hasPendingLoad());
    QVERIFY(loaded.wait());
    QCOMPARE(view->scrollbarColors().face, QColor(0xD4, 0xD0, 0xC8));

    writeFile(path, readFixture("shadow.html"));
    request(*view, path);
    QVERIFY(loaded.wait());
    // One signal for each request: the second page did not bring a repeated signal for the first.
    QCOMPARE(loaded.count(), 2);
    QCOMPARE(view->scrollbarColors().face, QColor(0x33, 0x66, 0x99));
    const QRect v = geometryIn(view->verticalScrollBar(), view.get());
    const QImage image = view->grab().toImage();
    // The point (3, 3) is inside the up button, past its two bevel lines, so it shows the plain
    // face. This proves that the new colours were painted as well as stored.
    QCOMPARE(pixel(image, v.topLeft() + QPoint(3, 3)), QColor(0x33, 0x66, 0x99));

    // What counts is the file when the request is made: it is read at once, and a later
    // change waits for the next request.
    request(*view, path);
    // The file is replaced after the request and before the event loop runs the load. The face
    // must therefore still be that of shadow.html, and the new content shows only after one more
    // request.
    writeFile(path, readFixture("basic.html"));
    QVERIFY(loaded.wait());
    QCOMPARE(view->scrollbarColors().face, QColor(0x33, 0x66, 0x99));
    request(*view, path);
    QVERIFY(loaded.wait());
    QCOMPARE(view->scrollbarColors().face, QColor(0xD4, 0xD0, 0xC8));
}

void TestHtmlView::latestRequestWins()
{
    const QString first = m_dir.filePath("first.html");
    const QString second = m_dir.filePath("second.html");
    writeFile(first, readFixture("basic.html"));
    writeFile(second, readFixture("shadow.html"));
    const auto view = makeView();
    QSignalSpy loaded(view.get(), &HtmlView::loaded);
    // Both requests are made before the event loop gets a turn, so the second one finds the first
    // still pending.
    request(*view, first);
    request(*view, second);
    QVERIFY(loaded.wait());
    // One more turn of the event loop, so that a leftover load of the first page would raise the
    // count before it is checked.
    QCoreApplication::processEvents();
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(view->currentPath(), second);
    QCOMPARE(view->scrollbarColors().face, QColor(0x33, 0x66, 0x99));
    QVERIFY(!view->hasPendingLoad());
}

void TestHtmlView::unreadableFileShowsMessage_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << m_dir.filePath("no such page.html");
    QTest::newRow("a folder") << m_dir.path();
    // Neither may keep the request waiting for a writer or for data.
    const QString fifo = m_dir.filePath("fifo.html");
    // mkfifo() fails if the name is taken, so an existing one is kept. The mode makes the FIFO
    // readable and writable by its owner only.
    if (!QFileInfo::exists(fifo))
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QTest::newRow("a FIFO") << fifo;
    // This device delivers bytes without end, so a reader that goes on until the end of the file
    // would never finish.
    QTest::newRow("a device") << QStringLiteral("/dev/zero");
}

void TestHtmlView::unreadableFileShowsMessage()
{
    QFETCH(QString, path);
    const auto view = makeView();
    // A good page with bars is shown first. The checks below then prove that the message replaced
    // it and removed its bars, and not merely that nothing was there to begin with.
    show(*view, fixture("basic.html"));
    QVERIFY(view->verticalScrollBar()->isVisible());

    request(*view, path); // taken without complaint
    // The load counts as processed even though the file could not be read: the outcome is a
    // message in the pane and not an exception as for a bad path.
    QVERIFY(view->processPendingLoad());
    QVERIFY(view->statusMessage().contains(QDir::toNativeSeparators(path)));
    QVERIFY(documentSize(*view).isEmpty());
    QVERIFY(!view->verticalScrollBar()->isVisible());
    QVERIFY(!view->horizontalScrollBar()->isVisible());
    // The message is drawn in the pane in place of the old page.
    const QImage image = grabViewport(*view);
    // The message is found by its dark pixels, which shows that it is drawn and not just stored.
    QVERIFY(firstTextRow(image) >= 0);
    view->selectAll();
    // The message is not page text, so selecting everything must yield nothing to copy.
    QVERIFY(view->selectedText().isEmpty());
}

void TestHtmlView::previewFontResolves()
{
    const auto view = makeView();
    show(*view, fixture("basic.html"));
    const std::optional<QFont> body = fontOf(*view, QStringLiteral("body"));
    QVERIFY(body);
    // The first installed family of "Tahoma, Verdana" wins.
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        QCOMPARE(body->family(), QStringLiteral("Tahoma"));
    else if (QFontDatabase::hasFamily(QStringLiteral("Verdana")))
        QCOMPARE(body->family(), QStringLiteral("Verdana"));
    // x-small is 10 pixels when medium is 12 points at 96 dpi.
    const int expectedPixels = qRound(10 * view->viewport()->logicalDpiY() / 96.0);
    // The page asks for x-small, so the size depends on the screen: 10 pixels at 96 dpi and 15 at
    // 144. The line after it asks QFontInfo, which reports the font really used and not the one
    // requested.
    QCOMPARE(body->pixelSize(), expectedPixels);
    QCOMPARE(QFontInfo(*body).pixelSize(), expectedPixels);

    // These elements come from the browser's default rules for b and i. The family has to be
    // inherited from body, which the last check confirms for the italic one.
    const std::optional<QFont> bold = fontOf(*view, QStringLiteral("b"));
    const std::optional<QFont> italic = fontOf(*view, QStringLiteral("i"));
    QVERIFY(bold && italic);
    QCOMPARE(bold->weight(), QFont::Bold);
    QVERIFY(!bold->italic());
    QVERIFY(italic->italic());
    QCOMPARE(italic->family(), body->family());
}

void TestHtmlView::bothStyleElementsApply()
{
    // The first style element colours the bars; the second sets the font. A page with the font
    // rule alone keeps system colours, one with the colour rule alone keeps the default font.
    const auto view = makeView();
    show(*view, fixture("flat.html"));
    QCOMPARE(view->scrollbarColors().face, QColor(0x33, 0x66, 0x99));
    // Medium text is 16 pixels at 96 dpi, so a smaller size means that the second style element
    // was read.
    QVERIFY(fontOf(*view, QStringLiteral("body"))->pixelSize() < 16);

    QByteArray colourOnly = readFixture("flat.html");
    // The text must match the fixture exactly. If it did not, nothing would be removed, the font
    // would stay x-small, and the size check at the end would fail.
    colourOnly.replace("<style> body{font-family: Tahoma, Verdana; font-size: x-small;}</style>",
                       "");
    const QString path = m_dir.filePath("colour-only.html");
    writeFile(path, colourOnly);
    show(*view, path);
    QCOMPARE(view->scrollbarColors().face, QColor(0x33, 0x66, 0x99));
    // The default is 12 points, 16 pixels at 96 dpi, now that no rule sets the font size.
    QCOMPARE(fontOf(*view, QStringLiteral("body"))->pixelSize(),
             qRound(16 * view->viewport()->logicalDpiY() / 96.0));
}

void TestHtmlView::fontsFromCss_data()
{
    // Each style goes into the style attribute of a single span, so it may not contain a double
    // quote. The family names use single quotes for that reason.
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<FontCheck>("check");

    QTest::newRow("generic monospace") << QByteArray("font-family: monospace") << FontCheck::Fixed;
    QTest::newRow("missing family falls to generic")
        << QByteArray("font-family: 'No Such Face', monospace") << FontCheck::Fixed;
    QTest::newRow("generic serif") << QByteArray("font-family: serif") << FontCheck::Serif;
    // No generic family is named, so this row tests the view's own fallback, which must have the
    // serif hint.
    QTest::newRow("no installed family: default serif")
        << QByteArray("font-family: 'No Such Face'") << FontCheck::Serif;
    QTest::newRow("lighter weight") << QByteArray("font-weight: lighter") << FontCheck::Light;
    QTest::newRow("black weight") << QByteArray("font-weight: 900") << FontCheck::Black;
    QTest::newRow("italic") << QByteArray("font-style: italic") << FontCheck::Italic;
    QTest::newRow("underline and line-through")
        << QByteArray("text-decoration: underline line-through") << FontCheck::UnderlineStrike;
    QTest::newRow("points from the logical dpi")
        << QByteArray("font-size: 24pt") << FontCheck::TwentyFourPoints;
}

void TestHtmlView::fontsFromCss()
{
    QFETCH(QByteArray, style);
    QFETCH(FontCheck, check);
    const QString path = m_dir.filePath("fonts.html");
    writeFile(path, "<html><body><span style=\"" + style + "\">Sample</span></body></html>");
    HtmlView view;
    giveDesktopEnvironment(view);
    show(view, path);
    const std::optional<QFont> font = fontOf(view, QStringLiteral("span"));
    QVERIFY(font);
    const QFontMetrics metrics(*font);
    // In a fixed-pitch font four narrow letters take as much room as four wide ones. Measuring
    // this works whatever the installed font is called.
    const bool fixedPitch = metrics.horizontalAdvance(QStringLiteral("iiii"))
        == metrics.horizontalAdvance(QStringLiteral("WWWW"));
    // Each case returns after its checks, so the failure below the switch is reached only by a
    // value that no case handles.
    switch (check) {
    case FontCheck::Fixed:
        QVERIFY(fixedPitch);
        return;
    case FontCheck::Serif:
        QCOMPARE(font->styleHint(), QFont::Serif);
        QVERIFY(!fixedPitch);
        return;
    case FontCheck::Light:
        QCOMPARE(font->weight(), QFont::Light);
        return;
    case FontCheck::Black:
        QCOMPARE(font->weight(), QFont::Black);
        return;
    case FontCheck::Italic:
        QVERIFY(font->italic());
        return;
    case FontCheck::UnderlineStrike:
        QVERIFY(font->underline());
        QVERIFY(font->strikeOut());
        return;
    case FontCheck::TwentyFourPoints:
        // A point is 1/72 of an inch, so 24 points are 32 pixels at 96 dpi.
        QCOMPARE(font->pixelSize(), qRound(24 * view.viewport()->logicalDpiY() / 72.0));
        return;
    }
    QFAIL("the row names no known check");
}

void TestHtmlView::borderStyles_data()
{
    QTest::addColumn<QByteArray>("style");
    // Both lists are read from the outside in. For a border with a lit and a shaded half they are
    // therefore reversed copies in tone and not in position.
    QTest::addColumn<QList<QColor>>("top");    // rows 0..5 down through the top border
    QTest::addColumn<QList<QColor>>("bottom"); // rows 0..5 up through the bottom border

    // #808080 gives a dark tone of #555555 and a light one of #D4D4D4; the page is white.
    const QColor c(0x80, 0x80, 0x80), dark(0x55, 0x55, 0x55), light(0xD4, 0xD4, 0xD4),
        page(Qt::white);
    QTest::newRow("solid") << QByteArray("solid") << QList<QColor>(6, c) << QList<QColor>(6, c);
    QTest::newRow("inset") << QByteArray("inset") << QList<QColor>(6, dark)
                           << QList<QColor>(6, light);
    QTest::newRow("outset") << QByteArray("outset") << QList<QColor>(6, light)
                            << QList<QColor>(6, dark);
    // A groove is dark outside and light inside at the top, and the other way round at the bottom.
    // Three rows of each make up the 6-pixel border.
    QTest::newRow("groove") << QByteArray("groove")
                            << QList<QColor> { dark, dark, dark, light, light, light }
                            << QList<QColor> { light, light, light, dark, dark, dark };
    QTest::newRow("ridge") << QByteArray("ridge")
                           << QList<QColor> { light, light, light, dark, dark, dark }
                           << QList<QColor> { dark, dark, dark, light, light, light };
    // Two lines of 2 pixels with a gap of 2 between them. The div has no background, so the gap
    // shows the white page.
    QTest::newRow("double") << QByteArray("double") << QList<QColor> { c, c, page, page, c, c }
                            << QList<QColor> { c, c, page, page, c, c };
}

void TestHtmlView::borderStyles()
{
    QFETCH(QByteArray, style);
    QFETCH(QList<QColor>, top);
    QFETCH(QList<QColor>, bottom);
    const QString path = m_dir.filePath("borders.html");
    writeFile(path,
              "<html><body style='margin:0'><div style='width:60px;height:20px;"
              "border:6px "
                  + style + " #808080'></div></body></html>");
    const auto view = makeView(QSize(200, 120));
    show(*view, path);
    const QImage image = grabViewport(*view);
    // The box is 60 pixels wide plus two borders of 6, together 72, so column 36 is its middle.
    const int x = 36; // the middle of the box, away from the mitred corners
    // Top border, content and bottom border, 32 rows in all. In the loop the bottom border is read
    // upwards from row 31.
    const int height = 6 + 20 + 6;
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(pixel(image, QPoint(x, i)), top.at(i));
        QCOMPARE(pixel(image, QPoint(x, height - 1 - i)), bottom.at(i));
    }
}

void TestHtmlView::backgroundsImagesAndClipping()
{
    // A picture of one colour, so that scaling it to 12 x 12 and repeating it cannot change the
    // expected pixels.
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(QColor(0xFF, 0x00, 0x00));
    // Saved in the page's own folder, because the page refers to it by its bare name.
    QVERIFY(dot.save(m_dir.filePath("dot.png")));
    const QString path = m_dir.filePath("pictures.html");
    // With no margin the boxes stack without gaps: the green one fills rows 0 to 9, the image 10
    // to 21, the repeated background 22 to 25, the clipped text 26 to 65 and the dotted border 66
    // to 69. The samples below rely on these rows.
    writeFile(path,
              "<html><body style='margin:0'>"
              "<div style='background-color:#00FF00;width:20px;height:10px'></div>"
              "<img src='dot.png' width=12 height=12 style='display:block'>"
              "<div style='background:url(dot.png) repeat-x;height:4px;width:40px'></div>"
              "<div style='overflow:hidden;width:30px;height:40px;font-size:40px'>WWWWWW</div>"
              "<div style='border-top:4px dotted #0000FF;width:40px'></div>"
              "</body></html>");
    const auto view = makeView(QSize(200, 150));
    show(*view, path);
    const QImage image = grabViewport(*view);
    const QColor red(0xFF, 0x00, 0x00), green(0x00, 0xFF, 0x00), blue(0x00, 0x00, 0xFF);
    // Inside the green box and then just past its right edge at column 20, which shows that the
    // width is honoured.
    QCOMPARE(pixel(image, QPoint(10, 5)), green);
    QCOMPARE(pixel(image, QPoint(25, 5)), QColor(Qt::white));
    // The image beside the page, scaled to its attributes.
    QCOMPARE(pixel(image, QPoint(6, 16)), red);
    QCOMPARE(pixel(image, QPoint(14, 16)), QColor(Qt::white));
    // A repeated background fills the whole width of its box.
    QCOMPARE(pixel(image, QPoint(37, 24)), red);
    QCOMPARE(pixel(image, QPoint(45, 24)), QColor(Qt::white));
    // Overflow is clipped at the box: big letters inside it, none beside it.
    int inside = 0, outside = 0;
    // The rows of the clipped box, left at its 30 columns and right beyond them. Outside, the
    // limit is 200 and not 96, so even the pale fringe of a letter that got through would be
    // counted.
    for (int y = 27; y < 65; ++y) {
        for (int x = 0; x < 30; ++x)
            inside += qGray(image.pixel(x, y)) < 96;
        for (int x = 30; x < image.width(); ++x)
            outside += qGray(image.pixel(x, y)) < 200;
    }
    QVERIFY(inside > 20);
    QCOMPARE(outside, 0);
    // Dotted: pixels of the border colour with gaps between them.
    QCOMPARE(pixel(image, QPoint(1, 67)), blue);
    // A 4-pixel dotted border has dots and gaps of 4 pixels: columns 0 to 3 are a dot, 4 to 7 a
    // gap, and 8 to 11 the next dot.
    QCOMPARE(pixel(image, QPoint(5, 67)), QColor(Qt::white));
    QCOMPARE(pixel(image, QPoint(9, 67)), blue);
}

void TestHtmlView::selectionAndCopy()
{
    const auto view = makeView();
    show(*view, fixture("basic.html"));
    QWidget *viewport = view->viewport();
    const QImage image = grabViewport(*view);
    // The text's place depends on the font, so the test finds it in the picture and does not
    // assume it.
    const int top = firstTextRow(image);
    QVERIFY(top >= 0);
    const int y = top + 3;
    // Three rows below the first dark one and two pixels in from the first dark column is a point
    // on the first letter. If the row held no dark pixel, -1 + 2 would give 1, which the next
    // check refuses.
    const int x = firstDarkColumn(image, y) + 2;
    QVERIFY(x > 2);
    QClipboard *clipboard = QGuiApplication::clipboard();

    // Double-click picks the word.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(x, y));
    QCOMPARE(view->selectedText(), QStringLiteral("Scrollbar"));
    // The key goes to the view and not to its viewport, so this also covers the view's own key
    // handling.
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("Scrollbar"));

    // A drag across the first line picks the line, shown in the selection colours.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(1, y));
    // Two moves between press and release, so that the view sees a drag in progress and not a jump
    // from one end of the line to the other.
    QTest::mouseMove(viewport, QPoint(viewport->width() / 2, y));
    QTest::mouseMove(viewport, QPoint(viewport->width() - 2, y));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(viewport->width() - 2, y));
    QCOMPARE(view->selectedText(), QStringLiteral("Scrollbar Preview Text"));
    const QImage selected = grabViewport(*view);
    const QRgb highlight = view->palette().color(QPalette::Highlight).rgb();
    // Counts pixels in the selection's background colour over eight rows from the top of the text.
    // On the picture taken before the selection the count must be zero, or the colour would prove
    // nothing.
    const auto highlighted = [&](const QImage &img) {
        int count = 0;
        for (int row = top; row < top + 8; ++row) {
            for (int column = 0; column < img.width(); ++column)
                count += img.pixel(column, row) == highlight;
        }
        return count;
    };
    QCOMPARE(highlighted(image), 0);
    QVERIFY(highlighted(selected) > 100);
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("Scrollbar Preview Text"));

    // A plain click drops the selection; Ctrl+A takes the whole page, line by line.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(x, y));
    QVERIFY(!view->hasSelection());
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    // Blocks and table rows are separated by a line break, with none at the end.
    QCOMPARE(clipboard->text(),
             QStringLiteral("Scrollbar Preview Text\n"
                            "Scrollbars only work in Internet Explorer 5.5 and later\n"
                            "Preview Text\nPreview Text\nPreview Text\nPreview Text\n"
                            "Preview Text"));
}

void TestHtmlView::copyKeysStayInThePane()
{
    // A window shortcut on the same keys does not take them from the focused pane.
    QWidget window;
    // The view is a child of the window, which deletes it, so there is no smart pointer here. The
    // window lives on the stack until the end of the test.
    auto *view = new HtmlView(&window);
    view->resize(paneSize);
    QAction copyAction(&window);
    copyAction.setShortcut(QKeySequence::Copy);
    window.addAction(&copyAction);
    QSignalSpy triggered(&copyAction, &QAction::triggered);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    show(*view, fixture("basic.html"));
    view->setFocus();
    // The clipboard is shared with the other tests, and some of them copy the same text. Emptying
    // it makes sure that what is found at the end was copied here.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // The window's action has the same shortcut as the copy key. No trigger means that the focused
    // view claimed the key first.
    QCOMPARE(triggered.count(), 0);
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Scrollbar Preview")));
}

void TestHtmlView::contextMenuOffersCopyAndSelectAll()
{
    const auto view = makeView();
    show(*view, fixture("basic.html"));
    QStringList texts;
    QList<bool> enabled;
    // The menu keeps control while it is open, so it has to be dealt with from a timer that fires
    // in its own event loop. The timer must be set before the event is sent.
    QTimer::singleShot(0, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // If no menu came up, both lists stay empty, and the comparison below fails in the
        // ordinary way.
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // Removes the mark for the keyboard mnemonic, so the texts are compared as the user
            // sees them.
            texts << action->text().remove(QLatin1Char('&'));
            enabled << action->isEnabled();
        }
        // Choosing "Select All" selects the page.
        menu->actions().constLast()->trigger();
        // Closing the menu lets the handler of the context menu event return, and with it the
        // sendEvent() call below.
        menu->close();
    });
    const QPoint at(20, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    QCOMPARE(texts, QStringList({ QStringLiteral("Copy"), QStringLiteral("Select All") }));
    QCOMPARE(enabled, QList<bool>({ false, true })); // nothing was selected yet
    QVERIFY(view->selectedText().startsWith(QStringLiteral("Scrollbar Preview Text")));
}

void TestHtmlView::keyboardAndWheelScroll_data()
{
    QTest::addColumn<QList<int>>("keys"); // key codes, Shift added when negative
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("expected"); // in terms of the bar's own steps
    QTest::addColumn<bool>("barsHidden");  // scrollbar-width: none

    // The nine rows are made twice, the second time on a page that hides its bars. Keys and wheel
    // must scroll by the same steps in both cases.
    for (const bool hidden : { false, true }) {
        const auto row = [&](const char *name, QList<int> keys, const char *bar,
                             const char *expected) {
            QTest::addRow("%s%s", name, hidden ? ", no bars" : "")
                << keys << QString::fromLatin1(bar) << QString::fromLatin1(expected) << hidden;
        };
        row("down arrow", { Qt::Key_Down }, "v", "single");
        row("right arrow", { Qt::Key_Right }, "h", "single");
        row("page down", { Qt::Key_PageDown }, "v", "page");
        row("space", { Qt::Key_Space }, "v", "page");
        row("end", { Qt::Key_End }, "v", "max");
        row("end then home", { Qt::Key_End, Qt::Key_Home }, "v", "zero");
        row("end then up", { Qt::Key_End, Qt::Key_Up }, "v", "max-single");
        // A negative code asks for the key with Shift. The test takes the absolute value for the
        // key and the sign for the modifier.
        row("end then shift+space", { Qt::Key_End, -Qt::Key_Space }, "v", "max-page");
        // No keys at all: the expected word makes the test send a wheel event.
        row("wheel", {}, "v", "wheel");
    }
}

void TestHtmlView::keyboardAndWheelScroll()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, bar);
    QFETCH(QString, expected);
    QFETCH(bool, barsHidden);
    QByteArray page = "<html>";
    if (barsHidden)
        page += "<style>html{scrollbar-color: red blue; scrollbar-width: none}</style>";
    // The 2000-pixel table overflows to the right and the 200 lines overflow downwards, so there
    // is a range to scroll on either axis.
    page += "<body><table width=2000><tr><td>";
    for (int i = 0; i < 200; ++i)
        page += "line<br>";
    page += "</td></tr></table></body></html>";
    const QString path = m_dir.filePath("scroll.html");
    writeFile(path, page);
    const auto view = makeView();
    show(*view, path);
    view->setFocus();
    QScrollBar *scroll = bar == "v" ? view->verticalScrollBar() : view->horizontalScrollBar();
    QCOMPARE(scroll->isVisible(), !barsHidden);
    // Makes sure that a page step from either end stays inside the range. Otherwise the value
    // would be cut off at the limit, and "page" and "max" could not be told apart.
    QVERIFY(scroll->maximum() > 2 * scroll->pageStep());
    const QImage before = grabViewport(*view);
    QVERIFY(scroll->singleStep() > 0);

    if (expected == "wheel") {
        const QPoint at(50, 30);
        // An angle of -120 is one notch of an ordinary wheel towards the user. The pixel delta is
        // left empty, so the view has to work from the angle.
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
    }
    for (int key : keys) {
        QTest::keyClick(view.get(), static_cast<Qt::Key>(std::abs(key)),
                        key < 0 ? Qt::ShiftModifier : Qt::NoModifier);
    }
    // The expected position is put together from the bar's own steps, so the test does not depend
    // on the font or the dpi.
    const int single = scroll->singleStep(), pageStep = scroll->pageStep(), max = scroll->maximum();
    const QHash<QString, int> values {
        { "single", single },
        { "page", pageStep },
        { "max", max },
        { "zero", 0 },
        { "max-single", max - single },
        { "max-page", max - pageStep },
        { "wheel", QApplication::wheelScrollLines() * single },
    };
    QCOMPARE(scroll->value(), values.value(expected));
    // What the page shows moved with it.
    QCOMPARE(grabViewport(*view) != before, scroll->value() != 0);
}

void TestHtmlView::linksAreNotFollowed()
{
    const QString target = m_dir.filePath("target.html");
    writeFile(target, "<html><body>target</body></html>");
    const QString path = m_dir.filePath("links.html");
    writeFile(path,
              "<html><body style='margin:0'><a href='target.html' style='font-size:40px'>"
              "LINKLINK</a></body></html>");
    // The spy is set up after the page has been shown, so that page's own signal is not counted.
    const auto view = makeView();
    show(*view, path);
    QSignalSpy loaded(view.get(), &HtmlView::loaded);
    // The link's text is 40 pixels high and starts at the top left, so the point (20, 20) is on
    // it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QCoreApplication::processEvents();
    // A followed link would show up in one of three ways: a pending request, a loaded signal or a
    // changed path. The checks look at each of them.
    QVERIFY(!view->hasPendingLoad());
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(view->currentPath(), path);
}

void TestHtmlView::malformedPagesSurvive_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("shows"); // text the page must still show; empty for none

    // A row with no text to find still has to load without a message, draw and scroll.
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("unclosed tags")
        << QByteArray("<html><body><p><b><i><table><tr><td>first<div><span>second<ul><li>third")
        << QStringLiteral("first");
    QTest::newRow("stray end tags and broken markup")
        << QByteArray("</p></table></body><p <b =\"\">x</i></td><<<>>><!-- never closed <p>")
        << QString();

    // 900 KiB in each of two attributes. The text after the tag must still be found, so the parser
    // has to get past both values.
    const QByteArray huge(900 * 1024, 'a');
    QTest::newRow("huge attribute value")
        << QByteArray("<p title=\"" + huge + "\" style=\"" + huge + "\">after</p>")
        << QStringLiteral("after");
    // More than 8 MiB. The row asks only for the text at the beginning, so the rest may be cut
    // off.
    QTest::newRow("oversized file")
        << QByteArray("<p>start</p><p>" + QByteArray(8 * 1024 * 1024, 'x') + "</p>")
        << QStringLiteral("start");
    QTest::newRow("huge numbers in attributes")
        << QByteArray("<table width=99999999999999999999 border=2147483647 cellspacing=-99999999>"
                      "<tr><td colspan=2000000000 rowspan=999999999>cell</td></tr></table>"
                      "<img width=2147483647 height=-2147483648 src='nothing.png'>"
                      "<ol start=-2147483648><li>one<li>two</ol>")
        << QStringLiteral("cell");
    QTest::newRow("huge style values")
        << QByteArray("<p style='font-size:99999999px;line-height:999999999;"
                      "margin:-99999999px;border:99999999px solid red'>styled</p>")
        << QStringLiteral("styled");

    // The elements are never closed, so they are all open when the text comes. Code that calls
    // itself once per level would need 100,000 levels here.
    QTest::newRow("deeply nested blocks")
        << (QByteArray("<div>").repeated(100000) + "deep") << QStringLiteral("deep");
    QTest::newRow("deeply nested inline formatting")
        << (QByteArray("<b><i>").repeated(50000) + "bold") << QStringLiteral("bold");
    QTest::newRow("deeply nested tables")
        << (QByteArray("<table><tr><td>").repeated(20000) + "cell") << QStringLiteral("cell");
    QTest::newRow("deeply nested lists")
        << (QByteArray("<ul><li>").repeated(20000) + "item") << QStringLiteral("item");

    QByteArray binary(64 * 1024, '\0');
    // A fixed start value and a simple generator make the bytes look random and yet come out the
    // same in every run. The highest byte of the state is used, as the low bits of such a
    // generator repeat quickly.
    quint32 seed = 12345;
    for (char &c : binary) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 24);
    }
    QTest::newRow("binary bytes") << binary << QString();
    // The length is passed because the text has a zero byte in it. Built from the plain C string,
    // the array would end there and the rest of the page would be lost.
    QTest::newRow("NUL and invalid UTF-8")
        << QByteArray("<p>be\0fore \xC3\x28 \xE2\x82 after</p>", 27) << QStringLiteral("after");

    // Combines a selector 3000 levels deep, table display types on unsuitable elements and a long
    // run of braces that are never closed. The text after the style element must still appear.
    QTest::newRow("hostile style sheet")
        << (QByteArray("<style>") + QByteArray("div ").repeated(3000)
            + "{color:red} * {display:table-cell} html {display:table-row} "
            + QByteArray("{").repeated(10000) + "</style>" + QByteArray("<div>").repeated(200)
            + "styled")
        << QStringLiteral("styled");
}

void TestHtmlView::malformedPagesSurvive()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, shows);
    const QString path = m_dir.filePath("malformed.html");
    writeFile(path, page);
    const auto view = makeView();
    show(*view, path);
    // However broken it is, the file was readable, so the pane must show a page and not its
    // message. The size check below would catch a missing document, whose size is -1 by -1.
    QVERIFY(view->statusMessage().isEmpty());
    QVERIFY(documentSize(*view).width() >= 0 && documentSize(*view).height() >= 0);
    // It draws, scrolled anywhere, and selecting and copying still work.
    QVERIFY(!view->grab().isNull());
    // Scrolls to the far corner, so that the second grab paints parts of the page that the first
    // one did not reach.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    QVERIFY(!view->grab().isNull());
    view->selectAll();
    // The rows for an empty, a binary and a broken page name no text, and for them it is enough
    // that selecting everything returned.
    if (!shows.isEmpty())
        QVERIFY2(view->selectedText().contains(shows), qPrintable(view->selectedText().left(200)));

    // And the next page loads normally.
    show(*view, fixture("shadow.html"));
    // The face of shadow.html shows that the broken page left the view able to load the next one.
    QCOMPARE(view->scrollbarColors().face, QColor(0x33, 0x66, 0x99));
}

// Defines a main() that creates the application object widgets need and runs the slots. The
// generated .moc file has to be included in this source because a class with Q_OBJECT is defined
// here and not in a header.
QTEST_MAIN(TestHtmlView)

#include "tst_htmlview.moc"
