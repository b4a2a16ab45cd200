// SPDX-License-Identifier: MIT
// The pane's layout held against a real browser: headless Chromium lays out the same pages at the
// same viewport, bars showing, with the same Tahoma, and the two must agree on every element's
// font size and, within a pixel, on its border box; the pane's bars and ink must be Chromium's.

#include "PageBoxes.h"
#include "htmlview/widget/HtmlView.h"
#include "preview/EmbeddedWB.h"
#include "preview/PreviewPage.h"
#include "stylegen/StyleCode.h"

#include "toolkit/Colors.h"
#include "toolkit/Fonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <set>

namespace {

// How far apart the two engines may put a box edge, in CSS pixels: Chromium keeps fractions of
// pixels (1.17em headings, 0.67em margins) where the engine keeps whole pixels, so an edge may
// be a pixel off, never more.
constexpr double tolerance = 1;

// Elements both style sheets hide; the browser reports them with display "none".
const std::set<QString> hiddenTags { "head", "style", "script", "title", "meta", "link", "base" };

struct BrowserElement
{
    QString tag;
    QString display;
    QRectF box;
    double fontPixelSize;
};

struct Page
{
    QString path;
    QSize viewport;                      // with the bars, when they show
    QSize client;                        // what Chromium's bars leave of the viewport
    std::vector<BrowserElement> browser; // as Chromium laid it out, hidden elements left out
};

// How far a blended pixel at the thumb's rounded ends may be from Chromium's, per channel: the
// pane covers them as Chromium does, but Chromium's blend rounds a few of them a level lower than
// any single formula does, while every pixel of one colour, the thumb's place and length
// included, must be equal.
constexpr int blendTolerance = 1;

// A pixel darker than this is ink.
constexpr int inkThreshold = 128;
// How far a row's ink may end from where Chromium's ends: glyph advances agree to the pixel, but
// an upright line's last glyph may end up to two pixels apart (the table's cell). The italic line
// is held to the same; both slant the upright glyphs by a quarter, and its rows start and end
// where Chromium's do.
constexpr int inkWidthTolerance = 2;

// A page shown with its scroll bars, as Chromium scrolls it.
struct Scrolling
{
    QString path;
    QSize viewport;
    bool modern; // the standard look, whose thumb is drawn in `thumb`
    QColor thumb;
    QColor track;
    QString screenshot; // Chromium's viewport, bars included
    QSize client;       // the viewport less the bars that show
    QSize scroll;       // how far the page reaches
};

// The length of the run of `colour` along one line of a picture, from `from` in steps of `step`,
// taking the first run met; 0 when there is none.
int runLength(const QImage &image, QPoint from, QPoint step, const QColor &colour)
{
    int length = 0;
    for (QPoint at = from; image.rect().contains(at); at += step) {
        if (image.pixelColor(at) == colour)
            ++length;
        else if (length > 0)
            break;
    }
    return length;
}

// The sizes the content page is painted at, by both.
const QSize contentViewports[] = { QSize(400, 300), QSize(240, 320) };

QString describe(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestBrowserLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void matchesChromium_data();
    void matchesChromium();
    void scrollsAsChromium_data();
    void scrollsAsChromium();
    void paintsAsChromium_data();
    void paintsAsChromium();

private:
    void addPage(const QString &name, const QString &path, const QSize &viewport);
    void runChromium(const QStringList &arguments, QByteArray &output);

    std::unique_ptr<QTemporaryDir> dir;
    std::map<QString, Page> pages; // by row name
    std::vector<QString> order;
    std::map<QString, Scrolling> scrolling; // by row name
    std::vector<QString> scrollingOrder;
    std::map<QString, QString> contentShots; // Chromium's viewport of a content page, by size
};

void TestBrowserLayout::runChromium(const QStringList &arguments, QByteArray &output)
{
    QProcess chromium;
    chromium.start(QStringLiteral("python3"),
                   QStringList { QStringLiteral(CHROMIUM_HARNESS) } + arguments);
    QVERIFY2(chromium.waitForFinished(240000), "headless Chromium did not finish");
    QVERIFY2(chromium.exitStatus() == QProcess::NormalExit && chromium.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(chromium.readAllStandardError())));
    output = chromium.readAllStandardOutput();
}

void TestBrowserLayout::addPage(const QString &name, const QString &path, const QSize &viewport)
{
    pages[name] = Page { path, viewport, viewport, {} };
    order.push_back(name);
}

void TestBrowserLayout::initTestCase()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // Wine's Tahoma, as the pane and Chromium have it; without it the pages fall back to
    // another face and the comparison says nothing about the pane.
    toolkit::registerDesignFonts();

    // The three preview pages as the program writes them, with the window's initial colours,
    // with and without the modern rules.
    const std::pair<const char *, int> types[] = { { "basic", 0 }, { "flat", 1 }, { "shadow", 2 } };
    for (const bool modern : { false, true }) {
        for (const auto &[type, index] : types) {
            const std::string code = modern
                ? stylegen::BuildModernStyleCode(index, toolkit::clBtnFace, toolkit::clBlack,
                                                 toolkit::clBtnShadow, toolkit::rgb(255, 255, 255),
                                                 toolkit::desktopPalette())
                : stylegen::BuildStyleCode(index, toolkit::clBtnFace, toolkit::clBlack,
                                           toolkit::clBtnShadow, toolkit::desktopPalette());
            const std::string page = preview::BuildPreviewPage(code);
            const QString name = QString::fromLatin1(type) + (modern ? " modern" : "");
            const QString path = dir->filePath(name + QStringLiteral(".html"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(page.data(), static_cast<qint64>(page.size()));
            file.close();
            // In the pane's 322x93 viewport, bars and all, and in a roomy window.
            addPage(name + QStringLiteral(" in the pane"), path, QSize(322, 93));
            addPage(name + QStringLiteral(" at 1024"), path, QSize(1024, 768));
        }
    }
    const QDir fixtures(QStringLiteral(BROWSER_FIXTURES));
    for (const char *name : { "quirks-tables", "standards-tables", "blocks", "margins" }) {
        const QString path = fixtures.filePath(QStringLiteral("%1.html").arg(name));
        QVERIFY2(QFile::exists(path), qPrintable(path));
        addPage(QString::fromLatin1(name), path, QSize(640, 480));
        addPage(QStringLiteral("%1 narrow").arg(name), path, QSize(240, 320));
    }

    // One browser run for all pages: starting Chromium costs seconds.
    QJsonArray pageList;
    for (const QString &name : order) {
        const Page &page = pages[name];
        pageList.append(QJsonObject { { "page", page.path },
                                      { "width", page.viewport.width() },
                                      { "height", page.viewport.height() },
                                      { "scrollbars", true } });
    }
    const QString pageListPath = dir->filePath(QStringLiteral("pages.json"));
    QFile pageListFile(pageListPath);
    QVERIFY(pageListFile.open(QIODevice::WriteOnly));
    pageListFile.write(QJsonDocument(pageList).toJson());
    pageListFile.close();

    QByteArray output;
    runChromium({ QStringLiteral("boxes-many"), pageListPath }, output);
    QJsonParseError error;
    const QJsonArray results = QJsonDocument::fromJson(output, &error).array();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QCOMPARE(results.size(), qsizetype(order.size()));

    for (std::size_t i = 0; i < order.size(); ++i) {
        Page &page = pages[order[i]];
        const QJsonObject result = results[qsizetype(i)].toObject();
        const QJsonArray client = result[QStringLiteral("client")].toArray();
        page.client = QSize(client[0].toInt(), client[1].toInt());
        for (const QJsonValue &value : result[QStringLiteral("elements")].toArray()) {
            const QJsonObject element = value.toObject();
            if (element[QStringLiteral("display")].toString() == QStringLiteral("none"))
                continue;
            const QJsonArray box = element[QStringLiteral("box")].toArray();
            page.browser.push_back({ element[QStringLiteral("tag")].toString(),
                                     element[QStringLiteral("display")].toString(),
                                     QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(),
                                            box[3].toDouble()),
                                     element[QStringLiteral("fontPixelSize")].toDouble() });
        }
    }

    // The Basic page with its bars, in the classic look and in the standard one, at the pane's
    // height and at widths around the one where the page's 800-pixel table stops needing a
    // horizontal bar.
    const QColor thumb(0x33, 0x66, 0x99);
    const QColor track(0xFF, 0xFF, 0xCC);
    const std::pair<const char *, bool> looks[] = { { "classic", false }, { "modern", true } };
    for (const auto &[look, modern] : looks) {
        const std::string code = modern
            ? stylegen::BuildModernStyleCode(0, toolkit::rgb(0x33, 0x66, 0x99), toolkit::clBlack,
                                             toolkit::clBtnShadow, toolkit::rgb(0xFF, 0xFF, 0xCC),
                                             toolkit::desktopPalette())
            : stylegen::BuildStyleCode(0, toolkit::clBtnFace, toolkit::clBlack,
                                       toolkit::clBtnShadow, toolkit::desktopPalette());
        const std::string page = preview::BuildPreviewPage(code);
        const QString path = dir->filePath(QStringLiteral("scroll-%1.html").arg(look));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(page.data(), static_cast<qint64>(page.size()));
        file.close();
        for (const QSize viewport :
             { QSize(322, 93), QSize(500, 93), QSize(820, 93), QSize(822, 93), QSize(823, 93),
               QSize(824, 93), QSize(828, 93), QSize(831, 93), QSize(832, 93), QSize(835, 93),
               QSize(839, 93), QSize(1024, 93), QSize(322, 300), QSize(1024, 768) }) {
            // The classic bar is 16 pixels, by design, where Chromium's own is 15: at 823 the
            // 808-pixel-wide page fits beside Chromium's bar and not beside ours.
            if (!modern && viewport.width() == 823)
                continue;
            const QString name = QStringLiteral("%1 %2x%3")
                                     .arg(QLatin1String(look))
                                     .arg(viewport.width())
                                     .arg(viewport.height());
            scrolling[name]
                = Scrolling { path,   viewport,
                              modern, thumb,
                              track,  dir->filePath(QStringLiteral("chromium %1.png").arg(name)),
                              {},     {} };
            scrollingOrder.push_back(name);
        }
    }
    QJsonArray scrollList;
    for (const QString &name : scrollingOrder) {
        const Scrolling &item = scrolling[name];
        scrollList.append(QJsonObject { { "page", item.path },
                                        { "width", item.viewport.width() },
                                        { "height", item.viewport.height() },
                                        { "out", item.screenshot } });
    }
    const QString scrollListPath = dir->filePath(QStringLiteral("scroll.json"));
    QFile scrollListFile(scrollListPath);
    QVERIFY(scrollListFile.open(QIODevice::WriteOnly));
    scrollListFile.write(QJsonDocument(scrollList).toJson());
    scrollListFile.close();
    runChromium({ QStringLiteral("scroll-many"), scrollListPath }, output);
    const QJsonArray scrolled = QJsonDocument::fromJson(output, &error).array();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QCOMPARE(scrolled.size(), qsizetype(scrollingOrder.size()));
    for (std::size_t i = 0; i < scrollingOrder.size(); ++i) {
        const QJsonObject result = scrolled[qsizetype(i)].toObject();
        Scrolling &item = scrolling[scrollingOrder[i]];
        item.client = QSize(result[QStringLiteral("clientWidth")].toInt(),
                            result[QStringLiteral("clientHeight")].toInt());
        item.scroll = QSize(result[QStringLiteral("scrollWidth")].toInt(),
                            result[QStringLiteral("scrollHeight")].toInt());
    }

    // The content page as Chromium paints it, at two widths.
    QJsonArray contentList;
    for (const QSize viewport : contentViewports) {
        const QString key = QStringLiteral("%1x%2").arg(viewport.width()).arg(viewport.height());
        contentShots[key] = dir->filePath(QStringLiteral("content %1.png").arg(key));
        contentList.append(QJsonObject { { "page", fixtures.filePath("content.html") },
                                         { "width", viewport.width() },
                                         { "height", viewport.height() },
                                         { "out", contentShots[key] } });
    }
    const QString contentListPath = dir->filePath(QStringLiteral("content.json"));
    QFile contentListFile(contentListPath);
    QVERIFY(contentListFile.open(QIODevice::WriteOnly));
    contentListFile.write(QJsonDocument(contentList).toJson());
    contentListFile.close();
    runChromium({ QStringLiteral("scroll-many"), contentListPath }, output);
}

void TestBrowserLayout::matchesChromium_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : order)
        QTest::newRow(qPrintable(name)) << name;
}

void TestBrowserLayout::matchesChromium()
{
    QFETCH(QString, name);
    const Page &page = pages.at(name);
    QByteArray bytes;
    {
        QFile file(page.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    }
    std::vector<pageboxes::ElementBox> ours;
    for (pageboxes::ElementBox &box :
         pageboxes::layOut(bytes, QFileInfo(page.path).absolutePath(), page.client))
        if (!hiddenTags.count(box.tag))
            ours.push_back(std::move(box));

    // The same elements, in the same order.
    QStringList ourTags;
    QStringList browserTags;
    for (const pageboxes::ElementBox &box : ours)
        ourTags << box.tag;
    for (const BrowserElement &element : page.browser)
        browserTags << element.tag;
    QCOMPARE(ourTags.join(' '), browserTags.join(' '));

    QStringList differences;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const pageboxes::ElementBox &our = ours[i];
        const BrowserElement &their = page.browser[i];
        const QString where = QStringLiteral("%1 #%2 (%3)").arg(our.tag).arg(i).arg(our.id);
        // The engine keeps font sizes in whole pixels, dropping the fraction of sizes such as
        // 1.2em of 13 pixels.
        if (std::abs(our.fontPixelSize - their.fontPixelSize) >= 1)
            differences << QStringLiteral("%1: font %2 px, Chromium %3 px")
                               .arg(where)
                               .arg(our.fontPixelSize)
                               .arg(their.fontPixelSize);
        // A line break has no box of its own in the browser, only a caret position; the engine
        // places the text of inline elements and the cells of rows, not the elements themselves.
        if (our.tag == QStringLiteral("br") || (our.box.isEmpty() && their.display != "block"))
            continue;
        const QRectF mine(our.box);
        const auto off
            = [&](double a, double b, double allowed) { return std::abs(a - b) > allowed; };
        // The browser stretches the root and the body over the viewport; the engine makes
        // them as large as what they hold.
        const bool stretched
            = our.tag == QStringLiteral("html") || our.tag == QStringLiteral("body");
        if (off(mine.left(), their.box.left(), tolerance)
            || (!stretched && off(mine.right(), their.box.right(), tolerance))
            || off(mine.top(), their.box.top(), tolerance)
            || (!stretched && off(mine.bottom(), their.box.bottom(), tolerance)))
            differences << QStringLiteral("%1: box %2, Chromium %3")
                               .arg(where, describe(mine), describe(their.box));
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
}

void TestBrowserLayout::scrollsAsChromium_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : scrollingOrder)
        QTest::newRow(qPrintable(name)) << name;
}

// The pane with its bars against Chromium's viewport: which bars show, how far each scrolls,
// its page step and, in the standard look, its thumb. Checked after the page is shown a second
// time, as it is after every change in the window, and after a resize.
void TestBrowserLayout::scrollsAsChromium()
{
    QFETCH(QString, name);
    const Scrolling &item = scrolling.at(name);

    htmlview::HtmlView view;
    giveDesktopEnvironment(view);
    const int frame = view.frameWidth();
    view.resize(item.viewport + QSize(2 * frame, 2 * frame));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    for (int shown = 0; shown < 2; ++shown) {
        view.loadNativePath(QFile::encodeName(item.path));
        QVERIFY(view.processPendingLoad());
        QCoreApplication::processEvents();
    }
    QVERIFY(view.statusMessage().isEmpty());

    const QScrollBar *bars[] = { view.horizontalScrollBar(), view.verticalScrollBar() };
    const int client[] = { item.client.width(), item.client.height() };
    const int reach[] = { item.scroll.width(), item.scroll.height() };
    // A bar across the page shows when the page is too tall; it takes the client's width.
    const bool theirShown[] = { item.client.height() < item.viewport.height(),
                                item.client.width() < item.viewport.width() };
    QStringList differences;
    const QImage theirs(item.screenshot);
    QVERIFY2(!theirs.isNull(), qPrintable(item.screenshot));
    const QImage ours = view.grab(QRect(QPoint(frame, frame), item.viewport)).toImage();
    for (int i = 0; i < 2; ++i) {
        const QScrollBar *bar = bars[i];
        const char *which = i == 0 ? "horizontal" : "vertical";
        const bool shown = bar->isVisible();
        if (shown != theirShown[i]) {
            differences << QStringLiteral("%1 bar %2, Chromium's %3")
                               .arg(QLatin1String(which), shown ? "shown" : "hidden",
                                    theirShown[i] ? "shown" : "hidden");
            continue;
        }
        const int range = shown ? bar->maximum() : 0;
        const int theirRange = std::max(0, reach[i] - client[i]);
        if (std::abs(range - theirRange) > 1)
            differences << QStringLiteral("%1 range %2, Chromium %3")
                               .arg(QLatin1String(which))
                               .arg(range)
                               .arg(theirRange);
        if (!shown)
            continue;
        if (std::abs(bar->pageStep() - client[i]) > 1)
            differences << QStringLiteral("%1 page step %2, Chromium %3")
                               .arg(QLatin1String(which))
                               .arg(bar->pageStep())
                               .arg(client[i]);
        if (!item.modern)
            continue;
        // The thumb along the middle of the bar, in both pictures.
        const QRect place(bar->mapTo(&view, QPoint(0, 0)) - QPoint(frame, frame), bar->size());
        const bool horizontal = i == 0;
        const QPoint start = horizontal ? QPoint(place.left(), place.center().y())
                                        : QPoint(place.center().x(), place.top());
        const QPoint step = horizontal ? QPoint(1, 0) : QPoint(0, 1);
        const int thumb = runLength(ours, start, step, item.thumb);
        const int theirThumb = runLength(theirs, start, step, item.thumb);
        if (thumb == 0 || std::abs(thumb - theirThumb) > 1)
            differences << QStringLiteral("%1 thumb %2 px, Chromium's %3")
                               .arg(QLatin1String(which))
                               .arg(thumb)
                               .arg(theirThumb);
    }
    // The page's ink, row by row: where each row's dark pixels (text, the rule's shadow) start
    // and end. A line drawn a pixel or two off, too wide or too narrow shows here.
    {
        const QImage a = ours.convertToFormat(QImage::Format_RGB32);
        const QImage b = theirs.convertToFormat(QImage::Format_RGB32);
        // The page where both show it: the classic bar is a pixel thicker than Chromium's.
        const QSize client
            = item.client.boundedTo(QSize(view.viewport()->width(), view.viewport()->height()));
        const auto inkOf = [&](const QImage &image, int y) {
            int first = -1, last = -1;
            for (int x = 0; x < client.width(); ++x) {
                if (qGray(image.pixel(x, y)) < inkThreshold) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            }
            return std::make_pair(first, last);
        };
        QStringList rows;
        for (int y = 0; y < client.height(); ++y) {
            const auto [myFirst, myLast] = inkOf(a, y);
            const auto [theirFirst, theirLast] = inkOf(b, y);
            if ((myFirst < 0) != (theirFirst < 0) || std::abs(myFirst - theirFirst) > 1
                || std::abs(myLast - theirLast) > inkWidthTolerance)
                rows << QStringLiteral("row %1: ink %2-%3, Chromium %4-%5")
                            .arg(y)
                            .arg(myFirst)
                            .arg(myLast)
                            .arg(theirFirst)
                            .arg(theirLast);
        }
        if (!rows.isEmpty())
            differences << rows;
    }

    // In the standard look the bars are Chromium's to the pixel: buttons, glyphs, track, thumb
    // and corner. Only the thumb's rounded ends are blends, which may round a level apart.
    if (item.modern && theirs.size() == ours.size()) {
        const QImage a = ours.convertToFormat(QImage::Format_RGB32);
        const QImage b = theirs.convertToFormat(QImage::Format_RGB32);
        int wrong = 0;
        QStringList shown;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (x < item.client.width() && y < item.client.height())
                    continue;
                const QColor mine = a.pixelColor(x, y);
                const QColor their = b.pixelColor(x, y);
                const auto pure
                    = [&](const QColor &c) { return c == item.thumb || c == item.track; };
                const bool blend = !pure(their) || !pure(mine);
                const int apart = std::max({ std::abs(mine.red() - their.red()),
                                             std::abs(mine.green() - their.green()),
                                             std::abs(mine.blue() - their.blue()) });
                if (apart > (blend ? blendTolerance : 0)) {
                    ++wrong;
                    if (shown.size() < 12)
                        shown << QStringLiteral("%1,%2 %3 (Chromium %4)")
                                     .arg(x)
                                     .arg(y)
                                     .arg(mine.name(), their.name());
                }
            }
        }
        if (wrong)
            differences
                << QStringLiteral("%1 bar pixels differ: %2").arg(wrong).arg(shown.join(", "));
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
}

void TestBrowserLayout::paintsAsChromium_data()
{
    QTest::addColumn<QSize>("viewport");
    QTest::addColumn<QString>("id");
    QTest::addColumn<double>("least");
    // The share of an element's pixels that must be within two levels of Chromium's, per
    // channel: the rule is exact, its corners blended along the mitre. The heading is in
    // Chromium's sans-serif (Arial, that is Liberation Sans), its glyphs at quarter pixels on
    // Chromium's baseline: at whole pixels it falls to 89-91 %, with the line gap over the
    // text to 86-88 %; the list sits below it. A heading in another face, wider or taller,
    // falls below these, and so do markers of other sizes or places (98.9-99.4 %).
    for (const QSize viewport : contentViewports) {
        const QString size
            = QStringLiteral(" at %1x%2").arg(viewport.width()).arg(viewport.height());
        QTest::newRow(qPrintable("rule" + size)) << viewport << "rule" << 1.0;
        QTest::newRow(qPrintable("sans-serif heading" + size)) << viewport << "heading" << 0.92;
        QTest::newRow(qPrintable("list" + size)) << viewport << "list" << 0.99;
        // The preview's Tahoma, drawn from its bitmaps at both sizes: its kerned pairs move the
        // rest of the line by fractions of a pixel, the glyphs after them blended across two
        // columns. Unkerned, the lines fall to 81-89 %.
        QTest::newRow(qPrintable("Tahoma 10px" + size)) << viewport << "kern10" << 0.97;
        QTest::newRow(qPrintable("Tahoma 13px" + size)) << viewport << "kern13" << 0.90;
    }
}

// The content page in the pane, element by element, against Chromium's picture of it.
void TestBrowserLayout::paintsAsChromium()
{
    QFETCH(QSize, viewport);
    QFETCH(QString, id);
    QFETCH(double, least);
    const QString key = QStringLiteral("%1x%2").arg(viewport.width()).arg(viewport.height());
    const QImage theirs = QImage(contentShots.at(key)).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!theirs.isNull(), qPrintable(contentShots.at(key)));
    const QString path = QDir(QStringLiteral(BROWSER_FIXTURES)).filePath("content.html");

    htmlview::HtmlView view;
    giveDesktopEnvironment(view);
    const int frame = view.frameWidth();
    view.resize(viewport + QSize(2 * frame, 2 * frame));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.loadNativePath(QFile::encodeName(path));
    QVERIFY(view.processPendingLoad());
    QCoreApplication::processEvents();
    QVERIFY(view.statusMessage().isEmpty());
    const QImage ours = view.grab(QRect(QPoint(frame, frame), viewport))
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(ours.size(), theirs.size());

    QByteArray bytes;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    }
    QRect box;
    for (const pageboxes::ElementBox &element :
         pageboxes::layOut(bytes, QFileInfo(path).absolutePath(),
                           QSize(view.viewport()->width(), view.viewport()->height())))
        if (element.id == id)
            box = element.box;
    QVERIFY2(!box.isEmpty(), qPrintable(id));
    box &= ours.rect();

    int near = 0;
    QStringList shown;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb a = ours.pixel(x, y), b = theirs.pixel(x, y);
            const int apart
                = std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                             std::abs(qBlue(a) - qBlue(b)) });
            if (apart <= 2)
                ++near;
            else if (shown.size() < 12)
                shown << QStringLiteral("%1,%2 %3 (Chromium %4)")
                             .arg(x)
                             .arg(y)
                             .arg(QColor(a).name(), QColor(b).name());
        }
    }
    const double share = double(near) / (box.width() * box.height());
    qInfo("%s %s: %.2f %% of its pixels as Chromium's", qPrintable(id), qPrintable(describe(box)),
          100 * share);
    QVERIFY2(share >= least,
             qPrintable(QStringLiteral("%1 %2: %3 % of its pixels as Chromium's, %4 % needed: %5")
                            .arg(id, describe(box))
                            .arg(100 * share, 0, 'f', 2)
                            .arg(100 * least, 0, 'f', 2)
                            .arg(shown.join(", "))));
}

QTEST_MAIN(TestBrowserLayout)
#include "tst_browserlayout.moc"
