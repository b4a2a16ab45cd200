// SPDX-License-Identifier: MIT
// Long runs and a full disk: the window keeps working and the preview file stays whole.

#include "TestHelpers.h"
#include "app/LumivaneForm.h"
#include "colorpicker/ColorPickerButton.h"
#include "htmlview/widget/HtmlView.h"
#include "preview/EmbeddedWB.h"
#include "preview/PreviewPage.h"
#include "toolkit/Errors.h"

#include "TestHelpers.h"

#include <QComboBox>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>

using namespace htmlview;
using testhelpers::child;

namespace {

// A file that cannot be opened reads as empty, so a missing preview fails the size and content
// comparisons without a check of its own.
QByteArray previewBytes(const TfrmLumivane &form)
{
    QFile file(QString::fromStdString(form.previewPath()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A window that writes its preview into a directory of this test's own.
std::string previewDirectory(const QTemporaryDir &dir)
{
    return dir.path().toStdString() + '/';
}

// The page is rebuilt from the form's current style text, with the CR LF that ends the file. A
// match shows that file and style text agree, not that the style text itself is right.
QByteArray expectedFile(const TfrmLumivane &form)
{
    return QByteArray::fromStdString(preview::BuildPreviewPage(form.styleCode()) + "\r\n");
}

void chooseType(TfrmLumivane &form, int type)
{
    testhelpers::chooseType(child<QComboBox>(&form, "cboSBType"), type);
}

HtmlView *viewOf(const TfrmLumivane &form)
{
    return child<TEmbeddedWB>(&form, "EmbeddedWB1")->view();
}

// A window in a process of its own whose lowered file-size limit stands in for a full disk, so
// nothing else the test writes can be cut short. Exit code 0 when it behaved.
int fullDiskHelper(int &argc, char **argv, const QStringList &arguments)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const auto check = [](bool ok, const char *what) {
        if (!ok)
            std::fprintf(stderr, "full disk helper: %s\n", what);
        return ok;
    };
    // Writing past the file-size limit raises SIGXFSZ, which by default ends the process. Ignored,
    // it leaves the write to fail with an error that the form can report.
    std::signal(SIGXFSZ, SIG_IGN);
    QStringList boxes;
    // Set before the form is built, so that a box shown during construction is caught too. The
    // list is declared ahead of the form and so outlives it.
    toolkit::setMessageBoxHook([&](const QString &, const QString &text) { boxes << text; });
    TfrmLumivane form(arguments.value(0).toStdString() + '/');
    if (!check(boxes.isEmpty() && previewBytes(form).size() == 466, "start"))
        return 1;

    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t unlimited = limit.rlim_cur;
    // Only the soft limit moves; the hard one stays, which lets the process raise the soft limit
    // again below. 200 bytes is less than the 466 of the start page, so the write is cut partway.
    limit.rlim_cur = 200;
    if (!check(setrlimit(RLIMIT_FSIZE, &limit) == 0, "cannot lower the limit"))
        return 1;
    chooseType(form, 2);
    if (!check(boxes == QStringList { "Stream write error." }, "no stream write error box")
        || !check(previewBytes(form).size() == 200, "the file should keep what was written")
        || !check(form.styleCode().size() == 348, "the style text should be current")
        || !check(child<QComboBox>(&form, "cboSBType")->currentIndex() == 2, "the type should stay")
        || !check(!viewOf(form)->hasPendingLoad() || viewOf(form)->processPendingLoad(), "view"))
        return 1;

    limit.rlim_cur = unlimited;
    if (!check(setrlimit(RLIMIT_FSIZE, &limit) == 0, "cannot lift the limit"))
        return 1;
    chooseType(form, 1);
    // The first box stays in the list, so a size of 1 means that this refresh showed none.
    if (!check(boxes.size() == 1, "a second box after the limit was lifted")
        || !check(previewBytes(form) == expectedFile(form),
                  "the next refresh should write the whole file"))
        return 1;
    return 0;
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void tenThousandRefreshes();
    void fullDiskReportsStreamError();
};

void TestSoak::tenThousandRefreshes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TfrmLumivane form(previewDirectory(dir));
    form.show();
    HtmlView *view = viewOf(form);
    // The spy is attached after the form is built and shown, so steps sent before that stay out of
    // the final count.
    QSignalSpy steps(&form, &TfrmLumivane::refreshStepDone);
    const std::array<TColor, 4> colours { 0x336699, 0xFFFFFF, 0x000000, 0x0A80F0 };
    const std::array<TColorPickerButton *, 3> pickers {
        child<TColorPickerButton>(&form, "cpbScrollbarColor"),
        child<TColorPickerButton>(&form, "cpbArrowColor"),
        child<TColorPickerButton>(&form, "cpbBorderColor")
    };
    for (int i = 0; i < 10000; ++i) {
        // Even turns step through the types: i = 0, 2, 4 give 0, 1, 2, and 6 starts again. Odd
        // turns step through the pickers in the same way: i = 1, 3, 5 give 0, 1, 2.
        if (i % 2 == 0) {
            chooseType(form, (i / 2) % 3);
        } else {
            TColorPickerButton *picker = pickers[std::size_t(i / 2) % pickers.size()];
            picker->setSelectionColor(colours[std::size_t(i) % colours.size()]);
            emit picker->OnChange();
        }
        // 348 bytes is the length of the two longer style texts, so a text that grew from one
        // refresh to the next would soon go past it.
        QVERIFY(form.styleCode().size() <= 348);
        const QByteArray bytes = previewBytes(form);
        if (bytes != expectedFile(form))
            QFAIL(qPrintable(QString("refresh %1 left a wrong preview file").arg(i)));
        if (i % 10 == 0) {
            QVERIFY(view->processPendingLoad());
            view->viewport()->repaint();
        }
    }
    // Four steps for each change: every one ran a whole refresh.
    QCOMPARE(steps.count(), 4 * 10000);
}

void TestSoak::fullDiskReportsStreamError()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(testhelpers::runHelper("full-disk", { dir.path() }), 0);
}

// The name has to equal the one passed to runHelper above, since that string selects the function
// to run in the child process.
const testhelpers::Helper helpers[] = {
    { "full-disk", fullDiskHelper },
};

TESTHELPERS_MAIN(TestSoak, helpers)
#include "tst_soak.moc"
