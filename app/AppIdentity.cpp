// SPDX-License-Identifier: MIT
#include "app/AppIdentity.h"

#include "toolkit/Product.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace app {

void setApplicationIdentity()
{
    // Fixed rather than taken from argv[0], so a renamed or linked executable keeps its cache.
    QCoreApplication::setApplicationName(QString::fromLatin1(toolkit::programName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(toolkit::productVersion));
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setDesktopFileName(QString::fromLatin1(toolkit::applicationId));
}

} // namespace app
