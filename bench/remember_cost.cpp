// SPDX-License-Identifier: MIT
// What "Remember my choices" costs a change: the real main window on the offscreen platform, its
// choice stored under a directory of the benchmark's own (on the disk of $TMPDIR, or of --dir),
// changes made through the type list's activated signal as a user's are, spaced like a person's
// (the event loop runs between them, so whatever the window does after a change happens there).
// A change's figure is the time its handler takes: the work on the change's own path. Then the
// store's write alone, called directly, as often.

#include "app/ChoiceStore.h"
#include "app/LumivaneForm.h"
#include "stylegen/StyleCode.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

template<typename T> T *control(const QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * double(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void printRow(const char *name, const std::vector<double> &ms)
{
    std::printf("%-34s %8.3f %8.3f %8.3f %8.3f\n", name, percentile(ms, 0.5), percentile(ms, 0.9),
                percentile(ms, 0.99), *std::max_element(ms.begin(), ms.end()));
}

// Each change's handler time, in milliseconds, with "Remember my choices" as asked.
std::vector<double> changeCosts(const QString &directory, bool remember, int changes, int gapMs)
{
    TfrmLumivane form(directory.toStdString() + '/');
    form.show();
    control<QCheckBox>(&form, "chkModernCSS")->click();
    control<QPushButton>(&form, "btnOptions")->click();
    // The options window is the main window's child.
    auto *box = control<QCheckBox>(&form, "chkRemember");
    if (box->isChecked() != remember)
        box->click();
    QTest::qWait(gapMs);
    auto *types = control<QComboBox>(&form, "cboSBType");
    std::vector<double> ms;
    QElapsedTimer clock;
    for (int i = 0; i < changes; ++i) {
        const int index = (types->currentIndex() + 1) % types->count();
        types->setCurrentIndex(index);
        clock.start();
        emit types->activated(index);
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        QTest::qWait(gapMs);
    }
    // Leaves nothing stored for the next pass.
    if (box->isChecked())
        box->click();
    return ms;
}

std::vector<double> writeCosts(int writes)
{
    std::vector<double> ms;
    stylegen::StyleChoice choice;
    QElapsedTimer clock;
    for (int i = 0; i < writes; ++i) {
        choice.typeIndex = i % 3;
        clock.start();
        app::rememberChoice(choice);
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    app::forgetChoice();
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    bool quick = false;
    const char *base = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc)
            base = argv[++i];
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumivane"));
    QTemporaryDir directory(base ? QString::fromLocal8Bit(base) + QStringLiteral("/remember-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/remember-XXXXXX"));
    if (!directory.isValid())
        qFatal("no temporary directory");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(directory.filePath(QStringLiteral("config"))));

    const int changes = quick ? 10 : 200;
    const int gapMs = 50;
    std::printf("%d changes %d ms apart, in %s\n", changes, gapMs, qPrintable(directory.path()));
    std::printf("%-34s %8s %8s %8s %8s\n", "ms", "median", "p90", "p99", "max");
    const std::vector<double> off = changeCosts(directory.path(), false, changes, gapMs);
    const std::vector<double> on = changeCosts(directory.path(), true, changes, gapMs);
    printRow("change, Remember unchecked", off);
    printRow("change, Remember checked", on);
    printRow("the store's write alone", writeCosts(changes));
    return 0;
}
