#include "AppDir.h"
#include "PreviewPage.h"
#include "StyleCode.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>

using toolkit::rgb;

class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void appDirIsTheExecutablesDirectory();
    void pageWrapsTheStyleText_data();
    void pageWrapsTheStyleText();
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

QTEST_GUILESS_MAIN(TestPreview)
#include "tst_preview.moc"
