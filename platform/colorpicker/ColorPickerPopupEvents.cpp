// SPDX-License-Identifier: MIT
#include "colorpicker/ColorPickerPopup.h"
#include "colorpicker/ColorPickerPopup_p.h"

#include "colorpicker/PopupPainter.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

namespace colorpicker {

namespace {

// Turns mouse, wheel, keyboard and window events into operations on the drop-down's shared state.
// Mouse moves and arrow keys set the highlight; a left release, Enter or Space activates an item,
// which accepts a colour or toggles the custom area. A press on the brightness bar starts a drag
// that takes over moves until the release. showEvent() starts watching the application and
// hideEvent() stops it and emits closed(), so the owner learns of a closing whatever caused it.
constexpr double brightnessStep = 1.0 / 16;

bool isColorCell(PopupArea area)
{
    // The default entry counts as a colour cell, so it gets a tooltip as well.
    return area != PopupArea::MoreColors;
}

} // namespace

bool ColorPickerPopup::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int item = itemAt(help->pos());
        if (item >= 0 && isColorCell(itemArea(item)))
            QToolTip::showText(help->globalPos(), itemText(item), this,
                               itemRect(item).toAlignedRect());
        else
            QToolTip::hideText();
        return true;
    }
    // The field's preferred height depends on font and style, and the layout is computed from it.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        d->relayout();
    return QWidget::event(event);
}

bool ColorPickerPopup::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application object sees events bound for other objects too; only those sent
    // to the application itself matter here.
    if (watched == qApp) {
        // Switching to another application closes the drop-down, as a click outside would.
        const bool inactive = event->type() == QEvent::ApplicationDeactivate
            || (event->type() == QEvent::ApplicationStateChange
                && static_cast<QApplicationStateChangeEvent *>(event)->applicationState()
                    != Qt::ApplicationActive);
        if (inactive && isVisible())
            hide();
    }
    return QWidget::eventFilter(watched, event);
}

void ColorPickerPopup::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    PopupPainter(d->state, d->field->text(), d->field->isInvalid()).paint(p, size());
}

void ColorPickerPopup::mousePressEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    // An open popup receives presses made outside it as well, with positions beyond its own
    // rectangle.
    if (!rect().contains(pos.toPoint())) {
        // A press on the owner closes the drop-down and must not open it again at once.
        if (QWidget *owner = parentWidget(); owner
            && owner->rect().contains(owner->mapFromGlobal(event->globalPosition().toPoint())))
            setAttribute(Qt::WA_NoMouseReplay);
        hide();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // The drag flag also keeps the coming release from choosing a cell.
    if (d->state.extended && d->state.layout.brightnessBar.contains(pos)) {
        d->draggingBar = true;
        d->setBrightnessAt(pos.y());
        return;
    }
    if (const int item = itemAt(pos); item >= 0) {
        // The mouse sets a new starting point, so the column kept for up and down moves no longer
        // applies.
        d->columnX.reset();
        d->setHighlight(item);
    }
}

void ColorPickerPopup::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    // The pointer may leave the bar during a drag; the brightness then stays at the nearer end.
    if (d->draggingBar) {
        d->setBrightnessAt(pos.y());
        return;
    }
    // Over a gap the last highlight remains, so the keyboard can carry on from it.
    if (const int item = itemAt(pos); item >= 0) {
        d->columnX.reset();
        d->setHighlight(item);
    }
}

void ColorPickerPopup::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (d->draggingBar) {
        d->draggingBar = false;
        return;
    }
    // The button opens the drop-down on the press, so the release of that same click can arrive
    // here from outside and must choose nothing.
    if (!rect().contains(event->position().toPoint()))
        return;
    activateItem(itemAt(event->position()));
}

void ColorPickerPopup::wheelEvent(QWheelEvent *event)
{
    if (!d->state.extended)
        return;
    // A usual wheel notch is 120 units. Whole notches count: 240 gives 2 steps, or 0.125 more
    // brightness, while 60 gives none.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        setBrightness(d->state.brightness + steps * brightnessStep);
}

void ColorPickerPopup::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    switch (key) {
    case Qt::Key_Escape:
        hide();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Arrows that the hex field leaves alone bring the keyboard back to the cells.
        if (d->field->hasFocus())
            setFocus(Qt::OtherFocusReason);
        d->move(key == Qt::Key_Left        ? Arrow::Left
                    : key == Qt::Key_Right ? Arrow::Right
                    : key == Qt::Key_Up    ? Arrow::Up
                                           : Arrow::Down);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        activateItem(d->state.highlight);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (d->state.extended)
            setBrightness(d->state.brightness + (key == Qt::Key_PageUp ? 1 : -1) * brightnessStep);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // There are two stops, the cells and the hex field, so Tab and Backtab do the same. While
        // the field is hidden the key is swallowed.
        if (d->field->isVisible()) {
            if (d->field->hasFocus()) {
                setFocus(Qt::TabFocusReason);
            } else {
                d->field->setFocus(Qt::TabFocusReason);
                // Typing then replaces the old hex at once.
                d->field->selectAll();
            }
        }
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ColorPickerPopup::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each opening starts on the cells, even if the hex field had the focus last time.
    setFocus(Qt::PopupFocusReason);
    qApp->installEventFilter(this);
}

void ColorPickerPopup::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    // Closing in the middle of a drag means its release may never arrive here.
    d->draggingBar = false;
    QWidget::hideEvent(event);
    emit closed();
}

} // namespace colorpicker
