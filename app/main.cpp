#include "app/AppIdentity.h"
#include "app/CommandLine.h"
#include "app/LumivaneForm.h"
#include "app/Startup.h"
#include "preview/PreviewLocation.h"
#include "toolkit/Centring.h"
#include "toolkit/Errors.h"
#include "toolkit/Product.h"

#include <QApplication>
#include <QScreen>

#include <exception>
#include <optional>

int main(int argc, char *argv[])
{
    // --help, --version and --print answer without a display; no arguments opens the window.
    if (const std::optional<int> exitCode = app::runCommandLine(argc, argv))
        return *exitCode;

    startup::ignoreFileSizeLimit();
    startup::reportUnreachableWindowing(argc, argv);
    QApplication app(argc, argv);
    startup::windowingReached();
    app::setApplicationIdentity();
    // Not applicationDisplayName: on X11 Qt would append it to every window title.
    toolkit::setApplicationTitle(QString::fromLatin1(toolkit::productTitle));

    try {
        // Beside the executable, or in the cache directory where an installed copy's
        // directory refuses the file.
        TfrmLumivane frmLumivane(preview::previewDirectoryForRun());
        app.setWindowIcon(frmLumivane.windowIcon());
        toolkit::centreOnScreen(&frmLumivane);
        frmLumivane.show();
        return app.exec();
    } catch (const std::exception &error) {
        return toolkit::reportFatal(error);
    }
}
