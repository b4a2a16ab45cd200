// SPDX-License-Identifier: MIT
#include "TestHelpers.h"
#include "colorpicker/ColorModel.h"
#include "colorpicker/ColorPickerButton.h"
#include "colorpicker/ColorPickerPopup.h"
#include "toolkit/ColorText.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>

using colorpicker::ColorPickerPopup;
using Area = colorpicker::PopupArea;
using toolkit::rgb;

namespace {

// Alpha is dropped here, so two pixels that differ in opacity alone compare as equal. The
// comparisons in these tests are therefore about red, green and blue.
TColor toColor(const QColor &c)
{
    return rgb(c.red(), c.green(), c.blue());
}

// The device pixel that holds the logical point, whatever the scale factor.
TColor pixelIn(const QImage &image, QPoint logical)
{
    // A grabbed image is measured in device pixels while the tests think in logical ones. The
    // small addend guards against a product that lands just under a whole number: logical 100 at a
    // ratio of 1.15 gives 114.99999999999999, and a bare floor would read pixel 114 instead of
    // 115.
    const qreal ratio = image.devicePixelRatio();
    return toColor(image.pixelColor(static_cast<int>(std::floor(logical.x() * ratio + 1e-6)),
                                    static_cast<int>(std::floor(logical.y() * ratio + 1e-6))));
}

TColor pixelAt(QWidget *widget, QPoint logical)
{
    // Each call renders the widget afresh, so the result shows its state at this moment. A test
    // that needs several pixels of one picture grabs once and uses pixelIn instead.
    return pixelIn(widget->grab().toImage(), logical);
}

// fx and fy are fractions of the width and height, counted from the centre: 0 is the centre and
// 0.5 the right or bottom edge. The sum is rounded to a whole point, because mouse events are sent
// at integer positions. For a rectangle 10 wide starting at 20, fx = 0.25 gives 27.5 and so 28.
QPoint pointIn(const QRectF &rect, qreal fx = 0, qreal fy = 0)
{
    return (rect.center() + QPointF(rect.width() * fx, rect.height() * fy)).toPoint();
}

// Shares the formatter of the colour model, so expected names and failure messages are spelled the
// way the picker spells them.
QString hex(TColor color)
{
    return colorpicker::hexText(color);
}

} // namespace

// Drives the picker button and its drop-down through synthetic mouse, key and accessibility
// events, then checks the held colour, the OnChange count and the painted pixels. Qt Test runs
// each private slot as a test, once per row of the slot with the same name plus _data, and calls
// init and cleanup around every row. Each row thus starts with a new window and picker, and rows
// can't pass state to each other.
class TestColorPicker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void acceptedColourIsTheCellUnderTheCursor_data();
    void acceptedColourIsTheCellUnderTheCursor();
    void changeRaisedOncePerDifferentColour_data();
    void changeRaisedOncePerDifferentColour();
    void handlerReadsNewColourWhileDropDownIsUp();
    void dismissingChangesNothing_data();
    void dismissingChangesNothing();
    void onlyTheArrowPartOpens_data();
    void onlyTheArrowPartOpens();
    void opensInAWindowWithItsOwnFont();
    void disabledCannotOpenAndStillShowsItsColour();
    void faceResolvesSystemColoursWhenPainted();
    void faceIsDrawnInWholePixels();
    void keysOpenTheDropDown_data();
    void keysOpenTheDropDown();
    void clickLeavesTheFocusWhereItWas();
    void focusRectangleOnlyWhileFocused();
    void keyboardMovesTheHighlight_data();
    void keyboardMovesTheHighlight();
    void hexParsing_data();
    void hexParsing();
    void hexField_data();
    void hexField();
    void hexFieldRecoversFromInvalidText();
    void brightnessBarDimsTheHoneycomb();
    void moreColorsExtendsInPlace();
    void dropDownPlacement_data();
    void dropDownPlacement();
    void settingsShapeTheDropDown_data();
    void settingsShapeTheDropDown();
    void cellsAreNamed_data();
    void cellsAreNamed();
    void pickerNamedAfterLabelAndColour_data();
    void pickerNamedAfterLabelAndColour();

private:
    // Returns null when the click opened nothing, so callers check the result before using it.
    ColorPickerPopup *open();
    void extend(ColorPickerPopup *popup);
    void accept(ColorPickerPopup *popup, int item, const QString &how);

    // Owns the label and the picker as child widgets. Resetting it destroys both.
    std::unique_ptr<QWidget> window;
    // Tests may change the application palette; each gets back the one it found.
    std::optional<testhelpers::PaletteGuard> paletteGuard;
    // This and picker are borrowed from window. They are valid from init until cleanup and dangle
    // after that, so nothing may use them between two rows.
    QLabel *label = nullptr;
    TColorPickerButton *picker = nullptr;
};

// The guard comes first, so that it records the palette before any widget or test touches it. The
// geometry is part of the fixture: tests use fixed points such as (50, 8) in the colour bar and
// 128 - 15 for the start of the arrow part, so a change of size here must be carried over to them.
void TestColorPicker::init()
{
    paletteGuard.emplace();
    window = std::make_unique<QWidget>();
    window->resize(300, 120);
    // The ampersand marks a mnemonic. The naming tests expect the label's text without it, as
    // "Arrow Color".
    label = new QLabel(QStringLiteral("&Arrow Color"), window.get());
    label->setGeometry(6, 12, 90, 13);
    picker = new TColorPickerButton(window.get());
    picker->setGeometry(110, 10, 128, 17);
    // A non-empty text is what gives the drop-down its entry for extending. Without it extend
    // would find no item to click.
    picker->setCustomText(QStringLiteral("More Colors"));
    picker->setPopupSpacing(8);
    // With system colours off and no default text set, the palette cells come first in the
    // drop-down, which lets tests treat item 0 as the first cell.
    picker->setShowSystemColors(false);
    // The buddy link ties the label to the picker. pickerNamedAfterLabelAndColour relies on it for
    // the first part of the accessible name.
    label->setBuddy(picker);
    window->show();
}

// The reverse of init: the widgets go first, so restoring the palette does not have to repaint a
// picker that is about to be destroyed.
void TestColorPicker::cleanup()
{
    window.reset();
    paletteGuard.reset();
}

// Opens the way a user does, with a click in the middle of the arrow part, so the tests also pass
// through the button's own mouse handling instead of calling showPopup.
ColorPickerPopup *TestColorPicker::open()
{
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->arrowRect().center());
    return picker->popup();
}

// The check matters because a drop-down that was extended, closed and opened again comes back
// extended. Tests that open several times can call this each time without clicking an entry that
// has already done its work.
void TestColorPicker::extend(ColorPickerPopup *popup)
{
    if (!popup->isExtended())
        QTest::mouseClick(popup, Qt::LeftButton, {},
                          pointIn(popup->itemRect(popup->findItem(Area::MoreColors))));
}

// The ways a user accepts a cell: a mouse release on it, or Enter / Space once it is highlighted.
void TestColorPicker::accept(ColorPickerPopup *popup, int item, const QString &how)
{
    // The words are "click", "space" and "enter". A word that is neither of the first two ends up
    // as Return.
    if (how == QLatin1String("click")) {
        QTest::mouseClick(popup, Qt::LeftButton, {}, pointIn(popup->itemRect(item)));
        return;
    }
    const QPoint at = pointIn(popup->itemRect(item));
    // The move is built by hand with no button held and delivered at once by sendEvent, so the
    // highlight is already in place on the next line. It needs both the local and the global
    // position, as a real move would carry.
    QMouseEvent hover(QEvent::MouseMove, at, popup->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      {});
    QApplication::sendEvent(popup, &hover);
    // On failure this macro returns from accept alone, and the calling test runs on. Callers have
    // to ask QTest::currentTestFailed() afterwards.
    QCOMPARE(popup->highlightedItem(), item);
    QTest::keyClick(popup, how == QLatin1String("space") ? Qt::Key_Space : Qt::Key_Return);
}

void TestColorPicker::acceptedColourIsTheCellUnderTheCursor_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<qreal>("barAt"); // where to click the brightness bar first; < 0: not at all
    // How far from the centre to try, in pixels: as far as the colour of the smallest cells
    // reaches, so that a cell drawn a little off its place shows.
    QTest::addColumn<qreal>("reach");

    // Palette cells are probed up to 3 pixels from the centre, those of the custom area up to 2.5.
    // The dimmed row clicks the bar at 0.6 of its height, counted from the top, which should leave
    // a brightness of 0.4.
    QTest::newRow("palette") << int(Area::Palette) << -1.0 << 3.0;
    QTest::newRow("honeycomb") << int(Area::Honeycomb) << -1.0 << 2.5;
    QTest::newRow("honeycomb dimmed") << int(Area::Honeycomb) << 0.6 << 2.5;
    QTest::newRow("grey cells") << int(Area::Grey) << -1.0 << 2.5;
}

// Takes the painted pixel as the truth: for every cell it reads the colour on screen at five
// points, clicks there and expects the picker to hold exactly that colour. A mismatch between
// drawing, hit testing and stored colours shows up without a table of expected values.
void TestColorPicker::acceptedColourIsTheCellUnderTheCursor()
{
    QFETCH(int, area);
    QFETCH(qreal, barAt);
    QFETCH(qreal, reach);
    const bool custom = Area(area) != Area::Palette;
    const TColor elsewhere = rgb(1, 2, 3); // in no cell, so no cell opens highlighted

    // The centre and four points towards the cell's sides, for every cell of the area.
    const QList<QPointF> offsets
        = { { 0, 0 }, { -reach, 0 }, { reach, 0 }, { 0, -reach }, { 0, reach } };
    QSignalSpy changes(picker, &TColorPickerButton::OnChange);
    // There is no upper bound in the loop head. It ends when findItem reports no cell for the
    // index, and that index is then the number of cells.
    for (int index = 0;; ++index) {
        picker->setSelectionColor(elsewhere);
        ColorPickerPopup *popup = open();
        QVERIFY(popup);
        if (custom)
            extend(popup);
        // Done in the first round alone. Later rounds compare with whatever is drawn, so they hold
        // whether or not the brightness is kept between openings. The tolerance of 0.02 is there
        // because the click is rounded to a whole pixel of the bar.
        if (barAt >= 0 && index == 0) {
            const QRectF bar = popup->brightnessBarRect();
            QTest::mouseClick(
                popup, Qt::LeftButton, {},
                QPointF(bar.center().x(), bar.top() + barAt * bar.height()).toPoint());
            QVERIFY(std::abs(popup->brightness() - (1 - barAt)) < 0.02);
            // Using the bar adjusts the cells without choosing one, so the drop-down has to be
            // still up.
            QCOMPARE(picker->popup(), popup);
        }
        const int item = popup->findItem(Area(area), index);
        // A negative item means the area has run out of cells. Comparing the index with the
        // expected total keeps the loop from passing after too few cells, or after none at all.
        if (item < 0) {
            popup->hide();
            QCOMPARE(index,
                     Area(area) == Area::Palette    ? 40
                         : Area(area) == Area::Grey ? colorpicker::greyCount
                                                    : 127);
            break;
        }
        for (const QPointF &offset : offsets) {
            // The click for the previous offset has closed the drop-down and stored a cell's
            // colour, so both are put back. The popup pointer is not fetched again: the test
            // counts on the picker showing the same object each time, still extended for the
            // custom areas.
            picker->setSelectionColor(elsewhere);
            if (!picker->popup())
                QVERIFY(open());
            // A highlighted cell may be drawn differently, so the pixel is read while the
            // highlight is elsewhere.
            QVERIFY(popup->highlightedItem() != item);
            const QPoint at = (popup->itemRect(item).center() + offset).toPoint();
            QCOMPARE(popup->itemAt(at), item);
            // Has to be read before the click, since accepting closes the drop-down.
            const TColor drawn = pixelAt(popup, at);
            // Taken after the reset to the other colour, so that just the click is counted,
            // whatever the reset itself may raise.
            const qsizetype changesBefore = changes.size();
            QTest::mouseClick(popup, Qt::LeftButton, {}, at);
            QVERIFY2(picker->SelectionColor() == drawn,
                     qPrintable(QStringLiteral("cell %1 at (%2, %3): accepted %4, drawn %5")
                                    .arg(index)
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(hex(picker->SelectionColor()), hex(drawn))));
            QVERIFY(!picker->popup());
            QCOMPARE(changes.size(), changesBefore + 1);
        }
    }
}

// The indices are spread over each area and include the last cells, 39 in the palette and 15 among
// the greys, with each way of accepting used at least once in two different areas or more.
void TestColorPicker::changeRaisedOncePerDifferentColour_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("how");

    QTest::newRow("palette, click") << int(Area::Palette) << 21 << "click";
    QTest::newRow("palette, Enter") << int(Area::Palette) << 9 << "enter";
    QTest::newRow("palette, Space") << int(Area::Palette) << 39 << "space";
    QTest::newRow("honeycomb, click") << int(Area::Honeycomb) << 20 << "click";
    QTest::newRow("honeycomb, Enter") << int(Area::Honeycomb) << 100 << "enter";
    QTest::newRow("grey, click") << int(Area::Grey) << 5 << "click";
    QTest::newRow("grey, Space") << int(Area::Grey) << 15 << "space";
}

// Accepts the same cell twice. The first round moves the picker from rgb(1, 2, 3) to the cell's
// colour and raises one change. The second finds that colour already held, so the total must still
// be 1, although the drop-down closes as before.
void TestColorPicker::changeRaisedOncePerDifferentColour()
{
    QFETCH(int, area);
    QFETCH(int, index);
    QFETCH(QString, how);

    picker->setSelectionColor(rgb(1, 2, 3));
    QSignalSpy changes(picker, &TColorPickerButton::OnChange);
    TColor chosen = 0;
    for (int round = 0; round < 2; ++round) {
        ColorPickerPopup *popup = open();
        QVERIFY(popup);
        if (Area(area) != Area::Palette)
            extend(popup);
        const int item = popup->findItem(Area(area), index);
        QVERIFY(item >= 0);
        chosen = popup->itemColor(item);
        accept(popup, item, how);
        // A failed comparison inside accept returns from that helper alone, so the test has to
        // stop itself here.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!picker->popup());
        QCOMPARE(picker->SelectionColor(), chosen);
        // Accepting the colour already held raises nothing the second time.
        QCOMPARE(changes.size(), 1);
    }
    // If the cell had the starting colour, the first round would not be a change and the count
    // above would prove nothing.
    QVERIFY(chosen != rgb(1, 2, 3));
}

// Pins down the order of events on acceptance: the new colour is stored, then OnChange is raised,
// and the drop-down goes away after that. A handler may therefore read SelectionColor and still
// find popup() set.
void TestColorPicker::handlerReadsNewColourWhileDropDownIsUp()
{
    picker->setSelectionColor(toolkit::clBtnFace);
    QList<TColor> seen;
    bool openDuringHandler = false;
    // The lambda holds references to locals of this function, and the connection lasts until
    // cleanup destroys the picker. Nothing may raise OnChange once the test has returned.
    connect(picker, &TColorPickerButton::OnChange, this, [&] {
        seen << picker->SelectionColor();
        openDuringHandler = picker->popup() != nullptr;
    });
    ColorPickerPopup *popup = open();
    QVERIFY(popup);
    // Palette rows have 8 cells, so index 16 is row 2, column 0, the pure red one.
    const int red = popup->findItem(Area::Palette, 16);
    QTest::mouseClick(popup, Qt::LeftButton, {}, pointIn(popup->itemRect(red)));
    // Comparing whole lists checks the value and the number of calls together: a second signal
    // would make the list longer.
    QCOMPARE(seen, QList<TColor> { rgb(255, 0, 0) });
    QVERIFY(openDuringHandler);
    QVERIFY(!picker->popup());
    // Asks Qt as well as the picker. A popup that Qt still counts as active would go on receiving
    // the mouse and keyboard input of the application.
    QVERIFY(!QApplication::activePopupWidget());
}

void TestColorPicker::dismissingChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("extended");

    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("Escape in the custom area") << "escape" << true;
    QTest::newRow("Escape in the hex field") << "escape in field" << true;
    QTest::newRow("click outside") << "click outside" << false;
    QTest::newRow("click outside, custom area") << "click outside" << true;
    QTest::newRow("click on the arrow again") << "click arrow" << false;
    QTest::newRow("application inactive") << "inactive" << false;
    QTest::newRow("application deactivated") << "deactivate" << true;
}

// Every row ends with the drop-down gone, the held colour untouched and no signal. The held colour
// is a system colour and is compared as such, so replacing it with its resolved RGB value would
// also fail the test.
void TestColorPicker::dismissingChangesNothing()
{
    QFETCH(QString, how);
    QFETCH(bool, extended);

    picker->setSelectionColor(toolkit::clBtnShadow);
    QSignalSpy changes(picker, &TColorPickerButton::OnChange);
    ColorPickerPopup *popup = open();
    QVERIFY(popup);
    if (extended)
        extend(popup);
    // A highlighted cell must not be taken as a choice.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Right);
    // Makes sure that there is a highlight to be ignored. Without one, the rows would pass even if
    // dismissing did take the highlighted cell.
    QVERIFY(popup->highlightedItem() >= 0);

    if (how == QLatin1String("escape")) {
        QTest::keyClick(popup, Qt::Key_Escape);
    } else if (how == QLatin1String("escape in field")) {
        // Both the typing and Escape go to the field, not to the drop-down, so this covers the key
        // getting from the child to the popup and the typed text being thrown away.
        popup->hexField()->setFocus();
        QTest::keyClicks(popup->hexField(), QStringLiteral("#123456"));
        QTest::keyClick(popup->hexField(), Qt::Key_Escape);
    } else if (how == QLatin1String("click outside")) {
        // While a popup is up, Qt sends it the mouse presses that fall elsewhere too, in its own
        // coordinates. A point to the right of its width and above its top stands for such a
        // press.
        QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(popup->width() + 20, -30));
    } else if (how == QLatin1String("click arrow")) {
        // For the same reason the press on the arrow goes to the drop-down, with the arrow's
        // centre converted to its coordinates. It should close the drop-down and not open it
        // again.
        const QPoint global = picker->mapToGlobal(picker->arrowRect().center());
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->mapFromGlobal(global));
    } else if (how == QLatin1String("inactive")) {
        // Sent straight to the application object, which simulates the loss of activation without
        // depending on the window system. The last branch does the same with the other event Qt
        // has for this.
        QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
        QCoreApplication::sendEvent(qApp, &inactive);
    } else {
        QEvent deactivate(QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(qApp, &deactivate);
    }
    QVERIFY(!picker->popup());
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(picker->SelectionColor(), toolkit::clBtnShadow);
    QCOMPARE(changes.size(), 0);
}

// The picker is 128 pixels wide and the arrow part takes the last 15, so columns 113 to 127 open
// and column 112 does not. The rows test both sides of that border and both ends of the picker.
void TestColorPicker::onlyTheArrowPartOpens_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("opens");

    QTest::newRow("left end of the bar") << 2 << false;
    QTest::newRow("middle of the bar") << 60 << false;
    QTest::newRow("last pixel before the arrow part") << 128 - 16 << false;
    QTest::newRow("first pixel of the arrow part") << 128 - 15 << true;
    QTest::newRow("middle of the arrow part") << 128 - 8 << true;
    QTest::newRow("last pixel of the arrow part") << 127 << true;
}

void TestColorPicker::onlyTheArrowPartOpens()
{
    QFETCH(int, x);
    QFETCH(bool, opens);

    QSignalSpy changes(picker, &TColorPickerButton::OnChange);
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(x, 8));
    QCOMPARE(picker->popup() != nullptr, opens);
    // The two checks must agree: the picker's own pointer could be set without a popup being on
    // screen, or the other way round.
    QCOMPARE(QApplication::activePopupWidget() != nullptr, opens);
    QCOMPARE(changes.size(), 0);
    // A click does not take the keyboard focus, which only Tab brings.
    QCOMPARE(picker->focusPolicy(), Qt::TabFocus);
    QVERIFY(!picker->hasFocus());
}

void TestColorPicker::opensInAWindowWithItsOwnFont()
{
    // The main window sets its own font; the drop-down takes it over as it is built.
    QFont font = window->font();
    font.setPointSize(font.pointSize() + 3);
    window->setFont(font);
    ColorPickerPopup *popup = open();
    QVERIFY(popup);
    QCOMPARE(popup->font(), font);
    // The entry is looked up by its current rectangle, so the click still hits it when the larger
    // font changes the layout.
    extend(popup);
    QVERIFY(popup->isExtended());
}

// Disabling has to block the mouse and showPopup alike, grey the arrow, leave the colour bar as it
// was and close a drop-down that is already up. The held colour survives all of it.
void TestColorPicker::disabledCannotOpenAndStillShowsItsColour()
{
    const TColor colour = rgb(0x33, 0x99, 0x66);
    picker->setSelectionColor(colour);
    const QPoint barMiddle(50, 8);
    const QRect arrow = picker->arrowRect();
    // Pixels hold real RGB values, so a system colour must be resolved before it can be looked for
    // among them.
    const TColor glyph = ColorToRGB(toolkit::clBtnText);
    const auto arrowPixels = [&] {
        const QImage image = picker->grab().toImage();
        std::set<TColor> seen;
        // The scan leaves out the border of the arrow part, whose edge may use the shadow colour
        // itself and would satisfy the check for a greyed arrow by accident. With left at 113 and
        // right at 127, x runs from 116 to 125.
        for (int y = arrow.top() + 2; y < arrow.bottom() - 1; ++y) {
            for (int x = arrow.left() + 3; x < arrow.right() - 1; ++x)
                seen.insert(pixelIn(image, QPoint(x, y)));
        }
        return seen;
    };
    // A baseline: the text colour must be found while enabled, or its absence later would say
    // nothing.
    QVERIFY(arrowPixels().count(glyph));

    picker->setEnabled(false);
    QTest::mouseClick(picker, Qt::LeftButton, {}, arrow.center());
    QVERIFY(!picker->popup());
    QVERIFY(!QApplication::activePopupWidget());
    // The direct call gets round the mouse handling, so the refusal must sit in the opening
    // itself.
    picker->showPopup();
    QVERIFY(!picker->popup());
    QCOMPARE(pixelAt(picker, barMiddle), colour);
    // Greyed: the arrow loses its text colour and is drawn in the shadow colour.
    const auto greyed = arrowPixels();
    QVERIFY(!greyed.count(glyph));
    QVERIFY(greyed.count(ColorToRGB(toolkit::clBtnShadow)));

    picker->setEnabled(true);
    QCOMPARE(picker->SelectionColor(), colour);
    ColorPickerPopup *popup = open();
    QVERIFY(popup);
    // Disabling while the drop-down is up takes it away.
    picker->setEnabled(false);
    QVERIFY(!picker->popup());
    QCOMPARE(picker->SelectionColor(), colour);
}

// The picker stores the system colour and looks up its RGB value at each painting. After the
// palette's Dark colour changes, the bar shows the new shade without a call to the picker, while
// SelectionColor still returns the same system colour.
void TestColorPicker::faceResolvesSystemColoursWhenPainted()
{
    picker->setSelectionColor(toolkit::clBtnShadow);
    const QPoint barMiddle(50, 8);
    QCOMPARE(pixelAt(picker, barMiddle), ColorToRGB(toolkit::clBtnShadow));

    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Dark, QColor(0x12, 0x34, 0x56));
    // This changes the palette of the whole application. The guard set up in init puts the old one
    // back in cleanup.
    QApplication::setPalette(palette);
    QCOMPARE(pixelAt(picker, barMiddle), rgb(0x12, 0x34, 0x56));
    QCOMPARE(picker->SelectionColor(), toolkit::clBtnShadow);
}

// Every pixel of the face is one of the colours it paints: no blend from smoothing at fractional
// scale factors, no stray colour.
void TestColorPicker::faceIsDrawnInWholePixels()
{
    picker->setSelectionColor(rgb(0xFF, 0x66, 0x00));
    for (const bool open : { false, true }) {
        // The second round looks at the face while the drop-down is up. The loop variable hides
        // the method of the same name, hence the explicit this.
        if (open)
            QVERIFY(this->open());
        const QImage image = picker->grab().toImage();
        const std::set<TColor> painted = { ColorToRGB(toolkit::clBtnFace),
                                           ColorToRGB(toolkit::clBtnShadow),
                                           ColorToRGB(toolkit::clBtnHighlight),
                                           ColorToRGB(toolkit::cl3DDkShadow),
                                           ColorToRGB(toolkit::cl3DLight),
                                           ColorToRGB(toolkit::clBtnText),
                                           rgb(0xFF, 0x66, 0x00) };
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Runs over device pixels directly and not through logical points, which would
                // skip some of them at scale factors above 1.
                const TColor c = toColor(image.pixelColor(x, y));
                QVERIFY2(painted.count(c),
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(hex(c)).arg(x).arg(y)));
            }
        }
    }
    // The palette grid too, where the cells meet.
    ColorPickerPopup *popup = picker->popup();
    // The drop-down is still up from the second round of the loop above.
    const QImage image = popup->grab().toImage();
    std::set<TColor> painted
        = { ColorToRGB(toolkit::clBtnFace), ColorToRGB(toolkit::clBtnShadow),
            ColorToRGB(toolkit::clBtnHighlight), rgb(0, 0, 0), rgb(255, 255, 255) };
    for (const auto &c : colorpicker::standardColors())
        painted.insert(c.color);
    // Cells 0 and 39 are opposite corners of the grid, so uniting their rectangles covers all 40.
    // The scan stays inside that area and leaves the rest of the drop-down out.
    QRectF grid = popup->itemRect(popup->findItem(Area::Palette, 0));
    grid = grid.united(popup->itemRect(popup->findItem(Area::Palette, 39)));
    const qreal ratio = image.devicePixelRatio();
    for (int y = int(grid.top() * ratio); y < int(grid.bottom() * ratio); ++y) {
        for (int x = int(grid.left() * ratio); x < int(grid.right() * ratio); ++x)
            QVERIFY(painted.count(toColor(image.pixelColor(x, y))));
    }
}

// The rejected rows matter as much as the accepted ones: each uses an opening key with the wrong
// modifier, or a key that has no meaning for the closed picker. The keypad rows carry the extra
// modifier Qt sets for such keys, which must not spoil the match.
void TestColorPicker::keysOpenTheDropDown_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");

    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier) << true;
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier) << true;
    QTest::newRow("Alt+keypad Down")
        << int(Qt::Key_Down) << int(Qt::AltModifier | Qt::KeypadModifier) << true;
    QTest::newRow("Down alone") << int(Qt::Key_Down) << int(Qt::NoModifier) << false;
    QTest::newRow("Alt+F4 is the window's") << int(Qt::Key_F4) << int(Qt::AltModifier) << false;
    QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << int(Qt::ControlModifier) << false;
    QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
}

// A row that opens goes through the full cycle: open by key, find the held colour highlighted,
// close with Escape, get the focus back, then try the same key on the disabled picker.
void TestColorPicker::keysOpenTheDropDown()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);

    window->activateWindow();
    // Activation is asynchronous, and a widget has no focus until its window is active. Without
    // the wait the focus check below could fail at random.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    picker->setFocus(Qt::TabFocusReason);
    QVERIFY(picker->hasFocus());
    picker->setSelectionColor(rgb(0, 0, 0xFF));
    QSignalSpy changes(picker, &TColorPickerButton::OnChange);
    // A click is a press followed by a release. The drop-down may already be up when the release
    // comes.
    QTest::keyClick(picker, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(picker->popup() != nullptr, opens);
    QCOMPARE(QApplication::activePopupWidget() != nullptr, opens);
    // Opening chooses nothing, and the key's release does not reach the drop-down as a choice.
    QCOMPARE(changes.size(), 0);
    QCOMPARE(picker->SelectionColor(), rgb(0, 0, 0xFF));
    if (!opens)
        return;
    // The held blue sits in row 1, column 5, so its index is 1 * 8 + 5 = 13.
    QCOMPARE(picker->popup()->highlightedItem(),
             picker->popup()->findItem(Area::Palette, 13)); // the held blue
    QTest::keyClick(picker->popup(), Qt::Key_Escape);
    QVERIFY(!picker->popup());
    // The focus may come back after some events have been handled, so this polls for a while where
    // a plain check would look once.
    QTRY_VERIFY(picker->hasFocus());

    // Disabled, no key opens it.
    picker->setEnabled(false);
    QTest::keyClick(picker, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!picker->popup());
}

// Another widget has the focus when the arrow is clicked. It must have it again once the drop-down
// closes, and the picker must not pick it up on the way.
void TestColorPicker::clickLeavesTheFocusWhereItWas()
{
    auto *field = new QLineEdit(window.get());
    field->setGeometry(6, 40, 90, 20);
    // A child added to a window that is already on screen stays hidden until it is shown, and a
    // hidden field can't take the focus.
    field->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    field->setFocus();
    QVERIFY(field->hasFocus());
    QVERIFY(open());
    QTest::keyClick(picker->popup(), Qt::Key_Escape);
    QVERIFY(!picker->popup());
    QTRY_VERIFY(field->hasFocus());
    QVERIFY(!picker->hasFocus());
    // Tab from the field reaches the picker.
    QTest::keyClick(field, Qt::Key_Tab);
    // The field was created after the picker and comes later in the Tab order, so Tab wraps round
    // from it to the picker.
    QVERIFY(picker->hasFocus());
}

// Compares pictures of the same face without, with and again without the focus. The difference
// between the first two must be a dotted ring between the edge and the colour bar and nothing
// else, and the third must equal the first.
void TestColorPicker::focusRectangleOnlyWhileFocused()
{
    picker->setSelectionColor(rgb(0xFF, 0x66, 0x00));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Activation gives the focus to the window's first Tab stop, the picker.
    picker->clearFocus();
    QVERIFY(!picker->hasFocus());
    const QImage unfocused = picker->grab().toImage();
    picker->setFocus(Qt::TabFocusReason);
    QVERIFY(picker->hasFocus());
    const QImage focused = picker->grab().toImage();
    picker->clearFocus();
    QVERIFY(!picker->hasFocus());
    // Without the focus, not one pixel differs from a picker that never had it.
    QCOMPARE(picker->grab().toImage(), unfocused);
    QCOMPARE(focused.size(), unfocused.size());

    // The rectangle is drawn in the text colour, in whole device pixels, on the face between
    // the 3-D edge and the colour bar, left of the arrow part.
    const qreal ratio = focused.devicePixelRatio();
    // Edges are rounded to the nearest device pixel, not cut off as in pixelIn. At a ratio of 1.25
    // a logical edge at 2 gives 2.5 and so 3, while one at 4 gives exactly 5.
    const auto device = [ratio](qreal v) { return static_cast<int>(std::lround(v * ratio)); };
    const int w = picker->width();
    const int h = picker->height();
    // A QRect built from two points includes both, hence the - 1 on the far corner. At a ratio of
    // 1, a size of 128 by 17 and an arrow part of 15, this spans x 2 to 112 and y 2 to 14, and the
    // bar below x 4 to 109 and y 4 to 12.
    const QRect inside(QPoint(device(2), device(2)),
                       QPoint(device(w - TColorPickerButton::arrowWidth) - 1, device(h - 2) - 1));
    const QRect bar(QPoint(device(4), device(4)),
                    QPoint(device(w - TColorPickerButton::arrowWidth - 3) - 1, device(h - 4) - 1));
    const TColor face = ColorToRGB(toolkit::clBtnFace);
    const TColor text = ColorToRGB(toolkit::clBtnText);
    // With equal colours the rectangle would be invisible and the comparison could find no pixel
    // of it.
    QVERIFY(face != text);
    int changed = 0;
    QRect changedArea;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            const TColor before = toColor(unfocused.pixelColor(x, y));
            const TColor after = toColor(focused.pixelColor(x, y));
            if (before == after)
                continue;
            const QString where = QStringLiteral("%1,%2").arg(x).arg(y);
            // A changed pixel must lie in the ring that remains of the inner face once the bar is
            // taken out. It must also turn from pure face colour to pure text colour, which rules
            // out blended edges.
            QVERIFY2(inside.contains(x, y) && !bar.contains(x, y), qPrintable(where));
            QCOMPARE(before, face);
            QCOMPARE(after, text);
            ++changed;
            // The area starts as a null rectangle, and uniting that with a pixel gives the pixel,
            // so it grows into the bounding box of all changes.
            changedArea |= QRect(x, y, 1, 1);
        }
    }
    // A ring all round the bar: its extent reaches past the bar on all four sides.
    QVERIFY(changed > 0);
    QVERIFY(changedArea.left() < bar.left() && changedArea.right() > bar.right());
    QVERIFY(changedArea.top() < bar.top() && changedArea.bottom() > bar.bottom());
    // Dotted: along the top edge, dots and gaps alternate.
    const int top = changedArea.top();
    // Counts the text-coloured pixels along the top row. A solid line would give as many as the
    // row is wide, so the count must stay below that.
    int dots = 0;
    for (int x = changedArea.left(); x <= changedArea.right(); ++x)
        dots += toColor(focused.pixelColor(x, top)) == text;
    QVERIFY(dots > 2);
    QVERIFY(dots < changedArea.width());
}

// Each row names the colour held on opening, the keys to press separated by commas, and the cell
// where the highlight must end. The palette is 8 columns by 5 rows, so Up and Down change the
// index by 8 and Left and Right by 1, without wrapping at the ends.
void TestColorPicker::keyboardMovesTheHighlight_data()
{
    QTest::addColumn<TColor>("held");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("index");

    const TColor black = rgb(0, 0, 0);
    const TColor blue = rgb(0, 0, 0xFF); // palette cell 13: row 1, column 5
    const int palette = int(Area::Palette);
    QTest::newRow("opens on the held colour") << blue << false << "" << palette << 13;
    QTest::newRow("nothing held: first arrow goes to the first cell")
        << rgb(1, 2, 3) << false << "Down" << palette << 0;
    QTest::newRow("right") << blue << false << "Right" << palette << 14;
    QTest::newRow("left") << blue << false << "Left" << palette << 12;
    QTest::newRow("up") << blue << false << "Up" << palette << 5;
    QTest::newRow("down") << blue << false << "Down" << palette << 21;
    QTest::newRow("stops at the left edge") << black << false << "Left" << palette << 0;
    QTest::newRow("stops at the top") << black << false << "Up" << palette << 0;
    QTest::newRow("stops at the right edge")
        << blue << false << "Right,Right,Right" << palette << 15;
    // From row 1 three presses reach row 4, the last one, and the fourth goes to the entry below
    // the grid.
    QTest::newRow("down to the entry")
        << blue << false << "Down,Down,Down,Down" << int(Area::MoreColors) << 0;
    // The entry spans the grid and has no column of its own, so the column has to be remembered:
    // back up from it leads to row 4, column 5, which is 4 * 8 + 5 = 37.
    QTest::newRow("back up keeps the column")
        << blue << false << "Down,Down,Down,Down,Up" << palette << 37;
    QTest::newRow("stops at the entry when closed")
        << blue << false << "Down,Down,Down,Down,Down" << int(Area::MoreColors) << 0;
    // Black is in row 0, so four presses reach row 4, the fifth the entry and the sixth the first
    // row of the honeycomb.
    QTest::newRow("into the honeycomb")
        << black << true << "Down,Down,Down,Down,Down,Down" << int(Area::Honeycomb) << 0;
    QTest::newRow("along a honeycomb row")
        << black << true << "Down,Down,Down,Down,Down,Down,Right,Right" << int(Area::Honeycomb)
        << 2;
    // The last palette column stands over the line between the last two grey cells; the left
    // one wins the tie.
    QTest::newRow("down the honeycomb to the grey cells")
        << rgb(255, 255, 255) << true << QString("Down,").repeated(17).chopped(1) << int(Area::Grey)
        << 14;
    QTest::newRow("from the grey cells up into the honeycomb")
        << rgb(0xEE, 0xEE, 0xEE) << true << "Up" << int(Area::Honeycomb) << 120;
}

void TestColorPicker::keyboardMovesTheHighlight()
{
    QFETCH(TColor, held);
    QFETCH(bool, extended);
    QFETCH(QString, keys);
    QFETCH(int, area);
    QFETCH(int, index);

    picker->setSelectionColor(held);
    ColorPickerPopup *popup = open();
    QVERIFY(popup);
    // Extending leaves the highlight wherever the click put it. Closing and opening again makes
    // the drop-down start extended and highlight the held colour itself, which may be a grey cell
    // that did not exist before extending.
    if (extended) {
        extend(popup);
        popup->hide();
        popup = open();
        QVERIFY(popup && popup->isExtended());
    }
    const QMap<QString, Qt::Key> names = { { "Left", Qt::Key_Left },
                                           { "Right", Qt::Key_Right },
                                           { "Up", Qt::Key_Up },
                                           { "Down", Qt::Key_Down } };
    // Empty parts are skipped, so a row without keys presses nothing and checks the highlight set
    // by opening.
    for (const QString &key : keys.split(QLatin1Char(','), Qt::SkipEmptyParts))
        QTest::keyClick(popup, names.value(key));
    const int highlighted = popup->highlightedItem();
    QVERIFY(highlighted >= 0);
    QCOMPARE(int(popup->itemArea(highlighted)), area);
    QCOMPARE(popup->itemIndexInArea(highlighted), index);
    // Moving the highlight is not a choice, so the picker still holds its colour.
    QCOMPARE(picker->SelectionColor(), held);
}

// hexField reuses these rows, so each text added here is also typed into the field. For invalid
// texts the colour is a filler that is not compared.
void TestColorPicker::hexParsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<TColor>("colour");

    QTest::newRow("#RRGGBB") << "#1A2B3C" << true << rgb(0x1A, 0x2B, 0x3C);
    QTest::newRow("#rrggbb") << "#a0b1c2" << true << rgb(0xA0, 0xB1, 0xC2);
    QTest::newRow("RRGGBB") << "0A0B0C" << true << rgb(0x0A, 0x0B, 0x0C);
    // Each digit of the short form is doubled: F, 8 and 0 become FF, 88 and 00.
    QTest::newRow("#RGB") << "#F80" << true << rgb(0xFF, 0x88, 0x00);
    QTest::newRow("#rgb") << "#abc" << true << rgb(0xAA, 0xBB, 0xCC);
    QTest::newRow("blanks around") << "  #123456 " << true << rgb(0x12, 0x34, 0x56);
    // Written as a plain number on purpose. The other rows build the expectation with rgb, which
    // would hide a swap of red and blue made in both places.
    QTest::newRow("red is the low byte") << "#FF0000" << true << TColor(0x0000FF);

    // Qt Test checks the type of each value against its column, so the bare 0 in these rows works
    // as long as TColor is the same type as int.
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("hash alone") << "#" << false << 0;
    QTest::newRow("two digits") << "#12" << false << 0;
    QTest::newRow("four digits") << "#1234" << false << 0;
    QTest::newRow("five digits") << "#12345" << false << 0;
    QTest::newRow("seven digits") << "#1234567" << false << 0;
    // The short form needs the hash, whereas six digits are accepted with or without it.
    QTest::newRow("RGB without hash") << "ABC" << false << 0;
    QTest::newRow("not hex") << "#GGHHII" << false << 0;
    QTest::newRow("one bad digit") << "#12345G" << false << 0;
    QTest::newRow("blanks inside") << "12 34 56" << false << 0;
    QTest::newRow("0x prefix") << "0x123456" << false << 0;
    QTest::newRow("two hashes") << "##123456" << false << 0;
}

void TestColorPicker::hexParsing()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(TColor, colour);

    const auto parsed = toolkit::parseColorText(text);
    QCOMPARE(parsed.has_value(), valid);
    // An empty result has no value to read, so the colour is compared for valid texts alone.
    if (valid)
        QCOMPARE(*parsed, colour);
}

void TestColorPicker::hexField_data()
{
    // Sharing the rows keeps the field and the parser in agreement about what counts as a colour.
    hexParsing_data();
}

// Typed into the field and confirmed with Enter: a colour is accepted like a cell; anything else
// is marked and accepts nothing.
void TestColorPicker::hexField()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(TColor, colour);

    const TColor held = rgb(0x55, 0x55, 0x55);
    picker->setSelectionColor(held);
    QSignalSpy changes(picker, &TColorPickerButton::OnChange);
    ColorPickerPopup *popup = open();
    QVERIFY(popup);
    extend(popup);
    QLineEdit *field = popup->hexField();
    QVERIFY(field->isVisible());
    // The field starts out with the held colour, so it has to be emptied before the text of the
    // row is typed.
    QCOMPARE(field->text(), QStringLiteral("#555555"));
    // Close to the right end, where the short texts of the rows do not reach, so the pixel shows
    // the background and not a letter.
    const QPoint inside(field->width() - 4, field->height() / 2);
    const TColor normalBackground = pixelAt(field, inside);

    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(field->hasFocus());
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    // The field must take every character as typed, wrong digits and blanks included. Judging the
    // text is left to Enter.
    QCOMPARE(field->text(), text);
    QTest::keyClick(field, Qt::Key_Return);

    if (valid) {
        QVERIFY(!picker->popup());
        QCOMPARE(picker->SelectionColor(), colour);
        QCOMPARE(changes.size(), 1);
        return;
    }
    QCOMPARE(picker->popup(), popup);
    QCOMPARE(picker->SelectionColor(), held);
    QCOMPARE(changes.size(), 0);
    // An empty field accepts nothing but isn't an error either, so it stays unmarked. A lone hash
    // is marked.
    const bool marked = !text.trimmed().isEmpty();
    QCOMPARE(popup->hexTextInvalid(), marked);
    // The flag and the painted background have to agree, so the mark is checked as the user sees
    // it.
    QCOMPARE(pixelAt(field, inside) != normalBackground, marked);
}

// Follows one text through its states. "#12" is unfinished and is marked when Enter is pressed,
// "#123" clears the mark, "#123x" sets it at once, and Backspace returns to "#123". Enter then
// accepts that as #112233 and raises the single change.
void TestColorPicker::hexFieldRecoversFromInvalidText()
{
    QSignalSpy changes(picker, &TColorPickerButton::OnChange);
    ColorPickerPopup *popup = open();
    QVERIFY(popup);
    extend(popup);
    QLineEdit *field = popup->hexField();
    field->setFocus();
    field->clear();
    // Unfinished text is not marked while typing, only when Enter finds it incomplete.
    QTest::keyClicks(field, QStringLiteral("#12"));
    QVERIFY(!popup->hexTextInvalid());
    QTest::keyClick(field, Qt::Key_Enter);
    QVERIFY(popup->hexTextInvalid());
    QTest::keyClicks(field, QStringLiteral("3"));
    QVERIFY(!popup->hexTextInvalid());
    // Text that can never become a colour is marked at once.
    QTest::keyClicks(field, QStringLiteral("x"));
    QVERIFY(popup->hexTextInvalid());
    QTest::keyClick(field, Qt::Key_Backspace);
    QVERIFY(!popup->hexTextInvalid());
    QTest::keyClick(field, Qt::Key_Enter);
    QVERIFY(!picker->popup());
    QCOMPARE(picker->SelectionColor(), rgb(0x11, 0x22, 0x33));
    QCOMPARE(changes.size(), 1);
}

void TestColorPicker::brightnessBarDimsTheHoneycomb()
{
    ColorPickerPopup *popup = open();
    QVERIFY(popup);
    extend(popup);
    // With 127 cells the integer division gives 63, the middle one, which is white at full
    // brightness and so shows the dimming most plainly.
    const int centre
        = popup->findItem(Area::Honeycomb, int(colorpicker::honeycomb::cells().size() / 2));
    const QPoint at = pointIn(popup->itemRect(centre));
    QCOMPARE(pixelAt(popup, at), rgb(255, 255, 255));
    const QRectF bar = popup->brightnessBarRect();
    QTest::mouseClick(popup, Qt::LeftButton, {},
                      QPointF(bar.center().x(), bar.top() + 0.75 * bar.height()).toPoint());
    QCOMPARE(picker->popup(), popup);
    const TColor dimmed = pixelAt(popup, at);
    // Three quarters of the way down leaves a brightness of about 0.25, and a quarter of 255 is
    // about 64. The range from 41 to 89 leaves room for the rounding of the click.
    QVERIFY(toolkit::redOf(dimmed) < 90 && toolkit::redOf(dimmed) > 40);
    QCOMPARE(toolkit::greenOf(dimmed), toolkit::redOf(dimmed));
    // The keyboard brightens it again.
    QTest::keyClick(popup, Qt::Key_PageUp);
    QVERIFY(toolkit::redOf(pixelAt(popup, at)) > toolkit::redOf(dimmed));
    // Grey cells and the palette keep their colours.
    const int black = popup->findItem(Area::Grey, colorpicker::greyCount - 1);
    // Black would look the same after dimming, so this shows just that the cell is still drawn in
    // its place. The white palette cell below is the one that would turn grey.
    QCOMPARE(pixelAt(popup, pointIn(popup->itemRect(black))), rgb(0, 0, 0));
    QCOMPARE(pixelAt(popup, pointIn(popup->itemRect(popup->findItem(Area::Palette, 39)))),
             rgb(255, 255, 255));
}

// Extending must grow the same drop-down downwards: its object, top left corner, width and first
// cell stay where they are, so nothing jumps under the cursor.
void TestColorPicker::moreColorsExtendsInPlace()
{
    ColorPickerPopup *popup = open();
    QVERIFY(popup);
    QVERIFY(!popup->isExtended());
    QCOMPARE(popup->findItem(Area::Honeycomb), -1);
    const QRect before = popup->geometry();
    const QRectF firstCell = popup->itemRect(0);

    // Enter on the highlighted entry extends just as a click does.
    const int entry = popup->findItem(Area::MoreColors);
    QVERIFY(entry >= 0);
    QCOMPARE(popup->itemText(entry), QStringLiteral("More Colors"));
    // Ends because Down stops at the entry while the drop-down is not extended. If the entry could
    // not be reached by keyboard, the loop would not end.
    while (popup->highlightedItem() != entry)
        QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);

    QCOMPARE(picker->popup(), popup);
    QVERIFY(popup->isExtended());
    QCOMPARE(popup->geometry().topLeft(), before.topLeft());
    QCOMPARE(popup->width(), before.width());
    QVERIFY(popup->height() > before.height() + 100);
    QCOMPARE(popup->itemRect(0), firstCell);
    QCOMPARE(int(colorpicker::honeycomb::cells().size()), 127);
    // Indices count from 0, so 126 is the last of the 127 cells.
    QVERIFY(popup->findItem(Area::Honeycomb, 126) >= 0);
    QVERIFY(popup->findItem(Area::Grey, colorpicker::greyCount - 1) >= 0);
    QVERIFY(popup->hexField()->isVisible());
    QVERIFY(popup->hexField()->geometry().bottom() < popup->height());
}

void TestColorPicker::dropDownPlacement_data()
{
    QTest::addColumn<bool>("nearBottom");
    QTest::newRow("room below") << false;
    QTest::newRow("no room below") << true;
}

void TestColorPicker::dropDownPlacement()
{
    QFETCH(bool, nearBottom);
    const QRect screen = picker->screen()->availableGeometry();
    // The picker sits 10 pixels below the top of the window and is 17 high, so at most some 34
    // pixels of the screen remain under it, too few for the drop-down.
    if (nearBottom)
        window->move(screen.left() + 20, screen.bottom() - 60);
    ColorPickerPopup *popup = open();
    QVERIFY(popup);
    const QRect button(picker->mapToGlobal(QPoint(0, 0)), picker->size());
    // The drop-down lines up with the left edge of the picker whether it opens below or above.
    QCOMPARE(popup->x(), button.left());
    if (nearBottom)
        QCOMPARE(popup->geometry().bottom(), button.top() - 1);
    else
        QCOMPARE(popup->y(), button.bottom() + 1);
    extend(popup);
    // The extended drop-down is much taller, so near the bottom it may have to move, but it must
    // stay within the usable part of the screen.
    QVERIFY(screen.contains(popup->geometry()));
}

void TestColorPicker::settingsShapeTheDropDown_data()
{
    QTest::addColumn<int>("spacing");
    QTest::addColumn<bool>("system");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QString>("customText");

    QTest::newRow("as the main window sets them") << 8 << false << ""
                                                  << "More Colors";
    QTest::newRow("wider margins") << 12 << false << ""
                                   << "More Colors";
    QTest::newRow("system colours") << 8 << true << ""
                                    << "More Colors";
    QTest::newRow("default entry") << 8 << false << "Automatic"
                                   << "More Colors";
    QTest::newRow("no custom entry") << 8 << false << ""
                                     << "";
}

// All settings are made before opening, and each is then checked by what it adds or leaves out.
// The default colour is set in every row, but without a default text it has no entry to appear in.
void TestColorPicker::settingsShapeTheDropDown()
{
    QFETCH(int, spacing);
    QFETCH(bool, system);
    QFETCH(QString, defaultText);
    QFETCH(QString, customText);

    picker->setPopupSpacing(spacing);
    picker->setShowSystemColors(system);
    picker->setDefaultText(defaultText);
    picker->setDefaultColor(rgb(0x12, 0x34, 0x56));
    picker->setCustomText(customText);
    ColorPickerPopup *popup = open();
    QVERIFY(popup);

    // The margins at the left and right of the contents.
    const int first = popup->findItem(Area::Palette, 0);
    const int lastInRow = popup->findItem(Area::Palette, 7);
    QCOMPARE(popup->itemRect(first).left(), qreal(spacing));
    // QRectF::right() is the left edge plus the width, without the - 1 of QRect, so the difference
    // is the exact margin.
    QCOMPARE(popup->width() - popup->itemRect(lastInRow).right(), qreal(spacing));

    int palette = 0;
    for (int i = 0; i < popup->itemCount(); ++i)
        palette += popup->itemArea(i) == Area::Palette;
    QCOMPARE(palette, 40);
    QCOMPARE(popup->findItem(Area::System) >= 0, system);
    QCOMPARE(popup->findItem(Area::Default) >= 0, !defaultText.isEmpty());
    QCOMPARE(popup->findItem(Area::MoreColors) >= 0, !customText.isEmpty());
    // System colours are negative TColor values. With them switched off, no item may carry one.
    for (int i = 0; i < popup->itemCount(); ++i)
        QVERIFY(system || popup->itemColor(i) >= 0);

    if (system) {
        const int face = popup->findItem(Area::System, 15);
        // The item keeps the system colour itself, not its present RGB value, and the click below
        // must hand it to the picker in that form.
        QCOMPARE(popup->itemColor(face), toolkit::clBtnFace);
        QTest::mouseClick(popup, Qt::LeftButton, {}, pointIn(popup->itemRect(face)));
        QCOMPARE(picker->SelectionColor(), toolkit::clBtnFace);
    } else if (!defaultText.isEmpty()) {
        const int entry = popup->findItem(Area::Default);
        QCOMPARE(popup->itemText(entry), QStringLiteral("Automatic, #123456"));
        QTest::mouseClick(popup, Qt::LeftButton, {}, pointIn(popup->itemRect(entry)));
        QCOMPARE(picker->SelectionColor(), rgb(0x12, 0x34, 0x56));
    }
}

void TestColorPicker::cellsAreNamed_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name"); // empty: the hex of the colour drawn in the cell

    QTest::newRow("first palette cell") << int(Area::Palette) << 0 << "Black, #000000";
    QTest::newRow("blue") << int(Area::Palette) << 13 << "Blue, #0000FF";
    QTest::newRow("named grey") << int(Area::Palette) << 15 << "Gray-50%, #808080";
    QTest::newRow("last palette cell") << int(Area::Palette) << 39 << "White, #FFFFFF";
    QTest::newRow("white grey cell") << int(Area::Grey) << 0 << "White, #FFFFFF";
    QTest::newRow("unnamed grey cell") << int(Area::Grey) << 1 << "#EEEEEE";
    QTest::newRow("black grey cell") << int(Area::Grey) << 15 << "Black, #000000";
    QTest::newRow("honeycomb centre") << int(Area::Honeycomb) << 63 << "White, #FFFFFF";
    QTest::newRow("honeycomb cell") << int(Area::Honeycomb) << 10 << "";
    QTest::newRow("outer honeycomb cell") << int(Area::Honeycomb) << 126 << "";
}

// One name must reach the user in three ways: as the item's text, as the tooltip and as the
// accessible name. The accessible children are numbered like the items, so the same index serves
// for all of them.
void TestColorPicker::cellsAreNamed()
{
    QFETCH(int, area);
    QFETCH(int, index);
    QFETCH(QString, name);

    ColorPickerPopup *popup = open();
    QVERIFY(popup);
    extend(popup);
    const int item = popup->findItem(Area(area), index);
    QVERIFY(item >= 0);
    const QPoint at = pointIn(popup->itemRect(item));
    // Unnamed honeycomb cells are expected to be called by the colour painted in them, so the
    // expectation is read from the screen.
    if (name.isEmpty())
        name = hex(pixelAt(popup, at));
    QCOMPARE(popup->itemText(item), name);

    // Sending the event directly brings up the tooltip at once, without waiting for the mouse to
    // rest.
    QHelpEvent help(QEvent::ToolTip, at, popup->mapToGlobal(at));
    QApplication::sendEvent(popup, &help);
    QCOMPARE(QToolTip::text(), name);

    QAccessibleInterface *pane = QAccessible::queryAccessibleInterface(popup);
    QVERIFY(pane);
    QAccessibleInterface *cell = pane->child(item);
    QVERIFY(cell && cell->isValid());
    QCOMPARE(cell->text(QAccessible::Name), name);
    QCOMPARE(pane->indexOfChild(cell), item);
    // Cells have fractional bounds while accessibility reports whole pixels. Both sides must be
    // widened to whole pixels in the same way, or the centres could differ by one.
    QCOMPARE(cell->rect().center(),
             popup->mapToGlobal(popup->itemRect(item).toAlignedRect().center()));
    // Assistive tools can choose the cell as a click does.
    QAccessibleActionInterface *actions = cell->actionInterface();
    QVERIFY(actions);
    // Read before the press, because choosing the cell closes the drop-down. The picker is then
    // set to a colour of no cell, so the final check can't pass on an old value.
    const TColor expected = popup->itemColor(item);
    picker->setSelectionColor(rgb(1, 2, 3));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(picker->SelectionColor(), expected);
}

void TestColorPicker::pickerNamedAfterLabelAndColour_data()
{
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<QString>("name");

    QTest::newRow("black") << rgb(0, 0, 0) << "Arrow Color, black, #000000";
    QTest::newRow("named palette colour")
        << rgb(0x33, 0x99, 0x66) << "Arrow Color, sea green, #339966";
    QTest::newRow("unnamed colour") << rgb(1, 2, 3) << "Arrow Color, #010203";
    // Rows are built before init runs, so this hex value comes from the palette in force then. It
    // still fits when the row runs, because each test puts back the palette it found.
    QTest::newRow("system colour")
        << toolkit::clBtnShadow
        << "Arrow Color, button shadow, " + hex(ColorToRGB(toolkit::clBtnShadow));
}

void TestColorPicker::pickerNamedAfterLabelAndColour()
{
    QFETCH(TColor, colour);
    QFETCH(QString, name);

    // Starting from another named colour and checking its name first proves that the name follows
    // each change of colour and isn't fixed at creation.
    picker->setSelectionColor(rgb(0x80, 0, 0));
    QCOMPARE(picker->accessibleName(), QStringLiteral("Arrow Color, dark red, #800000"));
    picker->setSelectionColor(colour);
    QCOMPARE(picker->accessibleName(), name);
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(picker);
    QVERIFY(button);
    QCOMPARE(button->text(QAccessible::Name), name);
    QCOMPARE(button->role(), QAccessible::ButtonDropDown);

    // A choice of the user renames it too.
    ColorPickerPopup *popup = open();
    QVERIFY(popup);
    // Index 26 is row 3, column 2 of the palette, the yellow cell.
    QTest::mouseClick(popup, Qt::LeftButton, {},
                      pointIn(popup->itemRect(popup->findItem(Area::Palette, 26))));
    QCOMPARE(picker->accessibleName(), QStringLiteral("Arrow Color, yellow, #FFFF00"));
}

// Supplies a main function that creates the QApplication and runs the slots of the class. The moc
// output is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestColorPicker)
#include "tst_colorpicker.moc"
