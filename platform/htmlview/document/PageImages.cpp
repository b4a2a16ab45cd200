// SPDX-License-Identifier: MIT
#include "htmlview/document/PageImages.h"

#include "htmlview/page/RegularFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

namespace htmlview {

namespace {

// Splits a path below a folder into its names; nothing when it climbs out with "..".
std::optional<QStringList> namesOf(const QString &path)
{
    QStringList names;
    // Empty parts and "." drop out, so "a//./b.png" and "a/b.png" both give {a, b.png} and share
    // one cache entry.
    for (const QString &name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (name == QLatin1String(".."))
            return std::nullopt;
        if (name != QLatin1String("."))
            names << name;
    }
    // read() takes the last name as the file, so an empty list must never reach it.
    if (names.isEmpty())
        return std::nullopt;
    return names;
}

} // namespace

std::optional<QStringList> PageImages::pathInBase(const QString &src) const
{
    const QString trimmed = src.trimmed();
    if (trimmed.isEmpty() || m_baseDirectory.isEmpty())
        return std::nullopt;
    QString path;
    const QUrl url(trimmed);
    if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
        path = url.toLocalFile();
    else if (url.scheme().size() > 1)
        return std::nullopt; // nothing is fetched from a network
    else
        path = trimmed.startsWith(QLatin1Char('/')) ? trimmed
                                                    : QUrl::fromPercentEncoding(trimmed.toUtf8());
    // Tested after percent-decoding: "%2Fx.png" has become "/x.png" and must pass the folder check
    // below, while "%2e%2e" has become ".." and is refused by namesOf.
    if (!path.startsWith(QLatin1Char('/')))
        return namesOf(path);
    // An absolute address counts only when it names a file inside the page's folder.
    if (path.split(QLatin1Char('/')).contains(QLatin1String("..")))
        return std::nullopt;
    // The closing slash makes the prefix end at a whole name: with base "/a/page/",
    // "/a/pages/x.png" does not match.
    QString base = QDir::cleanPath(QDir(m_baseDirectory).absolutePath());
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    path = QDir::cleanPath(path);
    if (!path.startsWith(base))
        return std::nullopt;
    return namesOf(path.mid(base.size()));
}

QImage PageImages::read(const QStringList &names) const
{
    int directory = ::open(QFile::encodeName(m_baseDirectory).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Every folder on the way is opened without following a link, so none leads elsewhere.
    for (qsizetype i = 0; directory >= 0 && i + 1 < names.size(); ++i) {
        // Each name is looked up from the folder already open, not from a path walked again. A
        // failure leaves -1, which ends the loop with the parent already closed.
        const int next = ::openat(directory, QFile::encodeName(names[i]).constData(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        ::close(directory);
        directory = next;
    }
    if (directory < 0)
        return {};
    // One byte past the limit tells a file of exactly maxImageBytes, which is decoded, from a
    // longer one.
    const FileBytes file = readRegularFile(directory, QFile::encodeName(names.last()).constData(),
                                           maxImageBytes + 1);
    ::close(directory);
    if (!file.error.isEmpty() || file.bytes.size() > maxImageBytes)
        return {};
    QBuffer buffer;
    buffer.setData(file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Asked before decoding, so an oversized picture costs no pixel memory; a format that reports
    // no size goes on to read().
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maxImageSide || size.height() > maxImageSide))
        return {};
    return reader.read();
}

QImage PageImages::image(const QString &src)
{
    if (!m_enabled)
        return {};
    const std::optional<QStringList> names = pathInBase(src);
    if (!names)
        return {};
    // The key is relative to the base folder, so clear() has to follow a change of folder or the
    // old pictures are returned.
    const QString key = names->join(QLatin1Char('/'));
    const auto cached = m_images.constFind(key);
    if (cached != m_images.constEnd())
        return *cached;
    const QImage img = read(*names);
    // Null results are kept too: a missing or refused file is not tried again until clear().
    m_images.insert(key, img);
    return img;
}

} // namespace htmlview
