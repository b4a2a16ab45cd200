// SPDX-License-Identifier: MIT
#include "preview/EmbeddedWB.h"

#include "htmlview/widget/HtmlView.h"

#include <QFile>
#include <QVBoxLayout>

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
