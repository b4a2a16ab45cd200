// Arbitrary bytes as a page for HtmlDocument, without any widget: laid out and painted onto an
// image at several client sizes, scrolled to the far end, then selected and copied as text.
// Built as a libFuzzer target with clang (LUMIVANE_FUZZ) and as a corpus replay for ctest.

#include "htmlview/HtmlDocument.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>

using namespace htmlview;

namespace {

struct Harness
{
    Harness()
    {
        static int argc = 1;
        static char name[] = "htmlview_fuzz";
        static char *argv[] = { name, nullptr };
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        document = std::make_unique<HtmlDocument>();
    }
    // Torn down explicitly, before Qt's own statics go at exit.
    void finish()
    {
        document.reset();
        app.reset();
    }

    std::unique_ptr<QGuiApplication> app;
    std::unique_ptr<HtmlDocument> document;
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
    HtmlDocument &document = *harness().document;
    try {
        document.setPage(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
                         QStringLiteral("/nonexistent"));
    } catch (const std::exception &) {
        // The pane shows its message for a page the engine refuses; that is no fault.
        return 0;
    }
    for (const QSize area : { QSize(326, 97), QSize(40, 20), QSize(900, 700) }) {
        const QSize page = document.layout(area);
        (void)document.scrollbarLook();
        // Scrolled to the far end, so that painting reaches the whole document.
        const QPoint offset(std::max(0, page.width() - area.width()),
                            std::max(0, page.height() - area.height()));
        QImage image(area, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        document.paint(painter, image.rect(), offset, QPalette());
    }
    document.selectAll();
    (void)document.selectedText();
    (void)document.elementBoxes();
    document.clearSelection();
    return 0;
}
