// SPDX-License-Identifier: MIT
#include "core/ClassicBevel.h"
#include "core/Colors.h"
#include "core/SystemColors.h"

#include <QTest>

using core::rgb;

// Checks the system colour palette, the bevel colours derived from a base colour, and the scroll
// track mix. Qt Test runs each private slot as a test and pairs it by name with the slot ending in
// _data, calling it once per row. Each test builds its own palette, so the order of the slots does
// not matter.
class TestCore : public QObject
{
    Q_OBJECT

private slots:
    void classicPaletteHoldsTheTable();
    void indicesOutsideTheTableAreBlack_data();
    void indicesOutsideTheTableAreBlack();
    void setChangesOneIndex();
    void resolveLeavesPlainColours_data();
    void resolveLeavesPlainColours();
    void classicBevel_data();
    void classicBevel();
    void trackLiesBetweenFaceAndShadow_data();
    void trackLiesBetweenFaceAndShadow();
};

void TestCore::classicPaletteHoldsTheTable()
{
    const SystemPalette classic = SystemPalette::classic();
    QCOMPARE(int(core::systemColorTable().size()), core::systemColorCount);
    for (const core::SystemColorRow &row : core::systemColorTable()) {
        QCOMPARE(classic.value(row.index), row.classic);
        QCOMPARE(classic.resolve(core::systemColor(row.index)), row.classic);
    }
    // The loop only shows that palette and table agree, so an error in the table would pass it.
    // These literals pin two entries independently.
    QCOMPARE(classic.value(15), rgb(0xD4, 0xD0, 0xC8));
    QCOMPARE(classic.value(16), rgb(0x80, 0x80, 0x80));
    QVERIFY(SystemPalette() == classic);
}

void TestCore::indicesOutsideTheTableAreBlack_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("just past the table") << 31;
    QTest::newRow("the low byte's top") << 255;
    QTest::newRow("negative") << -1;
}

void TestCore::indicesOutsideTheTableAreBlack()
{
    QFETCH(int, index);
    SystemPalette palette;
    // The colour is deliberately not black, so a value that was stored would show up in the next
    // check.
    palette.set(index, rgb(1, 2, 3)); // ignored: nothing can give such an index a colour
    QCOMPARE(palette.value(index), core::clBlack);
    QVERIFY(palette == SystemPalette::classic());
    // The negative row is checked through value() only and is not turned into a reference.
    if (index >= 0)
        QCOMPARE(palette.resolve(core::systemColor(index)), core::clBlack);
}

void TestCore::setChangesOneIndex()
{
    SystemPalette palette;
    palette.set(15, rgb(0x10, 0x20, 0x30) | 0x7F000000); // the high byte is no part of a colour
    QCOMPARE(palette.value(15), rgb(0x10, 0x20, 0x30));
    QCOMPARE(palette.resolve(core::clBtnFace), rgb(0x10, 0x20, 0x30));
    for (int index = 0; index < core::systemColorCount; ++index)
        if (index != 15)
            QCOMPARE(palette.value(index), SystemPalette::classic().value(index));
    // A reference stored as a value would resolve to a reference again: it is stored as RGB.
    palette.set(16, core::clBtnFace);
    // References are negative as TColor, so a value of zero or more proves that clBtnFace was not
    // stored as it came.
    QVERIFY(palette.value(16) >= 0);
}

void TestCore::resolveLeavesPlainColours_data()
{
    QTest::addColumn<TColor>("colour");
    QTest::newRow("black") << rgb(0, 0, 0);
    QTest::newRow("white") << rgb(255, 255, 255);
    // The largest positive 32-bit value: only the sign bit marks a reference. resolve() must
    // return all of it, whereas set() drops the high byte.
    QTest::newRow("high byte set, still plain") << TColor(0x7FFFFFFF);
}

void TestCore::resolveLeavesPlainColours()
{
    QFETCH(TColor, colour);
    SystemPalette palette;
    // Black has the numeric value 0. Were it taken for index 0, resolve() would return this colour
    // instead.
    palette.set(0, rgb(9, 9, 9));
    QCOMPARE(palette.resolve(colour), colour);
}

void TestCore::classicBevel_data()
{
    QTest::addColumn<TColor>("base");
    QTest::addColumn<TColor>("highlight");
    QTest::addColumn<TColor>("shadow");
    // For the first row's red, 0x33 is 51: (51 + 256) / 2 gives 153 (0x99) with the half dropped,
    // 60 % is 30.6, so 31 (0x1F), and 30 % is 15.3, so 15 (0x0F). Only the shadows round half up.
    QTest::addColumn<TColor>("darkShadow");
    // Highlight halfway to white ((c + 256) / 2), shadows at 60 % and 30 %, rounded half up.
    QTest::newRow("blue-grey") << rgb(0x33, 0x66, 0x99) << rgb(0x99, 0xB3, 0xCC)
                               << rgb(0x1F, 0x3D, 0x5C) << rgb(0x0F, 0x1F, 0x2E);
    // Adding 256 still gives 511 / 2 = 255, so no channel overflows. The dark shadow, 76.5,
    // becomes 77 and pins the rounding of halves.
    QTest::newRow("white stays in range")
        << rgb(255, 255, 255) << rgb(255, 255, 255) << rgb(153, 153, 153) << rgb(77, 77, 77);
    QTest::newRow("black") << rgb(0, 0, 0) << rgb(128, 128, 128) << rgb(0, 0, 0) << rgb(0, 0, 0);
    QTest::newRow("button face") << rgb(0xD4, 0xD0, 0xC8) << rgb(0xEA, 0xE8, 0xE4)
                                 << rgb(0x7F, 0x7D, 0x78) << rgb(0x40, 0x3E, 0x3C);
}

void TestCore::classicBevel()
{
    QFETCH(TColor, base);
    QFETCH(TColor, highlight);
    QFETCH(TColor, shadow);
    QFETCH(TColor, darkShadow);
    const core::ClassicBevel bevel = core::classicBevel(base);
    QCOMPARE(bevel.face, base);
    QCOMPARE(bevel.light3d, base);
    QCOMPARE(bevel.arrow, core::clBlack);
    QCOMPARE(bevel.highlight, highlight);
    QCOMPARE(bevel.shadow, shadow);
    QCOMPARE(bevel.darkShadow, darkShadow);
}

void TestCore::trackLiesBetweenFaceAndShadow_data()
{
    QTest::addColumn<TColor>("face");
    QTest::addColumn<TColor>("shadow");
    QTest::addColumn<TColor>("track");
    QTest::newRow("Windows' greys")
        << rgb(0xF0, 0xF0, 0xF0) << rgb(0xA0, 0xA0, 0xA0) << rgb(0xC8, 0xC8, 0xC8);
    // Each channel sum is odd: 255 / 2 gives 127 (0x7F), and 17 + 34 = 51 gives 25 (0x19). Halving
    // the packed colours as one number would let a dropped half spill into the channel below.
    QTest::newRow("rounded down, channel by channel")
        << rgb(0xFF, 0x00, 0x11) << rgb(0x00, 0xFF, 0x22) << rgb(0x7F, 0x7F, 0x19);
}

void TestCore::trackLiesBetweenFaceAndShadow()
{
    QFETCH(TColor, face);
    QFETCH(TColor, shadow);
    QFETCH(TColor, track);
    QCOMPARE(core::trackBetween(face, shadow), track);
    // Swapping the arguments must not change the result, so rounding may not lean towards either
    // colour.
    QCOMPARE(core::trackBetween(shadow, face), track);
}

// Generates a main() that creates no application object. The moc file is included below because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_APPLESS_MAIN(TestCore)
#include "tst_core.moc"
