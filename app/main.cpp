// SPDX-License-Identifier: MIT
#include "app/AppIdentity.h"
#include "app/CommandLine.h"
#include "app/LumivaneForm.h"
#include "app/Startup.h"
#include "preview/PreviewLocation.h"
#include "toolkit/Centring.h"
#include "toolkit/Errors.h"
#include "toolkit/Fonts.h"
#include "toolkit/ImageTransfer.h"
#include "toolkit/Product.h"
#include "toolkit/Translations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScreen>

#include <exception>

int main(int argc, char *argv[])
{
    // Before Qt opens anything.
    startup::openClosedStandardStreams();
    startup::installMessageHandler();
    startup::ignoreFileSizeLimit();

    // --help, --version and --print answer without a display; no arguments (or only Qt's) opens
    // the window.
    const app::CommandLine line = app::parseCommandLine(app::argumentsAsText(argc, argv));
    if (line.action == app::CommandLine::Action::Help) {
        // The help text in the user's language: translators need an application object, which
        // needs no display.
        QCoreApplication core(argc, argv);
        const toolkit::Translations translations(toolkit::messageLanguages(),
                                                 toolkit::translationsDirectory());
        return app::answerCommandLine(app::parseCommandLine(app::argumentsAsText(argc, argv)),
                                      argv[0]);
    }
    if (line.action != app::CommandLine::Action::StartWindow)
        return app::answerCommandLine(line, argv[0]);

    // The fonts' configuration is read while Qt reaches the windowing system.
    toolkit::prepareFonts();
    toolkit::preferImageTransferOverTheConnection();
    startup::holdMessagesUntilWindowing(line.qtOption(QStringLiteral("platform")),
                                        line.qtOption(QStringLiteral("display")));
    QApplication app(argc, argv);
    startup::windowingReached();
    app::setApplicationIdentity();
    // Before any window, so that every text is made in the user's language.
    const toolkit::Translations translations(toolkit::messageLanguages(),
                                             toolkit::translationsDirectory());
    // Not applicationDisplayName: on X11 Qt would append it to every window title.
    toolkit::setApplicationTitle(QString::fromLatin1(toolkit::productTitle));

    startup::quitOnTerminationSignals();

    int exitCode = 0;
    try {
        // Beside the executable, or in the cache directory where an installed copy's
        // directory refuses the file.
        TfrmLumivane frmLumivane(preview::previewDirectoryForRun());
        app.setWindowIcon(frmLumivane.windowIcon());
        toolkit::centreOnScreen(&frmLumivane);
        frmLumivane.show();
        exitCode = app.exec();
        // The window goes here, writing what it still holds.
    } catch (const std::exception &error) {
        return toolkit::reportFatal(error);
    }
    startup::endAsSignalled();
    return exitCode;
}
