// SPDX-License-Identifier: MIT
#include "htmlview/widget/HtmlViewAccessible.h"
#include "htmlview/widget/HtmlViewPrivate.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace htmlview {

// Turns keyboard, mouse and context-menu events on the pane into scrolling, selecting and copying.
// The mouse handlers map a viewport point through toPage() to a text position and hand it to
// select(), which stores the range in the document, schedules a repaint and then tells assistive
// tools. A left press sets the selecting flag, moves with the button held stretch the range from
// its stored first end, and the release clears the flag. Scrolling keys go to the scroll bars and
// leave the selection alone.
void HtmlView::Private::select(TextRuns::Position anchor, TextRuns::Position focus)
{
    document.select(anchor, focus);
    q->viewport()->update();
    notifySelectionChanged(q);
}

// Scrolls by the pointer's distance outside the viewport, capped on both axes at three single
// steps of the vertical bar. With a single step of 20 the cap is 60: a pointer 15 pixels above the
// top scrolls by 15, one 200 above by 60. Inside the viewport nothing moves.
void HtmlView::Private::autoScroll(const QPoint &viewportPoint)
{
    const QRect visible = q->viewport()->rect();
    const int limit = 3 * vbar->singleStep();
    if (viewportPoint.y() < visible.top())
        vbar->setValue(vbar->value() - std::min(limit, visible.top() - viewportPoint.y()));
    else if (viewportPoint.y() > visible.bottom())
        vbar->setValue(vbar->value() + std::min(limit, viewportPoint.y() - visible.bottom()));
    if (viewportPoint.x() < visible.left())
        hbar->setValue(hbar->value() - std::min(limit, visible.left() - viewportPoint.x()));
    else if (viewportPoint.x() > visible.right())
        hbar->setValue(hbar->value() + std::min(limit, viewportPoint.x() - visible.right()));
}

void HtmlView::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Copy) {
        copy();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Up:
        d->vbar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Down:
        d->vbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    case Qt::Key_Left:
        d->hbar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Right:
        d->hbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    case Qt::Key_PageUp:
        d->vbar->triggerAction(QAbstractSlider::SliderPageStepSub);
        return;
    case Qt::Key_PageDown:
        d->vbar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return;
    case Qt::Key_Space:
        d->vbar->triggerAction(shift ? QAbstractSlider::SliderPageStepSub
                                     : QAbstractSlider::SliderPageStepAdd);
        return;
    case Qt::Key_Home:
        d->vbar->triggerAction(QAbstractSlider::SliderToMinimum);
        return;
    case Qt::Key_End:
        d->vbar->triggerAction(QAbstractSlider::SliderToMaximum);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The pane keeps Enter, as it keeps its Ctrl combinations: they are not the window's.
        return;
    default:
        // Accepting stops the event here; the base handler would ignore an unknown key and so pass
        // it on to the parent widget.
        if (event->modifiers() & Qt::ControlModifier) {
            event->accept();
            return;
        }
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void HtmlView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const TextRuns::Position at
        = d->document.textRuns().hit(d->toPage(event->position().toPoint()));
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    d->selecting = true;
    // Shift keeps the first end of the present selection as anchor. A plain click passes the same
    // position twice, which leaves an empty range to drag from.
    d->select(extend ? d->document.selection().first : at, at);
}

void HtmlView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (d->selecting && (event->buttons() & Qt::LeftButton)) {
        // Scrolls before the hit test, so that the position is looked up with the bars already at
        // their new values.
        d->autoScroll(point);
        d->select(d->document.selection().first, d->document.textRuns().hit(d->toPage(point)));
        return;
    }
    const bool overText = d->document.textRuns().runAt(d->toPage(point)) >= 0;
    viewport()->setCursor(overText ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void HtmlView::mouseReleaseEvent(QMouseEvent *event)
{
    // The release that ends a double-click also returns here, since that handler leaves the flag
    // false.
    if (event->button() != Qt::LeftButton || !d->selecting)
        return;
    d->selecting = false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Only platforms with a separate mouse selection take this copy. An empty selection leaves
    // what was there untouched.
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void HtmlView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto [from, to] = d->document.textRuns().wordAt(d->toPage(event->position().toPoint()));
    // With the flag false, moving the mouse while the button is still down does not change the
    // selected word.
    d->selecting = false;
    d->select(from, to);
}

void HtmlView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *copyAction = menu.addAction(tr("&Copy"), this, [this] { copy(); });
    copyAction->setEnabled(hasSelection());
    QAction *selectAllAction = menu.addAction(tr("Select &All"), this, [this] { selectAll(); });
    selectAllAction->setEnabled(!d->document.textRuns().isEmpty());
    // Blocks until the menu closes, so the menu on the stack outlives its actions.
    menu.exec(event->globalPos());
}

} // namespace htmlview
