// SPDX-License-Identifier: MIT
#include "colorpicker/ColorPickerButton.h"

#include "colorpicker/ColorPickerAccessible.h"
#include "colorpicker/ColorPickerPopup.h"
#include "colorpicker/PixelPainter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

using colorpicker::ColorPickerPopup;
using colorpicker::PixelPainter;

// Draws a held colour as a bar beside an arrow part and runs the drop-down that can replace it.
// The drop-down is built at the first showPopup() and then kept hidden between uses, so whether it
// is extended and its brightness carry over to the next opening. A choice comes back through
// colorAccepted into accept(), which stores it, repaints and emits OnChange, while
// setSelectionColor() stores and repaints with no signal. Settings live here and are handed to the
// drop-down when one exists, and again before each opening.
struct TColorPickerButton::Private
{
    TColorPickerButton *q;
    TColor color = toolkit::clBlack;
    colorpicker::PopupSettings settings;
    QPointer<ColorPickerPopup> popup;

    explicit Private(TColorPickerButton *button)
        : q(button)
    {
    }

    bool isOpen() const { return popup && popup->isVisible(); }
    void settingsChanged();
    void accept(TColor chosen);
    void refreshAccessibleName();
};

void TColorPickerButton::Private::settingsChanged()
{
    // Before the first opening there is nothing to update; showPopup() hands over the settings
    // then.
    if (popup)
        popup->setSettings(settings);
}

void TColorPickerButton::Private::accept(TColor chosen)
{
    // Picking the held colour again reports nothing, yet the drop-down still closes, because it
    // hides itself after its own signal.
    if (chosen == color)
        return;
    // Stored first, so that the handler of OnChange reads the new colour.
    color = chosen;
    q->update();
    refreshAccessibleName();
    // Kept last: a handler may delete the button, and this Private goes with it, so a step added
    // below could touch freed memory.
    emit q->OnChange();
}

void TColorPickerButton::Private::refreshAccessibleName()
{
    const QString name = colorpicker::pickerAccessibleName(q, color);
    // This runs on each show and palette change, so an unchanged name is not set again and
    // assistive tools hear of real changes.
    if (name != q->accessibleName())
        q->setAccessibleName(name);
}

TColorPickerButton::TColorPickerButton(QWidget *parent)
    : QWidget(parent)
    , d(new Private(this))
{
    colorpicker::installAccessibility();
    setFocusPolicy(Qt::TabFocus);
    // Qt no longer clears the background with this set, so paintEvent() has to cover the whole
    // widget; its first fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    d->refreshAccessibleName();
}

TColorPickerButton::~TColorPickerButton()
{
    // The drop-down is not deleted here. It is a child widget, so Qt destroys it with the button,
    // after d is already gone.
    delete d;
}

TColor TColorPickerButton::SelectionColor() const
{
    return d->color;
}

void TColorPickerButton::setSelectionColor(TColor color)
{
    // Raw values are compared, so a system colour reference and the plain colour it resolves to
    // count as different.
    if (color == d->color)
        return;
    d->color = color;
    d->refreshAccessibleName();
    update();
}

QString TColorPickerButton::CustomText() const
{
    return d->settings.customText;
}

void TColorPickerButton::setCustomText(const QString &text)
{
    d->settings.customText = text;
    d->settingsChanged();
}

QString TColorPickerButton::DefaultText() const
{
    return d->settings.defaultText;
}

void TColorPickerButton::setDefaultText(const QString &text)
{
    d->settings.defaultText = text;
    d->settingsChanged();
}

TColor TColorPickerButton::DefaultColor() const
{
    return d->settings.defaultColor;
}

void TColorPickerButton::setDefaultColor(TColor color)
{
    d->settings.defaultColor = color;
    d->settingsChanged();
}

int TColorPickerButton::PopupSpacing() const
{
    return d->settings.spacing;
}

void TColorPickerButton::setPopupSpacing(int spacing)
{
    d->settings.spacing = spacing;
    d->settingsChanged();
}

bool TColorPickerButton::ShowSystemColors() const
{
    return d->settings.showSystemColors;
}

void TColorPickerButton::setShowSystemColors(bool show)
{
    d->settings.showSystemColors = show;
    d->settingsChanged();
}

QSize TColorPickerButton::sizeHint() const
{
    return QSize(128, 17);
}

QSize TColorPickerButton::minimumSizeHint() const
{
    // At this 31 by 13 size the colour bar still gets 31 - 15 - 4 - 3 = 9 by 13 - 8 = 5 logical
    // pixels.
    return QSize(arrowWidth + 16, 13);
}

void TColorPickerButton::showPopup()
{
    if (!isEnabled() || d->isOpen())
        return;
    // Built once and reused, so the two connections below are made a single time and a choice is
    // not delivered twice.
    if (!d->popup) {
        d->popup = new ColorPickerPopup(this);
        connect(d->popup, &ColorPickerPopup::colorAccepted, this,
                [this](TColor chosen) { d->accept(chosen); });
        // Repaints the arrow part as raised again, however the drop-down was closed.
        connect(d->popup, &ColorPickerPopup::closed, this, [this] { update(); });
    }
    // Must come before popup(): changed settings rebuild the items and clear the highlight, and
    // popup() then looks up the held colour among the new items.
    d->popup->setSettings(d->settings);
    // The anchor is the whole button in global coordinates, not just its arrow part.
    d->popup->popup(QRect(mapToGlobal(QPoint(0, 0)), size()), d->color);
    update();
}

void TColorPickerButton::hidePopup()
{
    if (d->isOpen())
        d->popup->hide();
}

ColorPickerPopup *TColorPickerButton::popup() const
{
    return d->isOpen() ? d->popup : nullptr;
}

QRect TColorPickerButton::arrowRect() const
{
    // For a width of 128 this covers x from 113 to 127, at the full height.
    return QRect(width() - arrowWidth, 0, arrowWidth, height());
}

bool TColorPickerButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Show:
    case QEvent::ParentChange:
        // A label names its picker through setBuddy, which comes after the picker exists.
        d->refreshAccessibleName();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TColorPickerButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PixelPainter pp(p);
    const int u = pp.unit();
    const QRect all = pp.snap(QRectF(rect()));
    pp.fill(all, toolkit::clBtnFace);
    pp.raisedEdge(all);

    // The colour bar, framed so that a colour close to the face still shows its extent.
    const QRect bar
        = pp.snap(QRectF(4, 4, width() - arrowWidth - 4 - 3, height() - 8)).intersected(all);
    // The frame takes one unit on each side, so a bar of two units or less would have no inside to
    // fill and is left out.
    if (bar.width() > 2 * u && bar.height() > 2 * u) {
        pp.frame(bar, toolkit::clBtnShadow);
        pp.fill(bar.adjusted(u, u, -u, -u), d->color);
    }

    const QRect arrow = pp.snap(QRectF(arrowRect()));
    const bool down = d->isOpen();
    if (down) {
        // The arrow part stays pressed while its drop-down is up.
        const QRect part = arrow.adjusted(0, u, -u, -u);
        pp.fill(part, toolkit::clBtnFace);
        pp.edge(part, toolkit::clBtnShadow, toolkit::cl3DDkShadow, toolkit::cl3DLight,
                toolkit::clBtnHighlight);
    } else {
        // QRect::bottom() is the last row inside, hence the + 1 before insetting. With a height of
        // 17 and a unit of 1 the ends passed are 3 and 16 + 1 - 3 = 14.
        pp.etchedLine(arrow.left(), all.top() + 3 * u, all.bottom() + 1 - 3 * u);
    }
    if (hasFocus()) {
        // Around the colour bar, one pixel clear of its frame and of the arrow part's line.
        pp.focusRect(pp.snap(QRectF(2, 2, width() - arrowWidth - 3, height() - 4)).intersected(all),
                     toolkit::clBtnText);
    }
    QRect glyph = arrow.adjusted(2 * u, 2 * u, -2 * u, -2 * u);
    // Moves with the pressed look of the arrow part.
    if (down)
        glyph.translate(u, u);
    if (isEnabled()) {
        pp.downArrow(glyph, toolkit::clBtnText);
    } else {
        // Greyed the classic way: a highlight copy one pixel down-right, the shadow on top.
        pp.downArrow(glyph.translated(u, u), toolkit::clBtnHighlight);
        pp.downArrow(glyph, toolkit::clBtnShadow);
    }
}

void TColorPickerButton::mousePressEvent(QMouseEvent *event)
{
    // Only the arrow part opens the drop-down; the colour bar does nothing.
    if (event->button() == Qt::LeftButton && arrowRect().contains(event->position().toPoint()))
        showPopup();
    // Accepted even where nothing opens, since an ignored mouse event would travel on to the
    // parent widget.
    event->accept();
}

void TColorPickerButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void TColorPickerButton::keyPressEvent(QKeyEvent *event)
{
    // The keypad's Enter and arrows carry the keypad modifier; it changes nothing here.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    bool opens = false;
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4:
        // Alt+F4 stays the window's.
        opens = mods == Qt::NoModifier;
        break;
    case Qt::Key_Down:
        opens = mods == Qt::AltModifier;
        break;
    default:
        break;
    }
    // Other keys, and these keys with other modifiers such as Shift+Space, go to the base class,
    // which leaves them for the parent.
    if (!opens) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Repeats of a held key are swallowed. Otherwise holding Space could open the drop-down,
    // accept the highlighted cell there and then open it again.
    if (!event->isAutoRepeat())
        showPopup();
}

void TColorPickerButton::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
        // A disabled button must not keep a drop-down that can still change its colour.
        if (!isEnabled())
            hidePopup();
        update();
        break;
    case QEvent::PaletteChange:
        // System colour references resolve to new values.
        d->refreshAccessibleName();
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}
