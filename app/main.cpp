#include "Centring.h"
#include "Errors.h"
#include "LumivaneForm.h"
#include "Product.h"
#include "Startup.h"

#include <QApplication>
#include <QScreen>

#include <exception>

int main(int argc, char *argv[])
{
    startup::ignoreFileSizeLimit();
    startup::reportUnreachableWindowing(argc, argv);
    QApplication app(argc, argv);
    startup::windowingReached();
    // Not applicationDisplayName: on X11 Qt would append it to every window title.
    toolkit::setApplicationTitle(QString::fromLatin1(toolkit::productTitle));

    try {
        TfrmLumivane frmLumivane;
        app.setWindowIcon(frmLumivane.windowIcon());
        toolkit::centreOnScreen(&frmLumivane);
        frmLumivane.show();
        return app.exec();
    } catch (const std::exception &error) {
        return toolkit::reportFatal(error);
    }
}
