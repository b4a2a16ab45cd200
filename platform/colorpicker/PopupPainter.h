// SPDX-License-Identifier: MIT
#pragma once

#include "colorpicker/PopupState.h"

#include <QSize>
#include <QString>

class QPainter;

namespace colorpicker {

class PixelPainter;

// Draws the drop-down from its state: the raised frame, the cells and entries, and in the custom
// area the honeycomb, the brightness bar and the swatch beside the hex field.
class PopupPainter
{
public:
    // `hexText` is what the hex field holds now: the swatch shows it once it is a colour, and
    // crosses itself out while the field is marked invalid.
    PopupPainter(const PopupState &state, const QString &hexText, bool hexInvalid);

    // Paints the whole drop-down of the size with the painter's font.
    void paint(QPainter &p, const QSize &size) const;

private:
    void paintFrame(PixelPainter &pp, const QSize &size) const;
    void paintCell(PixelPainter &pp, int i) const;
    void paintEntry(QPainter &p, int i) const;
    void paintHoneycomb(QPainter &p) const;
    void paintBrightnessBar(PixelPainter &pp) const;
    void paintSwatch(PixelPainter &pp) const;

    const PopupState &m_state;
    QString m_hexText;
    bool m_hexInvalid;
};

} // namespace colorpicker
