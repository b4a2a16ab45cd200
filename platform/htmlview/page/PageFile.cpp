// SPDX-License-Identifier: MIT
#include "htmlview/page/PageFile.h"

#include "htmlview/page/PageSanitizer.h"
#include "htmlview/page/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace htmlview {

PageFile PageFile::read(const QString &path)
{
    return read(QFile::encodeName(path));
}

PageFile PageFile::read(const QByteArray &nativePath)
{
    PageFile page;
    page.m_path = QFile::decodeName(nativePath);
    // One byte more than is shown tells the sanitizer that the file goes on.
    FileBytes file
        = readRegularFile(AT_FDCWD, nativePath.constData(), htmlview::sanitizer::maxPageBytes + 1);
    // isRead() goes by this text alone, so an empty error means the read succeeded, even for an
    // empty file.
    page.m_error = std::move(file.error);
    page.m_bytes = std::move(file.bytes);
    return page;
}

bool PageFile::keepWritten(const QByteArray &written)
{
    // A page that could not be read stays an error; the written bytes do not replace it.
    if (!isRead())
        return false;
    // Cut to the length a read stops at, or a larger page would always seem to differ.
    const QByteArray expected = written.left(htmlview::sanitizer::maxPageBytes + 1);
    if (m_bytes == expected)
        return false;
    m_bytes = expected;
    return true;
}

QString PageFile::directory() const
{
    return QFileInfo(m_path).absolutePath();
}

} // namespace htmlview
