// Arbitrary bytes as a page for HtmlView, laid out and painted at several viewport sizes.
// Built as a libFuzzer target with clang (LUMIVANE_FUZZ) and as a corpus replay for ctest.

#include "HtmlView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct Harness
{
    Harness()
    {
        static int argc = 1;
        static char name[] = "htmlview_fuzz";
        static char *argv[] = { name, nullptr };
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        path = QDir::temp().filePath(
            QStringLiteral("htmlview_fuzz_%1.html").arg(QCoreApplication::applicationPid()));
        view = std::make_unique<HtmlView>();
        view->show();
    }
    // Torn down explicitly, before Qt's own statics go at exit.
    void finish()
    {
        view.reset();
        QFile::remove(path);
        app.reset();
    }

    std::unique_ptr<QApplication> app;
    std::unique_ptr<HtmlView> view;
    QString path;
};

Harness &harness()
{
    static auto *h = new Harness;
    return *h;
}

} // namespace

void htmlviewFuzzFinish()
{
    harness().finish();
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    harness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Harness &h = harness();
    QFile file(h.path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    h.view->loadNow(h.path);
    for (const QSize size : { QSize(326, 97), QSize(40, 20), QSize(900, 700) }) {
        h.view->resize(size);
        // Scrolled to the far end, so that painting reaches the whole document.
        h.view->verticalScrollBar()->setValue(h.view->verticalScrollBar()->maximum());
        h.view->horizontalScrollBar()->setValue(h.view->horizontalScrollBar()->maximum());
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        h.view->render(&painter);
    }
    h.view->selectAll();
    (void)h.view->selectedText();
    h.view->clearSelection();
    return 0;
}
