// The pane's layout held against a real browser: headless Chromium lays out the same pages at the
// same viewport, with the same Tahoma, and the two must agree on every element's font size and,
// within a few pixels, on its border box.

#include "PageBoxes.h"
#include "preview/PreviewPage.h"
#include "stylegen/StyleCode.h"

#include "toolkit/Colors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <set>

namespace {

// How far apart the two engines may put a box edge, in CSS pixels. Both draw Wine's Tahoma
// through FreeType, but Chromium shapes text at fractional advances while the engine measures
// whole pixels, so a shrink-to-fit width or a table column may end a pixel or two apart.
constexpr double horizontalTolerance = 3;
// Down the page the difference adds up: the engine makes a line of Tahoma taller than Chromium
// does (11 against 10 pixels at 10 pixels, 19 against 15 at 16 pixels; Chromium rounds ascent,
// descent and line gap of the unhinted face one by one), up to 27 % of the height of the text
// above. A table that took the page's font size instead of the initial one shows in the font
// sizes, which must be equal.
double verticalTolerance(double browserY)
{
    return 3 + 0.3 * browserY;
}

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
    QSize viewport;
    std::vector<BrowserElement> browser; // as Chromium laid it out, hidden elements left out
};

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

private:
    void addPage(const QString &name, const QString &path, const QSize &viewport);

    std::unique_ptr<QTemporaryDir> dir;
    std::map<QString, Page> pages; // by row name
    std::vector<QString> order;
};

void TestBrowserLayout::addPage(const QString &name, const QString &path, const QSize &viewport)
{
    pages[name] = Page { path, viewport, {} };
    order.push_back(name);
}

void TestBrowserLayout::initTestCase()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());

    // The three preview pages as the program writes them, with the window's initial colours.
    const std::pair<const char *, int> types[] = { { "basic", 0 }, { "flat", 1 }, { "shadow", 2 } };
    for (const auto &[name, type] : types) {
        const std::string page = preview::BuildPreviewPage(stylegen::BuildStyleCode(
            type, toolkit::clBtnFace, toolkit::clBlack, toolkit::clBtnShadow));
        const QString path = dir->filePath(QStringLiteral("%1.html").arg(name));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(page.data(), static_cast<qint64>(page.size()));
        file.close();
        // At the pane's designed size and in a roomy window.
        addPage(QStringLiteral("%1 in the pane").arg(name), path, QSize(326, 97));
        addPage(QStringLiteral("%1 at 1024").arg(name), path, QSize(1024, 768));
    }
    const QDir fixtures(QStringLiteral(BROWSER_FIXTURES));
    for (const char *name : { "quirks-tables", "standards-tables", "blocks" }) {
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
                                  { "height", page.viewport.height() } });
    }
    const QString pageListPath = dir->filePath(QStringLiteral("pages.json"));
    QFile pageListFile(pageListPath);
    QVERIFY(pageListFile.open(QIODevice::WriteOnly));
    pageListFile.write(QJsonDocument(pageList).toJson());
    pageListFile.close();

    QProcess chromium;
    chromium.start(QStringLiteral("python3"),
                   { QStringLiteral(CHROMIUM_HARNESS), QStringLiteral("boxes-many"), pageListPath });
    QVERIFY2(chromium.waitForFinished(240000), "headless Chromium did not finish");
    QVERIFY2(chromium.exitStatus() == QProcess::NormalExit && chromium.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(chromium.readAllStandardError())));
    QJsonParseError error;
    const QJsonArray results
        = QJsonDocument::fromJson(chromium.readAllStandardOutput(), &error).array();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QCOMPARE(results.size(), qsizetype(order.size()));

    for (std::size_t i = 0; i < order.size(); ++i) {
        Page &page = pages[order[i]];
        const QJsonObject result = results[qsizetype(i)].toObject();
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
         pageboxes::layOut(bytes, QFileInfo(page.path).absolutePath(), page.viewport))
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
        if (off(mine.left(), their.box.left(), horizontalTolerance)
            || (!stretched && off(mine.right(), their.box.right(), horizontalTolerance))
            || off(mine.top(), their.box.top(), verticalTolerance(their.box.top()))
            || (!stretched
                && off(mine.bottom(), their.box.bottom(), verticalTolerance(their.box.bottom()))))
            differences << QStringLiteral("%1: box %2, Chromium %3")
                               .arg(where, describe(mine), describe(their.box));
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
}

QTEST_MAIN(TestBrowserLayout)
#include "tst_browserlayout.moc"
