// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Colors.h"

#include <QLineEdit>

namespace colorpicker {

// The field of the custom area where a colour is typed as hex. Text that can never become a
// colour is marked at once; text still unfinished is marked only when Enter finds it so.
class HexColorField : public QLineEdit
{
    Q_OBJECT

public:
    explicit HexColorField(QWidget *popup);

    bool isInvalid() const { return m_invalid; }
    void setInvalid(bool invalid);

signals:
    // Enter on text that is a colour.
    void colorEntered(TColor color);
    // The swatch beside the field shows something else now.
    void swatchChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_invalid = false;
};

} // namespace colorpicker
