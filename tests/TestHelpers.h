// SPDX-License-Identifier: MIT
#pragma once

// Helpers more than one test program needs. Plain inline functions, nothing to link.

#include <QByteArray>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QObject>
#include <QString>

#include <cstdio>

namespace testhelpers {

// A window's control, found by its object name as the layout gives it. A missing control means
// the layout and the tests no longer agree; no test of that program can mean anything then.
template <typename T>
T *child(const QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s named \"%s\" in %s", T::staticMetaObject.className(), name,
               parent->metaObject()->className());
    return found;
}

// A type chosen as the user chooses it: the list's activated() signal, which a change from the
// program never raises.
inline void chooseType(QComboBox *list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// The clipboard's text as 8-bit bytes, or "<no text>".
inline QByteArray clipboardBytes()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() ? data->text().toLatin1() : QByteArray("<no text>");
}

} // namespace testhelpers
