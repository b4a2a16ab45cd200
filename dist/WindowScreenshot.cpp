// SPDX-License-Identifier: MIT
// Writes a picture of the main window as it opens, drawn offscreen by the same code the program
// runs, for README. Arguments: the PNG file to write, or --check and the PNG file that must show
// the window as it is drawn now (exit 1 when it does not).
#include "app/LumivaneForm.h"
#include "htmlview/widget/HtmlView.h"
#include "preview/EmbeddedWB.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s [--check] <file.png>\n", argv[0]);
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[argc - 1]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // The preview file goes to a directory of its own, not beside this tool.
    QTemporaryDir previewDirectory;
    if (!previewDirectory.isValid()) {
        std::fprintf(stderr, "cannot make a temporary directory\n");
        return 1;
    }
    TfrmLumivane form(previewDirectory.path().toStdString() + '/');
    form.show();
    // The page the window asked for, laid out and painted before the picture is taken.
    if (auto *pane = form.findChild<TEmbeddedWB *>(QStringLiteral("EmbeddedWB1")))
        pane->view()->processPendingLoad();
    QApplication::processEvents();

    const QImage image = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (check) {
        const QImage stored = QImage(file).convertToFormat(QImage::Format_RGB32);
        if (stored != image) {
            std::fprintf(stderr,
                         "%s does not show the window as it is drawn now (%dx%d, now %dx%d): "
                         "run make screenshot\n",
                         argv[2], stored.width(), stored.height(), image.width(), image.height());
            return 1;
        }
        return 0;
    }
    if (image.isNull() || !image.save(file, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
