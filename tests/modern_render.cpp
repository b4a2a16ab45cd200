// Drives the main window as a user would to get the modern preview of one type and colour pair:
// the type chosen, "Modern CSS" checked, the scrollbar and background colours picked. Writes the
// program's own preview page into a directory and a picture of the pane showing it, the pane
// sized so that the page and its bars fill 400 x 120 pixels.
//
//   modern_render <directory> <type index> <thumb RRGGBB|start> <track RRGGBB|start>
//
// "start" keeps the input's start colour. Prints the resolved colours and the bar thickness.

#include "preview/EmbeddedWB.h"
#include "htmlview/HtmlView.h"
#include "app/LumivaneForm.h"
#include "stylegen/StyleCode.h"
#include "colorpicker/ColorPickerButton.h"

#include "TestHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>

#include <cstdio>
#include <string>

using namespace htmlview;
using testhelpers::child;

namespace {

void pick(TColorPickerButton *picker, const char *text)
{
    if (std::string(text) == "start")
        return;
    const unsigned value = std::stoul(text, nullptr, 16);
    picker->setSelectionColor(toolkit::rgb(int(value >> 16), int(value >> 8), int(value)));
    emit picker->OnChange();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s directory type thumb track\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const std::string directory = std::string(argv[1]) + '/';
    const int type = std::stoi(argv[2]);

    TfrmLumivane form(directory);
    form.show();
    testhelpers::chooseType(child<QComboBox>(&form, "cboSBType"), type);
    child<QCheckBox>(&form, "chkModernCSS")->click();
    auto *thumb = child<TColorPickerButton>(&form, "cpbScrollbarColor");
    auto *track = child<TColorPickerButton>(&form, "cpbBKGColor");
    pick(thumb, argv[3]);
    pick(track, argv[4]);

    HtmlView *view = child<TEmbeddedWB>(&form, "EmbeddedWB1")->view();
    const int frame = view->frameWidth();
    const QSize inside(400, 120);
    form.resize(form.size() + inside - (view->size() - QSize(2 * frame, 2 * frame)));
    QApplication::processEvents();
    view->processPendingLoad();
    QApplication::processEvents();
    if (view->size() != inside + QSize(2 * frame, 2 * frame)) {
        std::fprintf(stderr, "the pane is %dx%d\n", view->width(), view->height());
        return 1;
    }
    const QImage image = view->grab(QRect(QPoint(frame, frame), inside)).toImage();
    if (!image.save(QString::fromStdString(directory + "pane.png")))
        return 1;
    std::printf("thumb=%s track=%s bar=%d\n",
                stylegen::ColorToHTML(thumb->SelectionColor()).c_str() + 1,
                stylegen::ColorToHTML(track->SelectionColor()).c_str() + 1,
                view->verticalScrollBar()->width());
    return 0;
}
