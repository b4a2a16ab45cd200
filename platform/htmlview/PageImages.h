#pragma once

#include <QHash>
#include <QImage>
#include <QString>

namespace htmlview {

// The pictures a page names, read from local files beside it (never from a network) and kept
// for the page's life. Switched off, every picture is missing.
class PageImages
{
public:
    // Larger pictures are not decoded: they would cost more memory than the pane is worth.
    static constexpr int maxImageSide = 8192;

    // Where relative addresses are looked up: the directory of the page.
    void setBaseDirectory(const QString &directory) { m_baseDirectory = directory; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    void clear() { m_images.clear(); }

    // The picture at an address, relative to baseurl (or the page's directory); null when it
    // cannot be read.
    QImage image(const QString &src, const QString &baseurl);

private:
    QString resolvePath(const QString &src, const QString &baseurl) const;

    QString m_baseDirectory;
    QHash<QString, QImage> m_images;
    bool m_enabled = true;
};

} // namespace htmlview
