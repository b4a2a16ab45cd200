#include "LumivaneForm.h"
#include "StyleCode.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <memory>

using toolkit::rgb;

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

private:
    std::array<TColorPickerButton *, 5> pickers() const;
    std::array<QLabel *, 5> labels() const;
    void chooseType(int index);
    void userPicks(TColorPickerButton *picker, TColor colour);

    std::unique_ptr<TfrmLumivane> form;
};

std::array<TColorPickerButton *, 5> TestLumivaneForm::pickers() const
{
    return {form->cpbScrollbarColor, form->cpbArrowColor, form->cpbBorderColor, form->cpbBKGColor,
            form->cpbShadowColor};
}

std::array<QLabel *, 5> TestLumivaneForm::labels() const
{
    return {form->lblScrollbarColor, form->lblArrowColor, form->lblBorderColor, form->lblBKGColor,
            form->lblShadowColor};
}

// As the user does it: the list's activated() signal, which a programmatic change never raises.
void TestLumivaneForm::chooseType(int index)
{
    form->cboSBType->setCurrentIndex(index);
    emit form->cboSBType->activated(index);
}

// Stands for an accepted choice in the drop-down: the picker stores it, then reports it.
void TestLumivaneForm::userPicks(TColorPickerButton *picker, TColor colour)
{
    picker->setSelectionColor(colour);
    emit picker->OnChange();
}

void TestLumivaneForm::init()
{
    form = std::make_unique<TfrmLumivane>();
}

void TestLumivaneForm::cleanup()
{
    form.reset();
}

void TestLumivaneForm::initialState()
{
    QCOMPARE(form->cboSBType->currentIndex(), 0);
    QCOMPARE(form->cboSBType->currentText(), "Basic");
    QCOMPARE(form->cboSBType->count(), 3);
    QCOMPARE(form->cboSBType->itemText(2), "Shadow");
    QCOMPARE(form->windowTitle(), "Orvalle Free Lumivane");
    QCOMPARE(form->btnOk->text(), "Get Code");
    QCOMPARE(form->btnClose->text(), "Close");

    // Only the refresh of the create handler ran: the initial colours raised no change.
    QCOMPARE(form->refreshCount(), 1);
    QCOMPARE(form->styleCode(), stylegen::BuildStyleCode(0, toolkit::clBtnFace, 0, 0));
    QCOMPARE(form->styleCode().size(), std::size_t(126));

    const std::array<TColor, 5> initial{toolkit::clBtnFace, toolkit::clBlack, toolkit::clBtnShadow,
                                        toolkit::clScrollBar, toolkit::clBtnShadow};
    const std::array<const char *, 5> captions{"Scrollbar Color", "Arrow Color", "Border Color",
                                               "Background Color", "Shadow Color"};
    for (std::size_t i = 0; i < 5; ++i) {
        QCOMPARE(pickers()[i]->SelectionColor(), initial[i]);
        QCOMPARE(labels()[i]->text(), captions[i]);
        QCOMPARE(pickers()[i]->isEnabled(), i == 0);
        QCOMPARE(labels()[i]->isEnabled(), i == 0);
        QCOMPARE(pickers()[i]->CustomText(), "More Colors");
        QCOMPARE(pickers()[i]->PopupSpacing(), 8);
        QVERIFY(!pickers()[i]->ShowSystemColors());
        QVERIFY(pickers()[i]->DefaultText().isEmpty());
    }
}

void TestLumivaneForm::enableTable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<bool>>("enabled");
    QTest::newRow("nothing selected") << -1 << QList<bool>{false, false, false, false, false};
    QTest::newRow("Basic") << 0 << QList<bool>{true, false, false, false, false};
    QTest::newRow("Flat") << 1 << QList<bool>{true, true, true, false, false};
    QTest::newRow("Shadow") << 2 << QList<bool>{true, true, true, true, true};
}

void TestLumivaneForm::enableTable()
{
    QFETCH(int, type);
    QFETCH(QList<bool>, enabled);
    // From a state that differs from every row.
    form->EnableColorControls(type == 2 ? -1 : 2);
    form->EnableColorControls(type);
    for (std::size_t i = 0; i < 5; ++i) {
        QCOMPARE(pickers()[i]->isEnabled(), enabled[int(i)]);
        QCOMPARE(labels()[i]->isEnabled(), enabled[int(i)]);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{form->lblSBType, form->cboSBType,
                                                       form->btnOk, form->btnClose})
        QVERIFY(w->isEnabled());
}

void TestLumivaneForm::typeChangeByKeyboardRefreshesOnce_data()
{
    QTest::addColumn<int>("downPresses");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("enabledInputs");
    QTest::newRow("Flat") << 1 << 1 << 3;
    QTest::newRow("Shadow") << 2 << 2 << 5;
}

void TestLumivaneForm::typeChangeByKeyboardRefreshesOnce()
{
    QFETCH(int, downPresses);
    QFETCH(int, type);
    QFETCH(int, enabledInputs);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->cboSBType->setFocus();
    for (int i = 0; i < downPresses; ++i)
        QTest::keyClick(form->cboSBType, Qt::Key_Down);
    QCOMPARE(form->cboSBType->currentIndex(), type);
    QCOMPARE(form->refreshCount(), 1 + downPresses);
    int enabled = 0;
    for (auto *picker : pickers())
        enabled += picker->isEnabled();
    QCOMPARE(enabled, enabledInputs);
    QCOMPARE(form->styleCode(),
             stylegen::BuildStyleCode(type, toolkit::clBtnFace, 0, toolkit::clBtnShadow));
}

void TestLumivaneForm::everyPickerChangeRefreshesOnce_data()
{
    QTest::addColumn<int>("picker");
    QTest::addColumn<bool>("textChanges");
    QTest::newRow("scrollbar") << 0 << true;
    QTest::newRow("arrow") << 1 << true;
    QTest::newRow("border") << 2 << true;
    QTest::newRow("background: refresh, same text") << 3 << false;
    QTest::newRow("shadow: refresh, same text") << 4 << false;
}

void TestLumivaneForm::everyPickerChangeRefreshesOnce()
{
    QFETCH(int, picker);
    QFETCH(bool, textChanges);
    chooseType(2);
    const std::string before = form->styleCode();
    const int refreshes = form->refreshCount();

    userPicks(pickers()[std::size_t(picker)], rgb(0x33, 0x66, 0x99));
    QCOMPARE(form->refreshCount(), refreshes + 1);
    QCOMPARE(form->styleCode() != before, textChanges);
    QCOMPARE(form->styleCode(),
             stylegen::BuildStyleCode(2, form->cpbScrollbarColor->SelectionColor(),
                                      form->cpbArrowColor->SelectionColor(),
                                      form->cpbBorderColor->SelectionColor()));
}

void TestLumivaneForm::basicIgnoresArrowAndBorder()
{
    const std::string basic = form->styleCode();
    userPicks(form->cpbArrowColor, rgb(1, 2, 3));
    userPicks(form->cpbBorderColor, rgb(4, 5, 6));
    QCOMPARE(form->refreshCount(), 3);
    QCOMPARE(form->styleCode(), basic);
}

void TestLumivaneForm::typeRoundTripKeepsColours()
{
    chooseType(2);
    const std::array<TColor, 5> chosen{rgb(1, 0, 0), rgb(2, 0, 0), rgb(3, 0, 0), rgb(4, 0, 0),
                                       rgb(5, 0, 0)};
    for (std::size_t i = 0; i < 5; ++i)
        userPicks(pickers()[i], chosen[i]);
    const std::string shadow = form->styleCode();

    chooseType(0);
    QVERIFY(form->styleCode().find("scrollbar-arrow-color") == std::string::npos);
    QCOMPARE(form->styleCode().size(), std::size_t(126));
    chooseType(2);
    for (std::size_t i = 0; i < 5; ++i)
        QCOMPARE(pickers()[i]->SelectionColor(), chosen[i]);
    QCOMPARE(form->styleCode(), shadow);
}

void TestLumivaneForm::systemColoursFollowPalette()
{
    const QPalette original = QApplication::palette();
    QPalette palette = original;
    palette.setColor(QPalette::Button, QColor(0xD4, 0xD0, 0xC8));
    QApplication::setPalette(palette);
    chooseType(0);
    QVERIFY(form->styleCode().find("  scrollbar-base-color: #D4D0C8;\r\n") != std::string::npos);
    // Once the user picks a colour, the palette no longer matters.
    userPicks(form->cpbScrollbarColor, rgb(0x10, 0x20, 0x30));
    palette.setColor(QPalette::Button, QColor(0, 0, 0));
    QApplication::setPalette(palette);
    chooseType(0);
    QVERIFY(form->styleCode().find("  scrollbar-base-color: #102030;\r\n") != std::string::npos);
    QApplication::setPalette(original);
}

void TestLumivaneForm::sizesAndResize()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->size(), QSize(342, 292));
    QCOMPARE(form->minimumSize(), QSize(342, 285));
    QCOMPARE(form->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(form->Panel1->geometry(), QRect(8, 8, 326, 179));
    QCOMPARE(form->EmbeddedWB1->geometry(), QRect(8, 187, 326, 97));
    QCOMPARE(form->cboSBType->geometry(), QRect(94, 10, 145, 21));
    QCOMPARE(form->btnOk->geometry(), QRect(248, 10, 75, 25));
    QCOMPARE(form->cpbShadowColor->geometry(), QRect(110, 150, 128, 17));

    QList<QRect> inputs;
    for (QWidget *child : form->Panel1->findChildren<QWidget *>())
        inputs << child->geometry();

    form->resize(600, 500);
    QTRY_COMPARE(form->EmbeddedWB1->geometry(), QRect(8, 187, 584, 305));
    QCOMPARE(form->Panel1->geometry(), QRect(8, 8, 584, 179));
    QList<QRect> after;
    for (QWidget *child : form->Panel1->findChildren<QWidget *>())
        after << child->geometry();
    QCOMPARE(after, inputs);
}

void TestLumivaneForm::focusOrder()
{
    QList<QWidget *> chain;
    QWidget *w = form->EmbeddedWB1;
    for (int i = 0; i < 4; ++i) {
        chain << w;
        do
            w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus || !w->isEnabled());
    }
    QCOMPARE(chain, (QList<QWidget *>{form->EmbeddedWB1, form->cboSBType, form->btnOk,
                                      form->btnClose}));
    for (auto *picker : pickers())
        QCOMPARE(picker->focusPolicy(), Qt::NoFocus);
    for (auto *label : labels())
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    // No default button: Enter presses a button only while it has the focus.
    QVERIFY(!form->btnOk->isDefault());
    QVERIFY(!form->btnClose->isDefault());
}

void TestLumivaneForm::closeButtonCloses()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseClick(form->btnClose, Qt::LeftButton);
    QVERIFY(!form->isVisible());
}

QTEST_MAIN(TestLumivaneForm)
#include "tst_app.moc"
