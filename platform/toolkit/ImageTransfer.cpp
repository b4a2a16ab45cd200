// SPDX-License-Identifier: MIT
#include "toolkit/ImageTransfer.h"

#include <QByteArray>
#include <QtGlobal>

namespace toolkit {

void preferImageTransferOverTheConnection()
{
    // Qt's X11 plugin reads only whether the variable is set: a user's value of any kind stays.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
}

} // namespace toolkit
