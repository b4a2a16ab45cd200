// SPDX-License-Identifier: MIT
#pragma once

#include "htmlview/document/Environment.h"
#include "htmlview/scrollbars/CssColorValue.h"
#include "htmlview/scrollbars/ScrollbarColors.h"

#include "core/Colors.h"

#include <QAbstractScrollArea>
#include <QString>

#include <memory>
#include <stdexcept>

namespace htmlview {

class HtmlDocument;

// A load request the view refuses; the message says why.
class EHtmlViewError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Shows one local HTML page in a pane with a sunken 3-D border and classic scroll bars coloured
// by the page's scroll bar properties. The page is read from disk on every load; the pane
// offers scrolling, text selection and copying, and follows no links. The page itself is an
// HtmlDocument; the pane owns scrolling, input, the context menu and the bars. Its host hands it
// its environment: the system colours and the rules for fonts. It reads no application globals.
class HtmlView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit HtmlView(QWidget *parent = nullptr);
    ~HtmlView() override;

    // Takes a request to show the page at a full path, as the file system spells it (it need not
    // be valid UTF-8): the file is read now, and parsed, laid out and shown on the next turn of
    // the event loop. A later request replaces one not yet carried out. Throws EHtmlViewError for
    // an empty or relative path. A file that cannot be read (or is no regular file) shows the
    // view's own message in the pane.
    // With `written`, the bytes its caller has just written there (and still holds locked), the
    // page shown is the caller's even when another process rewrote the file meanwhile.
    void loadNativePath(const QByteArray &path,
                        const std::optional<QByteArray> &written = std::nullopt);

    // Carries out a pending request now. Returns false when there was none.
    bool processPendingLoad();
    bool hasPendingLoad() const;

    // The path of the page shown (or of the file that could not be read).
    QString currentPath() const;
    // The view's own message when the last file could not be shown; empty while a page shows.
    QString statusMessage() const;
    // The colours the scroll bars are drawn in, as resolved from the page.
    ScrollbarColors scrollbarColors() const;
    // The page shown (empty while the pane shows its message).
    const HtmlDocument *document() const;

    // The system colours (classic until set): the bars take them at once, the page's CSS system
    // colour names from the next page loaded. The host hands in a new palette when the desktop's
    // changes.
    void setSystemPalette(const SystemPalette &palette);
    // The host's rules for fonts (none until set); takes effect from the next page loaded.
    void setFontPolicy(const FontPolicy &policy);

    // The colour scheme the reader asks pages for (light until set): prefers-color-scheme and
    // light-dark() follow it. Takes effect from the next page loaded.
    void setColorScheme(css::ColorScheme scheme);
    css::ColorScheme colorScheme() const;

    // Whether pages show their pictures; takes effect from the next page loaded.
    void setImagesEnabled(bool enabled);
    // Whether a page that differs from the one shown only in its bars keeps the shown
    // page's layout and pixels (on unless LUMIVANE_FULL_RELOAD is set in the environment); off,
    // every page is parsed, laid out and painted anew. Takes effect from the next page loaded.
    void setRestyleEnabled(bool enabled);

    bool hasSelection() const;
    QString selectedText() const;

public slots:
    void selectAll();
    void clearSelection();
    // Puts the selected text on the clipboard; does nothing without a selection.
    void copy() const;
    // The installed fonts changed: the fonts kept from page to page are made anew.
    void fontsChanged();

signals:
    // A request was carried out: the page (or the message) is laid out and about to be shown.
    void loaded();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    friend class HtmlViewAccessible;
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace htmlview
