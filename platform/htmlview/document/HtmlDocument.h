// SPDX-License-Identifier: MIT
#pragma once

#include "htmlview/document/DisplayInfo.h"
#include "htmlview/document/Environment.h"
#include "htmlview/document/TextRuns.h"

#include "core/Colors.h"
#include "htmlview/scrollbars/CssColorValue.h"
#include "htmlview/scrollbars/ScrollbarLook.h"

#include <QByteArray>
#include <QFont>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QPalette;

namespace litehtml {
class element;
}

namespace htmlview {

// One page without a widget: sanitized, parsed, laid out at a width and painted onto any
// QPainter. It answers what the pane asks of the page: its size, the look of its scroll bars,
// the text under a point, the selection and the fonts of its elements.
class HtmlDocument
{
public:
    explicit HtmlDocument(const DisplayInfo &display = {});
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument &) = delete;
    HtmlDocument &operator=(const HtmlDocument &) = delete;

    // Takes effect for what is parsed or laid out next.
    void setDisplay(const DisplayInfo &display);
    // The colour scheme the page is shown in, which light-dark() and prefers-color-scheme
    // follow: light until set. Media queries take it from the next page parsed.
    void setColorScheme(css::ColorScheme scheme);
    // Whether restyle may keep a page; off, every page is parsed and laid out afresh (the check
    // that the two ways draw the same turns it off for one of its two panes).
    void setRestyleEnabled(bool enabled);
    // Without pictures, images take no room and backgrounds show their colour only. Takes
    // effect from the next page.
    void setImagesEnabled(bool enabled);
    // The system colours the page's CSS names and its bars' defaults resolve to (classic until
    // set): the page's colours take a new palette from the next page parsed, the bars' at once.
    void setSystemPalette(const SystemPalette &palette);
    const SystemPalette &systemPalette() const;
    // The host's rules for fonts (none until set); takes effect from the next page parsed.
    void setFontPolicy(const FontPolicy &policy);
    // Fonts are kept from page to page; a change in the installed fonts makes them stale.
    void clearFontCache();

    // Sanitizes and parses a page; relative picture addresses are looked up in baseDirectory.
    // It is not laid out yet. When the engine fails the document is left empty and the
    // exception passes on.
    void setPage(const QByteArray &bytes, const QString &baseDirectory);
    // Takes a page that differs from the one shown only in its style sheets' scroll-bar
    // declarations without parsing or laying it out again: the parse and the layout stay, the
    // selection goes (as with any new page), and only scrollbarLook() answers anew. Returns
    // false, changing nothing, for any other page, or when the display, the picture setting or
    // the system palette the page was parsed with has changed since; setPage takes those.
    bool restyle(const QByteArray &bytes, const QString &baseDirectory);
    void clear();
    bool isEmpty() const;

    // Lays the page out for a client area; returns the page's size (also size()).
    QSize layout(const QSize &clientArea);
    QSize size() const;
    // Points to device-independent pixels at the display's resolution.
    int pointsToPixels(int points) const;

    // The page's scroll-bar look, its system colours from the palette now set. An empty
    // document has the system look.
    ScrollbarLook scrollbarLook() const;

    // Paints the page, scrolled by offset, into area (painter coordinates), with the selection
    // in the palette's highlight colours. Paints nothing for an empty document.
    void paint(QPainter &painter, const QRect &area, const QPoint &offset,
               const QPalette &palette) const;

    // The words and spaces of the page as laid out; the hit tests work on them.
    const TextRuns &textRuns() const;
    void select(TextRuns::Position anchor, TextRuns::Position focus);
    void selectAll();
    void clearSelection();
    std::pair<TextRuns::Position, TextRuns::Position> selection() const;
    bool hasSelection() const;
    QString selectedText() const;

    // The font the first element matching a CSS selector is drawn in.
    std::optional<QFont> fontOf(const QString &selector) const;
    // The root of the engine's page as last laid out, for tools that measure it element by
    // element (the comparison with a browser); null while empty.
    std::shared_ptr<const litehtml::element> engineRoot() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace htmlview
