// SPDX-License-Identifier: MIT
#include "TestHelpers.h"
#include "codewindow/CodeWindowIcon.h"
#include "codewindow/OpenCodeWindow.h"
#include "codewindow/ScrollbarCopyForm.h"
#include "stylegen/StyleCode.h"
#include "toolkit/Colors.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QtMath>

#include <functional>
#include <string>

using testhelpers::clipboardBytes;

namespace {

// Drives the HTML code window the way a user would and checks its look, its text box, its
// clipboard copy and how it opens and closes. Tests either build the form on the stack and show
// it, or open it through its modal loop, with whileModal() set up first to act from inside that
// loop. Text goes in with CR LF line ends, is held by the text box as single line breaks, and must
// come out of the clipboard byte for byte. The clipboard and the application palette are shared by
// the whole process, so init() empties the one and PaletteGuard accompanies changes to the other.
const std::string shadowExample = "  <!-- Place in the HEAD portion of the HTML page -->\r\n"
                                  "  <style>\r\n"
                                  "  body{\r\n"
                                  "  scrollbar-arrow-color: #FFFFFF;\r\n"
                                  "  scrollbar-3dlight-color: #6699CC;\r\n"
                                  "  scrollbar-highlight-color: #FF53B3;\r\n"
                                  "  scrollbar-face-color: #336699;\r\n"
                                  "  scrollbar-shadow-color: #BD004D;\r\n"
                                  "  scrollbar-darkshadow-color: #003366;\r\n"
                                  "  scrollbar-track-color: #336699;\r\n"
                                  "  }\r\n"
                                  "  </style>\r\n";

// Six lines, each ended by CR LF: 126 bytes, but 120 positions in the text box, where a line break
// counts as one. The positions in selectionRestored_data() are measured on this text, so a change
// in its wording moves them.
const std::string basicExample = "  <!-- Place in the HEAD portion of the HTML page -->\r\n"
                                 "  <style>\r\n"
                                 "  body{\r\n"
                                 "  scrollbar-base-color: #336699;\r\n"
                                 "  }\r\n"
                                 "  </style>\r\n";

using testhelpers::child;
using testhelpers::clipboardBytes;

// The code window's controls, found by their object names.
QPlainTextEdit *memoOf(const QWidget &form)
{
    return child<QPlainTextEdit>(&form, "Memo1");
}

QPushButton *copyButton(const QWidget &form)
{
    return child<QPushButton>(&form, "Button2");
}

QPushButton *closeButton(const QWidget &form)
{
    return child<QPushButton>(&form, "btnClose");
}

QWidget *panel(const QWidget &form, const char *name)
{
    return child<QWidget>(&form, name);
}

// What the text box would copy, as bytes.
QByteArray memoBytes(const TFrmRUDAROvivCopy &form)
{
    // A separate cursor does the selecting, so the text box's own caret and selection stay as they
    // are.
    QTextCursor all(memoOf(form)->document());
    all.select(QTextCursor::Document);
    QString text = all.selectedText();
    // selectedText() marks line breaks with U+2029, which Latin-1 cannot hold, so they become CR
    // LF before the conversion. Unlike toPlainText(), it also keeps no-break spaces as they are.
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return text.toLatin1();
}

// Key and focus checks need an active window, not merely a visible one. A failing QVERIFY here
// returns from this helper only: the failure is recorded, but the calling test runs on.
void showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Runs `act` on the code window once its modal loop is running. Should `act` leave it open
// (a failed check, or a test of what does not close it), the window is closed afterwards so
// that the modal loop cannot hang the test; `leftOpen` tells whether that was needed.
void whileModal(std::function<void(TFrmRUDAROvivCopy *)> act, bool *leftOpen = nullptr)
{
    // The timer has no parent because it must outlive this function, which returns at once. Call
    // this before opening the window, since the modal loop then blocks the caller until the window
    // closes.
    auto *poll = new QTimer;
    poll->setInterval(0);
    // Whatever `act` captures by reference, and the target of `leftOpen`, must still exist while
    // the modal loop runs; callers keep them in the function that starts the loop.
    QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act), leftOpen] {
        // Until the loop has its window up this is null, some other widget or a form not yet
        // visible; the next tick tries again.
        auto *form = qobject_cast<TFrmRUDAROvivCopy *>(QApplication::activeModalWidget());
        if (!form || !form->isVisible())
            return;
        // Stopped before `act` runs, because `act` may spin the event loop itself, as
        // qWaitForWindowActive() does, and would otherwise be entered a second time.
        poll->stop();
        // Not a plain delete: this lambda and its captures belong to the timer's connection and
        // are still in use.
        poll->deleteLater();
        act(form);
        // Read before the forced close below, which would make it false every time. The form must
        // still exist here even if `act` closed it.
        if (leftOpen)
            *leftOpen = form->isVisible();
        // 99 differs from the result 2 that the closing tests expect, so a forced close cannot
        // pass for a real one.
        if (form->isVisible())
            form->done(99);
    });
    poll->start();
}

// Records the text box's content at the moment a code window is first shown.
class ShowWatcher : public QObject
{
public:
    // One entry for each time a code window gets a show event, so the size also tells how often it
    // was shown.
    QStringList textsAtShow;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Installed on the application, the filter sees the events of other objects too, and the
        // cast picks out the code window. It runs before the window handles the event, so the text
        // recorded is what was set before showing.
        if (event->type() == QEvent::Show)
            if (auto *form = qobject_cast<TFrmRUDAROvivCopy *>(watched))
                textsAtShow << memoOf(*form)->toPlainText();
        // Events are only watched; returning true would swallow them and the window would never be
        // handled as shown.
        return false;
    }
};

// Counts exact matches, with alpha left out of the comparison. Blended pixels at the edges of
// glyphs do not count, so callers ask for a minimum or for zero, never for an exact area.
int countPixels(const QImage &image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).rgb() == colour.rgb();
    return count;
}

} // namespace

// Qt Test runs each private slot in turn, and one with a partner ending in _data once for each row
// of it. Every test works on a form of its own, so none depends on another having run.
class TestCodeWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void windowProperties();
    void memoSettings();
    void textShowsAsWritten();
    void textFollowsScreenScale();
    void layout_data();
    void layout();
    void memoBorderIsSunken();
    void icon_data();
    void icon();

    void setCodeReplacesPlaceholder();
    void copiesWholeText_data();
    void copiesWholeText();
    void copiesEditedText();
    void pastedCrLfIsOneLineBreak();
    void copySuspendsDrawing();
    void copyIsConfirmed();
    void copyConfirmedAgainKeepsCaption();
    void selectionRestored_data();
    void selectionRestored();

    void escapeClosesNothing_data();
    void escapeClosesNothing();
    void enterPressesFocusedButtonOnly_data();
    void enterPressesFocusedButtonOnly();
    void closingGivesCancel_data();
    void closingGivesCancel();
    void selectionHiddenWithoutFocus();
    void selectionStaysHiddenAfterPaletteChange();

    void openedWindowIsModalCentredAndFocused();
    void openedWindowIsReleasedAfterClose();
    void secondOpeningShowsFreshText();
};

void TestCodeWindow::init()
{
    // Runs before every test and every data row. Without it, a test that expects no copy could
    // find the text left by an earlier one.
    QGuiApplication::clipboard()->clear();
}

void TestCodeWindow::windowProperties()
{
    TFrmRUDAROvivCopy form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Orvalle Free Lumivane HTML Code"));
    QCOMPARE(form.size(), QSize(343, 294));
    QCOMPARE(copyButton(form)->text(), QStringLiteral("Copy to Clipboard"));
    QCOMPARE(closeButton(form)->text(), QStringLiteral("Close"));

    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));

    for (QWidget *w :
         { static_cast<QWidget *>(&form), static_cast<QWidget *>(memoOf(form)),
           static_cast<QWidget *>(copyButton(form)), static_cast<QWidget *>(closeButton(form)) }) {
        // family() gives the name that was asked for, not the face the system found for it, so
        // this holds whichever font is really drawn.
        QCOMPARE(w->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(w->font().pointSize(), 8);
    }

    // Neither button is a default button, so Enter elsewhere presses nothing.
    for (QPushButton *button : { copyButton(form), closeButton(form) }) {
        QVERIFY(!button->autoDefault());
        QVERIFY(!button->isDefault());
    }

    // The focus order.
    QCOMPARE(copyButton(form)->nextInFocusChain(), static_cast<QWidget *>(closeButton(form)));
    // The focus chain also links widgets that cannot take the focus, such as containers, so those
    // are skipped to reach the next real stop.
    QWidget *afterClose = closeButton(form)->nextInFocusChain();
    while (afterClose && afterClose->focusPolicy() == Qt::NoFocus)
        afterClose = afterClose->nextInFocusChain();
    QCOMPARE(afterClose, static_cast<QWidget *>(memoOf(form)));
}

void TestCodeWindow::memoSettings()
{
    TFrmRUDAROvivCopy form;
    QPlainTextEdit *memo = memoOf(form);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(!memo->isReadOnly());
    QVERIFY(memo->tabChangesFocus());

    showActive(form);
    memo->setFocus();
    // Focus changes can arrive late, so this waits for it; a key sent earlier might not be handled
    // as in a focused box.
    QTRY_VERIFY(memo->hasFocus());
    QTest::keyClick(memo, Qt::Key_Tab);
    // Tab has to move the focus on and leave no character behind; both halves are checked.
    QVERIFY(!memo->toPlainText().contains(QLatin1Char('\t')));
    QVERIFY(!memo->hasFocus());
}

void TestCodeWindow::textShowsAsWritten()
{
    // The MS Sans Serif work-alike turns "TM" into a trademark sign when text is shaped.
    TFrmRUDAROvivCopy form;
    // Glyphs are counted after shaping: a ligature for "TM" would give three for "HTML", separate
    // letters give four.
    QTextLayout layout(QStringLiteral("HTML"), memoOf(form)->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qsizetype glyphs = 0;
    // Shaping may split a line into several runs, so their glyphs are added up.
    for (const QGlyphRun &run : layout.glyphRuns())
        glyphs += run.glyphIndexes().size();
    QCOMPARE(glyphs, 4);
}

// The rows of the image, in device pixels, that hold any pixel darker than mid-grey.
int inkHeight(const QImage &image)
{
    // -1 means no inked row yet, since row 0 is a valid answer.
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                // One dark pixel settles the row.
                break;
            }
        }
    }
    // Both end rows count: ink from row 3 to row 10 gives 8. Blank rows in between are included,
    // so the image must hold one line of text only.
    return top < 0 ? 0 : bottom - top + 1;
}

void TestCodeWindow::textFollowsScreenScale()
{
    // Run at 1x and again with QT_SCALE_FACTOR at 1.25, 1.5 and 2 (see tst_codewindow.cmake).
    TFrmRUDAROvivCopy form;
    // H is flat at top and bottom, so its ink should match the cap height without any overshoot.
    // The line that follows is empty and adds no ink.
    form.SetCode("HHHH\r\n");
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const qreal ratio = form.devicePixelRatioF();
    const QFont font = memoOf(form)->font();
    QCOMPARE(font.pointSize(), 8);
    for (QWidget *w :
         { static_cast<QWidget *>(copyButton(form)), static_cast<QWidget *>(closeButton(form)) })
        QCOMPARE(w->font(), font);
    if (ratio == 1.0) {
        // The designed face, pixel for pixel as ever.
        QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
    } else {
        // A bitmap face would keep its 1x glyphs on the doubled layout.
        QVERIFY2(QFontDatabase::isSmoothlyScalable(QFontInfo(font).family()),
                 qPrintable(QFontInfo(font).family()));
    }

    // The capital's ink, inside the text box's border and above the scroll bar, is as tall as
    // the face's cap height at this scale.
    QPlainTextEdit *memo = memoOf(form);
    const QImage viewport = memo->viewport()->grab().toImage();
    QCOMPARE(viewport.devicePixelRatio(), ratio);
    // Cut in device pixels: one line's height plus 4 logical pixels of room for the margin above
    // it, both scaled. At 2x the extra room is 8 rows.
    const QImage firstLine = viewport.copy(
        0, 0, viewport.width(), qCeil(QFontMetricsF(font).height() * ratio) + qCeil(4 * ratio));
    const qreal expected = QFontMetricsF(font).capHeight() * ratio;
    const int ink = inkHeight(firstLine);
    // The slack of 1.5 device pixels allows for rounding and for soft edges that fall on either
    // side of mid-grey.
    QVERIFY2(ink >= expected - 1.5 && ink <= expected + 1.5,
             qPrintable(QStringLiteral("ink %1 device pixels, cap height %2 at %3x")
                            .arg(ink)
                            .arg(expected)
                            .arg(ratio)));
    // And about twice as tall at 2x as the designed 8 pixels.
    QVERIFY(ink >= qFloor(7 * ratio));
}

void TestCodeWindow::layout_data()
{
    // The expected values follow from two fixed sizes: the bottom strip is 37 high and the button
    // group 219 wide. At 600 by 450 the text box gets 450 - 37 = 413 rows and the group starts at
    // 600 - 219 = 381.
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRect>("memo");
    QTest::addColumn<QRect>("panel1");
    QTest::addColumn<QRect>("panel2");

    QTest::newRow("designed size") << QSize(343, 294) << QRect(0, 0, 343, 257)
                                   << QRect(0, 257, 343, 37) << QRect(124, 0, 219, 37);
    QTest::newRow("enlarged") << QSize(600, 450) << QRect(0, 0, 600, 413) << QRect(0, 413, 600, 37)
                              << QRect(381, 0, 219, 37);
    QTest::newRow("made smaller") << QSize(300, 200) << QRect(0, 0, 300, 163)
                                  << QRect(0, 163, 300, 37) << QRect(81, 0, 219, 37);
    // Narrower than the strip: the buttons stay at the right end, cut off at the left.
    QTest::newRow("narrower than the buttons") << QSize(150, 120) << QRect(0, 0, 150, 83)
                                               << QRect(0, 83, 150, 37) << QRect(-69, 0, 219, 37);
    // The offset goes on growing to the left: 20 - 219 = -199.
    QTest::newRow("barely wide") << QSize(20, 120) << QRect(0, 0, 20, 83) << QRect(0, 83, 20, 37)
                                 << QRect(-199, 0, 219, 37);
}

void TestCodeWindow::layout()
{
    QFETCH(QSize, client);
    QFETCH(QRect, memo);
    QFETCH(QRect, panel1);
    QFETCH(QRect, panel2);

    TFrmRUDAROvivCopy form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Resized after showing, so that the layout has to react to a change and not just to its
    // starting size.
    form.resize(client);
    // The window system may apply the size later, hence the wait before any geometry is read.
    QTRY_COMPARE(form.size(), client);

    QCOMPARE(memoOf(form)->geometry(), memo);
    QCOMPARE(panel(form, "Panel1")->geometry(), panel1);
    // Measured from the strip that holds it, not from the window, which is why its y is 0 in every
    // row.
    QCOMPARE(panel(form, "Panel2")->geometry(), panel2);
    // The buttons keep their places inside the group whatever the window's size; only the group
    // moves.
    QCOMPARE(copyButton(form)->geometry(), QRect(8, 6, 121, 25));
    // The button ends at 136 + 75 = 211 of the group's 219 pixels, which leaves the 8 checked
    // below.
    QCOMPARE(closeButton(form)->geometry(), QRect(136, 6, 75, 25));
    // With a minimum size of its own the window could not reach the 20 pixel row.
    QCOMPARE(form.minimumSize(), QSize(0, 0));
    // "Close" ends 8 pixels short of the window's right edge.
    QCOMPARE(closeButton(form)->mapTo(&form, QPoint(closeButton(form)->width(), 0)).x(),
             client.width() - 8);
}

void TestCodeWindow::memoBorderIsSunken()
{
    // Four different colours, so that each edge shows which one it took.
    const testhelpers::PaletteGuard paletteGuard;
    const QPalette original = paletteGuard.saved();
    QPalette palette = original;
    palette.setColor(QPalette::Dark, QColor(0x80, 0x10, 0x10));
    palette.setColor(QPalette::Shadow, QColor(0x10, 0x80, 0x10));
    palette.setColor(QPalette::Midlight, QColor(0x10, 0x10, 0x80));
    palette.setColor(QPalette::Light, QColor(0xF0, 0xE0, 0x20));
    QApplication::setPalette(palette);
    // Declared outside the block so that the picture outlives the form and the pixel checks need
    // no window.
    QImage image;
    {
        TFrmRUDAROvivCopy form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        image = memoOf(form)->grab().toImage();
    }
    // Looked up while the changed palette is still in force, so that they can match what was
    // painted under it.
    const QColor outerTopLeft = toolkit::toQColor(toolkit::clBtnShadow);
    const QColor innerTopLeft = toolkit::toQColor(toolkit::cl3DDkShadow);
    const QColor innerBottomRight = toolkit::toQColor(toolkit::cl3DLight);
    const QColor outerBottomRight = toolkit::toQColor(toolkit::clBtnHighlight);

    const int w = image.width();
    const int h = image.height();
    // Compares without alpha, as the border is opaque.
    const auto at = [&image](int x, int y) { return image.pixelColor(x, y).rgb(); };
    // The edge is two pixels thick, so sampling from 2 to w - 3 keeps clear of the corners, where
    // two edges meet and either colour could win.
    for (int x : { 2, w / 2, w - 3 }) {
        QCOMPARE(at(x, 0), outerTopLeft.rgb());
        QCOMPARE(at(x, 1), innerTopLeft.rgb());
        QCOMPARE(at(x, h - 2), innerBottomRight.rgb());
        QCOMPARE(at(x, h - 1), outerBottomRight.rgb());
    }
    // The same along the left and right edges: outer line at column 0 and w - 1, inner line at 1
    // and w - 2.
    for (int y : { 2, h / 2, h - 3 }) {
        QCOMPARE(at(0, y), outerTopLeft.rgb());
        QCOMPARE(at(1, y), innerTopLeft.rgb());
        QCOMPARE(at(w - 2, y), innerBottomRight.rgb());
        QCOMPARE(at(w - 1, y), outerBottomRight.rgb());
    }
}

void TestCodeWindow::icon_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QPoint>("backSheet");
    QTest::addColumn<QPoint>("frontSheet");

    // A point that only the back sheet covers and one that only the front sheet covers.
    QTest::newRow("16") << 16 << QPoint(2, 2) << QPoint(13, 13);
    QTest::newRow("32") << 32 << QPoint(4, 3) << QPoint(27, 27);
}

void TestCodeWindow::icon()
{
    QFETCH(int, size);
    QFETCH(QPoint, backSheet);
    QFETCH(QPoint, frontSheet);

    // The picture is made without a window here; the form at the end is only asked which sizes its
    // icon offers.
    const QImage image = codewindow::codeWindowIconImage(size);
    QCOMPARE(image.size(), QSize(size, size));
    const QColor teal(0, 185, 185);
    QCOMPARE(image.pixelColor(backSheet), teal);
    QCOMPARE(image.pixelColor(frontSheet), teal);
    // Transparent where neither sheet lies: the top-right and bottom-left corners.
    QCOMPARE(image.pixelColor(size - 1, 0).alpha(), 0);
    QCOMPARE(image.pixelColor(0, size - 1).alpha(), 0);

    // Bands: going down through the back sheet meets both teal and black.
    int tealRows = 0;
    int blackRows = 0;
    // Stops at a third of the height: rows 2 to 4 at size 16, rows 3 to 9 at size 32. Only exact
    // teal and exact black count.
    for (int y = backSheet.y(); y < size / 3; ++y) {
        const QColor c = image.pixelColor(backSheet.x(), y);
        tealRows += c == teal;
        blackRows += c == QColor(Qt::black);
    }
    QVERIFY(tealRows > 0);
    QVERIFY(blackRows > 0);

    TFrmRUDAROvivCopy form;
    const QList<QSize> sizes = form.windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(size, size)));
}

void TestCodeWindow::setCodeReplacesPlaceholder()
{
    TFrmRUDAROvivCopy form;
    form.SetCode(basicExample);
    QVERIFY(!memoOf(form)->toPlainText().contains(QStringLiteral("Memo1")));
    // Each CR LF is one line break: six lines, then the empty one after the last CR LF.
    QCOMPARE(memoOf(form)->document()->blockCount(), 7);
    // Blocks are numbered from 0, so 3 is the fourth line.
    QCOMPARE(memoOf(form)->document()->findBlockByNumber(3).text(),
             QStringLiteral("  scrollbar-base-color: #336699;"));
    QVERIFY(!memoOf(form)->toPlainText().contains(QLatin1Char('\r')));
}

void TestCodeWindow::copiesWholeText_data()
{
    QTest::addColumn<QByteArray>("code");

    QTest::newRow("Basic example") << QByteArray::fromStdString(basicExample);
    QTest::newRow("Shadow example") << QByteArray::fromStdString(shadowExample);
    const TColor face = toolkit::clBtnFace;
    const TColor arrow = toolkit::clBlack;
    const TColor border = toolkit::rgb(0xBD, 0x00, 0x4D);
    // The position of a name is the type number handed to BuildStyleCode, so the order matters.
    const char *names[] = { "Basic", "Flat", "Shadow" };
    for (int type = 0; type < 3; ++type)
        QTest::newRow(names[type]) << QByteArray::fromStdString(
            stylegen::BuildStyleCode(type, face, arrow, border, toolkit::desktopPalette()));
    // The copy must not add a line end that the text does not have.
    QTest::newRow("no final line end") << QByteArray("  <style>\r\n  </style>");
    QTest::newRow("empty lines kept") << QByteArray("a\r\n\r\n\r\nb\r\n\r\n");
    // Bytes above 0x7F must survive the way into the text box and back. 0xA0, the no-break space,
    // is the delicate one: a copy made with toPlainText() would turn it into an ordinary space.
    QTest::newRow("8-bit characters") << QByteArray("caf\xe9\xa0\r\n\xff\r\n");
}

void TestCodeWindow::copiesWholeText()
{
    QFETCH(QByteArray, code);

    TFrmRUDAROvivCopy form;
    form.SetCode(code.toStdString());
    showActive(form);

    // Whatever was selected, the whole text goes to the clipboard.
    QTextCursor part(memoOf(form)->document());
    // Positions 2 to 5 exist in every row; the shortest text, the one with empty lines, has 7.
    // There the selection takes in two line breaks and the "b".
    part.setPosition(2);
    part.setPosition(5, QTextCursor::KeepAnchor);
    memoOf(form)->setTextCursor(part);

    QTest::mouseClick(copyButton(form), Qt::LeftButton);
    QCOMPARE(clipboardBytes(), code);
    QVERIFY(form.isVisible());
    // The copy has to put the partial selection back, not leave the whole text selected.
    QCOMPARE(memoOf(form)->textCursor().selectedText(), part.selectedText());
}

void TestCodeWindow::copiesEditedText()
{
    TFrmRUDAROvivCopy form;
    form.SetCode(basicExample);
    showActive(form);

    // Type at the start of the third line, then break the line after the typed text.
    memoOf(form)->setFocus();
    QTRY_VERIFY(memoOf(form)->hasFocus());
    // Block 2 is the third line, "  body{", and a new cursor on a block stands at its start.
    QTextCursor cursor(memoOf(form)->document()->findBlockByNumber(2));
    memoOf(form)->setTextCursor(cursor);
    QTest::keyClicks(memoOf(form), QStringLiteral("  /* mine */"));
    QTest::keyClick(memoOf(form), Qt::Key_Return);
    // And drop the last line end.
    QTest::keyClick(memoOf(form), Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End puts the caret on the empty last line, so Backspace removes the line break before
    // it.
    QTest::keyClick(memoOf(form), Qt::Key_Backspace);

    std::string expected = basicExample;
    expected.insert(expected.find("  body{"), "  /* mine */\r\n");
    // One Backspace in the text box stands for two bytes here, CR and LF.
    expected.resize(expected.size() - 2);

    QTest::mouseClick(copyButton(form), Qt::LeftButton);
    QCOMPARE(clipboardBytes(), QByteArray::fromStdString(expected));
}

void TestCodeWindow::pastedCrLfIsOneLineBreak()
{
    TFrmRUDAROvivCopy form;
    form.SetCode("x\r\n");
    showActive(form);
    memoOf(form)->setFocus();
    QTRY_VERIFY(memoOf(form)->hasFocus());
    QGuiApplication::clipboard()->setText(QStringLiteral("p\r\nq\r\n"));
    // Pasting goes in at the caret, so it is moved to the start and the old "x" must end up last.
    memoOf(form)->moveCursor(QTextCursor::Start);
    memoOf(form)->paste();

    QTest::mouseClick(copyButton(form), Qt::LeftButton);
    // A carriage return kept from the pasted text would show here as an additional byte or line
    // break.
    QCOMPARE(clipboardBytes(), QByteArray("p\r\nq\r\nx\r\n"));
}

void TestCodeWindow::copySuspendsDrawing()
{
    TFrmRUDAROvivCopy form;
    form.SetCode(shadowExample);
    showActive(form);

    // At the moment of the copy the whole text is selected and the window is not drawn.
    bool copied = false;
    bool drawingSuspended = false;
    // No selection has a length of -1, so a copy that never happened cannot match.
    int selectedAtCopy = -1;
    // These states last only while the click is being handled, so they are noted from the
    // clipboard's own signal and checked afterwards.
    QMetaObject::Connection c
        = connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [&] {
              copied = true;
              drawingSuspended = !form.updatesEnabled();
              const QTextCursor cur = memoOf(form)->textCursor();
              selectedAtCopy = cur.selectionEnd() - cur.selectionStart();
          });
    QTest::mouseClick(copyButton(form), Qt::LeftButton);
    // The clipboard outlives this function and the lambda refers to its locals, so a later change
    // must not reach it.
    disconnect(c);

    QVERIFY(copied);
    QVERIFY(drawingSuspended);
    // characterCount() includes the closing paragraph separator, which cannot be selected, hence
    // one less.
    QCOMPARE(selectedAtCopy, memoOf(form)->document()->characterCount() - 1);
    QVERIFY(form.updatesEnabled());
    QVERIFY(memoOf(form)->updatesEnabled());
}

void TestCodeWindow::copyIsConfirmed()
{
    TFrmRUDAROvivCopy form;
    form.SetCode(shadowExample);
    showActive(form);
    QPushButton *button = copyButton(form);
    // The focus is awaited before the first picture because it affects how the button is drawn;
    // the last comparison in this test would otherwise fail on that alone.
    QTRY_VERIFY(button->hasFocus());
    const QImage designed = form.grab().toImage();

    // From the keyboard, as a screen reader's user presses it; the focus stays on the button.
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(clipboardBytes(), QByteArray::fromStdString(shadowExample));

    // Seen: the button says so for a moment.
    QCOMPARE(button->text(), QStringLiteral("Copied"));
    QVERIFY(button->hasFocus());
    // Ensures that the confirmation is really drawn, not just set as text.
    QVERIFY(form.grab().toImage() != designed);

    // Heard: the focused button's name is the new text, and its description says what happened
    // (the announcement itself, a name-change event, is read over AT-SPI by the end-to-end test).
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Copied"));
    QCOMPARE(iface->text(QAccessible::Description),
             QStringLiteral("The HTML code is on the clipboard."));

    // Brief: a timer of about a second and a half ends it; driven here at once.
    auto *timer = form.findChild<QTimer *>(QStringLiteral("copyConfirmation"));
    // Found by its object name, which is therefore part of what the form must keep.
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    QVERIFY(timer->interval() >= 1000 && timer->interval() <= 3000);
    // Restarting with 0 keeps the timer's connection and single shot but fires at the next turn of
    // the event loop.
    timer->start(0);
    QTRY_COMPARE(button->text(), QStringLiteral("Copy to Clipboard"));
    QVERIFY(!timer->isActive());
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Copy to Clipboard"));
    // The description is empty again, so a stale message cannot be read out with the normal
    // caption.
    QCOMPARE(iface->text(QAccessible::Description), QString());

    // Then the window is as designed again, pixel for pixel.
    QCOMPARE(form.grab().toImage(), designed);
}

void TestCodeWindow::copyConfirmedAgainKeepsCaption()
{
    // A second copy while "Copied" shows starts the moment again; the button's own caption still
    // comes back after it, not "Copied".
    TFrmRUDAROvivCopy form;
    form.SetCode(basicExample);
    showActive(form);
    QPushButton *button = copyButton(form);
    auto *timer = form.findChild<QTimer *>(QStringLiteral("copyConfirmation"));
    QVERIFY(timer);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), QStringLiteral("Copied"));
    // Emptied so that the text found after the second click can only come from that click.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clipboardBytes(), QByteArray::fromStdString(basicExample));
    QCOMPARE(button->text(), QStringLiteral("Copied"));
    QVERIFY(timer->isActive());
    timer->start(0);
    // A form that took its caption from the button at each copy would have stored "Copied" the
    // second time and would show it here.
    QTRY_COMPARE(button->text(), QStringLiteral("Copy to Clipboard"));
    QCOMPARE(button->accessibleDescription(), QString());
}

void TestCodeWindow::selectionRestored_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expectedAnchor");
    QTest::addColumn<int>("expectedPosition");

    // Each row gives the anchor and the caret before the copy, then both after it. Position 40
    // lies inside the first line of basicExample.
    QTest::newRow("caret only") << 40 << 40 << 40 << 40;
    QTest::newRow("caret at start") << 0 << 0 << 0 << 0;
    // From the first line, which ends at 53, into the fourth, which begins at 72.
    QTest::newRow("left to right") << 20 << 75 << 20 << 75;
    // The range comes back but not its direction: the anchor ends at the lower position and the
    // caret at the higher.
    QTest::newRow("right to left") << 75 << 20 << 20 << 75;
    // 120 is the empty line after the last line end, the highest position in this text.
    QTest::newRow("across the last line end") << 120 << 60 << 60 << 120;
}

void TestCodeWindow::selectionRestored()
{
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(int, expectedAnchor);
    QFETCH(int, expectedPosition);

    TFrmRUDAROvivCopy form;
    form.SetCode(basicExample);
    showActive(form);
    memoOf(form)->setFocus();
    QTRY_VERIFY(memoOf(form)->hasFocus());

    QTextCursor cursor(memoOf(form)->document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    memoOf(form)->setTextCursor(cursor);
    const QString textBefore = memoOf(form)->toPlainText();

    // Called directly and not by a click, so the focus stays in the text box and can be checked
    // afterwards.
    form.Button2Click();

    const QTextCursor after = memoOf(form)->textCursor();
    QCOMPARE(after.anchor(), expectedAnchor);
    QCOMPARE(after.position(), expectedPosition);
    QCOMPARE(memoOf(form)->toPlainText(), textBefore);
    QVERIFY(memoOf(form)->hasFocus());
    QCOMPARE(clipboardBytes(), QByteArray::fromStdString(basicExample));
}

void TestCodeWindow::escapeClosesNothing_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("Copy to Clipboard") << QStringLiteral("Button2");
    QTest::newRow("Close") << QStringLiteral("btnClose");
    QTest::newRow("text box") << QStringLiteral("Memo1");
}

void TestCodeWindow::escapeClosesNothing()
{
    QFETCH(QString, focus);

    bool leftOpen = false;
    QString textAfter;
    whileModal(
        [&](TFrmRUDAROvivCopy *form) {
            QVERIFY(QTest::qWaitForWindowActive(form));
            // The row's name picks the widget that has the focus when Escape is pressed.
            auto *target = form->findChild<QWidget *>(focus);
            target->setFocus();
            QTRY_VERIFY(target->hasFocus());
            QTest::keyClick(target, Qt::Key_Escape);
            // Gives a close that was merely queued the chance to happen before whileModal() looks
            // whether the window is still open.
            QCoreApplication::processEvents();
            textAfter = memoOf(*form)->toPlainText();
        },
        &leftOpen);
    codewindow::showCodeWindow(basicExample);

    // A check failing inside the lambda leaves only the lambda, and the window is still closed.
    // `textAfter` then stays empty and fails the comparison below.
    QVERIFY(leftOpen);
    // toPlainText() separates lines with a bare LF, so the expected text is brought to that form.
    QCOMPARE(textAfter.toLatin1(), QByteArray::fromStdString(basicExample).replace("\r\n", "\n"));
}

void TestCodeWindow::enterPressesFocusedButtonOnly_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("copies");
    QTest::addColumn<int>("lines");

    // basicExample makes 7 lines with the empty last one; 8 means that Enter broke a line in the
    // text box.
    QTest::newRow("Copy to Clipboard") << QStringLiteral("Button2") << false << true << 7;
    QTest::newRow("Close") << QStringLiteral("btnClose") << true << false << 7;
    QTest::newRow("text box") << QStringLiteral("Memo1") << false << false << 8;
}

void TestCodeWindow::enterPressesFocusedButtonOnly()
{
    QFETCH(QString, focus);
    QFETCH(bool, closes);
    QFETCH(bool, copies);
    QFETCH(int, lines);

    TFrmRUDAROvivCopy form;
    form.SetCode(basicExample);
    showActive(form);
    auto *target = form.findChild<QWidget *>(focus);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());

    QTest::keyClick(target, Qt::Key_Return);

    QCOMPARE(!form.isVisible(), closes);
    // The form was shown without its modal loop, so the outcome is read from result() and not from
    // exec().
    if (closes)
        QCOMPARE(form.result(), 2);
    // init() emptied the clipboard, so a match can only come from this key press. The rows that do
    // not copy must give false.
    QCOMPARE(clipboardBytes() == QByteArray::fromStdString(basicExample), copies);
    QCOMPARE(memoOf(form)->document()->blockCount(), lines);
}

void TestCodeWindow::closingGivesCancel_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("Close button") << 0;
    QTest::newRow("close box") << 1;
    QTest::newRow("Enter on Close") << 2;
    QTest::newRow("Space on Close") << 3;
}

void TestCodeWindow::closingGivesCancel()
{
    QFETCH(int, way);

    TFrmRUDAROvivCopy form;
    form.SetCode(basicExample);
    // Starts as true so that the test fails if the lambda never gets to run.
    bool leftOpen = true;
    whileModal(
        [&](TFrmRUDAROvivCopy *open) {
            QVERIFY(QTest::qWaitForWindowActive(open));
            switch (way) {
            case 0:
                QTest::mouseClick(closeButton(*open), Qt::LeftButton);
                break;
            case 1:
                // What the window manager sends for the close box and Alt+F4.
                open->close();
                break;
            default:
                closeButton(*open)->setFocus();
                QTRY_VERIFY(closeButton(*open)->hasFocus());
                // Row 2 sends Return and row 3 sends Space; both must press the focused button.
                QTest::keyClick(closeButton(*open), way == 2 ? Qt::Key_Return : Qt::Key_Space);
                break;
            }
        },
        &leftOpen);
    const int result = form.exec();

    QVERIFY(!leftOpen);
    // All four ways give 2. A window that had to be forced shut would give 99.
    QCOMPARE(result, 2);
    QVERIFY(!form.isVisible());
}

void TestCodeWindow::selectionHiddenWithoutFocus()
{
    TFrmRUDAROvivCopy form;
    form.SetCode("WWWWWWWWWWWWWWWW\r\nWWWWWWWWWWWW\r\n");
    showActive(form);
    memoOf(form)->setFocus();
    QTRY_VERIFY(memoOf(form)->hasFocus());
    memoOf(form)->selectAll();

    // Taken from the application, not from the text box, whose own palette may differ in just
    // these colours.
    const QPalette app = QApplication::palette(memoOf(form));
    const QColor highlight = app.color(QPalette::Active, QPalette::Highlight);
    const QColor inactiveHighlight = app.color(QPalette::Inactive, QPalette::Highlight);
    // If both colours were the same, counting highlighted pixels would prove nothing.
    QVERIFY(highlight != app.color(QPalette::Active, QPalette::Base));

    QVERIFY(countPixels(memoOf(form)->viewport()->grab().toImage(), highlight) > 20);

    copyButton(form)->setFocus();
    QTRY_VERIFY(copyButton(form)->hasFocus());
    const QImage unfocused = memoOf(form)->viewport()->grab().toImage();
    QCOMPARE(countPixels(unfocused, highlight), 0);
    // Checked as well because a widget without the focus could otherwise draw its selection in the
    // inactive colour.
    QCOMPARE(countPixels(unfocused, inactiveHighlight), 0);
    // Hidden, not lost.
    QVERIFY(memoOf(form)->textCursor().hasSelection());

    memoOf(form)->setFocus();
    QTRY_VERIFY(memoOf(form)->hasFocus());
    QVERIFY(countPixels(memoOf(form)->viewport()->grab().toImage(), highlight) > 20);
}

void TestCodeWindow::selectionStaysHiddenAfterPaletteChange()
{
    // Built before the palette changes: the form has to adapt its colours again, not just choose
    // them once at the start.
    TFrmRUDAROvivCopy form;
    const testhelpers::PaletteGuard paletteGuard;
    const QPalette original = paletteGuard.saved();
    QPalette changed = original;
    changed.setColor(QPalette::Base, QColor(250, 240, 200));
    changed.setColor(QPalette::Text, QColor(20, 40, 60));
    QApplication::setPalette(changed);
    // The change reaches the widgets through posted events.
    QCoreApplication::processEvents();

    const QPalette memo = memoOf(form)->palette();
    // The selection is hidden by giving its inactive colours the values of plain background and
    // plain text, so they must follow the new Base and Text. The active highlight stays the
    // application's.
    QCOMPARE(memo.color(QPalette::Inactive, QPalette::Highlight), QColor(250, 240, 200));
    QCOMPARE(memo.color(QPalette::Inactive, QPalette::HighlightedText), QColor(20, 40, 60));
    QCOMPARE(memo.color(QPalette::Active, QPalette::Highlight),
             changed.color(QPalette::Active, QPalette::Highlight));
}

void TestCodeWindow::openedWindowIsModalCentredAndFocused()
{
    ShowWatcher watcher;
    // In place before the window opens, as the text at the moment of showing cannot be recovered
    // later.
    qApp->installEventFilter(&watcher);

    // The values start out as failures, so if the lambda stops early the checks after the modal
    // loop still report it.
    bool found = false;
    bool applicationModal = false;
    bool ownedByApplication = false;
    QWidget *focus = nullptr;
    QWidget *button2 = nullptr;
    QPoint centre;
    QByteArray text;
    whileModal([&](TFrmRUDAROvivCopy *form) {
        found = true;
        QVERIFY(QTest::qWaitForWindowActive(form));
        applicationModal = form->windowModality() == Qt::ApplicationModal;
        ownedByApplication = form->parent() == nullptr;
        focus = QApplication::focusWidget();
        button2 = copyButton(*form);
        // The frame's centre is used, title bar and borders included, and only once the window is
        // active and placed.
        centre = form->frameGeometry().center();
        text = memoBytes(*form);
        form->btnCloseClick();
    });
    codewindow::showCodeWindow(shadowExample);
    qApp->removeEventFilter(&watcher);

    QVERIFY(found);
    QVERIFY(applicationModal);
    QVERIFY(ownedByApplication);
    QCOMPARE(focus, button2);
    QCOMPARE(text, QByteArray::fromStdString(shadowExample));
    // One entry means the window was shown once, and the next check that its text was already in
    // place then.
    QCOMPARE(watcher.textsAtShow.size(), 1);
    QCOMPARE(watcher.textsAtShow.first().toLatin1(),
             QByteArray::fromStdString(shadowExample).replace("\r\n", "\n"));

    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Two pixels of slack in total for halving odd sizes.
    QVERIFY2((centre - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("window centre %1,%2, screen centre %3,%4")
                            .arg(centre.x())
                            .arg(centre.y())
                            .arg(screenCentre.x())
                            .arg(screenCentre.y())));
}

void TestCodeWindow::openedWindowIsReleasedAfterClose()
{
    // A QPointer turns null when its object is destroyed, which makes the deletion visible here.
    QPointer<TFrmRUDAROvivCopy> opened;
    whileModal([&](TFrmRUDAROvivCopy *form) {
        opened = form;
        form->close();
    });
    codewindow::showCodeWindow(basicExample);

    // Released by a queued deletion: still there when the handler returns, gone once handled.
    QVERIFY(!opened.isNull());
    QVERIFY(!opened->isVisible());
    // Asks for deferred deletions by type, as no event loop is running here that would carry them
    // out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(opened.isNull());
}

void TestCodeWindow::secondOpeningShowsFreshText()
{
    // Tells whether the first window is really gone, so that the second opening cannot be the same
    // object.
    QPointer<TFrmRUDAROvivCopy> first;
    whileModal([&](TFrmRUDAROvivCopy *form) {
        first = form;
        QVERIFY(QTest::qWaitForWindowActive(form));
        memoOf(*form)->setFocus();
        QTRY_VERIFY(memoOf(*form)->hasFocus());
        // Nothing has moved the caret, so the typing lands at the very start, as the next check
        // confirms.
        QTest::keyClicks(memoOf(*form), QStringLiteral("edited "));
        QVERIFY(memoOf(*form)->toPlainText().startsWith(QStringLiteral("edited ")));
        form->btnCloseClick();
    });
    codewindow::showCodeWindow(basicExample);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());

    QByteArray secondText;
    QByteArray copied;
    // Set up again because each call to whileModal() serves one window only.
    whileModal([&](TFrmRUDAROvivCopy *form) {
        // Both the text shown and the text copied are kept, since an old edit could survive in
        // either.
        secondText = memoBytes(*form);
        QTest::mouseClick(copyButton(*form), Qt::LeftButton);
        copied = clipboardBytes();
        form->btnCloseClick();
    });
    codewindow::showCodeWindow(basicExample);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(secondText, QByteArray::fromStdString(basicExample));
    QCOMPARE(copied, QByteArray::fromStdString(basicExample));
}

// Supplies main() with the application object the widgets need. The include after it is required
// because the class with Q_OBJECT is declared in a source file, not a header.
QTEST_MAIN(TestCodeWindow)
#include "tst_codewindow.moc"
