// SPDX-License-Identifier: MIT
// Drives the main window as a user would to get the modern preview of one type and colour pair:
// the type chosen, "Modern CSS" checked, the scrollbar and background colours picked. Writes the
// program's own preview page into a directory and a picture of the pane showing it, the pane
// sized so that the page and its bars fill 400 x 120 pixels.
//
//   modern_render <directory> <type index> <thumb RRGGBB|start> <track RRGGBB|start>
//                 [classic <arrow RRGGBB|start> <border RRGGBB|start>]
//
// "start" keeps the input's start colour. With "classic", "Classic 3-D" is checked too and the
// arrow and border colours are picked; the pane is pictured a second time with its up and left
// arrow buttons held down (pressed.png). Prints the resolved colours, the bar thickness and the
// scroll ranges.
//
// Options for the modern rules follow, spelled as for `lumivane --print --modern` (--width=thin,
// --scope=all, ...): the page is then written with the window's choice and those options, and
// the pane shows it as it shows every refresh.
//
// With options of the thumb (--radius, --hover, --pressed), and for the plain modern (standard)
// bar without them, the pane is also pictured with the pointer over each bar's thumb
// (hover.png) and with each thumb held down (held.png), and with "classic" or on the standard
// bar the same for the up and left arrow buttons (button-hover.png, button-held.png); the
// thumbs' centres in the picture are printed (vthumb=X,Y hthumb=X,Y).
//
//   modern_render page <page.html> <directory> <W>x<H> [<prefill RRGGBB>] [dark]
//
// shows any page file in the pane (the view as the main window holds it) with W x H pixels inside
// its frame and pictures that inside as pane.png. The picture is drawn into an image filled with
// the prefill colour beforehand and without the window's background, so every pixel the pane
// leaves unpainted keeps that colour; pane-inverse.png is drawn over the prefill's inverse, so
// that a pixel painted see-through, which takes some of what lay beneath, differs between the
// two. The page is then scrolled down by one wheel notch
// (wheel.png) and, from the top again, by the End key (end.png). Prints each bar's thickness
// (0 when hidden), the scroll ranges and the scroll positions the wheel and the key reached.
// With "dark" the pane asks pages for the dark colour scheme, as a reader who prefers it.

#include "app/CommandLine.h"
#include "app/LumivaneForm.h"
#include "colorpicker/ColorPickerButton.h"
#include "htmlview/widget/HtmlView.h"
#include "preview/EmbeddedWB.h"
#include "preview/PreviewFile.h"
#include "preview/PreviewPage.h"
#include "stylegen/StyleCode.h"
#include "toolkit/Colors.h"
#include "toolkit/Fonts.h"

#include "TestHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// The picture with each bar grabbed again while `act` holds it in some state (and `undo` ends
// the state).
QImage withBarsIn(const QImage &image, HtmlView *view,
                  const std::function<QPoint(const QScrollBar *)> &where,
                  const std::function<void(QScrollBar *, QPoint)> &act,
                  const std::function<void(QScrollBar *, QPoint)> &undo)
{
    const int frame = view->frameWidth();
    QImage result = image.copy();
    QPainter painter(&result);
    for (QScrollBar *bar : { view->verticalScrollBar(), view->horizontalScrollBar() }) {
        const QPoint centre = where(bar);
        act(bar, centre);
        QApplication::processEvents();
        painter.drawImage(bar->mapTo(view, QPoint(0, 0)) - QPoint(frame, frame),
                          bar->grab().toImage());
        undo(bar, centre);
        QApplication::processEvents();
    }
    return result;
}

// The modern options among the arguments (those starting with "--"), read as the command line
// reads them; the rest of the arguments are left in place.
std::optional<stylegen::ModernOptions> takeModernOptions(int &argc, char *argv[])
{
    QStringList line { QStringLiteral("lumivane"), QStringLiteral("--print"),
                       QStringLiteral("--modern") };
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]).rfind("--", 0) == 0)
            line.append(QString::fromLocal8Bit(argv[i]));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (line.size() == 3)
        return stylegen::ModernOptions {};
    const app::CommandLine parsed = app::parseCommandLine(line);
    if (parsed.action != app::CommandLine::Action::Print) {
        std::fprintf(stderr, "%s", qPrintable(parsed.message));
        return std::nullopt;
    }
    return parsed.print.options;
}

// The window's choice with the options: its own controls read as its refresh reads them.
void showWithOptions(TfrmLumivane &form, const stylegen::ModernOptions &options)
{
    const auto colour = [&](const char *name) {
        return child<TColorPickerButton>(&form, name)->SelectionColor();
    };
    const stylegen::StyleChoice choice {
        .typeIndex = child<QComboBox>(&form, "cboSBType")->currentIndex(),
        .scrollbar = colour("cpbScrollbarColor"),
        .arrow = colour("cpbArrowColor"),
        .border = colour("cpbBorderColor"),
        .background = colour("cpbBKGColor"),
        .shadow = colour("cpbShadowColor"),
        .modern = child<QCheckBox>(&form, "chkModernCSS")->isChecked(),
        .classic = child<QCheckBox>(&form, "chkClassic3D")->isChecked(),
        .options = options,
    };
    const std::string page = preview::BuildPreviewPage(
        stylegen::styleText(choice, toolkit::desktopPalette()), preview::PageNote::TodaysBrowsers);
    const std::string path = form.previewPath();
    const preview::HeldPreviewFile written = preview::HeldPreviewFile::write(page, path);
    child<TEmbeddedWB>(&form, "EmbeddedWB1")->NavigateToFile(path, written.bytes());
}

// The pane's inside as it paints itself, over `prefill` where it paints nothing.
QImage paneOver(HtmlView *view, QColor prefill)
{
    const int frame = view->frameWidth();
    QImage image(view->size() - QSize(2 * frame, 2 * frame), QImage::Format_RGB32);
    image.fill(prefill);
    view->render(&image, QPoint(), QRegion(QRect(QPoint(frame, frame), image.size())),
                 QWidget::DrawChildren);
    return image;
}

int showPage(int argc, char *argv[])
{
    int width = 0;
    int height = 0;
    const bool dark = argc > 5 && std::string(argv[argc - 1]) == "dark";
    if (dark)
        --argc;
    if ((argc != 5 && argc != 6) || std::sscanf(argv[4], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: %s page page.html directory WxH [prefill RRGGBB] [dark]\n",
                     argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const QColor prefill = argc == 6 ? QColor(QStringLiteral("#") + QString::fromLocal8Bit(argv[5]))
                                     : QColor(Qt::magenta);
    const QString directory = QString::fromLocal8Bit(argv[3]) + u'/';
    HtmlView view;
    // The fonts and colours the program's pane has: without them a page asking for Tahoma
    // falls back to another face and is laid out taller than the program lays it out.
    giveDesktopEnvironment(view);
    if (dark)
        view.setColorScheme(css::ColorScheme::Dark);
    const int frame = view.frameWidth();
    view.resize(width + 2 * frame, height + 2 * frame);
    view.show();
    QApplication::processEvents();
    view.loadNativePath(
        QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath().toLocal8Bit());
    view.processPendingLoad();
    QApplication::processEvents();
    if (!view.document()) {
        std::fprintf(stderr, "the pane shows no page: %s\n", qPrintable(view.statusMessage()));
        return 1;
    }
    QScrollBar *vertical = view.verticalScrollBar();
    QScrollBar *horizontal = view.horizontalScrollBar();
    const QColor inverse(255 - prefill.red(), 255 - prefill.green(), 255 - prefill.blue());
    if (!paneOver(&view, prefill).save(directory + "pane.png")
        || !paneOver(&view, inverse).save(directory + "pane-inverse.png"))
        return 1;
    // A wheel notch down over the page, as a user scrolls.
    const QPoint inside(width / 2, height / 2);
    QWheelEvent wheel(inside, view.viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    QApplication::processEvents();
    const int wheeled = vertical->value();
    if (!paneOver(&view, prefill).save(directory + "wheel.png"))
        return 1;
    vertical->setValue(0);
    QTest::keyClick(&view, Qt::Key_End);
    QApplication::processEvents();
    const int ended = vertical->value();
    if (!paneOver(&view, prefill).save(directory + "end.png"))
        return 1;
    std::printf("vbar=%d hbar=%d vrange=%d hrange=%d wheel=%d end=%d\n",
                vertical->isVisible() ? vertical->width() : 0,
                horizontal->isVisible() ? horizontal->height() : 0, vertical->maximum(),
                horizontal->maximum(), wheeled, ended);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && std::string(argv[1]) == "page")
        return showPage(argc, argv);
    const std::optional<stylegen::ModernOptions> options = takeModernOptions(argc, argv);
    if (!options)
        return 2;
    const bool classic = argc == 8 && std::string(argv[5]) == "classic";
    if (argc != 5 && !classic) {
        std::fprintf(stderr,
                     "usage: %s directory type thumb track [classic arrow border] "
                     "[--width=W --scope=S ...]\n",
                     argv[0]);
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
    if (classic) {
        child<QCheckBox>(&form, "chkClassic3D")->click();
        pick(child<TColorPickerButton>(&form, "cpbArrowColor"), argv[6]);
        pick(child<TColorPickerButton>(&form, "cpbBorderColor"), argv[7]);
    }
    if (*options != stylegen::ModernOptions {})
        showWithOptions(form, *options);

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
    if (classic) {
        // Each arrow button held down where it cannot scroll, so nothing but its look changes.
        QScrollBar *bars[] = { view->verticalScrollBar(), view->horizontalScrollBar() };
        QImage pressed = image.copy();
        QPainter painter(&pressed);
        for (QScrollBar *bar : bars) {
            QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(4, 4));
            const QPoint at = bar->mapTo(view, QPoint(0, 0)) - QPoint(frame, frame);
            painter.drawImage(at, bar->grab().toImage());
            QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(4, 4));
        }
        painter.end();
        if (!pressed.save(QString::fromStdString(directory + "pressed.png")))
            return 1;
    }
    // Without the thumb's options the plain modern bar is the standard one, pictured in the same
    // states (when both bars show), its buttons too.
    const bool webkitOptions = options->thumbRadius != 0 || options->hover || options->pressed;
    const bool barsShown
        = view->verticalScrollBar()->isVisible() && view->horizontalScrollBar()->isVisible();
    if (webkitOptions || (!classic && barsShown)) {
        const auto hover = [](QScrollBar *bar, QPoint at) { QTest::mouseMove(bar, at); };
        const auto away
            = [view](QScrollBar *, QPoint) { QTest::mouseMove(view->viewport(), QPoint(1, 1)); };
        const auto press = [](QScrollBar *bar, QPoint at) {
            QTest::mouseMove(bar, at);
            QTest::mousePress(bar, Qt::LeftButton, {}, at);
        };
        const auto release = [view](QScrollBar *bar, QPoint at) {
            QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
            QTest::mouseMove(view->viewport(), QPoint(1, 1));
        };
        const auto onThumb
            = [](const QScrollBar *bar) { return testhelpers::thumbOf(bar).center(); };
        if (!withBarsIn(image, view, onThumb, hover, away)
                 .save(QString::fromStdString(directory + "hover.png"))
            || !withBarsIn(image, view, onThumb, press, release)
                    .save(QString::fromStdString(directory + "held.png")))
            return 1;
        // The up and left arrow buttons, where the bar has them, take the same states.
        const auto onButton = [](const QScrollBar *) { return QPoint(4, 4); };
        if ((classic || !webkitOptions)
            && (!withBarsIn(image, view, onButton, hover, away)
                     .save(QString::fromStdString(directory + "button-hover.png"))
                || !withBarsIn(image, view, onButton, press, release)
                        .save(QString::fromStdString(directory + "button-held.png"))))
            return 1;
        for (QScrollBar *bar : { view->verticalScrollBar(), view->horizontalScrollBar() }) {
            const QPoint centre
                = bar->mapTo(view, testhelpers::thumbOf(bar).center()) - QPoint(frame, frame);
            std::printf("%s=%d,%d ", bar == view->verticalScrollBar() ? "vthumb" : "hthumb",
                        centre.x(), centre.y());
        }
    }
    // A hidden bar is 0 thick; the page may still scroll (vrange and hrange, the scroll ranges).
    QScrollBar *vertical = view->verticalScrollBar();
    std::printf(
        "thumb=%s track=%s bar=%d vrange=%d hrange=%d\n",
        stylegen::ColorToHTML(thumb->SelectionColor(), toolkit::desktopPalette()).c_str() + 1,
        stylegen::ColorToHTML(track->SelectionColor(), toolkit::desktopPalette()).c_str() + 1,
        vertical->isVisible() ? vertical->width() : 0, vertical->maximum(),
        view->horizontalScrollBar()->maximum());
    return 0;
}
