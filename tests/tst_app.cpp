// SPDX-License-Identifier: MIT
#include "TestHelpers.h"
#include "app/LumivaneForm.h"
#include "codewindow/ScrollbarCopyForm.h"
#include "colorpicker/ColorPickerButton.h"
#include "htmlview/widget/HtmlView.h"
#include "preview/AppDir.h"
#include "preview/EmbeddedWB.h"
#include "preview/PreviewPage.h"
#include "stylegen/StyleCode.h"
#include "toolkit/Centring.h"
#include "toolkit/Colors.h"
#include "toolkit/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

using namespace htmlview;

using testhelpers::child;
using testhelpers::clipboardBytes;
using toolkit::rgb;

namespace {

// The main window's controls, found by their object names.
struct Controls
{
    // Finds each control by type and object name, so a renamed or retyped control shows up here
    // and not in the middle of a test. The members bear the same names as the objects.
    explicit Controls(const TfrmLumivane &form)
        : EmbeddedWB1(child<TEmbeddedWB>(&form, "EmbeddedWB1"))
        , Panel1(child<QWidget>(&form, "Panel1"))
        , lblSBType(child<QLabel>(&form, "lblSBType"))
        , cboSBType(child<QComboBox>(&form, "cboSBType"))
        , btnOk(child<QPushButton>(&form, "btnOk"))
        , btnClose(child<QPushButton>(&form, "btnClose"))
        , chkModernCSS(child<QCheckBox>(&form, "chkModernCSS"))
        , chkClassic3D(child<QCheckBox>(&form, "chkClassic3D"))
        , lblScrollbarColor(child<QLabel>(&form, "lblScrollbarColor"))
        , cpbScrollbarColor(child<TColorPickerButton>(&form, "cpbScrollbarColor"))
        , lblArrowColor(child<QLabel>(&form, "lblArrowColor"))
        , cpbArrowColor(child<TColorPickerButton>(&form, "cpbArrowColor"))
        , lblBorderColor(child<QLabel>(&form, "lblBorderColor"))
        , cpbBorderColor(child<TColorPickerButton>(&form, "cpbBorderColor"))
        , lblBKGColor(child<QLabel>(&form, "lblBKGColor"))
        , cpbBKGColor(child<TColorPickerButton>(&form, "cpbBKGColor"))
        , lblShadowColor(child<QLabel>(&form, "lblShadowColor"))
        , cpbShadowColor(child<TColorPickerButton>(&form, "cpbShadowColor"))
    {
    }

    // None of these pointers owns its widget; they belong to the window. The set must be dropped
    // whenever the window is, and made anew for the next one.
    TEmbeddedWB *EmbeddedWB1;
    QWidget *Panel1;
    QLabel *lblSBType;
    QComboBox *cboSBType;
    QPushButton *btnOk;
    QPushButton *btnClose;
    QCheckBox *chkModernCSS;
    QCheckBox *chkClassic3D;
    QLabel *lblScrollbarColor;
    TColorPickerButton *cpbScrollbarColor;
    QLabel *lblArrowColor;
    TColorPickerButton *cpbArrowColor;
    QLabel *lblBorderColor;
    TColorPickerButton *cpbBorderColor;
    QLabel *lblBKGColor;
    TColorPickerButton *cpbBKGColor;
    QLabel *lblShadowColor;
    TColorPickerButton *cpbShadowColor;
};

using RefreshStep = TfrmLumivane::RefreshStep;

} // namespace

// Drives the whole main window the way a user does and checks each action at up to four places:
// the controls' state, the style text, the bytes of the preview file and the load asked of the
// pane. A spy on refreshStepDone shows how many refreshes an action caused and how far each one
// got.
class TestLumivaneForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void initialState();
    void enableTable_data();
    void enableTable();
    void typeChangeByKeyboardRefreshesOnce_data();
    void typeChangeByKeyboardRefreshesOnce();
    void everyPickerChangeRefreshesOnce_data();
    void everyPickerChangeRefreshesOnce();
    void basicIgnoresArrowAndBorder();
    void typeRoundTripKeepsColours();
    void systemColoursFollowPalette();
    void sizesAndResize();
    void focusOrder();
    void closeButtonCloses();
    void typeListDropsDownBelowItsField_data();
    void typeListDropsDownBelowItsField();
    void frameCentredGeometry_data();
    void frameCentredGeometry();
    void mainWindowCentredByItsFrame();

    void previewFileAfterStart();
    void previewFileFollowsType_data();
    void previewFileFollowsType();
    void longerOldFileReplacedWhole();
    void unchangedRefreshWritesSameBytes();
    void unwritablePreviewPath_data();
    void unwritablePreviewPath();
    void startWithUnwritablePreviewPath();
    void paneShowsNewColour();
    void boldLineDrawnBold();
    void paneSettingsAndRefusals_data();
    void paneSettingsAndRefusals();
    void enterPressesOnlyTheFocusedButton();

    void modernBoxAtStart();
    void modernToggleRefreshesOnce_data();
    void modernToggleRefreshesOnce();
    void modernBoxByKeyboard();
    void modernBoxFromProgramDoesNotRefresh();
    void programChangesDoNotRefresh();
    void modernEnableTable_data();
    void modernEnableTable();
    void modernBackgroundFeedsText();
    void modernPreviewFileBothWays_data();
    void modernPreviewFileBothWays();
    void modernCodeWindowShowsAndCopies();

    void classicBoxAtStart();
    void classicBoxFollowsModern();
    void classicToggleRefreshesOnce_data();
    void classicToggleRefreshesOnce();
    void classicPaneKeepsTheClassicBar();
    void classicCodeWindowCopiesTheFileText();

private:
    QString previewPath() const;
    QByteArray previewBytes() const;
    std::unique_ptr<TfrmLumivane> makeForm() const;
    void newForm();
    QList<RefreshStep> steps() const;
    int refreshes() const;
    std::array<TColorPickerButton *, 5> pickers() const;
    std::array<QLabel *, 5> labels() const;
    void chooseType(int index);
    void userPicks(TColorPickerButton *picker, TColor colour);

    // Each test writes its preview into a directory of its own, so test programs can run in
    // parallel.
    std::unique_ptr<QTemporaryDir> previewDir;
    // The members are destroyed from last to first: the spy, the control pointers, the window and
    // then the directory it writes to.
    std::unique_ptr<TfrmLumivane> form;
    // Optional because Controls can be made only from an existing window.
    std::optional<Controls> ui;
    // The steps the window reported since it was made.
    std::unique_ptr<QSignalSpy> refreshSteps;
};

// The order is a rule for the whole file: 0 scrollbar, 1 arrow, 2 border, 3 background, 4 shadow.
// The rows of enabled flags, the initial colours and the picker numbers in the data tables rely on
// it.
std::array<TColorPickerButton *, 5> TestLumivaneForm::pickers() const
{
    return { ui->cpbScrollbarColor, ui->cpbArrowColor, ui->cpbBorderColor, ui->cpbBKGColor,
             ui->cpbShadowColor };
}

// Same order as pickers(), so labels()[i] is the caption of pickers()[i].
std::array<QLabel *, 5> TestLumivaneForm::labels() const
{
    return { ui->lblScrollbarColor, ui->lblArrowColor, ui->lblBorderColor, ui->lblBKGColor,
             ui->lblShadowColor };
}

void TestLumivaneForm::chooseType(int index)
{
    testhelpers::chooseType(ui->cboSBType, index);
}

// Stands for an accepted choice in the drop-down: the picker stores it, then reports it.
void TestLumivaneForm::userPicks(TColorPickerButton *picker, TColor colour)
{
    // Storing the colour alone raises no refresh; the signal after it does. In this order the
    // refresh already reads the new colour.
    picker->setSelectionColor(colour);
    emit picker->OnChange();
}

// Must stay in step with makeForm(), which hands the window this directory with a slash at its
// end.
QString TestLumivaneForm::previewPath() const
{
    return previewDir->path() + "/~preview.html";
}

std::unique_ptr<TfrmLumivane> TestLumivaneForm::makeForm() const
{
    return std::make_unique<TfrmLumivane>(previewDir->path().toStdString() + '/');
}

// A file that cannot be opened reads as empty, so a missing preview fails the test's comparison
// instead of needing a check of its own.
QByteArray TestLumivaneForm::previewBytes() const
{
    QFile file(previewPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A new window, its controls and a record of the refreshes it reports.
void TestLumivaneForm::newForm()
{
    // Spy and pointers refer to the old window, so they are let go before it is replaced.
    refreshSteps.reset();
    ui.reset();
    form = makeForm();
    ui.emplace(*form);
    // The spy can be connected only once the window exists. The refresh during construction is
    // therefore not recorded, and a test starts with a count of 0.
    refreshSteps = std::make_unique<QSignalSpy>(form.get(), &TfrmLumivane::refreshStepDone);
}

QList<RefreshStep> TestLumivaneForm::steps() const
{
    QList<RefreshStep> reported;
    // Each recorded signal is a list of its arguments; the step is the first of them.
    for (const QList<QVariant> &arguments : *refreshSteps)
        reported << arguments.at(0).value<RefreshStep>();
    return reported;
}

// How many refreshes ran since the window was made, the one at construction not counted: every
// refresh reports its first step, whether or not its write succeeds.
int TestLumivaneForm::refreshes() const
{
    // A complete refresh reports four steps and one stopped at the write reports two. Counting
    // Generated gives 1 for either.
    return int(steps().count(RefreshStep::Generated));
}

void TestLumivaneForm::init()
{
    previewDir = std::make_unique<QTemporaryDir>();
    QVERIFY(previewDir->isValid());
    newForm();
}

void TestLumivaneForm::cleanup()
{
    // Same order as in newForm(): what refers to the window goes before the window, and the
    // directory last.
    refreshSteps.reset();
    ui.reset();
    form.reset();
    // A hook set by a test holds references to that test's local variables. It must be gone before
    // the next window can report an error.
    toolkit::setMessageBoxHook({});
    previewDir.reset();
}

void TestLumivaneForm::initialState()
{
    QCOMPARE(ui->cboSBType->currentIndex(), 0);
    QCOMPARE(ui->cboSBType->currentText(), "Basic");
    QCOMPARE(ui->cboSBType->count(), 3);
    QCOMPARE(ui->cboSBType->itemText(2), "Shadow");
    QCOMPARE(form->windowTitle(), "Orvalle Free Lumivane");
    QCOMPARE(ui->btnOk->text(), "Get Code");
    QCOMPARE(ui->btnClose->text(), "Close");

    // The create handler's refresh ran; nothing of the construction (the initial colours, the
    // selection of the first type) left a change to report later.
    QCOMPARE(previewBytes().size(), 466);
    // A refresh that was queued instead of run directly would come in here and be counted below.
    QCoreApplication::processEvents();
    QCOMPARE(refreshes(), 0);
    // Basic writes neither an arrow nor a border rule, so the two zeros have no effect on the
    // text, although the border picker starts with another colour.
    QCOMPARE(form->styleCode(),
             stylegen::BuildStyleCode(0, toolkit::clBtnFace, 0, 0, toolkit::desktopPalette()));
    QCOMPARE(form->styleCode().size(), std::size_t(126));

    // Each picker is named after its label and its colour for assistive tools.
    QAccessibleInterface *arrow = QAccessible::queryAccessibleInterface(ui->cpbArrowColor);
    QVERIFY(arrow);
    // The accessible name is built from the label's text, the colour's name and its hex value, so
    // a picker without text of its own can still be told apart.
    QCOMPARE(arrow->text(QAccessible::Name), "Arrow Color, black, #000000");

    // Apart from the arrow's black these are system colours, which are turned into a hex value
    // through the desktop palette.
    const std::array<TColor, 5> initial { toolkit::clBtnFace, toolkit::clBlack,
                                          toolkit::clBtnShadow, toolkit::clScrollBar,
                                          toolkit::clBtnShadow };
    const std::array<const char *, 5> captions { "Scrollbar Color", "Arrow Color", "Border Color",
                                                 "Background Color", "Shadow Color" };
    for (std::size_t i = 0; i < 5; ++i) {
        QCOMPARE(pickers()[i]->SelectionColor(), initial[i]);
        QCOMPARE(labels()[i]->text(), captions[i]);
        // The window starts as Basic, in which only the first picker and its label are enabled.
        QCOMPARE(pickers()[i]->isEnabled(), i == 0);
        QCOMPARE(labels()[i]->isEnabled(), i == 0);
        QCOMPARE(pickers()[i]->CustomText(), "More Colors");
        QCOMPARE(pickers()[i]->PopupSpacing(), 8);
        QVERIFY(!pickers()[i]->ShowSystemColors());
        QVERIFY(pickers()[i]->DefaultText().isEmpty());
    }
}

// One flag per input in the order of pickers(). Type -1 stands for a list with nothing selected,
// where no colour can be chosen.
void TestLumivaneForm::enableTable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<bool>>("enabled");
    QTest::newRow("nothing selected") << -1 << QList<bool> { false, false, false, false, false };
    QTest::newRow("Basic") << 0 << QList<bool> { true, false, false, false, false };
    QTest::newRow("Flat") << 1 << QList<bool> { true, true, true, false, false };
    QTest::newRow("Shadow") << 2 << QList<bool> { true, true, true, true, true };
}

void TestLumivaneForm::enableTable()
{
    QFETCH(int, type);
    QFETCH(QList<bool>, enabled);
    // From a state that differs from every row.
    chooseType(type == 2 ? -1 : 2);
    // For Flat this goes from Shadow, with all five enabled, to three, so background and shadow
    // must really be switched off. Shadow itself is reached from -1, where all are off, and so has
    // to switch all of them on.
    chooseType(type);
    for (std::size_t i = 0; i < 5; ++i) {
        QCOMPARE(pickers()[i]->isEnabled(), enabled[int(i)]);
        QCOMPARE(labels()[i]->isEnabled(), enabled[int(i)]);
    }
    // These stay enabled for every type, even with nothing selected. "Classic 3-D" is not among
    // them, as it depends on "Modern CSS".
    for (QWidget *w : std::initializer_list<QWidget *> { ui->lblSBType, ui->cboSBType, ui->btnOk,
                                                         ui->btnClose, ui->chkModernCSS })
        QVERIFY(w->isEnabled());
}

void TestLumivaneForm::typeChangeByKeyboardRefreshesOnce_data()
{
    QTest::addColumn<int>("downPresses");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("enabledInputs");
    QTest::newRow("Flat") << 1 << 1 << 3;
    // Two presses of Down pass through Flat on the way, which is a choice of its own and so a
    // refresh of its own.
    QTest::newRow("Shadow") << 2 << 2 << 5;
}

void TestLumivaneForm::typeChangeByKeyboardRefreshesOnce()
{
    QFETCH(int, downPresses);
    QFETCH(int, type);
    QFETCH(int, enabledInputs);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    ui->cboSBType->setFocus();
    // On a closed list each Down moves the selection by one and raises activated(), as a choice
    // with the mouse would.
    for (int i = 0; i < downPresses; ++i)
        QTest::keyClick(ui->cboSBType, Qt::Key_Down);
    QCOMPARE(ui->cboSBType->currentIndex(), type);
    // One refresh per press: 2 for Shadow. More would mean that one change is handled twice.
    QCOMPARE(refreshes(), downPresses);
    int enabled = 0;
    for (auto *picker : pickers())
        enabled += picker->isEnabled();
    QCOMPARE(enabled, enabledInputs);
    // The 0 is black, the arrow's colour at the start; the other two are the start colours as
    // well, since no picker was touched.
    QCOMPARE(form->styleCode(),
             stylegen::BuildStyleCode(type, toolkit::clBtnFace, 0, toolkit::clBtnShadow,
                                      toolkit::desktopPalette()));
}

void TestLumivaneForm::everyPickerChangeRefreshesOnce_data()
{
    QTest::addColumn<int>("picker");
    QTest::addColumn<bool>("textChanges");
    QTest::newRow("scrollbar") << 0 << true;
    QTest::newRow("arrow") << 1 << true;
    QTest::newRow("border") << 2 << true;
    // The style text is made from scrollbar, arrow and border colours only. A change of the
    // background or shadow colour still runs a refresh, but the text comes out the same.
    QTest::newRow("background: refresh, same text") << 3 << false;
    QTest::newRow("shadow: refresh, same text") << 4 << false;
}

void TestLumivaneForm::everyPickerChangeRefreshesOnce()
{
    QFETCH(int, picker);
    QFETCH(bool, textChanges);
    // Shadow is the type in which all five pickers are enabled, so each row is a change the user
    // can make.
    chooseType(2);
    const std::string before = form->styleCode();
    // Choosing the type above was a refresh already, so the picker's own is counted from here.
    const int refreshesBefore = refreshes();

    userPicks(pickers()[std::size_t(picker)], rgb(0x33, 0x66, 0x99));
    QCOMPARE(refreshes(), refreshesBefore + 1);
    QCOMPARE(form->styleCode() != before, textChanges);
    QCOMPARE(form->styleCode(),
             stylegen::BuildStyleCode(
                 2, ui->cpbScrollbarColor->SelectionColor(), ui->cpbArrowColor->SelectionColor(),
                 ui->cpbBorderColor->SelectionColor(), toolkit::desktopPalette()));
}

void TestLumivaneForm::basicIgnoresArrowAndBorder()
{
    const std::string basic = form->styleCode();
    // Both pickers are disabled in Basic, but their signal is still raised here. The window
    // refreshes each time, and the text has to leave the colours out by its type and not by the
    // pickers' state.
    userPicks(ui->cpbArrowColor, rgb(1, 2, 3));
    userPicks(ui->cpbBorderColor, rgb(4, 5, 6));
    QCOMPARE(refreshes(), 2);
    QCOMPARE(form->styleCode(), basic);
}

void TestLumivaneForm::typeRoundTripKeepsColours()
{
    chooseType(2);
    // Five colours that differ only in their red part, so two swapped pickers or a lost colour
    // would be noticed.
    const std::array<TColor, 5> chosen { rgb(1, 0, 0), rgb(2, 0, 0), rgb(3, 0, 0), rgb(4, 0, 0),
                                         rgb(5, 0, 0) };
    for (std::size_t i = 0; i < 5; ++i)
        userPicks(pickers()[i], chosen[i]);
    const std::string shadow = form->styleCode();

    chooseType(0);
    QVERIFY(form->styleCode().find("scrollbar-arrow-color") == std::string::npos);
    // Basic has the same length as at the start although the colour is another one, as a colour is
    // written as # and six digits.
    QCOMPARE(form->styleCode().size(), std::size_t(126));
    chooseType(2);
    for (std::size_t i = 0; i < 5; ++i)
        QCOMPARE(pickers()[i]->SelectionColor(), chosen[i]);
    // Going through Basic dropped the arrow and border rules from the text but not the colours
    // from the pickers, so the Shadow text comes back unchanged.
    QCOMPARE(form->styleCode(), shadow);
}

void TestLumivaneForm::systemColoursFollowPalette()
{
    // The palette belongs to the application and not to a window, so it outlives this test's form.
    // The guard has the one found at the start, and the changes below are made to a copy.
    const testhelpers::PaletteGuard paletteGuard;
    const QPalette original = paletteGuard.saved();
    QPalette palette = original;
    palette.setColor(QPalette::Button, QColor(0xD4, 0xD0, 0xC8));
    QApplication::setPalette(palette);
    // The type is already Basic; choosing it again makes the window write its text anew, now with
    // the changed palette.
    chooseType(0);
    // The scrollbar picker still holds the system's button face, which follows the palette's
    // Button colour.
    QVERIFY(form->styleCode().find("  scrollbar-base-color: #D4D0C8;\r\n") != std::string::npos);
    // Once the user picks a colour, the palette no longer matters.
    userPicks(ui->cpbScrollbarColor, rgb(0x10, 0x20, 0x30));
    // Black would show up as #000000 if the picker still followed the palette.
    palette.setColor(QPalette::Button, QColor(0, 0, 0));
    QApplication::setPalette(palette);
    chooseType(0);
    QVERIFY(form->styleCode().find("  scrollbar-base-color: #102030;\r\n") != std::string::npos);
}

void TestLumivaneForm::sizesAndResize()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The parts fill this size with a margin of 8: 8 + 326 + 8 = 342 across, and 8 + 179 + 97 + 8
    // = 292 down.
    QCOMPARE(form->size(), QSize(342, 292));
    QCOMPARE(form->minimumSize(), QSize(342, 285));
    QCOMPARE(form->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(ui->Panel1->geometry(), QRect(8, 8, 326, 179));
    QCOMPARE(ui->EmbeddedWB1->geometry(), QRect(8, 187, 326, 97));
    QCOMPARE(ui->cboSBType->geometry(), QRect(94, 10, 145, 21));
    QCOMPARE(ui->btnOk->geometry(), QRect(248, 10, 75, 25));
    QCOMPARE(ui->cpbShadowColor->geometry(), QRect(110, 150, 128, 17));

    // Positions inside the panel, taken before the window grows, to be compared with those after
    // it.
    QList<QRect> inputs;
    for (QWidget *child : ui->Panel1->findChildren<QWidget *>())
        inputs << child->geometry();

    form->resize(600, 500);
    // The pane takes up all the new room: 600 - 16 = 584 wide and 500 - 187 - 8 = 305 high. The
    // panel gets wider too but keeps its height of 179.
    QTRY_COMPARE(ui->EmbeddedWB1->geometry(), QRect(8, 187, 584, 305));
    QCOMPARE(ui->Panel1->geometry(), QRect(8, 8, 584, 179));
    QList<QRect> after;
    for (QWidget *child : ui->Panel1->findChildren<QWidget *>())
        after << child->geometry();
    // No control inside the panel moves or grows. Both lists come from the same tree in the same
    // order, so they can be compared as a whole.
    QCOMPARE(after, inputs);
}

void TestLumivaneForm::focusOrder()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // The pane is first in the tab order, so it has the focus when the window opens.
    QVERIFY(QApplication::focusWidget());
    // The focus may be on the host or on the view inside it; both count as the pane.
    QVERIFY2(ui->EmbeddedWB1->isAncestorOf(QApplication::focusWidget())
                 || QApplication::focusWidget() == ui->EmbeddedWB1,
             QApplication::focusWidget()->metaObject()->className());

    // Tab from the pane walks the selector, the enabled colour picker, the two buttons and the
    // check box, then comes back to the pane.
    const QList<QWidget *> expected { ui->cboSBType, ui->cpbScrollbarColor, ui->btnOk, ui->btnClose,
                                      ui->chkModernCSS };
    // With Basic selected, the other four pickers are disabled and Tab passes over them.
    for (QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // One press more closes the circle, so no further control can lie between the check box and
    // the pane.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(ui->EmbeddedWB1->isAncestorOf(QApplication::focusWidget())
            || QApplication::focusWidget() == ui->EmbeddedWB1);

    // The pickers are reached by Tab only; a click leaves the focus where it was.
    for (auto *picker : pickers())
        QCOMPARE(picker->focusPolicy(), Qt::TabFocus);
    for (auto *label : labels())
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    // No default button: Enter presses a button only while it has the focus.
    QVERIFY(!ui->btnOk->isDefault());
    QVERIFY(!ui->btnClose->isDefault());
}

void TestLumivaneForm::closeButtonCloses()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseClick(ui->btnClose, Qt::LeftButton);
    QVERIFY(!form->isVisible());
}

void TestLumivaneForm::typeListDropsDownBelowItsField_data()
{
    QTest::addColumn<int>("selected");
    // A list that opens over its field would move up to put the selected item on the field.
    QTest::newRow("first selected") << 0;
    QTest::newRow("last selected") << 2;
}

void TestLumivaneForm::typeListDropsDownBelowItsField()
{
    QFETCH(int, selected);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QComboBox *list = ui->cboSBType;
    list->setCurrentIndex(selected);
    list->showPopup();
    // The list's view lies inside a popup window; its frame, not the view, is what the user sees
    // drop down.
    QWidget *popup = list->view()->window();
    QTRY_VERIFY(popup->isVisible());

    const QRect field(list->mapToGlobal(QPoint(0, 0)), list->size());
    const QRect dropped = popup->frameGeometry();
    // The position is already stored, so the list is closed before the comparisons, and a failed
    // one does not leave it open.
    list->hidePopup();
    // QRect::bottom() is the last row inside: a field 21 high at y = 100 ends at 120, so the list
    // has to start at 121, without gap or overlap.
    QCOMPARE(dropped.top(), field.bottom() + 1);
    QCOMPARE(dropped.left(), field.left());
    QCOMPARE(dropped.width(), field.width());
    for (int row = 0; row < list->count(); ++row)
        QCOMPARE(list->view()->visualRect(list->model()->index(row, 0)).height(), 13);
    // Opening and closing the list without a choice leaves the selection as it was.
    QCOMPARE(list->currentIndex(), selected);
}

void TestLumivaneForm::frameCentredGeometry_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("expected");

    // Half of what is left on each side: (1024 - 342) / 2 = 341 and (768 - 292) / 2 = 238.
    QTest::newRow("no frame") << QSize(342, 292) << QMargins() << QRect(0, 0, 1024, 768)
                              << QRect(341, 238, 342, 292);
    // A title bar: the client sits lower than its own centre would put it by half the
    // difference between the top and bottom edges.
    QTest::newRow("title bar") << QSize(342, 292) << QMargins(4, 29, 4, 4) << QRect(0, 0, 1024, 768)
                               << QRect(341, 251, 342, 292);
    // The frame is 1 + 343 + 3 = 347 wide and 24 + 294 + 2 = 320 high. Down: 50 + (600 - 320) / 2
    // + 24 = 214. Across, the 453 spare pixels cannot be halved: 227 go to the left, so the client
    // starts at 100 + 227 + 1 = 328.
    QTest::newRow("free area offset") << QSize(343, 294) << QMargins(1, 24, 3, 2)
                                      << QRect(100, 50, 800, 600) << QRect(328, 214, 343, 294);
}

void TestLumivaneForm::frameCentredGeometry()
{
    QFETCH(QSize, client);
    QFETCH(QMargins, frame);
    QFETCH(QRect, area);
    QFETCH(QRect, expected);
    const QRect placed = toolkit::frameCentredGeometry(client, frame, area);
    QCOMPARE(placed, expected);
    // The function returns the client's place; adding the edges back gives the outer frame, which
    // is what has to be centred.
    const QRect outer = placed.marginsAdded(frame);
    // Left and right gap may differ by one pixel when the spare room is odd, as 227 and 226 do in
    // the last row.
    QVERIFY(qAbs((outer.left() - area.left()) - (area.right() - outer.right())) <= 1);
    QVERIFY(qAbs((outer.top() - area.top()) - (area.bottom() - outer.bottom())) <= 1);
}

void TestLumivaneForm::mainWindowCentredByItsFrame()
{
    // Placed before it is shown, and the result is read only after the window system has put its
    // frame around it.
    toolkit::centreOnScreen(form.get());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->size(), QSize(342, 292));
    const QRect area = form->screen()->availableGeometry();
    const QRect outer = form->frameGeometry();
    // Without a frame, centring the client alone would pass the check below as well, and the test
    // would say nothing about the frame.
    QVERIFY(outer != form->geometry()); // the test platform draws a frame
    QVERIFY2(qAbs((outer.left() - area.left()) - (area.right() - outer.right())) <= 1
                 && qAbs((outer.top() - area.top()) - (area.bottom() - outer.bottom())) <= 1,
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 in %5x%6")
                            .arg(outer.x())
                            .arg(outer.y())
                            .arg(outer.width())
                            .arg(outer.height())
                            .arg(area.width())
                            .arg(area.height())));
}

void TestLumivaneForm::enterPressesOnlyTheFocusedButton()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Neither key closes the window from the type list: Return presses no button and Escape is not
    // taken as "Close".
    ui->cboSBType->setFocus();
    QTest::keyClick(ui->cboSBType, Qt::Key_Return);
    QTest::keyClick(ui->cboSBType, Qt::Key_Escape);
    QVERIFY(form->isVisible());

    ui->btnClose->setFocus();
    QTest::keyClick(ui->btnClose, Qt::Key_Return);
    QVERIFY(!form->isVisible());
}

void TestLumivaneForm::previewFileAfterStart()
{
    const QByteArray bytes = previewBytes();
    QCOMPARE(bytes.size(), 466);
    // The file is the page built from the current style text plus one line end, with nothing
    // converted on the way.
    QCOMPARE(bytes,
             QByteArray::fromStdString(preview::BuildPreviewPage(form->styleCode()) + "\r\n"));
    QVERIFY(bytes.startsWith("<html><head>  <!-- Place in the HEAD"));
    QVERIFY(bytes.endsWith("</body></html>\r\n"));
    // The pane was asked for the same path the file was written to.
    HtmlView *view = ui->EmbeddedWB1->view();
    // A refresh only asks for the load. Running it by hand here makes the view's path and message
    // ready to be checked, and the return value says that there was one to run.
    QVERIFY(view->hasPendingLoad());
    QVERIFY(view->processPendingLoad());
    QCOMPARE(view->currentPath(), previewPath());
    QVERIFY(view->statusMessage().isEmpty());
}

void TestLumivaneForm::previewFileFollowsType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    // Flat and Shadow both give 688 bytes, 340 of page and 348 of style text, because the two
    // further colours of Shadow are not written.
    QTest::newRow("Flat") << 1 << 688;
    QTest::newRow("Shadow") << 2 << 688;
    QTest::newRow("back to Basic") << 0 << 466;
}

void TestLumivaneForm::previewFileFollowsType()
{
    QFETCH(int, type);
    QFETCH(int, size);
    // Each row starts from Shadow's 688 bytes, so "back to Basic" also shows that a shorter page
    // leaves no rest of the longer one in the file.
    chooseType(2);
    chooseType(type);
    const QByteArray bytes = previewBytes();
    QCOMPARE(bytes.size(), size);
    // The page around the style text has the same length for each type; only the text between
    // makes the file grow or shrink.
    QCOMPARE(bytes.size(), int(form->styleCode().size()) + 340);
    QCOMPARE(bytes,
             QByteArray::fromStdString(preview::BuildPreviewPage(form->styleCode()) + "\r\n"));
}

void TestLumivaneForm::longerOldFileReplacedWhole()
{
    // The old window has to go before the file is replaced by hand, so that the next write comes
    // from the new window's first refresh.
    form.reset();
    QFile old(previewPath());
    QVERIFY(old.open(QIODevice::WriteOnly));
    // More than ten times the new page's 466 bytes: a write over the start of the file without
    // cutting it off would leave most of it behind.
    old.write(QByteArray(5000, 'x'));
    old.close();
    newForm();
    QCOMPARE(previewBytes().size(), 466);
    // The page has an x of its own in "Text", so a single one proves nothing. Eleven in a row can
    // only be left from the old file.
    QVERIFY(!previewBytes().contains('x' + QByteArray(10, 'x')));
}

void TestLumivaneForm::unchangedRefreshWritesSameBytes()
{
    chooseType(1);
    const QByteArray first = previewBytes();
    // The same type again is still a choice by the user and runs a full refresh, although nothing
    // in the page changes.
    chooseType(1);
    // Each refresh reports its steps in order.
    const QList<RefreshStep> refresh { RefreshStep::Generated, RefreshStep::PageBuilt,
                                       RefreshStep::Written, RefreshStep::Requested };
    // Two refreshes of four steps each, the second starting only after the first has ended.
    QCOMPARE(steps(), refresh + refresh);
    QCOMPARE(previewBytes(), first);
}

void TestLumivaneForm::unwritablePreviewPath_data()
{
    QTest::addColumn<bool>("symlink");
    QTest::newRow("a directory") << false;
    QTest::newRow("a symbolic link") << true;
}

void TestLumivaneForm::unwritablePreviewPath()
{
    QFETCH(bool, symlink);
    QStringList boxes;
    // Error boxes are collected as "caption|text" instead of being shown, where they would wait
    // for someone to close them.
    toolkit::setMessageBoxHook(
        [&](const QString &caption, const QString &text) { boxes << caption + '|' + text; });
    HtmlView *view = ui->EmbeddedWB1->view();
    // The load asked for at the start is carried out first, so a pending load at the end could
    // come only from the refreshes below.
    view->processPendingLoad();

    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + "/target.html";
    // The refresh at the start has left a regular file under this name, which must make room for
    // the link or the directory.
    QFile::remove(previewPath());
    if (symlink) {
        QFile t(target);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("untouched");
        t.close();
        QVERIFY(QFile::link(target, previewPath()));
    } else {
        // A directory with the file's name: nothing can be written under it, whoever runs the
        // test.
        QVERIFY(QDir().mkdir(previewPath()));
    }

    chooseType(2);
    userPicks(ui->cpbArrowColor, rgb(0x12, 0x34, 0x56));
    // One message for each of the two changes, the type and the colour, both with the full path.
    QCOMPARE(boxes,
             QStringList(2, "Orvalle Free Lumivane|Cannot create file " + previewPath() + "."));
    // Both refreshes stopped at the write.
    const QList<RefreshStep> stopped { RefreshStep::Generated, RefreshStep::PageBuilt };
    QCOMPARE(steps(), stopped + stopped);
    // The choice stays, the code is current, and the pane was not asked to reload.
    QCOMPARE(ui->cboSBType->currentIndex(), 2);
    QVERIFY(ui->cpbShadowColor->isEnabled());
    QCOMPARE(ui->cpbArrowColor->SelectionColor(), rgb(0x12, 0x34, 0x56));
    QVERIFY(form->styleCode().find("scrollbar-arrow-color: #123456;") != std::string::npos);
    // After a failed write the pane keeps what it shows; loading again would only bring up an old
    // page, or none.
    QVERIFY(!view->hasPendingLoad());
    // The link is refused as such. Had the window written through it, the file in the other
    // directory would hold the page now.
    if (symlink) {
        QFile t(target);
        QVERIFY(t.open(QIODevice::ReadOnly));
        QCOMPARE(t.readAll(), QByteArray("untouched"));
    }
}

void TestLumivaneForm::startWithUnwritablePreviewPath()
{
    form.reset();
    QFile::remove(previewPath());
    // The obstacle is there before the window is made, so it is the very first refresh that fails.
    QVERIFY(QDir().mkdir(previewPath()));
    QStringList boxes;
    toolkit::setMessageBoxHook(
        [&](const QString &caption, const QString &text) { boxes << caption + '|' + text; });
    // The failed write is reported, but it does not stop the construction: type, pickers and style
    // text are all set up as usual.
    newForm();
    QCOMPARE(boxes,
             QStringList { "Orvalle Free Lumivane|Cannot create file " + previewPath() + "." });
    QCOMPARE(ui->cboSBType->currentIndex(), 0);
    QVERIFY(ui->cpbScrollbarColor->isEnabled());
    QVERIFY(!ui->cpbArrowColor->isEnabled());
    QCOMPARE(form->styleCode().size(), std::size_t(126));
    HtmlView *view = ui->EmbeddedWB1->view();
    QVERIFY(!view->hasPendingLoad());
    // Nothing was ever asked of the pane, so unlike after a failed later refresh it has no earlier
    // page either.
    QVERIFY(view->currentPath().isEmpty());

    // The next change tries again, and succeeds once the way is clear.
    QVERIFY(QDir(previewPath()).removeRecursively());
    chooseType(1);
    // Still only the message from the start; the refresh that worked added none.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(previewBytes().size(), 688);
}

void TestLumivaneForm::paneShowsNewColour()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    HtmlView *view = ui->EmbeddedWB1->view();
    chooseType(1);
    const QColor chosen(0x33, 0x66, 0x99);
    userPicks(ui->cpbScrollbarColor, rgb(chosen.red(), chosen.green(), chosen.blue()));
    // The window is on the screen, so the event loop runs the load by itself. Grabbing the pane
    // before that would show the old colour.
    QTRY_VERIFY(!view->hasPendingLoad());

    // Flat colours face and track alike: the middle of the vertical bar is in the colour.
    const QImage image = ui->EmbeddedWB1->grab().toImage();
    // The picture is in device pixels, so positions worked out in widget units are multiplied by
    // this ratio.
    const int dpr = int(image.devicePixelRatio());
    // From the right edge, 2 pixels of frame and half of the 16 pixel bar; from the middle of the
    // height, 8 pixels up. At the start size of 326 x 97 this is the point (316, 40).
    const QPoint inBar((ui->EmbeddedWB1->width() - 2 - 8) * dpr,
                       (ui->EmbeddedWB1->height() / 2 - 8) * dpr);
    QCOMPARE(image.pixelColor(inBar), chosen);
    QCOMPARE(view->scrollbarColors().face, chosen);
}

using testhelpers::clipboardBytes;

namespace {

// A line of text as drawn: the rows it covers and how much ink it holds.
struct InkBand
{
    // All four edges are inclusive, hence the + 1 in height() and width(): a band from row 10 to
    // row 14 is 5 high.
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    double ink = 0; // darkness summed over the band, one unit for a black pixel

    int height() const { return bottom - top + 1; }
    int width() const { return right - left + 1; }
    // Divided by the width, so that a short line and a long one can be compared by the thickness
    // of their strokes.
    double inkPerWidth() const { return ink / width(); }
};

// The runs of rows that hold dark pixels, top to bottom.
std::vector<InkBand> inkBands(const QImage &image)
{
    std::vector<InkBand> bands;
    // Says whether the row above held dark pixels. If so, this row belongs to the same band; if
    // not, it opens a new one.
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        // Start values outside the row on both sides: the first dark pixel replaces both, and a
        // right edge still at -1 marks a row without any.
        int left = image.width();
        int right = -1;
        double ink = 0;
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            // Only pixels darker than middle grey decide where a line begins and ends, so the
            // faint edges of smoothed letters do not join two lines.
            if (grey < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
            // Ink is summed over every pixel, the faint ones included: white adds 0, black 1 and a
            // grey of 51 adds 204 / 255 = 0.8.
            ink += (255 - grey) / 255.0;
        }
        // A row without a dark pixel ends the band, and its faint ink is not counted.
        if (right < 0) {
            inBand = false;
            continue;
        }
        // The new band starts with no ink, because the lines below add this row to it just as they
        // do for each later row.
        if (!inBand)
            bands.push_back({ y, y, left, right, 0 });
        InkBand &band = bands.back();
        band.bottom = y;
        band.left = std::min(band.left, left);
        band.right = std::max(band.right, right);
        band.ink += ink;
        inBand = true;
    }
    return bands;
}

} // namespace

void TestLumivaneForm::boldLineDrawnBold()
{
    // Tall and wide enough to show the whole page without scroll bars in the way of the text.
    form->resize(900, 600);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    HtmlView *view = ui->EmbeddedWB1->view();
    // The page must be loaded before the picture is taken, or there would be no text in it to
    // measure.
    QTRY_VERIFY(!view->hasPendingLoad());
    // Only the text: the page's left 600 pixels, away from the rule's ends and the bars.
    const QImage page = view->viewport()->grab().toImage().copy(0, 0, 600, 260);

    // Keeps the bands high enough to be text, in their order from top to bottom, so that an index
    // stands for a line of the page.
    std::vector<InkBand> lines;
    for (const InkBand &band : inkBands(page))
        if (band.height() >= 5) // the rule is thinner than any line of text
            lines.push_back(band);
    // "Scrollbar Preview Text" in bold, the italic line, four lines and the table's cell.
    QCOMPARE(lines.size(), std::size_t(7));
    // The same face and size, regular and bold: bold stems are about twice as thick, so the
    // bold line holds far more ink per pixel of its width. A face that is bold in name only
    // holds about as much as the regular lines.
    const InkBand &bold = lines[0];
    for (std::size_t i = 2; i < 6; ++i) {
        const InkBand &regular = lines[i];
        // Letters of one size are needed: if a line were taller, its ink would grow without being
        // any bolder.
        QCOMPARE(regular.height(), lines[2].height());
        // A quarter more is well below the expected doubling, which leaves room for smoothing and
        // for different letters. At 4.0 for a regular line, the bold one needs more than 5.0.
        QVERIFY2(bold.inkPerWidth() > 1.25 * regular.inkPerWidth(),
                 qPrintable(QStringLiteral("bold %1, line %2: %3 ink per pixel of width")
                                .arg(bold.inkPerWidth())
                                .arg(i)
                                .arg(regular.inkPerWidth())));
    }
}

// Two paths that do not name a file from the root on. The relative one is the preview's own file
// name without its directory.
void TestLumivaneForm::paneSettingsAndRefusals_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("empty") << "";
    QTest::newRow("relative") << "~preview.html";
}

void TestLumivaneForm::paneSettingsAndRefusals()
{
    QFETCH(QString, path);
    TEmbeddedWB *pane = ui->EmbeddedWB1;
    // Images are the only kind of download that is switched on.
    QCOMPARE(pane->downloadOptions(), TEmbeddedWB::DLCTL_DLIMAGES);
    // The pane keeps its sunken 3-D border, and the page leaves the window's title alone.
    QCOMPARE(pane->view()->frameStyle(), QFrame::WinPanel | QFrame::Sunken);

    // Loads the page first. That brings in its title, which must not reach the window, and leaves
    // nothing pending for the last check.
    pane->view()->processPendingLoad();
    QCOMPARE(form->windowTitle(), "Orvalle Free Lumivane");
    try {
        pane->NavigateToFile(path.toStdString());
        QFAIL("the request was taken");
    } catch (const std::exception &error) {
        // The refusal comes as an exception, and it has to say something that can be shown to the
        // user.
        QVERIFY(QByteArray(error.what()).size() > 0);
    }
    // A refused path leaves no request behind that the event loop would carry out later.
    QVERIFY(!pane->view()->hasPendingLoad());
}

namespace {

// The text the form should hold for its current inputs, with or without the modern rules.
std::string expectedCode(const Controls &ui, bool modern, bool classic = false)
{
    // Builds the text from what the controls hold, without asking the window. A comparison with
    // styleCode() thus shows whether the window passes on each input, and the newest value of it.
    stylegen::StyleChoice choice;
    choice.typeIndex = ui.cboSBType->currentIndex();
    choice.scrollbar = ui.cpbScrollbarColor->SelectionColor();
    choice.arrow = ui.cpbArrowColor->SelectionColor();
    choice.border = ui.cpbBorderColor->SelectionColor();
    choice.background = ui.cpbBKGColor->SelectionColor();
    choice.shadow = ui.cpbShadowColor->SelectionColor();
    // The two flags come from the caller and not from the check boxes, so each test states which
    // rules it expects instead of repeating the window's state.
    choice.modern = modern;
    choice.classic = classic;
    return stylegen::styleText(choice, toolkit::desktopPalette());
}

} // namespace

void TestLumivaneForm::modernBoxAtStart()
{
    QCheckBox *box = ui->chkModernCSS;
    QCOMPARE(box->parentWidget(), ui->Panel1);
    // Same left edge as "Get Code" above it, at 248.
    QCOMPARE(box->geometry(), QRect(248, 76, 80, 17));
    QCOMPARE(box->text(), "Modern CSS");
    QVERIFY(!box->isChecked());
    QVERIFY(box->isEnabled());
    // The tip is where the user learns what the box adds; its short caption is also its accessible
    // name.
    QCOMPARE(box->toolTip(),
             "Also write the standard scrollbar-color rule that today's browsers apply");
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), "Modern CSS");
    // It stands clear of every other control of the panel.
    for (QWidget *other : ui->Panel1->findChildren<QWidget *>())
        if (other != box && other->parentWidget() == ui->Panel1)
            QVERIFY2(!other->geometry().intersects(box->geometry()),
                     qPrintable(other->objectName()));
    // Unchecked, the start is the classic one: no refresh but the first, 126 bytes.
    QCOMPARE(refreshes(), 0);
    // The same length as the text in initialState(): an unchecked box adds nothing to it.
    QCOMPARE(form->styleCode().size(), std::size_t(126));
}

void TestLumivaneForm::modernToggleRefreshesOnce_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("Basic") << 0;
    QTest::newRow("Flat") << 1;
    QTest::newRow("Shadow") << 2;
}

void TestLumivaneForm::modernToggleRefreshesOnce()
{
    QFETCH(int, type);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    if (type != 0)
        chooseType(type);
    // The text before the click, which the second click has to bring back exactly.
    const std::string classic = form->styleCode();
    const int refreshesBefore = refreshes();

    // A real mouse click, not a call, so the box must be visible and enabled at its place on the
    // panel.
    QTest::mouseClick(ui->chkModernCSS, Qt::LeftButton);
    QVERIFY(ui->chkModernCSS->isChecked());
    QCOMPARE(refreshes(), refreshesBefore + 1);
    QCOMPARE(form->styleCode(), expectedCode(*ui, true));
    // The modern rules are put in before the last 12 bytes and nothing ahead of them changes. For
    // Basic, the first 126 - 12 = 114 bytes are the same in both texts.
    QVERIFY(form->styleCode().starts_with(classic.substr(0, classic.size() - 12)));

    QTest::mouseClick(ui->chkModernCSS, Qt::LeftButton);
    QVERIFY(!ui->chkModernCSS->isChecked());
    QCOMPARE(refreshes(), refreshesBefore + 2);
    QCOMPARE(form->styleCode(), classic);
}

void TestLumivaneForm::modernBoxByKeyboard()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    ui->chkModernCSS->setFocus();
    // Space on the focused box counts as a click and has the full effect: one refresh, the new
    // text and the background picker enabled.
    QTest::keyClick(ui->chkModernCSS, Qt::Key_Space);
    QVERIFY(ui->chkModernCSS->isChecked());
    QCOMPARE(refreshes(), 1);
    QCOMPARE(form->styleCode(), expectedCode(*ui, true));
    QVERIFY(ui->cpbBKGColor->isEnabled());
}

void TestLumivaneForm::modernBoxFromProgramDoesNotRefresh()
{
    // setChecked() raises toggled() but never clicked(), so the program can set the box without
    // writing the file.
    ui->chkModernCSS->setChecked(true);
    ui->chkModernCSS->setChecked(false);
    QCOMPARE(refreshes(), 0);
}

// What the program itself changes, as building the window does, raises no refresh.
void TestLumivaneForm::programChangesDoNotRefresh()
{
    // Sets the type without activated(), and the pickers below without OnChange(), which are the
    // signals that stand for the user.
    ui->cboSBType->setCurrentIndex(2);
    for (auto *picker : pickers())
        picker->setSelectionColor(rgb(1, 2, 3));
    QCoreApplication::processEvents();
    QCOMPARE(refreshes(), 0);
}

// The background, fourth in each row, is on for all three types, because the modern rule writes it
// as the track's colour. The rest is as in the classic table.
void TestLumivaneForm::modernEnableTable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<bool>>("enabled");
    QTest::newRow("Basic") << 0 << QList<bool> { true, false, false, true, false };
    QTest::newRow("Flat") << 1 << QList<bool> { true, true, true, true, false };
    QTest::newRow("Shadow") << 2 << QList<bool> { true, true, true, true, true };
}

void TestLumivaneForm::modernEnableTable()
{
    QFETCH(int, type);
    QFETCH(QList<bool>, enabled);
    // Compares all five pickers and their labels, and makes sure that "Modern CSS" itself can
    // still be clicked to go back.
    const auto check = [&](const QList<bool> &expected) {
        for (std::size_t i = 0; i < 5; ++i) {
            QCOMPARE(pickers()[i]->isEnabled(), expected[int(i)]);
            QCOMPARE(labels()[i]->isEnabled(), expected[int(i)]);
        }
        QVERIFY(ui->chkModernCSS->isEnabled());
    };
    chooseType(type);
    ui->chkModernCSS->click(); // as the user's click: raises clicked()
    check(enabled);
    // A change of type while checked keeps the track input.
    chooseType(type == 2 ? 0 : 2);
    // Goes to another type and returns, so that the enabling is worked out again with the box
    // already checked.
    chooseType(type);
    check(enabled);
    // Unchecked again, the classic table is back.
    ui->chkModernCSS->click();
    QList<bool> classic = enabled;
    // Without the modern rule only Shadow enables the background. For Basic, { true, false, false,
    // true, false } becomes { true, false, false, false, false }.
    classic[3] = type == 2;
    check(classic);
    // With nothing selected there is no style element for the track to go in.
    ui->chkModernCSS->click();
    chooseType(-1);
    // Nothing selected wins over the checked box: the background is off as well.
    check({ false, false, false, false, false });
}

void TestLumivaneForm::modernBackgroundFeedsText()
{
    ui->chkModernCSS->click();
    const std::string before = form->styleCode();
    userPicks(ui->cpbBKGColor, rgb(0xFF, 0xFF, 0));
    userPicks(ui->cpbScrollbarColor, rgb(0xFF, 0, 0));
    // One refresh for the check box and one for each of the two colours.
    QCOMPARE(refreshes(), 3);
    QVERIFY(form->styleCode() != before);
    // The standard rule takes the thumb's colour first and the track's second, so the scrollbar
    // picker's red comes before the background's yellow.
    QVERIFY(form->styleCode().find("  scrollbar-color: #FF0000 #FFFF00;\r\n") != std::string::npos);
    // The older rule stays next to the new one and uses the same scrollbar colour.
    QVERIFY(form->styleCode().find("  scrollbar-base-color: #FF0000;\r\n") != std::string::npos);
    // Unchecked, the background input plays no part again.
    ui->chkModernCSS->click();
    const std::string classic = form->styleCode();
    userPicks(ui->cpbBKGColor, rgb(1, 2, 3));
    QCOMPARE(form->styleCode(), classic);
}

void TestLumivaneForm::modernPreviewFileBothWays_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("modernSize");
    QTest::addColumn<int>("classicSize");
    // The modern page's note is 12 bytes shorter than the Internet Explorer one.
    QTest::newRow("Basic") << 0 << 628 << 466;
    // Each type grows by the same 162 bytes: the modern rules add 174, as from 126 to 300 for
    // Basic, and the shorter note takes off 12.
    QTest::newRow("Flat") << 1 << 850 << 688;
    QTest::newRow("Shadow") << 2 << 850 << 688;
}

void TestLumivaneForm::modernPreviewFileBothWays()
{
    QFETCH(int, type);
    QFETCH(int, modernSize);
    QFETCH(int, classicSize);
    chooseType(type);
    // Kept so that the page after the second click can be compared with it byte for byte.
    const QByteArray classicBytes = previewBytes();
    QCOMPARE(classicBytes.size(), classicSize);

    ui->chkModernCSS->click();
    const QByteArray modern = previewBytes();
    QCOMPARE(modern.size(), modernSize);
    // The note under the heading follows the check box, so the expected page has to be built with
    // the matching one.
    QCOMPARE(modern,
             QByteArray::fromStdString(preview::BuildPreviewPage(expectedCode(*ui, true),
                                                                 preview::PageNote::TodaysBrowsers)
                                       + "\r\n"));
    QVERIFY(modern.contains("  html{\r\n  scrollbar-color: "));
    QVERIFY(modern.contains("<i>Scroll bar colours work in today's browsers</i>"));
    // The pane is asked for the new page.
    QVERIFY(ui->EmbeddedWB1->view()->hasPendingLoad());

    ui->chkModernCSS->click();
    // Unchecking brings back the old note too, not only the old rules.
    QCOMPARE(previewBytes(), classicBytes);
}

namespace {

// Presses "Get Code", reads the code window's text box and copies from it, then closes it.
// False when no code window opened.
bool readCodeWindow(QObject *owner, QPushButton *getCode, QByteArray &shown, QByteArray &copied)
{
    bool opened = false;
    // The code window is modal, so the click on "Get Code" does not return until it is closed. The
    // work in it has to be done from a timer, which goes on firing in the modal window's own event
    // loop.
    auto *poll = new QTimer(owner);
    // With an interval of 0 the timer fires whenever the event loop has nothing else to do, so the
    // window is found as soon as it is up.
    poll->setInterval(0);
    // Captures the caller's variables by reference, which holds because the timer is deleted
    // before this function returns.
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        // Null until a modal window opens, and of another type if something else did; the next
        // tick then looks again.
        auto *window = qobject_cast<TFrmRUDAROvivCopy *>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        // Stopped first: the click below can run events of its own, and another tick would read
        // and close the window a second time.
        poll->stop();
        opened = true;
        // The text box gives its lines with a bare LF, so CRLF is put back to compare with the
        // style text.
        shown = child<QPlainTextEdit>(window, "Memo1")
                    ->toPlainText()
                    .toLatin1()
                    .replace("\n", "\r\n");
        QTest::mouseClick(child<QPushButton>(window, "Button2"), Qt::LeftButton);
        // Read while the window is still open, straight after its copy button was pressed.
        copied = clipboardBytes();
        // Ends the modal loop, which lets the click on "Get Code" return.
        window->done(0);
    });
    poll->start();
    QTest::mouseClick(getCode, Qt::LeftButton);
    delete poll;
    return opened;
}

} // namespace

void TestLumivaneForm::modernCodeWindowShowsAndCopies()
{
    ui->chkModernCSS->click();
    userPicks(ui->cpbScrollbarColor, rgb(0xFF, 0, 0));
    userPicks(ui->cpbBKGColor, rgb(0xFF, 0xFF, 0));
    QByteArray shown;
    QByteArray copied;
    QVERIFY(readCodeWindow(this, ui->btnOk, shown, copied));
    const QByteArray expected = QByteArray::fromStdString(form->styleCode());
    // The 126 bytes of Basic and the 174 that "Modern CSS" adds.
    QCOMPARE(expected.size(), 300);
    // The text box keeps lines without their CR: line for line, it shows the text.
    QCOMPARE(shown, expected);
    // The clipboard is compared as it is, so the copy itself has to carry the CRLF line ends.
    QCOMPARE(copied, expected);
    QVERIFY(copied.contains("  scrollbar-color: #FF0000 #FFFF00;\r\n"));
}

void TestLumivaneForm::classicBoxAtStart()
{
    QCheckBox *box = ui->chkClassic3D;
    QCOMPARE(box->parentWidget(), ui->Panel1);
    // Directly below "Modern CSS", which ends at 76 + 17 = 93, and in the same column.
    QCOMPARE(box->geometry(), QRect(248, 96, 80, 17));
    QCOMPARE(box->text(), "Classic 3-D");
    QVERIFY(!box->isChecked());
    // Nothing to change until "Modern CSS" is checked.
    QVERIFY(!box->isEnabled());
    QVERIFY(box->toolTip().contains("3-D"));
    // The tip is repeated as the accessible description, so a screen reader's user hears what the
    // mouse user can read.
    QCOMPARE(box->accessibleDescription(), box->toolTip());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), "Classic 3-D");
    for (QWidget *other : ui->Panel1->findChildren<QWidget *>())
        if (other != box && other->parentWidget() == ui->Panel1)
            QVERIFY2(!other->geometry().intersects(box->geometry()),
                     qPrintable(other->objectName()));
    // Next after "Modern CSS" in the focus chain.
    QCOMPARE(ui->chkModernCSS->nextInFocusChain(), box);
    QCOMPARE(refreshes(), 0);
}

// Enabled only while "Modern CSS" is checked; a check left in it while "Modern CSS" is off
// changes no byte of the text or the page.
void TestLumivaneForm::classicBoxFollowsModern()
{
    // Shadow is used because it writes the most rules of its own, all of which must come back
    // unchanged.
    chooseType(2);
    const QByteArray classicPage = previewBytes();
    const std::string classicText = form->styleCode();
    ui->chkModernCSS->click();
    QVERIFY(ui->chkClassic3D->isEnabled());
    const QByteArray modernPage = previewBytes();
    ui->chkClassic3D->click();
    QVERIFY(ui->chkClassic3D->isChecked());
    // Shows that the second box has an effect on the page, without which the checks further down
    // would mean little.
    QVERIFY(previewBytes() != modernPage);

    ui->chkModernCSS->click();
    QVERIFY(!ui->chkClassic3D->isEnabled());
    // Disabled but still checked: the choice is kept for later and must have no effect until then.
    QVERIFY(ui->chkClassic3D->isChecked());
    QCOMPARE(form->styleCode(), classicText);
    QCOMPARE(previewBytes(), classicPage);
    // A type change while off keeps it off.
    chooseType(0);
    chooseType(2);
    QVERIFY(!ui->chkClassic3D->isEnabled());
    QCOMPARE(previewBytes(), classicPage);

    // Back on, the 3-D text returns.
    ui->chkModernCSS->click();
    QVERIFY(ui->chkClassic3D->isEnabled());
    // The kept check takes effect again with the one click on "Modern CSS", without touching
    // "Classic 3-D".
    QCOMPARE(form->styleCode(), expectedCode(*ui, true, true));
}

void TestLumivaneForm::classicToggleRefreshesOnce_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("Basic") << 0;
    QTest::newRow("Flat") << 1;
    QTest::newRow("Shadow") << 2;
}

// Turns the 3-D rules on and off with the mouse while "Modern CSS" stays checked. Each click is
// one refresh, and the second must restore the plain modern text and page.
void TestLumivaneForm::classicToggleRefreshesOnce()
{
    QFETCH(int, type);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    chooseType(type);
    ui->chkModernCSS->click();
    const std::string modern = form->styleCode();
    const QByteArray modernPage = previewBytes();
    // The type and "Modern CSS" have each caused a refresh, so counting starts after them.
    const int refreshesBefore = refreshes();

    QTest::mouseClick(ui->chkClassic3D, Qt::LeftButton);
    QVERIFY(ui->chkClassic3D->isChecked());
    QCOMPARE(refreshes(), refreshesBefore + 1);
    QCOMPARE(form->styleCode(), expectedCode(*ui, true, true));
    // The note for today's browsers stays, since it depends on "Modern CSS" and not on the 3-D
    // rules.
    QCOMPARE(previewBytes(),
             QByteArray::fromStdString(
                 preview::BuildPreviewPage(form->styleCode(), preview::PageNote::TodaysBrowsers)
                 + "\r\n"));
    QVERIFY(ui->EmbeddedWB1->view()->hasPendingLoad());

    QTest::mouseClick(ui->chkClassic3D, Qt::LeftButton);
    QVERIFY(!ui->chkClassic3D->isChecked());
    QCOMPARE(refreshes(), refreshesBefore + 2);
    QCOMPARE(form->styleCode(), modern);
    QCOMPARE(previewBytes(), modernPage);
}

// With both boxes the pane draws the classic bar (the rule for engines without the WebKit
// pseudo-elements is not for it); with "Modern CSS" alone, the standard one.
void TestLumivaneForm::classicPaneKeepsTheClassicBar()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    HtmlView *view = ui->EmbeddedWB1->view();
    // Red for the scrollbar and yellow for the background, two colours far enough apart to tell
    // which part of the bar a pixel belongs to.
    userPicks(ui->cpbScrollbarColor, rgb(0xFF, 0, 0));
    userPicks(ui->cpbBKGColor, rgb(0xFF, 0xFF, 0));
    // Brings the pane up to date and samples three pixels on the diagonal of the bar's upper
    // button: its corner, the pixel next to it and its last one. Events are run before the load
    // and again after it, so that the new bar is laid out by the time it is grabbed.
    const auto upButtonCorners = [view] {
        QCoreApplication::processEvents();
        view->processPendingLoad();
        QCoreApplication::processEvents();
        const QImage bar = view->verticalScrollBar()->grab().toImage();
        const int dpr = int(bar.devicePixelRatio());
        // The button's last pixel: the classic bar is 16 px thick, the standard one 15.
        const int last = bar.width() - dpr;
        return QList<QColor> { bar.pixelColor(0, 0), bar.pixelColor(dpr, dpr),
                               bar.pixelColor(last, last) };
    };
    ui->chkModernCSS->click();
    const QColor yellow(0xFF, 0xFF, 0);
    // The standard bar has no 3-D edges here: all three pixels have the track's colour.
    QCOMPARE(upButtonCorners(), QList<QColor>({ yellow, yellow, yellow }));
    ui->chkClassic3D->click();
    // The base colour's 3-D light, highlight and dark shadow.
    QCOMPARE(upButtonCorners(),
             QList<QColor>({ QColor(0xFF, 0, 0), QColor(0xFF, 0x80, 0x80), QColor(0x4D, 0, 0) }));
    // The view reads its face colour from the classic rule, so it is the red of the scrollbar
    // picker.
    QCOMPARE(view->scrollbarColors().face, QColor(0xFF, 0, 0));
}

void TestLumivaneForm::classicCodeWindowCopiesTheFileText()
{
    chooseType(2);
    ui->chkModernCSS->click();
    ui->chkClassic3D->click();
    QByteArray shown;
    QByteArray copied;
    QVERIFY(readCodeWindow(this, ui->btnOk, shown, copied));
    const QByteArray expected = QByteArray::fromStdString(form->styleCode());
    // Fixes the expected text independently first; window, clipboard and file are then all
    // measured against the same bytes.
    QCOMPARE(expected, QByteArray::fromStdString(expectedCode(*ui, true, true)));
    QCOMPARE(shown, expected);
    QCOMPARE(copied, expected);
    // The page holds the copied text in one piece, so what the user pastes is what the preview
    // shows.
    QVERIFY(previewBytes().contains(expected));
}

QTEST_MAIN(TestLumivaneForm)
#include "tst_app.moc"
