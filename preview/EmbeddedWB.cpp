// SPDX-License-Identifier: MIT
#include "preview/EmbeddedWB.h"

#include "htmlview/document/HtmlDocument.h"
#include "htmlview/widget/HtmlView.h"

#include "toolkit/Colors.h"
#include "toolkit/Fonts.h"

#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QVBoxLayout>

htmlview::FontPolicy paneFontPolicy()
{
    return { toolkit::applyDesignFontRules, toolkit::designFaces() };
}

void giveDesktopEnvironment(htmlview::HtmlView &view)
{
    // The page's fonts were chosen for these faces; make them available when the system has them.
    toolkit::registerDesignFonts();
    view.setFontPolicy(paneFontPolicy());
    view.setSystemPalette(toolkit::desktopPalette());
}

void giveDesktopEnvironment(htmlview::HtmlDocument &document)
{
    toolkit::registerDesignFonts();
    document.setFontPolicy(paneFontPolicy());
    document.setSystemPalette(toolkit::desktopPalette());
}

TEmbeddedWB::TEmbeddedWB(QWidget *parent)
    : QWidget(parent)
    , FView(new htmlview::HtmlView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FView);
    setFocusProxy(FView);
    // The view is what assistive tools see of the pane (and what takes the focus).
    FView->setAccessibleName(tr("Preview"));
    setFocusPolicy(FView->focusPolicy());
    setDownloadOptions(FDownloadOptions);
    giveDesktopEnvironment(*FView);
    connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, FView,
            &htmlview::HtmlView::fontsChanged);
}

void TEmbeddedWB::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        FView->setSystemPalette(toolkit::desktopPalette());
    QWidget::changeEvent(event);
}

void TEmbeddedWB::setColorScheme(htmlview::css::ColorScheme scheme)
{
    FView->setColorScheme(scheme);
}

htmlview::css::ColorScheme TEmbeddedWB::colorScheme() const
{
    return FView->colorScheme();
}

void TEmbeddedWB::setDownloadOptions(DownloadOptions options)
{
    FDownloadOptions = options;
    FView->setImagesEnabled(options.testFlag(DLCTL_DLIMAGES));
}

TEmbeddedWB::~TEmbeddedWB() = default;

void TEmbeddedWB::NavigateToFile(const std::string &path)
{
    // As bytes: a folder name that is not valid UTF-8 must still reach the file.
    FView->loadNativePath(QByteArray::fromStdString(path));
}

void TEmbeddedWB::NavigateToFile(const std::string &path, std::string_view written)
{
    FView->loadNativePath(QByteArray::fromStdString(path),
                          QByteArray(written.data(), qsizetype(written.size())));
}
