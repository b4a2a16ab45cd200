// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Colors.h"

#include <QString>
#include <QWidget>

namespace colorpicker {
class ColorPickerPopup;
}

// A button that shows a colour as a bar and drops down a palette to choose another from its
// arrow part. It takes the keyboard focus from Tab only (a click leaves the focus where it was)
// and then opens with Space, Enter, F4 or Alt+Down, as a drop-down list does.
class TColorPickerButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int SelectionColor READ SelectionColor WRITE setSelectionColor)
    Q_PROPERTY(QString CustomText READ CustomText WRITE setCustomText)
    Q_PROPERTY(QString DefaultText READ DefaultText WRITE setDefaultText)
    Q_PROPERTY(int DefaultColor READ DefaultColor WRITE setDefaultColor)
    Q_PROPERTY(int PopupSpacing READ PopupSpacing WRITE setPopupSpacing)
    Q_PROPERTY(bool ShowSystemColors READ ShowSystemColors WRITE setShowSystemColors)

public:
    // Width of the drop-down arrow part at the right end, in logical pixels.
    static constexpr int arrowWidth = 15;

    explicit TColorPickerButton(QWidget *parent = nullptr);
    ~TColorPickerButton() override;

    // The held colour. Setting it from the program raises no OnChange.
    TColor SelectionColor() const;
    void setSelectionColor(TColor color);

    // Caption of the entry that extends the drop-down with the custom area; empty: no entry.
    QString CustomText() const;
    void setCustomText(const QString &text);
    // Caption of the entry that picks DefaultColor; empty: no entry.
    QString DefaultText() const;
    void setDefaultText(const QString &text);
    TColor DefaultColor() const;
    void setDefaultColor(TColor color);
    // Left and right margin of the drop-down's contents.
    int PopupSpacing() const;
    void setPopupSpacing(int spacing);
    bool ShowSystemColors() const;
    void setShowSystemColors(bool show);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Opens the drop-down as a click on the arrow part does; nothing happens while disabled.
    void showPopup();
    void hidePopup();
    // The open drop-down, or nullptr while it is closed.
    colorpicker::ColorPickerPopup *popup() const;
    // The arrow part, in the button's coordinates.
    QRect arrowRect() const;

signals:
    // Raised after a user's accepted choice is stored, only when it differs from the held colour.
    void OnChange();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Private;
    Private *d;
};
