// SPDX-License-Identifier: MIT
#pragma once

// The page fixtures of the HTML view's tests, and writing pages into a test's own folder.

#include <QFile>
#include <QString>
#include <QTest>

inline QString fixture(const QString &name)
{
    return QStringLiteral(HTMLVIEW_FIXTURES "/") + name;
}

inline QByteArray readFixture(const QString &name)
{
    QFile file(fixture(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}
