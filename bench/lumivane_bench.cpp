// SPDX-License-Identifier: MIT
// Change-to-painted-pane latency of the real main window, on the platform it is given (offscreen
// unless QT_QPA_PLATFORM or -platform says otherwise; -platform xcb under Xvfb for a real X
// server).
//
// Each change goes in through the entry point a user's choice takes (the type list's activated
// signal, a picker's stored colour and OnChange), runs the whole refresh, then the pane's pending
// load and the window's pending repaint, painted and flushed to the platform as the event loop
// would: whatever the change marked for repainting (the whole pane, or only its bars). The refresh
// reports its own steps, so the parts add up to the total. A second pass spaces the changes like a
// person's (20-100 ms apart), where the program idles in between.

#include "app/LumivaneForm.h"
#include "colorpicker/ColorPickerButton.h"
#include "htmlview/widget/HtmlView.h"
#include "preview/EmbeddedWB.h"
#include "toolkit/ImageTransfer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

using namespace htmlview;

namespace {

using Clock = QElapsedTimer;

// A control of the window, by its object name; the benchmark drives the controls a user does.
template<typename T> T *control(const TfrmLumivane *form, const char *name)
{
    T *found = form->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("the window has no control named %s", name);
    return found;
}

struct Sample
{
    double generate, page, write, request, load, paint, total;
};

long statusKib(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * double(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void printRow(const char *name, const std::vector<Sample> &samples, double Sample::*part)
{
    std::vector<double> values;
    values.reserve(samples.size());
    for (const Sample &s : samples)
        values.push_back(s.*part);
    std::printf("%-22s %9.3f %9.3f %9.3f %9.3f\n", name, percentile(values, 0.5),
                percentile(values, 0.9), percentile(values, 0.99),
                *std::max_element(values.begin(), values.end()));
}

std::vector<double> totals(const std::vector<Sample> &samples)
{
    std::vector<double> values;
    for (const Sample &s : samples)
        values.push_back(s.total);
    return values;
}

void printTable(const std::vector<Sample> &samples)
{
    std::printf("%-22s %9s %9s %9s %9s\n", "part (ms)", "median", "p90", "p99", "max");
    printRow("generate", samples, &Sample::generate);
    printRow("page", samples, &Sample::page);
    printRow("write", samples, &Sample::write);
    printRow("request", samples, &Sample::request);
    printRow("load+parse+layout", samples, &Sample::load);
    printRow("paint", samples, &Sample::paint);
    printRow("total", samples, &Sample::total);
}

} // namespace

int main(int argc, char *argv[])
{
    bool quick = false;
    bool modern = false; // with the "Modern CSS" box checked, as a user checks it
    for (int i = 1; i < argc; ++i) {
        quick = quick || std::strcmp(argv[i], "--quick") == 0;
        modern = modern || std::strcmp(argv[i], "--modern") == 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program starts.
    toolkit::preferImageTransferOverTheConnection();
    QApplication app(argc, argv);
    const int changes = quick ? 50 : 1000;
    const int pacedChanges = quick ? 10 : 200;

    Clock clock;
    clock.start();
    auto *form = new TfrmLumivane;
    form->show();
    if (modern)
        control<QCheckBox>(form, "chkModernCSS")->click();
    HtmlView *view = control<TEmbeddedWB>(form, "EmbeddedWB1")->view();
    view->processPendingLoad();
    view->viewport()->repaint();
    const double firstPaintMs = double(clock.nsecsElapsed()) / 1e6;

    const long rssBefore = statusKib("VmRSS");
    const long peakBefore = statusKib("VmHWM");

    // Marks set by the refresh as each step ends.
    std::array<qint64, 4> marks {};
    QObject::connect(form, &TfrmLumivane::refreshStepDone, [&](TfrmLumivane::RefreshStep step) {
        marks[static_cast<std::size_t>(step)] = clock.nsecsElapsed();
    });

    const std::array<TColor, 6> colours {
        0x996633, 0xFFFFFF, 0x000000, 0x8020F0, 0x33CC99, 0x0A0B0C
    };
    QComboBox *typeList = control<QComboBox>(form, "cboSBType");
    std::array<TColorPickerButton *, 5> pickers {};
    const std::array<const char *, 5> pickerNames { "cpbScrollbarColor", "cpbArrowColor",
                                                    "cpbBorderColor", "cpbBKGColor",
                                                    "cpbShadowColor" };
    for (std::size_t i = 0; i < pickers.size(); ++i)
        pickers[i] = control<TColorPickerButton>(form, pickerNames[i]);
    const auto change = [&](int i) {
        const qint64 start = clock.nsecsElapsed();
        if (i % 4 == 0) {
            const int type = (i / 4) % 3;
            typeList->setCurrentIndex(type);
            emit typeList->activated(type);
        } else {
            TColorPickerButton *picker = pickers[std::size_t(i) % pickers.size()];
            picker->setSelectionColor(colours[std::size_t(i) % colours.size()]);
            emit picker->OnChange();
        }
        view->processPendingLoad();
        const qint64 loaded = clock.nsecsElapsed();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        const qint64 painted = clock.nsecsElapsed();

        const auto ms = [](qint64 from, qint64 to) { return double(to - from) / 1e6; };
        return Sample { ms(start, marks[0]),    ms(marks[0], marks[1]), ms(marks[1], marks[2]),
                        ms(marks[2], marks[3]), ms(marks[3], loaded),   ms(loaded, painted),
                        ms(start, painted) };
    };

    std::vector<Sample> samples;
    samples.reserve(std::size_t(changes));
    for (int i = 0; i < changes; ++i) {
        samples.push_back(change(i));
        app.processEvents();
    }

    const long rssAfter = statusKib("VmRSS");
    const long peakAfter = statusKib("VmHWM");

    // A person's pace: the program idles in its event loop between changes, as it does between
    // a user's clicks, so the disk and caches have time to settle.
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> pause(quick ? 2 : 20, quick ? 10 : 100);
    std::vector<Sample> paced;
    paced.reserve(std::size_t(pacedChanges));
    for (int i = 0; i < pacedChanges; ++i) {
        QEventLoop idle;
        QTimer::singleShot(pause(random), &idle, &QEventLoop::quit);
        idle.exec();
        paced.push_back(change(i));
    }

    const double p99 = percentile(totals(samples), 0.99);
    const double p99Paced = percentile(totals(paced), 0.99);

    const QByteArray platform = QGuiApplication::platformName().toUtf8();
    std::printf("%d changes back to back, %s, %s%s%s\n", changes, platform.constData(),
                quick ? "quick run" : "full run", modern ? ", Modern CSS" : "",
                qEnvironmentVariableIsEmpty("LUMIVANE_FULL_RELOAD") ? "" : ", full reload");
    printTable(samples);
    std::printf("p99 total / 16.7 ms frame: %.3f\n", p99 / 16.7);
    std::printf("%d changes at a person's pace (%d-%d ms apart)\n", pacedChanges, pause.min(),
                pause.max());
    printTable(paced);
    std::printf("construction to first painted preview: %.3f ms\n", firstPaintMs);
    std::printf("RSS before %ld KiB, after %ld KiB; peak RSS before %ld KiB, after %ld KiB\n",
                rssBefore, rssAfter, peakBefore, peakAfter);
    std::printf("p99_total_ms=%.3f first_paint_ms=%.3f rss_growth_kib=%ld p99_paced_ms=%.3f\n", p99,
                firstPaintMs, peakAfter - peakBefore, p99Paced);
    delete form;
    return 0;
}
