// SPDX-License-Identifier: MIT
#pragma once

#include <QFlags>
#include <QWidget>

#include <string>
#include <string_view>

#include "htmlview/document/Environment.h"
#include "htmlview/scrollbars/CssColorValue.h"

namespace htmlview {
class HtmlDocument;
class HtmlView;
} // namespace htmlview

// The program's rules for the fonts of an HTML view: its design faces, drawn as Chromium draws
// Wine's.
htmlview::FontPolicy paneFontPolicy();
// Gives a view the program's environment: the design faces (registered when the system has
// them), their rules and the desktop's palette as it is now.
void giveDesktopEnvironment(htmlview::HtmlView &view);
void giveDesktopEnvironment(htmlview::HtmlDocument &document);

// The preview pane: an HtmlView with the settings the main window stores for it, and its one
// operation, loading a local file by its path.
class TEmbeddedWB : public QWidget
{
    Q_OBJECT

public:
    // What the view may fetch besides the page itself. It plays no video or sound, so pictures
    // are the one thing to allow.
    enum DownloadOption {
        DLCTL_DLIMAGES = 0x10,
    };
    Q_DECLARE_FLAGS(DownloadOptions, DownloadOption)

    explicit TEmbeddedWB(QWidget *parent = nullptr);
    ~TEmbeddedWB() override;

    DownloadOptions downloadOptions() const { return FDownloadOptions; }
    // Without DLCTL_DLIMAGES the pages shown from the next navigation on have no pictures.
    void setDownloadOptions(DownloadOptions options);

    // The colour scheme pages are shown in (light until set): their dark-scheme rules and
    // light-dark() colours apply in dark. Takes effect from the next navigation.
    void setColorScheme(htmlview::css::ColorScheme scheme);
    htmlview::css::ColorScheme colorScheme() const;

    // Hands the path, as built, to the view, which reads the file before this returns and shows
    // it on the next turn of the event loop. A refused request throws the view's message.
    void NavigateToFile(const std::string &path);
    // The same, for a page whose bytes the caller has just written to the path and still holds:
    // the pane shows those bytes even if another process rewrote the file in between.
    void NavigateToFile(const std::string &path, std::string_view written);

    htmlview::HtmlView *view() const { return FView; }

protected:
    // A new desktop palette is handed to the view.
    void changeEvent(QEvent *event) override;

private:
    htmlview::HtmlView *FView;
    DownloadOptions FDownloadOptions { DLCTL_DLIMAGES };
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TEmbeddedWB::DownloadOptions)
