// SPDX-License-Identifier: MIT
#include "TestHelpers.h"
#include "app/ChoiceStore.h"
#include "app/LumivaneForm.h"
#include "app/ModernOptionsForm.h"
#include "colorpicker/ColorPickerButton.h"
#include "stylegen/StyleCode.h"
#include "toolkit/Colors.h"
#include "toolkit/Errors.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <map>

#include <memory>
#include <sys/stat.h>

using testhelpers::child;
using toolkit::rgb;

// The "Options..." button and the "Modern CSS Options" tool window: how they open and close,
// what their changes write, the contrast lines, and the choice remembered between starts.
class TestOptionsWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buttonBelowClassic3D();
    void buttonFollowsModern();
    void buttonNextAfterClassic3DInTabOrder();
    void oneWindowRaisedBySecondClick();
    void escapeCloses();
    void closesWithTheMainWindow();
    void closesWhenModernIsUnchecked();
    void optionReachesTextAndPage_data();
    void optionReachesTextAndPage();
    void programValuesRaiseNoRefresh();
    void radiusDisabledWithClassic3D();
    void classNameRefusedInPlace_data();
    void classNameRefusedInPlace();
    void classNameByKeyboard();
    void contrastLines_data();
    void contrastLines();
    void stateColourContrastLines();
    void rememberedChoiceSurvivesRestart();
    void unrememberedChoiceIsNotStored();
    void damagedStoreFallsBackFieldByField();
    void storeThatCannotBeWrittenIsReported();
    void changeLeavesTheWriteForLater();
    void pendingChoiceWrittenAtTheEnd_data();
    void pendingChoiceWrittenAtTheEnd();
    void oldNumberedStoreReadThenWrittenByName();
    void resetReturnsDefaults();
    void controlsAreNamed_data();
    void controlsAreNamed();

private:
    void newForm();
    TfrmModernOptions *openOptions();
    // Finds a control inside the options window, so openOptions() has to come first: until then
    // window() is null.
    template<typename T> T *option(const char *name) const { return child<T>(window(), name); }
    TfrmModernOptions *window() const;
    QString settingsFile() const;
    QByteArray storedBytes() const;
    int refreshes() const { return refreshCount; }
    QByteArray previewBytes() const;
    static void userPicks(TColorPickerButton *picker, TColor colour);

    // Declared before form, so that even without cleanup() the form is destroyed first, while its
    // directory still exists.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TfrmLumivane> form;
    int refreshCount = 0; // since the window was made, the one at construction not counted
};

// Runs before each test, and again before each row of a test with data. The form is made last
// because its constructor already reads the remembered choice, so the directory and the variable
// that lead to it must be set by then.
void TestOptionsWindow::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // The remembered choice goes to this test's own directory, never to the user's settings.
    qputenv("XDG_CONFIG_HOME", dir->filePath("config").toLocal8Bit());
    newForm();
}

void TestOptionsWindow::cleanup()
{
    // The form goes before the directory, since its destruction may still write a pending choice
    // there.
    form.reset();
    toolkit::setMessageBoxHook({});
    dir.reset();
}

// A new main window over the same directories: a restart, as far as the choice is concerned.
void TestOptionsWindow::newForm()
{
    // The old form is destroyed before the new one is built. With the assignment below alone, the
    // new form would be constructed first and would read the store before the old one had written
    // its pending choice.
    form.reset();
    // The form takes the directory with its closing slash, which QTemporaryDir::path() leaves out.
    form = std::make_unique<TfrmLumivane>(dir->path().toStdString() + '/');
    // The connection is made only after the construction, so the refresh done there is never seen.
    // Later ones add 1 at the Generated step and 0 at other steps, which counts a refresh once
    // however many steps it reports.
    refreshCount = 0;
    // Every refresh reports its first step.
    connect(form.get(), &TfrmLumivane::refreshStepDone, this,
            [this](auto step) { refreshCount += step == TfrmLumivane::RefreshStep::Generated; });
}

TfrmModernOptions *TestOptionsWindow::window() const
{
    // Searches the form's children by type. The result is null until the first click has made the
    // window; a closed window is only hidden, so it is still found.
    return form->findChild<TfrmModernOptions *>();
}

// "Modern CSS" checked if need be, then "Options..." clicked.
TfrmModernOptions *TestOptionsWindow::openOptions()
{
    auto *modern = child<QCheckBox>(form.get(), "chkModernCSS");
    // click() toggles, so an unconditional one would uncheck the box on a second call, and that
    // closes the window and disables the button.
    if (!modern->isChecked())
        modern->click();
    QTest::mouseClick(child<QPushButton>(form.get(), "btnOptions"), Qt::LeftButton);
    return window();
}

QString TestOptionsWindow::settingsFile() const
{
    // Worked out anew at each call, because dir is another directory in each test.
    return dir->filePath("config/" + QCoreApplication::applicationName() + "/choices.ini");
}

QByteArray TestOptionsWindow::storedBytes() const
{
    QFile file(settingsFile());
    // A missing file and an empty one both give an empty array. Tests that care about the
    // difference ask QFile::exists() instead.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray TestOptionsWindow::previewBytes() const
{
    // Reads the page from the disk, not from the form's memory, so a check on it also proves that
    // the refresh has written the file.
    QFile file(QString::fromStdString(form->previewPath()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An accepted choice in a picker's drop-down: stored, then reported.
void TestOptionsWindow::userPicks(TColorPickerButton *picker, TColor colour)
{
    // The colour is set before the signal because OnChange carries no value: whoever hears it has
    // to ask the picker. Setting the colour causes no refresh by itself, as the counts in
    // optionReachesTextAndPage() show.
    picker->setSelectionColor(colour);
    emit picker->OnChange();
}

void TestOptionsWindow::buttonBelowClassic3D()
{
    auto *button = child<QPushButton>(form.get(), "btnOptions");
    auto *panel = child<QWidget>(form.get(), "Panel1");
    QCOMPARE(button->parentWidget(), panel);
    // Relative to the panel, the button covers x 248 to 322 and y 120 to 142.
    QCOMPARE(button->geometry(), QRect(248, 120, 75, 23));
    QCOMPARE(button->text(), "Options...");
    QVERIFY(!button->isEnabled());
    // findChildren() also returns widgets nested deeper. Only direct children of the panel are
    // compared, since geometry() is relative to a widget's own parent and the rectangles would
    // otherwise be in different coordinates.
    for (QWidget *other : panel->findChildren<QWidget *>())
        if (other != button && other->parentWidget() == panel)
            QVERIFY2(!other->geometry().intersects(button->geometry()),
                     qPrintable(other->objectName()));
    // No window until it is asked for.
    QVERIFY(!window());
}

void TestOptionsWindow::buttonFollowsModern()
{
    auto *button = child<QPushButton>(form.get(), "btnOptions");
    auto *modern = child<QCheckBox>(form.get(), "chkModernCSS");
    modern->click();
    QVERIFY(button->isEnabled());
    // A change of type keeps it.
    testhelpers::chooseType(child<QComboBox>(form.get(), "cboSBType"), 2);
    QVERIFY(button->isEnabled());
    modern->click();
    QVERIFY(!button->isEnabled());
    // A disabled button ignores the click, so no window may come of it. openOptions() would not do
    // here: it would check the box again first.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!window());
}

void TestOptionsWindow::buttonNextAfterClassic3DInTabOrder()
{
    form->show();
    // Focus moves only within an active window, so the keys below would go astray without this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // The button has to be enabled before Tab is pressed, because Tab passes over disabled
    // widgets.
    child<QCheckBox>(form.get(), "chkModernCSS")->click();
    auto *classic = child<QCheckBox>(form.get(), "chkClassic3D");
    auto *button = child<QPushButton>(form.get(), "btnOptions");
    // Checks the chain itself, then the key: the first shows the order as set up, the second that
    // Tab really follows it.
    QCOMPARE(classic->nextInFocusChain(), button);
    classic->setFocus();
    QTest::keyClick(classic, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
    // Space on it opens the window, as a click does.
    QTest::keyClick(button, Qt::Key_Space);
    QVERIFY(window());
    QVERIFY(window()->isVisible());
}

void TestOptionsWindow::oneWindowRaisedBySecondClick()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    TfrmModernOptions *first = openOptions();
    QVERIFY(first);
    // The window has to be on screen before its frame is measured further down; until then the
    // size of its decoration is not known.
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QCOMPARE(first->windowTitle(), "Modern CSS Options");
    QVERIFY(first->windowFlags().testFlag(Qt::Tool));
    QVERIFY(!first->isModal());
    QCOMPARE(first->parentWidget(), form.get());
    // Beside the main window, not over it.
    QVERIFY(!first->frameGeometry().intersects(form->frameGeometry()));
    // Frames are compared, title bars included, so the two windows line up at their outer top
    // edges.
    QCOMPARE(first->frameGeometry().top(), form->frameGeometry().top());

    // Hidden under another window, a second click brings the same one forward.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // "Modern CSS" is checked already, so this call only clicks the button, and the same pointer
    // must come back.
    QCOMPARE(openOptions(), first);
    // The pointer alone would not show a second window left beside the first, so the form's
    // children are counted as well.
    QCOMPARE(form->findChildren<TfrmModernOptions *>().size(), 1);
    QVERIFY(QTest::qWaitForWindowActive(first));
    // Closed and opened again, still the one window.
    first->close();
    // close() hides the window without deleting it, so the pointer in first stays valid and its
    // controls keep their values.
    QCOMPARE(openOptions(), first);
    QVERIFY(first->isVisible());
    QCOMPARE(form->findChildren<TfrmModernOptions *>().size(), 1);
}

void TestOptionsWindow::escapeCloses()
{
    form->show();
    TfrmModernOptions *options = openOptions();
    QVERIFY(QTest::qWaitForWindowActive(options));
    const int before = refreshes();
    // The key goes to a control, not to the window, so Escape must also work while the combo box
    // has the focus.
    QTest::keyClick(option<QComboBox>("cboWidth"), Qt::Key_Escape);
    QVERIFY(!options->isVisible());
    QVERIFY(form->isVisible());
    // Closing changes no option, so the page is not generated again.
    QCOMPARE(refreshes(), before);
}

void TestOptionsWindow::closesWithTheMainWindow()
{
    form->show();
    TfrmModernOptions *options = openOptions();
    QVERIFY(QTest::qWaitForWindowExposed(options));
    // The main window's own close button is used, so the path a user takes is tested, not a bare
    // call of close().
    QTest::mouseClick(child<QPushButton>(form.get(), "btnClose"), Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QVERIFY(!options->isVisible());
}

void TestOptionsWindow::closesWhenModernIsUnchecked()
{
    form->show();
    TfrmModernOptions *options = openOptions();
    QVERIFY(QTest::qWaitForWindowExposed(options));
    // The window sets options that only modern CSS has, so it must not stay open once they no
    // longer apply.
    child<QCheckBox>(form.get(), "chkModernCSS")->click();
    QVERIFY(!options->isVisible());
}

// Each row is one user action in the window; the text must become the generator's own for the
// resulting options, the page must carry it, and one refresh must have run per action.
void TestOptionsWindow::optionReachesTextAndPage_data()
{
    // The action is a word that the test turns into clicks or keys, at times followed by a number:
    // an index for "width" and "scope", a count of key presses for "radius".
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("actions");
    // A row names only the fields its action changes. The others keep the defaults of
    // ModernOptions, so a side effect on one of them fails the comparison too.
    QTest::addColumn<stylegen::ModernOptions>("expected");
    QTest::addColumn<QByteArray>("written");

    using stylegen::BarWidth;
    using stylegen::Scope;
    QTest::newRow("Thin") << "width 1" << 1 << stylegen::ModernOptions { .width = BarWidth::Thin }
                          << QByteArray("scrollbar-width: thin;");
    QTest::newRow("None") << "width 2" << 1 << stylegen::ModernOptions { .width = BarWidth::None }
                          << QByteArray("scrollbar-width: none;");
    // Three presses of Up make three changes and so three refreshes.
    QTest::newRow("radius 3") << "radius 3" << 3 << stylegen::ModernOptions { .thumbRadius = 3 }
                              << QByteArray("border-radius: 3px;");
    // Two refreshes: one when "Automatic" is unchecked, one when the colour is picked.
    QTest::newRow("hover") << "hover" << 2
                           << stylegen::ModernOptions { .hover = rgb(0x12, 0x34, 0x56) }
                           << QByteArray(":hover{background: #123456;}");
    QTest::newRow("pressed") << "pressed" << 2
                             << stylegen::ModernOptions { .pressed = rgb(0x12, 0x34, 0x56) }
                             << QByteArray(":active{background: #123456;}");
    // The two spaces before the star matter: "  html *{" has only one there and would not match.
    QTest::newRow("every element")
        << "scope 1" << 1 << stylegen::ModernOptions { .scope = Scope::All } << QByteArray("  *{");
    QTest::newRow("the page's own bars only")
        << "scope 3" << 1 << stylegen::ModernOptions { .scope = Scope::Viewport }
        << QByteArray("  html *{\r\n  scrollbar-color: auto;");
    // One refresh for the radio button and one for each of the six characters of "my-bar", since
    // every beginning of it, from "m" to "my-ba", is itself a usable name.
    QTest::newRow("class") << "class"
                           << 1
            + 6 << stylegen::ModernOptions { .scope = Scope::Class, .className = "my-bar" }
                           << QByteArray("  .my-bar{");
}

void TestOptionsWindow::optionReachesTextAndPage()
{
    QFETCH(QString, action);
    QFETCH(int, actions);
    QFETCH(stylegen::ModernOptions, expected);
    QFETCH(QByteArray, written);

    form->show();
    openOptions();
    const std::string before = form->styleCode();
    // The expected words must be absent beforehand. Otherwise finding them afterwards would say
    // nothing about the action.
    QVERIFY(!QByteArray::fromStdString(before).contains(written));
    const int refreshesBefore = refreshes();

    const QStringList words = action.split(' ');
    if (words[0] == "width") {
        testhelpers::chooseType(option<QComboBox>("cboWidth"), words[1].toInt());
    } else if (words[0] == "radius") {
        auto *radius = option<QSpinBox>("spnThumbRadius");
        for (int i = 0; i < words[1].toInt(); ++i)
            QTest::keyClick(radius, Qt::Key_Up);
    } else if (words[0] == "hover" || words[0] == "pressed") {
        const QByteArray state = words[0] == "hover" ? "Hover" : "Pressed";
        // The picker is disabled while "Automatic" is checked, so the box is unchecked before the
        // colour is picked, in the order a user would have to follow.
        option<QCheckBox>("chk" + state + "Automatic")->click();
        userPicks(option<TColorPickerButton>("cpb" + state + "Color"), rgb(0x12, 0x34, 0x56));
    } else if (words[0] == "scope") {
        const std::map<QString, const char *> buttons { { "1", "rbScopeAll" },
                                                        { "2", "rbScopeClass" },
                                                        { "3", "rbScopeViewport" } };
        option<QRadioButton>(buttons.at(words[1]))->click();
    } else if (words[0] == "class") {
        option<QRadioButton>("rbScopeClass")->click();
        QTest::keyClicks(option<QLineEdit>("edtClassName"), "my-bar");
    }

    // An exact count catches a change that is missed as well as one that is reported twice.
    QCOMPARE(refreshes(), refreshesBefore + actions);
    QCOMPARE(window()->options(), expected);
    stylegen::StyleChoice choice;
    choice.modern = true;
    choice.options = expected;
    // The expected text comes from the generator itself, given the expected options and the same
    // palette. This checks how the window is wired to the generator; the row's written fragment
    // checks what the generator says.
    QCOMPARE(form->styleCode(), stylegen::styleText(choice, toolkit::desktopPalette()));
    QVERIFY2(QByteArray::fromStdString(form->styleCode()).contains(written),
             form->styleCode().c_str());
    // No event loop runs between the action and this line, so the page must be on the disk by the
    // time the control's signal returns.
    QVERIFY(previewBytes().contains(written));
}

void TestOptionsWindow::programValuesRaiseNoRefresh()
{
    TfrmModernOptions *options = openOptions();
    // The spy starts after the opening, so it hears only what the two setters below cause.
    QSignalSpy changes(options, &TfrmModernOptions::optionsChanged);
    options->setOptions({ .width = stylegen::BarWidth::Thin,
                          .thumbRadius = 5,
                          .hover = rgb(1, 2, 3),
                          .scope = stylegen::Scope::Class,
                          .className = "x" });
    options->setMainChoice(rgb(0, 0, 0), rgb(255, 255, 255), true);
    // Shows that the values did reach the controls. Without this, a setter that did nothing would
    // pass the check for no signals.
    QCOMPARE(option<QSpinBox>("spnThumbRadius")->value(), 5);
    QCOMPARE(changes.count(), 0);
}

void TestOptionsWindow::radiusDisabledWithClassic3D()
{
    openOptions();
    auto *radius = option<QSpinBox>("spnThumbRadius");
    auto *classic = child<QCheckBox>(form.get(), "chkClassic3D");
    QVERIFY(radius->isEnabled());
    // Clicked in the main window while the options are open, so the state has to travel from one
    // window to the other at once.
    classic->click();
    QVERIFY(!radius->isEnabled());
    QVERIFY(!option<QLabel>("lblThumbRadius")->isEnabled());
    classic->click();
    QVERIFY(radius->isEnabled());

    // Opened while "Classic 3-D" is checked, it starts disabled.
    classic->click();
    window()->close();
    // Closing only hides the window, and the hidden one has followed the box all along. Deleting
    // it takes it out of the form's children, so openOptions() has to get a new one, which must
    // take its first state from the box.
    delete window();
    openOptions();
    QVERIFY(!option<QSpinBox>("spnThumbRadius")->isEnabled());
}

// Typed key by key into the field: what it shows, and the name the text is written with.
void TestOptionsWindow::classNameRefusedInPlace_data()
{
    // The columns differ when characters are refused, typed against shown, or when the field holds
    // half a name, shown against used.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("used");
    QTest::addColumn<bool>("marked");

    const auto row
        = [](const char *name, const QString &typed, const QString &shown, const QString &used,
             bool marked) { QTest::newRow(name) << typed << shown << used << marked; };
    row("a name", "bars_1", "bars_1", "bars_1", false);
    row("a space refused", "my bars", "mybars", "mybars", false);
    row("a leading digit refused", "1x", "x", "x", false);
    // A digit may not follow a dash at the start. From "-1a" the dash stays, the 1 is refused, and
    // the a then makes "-a".
    row("dash then digit refused", "-1a", "-a", "-a", false);
    // The dot, the greater-than sign and the brace would end the class selector or start another
    // one. Each is dropped alone, and the letters around it stay.
    row("selector characters refused", "a.b>c{", "abc", "abc", false);
    row("non-ASCII refused", QString::fromUtf8("b\u00E4r"), "br", "br", false);
    // Half a name: shown marked, the text keeps the last whole one.
    row("a lone dash", "-", "-", "", true);
}

void TestOptionsWindow::classNameRefusedInPlace()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, used);
    QFETCH(bool, marked);

    form->show();
    openOptions();
    // The field accepts keys only while this scope is chosen, which the check below confirms.
    option<QRadioButton>("rbScopeClass")->click();
    auto *field = option<QLineEdit>("edtClassName");
    QVERIFY(field->isEnabled());
    // The window's own base colour is the reference: a marked field differs from it, an unmarked
    // one does not.
    const QColor normal = window()->palette().color(QPalette::Base);
    // Key by key, as typed; keyClicks() takes ASCII only.
    for (const QChar character : typed)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
    // Shown and used are checked apart: for a lone dash the field shows "-" while the options
    // still hold the empty name.
    QCOMPARE(field->text(), shown);
    QCOMPARE(QString::fromStdString(window()->options().className), used);
    QCOMPARE(field->palette().color(QPalette::Base) != normal, marked);
    // The text is written with the name in use, and only with it.
    stylegen::StyleChoice choice;
    choice.modern = true;
    choice.options.scope = stylegen::Scope::Class;
    choice.options.className = used.toStdString();
    QCOMPARE(form->styleCode(), stylegen::styleText(choice, toolkit::desktopPalette()));
    // With an empty name there is no selector of the form ".name" to look for, so only the
    // comparison above applies.
    if (!used.isEmpty())
        QVERIFY(form->styleCode().find("  ." + used.toStdString() + "{") != std::string::npos);
}

// Alt+C chooses "Elements with class:", Tab reaches the field, and the name typed is used.
void TestOptionsWindow::classNameByKeyboard()
{
    form->show();
    TfrmModernOptions *options = openOptions();
    // A mnemonic is matched in the active window, so Alt+C would find nothing before this one is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(options));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    // A mnemonic clicks as a button does, the release a moment after the press.
    QTRY_VERIFY(option<QRadioButton>("rbScopeClass")->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), option<QLineEdit>("edtClassName"));
    // The dash by itself is only half a name; the x completes it, so the name comes into use with
    // the second key.
    QTest::keyClicks(QApplication::focusWidget(), "-x");
    QCOMPARE(window()->options().className, "-x");
    QVERIFY(form->styleCode().find("  .-x{") != std::string::npos);
}

void TestOptionsWindow::contrastLines_data()
{
    // The ratios agree with the WCAG formula, (L1 + 0.05) / (L2 + 0.05), with the lighter colour's
    // luminance on top. Black on white is 1.05 / 0.05 = 21, the largest there is.
    QTest::addColumn<TColor>("thumb");
    QTest::addColumn<TColor>("track");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("warned");

    QTest::newRow("start pair") << stylegen::startChoice.scrollbar
                                << stylegen::startChoice.background << "Contrast 1.47:1" << true;
    QTest::newRow("black on white")
        << rgb(0, 0, 0) << rgb(255, 255, 255) << "Contrast 21.00:1" << false;
    // Under 3:1 though it reads 3.00:1: the warning goes by the ratio, not by its text.
    QTest::newRow("just under 3:1")
        << rgb(0x95, 0x95, 0x95) << rgb(255, 255, 255) << "Contrast 3.00:1" << true;
    // One step darker than the grey above. Its luminance is about 0.296, so 1.05 / 0.346 = 3.03
    // and no warning; 0x95 has about 0.3005 and gives 2.995, which rounds to 3.00 but is still
    // below the limit.
    QTest::newRow("just over 3:1")
        << rgb(0x94, 0x94, 0x94) << rgb(255, 255, 255) << "Contrast 3.03:1" << false;
    QTest::newRow("grey on white")
        << rgb(0x99, 0x99, 0x99) << rgb(255, 255, 255) << "Contrast 2.85:1" << true;
}

void TestOptionsWindow::contrastLines()
{
    QFETCH(TColor, thumb);
    QFETCH(TColor, track);
    QFETCH(QString, text);
    QFETCH(bool, warned);

    // isVisible() is true only when the parents are visible too, so the main window and the
    // options must both be shown for these checks.
    form->show();
    TfrmModernOptions *options = openOptions();
    QVERIFY(QTest::qWaitForWindowExposed(options));
    // Changed in the main window while the options are open: the line follows at once.
    if (thumb != stylegen::startChoice.scrollbar)
        userPicks(child<TColorPickerButton>(form.get(), "cpbScrollbarColor"), thumb);
    // A colour is picked only if it differs from the start one. The "start pair" row therefore
    // picks nothing and tests the line as the window first shows it.
    if (track != stylegen::startChoice.background)
        userPicks(child<TColorPickerButton>(form.get(), "cpbBKGColor"), track);

    auto *line = option<QLabel>("lblContrast");
    QCOMPARE(line->text(), text);
    QVERIFY(line->isVisible());
    auto *warning = option<QLabel>("lblContrastWarning");
    QCOMPARE(warning->isVisible(), warned);
    QCOMPARE(option<QLabel>("imgContrastWarning")->isVisible(), warned);
    QCOMPARE(warning->text(), "below 3:1");
    // The warning is a separate label and picture, so its words are added to the line's accessible
    // name for a screen reader to speak with the ratio.
    QCOMPARE(line->accessibleName(), warned ? text + ", below 3:1" : text);
    // "Automatic" states have no line of their own.
    QVERIFY(!option<QLabel>("lblHoverContrast")->isVisible());
    QVERIFY(!option<QLabel>("lblPressedContrast")->isVisible());
}

void TestOptionsWindow::stateColourContrastLines()
{
    form->show();
    // Set before the options are opened: the new window has to take its track colour from the main
    // window and not from the start choice.
    userPicks(child<TColorPickerButton>(form.get(), "cpbBKGColor"), rgb(255, 255, 255));
    TfrmModernOptions *options = openOptions();
    QVERIFY(QTest::qWaitForWindowExposed(options));

    option<QCheckBox>("chkHoverAutomatic")->click();
    userPicks(option<TColorPickerButton>("cpbHoverColor"), rgb(0, 0, 0));
    QCOMPARE(option<QLabel>("lblHoverContrast")->text(), "Hover: Contrast 21.00:1");
    QVERIFY(option<QLabel>("lblHoverContrast")->isVisible());
    QVERIFY(!option<QLabel>("lblHoverContrastWarning")->isVisible());

    option<QCheckBox>("chkPressedAutomatic")->click();
    userPicks(option<TColorPickerButton>("cpbPressedColor"), rgb(0xEE, 0xEE, 0xEE));
    // 0xEE has a luminance of about 0.855, so against white the ratio is 1.05 / 0.905 = 1.16.
    QCOMPARE(option<QLabel>("lblPressedContrast")->text(), "Pressed: Contrast 1.16:1");
    QVERIFY(option<QLabel>("lblPressedContrastWarning")->isVisible());

    // A new track in the main window re-checks both.
    userPicks(child<TColorPickerButton>(form.get(), "cpbBKGColor"), rgb(0, 0, 0));
    // Black on black is 0.05 / 0.05 = 1, the smallest ratio. The pressed colour goes the other
    // way, to 0.905 / 0.05, about 18, and loses its warning.
    QCOMPARE(option<QLabel>("lblHoverContrast")->text(), "Hover: Contrast 1.00:1");
    QVERIFY(option<QLabel>("lblHoverContrastWarning")->isVisible());
    QVERIFY(!option<QLabel>("lblPressedContrastWarning")->isVisible());

    // Back to "Automatic": the line goes.
    option<QCheckBox>("chkHoverAutomatic")->click();
    // The picker keeps no say once "Automatic" is back: its line is hidden and the picker is
    // disabled, though black was picked before.
    QVERIFY(!option<QLabel>("lblHoverContrast")->isVisible());
    QVERIFY(!option<TColorPickerButton>("cpbHoverColor")->isEnabled());
}

void TestOptionsWindow::rememberedChoiceSurvivesRestart()
{
    form->show();
    openOptions();
    option<QCheckBox>("chkRemember")->click();
    // The first write happens within the click itself, with no wait, unlike the writes for later
    // changes.
    QVERIFY(QFile::exists(settingsFile()));
    // Makes sure that the path lies inside this test's directory before more is written to it.
    QVERIFY(settingsFile().startsWith(dir->path()));
    // Changes in both windows after the box was checked are kept too.
    testhelpers::chooseType(child<QComboBox>(form.get(), "cboSBType"), 2);
    userPicks(child<TColorPickerButton>(form.get(), "cpbShadowColor"), rgb(9, 8, 7));
    child<QCheckBox>(form.get(), "chkClassic3D")->click();
    testhelpers::chooseType(option<QComboBox>("cboWidth"), 1);
    option<QCheckBox>("chkPressedAutomatic")->click();
    userPicks(option<TColorPickerButton>("cpbPressedColor"), rgb(0xAB, 0xCD, 0xEF));
    option<QRadioButton>("rbScopeClass")->click();
    QTest::keyClicks(option<QLineEdit>("edtClassName"), "pane");
    // Fields not named here keep the start choice's values, so the text compared below covers the
    // untouched settings too.
    const stylegen::StyleChoice expected {
        .typeIndex = 2,
        .shadow = rgb(9, 8, 7),
        .modern = true,
        .classic = true,
        .options = { .width = stylegen::BarWidth::Thin,
                     .pressed = rgb(0xAB, 0xCD, 0xEF),
                     .scope = stylegen::Scope::Class,
                     .className = "pane" },
    };
    // Kept as a copy, since the form that made it is destroyed by the restart.
    const std::string text = form->styleCode();
    QCOMPARE(text, stylegen::styleText(expected, toolkit::desktopPalette()));

    // The next start begins where this one ended, the box still checked.
    newForm();
    // Destroying the old form has written the last changes, typed name included, without waiting
    // for the timer. The new form must give the very same text before its options window is ever
    // opened.
    QCOMPARE(form->styleCode(), text);
    QVERIFY(child<QCheckBox>(form.get(), "chkClassic3D")->isChecked());
    QVERIFY(child<QPushButton>(form.get(), "btnOptions")->isEnabled());
    QCOMPARE(child<TColorPickerButton>(form.get(), "cpbShadowColor")->SelectionColor(),
             rgb(9, 8, 7));
    openOptions();
    QCOMPARE(window()->options(), expected.options);
    QVERIFY(option<QCheckBox>("chkRemember")->isChecked());
    QCOMPARE(option<QLineEdit>("edtClassName")->text(), "pane");
    // "Classic 3-D" was restored as checked, and the new options window has to disable the radius
    // for it.
    QVERIFY(!option<QSpinBox>("spnThumbRadius")->isEnabled());

    // Unchecked, what was stored goes, and the start after is the designed one.
    option<QCheckBox>("chkRemember")->click();
    // The file is removed within the click. The restart that follows shows that neither the old
    // form's end nor the new one's start writes it again.
    QVERIFY(!QFile::exists(settingsFile()));
    newForm();
    QCOMPARE(form->styleCode(),
             stylegen::styleText(stylegen::startChoice, toolkit::desktopPalette()));
    QVERIFY(!child<QCheckBox>(form.get(), "chkModernCSS")->isChecked());
    QVERIFY(!QFile::exists(settingsFile()));
}

void TestOptionsWindow::unrememberedChoiceIsNotStored()
{
    openOptions();
    testhelpers::chooseType(option<QComboBox>("cboWidth"), 2);
    userPicks(child<TColorPickerButton>(form.get(), "cpbScrollbarColor"), rgb(1, 2, 3));
    QVERIFY(!option<QCheckBox>("chkRemember")->isChecked());
    // This destroys the form with changes made and the box unchecked, so the write at the end must
    // be skipped too.
    newForm();
    QCOMPARE(form->styleCode(),
             stylegen::styleText(stylegen::startChoice, toolkit::desktopPalette()));
    // Nothing written anywhere under the settings path.
    QVERIFY(!QDir(dir->filePath("config")).exists());
}

// A file edited by hand: each value out of range or unreadable gives the start choice's value
// for it; the readable ones are used.
void TestOptionsWindow::damagedStoreFallsBackFieldByField()
{
    // As an earlier version wrote its numbers, then edited.
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).path()));
    QFile store(settingsFile());
    QVERIFY(store.open(QIODevice::WriteOnly));
    store.write("[General]\n"
                "Remember=true\n"
                "Type=7\n"
                "ScrollbarColor=red\n"
                "BackgroundColor=16777215\n"
                "ModernCSS=true\n"
                "Classic3D=yes\n"
                "Width=3\n"
                "ThumbRadius=9\n"
                "HoverColor=99999999999\n"
                "PressedColor=65280\n"
                "Scope=2\n"
                "ClassName=a b\n");
    // Closing flushes the text to the disk, where the new form reads it.
    store.close();
    newForm();
    // Only four lines of the file survive. 16777215 is 0xFFFFFF, 65280 is 0x00FF00,
    // "ModernCSS=true" and "Scope=2" are readable. Type 7, width 3 and radius 9 are out of range,
    // 99999999999 is no colour, "red" and "yes" are not understood, and "a b" is no class name, so
    // the scope is by class with an empty name.
    stylegen::StyleChoice expected;
    expected.background = 0xFFFFFF;
    expected.modern = true;
    expected.options.pressed = 0x00FF00;
    expected.options.scope = stylegen::Scope::Class;
    QCOMPARE(form->styleCode(), stylegen::styleText(expected, toolkit::desktopPalette()));
    openOptions();
    // The text shows what the main window read; this shows that the options window was given the
    // same values.
    QCOMPARE(window()->options(), expected.options);
}

// The choice cannot be kept (its folder is a file): the user is told, at the check and at each
// change after it, and the preview still follows the change.
void TestOptionsWindow::storeThatCannotBeWrittenIsReported()
{
    QStringList boxes;
    // The hook collects the text of each message, so their number and order can be checked.
    toolkit::setMessageBoxHook([&](const QString &, const QString &text) { boxes << text; });
    const QString folder = QFileInfo(settingsFile()).path();
    // Creates only the folder's parent, which leaves the folder's own name free for the file that
    // blocks it.
    QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    openOptions();
    option<QCheckBox>("chkRemember")->click();
    // The first write is tried within the click, so its failure is reported before click()
    // returns.
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first()
                 == "Cannot save your choices in " + settingsFile() + ": Not a directory.",
             qPrintable(boxes.first()));
    testhelpers::chooseType(option<QComboBox>("cboWidth"), 1);
    // A failed save must not hold up the page, which is written in the same call as the change.
    QVERIFY(previewBytes().contains("scrollbar-width: thin;"));
    // Told when the write is tried, after the change.
    QCOMPARE(boxes.size(), 1);
    // Waits with the event loop running, so the delayed write can take place and fail a second
    // time.
    QTRY_COMPARE(boxes.size(), 2);
    QCOMPARE(boxes.last(), boxes.first());
}

// While "Remember my choices" is checked, a change costs no write of its own: the choice is
// written a moment later, once for a burst of changes.
void TestOptionsWindow::changeLeavesTheWriteForLater()
{
    openOptions();
    option<QCheckBox>("chkRemember")->click();
    // The content as written by the check itself; the later comparison needs it to show that
    // nothing has been written since.
    const QByteArray checked = storedBytes();
    QVERIFY(checked.contains("Width=auto\n"));
    auto *width = option<QComboBox>("cboWidth");
    testhelpers::chooseType(width, 1);
    testhelpers::chooseType(width, 2);
    // Two changes and still the same bytes. The event loop has not run in between, so a timer
    // could not have fired yet.
    QCOMPARE(storedBytes(), checked);
    QVERIFY(previewBytes().contains("scrollbar-width: none;"));
    // The file replaced by the write, so the next one shows by its inode as well.
    const auto inode = [this] {
        // The word struct and the leading colons tell the type stat from the function of the same
        // name. A file that cannot be examined counts as inode 0.
        struct stat status
        {
        };
        return ::stat(QFile::encodeName(settingsFile()).constData(), &status) == 0 ? status.st_ino
                                                                                   : ino_t(0);
    };
    const auto before = inode();
    // Only the last of the two changes is to be seen here; "thin" was replaced while the write was
    // still waiting.
    QTRY_VERIFY(storedBytes().contains("Width=none\n"));
    // A new inode means that another file took the old one's place, rather than the old one being
    // overwritten.
    QVERIFY(inode() != before);
    const auto written = inode();
    // Nothing more to write: the timer goes by without another file.
    QTest::qWait(600);
    // Equal content would not reveal a needless second write, but a replaced file would have
    // another inode.
    QCOMPARE(inode(), written);
}

void TestOptionsWindow::pendingChoiceWrittenAtTheEnd_data()
{
    QTest::addColumn<bool>("closed"); // the window closed, or only destroyed (the program ends)
    QTest::newRow("window closed") << true;
    QTest::newRow("program ends") << false;
}

// A change not yet written when the window closes or the program ends is written then.
void TestOptionsWindow::pendingChoiceWrittenAtTheEnd()
{
    QFETCH(bool, closed);
    form->show();
    openOptions();
    option<QCheckBox>("chkRemember")->click();
    testhelpers::chooseType(option<QComboBox>("cboWidth"), 1);
    // Confirms that the change is still pending. Otherwise the checks below could pass on a write
    // that had nothing to do with the end.
    QVERIFY(!storedBytes().contains("Width=thin\n"));
    if (closed) {
        form->close();
        // Checked before the form is destroyed, so in this row the closing itself must have done
        // the write.
        QVERIFY(storedBytes().contains("Width=thin\n"));
    }
    // In the "program ends" row this alone has to write the choice; after a close it must leave
    // the written one intact.
    form.reset();
    QVERIFY(storedBytes().contains("Width=thin\n"));
    newForm();
    QVERIFY(form->styleCode().find("scrollbar-width: thin;") != std::string::npos);
}

// A file of an earlier version, numbers for words: read as it was meant, and written by name at
// the next change.
void TestOptionsWindow::oldNumberedStoreReadThenWrittenByName()
{
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).path()));
    // The fixture is copied because the form rewrites the file, and the original must stay as it
    // is for the next run.
    QVERIFY(QFile::copy(QFINDTESTDATA("fixtures/choices-numbered.ini"), settingsFile()));
    // QFile::copy() takes over the permissions of its source, which may be read-only in a source
    // tree, so the copy is made writable.
    QVERIFY(QFile::setPermissions(settingsFile(), QFile::ReadOwner | QFile::WriteOwner));
    newForm();
    const stylegen::StyleChoice expected {
        .typeIndex = 1,
        .scrollbar = rgb(0x11, 0x22, 0x33),
        .border = toolkit::cl3DDkShadow,
        .modern = true,
        .options = { .width = stylegen::BarWidth::Thin,
                     .thumbRadius = 4,
                     .hover = rgb(0xFF, 0, 0),
                     .scope = stylegen::Scope::Class,
                     .className = "pane" },
    };
    QCOMPARE(form->styleCode(), stylegen::styleText(expected, toolkit::desktopPalette()));
    // Read, not yet written: nothing has changed.
    form.reset();
    // The line still has its number: loading alone is no change, and the form's end does not
    // convert the file.
    QVERIFY(storedBytes().contains("Type=1\n"));

    newForm();
    openOptions();
    testhelpers::chooseType(option<QComboBox>("cboWidth"), 2);
    // Destroying the form writes the pending change at once, so no wait for the timer is needed.
    form.reset();
    const QByteArray text = storedBytes();
    // One change rewrites the whole file, so the untouched settings are now words as well. The
    // scope and its class name share the value ".pane", and a palette colour keeps its name
    // instead of the RGB value it has on this desktop.
    for (const char *line :
         { "Type=flat\n", "Width=none\n", "Scope=.pane\n", "ScrollbarColor=#112233\n",
           "BorderColor=threeddarkshadow\n", "HoverColor=#FF0000\n", "ArrowColor=#000000\n" })
        QVERIFY2(text.contains(line), text.constData());
    stylegen::StyleChoice now = expected;
    now.options.width = stylegen::BarWidth::None;
    // Reading the text back must give the full choice, which also covers the settings not listed
    // above.
    QCOMPARE(app::choiceFromText(text.toStdString()), now);
}

void TestOptionsWindow::resetReturnsDefaults()
{
    openOptions();
    testhelpers::chooseType(option<QComboBox>("cboWidth"), 1);
    QTest::keyClick(option<QSpinBox>("spnThumbRadius"), Qt::Key_Up);
    option<QCheckBox>("chkHoverAutomatic")->click();
    userPicks(option<TColorPickerButton>("cpbHoverColor"), rgb(0xFF, 0, 0));
    option<QRadioButton>("rbScopeClass")->click();
    QTest::keyClicks(option<QLineEdit>("edtClassName"), "k");
    option<QCheckBox>("chkRemember")->click();
    // Makes sure that there is something to reset; with the defaults in place the checks below
    // would prove nothing.
    QVERIFY(window()->options() != stylegen::ModernOptions {});
    const int before = refreshes();

    QTest::mouseClick(option<QPushButton>("btnReset"), Qt::LeftButton);
    // Several controls change their values at the reset, yet the page is generated once, not once
    // for each control.
    QCOMPARE(refreshes(), before + 1);
    QCOMPARE(window()->options(), stylegen::ModernOptions {});
    QCOMPARE(option<QComboBox>("cboWidth")->currentText(), "Auto");
    QCOMPARE(option<QSpinBox>("spnThumbRadius")->value(), 0);
    QVERIFY(option<QCheckBox>("chkHoverAutomatic")->isChecked());
    QVERIFY(!option<TColorPickerButton>("cpbHoverColor")->isEnabled());
    QVERIFY(option<QRadioButton>("rbScopeHtml")->isChecked());
    QVERIFY(option<QLineEdit>("edtClassName")->text().isEmpty());
    // The field is empty and also disabled, because the scope is no longer "Elements with class".
    QVERIFY(!option<QLineEdit>("edtClassName")->isEnabled());
    stylegen::StyleChoice modern;
    modern.modern = true;
    QCOMPARE(form->styleCode(), stylegen::styleText(modern, toolkit::desktopPalette()));
    // Only the options: the remembered choice stays on, and holds the reset.
    QVERIFY(option<QCheckBox>("chkRemember")->isChecked());
    // The form is replaced right after the reset, so this also shows that the defaults, not the
    // earlier options, were the last thing stored.
    newForm();
    QCOMPARE(form->styleCode(), stylegen::styleText(modern, toolkit::desktopPalette()));
}

void TestOptionsWindow::controlsAreNamed_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QByteArray>("label"); // empty: the control carries its own caption
    QTest::addColumn<QString>("name");

    // Qt names a combo box by its current item; its label comes through the relation.
    QTest::newRow("width") << QByteArray("cboWidth") << QByteArray("lblWidth") << "Auto";
    QTest::newRow("radius") << QByteArray("spnThumbRadius") << QByteArray("lblThumbRadius")
                            << "Thumb radius";
    // A picker's name is its label's text followed by its colour. While "Automatic" is checked the
    // hover picker shows the scrollbar's colour, which the test sets to #D4D0C8 before it opens
    // the window.
    QTest::newRow("hover") << QByteArray("cpbHoverColor") << QByteArray("lblHoverColor")
                           << "Hover Color, #D4D0C8";
    QTest::newRow("hover automatic")
        << QByteArray("chkHoverAutomatic") << QByteArray() << "Automatic hover color";
    QTest::newRow("pressed") << QByteArray("cpbPressedColor") << QByteArray("lblPressedColor")
                             << "Pressed Color, #D4D0C8";
    QTest::newRow("pressed automatic")
        << QByteArray("chkPressedAutomatic") << QByteArray() << "Automatic pressed color";
    QTest::newRow("html") << QByteArray("rbScopeHtml") << QByteArray() << "Whole page (html)";
    QTest::newRow("own bars only")
        << QByteArray("rbScopeViewport") << QByteArray() << "Page's own bars only";
    QTest::newRow("all") << QByteArray("rbScopeAll") << QByteArray()
                         << "Every scrolling element (*)";
    QTest::newRow("class") << QByteArray("rbScopeClass") << QByteArray() << "Elements with class";
    QTest::newRow("class name") << QByteArray("edtClassName") << QByteArray() << "Class name";
    QTest::newRow("remember") << QByteArray("chkRemember") << QByteArray() << "Remember my choices";
    QTest::newRow("reset") << QByteArray("btnReset") << QByteArray() << "Reset";
}

void TestOptionsWindow::controlsAreNamed()
{
    QFETCH(QByteArray, control);
    QFETCH(QByteArray, label);
    QFETCH(QString, name);

    // The pickers are named with their colour: a fixed one, whatever the desktop's palette.
    userPicks(child<TColorPickerButton>(form.get(), "cpbScrollbarColor"), rgb(0xD4, 0xD0, 0xC8));
    openOptions();
    auto *widget = option<QWidget>(control.constData());
    QVERIFY(!widget->toolTip().isEmpty());
    // Qt makes the interface on demand and keeps it in its own cache, so the test does not delete
    // it.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    if (!label.isEmpty()) {
        auto *caption = option<QLabel>(label.constData());
        // The buddy is what ties a label to its control: Qt derives the accessible relation
        // checked below from it.
        QCOMPARE(caption->buddy(), widget);
        const auto labels = accessible->relations(QAccessible::Label);
        // Exactly one label, since a second one would make a screen reader announce two captions
        // for the control.
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), caption);
    }
    QCOMPARE(accessible->text(QAccessible::Name), name);

    // The main window's button too.
    auto *button = child<QPushButton>(form.get(), "btnOptions");
    // This button's caption is "Options...", which says little on its own, so its accessible name
    // is set apart from it.
    QVERIFY(!button->toolTip().isEmpty());
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
             "Modern CSS options");
}

QTEST_MAIN(TestOptionsWindow)
#include "tst_optionswindow.moc"
