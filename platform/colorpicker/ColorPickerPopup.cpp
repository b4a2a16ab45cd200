// SPDX-License-Identifier: MIT
#include "colorpicker/ColorPickerPopup.h"
#include "colorpicker/ColorPickerPopup_p.h"

#include "colorpicker/ColorModel.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace colorpicker {

namespace {

// The screens in the order QGuiApplication::screenAt() looks through them.
std::vector<ScreenArea> screenAreas()
{
    std::vector<ScreenArea> areas;
    // virtualSiblings() includes the screen itself, so the first screen of a virtual desktop adds
    // the whole group. With A and B on one desktop, A adds both and B is then skipped.
    QList<const QScreen *> visited;
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (visited.contains(screen))
            continue;
        for (const QScreen *sibling : screen->virtualSiblings()) {
            areas.push_back({ sibling->geometry(), sibling->availableGeometry() });
            visited.append(sibling);
        }
    }
    return areas;
}

} // namespace

// Rebuilds the layout from the settings, the extended flag and the field's height, then fits the
// field and the window to it. Callers change those inputs first and call this afterwards.
void ColorPickerPopup::Private::relayout()
{
    const int fieldHeight = field->sizeHint().height();
    state.layout = PopupLayout::compute(state.settings, state.extended, fieldHeight);
    // A shorter layout must not leave the highlight past its end: 45 with 40 items becomes 39. No
    // highlight (-1) stays -1, and an empty layout also gives -1.
    state.highlight = std::min(state.highlight, state.count() - 1);
    field->setVisible(state.extended && !state.layout.hexField.isEmpty());
    field->setGeometry(state.layout.hexField.toAlignedRect());
    q->setFixedSize(state.layout.size);
    // A hidden drop-down may have no anchor yet, so popup() places it itself just before showing.
    if (q->isVisible())
        place();
    q->update();
}

void ColorPickerPopup::Private::place()
{
    const QWidget *owner = q->parentWidget();
    const QScreen *fallback = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const std::vector<ScreenArea> screens = screenAreas();
    // The client area goes where it should; move() would place a frame, which a popup lacks on
    // most platforms but not on all.
    q->setGeometry(placePopup(anchor, state.layout.size, screens,
                              fallback ? fallback->availableGeometry() : QRect()));
}

// Repaints and announces only on a real change, so moving the mouse within one cell costs nothing.
// popup(), setSettings() and setExtended() write state.highlight directly and so announce nothing
// by this route.
void ColorPickerPopup::Private::setHighlight(int i)
{
    if (i == state.highlight)
        return;
    state.highlight = i;
    q->update();
    announceHighlight();
}

void ColorPickerPopup::Private::announceHighlight()
{
    // The keyboard's place is the highlighted cell: screen readers follow it as the focus.
    if (state.highlight < 0 || !q->isVisible() || !QAccessible::isActive())
        return;
    QAccessibleInterface *pane = QAccessible::queryAccessibleInterface(q);
    // Relies on child i of the accessible interface standing for item i.
    if (QAccessibleInterface *cell = pane ? pane->child(state.highlight) : nullptr) {
        QAccessibleEvent event(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void ColorPickerPopup::Private::move(Arrow arrow)
{
    const HighlightMove to = moveHighlight(state.layout, state.highlight, arrow, columnX);
    // Remembered for the next move, so that going up or down through a narrow row can return to
    // the same column. Mouse highlighting and popup() forget it.
    columnX = to.columnX;
    setHighlight(to.item);
}

void ColorPickerPopup::Private::setBrightnessAt(qreal y)
{
    const QRectF bar = state.layout.brightnessBar;
    // The top of the bar is 1 and the bottom 0: with a top of 20 and a height of 100, y = 45 gives
    // 0.75. A drag past the end, such as y = 130, gives -0.1, which setBrightness() clamps to 0.
    q->setBrightness(1.0 - (y - bar.top()) / bar.height());
}

ColorPickerPopup::ColorPickerPopup(QWidget *owner)
    : QWidget(owner, Qt::Popup)
    , d(std::make_unique<Private>(this))
{
    d->field = new HexColorField(this);
    // Take the owner's font and palette, as a child would, although this is a window of its own.
    // Set once the field exists: a different owner font lays the popup out at once.
    setAttribute(Qt::WA_WindowPropagation);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held, and the highlight would
    // not follow a hovering mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Colours"));
    // A typed colour takes the same way out as a chosen cell, so it is reported and closes the
    // drop-down too.
    connect(d->field, &HexColorField::colorEntered, this, &ColorPickerPopup::activateColor);
    connect(d->field, &HexColorField::swatchChanged, this,
            [this] { update(d->state.layout.hexSwatch.toAlignedRect()); });
    // Lays out the default settings now, because setSettings() returns early when it is given
    // settings equal to them.
    d->relayout();
}

ColorPickerPopup::~ColorPickerPopup() = default;

void ColorPickerPopup::setSettings(const PopupSettings &settings)
{
    if (settings == d->state.settings)
        return;
    d->state.settings = settings;
    // Item numbers may mean other cells under the new settings, so the old highlight is dropped
    // before the layout changes.
    d->state.highlight = -1;
    d->relayout();
}

void ColorPickerPopup::popup(const QRect &anchor, TColor current)
{
    d->anchor = anchor;
    d->state.current = current;
    d->columnX.reset();
    d->draggingBar = false;
    d->state.highlight = d->state.itemHolding(current);
    // A negative value is not written as hex; the field starts empty for it.
    d->field->setText(current < 0 ? QString() : hexText(current));
    // setText() signals only when the text differs, so a mark left from the last use is cleared
    // explicitly.
    d->field->setInvalid(false);
    d->relayout();
    // relayout() places only a visible drop-down, so a first showing needs this call.
    d->place();
    show();
    // Has to follow show(), since nothing is announced while the drop-down is hidden.
    d->announceHighlight();
}

int ColorPickerPopup::itemCount() const
{
    return d->state.count();
}

ColorPickerPopup::Area ColorPickerPopup::itemArea(int item) const
{
    return d->state.item(item).area;
}

int ColorPickerPopup::itemIndexInArea(int item) const
{
    return d->state.item(item).index;
}

int ColorPickerPopup::findItem(Area area, int index) const
{
    return d->state.layout.find(area, index);
}

int ColorPickerPopup::itemAt(const QPointF &pos) const
{
    return d->state.layout.itemAt(pos);
}

QRectF ColorPickerPopup::itemRect(int item) const
{
    return d->state.item(item).rect;
}

TColor ColorPickerPopup::itemColor(int item) const
{
    return d->state.colorOf(d->state.item(item));
}

QString ColorPickerPopup::itemText(int item) const
{
    const PopupItem &entry = d->state.item(item);
    switch (entry.area) {
    case PopupArea::MoreColors:
        return withoutMnemonics(d->state.settings.customText);
    case PopupArea::Default:
        // This entry reads as its caption followed by its colour, for example "Automatic, Black,
        // #000000".
        return withoutMnemonics(d->state.settings.defaultText) + QStringLiteral(", ")
            + describeColor(d->state.settings.defaultColor);
    default:
        return describeColor(d->state.colorOf(entry));
    }
}

int ColorPickerPopup::highlightedItem() const
{
    return d->state.highlight;
}

TColor ColorPickerPopup::currentColor() const
{
    return d->state.current;
}

void ColorPickerPopup::activateItem(int item)
{
    // Callers pass -1 freely: Enter with no highlight and a release between cells both end here.
    if (item < 0 || item >= d->state.count())
        return;
    const PopupItem &entry = d->state.item(item);
    if (entry.area == PopupArea::MoreColors) {
        // Toggles the custom area and leaves the drop-down open, with no colour reported.
        setExtended(!d->state.extended);
        return;
    }
    activateColor(d->state.colorOf(entry));
}

void ColorPickerPopup::activateColor(TColor color)
{
    // The owner stores the colour and reports it while the drop-down is still up; it closes
    // once that is done, unless the report already took it away.
    QPointer<ColorPickerPopup> self(this);
    emit colorAccepted(color);
    if (self)
        hide();
}

bool ColorPickerPopup::isExtended() const
{
    return d->state.extended;
}

void ColorPickerPopup::setExtended(bool extended)
{
    // The entry that extends the drop-down needs a caption, so without one this call changes
    // nothing.
    if (extended == d->state.extended || d->state.settings.customText.isEmpty())
        return;
    // Saved because relayout() would clamp it. On collapsing to 48 items a highlight of 150 would
    // land on 47, an unrelated cell; the saved number shows that its cell is gone, and the
    // highlight becomes -1.
    const int keep = d->state.highlight;
    d->state.extended = extended;
    d->relayout();
    // The entries before the custom area keep their numbers, so the highlight stays put.
    d->state.highlight = keep < d->state.count() ? keep : -1;
    // The set of child cells has changed, so assistive tools are told to read it again.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

double ColorPickerPopup::brightness() const
{
    return d->state.brightness;
}

void ColorPickerPopup::setBrightness(double brightness)
{
    // Clamping before the comparison lets callers step past either end: 1 plus a step stays 1 and
    // causes no repaint.
    brightness = std::clamp(brightness, 0.0, 1.0);
    if (brightness == d->state.brightness)
        return;
    d->state.brightness = brightness;
    update();
}

QRectF ColorPickerPopup::brightnessBarRect() const
{
    return d->state.layout.brightnessBar;
}

QLineEdit *ColorPickerPopup::hexField() const
{
    return d->field;
}

bool ColorPickerPopup::hexTextInvalid() const
{
    return d->field->isInvalid();
}

} // namespace colorpicker
