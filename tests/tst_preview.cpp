// SPDX-License-Identifier: MIT
#include "TestHelpers.h"
#include "htmlview/document/HtmlDocument.h"
#include "htmlview/page/PageFile.h"
#include "htmlview/widget/HtmlView.h"
#include "preview/AppDir.h"
#include "preview/EmbeddedWB.h"
#include "preview/PreviewFile.h"
#include "preview/PreviewPage.h"
#include "stylegen/StyleCode.h"
#include "toolkit/Colors.h"
#include "toolkit/Errors.h"
#include "toolkit/TextFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace htmlview;

using toolkit::rgb;

Q_DECLARE_METATYPE(stylegen::ModernOptions)

class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void appDirIsTheExecutablesDirectory();
    void appDirFromRawBytes_data();
    void appDirFromRawBytes();
    void heldFileKeepsOtherWritersOut();
    void racingWindowsEachReadTheirOwnPage();
    void heldFileRefusesRelativePath();
    void foreignWriterNeverReachesThePane();
    void pageWrapsTheStyleText_data();
    void pageWrapsTheStyleText();
    void pageNoteForTodaysBrowsers();
    void classicTextDrawsThePanesColours_data();
    void classicTextDrawsThePanesColours();
    void optionsReachThePanesLook_data();
    void optionsReachThePanesLook();
    void thumbAndButtonStates_data();
    void thumbAndButtonStates();
    void scopeDrawsAsTheRoot_data();
    void scopeDrawsAsTheRoot();
    void downloadOptionsDecidePictures_data();
    void downloadOptionsDecidePictures();
    void paneReadsFolderNamesThatAreNotUtf8();
};

void TestPreview::appDirIsTheExecutablesDirectory()
{
    const std::string dir = GetAppDir();
    QVERIFY(dir.size() > 1);
    QCOMPARE(dir.back(), '/');
    QVERIFY(dir.substr(0, dir.size() - 1).back() != '/');
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    QCOMPARE(QString::fromStdString(dir), exe.canonicalPath() + '/');
}

namespace {

QByteArray readAll(const QByteArray &path)
{
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Another window's write, in a helper process of its own: the exit code says how it went.
int writeHelper(int &argc, char **argv, const QStringList &arguments)
{
    QCoreApplication app(argc, argv);
    const std::string text = arguments.value(0).toStdString();
    const std::string path = arguments.value(1).toStdString();
    try {
        preview::HeldPreviewFile::write(text, path);
        return 0;
    } catch (const toolkit::EFCreateError &error) {
        const bool sameText = std::string(error.what()) == "Cannot create file " + path;
        return sameText ? 10 + error.systemError() : 2;
    } catch (...) {
        return 3;
    }
}

// Runs the write in another process, as another window would; returns the systemError of the
// EFCreateError it met, or nothing when the write went through.
std::optional<int> writeFromOtherProcess(const std::string &text, const std::string &path)
{
    const int code = testhelpers::runHelper(
        "write", { QString::fromStdString(text), QString::fromStdString(path) });
    if (code == 0)
        return std::nullopt;
    return code >= 10 ? code - 10 : -(code < 0 ? 1 : code);
}

// One window's refreshes: writes its page and, still holding the file, reads it back as the
// pane does, 2000 times. Gives how many reads found another page than its own.
int refreshesReadingOthersPages(const std::string &path, int type)
{
    const std::string page = preview::BuildPreviewPage(stylegen::BuildStyleCode(
        type, rgb(0x33, 0x66, 0x99), rgb(1, 2, 3), rgb(4, 5, 6), SystemPalette::classic()));
    const QByteArray expected = QByteArray::fromStdString(toolkit::textAsCrLfLines(page));
    int wrong = 0;
    for (int i = 0; i < 2000; ++i) {
        const preview::HeldPreviewFile held = preview::HeldPreviewFile::write(page, path);
        if (PageFile::read(QString::fromStdString(path)).bytes() != expected)
            ++wrong;
    }
    return wrong;
}

// The other window of the race: says it is ready, starts on the byte that says go.
int raceHelper(int &argc, char **argv, const QStringList &arguments)
{
    QCoreApplication app(argc, argv);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    char go = 0;
    if (std::fread(&go, 1, 1, stdin) != 1)
        return 102;
    try {
        return std::min(refreshesReadingOthersPages(arguments.value(0).toStdString(),
                                                    arguments.value(1).toInt()),
                        100);
    } catch (...) {
        return 101;
    }
}

// A copy of this program run from elsewhere reports what it takes for its own directory.
int printAppDirHelper(int &argc, char **argv, const QStringList &)
{
    QCoreApplication app(argc, argv);
    const std::string dir = GetAppDir();
    std::fwrite(dir.data(), 1, dir.size(), stdout);
    return 0;
}

} // namespace

void TestPreview::appDirFromRawBytes_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("Latin-1 byte") << QByteArray("d\xe4");
    QTest::newRow("lone continuation byte and spaces") << QByteArray("a \x80 b");
    QTest::newRow("UTF-8") << QByteArray("d\xc3\xa4");
}

// A copy of this program in a directory whose name is not valid UTF-8 finds that directory,
// byte for byte.
void TestPreview::appDirFromRawBytes()
{
    QFETCH(QByteArray, name);
    QTemporaryDir dir;
    const QByteArray copyDir = QFile::encodeName(dir.path()) + '/' + name;
    QVERIFY(::mkdir(copyDir.constData(), 0755) == 0);
    const QByteArray copy = copyDir + "/tst_preview";
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), dir.path() + "/copy"));
    QVERIFY(::rename(QFile::encodeName(dir.path() + "/copy").constData(), copy.constData()) == 0);

    const QByteArray out = QFile::encodeName(dir.path()) + "/out";
    // Spawned, not started through QProcess: the program's name is not text.
    posix_spawn_file_actions_t actions;
    QCOMPARE(::posix_spawn_file_actions_init(&actions), 0);
    QCOMPARE(::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.constData(),
                                                O_WRONLY | O_CREAT | O_TRUNC, 0644),
             0);
    char *const arguments[]
        = { const_cast<char *>(copy.constData()), const_cast<char *>(testhelpers::helperSwitch),
            const_cast<char *>("print-app-dir"), nullptr };
    pid_t child = -1;
    const int spawned
        = ::posix_spawn(&child, copy.constData(), &actions, nullptr, arguments, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    QCOMPARE(spawned, 0);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    const QByteArray reported = readAll(out);
    // Qt cannot remove a name that is not UTF-8; clear it away by its bytes.
    ::unlink(copy.constData());
    ::rmdir(copyDir.constData());
    QCOMPARE(reported, copyDir + '/');
}

// While one window holds the file (from its write until its pane has read it), another
// window's write neither changes it nor waits for ever: it gives up with the usual text.
void TestPreview::heldFileKeepsOtherWritersOut()
{
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/~preview.html").toStdString();
    const QByteArray ours = QByteArray::fromStdString(toolkit::textAsCrLfLines("ours"));
    {
        const preview::HeldPreviewFile held = preview::HeldPreviewFile::write("ours", path);
        QCOMPARE(readAll(QByteArray::fromStdString(path)), ours);
        QCOMPARE(writeFromOtherProcess("theirs", path), std::optional<int>(EWOULDBLOCK));
        QCOMPARE(readAll(QByteArray::fromStdString(path)), ours);
    }
    // Let go, the other window writes at once.
    QCOMPARE(writeFromOtherProcess("theirs", path), std::nullopt);
    QCOMPARE(readAll(QByteArray::fromStdString(path)), QByteArray("theirs\r\n"));

    // Another program's lock on the file is waited for the same bounded time.
    const int other = ::open(path.c_str(), O_RDONLY);
    QVERIFY(other >= 0);
    QCOMPARE(::flock(other, LOCK_EX), 0);
    try {
        preview::HeldPreviewFile::write("ours", path);
        QFAIL("written under another program's lock");
    } catch (const toolkit::EFCreateError &error) {
        QCOMPARE(QString(error.what()), QString::fromStdString("Cannot create file " + path));
    }
    ::close(other);
    QCOMPARE(readAll(QByteArray::fromStdString(path)), QByteArray("theirs\r\n"));
}

// Two windows' refreshes racing on the one file: each writes its page and, still holding the
// file, reads it back as the pane does. Every read gives the page its own window wrote, never
// the other's, never an empty or partial one.
void TestPreview::racingWindowsEachReadTheirOwnPage()
{
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/~preview.html").toStdString();
    QProcess other;
    testhelpers::startHelper(other, "race", { QString::fromStdString(path), QStringLiteral("2") });
    QVERIFY(other.waitForStarted());
    QVERIFY(other.waitForReadyRead(60000)); // it is ready
    QCOMPARE(other.write("!"), qint64(1));  // both start together
    QVERIFY(other.waitForBytesWritten());
    const int wrong = refreshesReadingOthersPages(path, 0);
    QVERIFY(other.waitForFinished(120000));
    QCOMPARE(wrong, 0);
    QCOMPARE(other.exitStatus(), QProcess::NormalExit);
    QCOMPARE(other.exitCode(), 0);
}

// Another process of the same user rewrites the preview file without taking the (advisory)
// lock, landing between the window's write and its pane's read-back at every change: the pane
// shows the window's page each time, and says what happened.
void TestPreview::foreignWriterNeverReachesThePane()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = (dir.path() + "/~preview.html").toStdString();
    const QByteArray foreign
        = QByteArray::fromStdString(toolkit::textAsCrLfLines(preview::BuildPreviewPage(
            stylegen::BuildStyleCode(0, rgb(0, 0xFF, 0), 0, 0, toolkit::desktopPalette()))));

    TEmbeddedWB pane;
    int shownOwn = 0;
    for (int i = 1; i <= 20; ++i) {
        const QColor face(i * 10, 0x33, 0x99);
        const std::string page = preview::BuildPreviewPage(stylegen::BuildStyleCode(
            0, rgb(face.red(), face.green(), face.blue()), 0, 0, toolkit::desktopPalette()));
        {
            const preview::HeldPreviewFile held = preview::HeldPreviewFile::write(page, path);
            QFile other(QString::fromStdString(path));
            QVERIFY(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(other.write(foreign), foreign.size());
            other.close();
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("is not the one written there; showing"));
            pane.NavigateToFile(path, held.bytes());
        }
        QVERIFY(pane.view()->processPendingLoad());
        shownOwn += pane.view()->scrollbarColors().face == face;
    }
    QCOMPARE(shownOwn, 20);
    // The file itself stays the shared preview: the other process's page is still there.
    QCOMPARE(readAll(QByteArray::fromStdString(path)), foreign);
}

void TestPreview::heldFileRefusesRelativePath()
{
    QTemporaryDir dir;
    const testhelpers::CurrentDirGuard currentDir;
    QVERIFY(QDir::setCurrent(dir.path()));
    try {
        preview::HeldPreviewFile::write("x", preview::previewFileName);
        QFAIL("a relative path was written");
    } catch (const toolkit::EFCreateError &error) {
        QCOMPARE(QString(error.what()), QString("Cannot create file ~preview.html"));
    }
    QVERIFY(!QFileInfo::exists(dir.path() + "/~preview.html"));
}

void TestPreview::pageWrapsTheStyleText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fileSize");
    QTest::newRow("Basic") << 0 << 466;
    QTest::newRow("Flat") << 1 << 688;
    QTest::newRow("Shadow") << 2 << 688;
    QTest::newRow("nothing selected") << -1 << 55 + 340;
}

void TestPreview::pageWrapsTheStyleText()
{
    QFETCH(int, type);
    QFETCH(int, fileSize);
    const std::string style
        = stylegen::BuildStyleCode(type, rgb(0x33, 0x66, 0x99), 0, 0, toolkit::desktopPalette());
    const std::string page = preview::BuildPreviewPage(style);

    const std::string expected = "<html><head>" + style
        + "<style> body{font-family: Tahoma, Verdana; font-size: x-small;}</style></head><body>"
          "<p><b>Scrollbar Preview Text</b><br><i>Scrollbars only work in Internet Explorer 5.5 "
          "and later</i></p><hr><p>Preview Text<br>Preview Text<br>Preview Text<br>Preview "
          "Text</p><table width=800><tr><td>Preview Text</td></tr></table></body></html>";
    QCOMPARE(QByteArray::fromStdString(page), QByteArray::fromStdString(expected));

    // Saved as lines, the page comes back unchanged plus one CR LF.
    const std::string bytes = toolkit::textAsCrLfLines(page);
    QCOMPARE(int(bytes.size()), fileSize);
    QCOMPARE(QByteArray::fromStdString(bytes), QByteArray::fromStdString(page + "\r\n"));
}

// With "Modern CSS", the italic line names today's browsers; nothing else of the page changes.
void TestPreview::pageNoteForTodaysBrowsers()
{
    const std::string style = stylegen::BuildModernStyleCode(
        0, rgb(0x33, 0x66, 0x99), 0, 0, rgb(1, 2, 3), toolkit::desktopPalette());
    const std::string internetExplorer = preview::BuildPreviewPage(style);
    QCOMPARE(preview::BuildPreviewPage(style, preview::PageNote::InternetExplorer),
             internetExplorer);
    const std::string today = preview::BuildPreviewPage(style, preview::PageNote::TodaysBrowsers);
    const std::string oldNote = "<i>Scrollbars only work in Internet Explorer 5.5 and later</i>";
    const std::string newNote = "<i>Scroll bar colours work in today's browsers</i>";
    std::string expected = internetExplorer;
    QVERIFY(expected.find(oldNote) != std::string::npos);
    expected.replace(expected.find(oldNote), oldNote.size(), newNote);
    QCOMPARE(QByteArray::fromStdString(today), QByteArray::fromStdString(expected));
    QCOMPARE(today.find("Internet Explorer"), std::string::npos);
}

void TestPreview::classicTextDrawsThePanesColours_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<TColor>("scrollbar");
    QTest::addColumn<TColor>("arrow");
    QTest::addColumn<TColor>("border");
    for (int type = 0; type <= 2; ++type) {
        QTest::addRow("type %d, start colours", type)
            << type << stylegen::startChoice.scrollbar << stylegen::startChoice.arrow
            << stylegen::startChoice.border;
        QTest::addRow("type %d, 336699 FFFF00 F02080", type)
            << type << rgb(0x33, 0x66, 0x99) << rgb(0xFF, 0xFF, 0) << rgb(0xF0, 0x20, 0x80);
        QTest::addRow("type %d, white black white", type)
            << type << rgb(0xFF, 0xFF, 0xFF) << rgb(0, 0, 0) << rgb(0xFF, 0xFF, 0xFF);
        QTest::addRow("type %d, 010203 FEFDFC 7F8081", type)
            << type << rgb(1, 2, 3) << rgb(0xFE, 0xFD, 0xFC) << rgb(0x7F, 0x80, 0x81);
    }
}

// The "Classic 3-D" rules name, for each part of the bar, the colour the pane draws that part in
// from the same page; and the pane keeps its classic look with them.
void TestPreview::classicTextDrawsThePanesColours()
{
    QFETCH(int, type);
    QFETCH(TColor, scrollbar);
    QFETCH(TColor, arrow);
    QFETCH(TColor, border);
    const std::string style = stylegen::BuildClassicModernStyleCode(
        type, scrollbar, arrow, border, rgb(0x12, 0x34, 0x56), toolkit::desktopPalette());
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage(QByteArray::fromStdString(
                         preview::BuildPreviewPage(style, preview::PageNote::TodaysBrowsers)),
                     QString());
    document.layout(QSize(300, 100));
    const ScrollbarLook look = document.scrollbarLook();
    QCOMPARE(look.kind, ScrollbarLook::Kind::Classic);

    const QString text = QString::fromStdString(style);
    const auto colourIn = [&text](const QString &pattern) {
        const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
        return match.hasMatch() ? QColor(match.captured(1).replace("%23", "#")) : QColor();
    };
    const QString hex = QStringLiteral("((?:#|%23)[0-9A-F]{6})");
    const QString thumb = QStringLiteral("::-webkit-scrollbar-thumb\\{[^}]*");
    QCOMPARE(colourIn(thumb + "background: " + hex), look.classic.face);
    QCOMPARE(colourIn(thumb + "inset -1px -1px " + hex), look.classic.darkShadow);
    QCOMPARE(colourIn(thumb + "inset 1px 1px " + hex), look.classic.light3d);
    QCOMPARE(colourIn(thumb + "inset -2px -2px " + hex), look.classic.shadow);
    QCOMPARE(colourIn(thumb + "inset 2px 2px " + hex), look.classic.highlight);
    QCOMPARE(colourIn("end:increment:active\\{[^}]*inset 0 0 0 1px " + hex), look.classic.shadow);
    QCOMPARE(colourIn("track-piece:active\\{[^}]*background: " + hex), look.classic.darkShadow);
    QCOMPARE(colourIn("corner\\{[^}]*background: " + hex), look.classic.face);
    QCOMPARE(text.count("fill='" + look.classic.arrow.name().toUpper().replace("#", "%23") + "'"),
             4 + (look.classic.ditheredTrack && look.classic.arrow == look.classic.highlight));
    const QString track = QStringLiteral("::-webkit-scrollbar-track\\{[^}]*background: ");
    if (look.classic.ditheredTrack) {
        QCOMPARE(colourIn(track + hex + " url"), look.classic.face);
        QCOMPARE(colourIn(track + "[^;]*fill='" + hex), look.classic.highlight);
    } else {
        QCOMPARE(colourIn(track + hex + ";"), look.classic.track);
    }
}

namespace {

// The choice of the tests below: Flat, #336699 on yellow, with these options.
stylegen::StyleChoice optionsChoice(bool classic, int radius, const QColor &hover,
                                    const QColor &pressed)
{
    const auto colour = [](const QColor &c) {
        return c.isValid() ? std::optional<TColor>(rgb(c.red(), c.green(), c.blue()))
                           : std::nullopt;
    };
    return { .typeIndex = 1,
             .scrollbar = rgb(0x33, 0x66, 0x99),
             .arrow = rgb(0xFF, 0xFF, 0xFF),
             .border = rgb(0x80, 0x80, 0x80),
             .background = rgb(0xFF, 0xFF, 0),
             .modern = true,
             .classic = classic,
             .options
             = { .thumbRadius = radius, .hover = colour(hover), .pressed = colour(pressed) } };
}

} // namespace

void TestPreview::optionsReachThePanesLook_data()
{
    QTest::addColumn<bool>("classic");
    QTest::addColumn<int>("radius");
    QTest::addColumn<QColor>("hover");
    QTest::addColumn<QColor>("pressed");
    QTest::addColumn<int>("kind");
    const int standard = int(ScrollbarLook::Kind::Standard),
              webkit = int(ScrollbarLook::Kind::WebKit),
              classic = int(ScrollbarLook::Kind::Classic);
    const QColor none, red(0xFF, 0, 0), green(0, 0xFF, 0);
    QTest::newRow("modern, no option: the standard bar") << false << 0 << none << none << standard;
    QTest::newRow("modern, radius") << false << 4 << none << none << webkit;
    QTest::newRow("modern, radius 8") << false << 8 << none << none << webkit;
    QTest::newRow("modern, hover") << false << 0 << red << none << webkit;
    QTest::newRow("modern, pressed") << false << 0 << none << green << webkit;
    QTest::newRow("modern, all three") << false << 2 << red << green << webkit;
    QTest::newRow("modern, hover of the thumb's colour")
        << false << 0 << QColor(0x33, 0x66, 0x99) << none << standard;
    QTest::newRow("classic 3-D") << true << 0 << none << none << classic;
    QTest::newRow("classic 3-D, hover and pressed") << true << 0 << red << green << classic;
}

// What the text says for the thumb's radius and states is what the pane draws from it: the
// WebKit bar in the plain modern text, the classic bar's state faces in "Classic 3-D".
void TestPreview::optionsReachThePanesLook()
{
    QFETCH(bool, classic);
    QFETCH(int, radius);
    QFETCH(QColor, hover);
    QFETCH(QColor, pressed);
    QFETCH(int, kind);
    const stylegen::StyleChoice choice = optionsChoice(classic, radius, hover, pressed);
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage(QByteArray::fromStdString(preview::BuildPreviewPage(
                         stylegen::styleText(choice, toolkit::desktopPalette()),
                         preview::PageNote::TodaysBrowsers)),
                     QString());
    document.layout(QSize(300, 100));
    const ScrollbarLook look = document.scrollbarLook();
    QCOMPARE(int(look.kind), kind);
    if (look.kind == ScrollbarLook::Kind::WebKit) {
        const WebKitBar expected { .width = 16,
                                   .background = QColor(0xFF, 0xFF, 0),
                                   .thumb = QColor(0x33, 0x66, 0x99),
                                   .hover = hover,
                                   .pressed = pressed,
                                   .thumbRadius = radius,
                                   .height = 16 };
        QCOMPARE(look.webkit, expected);
    } else if (look.kind == ScrollbarLook::Kind::Classic) {
        QCOMPARE(look.classic.face, QColor(0x33, 0x66, 0x99));
        QCOMPARE(look.classic.hoverFace, hover);
        QCOMPARE(look.classic.pressedFace, pressed);
    }
}

void TestPreview::thumbAndButtonStates_data()
{
    QTest::addColumn<bool>("classic");
    QTest::addColumn<QColor>("hover");
    QTest::addColumn<QColor>("pressed");
    const QColor red(0xFF, 0, 0), green(0, 0xFF, 0);
    QTest::newRow("modern, hover and pressed") << false << red << green;
    QTest::newRow("modern, hover alone: also while held") << false << red << QColor();
    QTest::newRow("classic 3-D, hover and pressed") << true << red << green;
    QTest::newRow("classic 3-D, pressed alone") << true << QColor() << green;
}

// The thumb takes the hover colour while the pointer is over it and the pressed one while it is
// held (the hover one without); in "Classic 3-D" the arrow buttons do too. Away, the face is back.
void TestPreview::thumbAndButtonStates()
{
    QFETCH(bool, classic);
    QFETCH(QColor, hover);
    QFETCH(QColor, pressed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("states.html"));
    const QByteArray page = QByteArray::fromStdString(preview::BuildPreviewPage(
        stylegen::styleText(optionsChoice(classic, 4, hover, pressed), toolkit::desktopPalette()),
        preview::PageNote::TodaysBrowsers));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(page), page.size());
    file.close();
    HtmlView view;
    giveDesktopEnvironment(view);
    view.resize(326, 97);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.loadNativePath(QFile::encodeName(path), page);
    QVERIFY(view.processPendingLoad());
    QScrollBar *bar = view.verticalScrollBar();
    QVERIFY(bar->isVisible());

    const QColor face(0x33, 0x66, 0x99);
    const QColor held = pressed.isValid() ? pressed : hover.isValid() ? hover : face;
    const QColor over = hover.isValid() ? hover : face;
    // The classic thumb lies below the 16-pixel up button; the WebKit bar has no buttons.
    const QPoint thumb(8, classic ? 16 + 8 : 8);
    const QPoint away(1, 1);
    const auto colourAt = [bar](QPoint at) { return bar->grab().toImage().pixelColor(at); };
    // A point of each part that shows its face: the thumb's middle, a button's face inside the
    // bevel and clear of the glyph.
    std::vector<std::pair<QPoint, QPoint>> parts { { thumb, thumb } };
    if (classic)
        parts.push_back({ QPoint(8, 8), QPoint(3, 3) });
    for (const auto &[target, probe] : parts) {
        QCOMPARE(colourAt(probe), face);
        QTest::mouseMove(bar, target);
        QCOMPARE(colourAt(probe), over);
        QTest::mousePress(bar, Qt::LeftButton, {}, target);
        QCOMPARE(colourAt(probe), held);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, target);
        QTest::mouseMove(view.viewport(), away);
        QCOMPARE(colourAt(probe), face);
    }
}

// The modern text's scope, drawn in the pane: the preview page's root scrolls, so a rule for
// every element draws what the rule for html draws, and a class no element has leaves the bars
// to the browser: its own standard bar, which ignores the Internet Explorer rule, whatever the
// width the class asks for.
void TestPreview::scopeDrawsAsTheRoot_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<stylegen::ModernOptions>("options");
    QTest::addColumn<stylegen::ModernOptions>("same"); // drawn alike
    QTest::addColumn<bool>("sameModern");              // false: the same without modern rules
    using stylegen::BarWidth;
    using stylegen::Scope;
    for (const BarWidth width : { BarWidth::Auto, BarWidth::Thin, BarWidth::None }) {
        const char *name = width == BarWidth::Auto ? "auto"
            : width == BarWidth::Thin              ? "thin"
                                                   : "none";
        QTest::addRow("every element, %s", name)
            << 0 << stylegen::ModernOptions { .width = width, .scope = Scope::All }
            << stylegen::ModernOptions { .width = width } << true;
        QTest::addRow("class matching nothing, %s", name)
            << 2
            << stylegen::ModernOptions { .width = width,
                                         .scope = Scope::Class,
                                         .className = "nomatch" }
            << stylegen::ModernOptions {} << false;
    }
}

void TestPreview::scopeDrawsAsTheRoot()
{
    QFETCH(int, type);
    QFETCH(stylegen::ModernOptions, options);
    QFETCH(stylegen::ModernOptions, same);
    QFETCH(bool, sameModern);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TEmbeddedWB pane;
    pane.resize(300, 120);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    const auto draw = [&](const stylegen::StyleChoice &choice) {
        const std::string path = dir.filePath("~preview.html").toStdString();
        const std::string text = stylegen::styleText(choice, toolkit::desktopPalette());
        const preview::HeldPreviewFile written = preview::HeldPreviewFile::write(
            preview::BuildPreviewPage(text, preview::PageNote::TodaysBrowsers), path);
        pane.NavigateToFile(path, written.bytes());
        pane.view()->processPendingLoad();
        return std::pair(text, pane.grab().toImage());
    };
    const stylegen::StyleChoice choice { .typeIndex = type,
                                         .scrollbar = rgb(0xFF, 0, 0),
                                         .background = rgb(0xFF, 0xFF, 0),
                                         .modern = true,
                                         .options = options };
    stylegen::StyleChoice other = choice;
    other.modern = sameModern;
    other.options = same;
    const auto [text, image] = draw(choice);
    if (!sameModern) {
        QScrollBar *bar = pane.view()->verticalScrollBar();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->width(), 15);
        const QImage drawn = bar->grab().toImage();
        // The up arrow's tip and the track beside it.
        QCOMPARE(drawn.pixelColor(7, 6), QColor(0x8B, 0x8B, 0x8B));
        QCOMPARE(drawn.pixelColor(2, 6), QColor(0xFC, 0xFC, 0xFC));
        return;
    }
    const auto [otherText, otherImage] = draw(other);
    QVERIFY(text != otherText);
    QCOMPARE(image, otherImage);
    // Both bars show unless the width hides them.
    QCOMPARE(pane.view()->verticalScrollBar()->isVisible(),
             options.width != stylegen::BarWidth::None);
}

void TestPreview::downloadOptionsDecidePictures_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("picture");
    // -1: the options the pane is built with, left alone.
    QTest::newRow("as built") << -1 << true;
    QTest::newRow("pictures") << int(TEmbeddedWB::DLCTL_DLIMAGES) << true;
    QTest::newRow("nothing") << 0 << false;
}

void TestPreview::downloadOptionsDecidePictures()
{
    QFETCH(int, options);
    QFETCH(bool, picture);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(QColor(0xFF, 0x00, 0x00));
    QVERIFY(dot.save(dir.filePath("dot.png")));
    QFile page(dir.filePath("picture.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body style='margin:0'><img src='dot.png' width=20 height=20 "
               "style='display:block'>"
               "<div style='background:url(dot.png);width:20px;height:20px'></div></body></html>");
    page.close();

    TEmbeddedWB pane;
    QCOMPARE(pane.downloadOptions(), TEmbeddedWB::DLCTL_DLIMAGES);
    if (options >= 0) {
        pane.setDownloadOptions(TEmbeddedWB::DownloadOptions(options));
        QCOMPARE(int(pane.downloadOptions()), options);
    }
    pane.resize(200, 120);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    pane.NavigateToFile(page.fileName().toStdString());
    QVERIFY(pane.view()->processPendingLoad());
    const QImage image
        = pane.view()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor red(0xFF, 0x00, 0x00);
    // The picture and a background picture below it; without pictures, the page is white.
    QCOMPARE(image.pixelColor(10, 10) == red, picture);
    QCOMPARE(image.pixelColor(10, 30) == red, picture);
    QCOMPARE(image.pixelColor(10, 50), QColor(Qt::white));
}

void TestPreview::paneReadsFolderNamesThatAreNotUtf8()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // "\xe4" alone is Latin-1's a-umlaut: not UTF-8, so a QString cannot carry the name.
    const std::string folder = QFile::encodeName(dir.path()).toStdString() + "/caf\xe4";
    QCOMPARE(::mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/page.html";
    preview::HeldPreviewFile::write(preview::BuildPreviewPage(stylegen::BuildStyleCode(
                                        0, toolkit::rgb(0x12, 0x34, 0x56), toolkit::clBlack,
                                        toolkit::clBtnShadow, toolkit::desktopPalette())),
                                    path);

    TEmbeddedWB pane;
    pane.NavigateToFile(path);
    QVERIFY(pane.view()->processPendingLoad());
    QCOMPARE(pane.view()->statusMessage(), QString());
    QVERIFY(pane.view()->document());
    QVERIFY(!pane.view()->document()->size().isEmpty());
}

int main(int argc, char *argv[])
{
    static const testhelpers::Helper helpers[] = {
        { "write", writeHelper },
        { "race", raceHelper },
        { "print-app-dir", printAppDirHelper },
    };
    if (const std::optional<int> code = testhelpers::runHelperIfAsked(argc, argv, helpers))
        return *code;
    QApplication app(argc, argv);
    TestPreview test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_preview.moc"
