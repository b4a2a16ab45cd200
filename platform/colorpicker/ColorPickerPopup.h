// SPDX-License-Identifier: MIT
#pragma once

#include "colorpicker/PopupLayout.h"
#include "toolkit/Colors.h"

#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>

class QLineEdit;

namespace colorpicker {

// The drop-down of a colour picker: the standard palette, optional default and system colour
// entries, and an entry that extends it in place with a custom area (honeycomb, grey cells,
// brightness bar and a hex field). It reports an accepted colour and then closes; Escape, a click
// outside or the application losing activation close it with no report.
class ColorPickerPopup : public QWidget
{
    Q_OBJECT

public:
    using Area = PopupArea;

    explicit ColorPickerPopup(QWidget *owner);
    ~ColorPickerPopup() override;

    void setSettings(const PopupSettings &settings);

    // Opens below the anchor (global coordinates), or above it when the screen has no room below,
    // with the cell of the held colour highlighted.
    void popup(const QRect &anchor, TColor current);

    int itemCount() const;
    Area itemArea(int item) const;
    int itemIndexInArea(int item) const;
    // The item for a cell of an area, or -1 when the drop-down has no such item now.
    int findItem(Area area, int index = 0) const;
    int itemAt(const QPointF &pos) const;
    QRectF itemRect(int item) const;
    // The colour a cell accepts; for the entries, the default colour or nothing (black).
    TColor itemColor(int item) const;
    // Name and hex for cells ("Black, #000000"), the caption for entries.
    QString itemText(int item) const;
    int highlightedItem() const;
    TColor currentColor() const;
    // Does what a mouse release on the item does.
    void activateItem(int item);

    bool isExtended() const;
    void setExtended(bool extended);
    // Brightness of the honeycomb, 0 (black) to 1 (full colour).
    double brightness() const;
    void setBrightness(double brightness);
    QRectF brightnessBarRect() const;
    QLineEdit *hexField() const;
    bool hexTextInvalid() const;

signals:
    void colorAccepted(TColor color);
    void closed();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void activateColor(TColor color);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace colorpicker
