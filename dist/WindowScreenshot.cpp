// SPDX-License-Identifier: MIT
// Writes a picture of the main window as it opens, drawn offscreen by the same code the program
// runs, for README. Argument: the PNG file to write.
#include "app/LumivaneForm.h"
#include "htmlview/HtmlView.h"
#include "preview/EmbeddedWB.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.png>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // The preview file goes to a directory of its own, not beside this tool.
    QTemporaryDir previewDirectory;
    if (!previewDirectory.isValid()) {
        std::fprintf(stderr, "cannot make a temporary directory\n");
        return 1;
    }
    TfrmLumivane form(previewDirectory.path().toStdString());
    form.show();
    // The page the window asked for, laid out and painted before the picture is taken.
    form.EmbeddedWB1->view()->processPendingLoad();
    QApplication::processEvents();

    const QImage image = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
