/*
 * Supplies a page's pictures from local files. An address is turned into a path, looked up in the
 * cache and decoded on a miss; an empty path gives a null image.
 */
#include "htmlview/PageImages.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

namespace htmlview {

QString PageImages::resolvePath(const QString &src, const QString &baseurl) const
{
    const QString trimmed = src.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QUrl url(trimmed);
    if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
        return url.toLocalFile();
    // Only files beside the page are shown; nothing is fetched from a network.
    if (url.scheme().size() > 1)
        return {};
    if (QDir::isAbsolutePath(trimmed))
        return trimmed;
    QString base = baseurl.isEmpty() ? m_baseDirectory : baseurl;
    if (base.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        base = QUrl(base).toLocalFile();
    // The base may name the page itself; its directory is what counts.
    if (QFileInfo(base).isFile())
        base = QFileInfo(base).absolutePath();
    if (base.isEmpty())
        return {};
    // Decodes the escapes of a web address, so my%20pic.gif finds the file "my pic.gif".
    return QDir(base).filePath(QUrl::fromPercentEncoding(trimmed.toUtf8()));
}

QImage PageImages::image(const QString &src, const QString &baseurl)
{
    if (!m_enabled)
        return {};
    const QString path = resolvePath(src, baseurl);
    if (path.isEmpty())
        return {};
    const auto cached = m_images.constFind(path);
    if (cached != m_images.constEnd())
        return *cached;
    QImage img;
    QImageReader reader(path);
    // Asks for the size before decoding any pixels. If the format cannot tell its size, the
    // picture is read anyway.
    const QSize size = reader.size();
    if (!size.isValid() || (size.width() <= maxImageSide && size.height() <= maxImageSide))
        img = reader.read();
    // A failed picture is stored as null, so it is not tried again until the cache is cleared.
    m_images.insert(path, img);
    return img;
}

} // namespace htmlview
