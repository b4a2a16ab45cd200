// SPDX-License-Identifier: MIT
// The page without a widget: the document, the container's colour parsing and the page file.

#include "HtmlFixtures.h"
#include "PageBoxes.h"
#include "htmlview/document/GlyphRaster.h"
#include "htmlview/document/HtmlDocument.h"
#include "htmlview/document/PageImages.h"
#include "htmlview/document/PainterContainer.h"
#include "htmlview/page/PageFile.h"
#include "htmlview/page/PageSanitizer.h"
#include "htmlview/page/SanitizerLimits.h"
#include "preview/EmbeddedWB.h"
#include "toolkit/Colors.h"
#include "toolkit/Fonts.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <litehtml.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

using namespace htmlview;

Q_DECLARE_METATYPE(htmlview::WebKitBar)

namespace {

int darkPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 96;
    }
    return count;
}

// Frees a reader blocked on a FIFO once a deadline has passed, by opening the writing end
// again and again until stopped, so that a read that waits on the FIFO fails the test rather
// than hanging it.
class FifoWatchdog
{
public:
    FifoWatchdog(const QString &path, std::chrono::seconds deadline)
        : m_path(QFile::encodeName(path))
        , m_thread([this, deadline] { watch(deadline); })
    {
    }
    ~FifoWatchdog() { stop(); }
    FifoWatchdog(const FifoWatchdog &) = delete;
    FifoWatchdog &operator=(const FifoWatchdog &) = delete;

    // Whether the deadline passed.
    bool stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return m_fired;
    }

private:
    void watch(std::chrono::seconds deadline)
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, deadline, [this] { return m_done; }))
            return;
        m_fired = true;
        while (!m_done) {
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            m_wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_done; });
        }
    }

    QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_fired = false;
    std::thread m_thread;
};

int floatingElements(const HtmlDocument &document)
{
    int count = 0;
    std::vector<std::shared_ptr<const litehtml::element>> pending;
    if (auto root = document.engineRoot())
        pending.push_back(std::move(root));
    while (!pending.empty()) {
        const std::shared_ptr<const litehtml::element> el = pending.back();
        pending.pop_back();
        count += el->get_float() != litehtml::float_none;
        for (int i = 0; i < static_cast<int>(el->get_children_count()); ++i)
            pending.push_back(el->get_child(i));
    }
    return count;
}

// What is at the path PageFile reads.
enum class Entry { Page, OversizedPage, EmptyFile, Missing, Folder, Fifo, LinkToPage, Device };

} // namespace

Q_DECLARE_METATYPE(Entry)

class TestHtmlDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void cssColours_data();
    void cssColours();
    void systemColourNames_data();
    void systemColourNames();

    void pageFileReads_data();
    void pageFileReads();

    void paintsOntoAnImage();
    void emptyDocumentHasTheSystemLook();
    void standardLookFromTheRoot_data();
    void standardLookFromTheRoot();
    void darkSchemeTakesTheDarkBranch();
    void rootMatchesTheRootAlone();
    void lightDarkFollowsTheUsedScheme_data();
    void lightDarkFollowsTheUsedScheme();
    void webkitLookFromTheRules_data();
    void webkitLookFromTheRules();
    void elementBoxesInDocumentOrder();
    void elementBoxesOfAbsurdSizes_data();
    void elementBoxesOfAbsurdSizes();
    void textRunsOfAbsurdPositions_data();
    void textRunsOfAbsurdPositions();

    void imagesOnlyFromThePagesFolder_data();
    void imagesOnlyFromThePagesFolder();
    void fifoImageDoesNotBlock();
    void scaledBackgroundsPastTheBudget_data();
    void scaledBackgroundsPastTheBudget();
    void manyHugeScaledBackgroundsAllDrawn();
    void floatsAreBounded_data();
    void floatsAreBounded();

    void outlineRunsAsChromiumMeasures_data();
    void outlineRunsAsChromiumMeasures();
    void coverageAsChromiumBlends_data();
    void coverageAsChromiumBlends();
    void textSitsOnChromiumsBaseline_data();
    void textSitsOnChromiumsBaseline();
    void keptWordsDrawAsDrawnAfresh_data();
    void keptWordsDrawAsDrawnAfresh();
    void underlineAsChromiumDraws_data();
    void underlineAsChromiumDraws();

private:
    QTemporaryDir m_dir;
};

void TestHtmlDocument::initTestCase()
{
    QVERIFY(m_dir.isValid());
    toolkit::registerDesignFonts();
}

void TestHtmlDocument::cssColours_data()
{
    QTest::addColumn<QByteArray>("value"); // a null array stands for no value at all
    QTest::addColumn<QColor>("expected");  // invalid: not a colour

    const QColor none;
    QTest::newRow("no value") << QByteArray() << none;
    QTest::newRow("empty") << QByteArray("") << none;
    QTest::newRow("blanks only") << QByteArray("   ") << none;
    QTest::newRow("#rrggbb") << QByteArray("#336699") << QColor(0x33, 0x66, 0x99);
    QTest::newRow("#rgb") << QByteArray("#369") << QColor(0x33, 0x66, 0x99);
    QTest::newRow("blanks and capitals") << QByteArray("  #ABCDEF  ") << QColor(0xAB, 0xCD, 0xEF);
    QTest::newRow("# with two digits") << QByteArray("#12") << none;
    QTest::newRow("# with five digits") << QByteArray("#12345") << none;
    QTest::newRow("# with a letter past f") << QByteArray("#12345g") << none;
    QTest::newRow("rgb()") << QByteArray("rgb(1, 2, 3)") << QColor(1, 2, 3);
    QTest::newRow("RGB() in capitals") << QByteArray("RGB(10,20,30)") << QColor(10, 20, 30);
    QTest::newRow("rgb without its closing parenthesis") << QByteArray("rgb(1, 2, 3") << none;
    QTest::newRow("rgb without its opening parenthesis") << QByteArray("rgb 1, 2, 3)") << none;
    QTest::newRow("colour name") << QByteArray("red") << QColor(0xFF, 0x00, 0x00);
    QTest::newRow("colour name in capitals") << QByteArray("Navy") << QColor(0x00, 0x00, 0x80);
    QTest::newRow("system colour name")
        << QByteArray("ButtonFace") << toolkit::toQColor(toolkit::clBtnFace);
    QTest::newRow("another system colour name")
        << QByteArray("threeddarkshadow") << toolkit::toQColor(toolkit::cl3DDkShadow);
    QTest::newRow("six digits without #") << QByteArray("336699") << QColor(0x33, 0x66, 0x99);
    QTest::newRow("three digits without #") << QByteArray("abc") << QColor(0xAA, 0xBB, 0xCC);
    QTest::newRow("five digits without #") << QByteArray("12345") << none;
    QTest::newRow("six letters, not all digits") << QByteArray("abcdeg") << none;
    QTest::newRow("an unknown word") << QByteArray("nonsense") << none;
}

void TestHtmlDocument::cssColours()
{
    QFETCH(QByteArray, value);
    QFETCH(QColor, expected);
    PainterContainer container;
    container.setSystemPalette(toolkit::desktopPalette());
    const std::optional<QColor> parsed
        = container.parseColor(value.isNull() ? nullptr : value.constData());
    QCOMPARE(parsed.has_value(), expected.isValid());
    if (parsed)
        QCOMPARE(*parsed, expected);
}

void TestHtmlDocument::systemColourNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("expected"); // empty: not a system colour

    const auto value = [](TColor color) { return toolkit::toQColor(color).name(); };
    QTest::newRow("buttonface") << QByteArray("buttonface") << value(toolkit::clBtnFace);
    QTest::newRow("any case") << QByteArray("ButtonShadow") << value(toolkit::clBtnShadow);
    QTest::newRow("threedlightshadow")
        << QByteArray("threedlightshadow") << value(toolkit::cl3DLight);
    QTest::newRow("window") << QByteArray("window") << value(toolkit::clWindow);
    QTest::newRow("windowtext") << QByteArray("windowtext") << value(toolkit::clWindowText);
    QTest::newRow("infobackground, a fixed colour")
        << QByteArray("infobackground") << value(toolkit::systemColor(24));
    QTest::newRow("plain colour name") << QByteArray("red") << QString();
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestHtmlDocument::systemColourNames()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, expected);
    PainterContainer container;
    container.setSystemPalette(toolkit::desktopPalette());
    QCOMPARE(QString::fromStdString(container.resolve_color(name.toStdString())), expected);
}

void TestHtmlDocument::pageFileReads_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<int>("size");      // bytes read, -1 when refused
    QTest::addColumn<QString>("error"); // part of the message when refused

    const int limit = int(htmlview::sanitizer::maxPageBytes);
    QTest::newRow("a page") << Entry::Page << 466 << QString();
    QTest::newRow("a page longer than is shown: one byte more")
        << Entry::OversizedPage << limit + 1 << QString();
    QTest::newRow("an empty file") << Entry::EmptyFile << 0 << QString();
    QTest::newRow("nothing") << Entry::Missing << -1 << QStringLiteral("No such file");
    QTest::newRow("a folder") << Entry::Folder << -1 << QStringLiteral("names a folder");
    QTest::newRow("a FIFO without a writer")
        << Entry::Fifo << -1 << QStringLiteral("no ordinary file");
    QTest::newRow("a device") << Entry::Device << -1 << QStringLiteral("no ordinary file");
    QTest::newRow("a symbolic link to a page")
        << Entry::LinkToPage << -1 << QStringLiteral("symbolic links");
}

void TestHtmlDocument::pageFileReads()
{
    QFETCH(Entry, entry);
    QFETCH(int, size);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString page = dir.filePath("page.html");
    writeFile(page, readFixture("basic.html"));
    QString path = dir.filePath("entry");
    switch (entry) {
    case Entry::Page:
        path = page;
        break;
    case Entry::OversizedPage:
        writeFile(path, QByteArray(int(htmlview::sanitizer::maxPageBytes) + 5000, 'x'));
        break;
    case Entry::EmptyFile:
        writeFile(path, QByteArray());
        break;
    case Entry::Missing:
        break;
    case Entry::Folder:
        QVERIFY(QDir(dir.path()).mkdir("entry"));
        break;
    case Entry::Fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Entry::LinkToPage:
        QVERIFY(QFile::link(page, path));
        break;
    case Entry::Device:
        path = QStringLiteral("/dev/zero");
        break;
    }
    const PageFile file = PageFile::read(path);
    QCOMPARE(file.path(), path);
    QCOMPARE(file.isRead(), size >= 0);
    if (size >= 0) {
        QVERIFY(file.errorString().isEmpty());
        QCOMPARE(int(file.bytes().size()), size);
        if (entry == Entry::Page)
            QCOMPARE(file.bytes(), readFixture("basic.html"));
        QCOMPARE(file.directory(), QFileInfo(path).absolutePath());
    } else {
        QVERIFY2(file.errorString().contains(error), qPrintable(file.errorString()));
        QVERIFY(file.bytes().isEmpty());
    }
}

void TestHtmlDocument::paintsOntoAnImage()
{
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage(readFixture("shadow.html"), QStringLiteral(HTMLVIEW_FIXTURES));
    QVERIFY(!document.isEmpty());
    const QSize size = document.layout(QSize(300, 80));
    QCOMPARE(document.size(), size);
    // The page is as wide as its 800-pixel table and taller than the area.
    QVERIFY(size.width() >= 800);
    QVERIFY(size.height() > 80);
    const ScrollbarLook look = document.scrollbarLook();
    QCOMPARE(look.kind, ScrollbarLook::Kind::Classic);
    QCOMPARE(look.classic.face, QColor(0x33, 0x66, 0x99));
    QCOMPARE(look.classic.shadow, QColor(0xBD, 0x00, 0x4D));

    QImage image(300, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        document.paint(painter, image.rect(), QPoint(0, 0), QPalette());
    }
    QVERIFY(darkPixels(image) > 50);
    // Scrolled past the page, nothing is drawn.
    QImage beyond(300, 80, QImage::Format_RGB32);
    beyond.fill(Qt::white);
    {
        QPainter painter(&beyond);
        document.paint(painter, beyond.rect(), QPoint(0, size.height()), QPalette());
    }
    QCOMPARE(darkPixels(beyond), 0);

    // The selection is the document's: all of it, drawn in the palette's highlight.
    document.selectAll();
    QVERIFY(document.selectedText().startsWith(QStringLiteral("Scrollbar Preview Text\n")));
    QPalette palette;
    palette.setColor(QPalette::Highlight, QColor(0x00, 0xFF, 0x00));
    QImage selected(300, 80, QImage::Format_RGB32);
    selected.fill(Qt::white);
    {
        QPainter painter(&selected);
        document.paint(painter, selected.rect(), QPoint(0, 0), palette);
    }
    // Behind the first two lines (rows 8 to 27), between the glyphs' pixels.
    int highlighted = 0;
    for (int y = 8; y < 28; ++y)
        highlighted += selected.pixelColor(QPoint(20, y)) == QColor(0x00, 0xFF, 0x00);
    QVERIFY2(highlighted >= 5, qPrintable(QString::number(highlighted)));
    document.clearSelection();
    QVERIFY(!document.hasSelection());
}

void TestHtmlDocument::standardLookFromTheRoot_data()
{
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<QColor>("thumb"); // invalid: the classic look
    QTest::addColumn<QColor>("track");

    const QColor classic;
    const QColor red(0xFF, 0, 0), yellow(0xFF, 0xFF, 0);
    QTest::newRow("on html") << QByteArray("html{scrollbar-color: #FF0000 #FFFF00;}") << red
                             << yellow;
    QTest::newRow("names and extra blanks")
        << QByteArray("html { scrollbar-color:   red    yellow ; }") << red << yellow;
    QTest::newRow("rgb() with blanks inside")
        << QByteArray("html{scrollbar-color: rgb(1, 2, 3) #369;}") << QColor(1, 2, 3)
        << QColor(0x33, 0x66, 0x99);
    QTest::newRow("wins over the IE properties")
        << QByteArray("body{scrollbar-base-color: #00FF00;} html{scrollbar-color: red yellow;}")
        << red << yellow;
    QTest::newRow("on body: the page's bars ignore it")
        << QByteArray("body{scrollbar-color: red yellow;}") << classic << classic;
    QTest::newRow("on a paragraph")
        << QByteArray("p{scrollbar-color: red yellow;}") << classic << classic;
    QTest::newRow("auto") << QByteArray("html{scrollbar-color: auto;}") << classic << classic;
    QTest::newRow("one colour") << QByteArray("html{scrollbar-color: red;}") << classic << classic;
    QTest::newRow("three colours")
        << QByteArray("html{scrollbar-color: red yellow blue;}") << classic << classic;
    QTest::newRow("not a colour") << QByteArray("html{scrollbar-color: red nonsense;}") << classic
                                  << classic;
    // The pane has the WebKit pseudo-elements, as Chromium does: a rule for engines without them
    // is not for the pane, and the rules after the block still count.
    QTest::newRow("inside @supports not selector(::-webkit-scrollbar)")
        << QByteArray("@supports not selector(::-webkit-scrollbar){ html{scrollbar-color: red "
                      "yellow;} } ::-webkit-scrollbar{width: 16px;}")
        << classic << classic;
    QTest::newRow("inside @supports ... or (-moz-appearance: none)")
        << QByteArray("@supports (not selector(::-webkit-scrollbar)) or (-moz-appearance: none){ "
                      "html{scrollbar-color: red yellow;} } ::-webkit-scrollbar{width: 16px;}")
        << classic << classic;
    QTest::newRow("after an @supports block")
        << QByteArray("@supports not selector(::-webkit-scrollbar){ html{scrollbar-color: blue "
                      "blue;} } html{scrollbar-color: red yellow;}")
        << red << yellow;
    QTest::newRow("space syntax with alpha, hsl()")
        << QByteArray("html{scrollbar-color: rgb(255 0 0 / 50%) hsl(60 100% 50%);}")
        << QColor(255, 0, 0, 128) << yellow;
    QTest::newRow("oklch() and #rrggbbaa")
        << QByteArray("html{scrollbar-color: oklch(60% 0.3 30) #ffff0080;}") << red
        << QColor(255, 255, 0, 128);
    QTest::newRow("custom properties of the root")
        << QByteArray("html{--thumb: #FF0000; --track: yellow; scrollbar-color: var(--thumb) "
                      "var(--track);}")
        << red << yellow;
    QTest::newRow("a var() fallback")
        << QByteArray("html{--thumb: red; scrollbar-color: var(--thumb) var(--none, yellow);}")
        << red << yellow;
    QTest::newRow("a missing variable: invalid, so auto")
        << QByteArray("html{--thumb: red; scrollbar-color: var(--thumb) var(--none);}") << classic
        << classic;
    QTest::newRow("color-mix()") << QByteArray(
        "html{scrollbar-color: color-mix(in srgb, red 50%, blue) yellow;}")
                                 << QColor(128, 0, 128) << yellow;
    QTest::newRow("light-dark(), light by default")
        << QByteArray("html{scrollbar-color: light-dark(red, blue) light-dark(yellow, blue);}")
        << red << yellow;
    QTest::newRow("currentColor") << QByteArray(
        "html{color: #FF0000; scrollbar-color: currentColor yellow;}")
                                  << red << yellow;
    QTest::newRow("a dark-scheme block after: not for a light pane")
        << QByteArray("html{scrollbar-color: red yellow} @media (prefers-color-scheme: dark){"
                      "html{scrollbar-color: blue blue}}")
        << red << yellow;
    QTest::newRow("a light-scheme block")
        << QByteArray("html{scrollbar-color: blue blue} @media screen and (prefers-color-scheme: "
                      "light) and (min-width: 1px){html{scrollbar-color: red yellow}}")
        << red << yellow;
    QTest::newRow("reduced motion not asked for")
        << QByteArray("html{scrollbar-color: red yellow} @media (prefers-reduced-motion: reduce){"
                      "html{scrollbar-color: blue blue}}")
        << red << yellow;
    QTest::newRow("inside @supports that holds")
        << QByteArray("html{scrollbar-color: blue blue} @supports (scrollbar-color: auto){"
                      "html{scrollbar-color: red yellow}}")
        << red << yellow;
    QTest::newRow("inside @supports that does not hold")
        << QByteArray("html{scrollbar-color: red yellow} @supports not (scrollbar-color: auto){"
                      "html{scrollbar-color: blue blue}}")
        << red << yellow;
    QTest::newRow("on :root") << QByteArray(":root{scrollbar-color: red yellow}") << red << yellow;
    QTest::newRow("tokens on :root")
        << QByteArray(":root{--thumb: red; --track: var(--base); --base: yellow} "
                      "html{scrollbar-color: var(--thumb, blue) var(--track, blue)}")
        << red << yellow;
    // :root weighs as a class does, over the type selector html written after it.
    QTest::newRow(":root over a later html rule")
        << QByteArray(":root{--thumb: red; scrollbar-color: var(--thumb) yellow} "
                      "html{--thumb: blue; scrollbar-color: blue blue}")
        << red << yellow;
    QTest::newRow("tokens inside @supports and @media that hold")
        << QByteArray("@supports (color: red){@media screen{:root{--thumb: red}}} "
                      "html{scrollbar-color: var(--thumb, blue) yellow}")
        << red << yellow;
    QTest::newRow("WebKit lines alone")
        << QByteArray("::-webkit-scrollbar{background: #FFFF00;} "
                      "::-webkit-scrollbar-thumb{background: #FF0000;}")
        << classic << classic;
}

// Asked for dark, the pane takes the dark block and, on a page that offers dark,
// light-dark()'s second colour; the page's text
// colour comes from the same branch, so the engine's layout and the bars agree.
void TestHtmlDocument::darkSchemeTakesTheDarkBranch()
{
    const QByteArray page = "<!DOCTYPE html><html><head><style>"
                            "html{color-scheme: light dark; scrollbar-color: red yellow}"
                            "p{color: #000000}"
                            "@media (prefers-color-scheme: dark){html{scrollbar-color: "
                            "light-dark(red, blue) light-dark(red, lime)} p{color: #ffffff}}"
                            "</style></head><body><p>Text</p></body></html>";
    HtmlDocument document;
    const auto textColour = [&] {
        const auto p
            = std::const_pointer_cast<litehtml::element>(document.engineRoot())->select_one("p");
        return p ? p->get_style_property("color", false, "") : "";
    };
    document.setPage(page, QString());
    document.layout(QSize(200, 100));
    QCOMPARE(document.scrollbarLook().thumb, QColor(Qt::red));
    QCOMPARE(QByteArray(textColour()), QByteArray("#000000"));
    document.setColorScheme(css::ColorScheme::Dark);
    // A restyle would keep the branch the page was parsed with.
    QVERIFY(!document.restyle(page, QString()));
    document.setPage(page, QString());
    document.layout(QSize(200, 100));
    QCOMPARE(document.scrollbarLook().thumb, QColor(Qt::blue));
    QCOMPARE(document.scrollbarLook().track, QColor(0, 255, 0));
    QCOMPARE(QByteArray(textColour()), QByteArray("#ffffff"));
}

void TestHtmlDocument::lightDarkFollowsTheUsedScheme_data()
{
    QTest::addColumn<QByteArray>("head"); // besides the bar's rule
    QTest::addColumn<bool>("darkPane");
    QTest::addColumn<bool>("dark"); // light-dark() takes its second colour
    const auto row = [](const char *name, const char *head, bool darkPane, bool dark) {
        QTest::newRow(name) << QByteArray(head) << darkPane << dark;
    };
    row("no scheme, light pane", "", false, false);
    // A page that names no scheme is drawn light whatever the reader prefers.
    row("no scheme, dark pane", "", true, false);
    row("dark, light pane", "<style>:root{color-scheme: dark}</style>", false, true);
    row("light dark, light pane", "<style>html{color-scheme: light dark}</style>", false, false);
    row("light dark, dark pane", "<style>html{color-scheme: light dark}</style>", true, true);
    row("only light, dark pane", "<style>html{color-scheme: only light}</style>", true, false);
    row("unknown names only", "<style>html{color-scheme: sepia}</style>", true, false);
    row("the meta tag", "<meta name=\"color-scheme\" content=\"light dark\">", true, true);
    row("the property over the meta tag",
        "<meta name=\"color-scheme\" content=\"dark\"><style>html{color-scheme: light}</style>",
        false, false);
    row("on body only: not the root's", "<style>body{color-scheme: dark}</style>", false, false);
}

// light-dark() takes the scheme the page is drawn in, as Chromium does: the one of the page's
// color-scheme the reader prefers, else the one it offers.
void TestHtmlDocument::lightDarkFollowsTheUsedScheme()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, darkPane);
    QFETCH(bool, dark);
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setColorScheme(darkPane ? css::ColorScheme::Dark : css::ColorScheme::Light);
    document.setPage("<!DOCTYPE html><html><head>" + head
                         + "<style>html{scrollbar-color: light-dark(red, blue) yellow}</style>"
                           "</head><body><p>text</p></body></html>",
                     QString());
    document.layout(QSize(200, 100));
    QCOMPARE(document.scrollbarLook().thumb, dark ? QColor(Qt::blue) : QColor(Qt::red));
}

// :root is the root element only, with the weight of a class: a size set there reaches the
// paragraph through em alone.
void TestHtmlDocument::rootMatchesTheRootAlone()
{
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage("<!DOCTYPE html><html><head><style>:root{font-size: 20px} p{font-size: 2em}"
                     "</style></head><body><p>Text</p></body></html>",
                     QString());
    document.layout(QSize(200, 100));
    QCOMPARE(document.fontOf(QStringLiteral("html"))->pixelSize(), 20);
    QCOMPARE(document.fontOf(QStringLiteral("p"))->pixelSize(), 40);
}

void TestHtmlDocument::webkitLookFromTheRules_data()
{
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<QByteArray>("htmlClass");
    QTest::addColumn<bool>("webkit");
    // With webkit: the whole bar; without: the classic look's state faces (hover, pressed).
    QTest::addColumn<WebKitBar>("bar");

    const QColor red(0xFF, 0, 0), yellow(0xFF, 0xFF, 0), blue(0, 0, 0xFF), green(0, 0x80, 0);
    const QByteArray plain = "::-webkit-scrollbar{width: 16px; height: 16px; background: #FFFF00;}"
                             " ::-webkit-scrollbar-thumb{background: #FF0000;}";
    const WebKitBar bar { .width = 16, .background = yellow, .thumb = red, .height = 16 };
    const auto row = [](const char *name, const QByteArray &style, bool webkit,
                        const WebKitBar &expected, const QByteArray &htmlClass = {}) {
        QTest::newRow(name) << style << htmlClass << webkit << expected;
    };
    row("bar and thumb", plain, true, bar);
    WebKitBar rounded = bar;
    rounded.thumbRadius = 6;
    rounded.hover = blue;
    rounded.pressed = green;
    rounded.corner = blue;
    row("radius, states and corner",
        plain
            + " ::-webkit-scrollbar-thumb{border-radius: 6px} ::-webkit-scrollbar-thumb:hover{"
              "background: blue} ::-webkit-scrollbar-thumb:active{background-color: green} "
              "::-webkit-scrollbar-corner{background: #0000FF}",
        true, rounded);
    // No height: the horizontal bar is the browser's 15 pixels.
    WebKitBar noHeight = bar;
    noHeight.height = 0;
    row("upper case and a list",
        "::-WEBKIT-SCROLLBAR{WIDTH: 16px; background: #FFFF00} "
        "p::-webkit-scrollbar, ::-webkit-scrollbar-thumb{background: red}",
        true, noHeight);
    row("later rule wins", plain + " ::-webkit-scrollbar-thumb{background: #FF0000 no-repeat}",
        true, bar);
    row("on every element", QByteArray(plain).replace("::-", "*::-"), true, bar);
    row("on html", QByteArray(plain).replace("::-", "html::-"), true, bar);
    row("on the root's class", QByteArray(plain).replace("::-", ".pane::-"), true, bar, "a pane");
    row("on a class the root lacks", QByteArray(plain).replace("::-", ".pane::-"), false, {},
        "panel");
    row("on body only", QByteArray(plain).replace("::-", "body::-"), false, {});
    row("strings, comments and at-rules stepped over",
        "p::before{content: \"}{\"} /* ::-webkit-scrollbar{width: 9px} */ @media print{"
        "::-webkit-scrollbar{width: 9px}} "
            + plain,
        true, bar);
    row("another pseudo-element that starts the same",
        "::-webkit-scrollbar{width: 16px; background: #FFFF00} "
        "::-webkit-scrollbarx{background: blue} ::-webkit-scrollbar-thumb{background: #FF0000}",
        true, noHeight);
    row("today's colour syntax and custom properties",
        "html{--bar: hsl(60deg 100% 50%)} ::-webkit-scrollbar{width: 16px; height: 16px; "
        "background: var(--bar)} ::-webkit-scrollbar-thumb{background: rgb(100% 0 0 / 1)}",
        true, bar);
    row("inside @media that holds", "@media screen and (max-width: 1000px){" + plain + "}", true,
        bar);
    row("inside @media for wider panes", "@media (min-width: 1000px){" + plain + "}", false, {});
    row("inside @media print", "@media print{" + plain + "}", false, {});
    row("inside a dark-scheme block", "@media (prefers-color-scheme: dark){" + plain + "}", false,
        {});
    row("inside @supports selector(::-webkit-scrollbar)",
        "@supports selector(::-webkit-scrollbar){" + plain + "}", true, bar);
    row("inside @supports not selector(::-webkit-scrollbar)",
        "@supports not selector(::-webkit-scrollbar){" + plain + "}", false, {});
    row("no width", "::-webkit-scrollbar{background: #FFFF00}", false, {});
    row("no colour", "::-webkit-scrollbar{width: 16px}", false, {});
    row("hidden", plain + " ::-webkit-scrollbar{display: none}", false, {});
    row("scrollbar-color on the root wins", "html{scrollbar-color: red blue} " + plain, false, {});
    row("scrollbar-width on the root", "html{scrollbar-width: thin} " + plain, false, {});
    // Buttons of its own: the "Classic 3-D" bar, drawn from the Internet Explorer properties
    // with the thumb's state colours on its thumb and buttons.
    row("styled buttons keep the classic look",
        plain
            + " ::-webkit-scrollbar-button:start:decrement{width: 16px} "
              "::-webkit-scrollbar-thumb:hover{background-color: blue} "
              "::-webkit-scrollbar-thumb:active{background-color: green}",
        false, WebKitBar { .hover = blue, .pressed = green });
    row("state colours without a bar rule are not the page's",
        "::-webkit-scrollbar-thumb:hover{background-color: blue}", false, {});
}

// The ::-webkit-scrollbar rules that apply to the root draw the page's bars where the root sets
// neither scrollbar-color nor scrollbar-width, as in Chromium; the pane reads them from the
// page's own text, since the engine matches no element with them.
void TestHtmlDocument::webkitLookFromTheRules()
{
    QFETCH(QByteArray, style);
    QFETCH(QByteArray, htmlClass);
    QFETCH(bool, webkit);
    QFETCH(WebKitBar, bar);
    for (const bool restyle : { true, false }) {
        HtmlDocument document;
        giveDesktopEnvironment(document);
        document.setRestyleEnabled(restyle);
        document.setPage("<html class=\"" + htmlClass + "\"><head><style>" + style
                             + "</style></head><body><p>text</p></body></html>",
                         QString());
        document.layout(QSize(200, 100));
        const ScrollbarLook look = document.scrollbarLook();
        QCOMPARE(look.kind == ScrollbarLook::Kind::WebKit, webkit);
        if (webkit) {
            QCOMPARE(look.webkit, bar);
        } else {
            QCOMPARE(look.classic.hoverFace, bar.hover);
            QCOMPARE(look.classic.pressedFace, bar.pressed);
        }
    }
}

void TestHtmlDocument::standardLookFromTheRoot()
{
    QFETCH(QByteArray, style);
    QFETCH(QColor, thumb);
    QFETCH(QColor, track);
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage("<html><head><style>" + style
                         + "</style></head><body><p>text</p></body></html>",
                     QString());
    document.layout(QSize(200, 100));
    const ScrollbarLook look = document.scrollbarLook();
    if (!thumb.isValid()) {
        QCOMPARE(look.kind, ScrollbarLook::Kind::Classic);
        return;
    }
    QCOMPARE(look.kind, ScrollbarLook::Kind::Standard);
    QCOMPARE(look.thumb, thumb);
    QCOMPARE(look.track, track);
}

void TestHtmlDocument::emptyDocumentHasTheSystemLook()
{
    HtmlDocument document;
    giveDesktopEnvironment(document);
    QVERIFY(document.isEmpty());
    ScrollbarLook systemLook;
    systemLook.classic = ScrollbarColors::systemDefaults(toolkit::desktopPalette());
    QCOMPARE(document.scrollbarLook(), systemLook);
    QCOMPARE(document.scrollbarLook().classic.face, toolkit::toQColor(toolkit::clBtnFace));
    QCOMPARE(document.layout(QSize(100, 100)), QSize());
    QVERIFY(!document.engineRoot());
    QVERIFY(pageboxes::elementBoxes(document).empty());

    document.setPage(readFixture("basic.html"), QString());
    document.layout(QSize(100, 100));
    QVERIFY(!document.textRuns().isEmpty());
    document.clear();
    QVERIFY(document.isEmpty());
    QVERIFY(document.textRuns().isEmpty());
    QCOMPARE(document.size(), QSize());
}

void TestHtmlDocument::elementBoxesInDocumentOrder()
{
    HtmlDocument document;
    giveDesktopEnvironment(document);
    // The body's padding keeps the div's margin from collapsing through it.
    document.setPage("<html><body style='margin:0;padding:1px'>"
                     "<div id='first' class='one two' style='margin:5px;padding:3px;"
                     "border:2px solid black;width:50px;height:20px;font-size:20px'>text</div>"
                     "<p style='margin:0;font-size:12px'>more <b>bold</b></p></body></html>",
                     QString());
    document.layout(QSize(400, 300));
    const std::vector<pageboxes::ElementBox> boxes = pageboxes::elementBoxes(document);
    QStringList tags;
    for (const pageboxes::ElementBox &box : boxes)
        tags << box.tag;
    QCOMPARE(tags, QStringList({ "html", "head", "body", "div", "p", "b" }));

    const pageboxes::ElementBox &div = boxes[3];
    QCOMPARE(div.id, QStringLiteral("first"));
    QCOMPARE(div.classes, QStringLiteral("one two"));
    // Content 50 x 20 inside 3 px of padding and 2 px of border, 5 + 1 px in from the page's
    // edge.
    QCOMPARE(div.box, QRect(6, 6, 60, 30));
    QCOMPARE(div.fontPixelSize, 20);
    const pageboxes::ElementBox &p = boxes[4];
    QCOMPARE(p.box.top(), 6 + 30 + 5);
    QCOMPARE(p.box.left(), 1);
    QCOMPARE(p.box.width(), 398);
    QCOMPARE(p.fontPixelSize, 12);
    QCOMPARE(boxes[5].fontPixelSize, 12);
    QVERIFY(boxes[5].box.left() > 0 && boxes[5].box.top() == p.box.top());
}

void TestHtmlDocument::elementBoxesOfAbsurdSizes_data()
{
    QTest::addColumn<QByteArray>("style");
    QTest::newRow("width and padding past int")
        << QByteArray("width:2147483000px;padding-left:1000px;padding-right:1000px");
    QTest::newRow("height and border past int")
        << QByteArray("height:2147483000px;border-bottom:1000px solid;padding-top:1000px");
    QTest::newRow("negative width") << QByteArray("width:-2147483000px;padding-left:-1000px");
    QTest::newRow("margins far out") << QByteArray("margin-left:-2147483000px;width:10px");
    QTest::newRow("text far right") << QByteArray("margin-left:2147483000px");
    QTest::newRow("text far down") << QByteArray("position:relative;top:2147483000px");
}

void TestHtmlDocument::elementBoxesOfAbsurdSizes()
{
    QFETCH(QByteArray, style);
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage("<html><body><div id=x style=\"" + style + "\">text</div></body></html>",
                     QString());
    document.layout(QSize(400, 300));
    bool found = false;
    for (const pageboxes::ElementBox &box : pageboxes::elementBoxes(document)) {
        QVERIFY2(box.box.width() >= 0 && box.box.height() >= 0, qPrintable(box.tag));
        // right() and bottom() stay inside int as well.
        QVERIFY(box.box.right() >= box.box.left() - 1);
        QVERIFY(box.box.bottom() >= box.box.top() - 1);
        found |= box.id == QLatin1String("x");
    }
    QVERIFY(found);
}

void TestHtmlDocument::textRunsOfAbsurdPositions_data()
{
    elementBoxesOfAbsurdSizes_data();
}

void TestHtmlDocument::textRunsOfAbsurdPositions()
{
    QFETCH(QByteArray, style);
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage("<html><body><div style=\"" + style + "\">some text</div></body></html>",
                     QString());
    document.layout(QSize(400, 300));
    QVERIFY(!document.textRuns().isEmpty());
    for (const TextRuns::Run &run : document.textRuns().runs()) {
        // A word's box keeps its far edges inside int, whatever the page's numbers.
        QVERIFY2(run.rect.width() >= 0 && run.rect.height() >= 0, qPrintable(run.text));
        QVERIFY(run.rect.right() >= run.rect.left() - 1);
        QVERIFY(run.rect.bottom() >= run.rect.top() - 1);
    }
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    document.selectAll();
    document.paint(painter, image.rect(), QPoint(), QPalette());
    QVERIFY(!document.selectedText().isEmpty());
}

void TestHtmlDocument::imagesOnlyFromThePagesFolder_data()
{
    QTest::addColumn<QString>("src"); // {page} is the page's folder, {root} the one above it
    QTest::addColumn<bool>("shown");

    QTest::newRow("beside the page") << "picture.png" << true;
    QTest::newRow("in a folder below") << "sub/picture.png" << true;
    QTest::newRow("percent-encoded name") << "pic%74ure.png" << true;
    QTest::newRow("absolute, inside the folder") << "{page}/sub/picture.png" << true;
    QTest::newRow("file URL, inside the folder") << "file://{page}/picture.png" << true;
    QTest::newRow("climbing out") << "../outside.png" << false;
    QTest::newRow("climbing out and back") << "../page/picture.png" << false;
    QTest::newRow("percent-encoded climb") << "%2e%2e/outside.png" << false;
    QTest::newRow("absolute, outside") << "{root}/outside.png" << false;
    QTest::newRow("absolute, climbing out") << "{page}/../outside.png" << false;
    QTest::newRow("file URL, outside") << "file://{root}/outside.png" << false;
    QTest::newRow("link to a picture outside") << "linked.png" << false;
    QTest::newRow("link to a picture beside it") << "alias.png" << false;
    QTest::newRow("through a linked folder") << "linkedfolder/outside.png" << false;
    QTest::newRow("a folder") << "sub" << false;
    QTest::newRow("a socket") << "socket.png" << false;
    QTest::newRow("a device") << "/dev/zero" << false;
    QTest::newRow("network") << "http://localhost/picture.png" << false;
}

void TestHtmlDocument::imagesOnlyFromThePagesFolder()
{
    QFETCH(QString, src);
    QFETCH(bool, shown);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path();
    const QString page = root + QStringLiteral("/page");
    QVERIFY(QDir(root).mkpath(QStringLiteral("page/sub")));
    QVERIFY(QDir(root).mkpath(QStringLiteral("elsewhere")));
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (const QString &path : { page + "/picture.png", page + "/sub/picture.png",
                                 root + "/outside.png", root + "/elsewhere/outside.png" })
        QVERIFY(picture.save(path));
    QVERIFY(QFile::link(root + "/outside.png", page + "/linked.png"));
    QVERIFY(QFile::link(page + "/picture.png", page + "/alias.png"));
    QVERIFY(QFile::link(root + "/elsewhere", page + "/linkedfolder"));
    const QByteArray socketPath = QFile::encodeName(page + "/socket.png");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(sock >= 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    QVERIFY(std::size_t(socketPath.size()) < sizeof(address.sun_path));
    std::memcpy(address.sun_path, socketPath.constData(), std::size_t(socketPath.size()));
    QCOMPARE(::bind(sock, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);

    src.replace(QLatin1String("{page}"), page).replace(QLatin1String("{root}"), root);
    PageImages images;
    images.setBaseDirectory(page);
    const QImage image = images.image(src);
    ::close(sock);
    QCOMPARE(!image.isNull(), shown);
    if (shown)
        QCOMPARE(image.size(), picture.size());
}

namespace {

// A picture 8 x 2, red on its left half and blue on its right, in a folder of its own: scaled,
// the middle of each half keeps its pure colour whichever way the scaling is done.
bool saveHalves(const QString &path)
{
    QImage picture(8, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    return picture.save(path);
}

} // namespace

void TestHtmlDocument::scaledBackgroundsPastTheBudget_data()
{
    QTest::addColumn<bool>("budgetSpent");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<bool>("across"); // a second tile to the right
    QTest::addColumn<bool>("down");   // a second tile below
    for (const bool spent : { false, true }) {
        const char *how = spent ? "past the budget" : "copied";
        QTest::addRow("%s, tiled", how) << spent << "repeat" << true << true;
        QTest::addRow("%s, once", how) << spent << "no-repeat" << false << false;
        QTest::addRow("%s, across", how) << spent << "repeat-x" << true << false;
        QTest::addRow("%s, down", how) << spent << "repeat-y" << false << true;
    }
}

// A picture scaled by background-size shows the same whether it was scaled into a copy or, once
// the paint's budget of scaled pixels is spent, while it is drawn: the same place, size and
// repetition, and no colour of the far edge bleeding into the near one.
void TestHtmlDocument::scaledBackgroundsPastTheBudget()
{
    QFETCH(bool, budgetSpent);
    QFETCH(QString, repeat);
    QFETCH(bool, across);
    QFETCH(bool, down);
    QTemporaryDir dir;
    QVERIFY(saveHalves(dir.filePath(QStringLiteral("picture.png"))));
    // The first element's copy takes the whole budget (2048 x 2048), or no element is there.
    const int budgetSide = int(std::sqrt(double(PainterContainer::scaledPixelBudget)));
    const QByteArray spender = budgetSpent
        ? "<div style='width:1px;height:1px;background:url(picture.png);background-size:"
            + QByteArray::number(budgetSide) + "px " + QByteArray::number(budgetSide) + "px'></div>"
        : QByteArray("<div style='height:1px'></div>");
    // Tiles of 100 x 50, larger than the tiles that are always copied.
    QVERIFY(100 * 50 > PainterContainer::smallTilePixels);
    HtmlDocument document;
    document.setPage("<html><body style='margin:0;background:white'>" + spender
                         + "<div style='width:200px;height:100px;background:url(picture.png) "
                         + repeat.toLatin1() + ";background-size:100px 50px'></div></body></html>",
                     dir.path());
    document.layout(QSize(300, 120));
    QImage image(300, 120, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    document.paint(painter, image.rect(), QPoint(), QPalette());
    painter.end();
    const int top = 1; // below the first element
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
    QCOMPARE(image.pixel(2, top + 2), red);
    QCOMPARE(image.pixel(15, top + 15), red);
    QCOMPARE(image.pixel(80, top + 15), blue);
    QCOMPARE(image.pixel(97, top + 47), blue);
    QCOMPARE(image.pixel(115, top + 15), across ? red : white);
    QCOMPARE(image.pixel(180, top + 15), across ? blue : white);
    QCOMPARE(image.pixel(15, top + 65), down ? red : white);
    QCOMPARE(image.pixel(80, top + 65), down ? blue : white);
    QCOMPARE(image.pixel(115, top + 65), across && down ? red : white);
    // Nothing outside the element.
    QCOMPARE(image.pixel(250, top + 50), white);
}

// Many elements scaling their picture to the largest size drawn: each shows its picture (the
// red half, 4096 px wide, covers it), though only the budget's worth is ever copied.
void TestHtmlDocument::manyHugeScaledBackgroundsAllDrawn()
{
    QTemporaryDir dir;
    QVERIFY(saveHalves(dir.filePath(QStringLiteral("picture.png"))));
    QByteArray page = "<html><head><style>div{float:left;width:3px;height:3px;"
                      "background:url(picture.png);background-size:8192px 8192px}"
                      ".n{background-repeat:no-repeat}</style></head>"
                      "<body style='margin:0;background:white'>";
    for (int i = 0; i < 50; ++i)
        page += "<div></div><div class=n></div>";
    HtmlDocument document;
    document.setPage(page + "</body></html>", dir.path());
    document.layout(QSize(300, 20));
    QImage image(300, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    document.paint(painter, image.rect(), QPoint(), QPalette());
    painter.end();
    int red = 0;
    for (int i = 0; i < 100; ++i)
        red += image.pixel(i * 3 + 1, 1) == qRgb(255, 0, 0);
    QCOMPARE(red, 100);
    QCOMPARE(image.pixel(299, 10), qRgb(255, 255, 255));
}

void TestHtmlDocument::fifoImageDoesNotBlock()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("fifo.png"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QImage picture(7, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(dir.filePath(QStringLiteral("picture.png"))));

    HtmlDocument document;
    giveDesktopEnvironment(document);
    FifoWatchdog watchdog(fifo, std::chrono::seconds(20));
    document.setPage("<html><body style='margin:0'><img id=fifo src='fifo.png'>"
                     "<div style='background:url(fifo.png)'>x</div>"
                     "<img id=picture src='picture.png'></body></html>",
                     dir.path());
    document.layout(QSize(300, 200));
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    document.paint(painter, image.rect(), QPoint(), QPalette());
    painter.end();
    QVERIFY2(!watchdog.stop(), "the page waited for a writer on the FIFO");

    // The FIFO is skipped, and the picture beside it is still read.
    QSize pictureBox;
    for (const pageboxes::ElementBox &box : pageboxes::elementBoxes(document)) {
        if (box.id == QLatin1String("picture"))
            pictureBox = box.box.size();
    }
    QCOMPARE(pictureBox, picture.size());
}

void TestHtmlDocument::floatsAreBounded_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QSize>("firstArea"); // laid out at this size first, then at 900 x 700

    const QByteArray tail = "</body></html>";
    QTest::newRow("20,000 floats by their style attribute")
        << "<html><body>" + QByteArray("<div style='float:left'>x</div>").repeated(20000) + tail
        << QSize(900, 700);
    QTest::newRow("20,000 floats by a style sheet")
        << "<html><head><style>i { float: right }</style></head><body>"
            + QByteArray("<i>x</i>").repeated(20000) + tail
        << QSize(900, 700);
    QTest::newRow("floats that a wider pane brings")
        << "<html><head><style>@media (min-width: 600px) { i { float: left } }</style></head>"
           "<body>"
            + QByteArray("<i>x</i>").repeated(5000) + tail
        << QSize(300, 200);
}

void TestHtmlDocument::floatsAreBounded()
{
    QFETCH(QByteArray, page);
    QFETCH(QSize, firstArea);
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("floats beyond")));
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage(page, QString());
    document.layout(firstArea);
    QVERIFY(floatingElements(document) <= htmlview::sanitizer::maxFloats);
    const QSize size = document.layout(QSize(900, 700));
    QCOMPARE(floatingElements(document), htmlview::sanitizer::maxFloats);
    QVERIFY(size.height() > 0);
}

void TestHtmlDocument::outlineRunsAsChromiumMeasures_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("chromium"); // the span's width in Chromium 156, in CSS px
    // Fractional advances, the pair kerning ("AV", "To", "Yo": 8.6 px narrower than unkerned)
    // and DejaVu's ligatures ("ffi", "fi") move these widths; rounded advances, or shaping
    // without the face's features, do not reach them.
    const QString line = QStringLiteral("Hamburgefonstiv Te ex AV 0123");
    const QString kerned = QStringLiteral("AVATAR To Yo");
    QTest::newRow("Liberation Sans 14") << "Liberation Sans" << 14 << line << 198.71875;
    QTest::newRow("Liberation Serif 14") << "Liberation Serif" << 14 << line << 183.875;
    QTest::newRow("Liberation Mono 14") << "Liberation Mono" << 14 << line << 243.640625;
    QTest::newRow("DejaVu Sans 14") << "DejaVu Sans" << 14 << line << 223.96875;
    QTest::newRow("Liberation Sans 13") << "Liberation Sans" << 13 << "Hamburgefonstiv" << 98.28125;
    QTest::newRow("Liberation Sans kerned") << "Liberation Sans" << 16 << kerned << 102.578125;
    QTest::newRow("Liberation Serif kerned") << "Liberation Serif" << 16 << kerned << 101.21875;
    QTest::newRow("DejaVu Sans kerned") << "DejaVu Sans" << 16 << kerned << 104.59375;
    QTest::newRow("DejaVu Sans ligatures") << "DejaVu Sans" << 16 << "office fi" << 59.0625;
}

// A line shaped whole, and word by word as the engine hands the words over (each after the
// space before it), ends where Chromium's pen ends.
void TestHtmlDocument::outlineRunsAsChromiumMeasures()
{
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(QString, text);
    QFETCH(double, chromium);
    QFont font(family);
    font.setPixelSize(pixels);
    QCOMPARE(QFontInfo(font).family(), family);
    const std::shared_ptr<const htmlview::OutlineShaper> shaper
        = htmlview::OutlineShaper::forFont(font);
    QVERIFY(shaper);
    // Chromium keeps places in 64ths of a pixel.
    constexpr double near = 1.0 / 32;
    const double whole = shaper->place(text).width;
    QVERIFY2(std::abs(whole - chromium) <= near, qPrintable(QString::number(whole)));
    double byWords = 0;
    const QStringList words = text.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString before = i > 0 ? words.at(i - 1).right(1) + QLatin1Char(' ') : QString();
        const htmlview::OutlineShaper::Placed placed = shaper->place(words.at(i), before);
        QVERIFY(!placed.glyphs.isEmpty());
        QCOMPARE(placed.glyphs.size(), placed.x.size());
        if (i > 0) // the space is left out, its advance kept
            QVERIFY(placed.x.first() >= shaper->spaceAdvance() - 1);
        byWords += placed.width;
    }
    QVERIFY2(std::abs(byWords - chromium) <= near, qPrintable(QString::number(byWords)));
}

void TestHtmlDocument::coverageAsChromiumBlends_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("coverage");
    QTest::addColumn<int>("share");
    // Chromium's pixels where a stem of Liberation Sans 16 px covers 236 and 124 of 255 of a
    // pixel (Qt's plain coverage there), turned back into the share of the colour drawn: black
    // on white 25 and 134, white on black 238 and 139, #777 on white 129 and 186. Plain
    // coverage misses them by 6 to 15 levels.
    QTest::newRow("black, dense") << QColor(Qt::black) << 236 << 230;
    QTest::newRow("black, half") << QColor(Qt::black) << 124 << 121;
    QTest::newRow("white, dense") << QColor(Qt::white) << 236 << 238;
    QTest::newRow("white, half") << QColor(Qt::white) << 124 << 139;
    QTest::newRow("grey, dense") << QColor(0x77, 0x77, 0x77) << 236 << 236;
    QTest::newRow("grey, half") << QColor(0x77, 0x77, 0x77) << 124 << 129;
    for (const QColor color : { QColor(Qt::black), QColor(Qt::white), QColor(0x77, 0x77, 0x77),
                                QColor(0x3b, 0x82, 0xf6) }) {
        QTest::addRow("%s, none", qPrintable(color.name())) << color << 0 << 0;
        QTest::addRow("%s, full", qPrintable(color.name())) << color << 255 << 255;
    }
}

void TestHtmlDocument::coverageAsChromiumBlends()
{
    QFETCH(QColor, color);
    QFETCH(int, coverage);
    QFETCH(int, share);
    const std::array<quint8, 256> table = htmlview::coverageCorrection(color);
    QVERIFY2(std::abs(int(table[std::size_t(coverage)]) - share) <= 1,
             qPrintable(QString::number(table[std::size_t(coverage)])));
    // Never lighter for more coverage.
    for (std::size_t i = 1; i < table.size(); ++i)
        QVERIFY(table[i] >= table[i - 1]);
}

void TestHtmlDocument::textSitsOnChromiumsBaseline_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("lineHeight");
    QTest::addColumn<int>("inkBottom"); // the last row of an "H" in Chromium 156, from the top
    // Line gaps of a pixel (Liberation Sans 16 px) set the text a pixel or two low if counted
    // into the ascent; an odd pixel of leading (13 px in a 20-px line, 14 px in 1.5) goes over
    // the text in Chromium, under it in the engine.
    QTest::newRow("Sans 13 in 20px") << "Liberation Sans" << 13 << "20px" << 13;
    QTest::newRow("Sans 16 in 20px") << "Liberation Sans" << 16 << "20px" << 14;
    QTest::newRow("Sans 16 normal") << "Liberation Sans" << 16 << "normal" << 13;
    QTest::newRow("Sans 14 in 1.5") << "Liberation Sans" << 14 << "1.5" << 14;
    QTest::newRow("Sans 14 normal") << "Liberation Sans" << 14 << "normal" << 12;
    QTest::newRow("Sans 20 normal") << "Liberation Sans" << 20 << "normal" << 17;
    QTest::newRow("Serif 16 in 20px") << "Liberation Serif" << 16 << "20px" << 14;
    QTest::newRow("Serif 14 normal") << "Liberation Serif" << 14 << "normal" << 11;
    QTest::newRow("Serif 14 in 21px") << "Liberation Serif" << 14 << "21px" << 14;
    QTest::newRow("Mono 13 in 20px") << "Liberation Mono" << 13 << "20px" << 12;
    QTest::newRow("DejaVu 14 in 20px") << "DejaVu Sans" << 14 << "20px" << 14;
    QTest::newRow("DejaVu 15 in 1.5") << "DejaVu Sans" << 15 << "1.5" << 15;
}

// Painted at the top and scrolled, the "H" ends on the row Chromium's ends on.
void TestHtmlDocument::textSitsOnChromiumsBaseline()
{
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(QString, lineHeight);
    QFETCH(int, inkBottom);
    constexpr int top = 40;
    const QByteArray page
        = QStringLiteral("<!DOCTYPE html><html><body style=\"margin:0;height:400px\">"
                         "<div style=\"position:absolute;left:4px;top:%1px;"
                         "font-family:'%2';font-size:%3px;line-height:%4\">H</div>"
                         "</body></html>")
              .arg(top)
              .arg(family)
              .arg(pixels)
              .arg(lineHeight)
              .toUtf8();
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage(page, m_dir.path());
    document.layout(QSize(100, 100));
    for (const int scrolled : { 0, 13 }) {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            document.paint(painter, image.rect(), QPoint(0, scrolled), QPalette());
        }
        int last = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 4; x < 8; ++x)
                if (qRed(image.pixel(x, y)) < 100)
                    last = y;
        QCOMPARE(last, top - scrolled + inkBottom);
    }
}

void TestHtmlDocument::keptWordsDrawAsDrawnAfresh_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("color");
    // The same words start at other fractions of a pixel on the second line; a word kept from
    // the first line must not stand in for them, nor one kept in another colour.
    QTest::newRow("Liberation Sans") << "Liberation Sans"
                                     << "#000";
    QTest::newRow("Liberation Serif") << "Liberation Serif"
                                      << "#000";
    QTest::newRow("DejaVu Sans, grey") << "DejaVu Sans"
                                       << "#777";
}

// The second line drawn after the first, with the first line's words kept, is the second line
// drawn on its own.
void TestHtmlDocument::keptWordsDrawAsDrawnAfresh()
{
    QFETCH(QString, family);
    QFETCH(QString, color);
    const auto paint = [&](const QString &first, const QString &firstColor) {
        const QByteArray page = QStringLiteral("<!DOCTYPE html><html><body style=\"margin:0;"
                                               "font-family:'%1';font-size:15px;color:%2\">"
                                               "<p style=\"margin:0;height:30px;color:%3\">%4</p>"
                                               "<p style=\"margin:0\">ab Tw AV Wave Tw AV</p>"
                                               "</body></html>")
                                    .arg(family, color, firstColor, first)
                                    .toUtf8();
        HtmlDocument document;
        giveDesktopEnvironment(document);
        document.setPage(page, m_dir.path());
        document.layout(QSize(240, 60));
        QImage image(240, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            document.paint(painter, image.rect(), QPoint(0, 0), QPalette());
            // Again, from what was kept.
            image.fill(Qt::white);
            document.paint(painter, image.rect(), QPoint(0, 0), QPalette());
        }
        return image.copy(0, 30, 240, 30);
    };
    const QImage alone = paint(QString(), color);
    int inked = 0;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            inked += alone.pixel(x, y) != qRgb(255, 255, 255);
    QVERIFY(inked > 100);
    QCOMPARE(paint(QStringLiteral("abc Tw AV Wave Tw AV"), color), alone);
    QCOMPARE(paint(QStringLiteral("ab Tw AV Wave Tw AV"), QStringLiteral("#0000ff")), alone);
}

void TestHtmlDocument::underlineAsChromiumDraws_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("top");   // the underline's first row in Chromium 156
    QTest::addColumn<int>("rows");  // and how many rows it takes
    QTest::addColumn<int>("first"); // its first and last column darker than 200
    QTest::addColumn<int>("last");
    // "ab <u>cd</u>" at normal line height, 4 px from the left: the underline a pixel or two
    // below the baseline by the face's own line, and the underlined word going on from the
    // unrounded end of the space before it, in another font.
    QTest::newRow("Sans 14") << "Liberation Sans" << 14 << 14 << 1 << 23 << 38;
    QTest::newRow("Sans 16") << "Liberation Sans" << 16 << 15 << 1 << 26 << 42;
    QTest::newRow("Sans 20") << "Liberation Sans" << 20 << 19 << 2 << 32 << 52;
    QTest::newRow("Serif 16") << "Liberation Serif" << 16 << 15 << 1 << 23 << 37;
    QTest::newRow("DejaVu 14") << "DejaVu Sans" << 14 << 14 << 1 << 26 << 42;
    QTest::newRow("Mono 13") << "Liberation Mono" << 13 << 12 << 1 << 27 << 42;
}

void TestHtmlDocument::underlineAsChromiumDraws()
{
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(int, top);
    QFETCH(int, rows);
    QFETCH(int, first);
    QFETCH(int, last);
    const QByteArray page
        = QStringLiteral("<!DOCTYPE html><html><body style=\"margin:0\"><div style=\""
                         "position:absolute;left:4px;top:0;white-space:nowrap;"
                         "font-family:'%1';font-size:%2px\">ab <u>cd</u></div></body></html>")
              .arg(family)
              .arg(pixels)
              .toUtf8();
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage(page, m_dir.path());
    document.layout(QSize(100, 40));
    QImage image(100, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        document.paint(painter, image.rect(), QPoint(0, 0), QPalette());
    }
    // Rows with one unbroken run of eight dark pixels or more: the underline's.
    QList<int> found;
    for (int y = 0; y < image.height(); ++y) {
        QList<int> dark;
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) < 200)
                dark << x;
        if (dark.size() >= 8 && dark.last() - dark.first() + 1 == dark.size()) {
            found << y;
            QVERIFY2(
                dark.first() == first && dark.last() == last,
                qPrintable(
                    QStringLiteral("row %1: %2 to %3").arg(y).arg(dark.first()).arg(dark.last())));
        }
    }
    QCOMPARE(found.size(), rows);
    QCOMPARE(found.first(), top);
}

QTEST_MAIN(TestHtmlDocument)

#include "tst_htmldocument.moc"
