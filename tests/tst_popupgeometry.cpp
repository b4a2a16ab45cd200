// SPDX-License-Identifier: MIT
#include "colorpicker/PopupGeometry.h"
#include "colorpicker/PopupLayout.h"

#include <QList>
#include <QTest>

using colorpicker::Arrow;
using colorpicker::PopupArea;
using colorpicker::PopupLayout;
using colorpicker::ScreenArea;

namespace {

using Screens = QList<ScreenArea>;

// A full-HD screen with a panel along its bottom.
const ScreenArea wide { QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040) };
// A second screen to the right of it, lower and narrower, with no panel.
const ScreenArea right { QRect(1920, 200, 1280, 1024), QRect(1920, 200, 1280, 1024) };
// A second screen to the left, with coordinates below zero.
const ScreenArea left { QRect(-1280, 0, 1280, 1024), QRect(-1280, 0, 1280, 1024) };

// The drop-down as it opens with the custom entry, at the main window's margins.
constexpr QSize popupSize(160, 150);
// The picker's button.
constexpr QSize button(128, 17);

PopupLayout layoutWith(bool defaultEntry, bool system, bool extended)
{
    colorpicker::PopupSettings settings;
    settings.customText = QStringLiteral("More Colors");
    settings.defaultText = defaultEntry ? QStringLiteral("Automatic") : QString();
    settings.showSystemColors = system;
    return PopupLayout::compute(settings, extended, 22);
}

QString describe(const PopupLayout &layout, int item)
{
    if (item < 0)
        return QStringLiteral("nothing");
    const auto &it = layout.items[static_cast<std::size_t>(item)];
    return QStringLiteral("area %1 cell %2").arg(int(it.area)).arg(it.index);
}

} // namespace

class TestPopupGeometry : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void arrowKeys_data();
    void arrowKeys();
    void upAndDownKeepTheColumn();
};

void TestPopupGeometry::placement_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Screens>("screens");
    QTest::addColumn<QRect>("fallback"); // the free area of the owner's screen
    QTest::addColumn<QRect>("expected");

    const Screens one { wide };
    const Screens pair { wide, right };
    QTest::newRow("below the anchor, at its left edge")
        << QRect(QPoint(110, 10), button) << popupSize << one << QRect()
        << QRect(QPoint(110, 27), popupSize);
    QTest::newRow("exactly room below: stays below")
        << QRect(QPoint(10, 873), button) << popupSize << one << QRect()
        << QRect(QPoint(10, 890), popupSize);
    QTest::newRow("one pixel short below: above")
        << QRect(QPoint(10, 874), button) << popupSize << one << QRect()
        << QRect(QPoint(10, 724), popupSize);
    QTest::newRow("above when the panel leaves no room below")
        << QRect(QPoint(300, 950), button) << popupSize << one << QRect()
        << QRect(QPoint(300, 800), popupSize);
    QTest::newRow("no room above or below: as low as it fits")
        << QRect(QPoint(10, 100), button) << QSize(160, 250)
        << Screens { { QRect(0, 0, 800, 300), QRect(0, 0, 800, 300) } } << QRect()
        << QRect(QPoint(10, 50), QSize(160, 250));
    QTest::newRow("right screen edge: shifted left")
        << QRect(QPoint(1850, 100), button) << popupSize << one << QRect()
        << QRect(QPoint(1760, 117), popupSize);
    QTest::newRow("left screen edge: shifted right")
        << QRect(QPoint(-40, 100), button) << popupSize << one << QRect()
        << QRect(QPoint(0, 117), popupSize);
    QTest::newRow("panels at the left and top")
        << QRect(QPoint(20, 40), button) << popupSize
        << Screens { { QRect(0, 0, 1920, 1080), QRect(64, 32, 1856, 1048) } } << QRect()
        << QRect(QPoint(64, 57), popupSize);
    QTest::newRow("screen smaller than the drop-down: top-left corner kept on it")
        << QRect(QPoint(10, 10), QSize(20, 17)) << popupSize
        << Screens { { QRect(0, 0, 120, 100), QRect(0, 0, 120, 100) } } << QRect()
        << QRect(QPoint(0, 0), popupSize);
    // The first screen would turn it upwards and pull it back across the seam.
    QTest::newRow("second screen: its own bottom and left edge")
        << QRect(QPoint(1930, 950), button) << popupSize << pair << QRect()
        << QRect(QPoint(1930, 967), popupSize);
    QTest::newRow("second screen: its right edge")
        << QRect(QPoint(3050, 300), button) << popupSize << pair << QRect()
        << QRect(QPoint(3040, 317), popupSize);
    QTest::newRow("across the seam: the screen under the anchor's centre")
        << QRect(QPoint(1900, 300), button) << popupSize << pair << QRect()
        << QRect(QPoint(1920, 317), popupSize);
    QTest::newRow("screen left of the primary, below zero")
        << QRect(QPoint(-60, 500), QSize(50, 17)) << popupSize << Screens { wide, left } << QRect()
        << QRect(QPoint(-160, 517), popupSize);
    QTest::newRow("no screen under the anchor: the owner's screen")
        << QRect(QPoint(5000, 100), button) << popupSize << one << wide.available
        << QRect(QPoint(1760, 117), popupSize);
    QTest::newRow("no screen known: below the anchor as it is")
        << QRect(QPoint(5000, 100), button) << popupSize << Screens() << QRect()
        << QRect(QPoint(5000, 117), popupSize);
    // At a scale factor of 1.5 a 1366x768 screen with a 40-pixel panel is 911x512 logical
    // pixels with 485 free, and a 1920x1080 screen beside it starts at 911; the button and the
    // drop-down shrink alike.
    const ScreenArea scaled { QRect(0, 0, 911, 512), QRect(0, 0, 911, 485) };
    const ScreenArea scaledRight { QRect(911, 0, 1280, 720), QRect(911, 0, 1280, 720) };
    QTest::newRow("scaled: above, shifted left")
        << QRect(850, 420, 85, 11) << QSize(107, 100) << Screens { scaled, scaledRight } << QRect()
        << QRect(804, 320, 107, 100);
    QTest::newRow("scaled: onto the second screen")
        << QRect(905, 100, 85, 11) << QSize(107, 100) << Screens { scaled, scaledRight } << QRect()
        << QRect(911, 111, 107, 100);
}

void TestPopupGeometry::placement()
{
    QFETCH(QRect, anchor);
    QFETCH(QSize, size);
    QFETCH(Screens, screens);
    QFETCH(QRect, fallback);
    QFETCH(QRect, expected);

    QCOMPARE(colorpicker::placePopup(anchor, size, screens, fallback), expected);
}

void TestPopupGeometry::arrowKeys_data()
{
    QTest::addColumn<bool>("defaultEntry");
    QTest::addColumn<bool>("system");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<PopupArea>("fromArea");
    QTest::addColumn<int>("fromIndex"); // -1: nothing highlighted
    QTest::addColumn<Arrow>("arrow");
    QTest::addColumn<PopupArea>("toArea");
    QTest::addColumn<int>("toIndex");

    const auto row = [](const char *name, bool extended, PopupArea fromArea, int fromIndex,
                        Arrow arrow, PopupArea toArea, int toIndex) {
        QTest::newRow(name) << false << false << extended << fromArea << fromIndex << arrow
                            << toArea << toIndex;
    };
    const PopupArea palette = PopupArea::Palette;
    const PopupArea entry = PopupArea::MoreColors;
    const PopupArea comb = PopupArea::Honeycomb;
    const PopupArea grey = PopupArea::Grey;

    // The palette: 8 columns, 5 rows; cell 13 is row 1, column 5.
    row("nothing highlighted: down to the first cell", false, palette, -1, Arrow::Down, palette, 0);
    row("nothing highlighted: left to the first cell", true, palette, -1, Arrow::Left, palette, 0);
    row("right", false, palette, 13, Arrow::Right, palette, 14);
    row("left", false, palette, 13, Arrow::Left, palette, 12);
    row("up", false, palette, 13, Arrow::Up, palette, 5);
    row("down", false, palette, 13, Arrow::Down, palette, 21);
    row("left edge: no wrap to the row above", false, palette, 8, Arrow::Left, palette, 8);
    row("right edge: no wrap to the row below", false, palette, 15, Arrow::Right, palette, 15);
    row("top row: stays", false, palette, 3, Arrow::Up, palette, 3);
    row("last row down to the entry", false, palette, 37, Arrow::Down, entry, 0);
    row("entry up: the left of the two middle cells", false, entry, 0, Arrow::Up, palette, 35);
    row("entry is the last row when closed", false, entry, 0, Arrow::Down, entry, 0);
    row("entry sideways: stays", true, entry, 0, Arrow::Right, entry, 0);

    // The honeycomb: rows of 7 to 13 cells and back, each offset by half a cell; 63 is the
    // middle. Two cells below or above a centre are equally near: the left one is taken.
    row("entry down into the top row of the honeycomb", true, entry, 0, Arrow::Down, comb, 4);
    row("top honeycomb row up to the entry", true, comb, 0, Arrow::Up, entry, 0);
    row("along a honeycomb row", true, comb, 0, Arrow::Right, comb, 1);
    row("honeycomb row start: stays", true, comb, 0, Arrow::Left, comb, 0);
    row("honeycomb row end: stays", true, comb, 6, Arrow::Right, comb, 6);
    row("middle row end: the brightness bar is no cell", true, comb, 69, Arrow::Right, comb, 69);
    row("down to the wider row: the left neighbour", true, comb, 0, Arrow::Down, comb, 7);
    row("down from the middle", true, comb, 63, Arrow::Down, comb, 75);
    row("up from the middle", true, comb, 63, Arrow::Up, comb, 50);
    row("bottom row down to the nearest grey cell", true, comb, 126, Arrow::Down, grey, 10);
    row("bottom row middle: the left of two grey cells", true, comb, 123, Arrow::Down, grey, 6);

    // The grey row: 16 cells; the hex field below is no cell.
    row("grey right", true, grey, 5, Arrow::Right, grey, 6);
    row("grey left edge: stays", true, grey, 0, Arrow::Left, grey, 0);
    row("grey right edge: stays", true, grey, 15, Arrow::Right, grey, 15);
    row("grey down: stays", true, grey, 3, Arrow::Down, grey, 3);
    row("grey up to the bottom honeycomb row's first cell", true, grey, 1, Arrow::Up, comb, 120);
    row("grey up to the bottom honeycomb row's last cell", true, grey, 15, Arrow::Up, comb, 126);

    // With a default entry above the palette and system colours below it (25: three full rows
    // and one cell).
    const PopupArea system = PopupArea::System;
    const PopupArea automatic = PopupArea::Default;
    QTest::newRow("top row up to the default entry")
        << true << false << false << palette << 3 << Arrow::Up << automatic << 0;
    QTest::newRow("default entry down: the left of the two middle cells")
        << true << false << false << automatic << 0 << Arrow::Down << palette << 3;
    QTest::newRow("palette down into the system colours")
        << false << true << false << palette << 33 << Arrow::Down << system << 1;
    QTest::newRow("down to a shorter row: its nearest cell")
        << false << true << false << system << 20 << Arrow::Down << system << 24;
    QTest::newRow("single cell row sideways: stays")
        << false << true << false << system << 24 << Arrow::Right << system << 24;
    QTest::newRow("system colours down to the entry")
        << false << true << false << system << 24 << Arrow::Down << entry << 0;
}

void TestPopupGeometry::arrowKeys()
{
    QFETCH(bool, defaultEntry);
    QFETCH(bool, system);
    QFETCH(bool, extended);
    QFETCH(PopupArea, fromArea);
    QFETCH(int, fromIndex);
    QFETCH(Arrow, arrow);
    QFETCH(PopupArea, toArea);
    QFETCH(int, toIndex);

    const PopupLayout layout = layoutWith(defaultEntry, system, extended);
    const int from = layout.find(fromArea, fromIndex);
    QVERIFY(fromIndex < 0 || from >= 0);
    const int expected = layout.find(toArea, toIndex);
    QVERIFY(expected >= 0);
    const int moved = colorpicker::moveHighlight(layout, from, arrow, std::nullopt).item;
    QVERIFY2(moved == expected,
             qPrintable(describe(layout, moved) + QStringLiteral(", expected ")
                        + describe(layout, expected)));
}

// Down from a palette cell to the wide entry and back up returns to the cell it came from, not
// to the cell nearest the entry's middle; a sideways move forgets the column.
void TestPopupGeometry::upAndDownKeepTheColumn()
{
    const PopupLayout layout = layoutWith(false, false, true);
    const int start = layout.find(PopupArea::Palette, 13);
    const qreal column = layout.items[static_cast<std::size_t>(start)].rect.center().x();

    auto move = colorpicker::moveHighlight(layout, start, Arrow::Down, std::nullopt);
    QCOMPARE(move.item, layout.find(PopupArea::Palette, 21));
    QVERIFY(move.columnX);
    QCOMPARE(*move.columnX, column);
    for (int i = 0; i < 3; ++i)
        move = colorpicker::moveHighlight(layout, move.item, Arrow::Down, move.columnX);
    QCOMPARE(move.item, layout.find(PopupArea::MoreColors, 0));
    QVERIFY(move.columnX);
    QCOMPARE(*move.columnX, column);
    const auto back = colorpicker::moveHighlight(layout, move.item, Arrow::Up, move.columnX);
    QCOMPARE(back.item, layout.find(PopupArea::Palette, 37));

    // Down into the honeycomb under the column, then sideways: the next move up starts from the
    // cell reached, not from the old column.
    move = colorpicker::moveHighlight(layout, move.item, Arrow::Down, move.columnX);
    QCOMPARE(move.item, layout.find(PopupArea::Honeycomb, 6));
    move = colorpicker::moveHighlight(layout, move.item, Arrow::Left, move.columnX);
    QCOMPARE(move.item, layout.find(PopupArea::Honeycomb, 5));
    QVERIFY(!move.columnX);
    move = colorpicker::moveHighlight(layout, move.item, Arrow::Up, move.columnX);
    QCOMPARE(move.item, layout.find(PopupArea::MoreColors, 0));
    QVERIFY(move.columnX);
    QVERIFY(*move.columnX < column);

    // A key that finds nothing that way changes neither the highlight nor the column.
    const int lastCell = layout.find(PopupArea::Palette, 39);
    const auto stuck = colorpicker::moveHighlight(layout, lastCell, Arrow::Right, column);
    QCOMPARE(stuck.item, lastCell);
    QVERIFY(stuck.columnX);
    QCOMPARE(*stuck.columnX, column);
}

QTEST_GUILESS_MAIN(TestPopupGeometry)
#include "tst_popupgeometry.moc"
