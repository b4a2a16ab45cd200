// SPDX-License-Identifier: MIT
// Arbitrary bytes as a page for HtmlDocument, without any widget: laid out and painted onto an
// image at several client sizes, scrolled to the far end, then selected and copied as text.
// Built as a libFuzzer target with clang (LUMIVANE_FUZZ) and as a corpus replay for ctest.
// The page lies in a folder that holds a picture, a FIFO and a link out of the folder, so that
// pages naming them reach every way of reading a picture.

#include "PageBoxes.h"
#include "htmlview/document/HtmlDocument.h"
#include "preview/EmbeddedWB.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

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
        giveDesktopEnvironment(*document);
        folder = std::make_unique<QTemporaryDir>();
        const QString base = folder->path();
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(QDir(base).filePath(QStringLiteral("picture.png")));
        QDir(base).mkdir(QStringLiteral("sub"));
        picture.save(QDir(base).filePath(QStringLiteral("sub/picture.png")));
        ::mkfifo(QFile::encodeName(QDir(base).filePath(QStringLiteral("fifo.png"))).constData(),
                 0600);
        (void)::symlink("/dev/zero",
                        QFile::encodeName(QDir(base).filePath(QStringLiteral("zero.png"))));
        (void)::symlink(".", QFile::encodeName(QDir(base).filePath(QStringLiteral("here"))));
        for (std::size_t i = 0; i < sizes.size(); ++i)
            images[i] = QImage(sizes[i], QImage::Format_ARGB32_Premultiplied);
    }
    // Torn down explicitly, before Qt's own statics go at exit.
    void finish()
    {
        document.reset();
        folder.reset();
        images = {};
        app.reset();
    }

    // The pane's size, a tiny one, and a large one. The large one is as wide as the widest
    // layouts get interesting and no larger: filling and painting it is paid for every input.
    static constexpr std::array<QSize, 3> sizes
        = { QSize(326, 97), QSize(40, 20), QSize(640, 480) };
    std::unique_ptr<QGuiApplication> app;
    std::unique_ptr<HtmlDocument> document;
    std::unique_ptr<QTemporaryDir> folder;
    // Painted into again for every input rather than allocated anew.
    std::array<QImage, 3> images;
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
    HtmlDocument &document = *h.document;
    try {
        document.setPage(
            QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)),
            h.folder->path());
    } catch (const std::exception &) {
        // The pane shows its message for a page the engine refuses; that is no fault.
        return 0;
    }
    for (QImage &image : h.images) {
        const QSize area = image.size();
        const QSize page = document.layout(area);
        (void)document.scrollbarLook();
        // Scrolled to the far end, so that painting reaches the whole document.
        const QPoint offset(std::max(0, page.width() - area.width()),
                            std::max(0, page.height() - area.height()));
        image.fill(Qt::white);
        QPainter painter(&image);
        document.paint(painter, image.rect(), offset, QPalette());
    }
    document.selectAll();
    (void)document.selectedText();
    (void)pageboxes::elementBoxes(document);
    document.clearSelection();
    // The page goes with its input, so that libFuzzer's count of allocations against frees, which
    // runs an input again and looks for leaks whenever it differs, weighs this input alone.
    // The container's fonts and word widths stay, as they do in the pane from page to page:
    // both caches are bounded, and finding a face through fontconfig again for every input took
    // two fifths of the time.
    document.clear();
    // Qt trims its font and glyph caches from timers; without an event loop they only grow.
    QCoreApplication::processEvents();
    return 0;
}
