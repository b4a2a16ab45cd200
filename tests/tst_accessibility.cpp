// SPDX-License-Identifier: MIT
#include "app/LumivaneForm.h"
#include "app/ModernOptionsForm.h"
#include "codewindow/ScrollbarCopyForm.h"
#include "colorpicker/ColorPickerButton.h"
#include "colorpicker/ColorPickerPopup.h"
#include "htmlview/widget/HtmlView.h"
#include "preview/EmbeddedWB.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

// The main window and the code window as a keyboard user and a screen reader meet them: the
// focus chain, the keys of a focused colour picker and the accessibility tree.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabWalksPickersInScreenOrder_data();
    void tabWalksPickersInScreenOrder();
    void tabTabSpaceOpensScrollbarColour();
    void typeListLabelledByItsCaption();
    void pickersAreFocusableButtons();
    void paneIsOneNamedDocument();
    void paneTextOffsetsMatchThePage_data();
    void paneTextOffsetsMatchThePage();
    void paneWithoutPageReadsItsMessage();
    void everyWordOfAPageSelectsItself_data();
    void everyWordOfAPageSelectsItself();
    void codeMemoIsNamed();
    void mainWindowIsAFrame();
    void nothingReachableIsUnnamed_data();
    void nothingReachableIsUnnamed();
    void dropDownCellsUnderTheirPicker();
    void contrastBoxHasNoHiddenOrRepeatedNodes();
    void codeScrollBarsNamed();

private:
    TfrmModernOptions *openOptions();
    // Looks the control up by type as well as by object name and ends the program with qFatal()
    // when there is none, so callers use the result without a null check. The default T, QWidget,
    // suits tests that need only focus or accessibility; a control's own signals need its real
    // type.
    template<typename T = QWidget> T *control(const char *name) const
    {
        auto *widget = form->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    // The view sits inside the host EmbeddedWB1. Focus, text and selection are asked of this view,
    // not of the host.
    htmlview::HtmlView *pane() const { return control<TEmbeddedWB>("EmbeddedWB1")->view(); }
    void chooseType(int index);
    void showActive();
    QString walkTab(int steps);

    // Declared before the window so that, even without cleanup(), the window is destroyed first
    // and the directory after it.
    std::unique_ptr<QTemporaryDir> previewDir;
    std::unique_ptr<TfrmLumivane> form;
};

// Every test, and every row of a data-driven one, gets a new window and a preview directory of its
// own, so no colour, type or page carries over. The trailing slash belongs to the argument:
// tst_app.cpp finds the page directly under the directory.
void TestAccessibility::init()
{
    previewDir = std::make_unique<QTemporaryDir>();
    QVERIFY(previewDir->isValid());
    form = std::make_unique<TfrmLumivane>(previewDir->path().toStdString() + '/');
}

void TestAccessibility::cleanup()
{
    // The window goes first because it was given this directory to write into; resetting
    // previewDir then deletes the directory from the disk.
    form.reset();
    previewDir.reset();
}

// As the user does it: the list's activated() signal, which a programmatic change never raises.
void TestAccessibility::chooseType(int index)
{
    auto *list = control<QComboBox>("cboSBType");
    // The index is set before the signal goes out, so a slot that reads the list's current index
    // finds the new type.
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Tests that send keys call this first: QApplication::focusWidget() is null until a window of the
// program is active, and each key goes to that widget.
void TestAccessibility::showActive()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // The page is shown on the next turn of the event loop.
    QTRY_VERIFY(pane()->document() != nullptr);
}

// The object names the focus visits, as "a b c", pressing Tab from the focused widget.
QString TestAccessibility::walkTab(int steps)
{
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        // The key goes to whichever widget has the focus now, not to a fixed one, so each step
        // starts where the last one really ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        // The pane's view takes the focus for its host.
        if (focus == pane())
            focus = control("EmbeddedWB1");
        // A lost focus is written down as "(none)", which shows in the failed comparison at which
        // step the chain broke.
        names << (focus ? focus->objectName() : QStringLiteral("(none)"));
    }
    return names.join(QLatin1Char(' '));
}

// The chain lists the stops after the pane, in the order of the Tab presses, and ends with the
// pane's host. The type is the list index: 0 Basic, 1 Flat, 2 Shadow.
void TestAccessibility::tabWalksPickersInScreenOrder_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("modern");
    QTest::addColumn<QString>("chain");

    // From the pane round to the pane again; disabled pickers are passed over.
    QTest::newRow("Basic") << 0 << false
                           << "cboSBType cpbScrollbarColor btnOk btnClose chkModernCSS "
                              "EmbeddedWB1";
    // Flat adds the arrow and border pickers to Basic's one; background and shadow stay disabled
    // and so are missing from the chain.
    QTest::newRow("Flat") << 1 << false
                          << "cboSBType cpbScrollbarColor cpbArrowColor cpbBorderColor btnOk "
                             "btnClose chkModernCSS EmbeddedWB1";
    QTest::newRow("Shadow") << 2 << false
                            << "cboSBType cpbScrollbarColor cpbArrowColor cpbBorderColor "
                               "cpbBKGColor cpbShadowColor btnOk btnClose chkModernCSS "
                               "EmbeddedWB1";
    // "Classic 3-D" and "Options..." are enabled with "Modern CSS" and come right after it.
    QTest::newRow("Basic, Modern CSS")
        << 0 << true
        << "cboSBType cpbScrollbarColor cpbBKGColor btnOk btnClose chkModernCSS chkClassic3D "
           "btnOptions EmbeddedWB1";
    // Shadow has its background picker enabled already, so here "Modern CSS" adds only the two
    // controls after it. In Basic it adds the background picker too.
    QTest::newRow("Shadow, Modern CSS")
        << 2 << true
        << "cboSBType cpbScrollbarColor cpbArrowColor cpbBorderColor cpbBKGColor cpbShadowColor "
           "btnOk btnClose chkModernCSS chkClassic3D btnOptions EmbeddedWB1";
}

void TestAccessibility::tabWalksPickersInScreenOrder()
{
    QFETCH(int, type);
    QFETCH(bool, modern);
    QFETCH(QString, chain);

    // Type and check box are set before the window is shown, so the focus still starts in the pane
    // and the walk begins from a known place.
    chooseType(type);
    if (modern)
        qobject_cast<QCheckBox *>(control("chkModernCSS"))->click();
    showActive();
    QCOMPARE(QApplication::focusWidget(), pane());
    // Names are parted by single spaces, so there is one more name than spaces. The Basic chain
    // has 5 spaces, hence 6 presses, the last of which comes back to the pane.
    const int steps = static_cast<int>(chain.count(QLatin1Char(' '))) + 1;
    QCOMPARE(walkTab(steps), chain);

    // Shift+Tab walks the same chain backwards.
    QStringList back = chain.split(QLatin1Char(' '));
    // The forward walk ended on the pane, so the backward one starts there. Without its last name
    // and reversed, Basic gives chkModernCSS, btnClose, btnOk, cpbScrollbarColor, cboSBType. The
    // walk stops before the pane, so no view has to be mapped to its host here.
    back.removeLast();
    std::reverse(back.begin(), back.end());
    QStringList visited;
    for (qsizetype i = 0; i < back.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, back);
}

void TestAccessibility::tabTabSpaceOpensScrollbarColour()
{
    showActive();
    int refreshes = 0;
    // A refresh reports several steps; counting only Generated adds one per refresh. The
    // connection is made after the window is up, so the refresh at its construction is not
    // counted.
    connect(form.get(), &TfrmLumivane::refreshStepDone, this,
            [&refreshes](auto step) { refreshes += step == TfrmLumivane::RefreshStep::Generated; });
    auto *scrollbarColour = control<TColorPickerButton>("cpbScrollbarColor");

    // With Basic selected, the first Tab goes from the pane to the type list and the second to the
    // scrollbar colour.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), scrollbarColour);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    // popup() is null while the drop-down is closed, so it tells both that the list opened and,
    // further down, that it closed.
    colorpicker::ColorPickerPopup *popup = scrollbarColour->popup();
    QVERIFY(popup);
    QCOMPARE(QApplication::activePopupWidget(), popup);
    // The drop-down takes the keys: Escape closes it, the focus is back on the picker and nothing
    // was refreshed.
    QTest::keyClick(popup, Qt::Key_Escape);
    QVERIFY(!scrollbarColour->popup());
    // The focus may come back only after further events, so this waits instead of looking once.
    QTRY_COMPARE(QApplication::focusWidget(), scrollbarColour);
    QCOMPARE(refreshes, 0);

    // Choosing with the keyboard alone: open, move, accept.
    QTest::keyClick(scrollbarColour, Qt::Key_Down, Qt::AltModifier);
    // Fetched again because the first drop-down is gone; its old pointer must not be used.
    popup = scrollbarColour->popup();
    QVERIFY(popup);
    QTest::keyClick(popup, Qt::Key_Right);
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_VERIFY(!scrollbarColour->popup());
    // The count still includes the cancelled drop-down, so 1 means that Escape added nothing and
    // the accepted colour exactly one refresh.
    QCOMPARE(refreshes, 1);
}

void TestAccessibility::typeListLabelledByItsCaption()
{
    auto *caption = control<QLabel>("lblSBType");
    auto *list = control<QComboBox>("cboSBType");
    // The caption is unchanged: no mnemonic was added to it.
    QCOMPARE(caption->text(), QStringLiteral("Scrollbar Type:"));
    // Qt derives the accessible label relations checked below from this buddy link; without it the
    // list would have no label for a screen reader.
    QCOMPARE(caption->buddy(), list);

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    // Each relation is a pair of an interface and its kind, so first().first is the interface at
    // the other end.
    const auto labels = iface->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), caption);
    QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Scrollbar Type:"));
    // And the other way round: the caption says what it labels.
    QAccessibleInterface *label = QAccessible::queryAccessibleInterface(caption);
    const auto labelled = label->relations(QAccessible::Labelled);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first->object(), list);
}

void TestAccessibility::pickersAreFocusableButtons()
{
    // Flat enables the first three pickers and leaves the last two disabled, so one pass over the
    // array sees both states.
    chooseType(1);
    const char *names[] = { "cpbScrollbarColor", "cpbArrowColor", "cpbBorderColor", "cpbBKGColor",
                            "cpbShadowColor" };
    for (int i = 0; i < 5; ++i) {
        auto *picker = control<TColorPickerButton>(names[i]);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(picker);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::ButtonDropDown);
        // Focusable is asked of the disabled pickers too: the role and this flag describe the
        // control, whatever the current type allows.
        QVERIFY2(iface->state().focusable, names[i]);
        // Indices 3 and 4, background and shadow, are the disabled ones in Flat. The flag is an
        // integer bit field; the cast gives QCOMPARE two values of type bool.
        QCOMPARE(bool(iface->state().disabled), i >= 3);
    }
}

void TestAccessibility::paneIsOneNamedDocument()
{
    showActive();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(pane());
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Preview"));
    QCOMPARE(iface->role(), QAccessible::Document);
    QVERIFY(iface->state().focusable);
    QVERIFY(iface->state().focused);
    QVERIFY(iface->state().readOnly);
    // The viewport and the bars are not offered as elements of their own.
    QCOMPARE(iface->childCount(), 0);
    // childAt() takes screen coordinates, so the middle of the viewport is mapped to the screen
    // first.
    const QPoint centre = pane()->viewport()->mapToGlobal(pane()->viewport()->rect().center());
    QCOMPARE(iface->childAt(centre.x(), centre.y()), nullptr);
    // The pane's host holds it as its only element.
    QAccessibleInterface *host = QAccessible::queryAccessibleInterface(control("EmbeddedWB1"));
    QCOMPARE(host->childCount(), 1);
    // Comparing pointers works because Qt keeps one interface per object and hands out the same
    // one on each query.
    QCOMPARE(host->child(0), iface);
    QCOMPARE(iface->parent(), host);

    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text);
    const QString all = text->text(0, text->characterCount());
    QVERIFY2(all.startsWith(QStringLiteral("Scrollbar Preview Text\n")), qPrintable(all));
    QVERIFY(all.contains(QStringLiteral("Scrollbars only work in Internet Explorer")));
    // The same text a user gets by selecting everything and copying.
    pane()->selectAll();
    // The selection was made on the view and is read back through the text interface; the two must
    // share one selection, not hold a copy each.
    QCOMPARE(text->selectionCount(), 1);
    // Starting from -1 makes the check fail if selection() leaves the offsets unset, since 0 is a
    // valid start.
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, text->characterCount());
    QCOMPARE(all, pane()->selectedText());
    // Now the other way round: the selection is removed through the interface and must be gone
    // from the view.
    text->removeSelection(0);
    QVERIFY(!pane()->hasSelection());
    QCOMPARE(text->selectionCount(), 0);
}

void TestAccessibility::paneTextOffsetsMatchThePage_data()
{
    QTest::addColumn<QString>("word");

    QTest::newRow("first word") << "Scrollbar";
    // The text begins "Scrollbar Preview Text", so this word is found at offset 10, behind a word
    // and a space on the same line.
    QTest::newRow("bold, mid-line") << "Preview";
    // The first line has "Scrollbar" followed by a space, so the search for the plural passes over
    // it and finds the later line.
    QTest::newRow("after a line break") << "Scrollbars";
    QTest::newRow("later line") << "Explorer";
}

void TestAccessibility::paneTextOffsetsMatchThePage()
{
    QFETCH(QString, word);
    showActive();
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(pane())->textInterface();
    QVERIFY(text);
    // An end of -1 asks for the text up to its end.
    const QString all = text->text(0, -1);
    const int at = static_cast<int>(all.indexOf(word));
    QVERIFY(at >= 0);
    // The end offset is exclusive: "Preview" at 10 with 7 letters gives 17, the first character
    // not selected.
    const int end = at + static_cast<int>(word.size());

    // A reader's selection selects those characters on the page.
    text->setSelection(0, at, end);
    QCOMPARE(pane()->selectedText(), word);
    int start = -1;
    int stop = -1;
    text->selection(0, &start, &stop);
    QCOMPARE(start, at);
    QCOMPARE(stop, end);
    // As after a selection made from left to right, the cursor stands at the end of the word.
    QCOMPARE(text->cursorPosition(), end);

    // Each character's box is on the screen where the page shows it: inside the viewport, left
    // to right along the word, and pointing into it finds the character again.
    const QWidget *viewport = pane()->viewport();
    // characterRect() answers in screen coordinates, so the viewport's rectangle is moved there
    // too before the two are compared.
    const QRect shown(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    int previousRight = -1;
    for (int i = at; i < end; ++i) {
        const QRect box = text->characterRect(i);
        QVERIFY2(box.isValid() && shown.contains(box), qPrintable(QString::number(i)));
        // QRect::right() is the last pixel inside the box. A box at 10 that is 6 wide ends at 15
        // and its neighbour normally starts at 16; a start at 15, one shared pixel, still passes.
        QVERIFY(box.left() >= previousRight);
        previousRight = box.right();
        // The point lies in the left half of the box, where rounding to the nearer edge still
        // gives this character and not the next. A box from 20 to 27 has its centre at 23, less 8
        // / 4 gives 21.
        QCOMPARE(text->offsetAtPoint(box.center() - QPoint(box.width() / 4, 0)), i);
    }
}

void TestAccessibility::paneWithoutPageReadsItsMessage()
{
    showActive();
    // A name in the test's own directory that nothing writes, so the load is sure to fail. The
    // path is absolute and in the file system's encoding.
    pane()->loadNativePath(QFile::encodeName(previewDir->path() + QStringLiteral("/missing.html")));
    // Runs the requested load now, so the message is there without a turn of the event loop.
    pane()->processPendingLoad();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(pane());
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(!pane()->statusMessage().isEmpty());
    QCOMPARE(text->text(0, -1), pane()->statusMessage());
    QVERIFY(text->text(0, -1).contains(QStringLiteral("missing.html")));
    QCOMPARE(text->selectionCount(), 0);
    // The message can be read as text, but its characters have no place on a page: no selection
    // and an empty rectangle for them.
    QCOMPARE(text->characterRect(0), QRect());
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Preview"));
}

void TestAccessibility::everyWordOfAPageSelectsItself_data()
{
    QTest::addColumn<QByteArray>("page");

    // The page collapses runs of white space, so offsets counted in the source would not match the
    // text shown.
    QTest::newRow("runs of spaces and line breaks")
        << QByteArray("<p>one   two\n three<br>four <br> five</p><p>six</p>");
    // A word here goes across element borders: "Pre" and "view" read as one, and so do "and" and
    // "more". That leaves three words, just enough for the check on their number.
    QTest::newRow("a word split by markup")
        << QByteArray("<p>Pre<b>view</b> text <i>and</i>more</p>");
    // The narrow paragraph breaks into several lines, so words follow one another in the text but
    // not always side by side on the page.
    QTest::newRow("a wrapped paragraph")
        << QByteArray("<p style='width:80px'>alpha beta gamma delta epsilon zeta eta theta</p>");
    // Separate blocks, with "cell" in the text twice, which only a search that moves forward tells
    // apart.
    QTest::newRow("a table and a list") << QByteArray(
        "<table><tr><td>first cell</td><td>second cell</td></tr></table><ul><li>item</li></ul>");
}

// Whatever the page's spacing, each word a reader finds in the text selects that word on the
// page, and each of its characters is found again at its box.
void TestAccessibility::everyWordOfAPageSelectsItself()
{
    QFETCH(QByteArray, page);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("page.html"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><body>" + page + "</body></html>");
    // Closed before the view reads it, so that the whole page is on the disk.
    file.close();

    // Made after the directory and so destroyed before it, while the page's file still exists.
    htmlview::HtmlView view;
    giveDesktopEnvironment(view);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.loadNativePath(QFile::encodeName(path));
    view.processPendingLoad();
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&view)->textInterface();
    QVERIFY(text);
    const QString all = text->text(0, -1);
    view.selectAll();
    QCOMPARE(all, view.selectedText());

    const QStringList words
        = all.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // Without a least number of words an empty text would skip the loop and the test would pass
    // without having checked anything.
    QVERIFY2(words.size() >= 3, qPrintable(all));
    int from = 0;
    for (const QString &word : words) {
        // The search goes on behind the previous word. With "first cell" and "second cell", a
        // search from 0 would find the first "cell" twice and never test the second.
        const int at = static_cast<int>(all.indexOf(word, from));
        QVERIFY(at >= 0);
        from = at + static_cast<int>(word.size());
        text->setSelection(0, at, from);
        QCOMPARE(view.selectedText(), word);
        for (int i = at; i < from; ++i) {
            const QRect box = text->characterRect(i);
            // A character of a word must take up room on the page; a box without width would also
            // leave nothing to point into below.
            QVERIFY2(box.width() > 0, qPrintable(word));
            QCOMPARE(text->offsetAtPoint(box.center() - QPoint(box.width() / 4, 0)), i);
        }
    }
}

void TestAccessibility::codeMemoIsNamed()
{
    // The window is never shown: name, role and text of its box have to be right from its
    // construction on.
    TFrmRUDAROvivCopy window;
    window.SetCode(form->styleCode());
    auto *memo = window.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    QVERIFY(memo);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(memo);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("HTML code"));
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text);
    QVERIFY(text->text(0, text->characterCount()).contains(QStringLiteral("scrollbar-base-color")));
}

// "Options..." as the user reaches it: "Modern CSS" first.
TfrmModernOptions *TestAccessibility::openOptions()
{
    // The order matters: "Options..." is enabled only with "Modern CSS", and click() on a disabled
    // button does nothing. If no options window is found, the result is null, so callers check it.
    control<QCheckBox>("chkModernCSS")->click();
    control<QPushButton>("btnOptions")->click();
    return form->findChild<TfrmModernOptions *>();
}

// The interface and all below it, as a screen reader walks the tree.
QList<QAccessibleInterface *> subtree(QAccessibleInterface *root)
{
    // Depth first, each node before its children. An index whose child is null is passed over, so
    // the list holds no null.
    QList<QAccessibleInterface *> nodes { root };
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface *child = root->child(i))
            nodes << subtree(child);
    return nodes;
}

// Names a node in a failure message by object name, class and role number; a node without a
// QObject behind it is told by its role alone.
QString describe(QAccessibleInterface *node)
{
    const QObject *object = node->object();
    return QStringLiteral("%1 (role %2)")
        .arg(object ? object->objectName() + QLatin1Char(' ')
                     + QLatin1String(object->metaObject()->className())
                    : QStringLiteral("no object"))
        .arg(int(node->role()));
}

void TestAccessibility::mainWindowIsAFrame()
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(form.get());
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Window);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Orvalle Free Lumivane"));
    // A top-level window hangs directly under the application in the tree.
    QCOMPARE(iface->parent()->role(), QAccessible::Application);
    // Its parts keep their own roles.
    QCOMPARE(QAccessible::queryAccessibleInterface(control("Panel1"))->role(), QAccessible::Client);
    QCOMPARE(QAccessible::queryAccessibleInterface(control("btnOk"))->role(), QAccessible::Button);
}

void TestAccessibility::nothingReachableIsUnnamed_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "main";
    QTest::newRow("options window") << "options";
    QTest::newRow("code window") << "code";
}

void TestAccessibility::nothingReachableIsUnnamed()
{
    QFETCH(QString, window);
    showActive();
    // Declared outside the branch, so the code window lives until the walk over its nodes is done.
    std::unique_ptr<TFrmRUDAROvivCopy> code;
    QWidget *root = form.get();
    if (window == QLatin1String("options")) {
        root = openOptions();
        QVERIFY(root);
    } else if (window == QLatin1String("code")) {
        code = std::make_unique<TFrmRUDAROvivCopy>();
        code->SetCode(form->styleCode());
        code->show();
        QVERIFY(QTest::qWaitForWindowExposed(code.get()));
        root = code.get();
    }
    // A node the keyboard reaches, or a container shown on the screen, says what it is.
    for (QAccessibleInterface *node : subtree(QAccessible::queryAccessibleInterface(root))) {
        const QAccessible::State state = node->state();
        // These roles only group other nodes. They need a name while they can be seen, but a node
        // that can take the focus needs one even while hidden.
        const bool container = node->role() == QAccessible::Client
            || node->role() == QAccessible::Grouping || node->role() == QAccessible::Pane;
        if (state.focusable || (container && !state.invisible))
            QVERIFY2(!node->text(QAccessible::Name).isEmpty(), qPrintable(describe(node)));
    }
}

void TestAccessibility::dropDownCellsUnderTheirPicker()
{
    showActive();
    auto *picker = control<TColorPickerButton>("cpbScrollbarColor");
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(picker);
    QCOMPARE(button->childCount(), 0);
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Space);
    colorpicker::ColorPickerPopup *popup = picker->popup();
    QVERIFY(popup);

    // The popup, a window of its own, is reached from its picker and leads back to it.
    QCOMPARE(button->childCount(), 1);
    QAccessibleInterface *pane = button->child(0);
    QVERIFY(pane);
    QCOMPARE(pane->object(), popup);
    QCOMPARE(pane->parent(), button);
    QCOMPARE(button->indexOfChild(pane), 0);
    QVERIFY(button->state().expanded);

    // Every cell named by its colour and hex.
    QVERIFY(pane->childCount() >= popup->itemCount());
    QStringList names;
    for (int i = 0; i < popup->itemCount(); ++i) {
        QAccessibleInterface *cell = pane->child(i);
        QVERIFY(cell);
        QCOMPARE(cell->parent(), pane);
        QCOMPARE(pane->indexOfChild(cell), i);
        QVERIFY2(!cell->text(QAccessible::Name).isEmpty(), qPrintable(QString::number(i)));
        names << cell->text(QAccessible::Name);
    }
    QVERIFY(names.contains(QStringLiteral("Black, #000000")));
    QVERIFY(names.contains(QStringLiteral("Blue, #0000FF")));

    // The keyboard's place is the focused cell, and the pane's focus child.
    QTest::keyClick(popup, Qt::Key_Right);
    const int first = popup->highlightedItem();
    QVERIFY(first >= 0);
    QTest::keyClick(popup, Qt::Key_Right);
    const int second = popup->highlightedItem();
    // One more press of Right must move the highlight, so the two indices show whether the focused
    // state moves with it and leaves the first cell.
    QVERIFY(second >= 0 && second != first);
    QVERIFY(pane->child(second)->state().focused);
    QVERIFY(!pane->child(first)->state().focused);
    QCOMPARE(pane->focusChild(), pane->child(second));

    // Closed, the picker has no child again.
    QTest::keyClick(popup, Qt::Key_Escape);
    QTRY_VERIFY(!picker->popup());
    QCOMPARE(button->childCount(), 0);
    // A closed drop-down must not leave an interface behind that a screen reader could still ask
    // for.
    QCOMPARE(button->child(0), nullptr);
}

void TestAccessibility::contrastBoxHasNoHiddenOrRepeatedNodes()
{
    showActive();
    TfrmModernOptions *options = openOptions();
    QVERIFY(options);
    auto *box = options->findChild<QGroupBox *>(QStringLiteral("grpContrast"));
    QVERIFY(box);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(iface->role(), QAccessible::Grouping);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Contrast against the track"));
    QVERIFY(!iface->text(QAccessible::Description).isEmpty());

    // The start colours are below 3:1: one line, the thumb's, which says so in its name; the
    // warning icon and text beside it are not offered again, and the hover and pressed lines,
    // hidden while those are "Automatic", are not offered at all.
    auto *warning = options->findChild<QLabel *>(QStringLiteral("lblContrastWarning"));
    QVERIFY(warning && warning->isVisible());
    QCOMPARE(iface->childCount(), 1);
    QAccessibleInterface *line = iface->child(0);
    QCOMPARE(line->object(), options->findChild<QLabel *>(QStringLiteral("lblContrast")));
    QVERIFY(line->text(QAccessible::Name).endsWith(QStringLiteral(", below 3:1")));
    QCOMPARE(line->parent(), iface);
    QCOMPARE(iface->indexOfChild(line), 0);
    // -1 means "not a child". The warning is visible on the screen, but its message is already in
    // the line's name and would be read twice.
    QCOMPARE(iface->indexOfChild(QAccessible::queryAccessibleInterface(warning)), -1);
    for (QAccessibleInterface *node : subtree(iface))
        QVERIFY2(!node->state().invisible, qPrintable(describe(node)));

    // A hover colour shows its line, offered as it appears.
    auto *automatic = options->findChild<QCheckBox *>(QStringLiteral("chkHoverAutomatic"));
    QVERIFY(automatic);
    // The box starts checked, so this click unchecks it and the hover line comes into view.
    automatic->click();
    // The same interface is asked again: its children have to follow what is visible and not be
    // fixed when it was made.
    QTRY_COMPARE(iface->childCount(), 2);
    QVERIFY(iface->child(1)->text(QAccessible::Name).startsWith(QStringLiteral("Hover")));
}

void TestAccessibility::codeScrollBarsNamed()
{
    TFrmRUDAROvivCopy window;
    auto *memo = window.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    QVERIFY(memo);
    // Each bar is paired with its own short name; the node above it has the same name with "
    // scroll bar" added, such as "Vertical scroll bar".
    const std::pair<QScrollBar *, QString> bars[] = {
        { memo->horizontalScrollBar(), QStringLiteral("Horizontal") },
        { memo->verticalScrollBar(), QStringLiteral("Vertical") },
    };
    for (const auto &[bar, name] : bars) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(bar);
        QCOMPARE(iface->role(), QAccessible::ScrollBar);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->parent()->text(QAccessible::Name), name + QStringLiteral(" scroll bar"));
    }
}

// Makes a main() that runs the private slots in turn, with init() and cleanup() around each run
// and once per row where a slot has a _data partner. The include below it supplies the meta-object
// code for a class declared in a .cpp file.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
