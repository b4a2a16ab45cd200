// SPDX-License-Identifier: MIT
#pragma once

#include "stylegen/StyleCode.h"

#include <QDialog>

#include <memory>

// The "Modern CSS Options" tool window: width, thumb radius, hover and pressed colours, scope,
// the contrast of the chosen colours, "Remember my choices" and "Reset". It holds no choice of
// its own: the main window gives it the values to show and reads them back when it reports a
// change. Every change it reports is the user's; values set from the program report nothing.
class TfrmModernOptions : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmModernOptions(QWidget *parent);
    ~TfrmModernOptions() override;

    void setOptions(const stylegen::ModernOptions &options);
    stylegen::ModernOptions options() const;

    void setRemember(bool remember);
    bool remember() const;

    // What the main window holds that this one shows: the thumb and track colours (for the
    // contrast lines and the "Automatic" pickers) and "Classic 3-D", whose thumb is square.
    void setMainChoice(TColor thumb, TColor track, bool classic3D);

    // Moves the window next to the main window's frame (toolkit::besidePlacement): where no side
    // has room, the main window moves over to make it.
    void placeBeside(QWidget *window);

signals:
    void optionsChanged();
    void rememberChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showContrasts();
    void markClassName();

    struct Private;
    std::unique_ptr<Private> d;
};
