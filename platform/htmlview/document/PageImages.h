// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

namespace htmlview {

// The pictures a page names, read from regular files in the page's own folder or below it
// (never from a network, never through a symbolic link or "..", never from elsewhere on the
// disk) and kept for the page's life. Switched off, or for a page without a folder, every
// picture is missing.
class PageImages
{
public:
    // Larger pictures are not decoded: they would cost more memory than the pane is worth.
    static constexpr int maxImageSide = 8192;
    // Files beyond this are not read at all; no picture the pane shows comes near it.
    static constexpr qsizetype maxImageBytes = 16 * 1024 * 1024;

    // The page's folder; relative addresses are looked up in it.
    void setBaseDirectory(const QString &directory) { m_baseDirectory = directory; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    void clear() { m_images.clear(); }

    // The picture at an address relative to the page's folder (or a file: or absolute address
    // inside it); null when it cannot be read. A <base> element does not move where pictures
    // come from.
    QImage image(const QString &src);

private:
    // The address as names of folders below the page's folder, the file last; nothing for an
    // address outside it.
    std::optional<QStringList> pathInBase(const QString &src) const;
    QImage read(const QStringList &names) const;

    QString m_baseDirectory;
    QHash<QString, QImage> m_images;
    bool m_enabled = true;
};

} // namespace htmlview
