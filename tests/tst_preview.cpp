#include "AppDir.h"
#include "EmbeddedWB.h"
#include "HtmlView.h"
#include "PreviewPage.h"
#include "StyleCode.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using toolkit::rgb;

class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void appDirIsTheExecutablesDirectory();
    void pageWrapsTheStyleText_data();
    void pageWrapsTheStyleText();
    void downloadOptionsDecidePictures_data();
    void downloadOptionsDecidePictures();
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
    const std::string style = stylegen::BuildStyleCode(type, rgb(0x33, 0x66, 0x99), 0, 0);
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

void TestPreview::downloadOptionsDecidePictures_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("picture");
    QTest::newRow("as built: everything") << int(
        TEmbeddedWB::DLCTL_DLIMAGES | TEmbeddedWB::DLCTL_VIDEOS | TEmbeddedWB::DLCTL_BGSOUNDS)
                                          << true;
    QTest::newRow("pictures only") << int(TEmbeddedWB::DLCTL_DLIMAGES) << true;
    QTest::newRow("no pictures") << int(TEmbeddedWB::DLCTL_VIDEOS | TEmbeddedWB::DLCTL_BGSOUNDS)
                                 << false;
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
    QCOMPARE(int(pane.downloadOptions()), 0x70); // the default shows pictures
    pane.setDownloadOptions(TEmbeddedWB::DownloadOptions(options));
    QCOMPARE(int(pane.downloadOptions()), options);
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

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
