// SPDX-License-Identifier: MIT
#include "colorpicker/HexColorField.h"

#include "toolkit/ColorText.h"

#include <QKeyEvent>

namespace colorpicker {

// Takes a typed colour for the drop-down and reports it on Enter. While typing, each change marks
// the text invalid once it can no longer become a colour, and asks for the swatch to be repainted.
// Enter parses the whole text and either emits colorEntered or marks it. The field starts hidden,
// and its owner decides when it shows.
HexColorField::HexColorField(QWidget *popup)
    : QLineEdit(popup)
{
    setPlaceholderText(QStringLiteral("#RRGGBB"));
    setMaxLength(32);
    setFocusPolicy(Qt::ClickFocus);
    setAccessibleName(tr("Hex colour"));
    setToolTip(tr("Type a colour as #RRGGBB, RRGGBB or #RGB and press Enter"));
    hide();
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        setInvalid(!toolkit::couldBecomeColorText(text));
        emit swatchChanged();
    });
}

void HexColorField::setInvalid(bool invalid)
{
    if (invalid == m_invalid)
        return;
    m_invalid = invalid;
    // Starts from the parent's palette, so clearing the mark restores the drop-down's present
    // colours.
    QPalette palette = parentWidget()->palette();
    if (invalid) {
        palette.setColor(QPalette::Base, QColor(0xFF, 0xD8, 0xD8));
        palette.setColor(QPalette::Text, QColor(0x80, 0x00, 0x00));
    }
    setPalette(palette);
    setAccessibleDescription(invalid ? tr("Not a colour: type #RRGGBB, RRGGBB or #RGB")
                                     : QString());
    emit swatchChanged();
}

void HexColorField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Enter is not passed on, or the drop-down would also activate its highlighted cell.
    const QString typed = text();
    if (const auto color = toolkit::parseColorText(typed)) {
        emit colorEntered(*color);
        return;
    }
    // An unfinished text may pass while typing but is refused here; blank text is not marked.
    setInvalid(!typed.trimmed().isEmpty());
}

} // namespace colorpicker
