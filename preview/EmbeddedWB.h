#pragma once

#include <QFlags>
#include <QWidget>

#include <string>
#include <string_view>

namespace htmlview {
class HtmlView;
}

// The preview pane: an HtmlView with the settings the main window stores for it, and its one
// operation, loading a local file by its path.
class TEmbeddedWB : public QWidget
{
    Q_OBJECT

public:
    // What the view may fetch besides the page itself.
    enum DownloadOption {
        DLCTL_DLIMAGES = 0x10,
        DLCTL_VIDEOS = 0x20,
        DLCTL_BGSOUNDS = 0x40,
    };
    Q_DECLARE_FLAGS(DownloadOptions, DownloadOption)

    // Host user-interface flags; none is set, so the view keeps its 3-D border, its scroll bars
    // and text selection.
    enum UserInterfaceOption {
        DIALOG = 0x1,
        NO3DBORDER = 0x4,
        SCROLL_NO = 0x8,
        FLAT_SCROLLBAR = 0x80,
    };
    Q_DECLARE_FLAGS(UserInterfaceOptions, UserInterfaceOption)

    explicit TEmbeddedWB(QWidget *parent = nullptr);
    ~TEmbeddedWB() override;

    DownloadOptions downloadOptions() const { return FDownloadOptions; }
    // Without DLCTL_DLIMAGES the pages shown from the next navigation on have no pictures. The
    // view plays no video or sound, so the other options change nothing.
    void setDownloadOptions(DownloadOptions options);
    UserInterfaceOptions userInterfaceOptions() const { return FUserInterfaceOptions; }
    bool replaceCaption() const { return FReplaceCaption; }

    // Hands the path, as built, to the view, which reads the file before this returns and shows
    // it on the next turn of the event loop. A refused request throws the view's message.
    void NavigateToFile(const std::string &path);
    // The same, for a page whose bytes the caller has just written to the path and still holds:
    // the pane shows those bytes even if another process rewrote the file in between.
    void NavigateToFile(const std::string &path, std::string_view written);

    htmlview::HtmlView *view() const { return FView; }

private:
    htmlview::HtmlView *FView;
    DownloadOptions FDownloadOptions { DLCTL_DLIMAGES | DLCTL_VIDEOS | DLCTL_BGSOUNDS };
    UserInterfaceOptions FUserInterfaceOptions {};
    bool FReplaceCaption = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TEmbeddedWB::DownloadOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(TEmbeddedWB::UserInterfaceOptions)
