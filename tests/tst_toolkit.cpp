// SPDX-License-Identifier: MIT
#include "TestHelpers.h"
#include "preview/PreviewFile.h"
#include "toolkit/Centring.h"
#include "toolkit/ColorText.h"
#include "toolkit/Colors.h"
#include "toolkit/Errors.h"
#include "toolkit/ImageTransfer.h"
#include "toolkit/SystemColors.h"
#include "toolkit/TextFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using toolkit::rgb;

namespace {

// The program writes one file, the preview, and writes it with this: the file tests check it.
void writeFile(std::string_view text, const std::string &path)
{
    // Both parameters accept a string, so swapping them would still compile: the text comes first,
    // the path second. The tests below rely on two kinds of failure from it, EFCreateError when
    // the path is refused and EWriteError when the writing itself stops short.
    preview::HeldPreviewFile::write(text, path);
}

} // namespace

// Qt Test runs the private slots in the order they are declared here. A slot with a partner ending
// in _data runs once for each row that the partner adds, and its QFETCH names and types must match
// the columns declared there. A new test therefore has to be declared under private slots as well
// as defined, or it is never run.
class TestToolkit : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void besidePlacement_data();
    void besidePlacement();

    void colorToRgbFollowsPalette_data();
    void colorToRgbFollowsPalette();
    void scrollBarIsTrackGreyBelowFace_data();
    void scrollBarIsTrackGreyBelowFace();
    void colorToRgbFixedValues_data();
    void colorToRgbFixedValues();
    void systemColourNames_data();
    void systemColourNames();
    void cssSystemColourNames_data();
    void cssSystemColourNames();
    void colorTextRoundTrip_data();
    void colorTextRoundTrip();

    void errorBoxText_data();
    void errorBoxText();
    void guardShowsOneErrorBox();
    void fatalReport();

    void crLfLines_data();
    void crLfLines();
    void saveReplacesLongerFile();
    void saveRefusesDirectoryAndLink();
    void saveWritesOverInPlace_data();
    void saveWritesOverInPlace();
    void saveRefusesWhatIsNotARegularFile_data();
    void saveRefusesWhatIsNotARegularFile();
    void shortWriteReportsStreamError();
    void writeErrorNamesFileAndReason();
    void errorBoxShowsTheDetail();
    void saveRefusesLinkedOrForeignFile_data();
    void saveRefusesLinkedOrForeignFile();
    void shortWriteOverLongerFileKeepsOnlyWhatWasWritten();
    void readableFileName_data();
    void readableFileName();
    void readableText_data();
    void readableText();

    void imageTransferKeepsTheUsersSetting_data();
    void imageTransferKeepsTheUsersSetting();
};

// Qt Test calls this after each test function and after each data row, also when that one failed.
// The hooks installed by the tests are lambdas that hold references to local lists, so a hook left
// in place would write into a dead stack frame at the next message box.
void TestToolkit::cleanup()
{
    toolkit::setMessageBoxHook({});
    toolkit::setMessageBoxDetailHook({});
}

// The expected points follow from the gap of 8 pixels that the test passes in. The order of choice
// is right, left, below, above, and only then moving the main window. Each row closes off the
// earlier choices to reach the next one.
void TestToolkit::besidePlacement_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("tool");
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QPoint>("expectedTool");
    QTest::addColumn<QPoint>("expectedMain");

    // The main window (342 x 292, centred) and the options window (303 x 316) at 1x on
    // 1280 x 1024, and the same screen's device-independent area at 1.5x (853 x 683) and 2x.
    const QSize tool(303, 316);
    // The main window ends at 469 + 342 = 811, so the tool window starts at 811 + 8 = 819. It
    // would end at 1122, which is inside 1280, and it keeps the main window's top.
    QTest::newRow("1x: right") << QRect(469, 366, 342, 292) << tool << QRect(0, 0, 1280, 1024)
                               << QPoint(819, 366) << QPoint(469, 366);
    // On the right it would need 900 + 342 + 8 + 303 = 1553 of 1280 pixels. On the left it starts
    // at 900 - 8 - 303 = 589.
    QTest::newRow("left when the right is short")
        << QRect(900, 366, 342, 292) << tool << QRect(0, 0, 1280, 1024) << QPoint(589, 366)
        << QPoint(900, 366);
    // The right side has room, but a top of 900 would put the bottom at 1216. The top is raised to
    // 1024 - 316 = 708, and the main window stays where it is.
    QTest::newRow("raised to stay on the screen")
        << QRect(100, 900, 342, 100) << tool << QRect(0, 0, 1280, 1024) << QPoint(450, 708)
        << QPoint(100, 900);
    // The right would end at 853 of 700 and the left would start at -111. Below, the top is 10 +
    // 292 + 8 = 310 and the bottom 626, which fits.
    QTest::newRow("below when neither side has room")
        << QRect(200, 10, 342, 292) << tool << QRect(0, 0, 700, 1024) << QPoint(200, 310)
        << QPoint(200, 10);
    // Below would start at 900 and end at 1216, past 1024. Above starts at 600 - 8 - 316 = 276.
    QTest::newRow("above when neither side nor below has room")
        << QRect(200, 600, 342, 292) << tool << QRect(0, 0, 700, 1024) << QPoint(200, 276)
        << QPoint(200, 600);
    // Neither side nor above nor below: the main window moves left by the right's shortfall.
    QTest::newRow("1.5x: the main window makes room")
        << QRect(255, 195, 342, 292) << tool << QRect(0, 0, 853, 683) << QPoint(550, 195)
        << QPoint(200, 195);
    // The right lacks 280 + 342 + 8 + 303 - 853 = 80 pixels and the left only 311 - 280 = 31. The
    // smaller move wins: the main window goes to 311 and the tool window takes the left edge. In
    // the row before, the right lacked 55 and the left 56, so the move went the other way.
    QTest::newRow("the main window moves right when that is less")
        << QRect(280, 195, 342, 292) << tool << QRect(0, 0, 853, 683) << QPoint(0, 195)
        << QPoint(311, 195);
    // The room starts at (100, 50), so this row fails if an edge is taken as 0 or a width is used
    // as a right edge. The left lacks 100 + 303 + 8 - 300 = 111 and the right 953 - 800 = 153, so
    // the main window moves right by 111 to 411.
    QTest::newRow("free area offset")
        << QRect(300, 100, 342, 292) << tool << QRect(100, 50, 700, 500) << QPoint(100, 100)
        << QPoint(411, 100);
    // No room for both: the main window at one edge, the tool window at the other, covering it by
    // the 13 pixels the screen lacks.
    QTest::newRow("2x: too small for both")
        << QRect(149, 110, 342, 292) << tool << QRect(0, 0, 640, 512) << QPoint(337, 110)
        << QPoint(0, 110);
    // No top can keep 900 pixels inside 600, so the top edge wins: the tool window starts at 0 and
    // runs off the bottom.
    QTest::newRow("taller than the screen")
        << QRect(10, 10, 342, 292) << QSize(303, 900) << QRect(0, 0, 1280, 600) << QPoint(360, 0)
        << QPoint(10, 10);
}

void TestToolkit::besidePlacement()
{
    QFETCH(QRect, main);
    QFETCH(QSize, tool);
    QFETCH(QRect, room);
    QFETCH(QPoint, expectedTool);
    QFETCH(QPoint, expectedMain);

    const toolkit::BesidePlacement place = toolkit::besidePlacement(main, tool, room, 8);
    QCOMPARE(place.tool, expectedTool);
    QCOMPARE(place.main, expectedMain);
    const QRect movedMain(place.main, main.size());
    const QRect placedTool(place.tool, tool);
    // Both stay on the screen; whenever the room can hold both, side by side or one above the
    // other, they do not overlap, and otherwise by no more than the room lacks.
    QVERIFY(room.contains(movedMain));
    // Only the horizontal extent of the tool window is checked, because a tool window taller than
    // the room must run off the bottom. QRect::right() is left + width - 1 for both rectangles, so
    // the comparison is like with like.
    QVERIFY(placedTool.left() >= room.left() && placedTool.right() <= room.right());
    // The width that both windows and the gap need side by side, less what the room has. For the
    // 640 pixel room it is 342 + 8 + 303 - 640 = 13. There the tool window starts at 337 and the
    // main window ends at 342, so they share 5 pixels, within that bound.
    const int lacking = main.width() + 8 + tool.width() - room.width();
    const QRect overlap = movedMain.intersected(placedTool);
    if (lacking <= 0)
        QVERIFY(overlap.isEmpty());
    else
        QVERIFY(overlap.width() <= lacking);
}

// Each row pairs a system colour index with the palette role that must supply it. Indices without
// a role of their own are covered by the fixed values and the scroll bar test.
void TestToolkit::colorToRgbFollowsPalette_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("role");
    QTest::newRow("window") << 5 << int(QPalette::Base);
    QTest::newRow("window text") << 8 << int(QPalette::Text);
    QTest::newRow("highlight") << 13 << int(QPalette::Highlight);
    QTest::newRow("highlight text") << 14 << int(QPalette::HighlightedText);
    QTest::newRow("button face") << 15 << int(QPalette::Button);
    QTest::newRow("button shadow") << 16 << int(QPalette::Dark);
    QTest::newRow("button text") << 18 << int(QPalette::ButtonText);
    QTest::newRow("button highlight") << 20 << int(QPalette::Light);
    QTest::newRow("3-D dark shadow") << 21 << int(QPalette::Shadow);
    QTest::newRow("3-D light") << 22 << int(QPalette::Midlight);
    QTest::newRow("tooltip text") << 23 << int(QPalette::ToolTipText);
    QTest::newRow("tooltip background") << 24 << int(QPalette::ToolTipBase);
}

void TestToolkit::colorToRgbFollowsPalette()
{
    QFETCH(int, index);
    QFETCH(int, role);
    const testhelpers::PaletteGuard paletteGuard;
    const QPalette original = paletteGuard.saved();
    // The reference is made once, before either palette is set. It stands for an index and not for
    // a colour, so the same value has to give a different result after each change.
    const TColor ref = toolkit::systemColor(index);
    // The components of each colour all differ, so a swap of red and blue shows up. Two colours
    // are needed because a result remembered from the first pass would still satisfy a single one.
    for (const QColor colour : { QColor(0x12, 0x34, 0x56), QColor(0xFE, 0x01, 0x80) }) {
        QPalette palette = original;
        palette.setColor(QPalette::ColorRole(role), colour);
        QApplication::setPalette(palette);
        // Read afresh at every call: the second palette must show without any refresh.
        QCOMPARE(ColorToRGB(ref), rgb(colour.red(), colour.green(), colour.blue()));
    }
}

// The expected track is the mean of face and shadow, component by component, rounded down. In the
// light scheme (0xF0 + 0xA0) / 2 = 0xC8. In the dark scheme red is (0x31 + 0x14) / 2 = 34.5, which
// becomes 34 or 0x22, so that row also pins the rounding.
void TestToolkit::scrollBarIsTrackGreyBelowFace_data()
{
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("shadow");
    QTest::addColumn<int>("track");
    QTest::newRow("Windows 10 light")
        << QColor(0xF0, 0xF0, 0xF0) << QColor(0xA0, 0xA0, 0xA0) << rgb(0xC8, 0xC8, 0xC8);
    QTest::newRow("classic beige")
        << QColor(0xD4, 0xD0, 0xC8) << QColor(0x80, 0x80, 0x80) << rgb(0xAA, 0xA8, 0xA4);
    QTest::newRow("dark scheme") << QColor(0x31, 0x36, 0x3B) << QColor(0x14, 0x16, 0x18)
                                 << rgb(0x22, 0x26, 0x29);
}

// The scroll bar colour is the track grey: it follows the palette, and is darker than the button
// face, the Scrollbar input's start colour, so the two never coincide.
void TestToolkit::scrollBarIsTrackGreyBelowFace()
{
    QFETCH(QColor, face);
    QFETCH(QColor, shadow);
    QFETCH(int, track);
    const testhelpers::PaletteGuard paletteGuard;
    const QPalette original = paletteGuard.saved();
    QPalette palette = original;
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Dark, shadow);
    QApplication::setPalette(palette);
    const TColor scrollBar = ColorToRGB(toolkit::clScrollBar);
    const TColor buttonFace = ColorToRGB(toolkit::clBtnFace);

    QCOMPARE(scrollBar, track);
    QCOMPARE(buttonFace, rgb(face.red(), face.green(), face.blue()));
    // The track must lie strictly between the two colours it is mixed from. This holds for the
    // dark scheme as well, since the rows all have a shadow darker than the face.
    QVERIFY(toolkit::toQColor(scrollBar).lightness() < face.lightness());
    QVERIFY(toolkit::toQColor(scrollBar).lightness() > shadow.lightness());
}

void TestToolkit::colorToRgbFixedValues_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain colour unchanged") << rgb(1, 2, 3) << rgb(1, 2, 3);
    // A high byte without the top bit does not mark a system colour, so the value comes back
    // whole, high byte included.
    QTest::newRow("high byte kept") << (rgb(1, 2, 3) | 0x05000000) << (rgb(1, 2, 3) | 0x05000000);
    QTest::newRow("desktop, classic") << toolkit::systemColor(1) << rgb(58, 110, 165);
    QTest::newRow("grey text, classic") << toolkit::systemColor(17) << rgb(128, 128, 128);
    // Index 30 is the last with an entry of its own. From 31 up to the largest low byte, 255, the
    // answer is black instead of a read past the table.
    QTest::newRow("last classic index") << toolkit::systemColor(30) << rgb(236, 233, 216);
    QTest::newRow("index 31 is black") << toolkit::systemColor(31) << rgb(0, 0, 0);
    QTest::newRow("index 255 is black") << toolkit::systemColor(255) << rgb(0, 0, 0);
    // The top bit marks a system colour, and the index is the low byte alone: 0x01 here, hence the
    // same colour as index 1. The cast to int makes the value negative, which the lookup must cope
    // with.
    QTest::newRow("only the low byte counts") << int(0x80FFFF01) << rgb(58, 110, 165);
}

void TestToolkit::colorToRgbFixedValues()
{
    QFETCH(int, colour);
    QFETCH(int, expected);
    QCOMPARE(ColorToRGB(colour), expected);
}

void TestToolkit::systemColourNames_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name"); // empty: the picker does not offer it

    // The position in this list is the index, so the order matters: the 25 names cover 0 to 24.
    // Inserting a name in the middle would shift every later one.
    const char *const names[] = { "Scroll Bar",
                                  "Desktop",
                                  "Active Caption",
                                  "Inactive Caption",
                                  "Menu",
                                  "Window",
                                  "Window Frame",
                                  "Menu Text",
                                  "Window Text",
                                  "Caption Text",
                                  "Active Border",
                                  "Inactive Border",
                                  "Application Workspace",
                                  "Highlight",
                                  "Highlight Text",
                                  "Button Face",
                                  "Button Shadow",
                                  "Gray Text",
                                  "Button Text",
                                  "Inactive Caption Text",
                                  "Button Highlight",
                                  "3-D Dark Shadow",
                                  "3-D Light",
                                  "Tooltip Text",
                                  "Tooltip Background" };
    int index = 0;
    for (const char *name : names) {
        QTest::addRow("%d", index) << index << QString::fromLatin1(name);
        ++index;
    }
    // The index carries on from the last name, so this adds rows 25 to 30. They must exist in the
    // table, but with an empty name.
    for (; index <= 30; ++index)
        QTest::addRow("%d", index) << index << QString();
}

void TestToolkit::systemColourNames()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    const auto row = toolkit::systemColorRow(index);
    QVERIFY(row);
    QCOMPARE(row->index, index);
    // The length is passed along with the pointer, so the comparison does not depend on a
    // terminating zero after the name.
    QCOMPARE(QString::fromLatin1(row->name.data(), qsizetype(row->name.size())), name);
}

void TestToolkit::cssSystemColourNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("index");

    // Some indices have two CSS names: buttonface and threedface both mean 15, buttonhighlight and
    // threedhighlight 20, and buttonshadow and threedshadow 16. That is why the 28 names here
    // cover only 25 indices.
    const std::pair<const char *, int> names[] = {
        { "activeborder", 10 },   { "activecaption", 2 },    { "appworkspace", 12 },
        { "background", 1 },      { "buttonface", 15 },      { "buttonhighlight", 20 },
        { "buttonshadow", 16 },   { "buttontext", 18 },      { "captiontext", 9 },
        { "graytext", 17 },       { "highlight", 13 },       { "highlighttext", 14 },
        { "inactiveborder", 11 }, { "inactivecaption", 3 },  { "inactivecaptiontext", 19 },
        { "infobackground", 24 }, { "infotext", 23 },        { "menu", 4 },
        { "menutext", 7 },        { "scrollbar", 0 },        { "threeddarkshadow", 21 },
        { "threedface", 15 },     { "threedhighlight", 20 }, { "threedlightshadow", 22 },
        { "threedshadow", 16 },   { "window", 5 },           { "windowframe", 6 },
        { "windowtext", 8 },
    };
    for (const auto &[name, index] : names)
        QTest::newRow(name) << QByteArray(name) << index;
}

// Each CSS system colour name stands in exactly one row, the one of its index; and the table
// holds no name besides these.
void TestToolkit::cssSystemColourNames()
{
    QFETCH(QByteArray, name);
    QFETCH(int, index);
    int rows = 0;
    int namesInTable = 0;
    for (const toolkit::SystemColorRow &row : toolkit::systemColorTable()) {
        for (std::string_view css : row.cssNames) {
            // A row may have fewer CSS names than slots, and the unused ones are empty. Counting
            // them would spoil the total below.
            if (css.empty())
                continue;
            ++namesInTable;
            if (css == name.toStdString()) {
                ++rows;
                QCOMPARE(row.index, index);
            }
        }
    }
    QCOMPARE(rows, 1);
    // The total catches what the search by name cannot: a name in the table that the list above
    // does not have. Whoever adds a CSS name to the table must add it to that list and raise this
    // number.
    QCOMPARE(namesInTable, 28);
}

void TestToolkit::colorTextRoundTrip_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("text");
    // The stored value is 0x563412, with red in the lowest byte, while the text gives red first.
    // Formatting the number directly as hexadecimal would yield 563412.
    QTest::newRow("red is the low byte but comes first") << rgb(0x12, 0x34, 0x56) << "#123456";
    QTest::newRow("upper-case digits") << rgb(0xAB, 0xCD, 0xEF) << "#ABCDEF";
    QTest::newRow("leading zeros") << rgb(0, 1, 0x0A) << "#00010A";
    QTest::newRow("white") << rgb(255, 255, 255) << "#FFFFFF";
}

// What the program writes, it reads back as the same colour.
void TestToolkit::colorTextRoundTrip()
{
    QFETCH(int, colour);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(toolkit::colorText(colour)), text);
    QCOMPARE(toolkit::parseColorText(text), std::optional<TColor>(colour));
    // Writing uses upper-case digits and a leading #, but reading is more lenient: lower-case
    // digits are accepted here, and a text without the # in the next check.
    QCOMPARE(toolkit::parseColorText(text.toLower()), std::optional<TColor>(colour));
    QCOMPARE(toolkit::parseColorText(text.mid(1)), std::optional<TColor>(colour));
}

// A stop is added only when the last character sorts after the stop itself, 0x2E. So the slash,
// 0x2F, gets one, while the space, 0x20, and the exclamation mark, 0x21, do not. An empty message
// has no last character and must stay empty.
void TestToolkit::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter gets a stop") << "Cannot create file /x/~preview.html"
                                        << "Cannot create file /x/~preview.html.";
    QTest::newRow("already a stop") << "Done."
                                    << "Done.";
    QTest::newRow("exclamation sorts before the stop") << "Oops!"
                                                       << "Oops!";
    QTest::newRow("space sorts before the stop") << "Trailing "
                                                 << "Trailing ";
    QTest::newRow("slash sorts after the stop") << "/tmp/"
                                                << "/tmp/.";
    QTest::newRow("digit") << "code 5"
                           << "code 5.";
    QTest::newRow("empty stays empty") << ""
                                       << "";
}

void TestToolkit::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(toolkit::errorBoxText(message), shown);
}

// The guard has to catch the exception itself: one that escaped would end this test. Comparing the
// whole list, and not just its last entry, proves that exactly one box appeared and that its text
// went through the full stop rule.
void TestToolkit::guardShowsOneErrorBox()
{
    QStringList boxes;
    toolkit::setMessageBoxHook(
        [&](const QString &caption, const QString &text) { boxes << caption + '|' + text; });
    bool after = false;
    toolkit::guarded([&] {
        throw toolkit::EWriteError("Stream write error");
        after = true;
    });
    QVERIFY(!after);
    QCOMPARE(boxes, QStringList { "Orvalle Free Lumivane|Stream write error." });

    boxes.clear();
    // A call that does not throw must show nothing. The list is cleared first so that the earlier
    // box cannot hide or fake a result.
    toolkit::guarded([] {});
    QVERIFY(boxes.isEmpty());
}

void TestToolkit::fatalReport()
{
    QStringList boxes;
    toolkit::setMessageBoxHook(
        [&](const QString &caption, const QString &text) { boxes << caption << text; });
    // The exception is passed in directly and not thrown, so the return value can be checked as
    // the exit code of a failed program.
    const int code = toolkit::reportFatal(toolkit::EFCreateError("Cannot create file /a b/c"));
    QCOMPARE(code, 1);
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0], "Application Error");
    // The address differs from run to run, so only its form is fixed: 16 upper-case hexadecimal
    // digits. The anchor at the end also shows that the message gets no added stop here, unlike in
    // the ordinary error box.
    const QRegularExpression form("^Exception EFCreateError in module tst_toolkit at "
                                  "[0-9A-F]{16}\\.\nCannot create file /a b/c$");
    QVERIFY2(form.match(boxes[1]).hasMatch(), qPrintable(boxes[1]));

    // A standard exception must appear under its readable, qualified C++ name, not under the
    // mangled one that typeid gives with GCC and Clang.
    const QString other = toolkit::fatalReportText(std::runtime_error("boom"));
    QVERIFY2(other.startsWith("Exception std::runtime_error in module "), qPrintable(other));
    QVERIFY(other.endsWith(".\nboom"));
}

// Each CR LF pair, lone CR or lone LF ends one line and comes out as CR LF, and a last line
// without a break gets one.
void TestToolkit::crLfLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty text writes nothing") << QByteArray() << QByteArray();
    QTest::newRow("no break gets one CR LF") << QByteArray("a") << QByteArray("a\r\n");
    QTest::newRow("CR LF kept, none added") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("lone CR ends a line") << QByteArray("a\rb") << QByteArray("a\r\nb\r\n");
    QTest::newRow("lone LF ends a line") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
    // Only CR followed by LF is a pair. In the reverse order the LF ends the line "a" and the CR
    // ends an empty line, so two breaks come out before the "b".
    QTest::newRow("LF CR is a line then an empty line")
        << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb\r\n");
    QTest::newRow("blank lines kept") << QByteArray("\r\n\r\nx") << QByteArray("\r\n\r\nx\r\n");
    QTest::newRow("lone break") << QByteArray("\n") << QByteArray("\r\n");
    // The lengths are given because a QByteArray built from a literal alone would stop at the NUL.
    // The input has 3 bytes and the output 5, the two extra being CR LF.
    QTest::newRow("NUL bytes pass through") << QByteArray("a\0b", 3) << QByteArray("a\0b\r\n", 5);
}

void TestToolkit::crLfLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(QByteArray::fromStdString(toolkit::textAsCrLfLines(text.toStdString())), bytes);

    QTemporaryDir dir;
    const std::string path = (dir.path() + "/out.txt").toStdString();
    // The same rows then go through the real file, so the conversion and the writing are checked
    // against one set of bytes. For empty text the file must still be created, as opening it for
    // reading would fail otherwise.
    writeFile(text.toStdString(), path);
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

void TestToolkit::saveReplacesLongerFile()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/~preview.html";
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The old content is far longer than the new, so any part of it that is not cut off would show
    // up after the 7 new bytes.
    old.write(QByteArray(5000, 'x'));
    old.close();

    writeFile("short", path.toStdString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("short\r\n"));
}

void TestToolkit::saveRefusesDirectoryAndLink()
{
    QTemporaryDir dir;
    const QString directory = dir.path() + "/a dir";
    QVERIFY(QDir().mkdir(directory));
    try {
        writeFile("x", directory.toStdString());
        // Reached only when no exception came. Without it a write that wrongly succeeded would
        // skip the checks in the handler and the test would pass.
        QFAIL("a directory was written");
    } catch (const toolkit::EFCreateError &error) {
        QCOMPARE(QString(error.what()), "Cannot create file " + directory);
        QCOMPARE(error.systemError(), EISDIR);
        QCOMPARE(QString::fromStdString(error.detail()), QString("Is a directory."));
    }

    const QString target = dir.path() + "/target.txt";
    QFile t(target);
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write("keep me");
    t.close();
    const QString link = dir.path() + "/link.html";
    QVERIFY(QFile::link(target, link));
    try {
        writeFile("overwritten", link.toStdString());
        QFAIL("the write went through a symbolic link");
    } catch (const toolkit::EFCreateError &error) {
        QCOMPARE(QString(error.what()), "Cannot create file " + link);
        // The error number is the system's, but the detail is the program's own sentence, since
        // the system's text for ELOOP speaks of too many levels of links and would mislead the
        // user.
        QCOMPARE(error.systemError(), ELOOP);
        QCOMPARE(QString::fromStdString(error.detail()),
                 QString("It is a symbolic link; the program does not write through links."));
    }
    // The refusal alone is not enough. The target is read back to show that it was neither emptied
    // nor changed before the exception was thrown.
    QVERIFY(t.open(QIODevice::ReadOnly));
    QCOMPARE(t.readAll(), QByteArray("keep me"));
}

// The sizes are those of the finished files, with the closing CR LF. The rows cover growing,
// shrinking and keeping the size, because only shrinking needs the old tail cut off.
void TestToolkit::saveWritesOverInPlace_data()
{
    QTest::addColumn<int>("oldSize");
    QTest::addColumn<int>("newSize");
    QTest::newRow("Basic after Shadow") << 688 << 466;
    QTest::newRow("Shadow after Basic") << 466 << 688;
    QTest::newRow("same size") << 688 << 688;
    QTest::newRow("over a large file") << 100000 << 466;
}

// The file is written over, not emptied and rewritten: it keeps its inode, and ends up holding
// exactly the new bytes.
void TestToolkit::saveWritesOverInPlace()
{
    QFETCH(int, oldSize);
    QFETCH(int, newSize);
    QTemporaryDir dir;
    const QString path = dir.path() + "/~preview.html";
    // Two bytes are left for the CR LF that the write adds: 686 letters give a file of 688 bytes.
    // The next line checks this sum, so the row really starts from the size it names.
    writeFile(std::string(std::size_t(oldSize - 2), 'o'), path.toStdString());
    QCOMPARE(QFileInfo(path).size(), qint64(oldSize));
    struct stat before
    {
    };
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);

    const std::string text(std::size_t(newSize - 2), 'n');
    writeFile(text, path.toStdString());
    struct stat after
    {
    };
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
    // An equal inode number shows that the same file was written. Writing a temporary file and
    // renaming it over the path would give the right bytes but a new inode, and would fail here.
    QCOMPARE(after.st_ino, before.st_ino);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray::fromStdString(text + "\r\n"));
}

void TestToolkit::saveRefusesWhatIsNotARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("systemError");
    QTest::addColumn<QString>("detail");
    const QString notRegular = "It is not a regular file.";
    // Opening a FIFO for writing without waiting fails with ENXIO when nobody reads it. With a
    // reader the open can succeed, so that refusal has no system error to report and expects 0.
    // Both must give the user the same sentence.
    QTest::newRow("FIFO nobody reads") << "fifo" << ENXIO << notRegular;
    QTest::newRow("FIFO with a reader") << "fifo+reader" << 0 << notRegular;
    QTest::newRow("socket") << "socket" << ENXIO << notRegular;
    QTest::newRow("missing directory, not UTF-8")
        << "missing" << ENOENT << "No such file or directory.";
}

// Nothing at the path can make the write wait, and what is not a regular file is refused with
// the same text as a directory.
void TestToolkit::saveRefusesWhatIsNotARegularFile()
{
    QFETCH(QString, kind);
    QFETCH(int, systemError);
    QFETCH(QString, detail);
    QTemporaryDir dir;
    // The path is kept as bytes, because one of the cases below contains a byte that is not valid
    // UTF-8 and might not survive a trip through QString.
    QByteArray path = QFile::encodeName(dir.path()) + "/~preview.html";
    int reader = -1, socketFd = -1;
    if (kind.startsWith("fifo")) {
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
        if (kind == "fifo+reader") {
            // O_NONBLOCK is needed on this side too: a plain open for reading would wait for a
            // writer, and the writer comes later in this same thread.
            reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(reader >= 0);
        }
    } else if (kind == "socket") {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // The size must be strictly smaller than the field, so that at least one zero byte of the
        // cleared address remains behind the copied path. A very long temporary directory fails
        // here and does not overrun the structure.
        QVERIFY(std::size_t(path.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        // Binding is what creates the socket file at the path. Nothing listens on it, and the
        // descriptor stays open until the end of the test.
        QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    } else {
        // This directory is never created, so the open fails with ENOENT. The byte 0xE4 is a
        // Latin-1 letter and not valid UTF-8, which lets the same case check the escaped name in
        // the message.
        path = QFile::encodeName(dir.path()) + "/d\xe4/~preview.html";
    }

    try {
        writeFile("x", path.toStdString());
        QFAIL("written");
    } catch (const toolkit::EFCreateError &error) {
        // A name that is not UTF-8 is shown with its odd bytes escaped.
        const QString shown = QString::fromStdString(toolkit::readableFileName(path.toStdString()));
        QCOMPARE(QString::fromLocal8Bit(error.what()), "Cannot create file " + shown);
        QCOMPARE(error.systemError(), systemError);
        QCOMPARE(QString::fromStdString(error.detail()), detail);
    }
    if (reader >= 0) {
        char byte;
        // A read of 0 means the pipe is empty and no writer has it open. A byte written would give
        // 1, and a write end left open would give -1 with EAGAIN, so this also shows that the
        // refused descriptor was closed.
        QCOMPARE(::read(reader, &byte, 1), ssize_t(0)); // nothing went into the pipe
        ::close(reader);
    }
    if (socketFd >= 0)
        ::close(socketFd);
}

namespace {

// Writes its text to its path under a file-size limit of 100 bytes, which stands in for a full
// disk; exit code 42 when the write failed with the toolkit's stream error.
int writeAtFileSizeLimitHelper(int &, char **, const QStringList &arguments)
{
    // By default the signal for passing the file-size limit kills the process. Once it is ignored,
    // the write fails with EFBIG instead, and the toolkit gets to report that.
    std::signal(SIGXFSZ, SIG_IGN);
    // The soft and the hard limit are both lowered, so a process without privileges cannot raise
    // them again. This is why it has to run in a process of its own.
    const rlimit limit { 100, 100 };
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 6;
    try {
        writeFile(arguments.value(0).toStdString(), arguments.value(1).toStdString());
    } catch (const toolkit::EWriteError &error) {
        // The designed text, and after it the file and the system's reason.
        const std::string detail = arguments.value(1).toStdString() + ": File too large.";
        // The other exit codes tell the failures apart: 3 for the right exception with the wrong
        // text, 4 for a different exception, 5 for a write that succeeded, and 6 when the limit
        // could not be set.
        return std::string(error.what()) == "Stream write error" && error.detail() == detail ? 42
                                                                                             : 3;
    } catch (...) {
        return 4;
    }
    return 5;
}

// Writes text to path in a helper process with that limit, so nothing else this test writes is
// cut short. True when the write failed with the toolkit's stream error.
bool writeFailsAtFileSizeLimit(const std::string &text, const std::string &path)
{
    // The name must match an entry in the helpers table at the end. The arguments travel as
    // QString, so the text has to be valid UTF-8, which the plain letters used by the callers are.
    return testhelpers::runHelper("write-at-file-size-limit",
                                  { QString::fromStdString(text), QString::fromStdString(path) })
        == 42;
}

} // namespace

void TestToolkit::shortWriteReportsStreamError()
{
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/full.txt").toStdString();
    // The text is 4098 bytes with its CR LF, against a limit of 100. The first write can be
    // accepted in part, so the toolkit must go on with the rest to meet the error instead of
    // taking a short write for success.
    QVERIFY(writeFailsAtFileSizeLimit(std::string(4096, 'y'), path));
    // The file keeps what was written before the write stopped short.
    QCOMPARE(QFile(QString::fromStdString(path)).size(), 100);
}

// A full disk, for real: /dev/full takes the write and answers ENOSPC. The message stays the
// designed one; the detail names the file and the system's reason.
void TestToolkit::writeErrorNamesFileAndReason()
{
    const toolkit::FileHandle full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    QVERIFY(full.get() >= 0);
    try {
        // The name passed here is not the file that is open. It serves only the message, which
        // lets the test use a name with an invalid byte and find it escaped as \xE4 in the detail.
        toolkit::replaceFileContent(full.get(), "page\r\n", "/cache/d\xe4/~preview.html");
        QFAIL("written to a full disk");
    } catch (const toolkit::EWriteError &error) {
        QCOMPARE(QString(error.what()), QString("Stream write error"));
        QCOMPARE(QString::fromStdString(error.detail()),
                 QString("/cache/d\\xE4/~preview.html: No space left on device."));
    }
}

// The box keeps the designed text as it reads, and shows the detail below it.
void TestToolkit::errorBoxShowsTheDetail()
{
    QStringList boxes, plain;
    toolkit::setMessageBoxDetailHook(
        [&](const QString &caption, const QString &text, const QString &detail) {
            boxes << caption + '|' + text + '|' + detail;
        });
    toolkit::guarded([] {
        toolkit::EWriteError error("Stream write error");
        error.setDetail("/c/~preview.html: No space left on device.");
        // An added detail is joined to the one already set with a single space, in the order of
        // the calls. The expected text below shows both sentences in one line.
        error.addDetail("Also tried /x/~preview.html: Permission denied.");
        throw error;
    });
    // An exception without a detail must still reach this hook, with an empty third argument. That
    // is why the second expected entry ends in a bare separator.
    toolkit::guarded([] { throw toolkit::EFCreateError("Cannot create file /x/~preview.html"); });
    QCOMPARE(boxes,
             (QStringList { "Orvalle Free Lumivane|Stream write error.|/c/~preview.html: "
                            "No space left on device. Also tried /x/~preview.html: "
                            "Permission denied.",
                            "Orvalle Free Lumivane|Cannot create file /x/~preview.html.|" }));

    // The recorder without detail sees the text alone, as before.
    toolkit::setMessageBoxHook(
        [&](const QString &caption, const QString &text) { plain << caption + '|' + text; });
    // The error carries a detail again, yet the recorded text must be the same as for an error
    // without one. Hooks that take only caption and text thus need no change when details are
    // added.
    toolkit::guarded([] {
        toolkit::EWriteError error("Stream write error");
        error.setDetail("/c/~preview.html: No space left on device.");
        throw error;
    });
    QCOMPARE(plain, QStringList { "Orvalle Free Lumivane|Stream write error." });
}

void TestToolkit::saveRefusesLinkedOrForeignFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("detail");
    QTest::newRow("hard link to another file")
        << "hardlink"
        << "It has another link to it; the program does not write through links.";
    QTest::newRow("another user's file, writable by all") << "foreign"
                                                          << "It belongs to another user.";
}

// A hard link planted at the path (where fs.protected_hardlinks does not stop it), or another
// user's file there, is refused as a symbolic link is: the file it is stays byte for byte.
void TestToolkit::saveRefusesLinkedOrForeignFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, detail);
    QTemporaryDir dir;
    const QString path = dir.path() + "/~preview.html";
    const QByteArray theirs = "root:x:0:0:root:/root:/bin/bash\n";
    // For the hard link the other user's content lies under a second name, and the path is linked
    // to it later. In the foreign case the file at the path is itself the one to protect, so both
    // names are the same.
    const QString other = kind == "hardlink" ? dir.path() + "/elsewhere" : path;
    QFile file(other);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(theirs) == theirs.size());
    file.close();
    if (kind == "hardlink") {
        QCOMPARE(::link(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()),
                 0);
    } else {
        // Only root may give a file away, so for an ordinary user this row is skipped, not failed.
        if (::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        // The file is made writable by all, so its permissions are no reason to fail. The refusal
        // has to come from the check of the owner.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    }
    try {
        writeFile("overwritten", path.toStdString());
        QFAIL("written");
    } catch (const toolkit::EFCreateError &error) {
        QCOMPARE(QString(error.what()), "Cannot create file " + path);
        // Opening such a file works, so there is no system error behind the refusal. The value 0
        // shows that the program's own check made the decision.
        QCOMPARE(error.systemError(), 0);
        QCOMPARE(QString::fromStdString(error.detail()), detail);
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The content is read through the other name, which reaches the same file in both cases.
    // Writing first and checking afterwards would leave the changed bytes visible here.
    QCOMPARE(file.readAll(), theirs);
    QCOMPARE(QFileInfo(other).size(), qint64(theirs.size()));
}

void TestToolkit::shortWriteOverLongerFileKeepsOnlyWhatWasWritten()
{
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/~preview.html").toStdString();
    writeFile(std::string(5000, 'o'), path);
    // The old file has 5002 bytes and the new text 690, of which the limit lets 100 through. The
    // limit concerns the position written to, not the length the file already has, so those first
    // 100 bytes are still accepted.
    QVERIFY(writeFailsAtFileSizeLimit(std::string(688, 'n'), path));
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Neither old letter may remain behind the 100 new ones: the file has to be cut to what was
    // written even though the write failed. Otherwise a page made of two mixed versions would be
    // left behind.
    QCOMPARE(file.readAll(), QByteArray(100, 'n'));
}

void TestToolkit::readableFileName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ASCII") << QByteArray("/tmp/a b/~preview.html") << "/tmp/a b/~preview.html";
    QTest::newRow("UTF-8 kept") << QByteArray("/d\xc3\xa4/\xe2\x82\xac/\xf0\x9f\x98\x80")
                                << QString::fromUtf8("/d\xc3\xa4/\xe2\x82\xac/\xf0\x9f\x98\x80");
    QTest::newRow("Latin-1 byte") << QByteArray("/d\xe4/x") << "/d\\xE4/x";
    // 0xC0 0xAF would decode to a slash in a lenient decoder. UTF-8 allows only the shortest form,
    // so both bytes count as invalid and each one is escaped.
    QTest::newRow("overlong slash") << QByteArray("/\xc0\xaf") << "/\\xC0\\xAF";
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << "\\xED\\xA0\\x80";
    // The two bytes begin a three-byte character such as the euro sign, but the name ends there.
    // The check must not read past the end to look for the third.
    QTest::newRow("cut short at the end") << QByteArray("a\xe2\x82") << "a\\xE2\\x82";
    // These bytes are well formed in pattern but stand for U+110000, one past the last code point.
    QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << "\\xF4\\x90\\x80\\x80";
    // A backslash in the name is not doubled, so this name looks the same as one with the byte
    // 0xE4. The result is meant for reading and cannot be turned back into the name.
    QTest::newRow("backslash kept") << QByteArray("a\\xE4") << "a\\xE4";
}

void TestToolkit::readableFileName()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    const std::string readable = toolkit::readableFileName(name.toStdString());
    QCOMPARE(QString::fromStdString(readable), shown);
    // QString puts U+FFFD in place of invalid UTF-8 when it decodes. Its absence shows that the
    // returned bytes were valid, which a comparison of decoded strings would not prove alone.
    QVERIFY(!QString::fromStdString(readable).contains(QChar::ReplacementCharacter));
}

// The rules for file names apply here as well, and control characters are escaped on top of them.
// Escapes are written byte by byte with two upper-case digits, so a newline becomes \x0A.
void TestToolkit::readableText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ASCII") << QByteArray("#12345G") << "#12345G";
    QTest::newRow("UTF-8 kept") << QByteArray("fl\xc3\xa4t \xe2\x82\xac")
                                << QString::fromUtf8("fl\xc3\xa4t \xe2\x82\xac");
    QTest::newRow("newline, carriage return, tab")
        << QByteArray("a\nb\rc\td") << "a\\x0Ab\\x0Dc\\x09d";
    QTest::newRow("escape sequence")
        << QByteArray("\x1b[2J\x1b]0;title\a") << "\\x1B[2J\\x1B]0;title\\x07";
    QTest::newRow("other C0 controls") << QByteArray("\x01\x1f") << "\\x01\\x1F";
    QTest::newRow("DEL") << QByteArray("a\x7f") << "a\\x7F";
    // The literal is split because a hexadecimal escape in C++ takes as many digits as follow:
    // without the break, the 3 and the 1 would be read as part of \x9b. The two bytes encode
    // U+009B, which some terminals treat like ESC followed by a bracket.
    QTest::newRow("C1 control as its two bytes") << QByteArray("\xc2\x9b"
                                                               "31m")
                                                 << "\\xC2\\x9B31m";
    // U+00A0 comes directly after the C1 range, which ends at U+009F. It shares the lead byte 0xC2
    // with those controls, so the lead byte alone must not decide.
    QTest::newRow("first printable past C1 kept") << QByteArray("\xc2\xa0") << QString(QChar(0xA0));
    QTest::newRow("invalid byte") << QByteArray("a\xff") << "a\\xFF";
    QTest::newRow("backslash kept") << QByteArray("a\\x41") << "a\\x41";
}

// Echoed text stays one line of valid UTF-8 that cannot steer a terminal.
void TestToolkit::readableText()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, shown);
    const QString readable = QString::fromStdString(toolkit::readableText(text.toStdString()));
    QCOMPARE(readable, shown);
    // This states the rule independently of the expected texts: no C0 control, no DEL and no C1
    // control is left in any row.
    for (const QChar c : readable)
        QVERIFY(c.unicode() >= 0x20 && c.unicode() != 0x7F
                && (c.unicode() < 0x80 || c.unicode() >= 0xA0));
}

void TestToolkit::imageTransferKeepsTheUsersSetting_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("unset: over the connection") << false << QByteArray() << QByteArray("1");
    QTest::newRow("the user's 1") << true << QByteArray("1") << QByteArray("1");
    QTest::newRow("the user's 0") << true << QByteArray("0") << QByteArray("0");
    // Set to nothing is not the same as unset. The variable must stay present and empty, so a test
    // for an empty value in place of a test for presence would fail this row.
    QTest::newRow("the user's empty value") << true << QByteArray() << QByteArray();
}

void TestToolkit::imageTransferKeepsTheUsersSetting()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, expected);
    const char *name = "QT_XCB_NO_MITSHM";
    const bool wasSet = qEnvironmentVariableIsSet(name);
    const QByteArray was = qgetenv(name);
    if (set)
        qputenv(name, value);
    else
        qunsetenv(name);
    toolkit::preferImageTransferOverTheConnection();
    const bool nowSet = qEnvironmentVariableIsSet(name);
    const QByteArray now = qgetenv(name);
    // The environment belongs to the whole process, so it is put back before the checks. A failed
    // check returns at once and would otherwise leave the changed value to the tests that follow.
    if (wasSet)
        qputenv(name, was);
    else
        qunsetenv(name);
    QVERIFY(nowSet);
    QCOMPARE(now, expected);
}

// The name is the one that writeFailsAtFileSizeLimit passes to runHelper. The two strings have to
// be changed together, since the compiler cannot see that they belong to each other.
const testhelpers::Helper helpers[] = {
    { "write-at-file-size-limit", writeAtFileSizeLimitHelper },
};

// The test class is defined in a source file and uses Q_OBJECT, so the generated moc code has to
// be included here, after the class definition it refers to.
TESTHELPERS_MAIN(TestToolkit, helpers)
#include "tst_toolkit.moc"
