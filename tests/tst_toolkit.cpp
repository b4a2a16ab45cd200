#include "Colors.h"
#include "Errors.h"
#include "TextFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using toolkit::rgb;

class TestToolkit : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void colorToRgbFollowsPalette_data();
    void colorToRgbFollowsPalette();
    void scrollBarIsTrackGreyBelowFace_data();
    void scrollBarIsTrackGreyBelowFace();
    void colorToRgbFixedValues_data();
    void colorToRgbFixedValues();

    void errorBoxText_data();
    void errorBoxText();
    void guardShowsOneErrorBox();
    void fatalReport();

    void crLfLines_data();
    void crLfLines();
    void saveReplacesLongerFile();
    void saveRefusesDirectoryAndLink();
    void shortWriteReportsStreamError();
};

void TestToolkit::cleanup()
{
    toolkit::setMessageBoxHook({});
}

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
    const QPalette original = QApplication::palette();
    const TColor ref = toolkit::systemColor(index);
    for (const QColor colour : { QColor(0x12, 0x34, 0x56), QColor(0xFE, 0x01, 0x80) }) {
        QPalette palette = original;
        palette.setColor(QPalette::ColorRole(role), colour);
        QApplication::setPalette(palette);
        // Read afresh at every call: the second palette must show without any refresh.
        QCOMPARE(ColorToRGB(ref), rgb(colour.red(), colour.green(), colour.blue()));
    }
    QApplication::setPalette(original);
}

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
    const QPalette original = QApplication::palette();
    QPalette palette = original;
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Dark, shadow);
    QApplication::setPalette(palette);
    const TColor scrollBar = ColorToRGB(toolkit::clScrollBar);
    const TColor buttonFace = ColorToRGB(toolkit::clBtnFace);
    QApplication::setPalette(original);

    QCOMPARE(scrollBar, track);
    QCOMPARE(buttonFace, rgb(face.red(), face.green(), face.blue()));
    QVERIFY(toolkit::toQColor(scrollBar).lightness() < face.lightness());
    QVERIFY(toolkit::toQColor(scrollBar).lightness() > shadow.lightness());
}

void TestToolkit::colorToRgbFixedValues_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain colour unchanged") << rgb(1, 2, 3) << rgb(1, 2, 3);
    QTest::newRow("high byte kept") << (rgb(1, 2, 3) | 0x05000000) << (rgb(1, 2, 3) | 0x05000000);
    QTest::newRow("desktop, classic") << toolkit::systemColor(1) << rgb(58, 110, 165);
    QTest::newRow("grey text, classic") << toolkit::systemColor(17) << rgb(128, 128, 128);
    QTest::newRow("last classic index") << toolkit::systemColor(30) << rgb(236, 233, 216);
    QTest::newRow("index 31 is black") << toolkit::systemColor(31) << rgb(0, 0, 0);
    QTest::newRow("index 255 is black") << toolkit::systemColor(255) << rgb(0, 0, 0);
    QTest::newRow("only the low byte counts") << int(0x80FFFF01) << rgb(58, 110, 165);
}

void TestToolkit::colorToRgbFixedValues()
{
    QFETCH(int, colour);
    QFETCH(int, expected);
    QCOMPARE(ColorToRGB(colour), expected);
}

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
    toolkit::guarded([] {});
    QVERIFY(boxes.isEmpty());
}

void TestToolkit::fatalReport()
{
    QStringList boxes;
    toolkit::setMessageBoxHook(
        [&](const QString &caption, const QString &text) { boxes << caption << text; });
    const int code = toolkit::reportFatal(toolkit::EFCreateError("Cannot create file /a b/c"));
    QCOMPARE(code, 1);
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0], "Application Error");
    const QRegularExpression form("^Exception EFCreateError in module tst_toolkit at "
                                  "[0-9A-F]{16}\\.\nCannot create file /a b/c$");
    QVERIFY2(form.match(boxes[1]).hasMatch(), qPrintable(boxes[1]));

    const QString other = toolkit::fatalReportText(std::runtime_error("boom"));
    QVERIFY2(other.startsWith("Exception std::runtime_error in module "), qPrintable(other));
    QVERIFY(other.endsWith(".\nboom"));
}

void TestToolkit::crLfLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty text writes nothing") << QByteArray() << QByteArray();
    QTest::newRow("no break gets one CR LF") << QByteArray("a") << QByteArray("a\r\n");
    QTest::newRow("CR LF kept, none added") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("lone CR ends a line") << QByteArray("a\rb") << QByteArray("a\r\nb\r\n");
    QTest::newRow("lone LF ends a line") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("LF CR is a line then an empty line")
        << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb\r\n");
    QTest::newRow("blank lines kept") << QByteArray("\r\n\r\nx") << QByteArray("\r\n\r\nx\r\n");
    QTest::newRow("lone break") << QByteArray("\n") << QByteArray("\r\n");
    QTest::newRow("NUL bytes pass through") << QByteArray("a\0b", 3) << QByteArray("a\0b\r\n", 5);
}

void TestToolkit::crLfLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(QByteArray::fromStdString(toolkit::textAsCrLfLines(text.toStdString())), bytes);

    QTemporaryDir dir;
    const std::string path = (dir.path() + "/out.txt").toStdString();
    toolkit::saveTextToFile(text.toStdString(), path);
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
    old.write(QByteArray(5000, 'x'));
    old.close();

    toolkit::saveTextToFile("short", path.toStdString());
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
        toolkit::saveTextToFile("x", directory.toStdString());
        QFAIL("a directory was written");
    } catch (const toolkit::EFCreateError &error) {
        QCOMPARE(QString(error.what()), "Cannot create file " + directory);
    }

    const QString target = dir.path() + "/target.txt";
    QFile t(target);
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write("keep me");
    t.close();
    const QString link = dir.path() + "/link.html";
    QVERIFY(QFile::link(target, link));
    try {
        toolkit::saveTextToFile("overwritten", link.toStdString());
        QFAIL("the write went through a symbolic link");
    } catch (const toolkit::EFCreateError &error) {
        QCOMPARE(QString(error.what()), "Cannot create file " + link);
    }
    QVERIFY(t.open(QIODevice::ReadOnly));
    QCOMPARE(t.readAll(), QByteArray("keep me"));
}

void TestToolkit::shortWriteReportsStreamError()
{
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/full.txt").toStdString();
    const std::string text(4096, 'y');

    // The file-size limit stands in for a full disk; it is lowered in a child only.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit { 100, 100 };
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            toolkit::saveTextToFile(text, path);
        } catch (const toolkit::EWriteError &error) {
            _exit(std::string(error.what()) == "Stream write error" ? 42 : 3);
        } catch (...) {
            _exit(4);
        }
        _exit(5);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 42);
    // The file keeps what was written before the write stopped short.
    QCOMPARE(QFile(QString::fromStdString(path)).size(), 100);
}

QTEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
