// SPDX-License-Identifier: MIT
// The yardstick of first_paint: a bare Qt Widgets window of the main window's size and title,
// built with the program's flags and Qt, and started the way the program starts its window.

#include "toolkit/Product.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromLatin1(toolkit::productTitle));
    // The main window's size in its layout file.
    window.resize(342, 292);
    window.show();
    return app.exec();
}
