// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace htmlview {

// The pane's read of a page file: a regular file only, opened without following a final
// symbolic link and without waiting on a writer, and read up to one byte past the largest page
// shown, so the sanitizer can tell that the file goes on. Reading never blocks on a FIFO, a
// socket or a device: those are refused with the pane's own message.
class PageFile
{
public:
    static PageFile read(const QString &path);
    // The same for a path as the file system spells it, which need not be valid UTF-8.
    static PageFile read(const QByteArray &nativePath);

    const QString &path() const { return m_path; }
    bool isRead() const { return m_error.isEmpty(); }
    // Why the file could not be read; empty when it was.
    const QString &errorString() const { return m_error; }
    const QByteArray &bytes() const { return m_bytes; }
    // Where the page's relative addresses point: the folder it lies in.
    QString directory() const;

    // Checks the bytes read against those the page's writer put there, as far as a read takes
    // them. Another process may rewrite the file in between; the writer's page then stands in
    // for what was read. True when the bytes differed.
    bool keepWritten(const QByteArray &written);

private:
    QString m_path;
    QString m_error;
    QByteArray m_bytes;
};

} // namespace htmlview
