#include "ColorPickerPopup.h"

#include "ColorModel.h"
#include "PopupGeometry.h"
#include "PopupPainter.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <optional>
#include <vector>

namespace colorpicker {

namespace {

constexpr double brightnessStep = 1.0 / 16;

bool isColorCell(PopupArea area)
{
    return area != PopupArea::MoreColors;
}

// The screens in the order QGuiApplication::screenAt() looks through them.
std::vector<ScreenArea> screenAreas()
{
    std::vector<ScreenArea> areas;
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

struct ColorPickerPopup::Private
{
    ColorPickerPopup *q;
    PopupState state;
    // Keeps a column while moving up and down through rows of different widths.
    std::optional<qreal> columnX;
    bool draggingBar = false;
    QRect anchor;
    QLineEdit *field = nullptr;

    explicit Private(ColorPickerPopup *popup)
        : q(popup)
    {
    }

    void relayout();
    void place();
    void setHighlight(int item);
    void move(Arrow arrow);
    void setBrightnessAt(qreal y);
    void commitHexField();
    void setFieldInvalid(bool invalid);
};

void ColorPickerPopup::Private::relayout()
{
    const int fieldHeight = field->sizeHint().height();
    state.layout = PopupLayout::compute(state.settings, state.extended, fieldHeight);
    state.highlight = std::min(state.highlight, state.count() - 1);
    field->setVisible(state.extended && !state.layout.hexField.isEmpty());
    field->setGeometry(state.layout.hexField.toAlignedRect());
    q->setFixedSize(state.layout.size);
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

void ColorPickerPopup::Private::setHighlight(int i)
{
    if (i == state.highlight)
        return;
    state.highlight = i;
    q->update();
    if (i >= 0 && QAccessible::isActive()) {
        QAccessibleEvent event(q, QAccessible::Focus);
        event.setChild(i);
        QAccessible::updateAccessibility(&event);
    }
}

void ColorPickerPopup::Private::move(Arrow arrow)
{
    const HighlightMove to = moveHighlight(state.layout, state.highlight, arrow, columnX);
    columnX = to.columnX;
    setHighlight(to.item);
}

void ColorPickerPopup::Private::setBrightnessAt(qreal y)
{
    const QRectF bar = state.layout.brightnessBar;
    q->setBrightness(1.0 - (y - bar.top()) / bar.height());
}

void ColorPickerPopup::Private::commitHexField()
{
    const QString text = field->text();
    if (const auto color = parseHexColor(text)) {
        q->activateColor(*color);
        return;
    }
    setFieldInvalid(!text.trimmed().isEmpty());
}

void ColorPickerPopup::Private::setFieldInvalid(bool invalid)
{
    if (invalid == state.fieldInvalid)
        return;
    state.fieldInvalid = invalid;
    QPalette palette = field->parentWidget()->palette();
    if (invalid) {
        palette.setColor(QPalette::Base, QColor(0xFF, 0xD8, 0xD8));
        palette.setColor(QPalette::Text, QColor(0x80, 0x00, 0x00));
    }
    field->setPalette(palette);
    field->setAccessibleDescription(invalid ? ColorPickerPopup::tr("Not a colour: type #RRGGBB, "
                                                                   "RRGGBB or #RGB")
                                            : QString());
    q->update(state.layout.hexSwatch.toAlignedRect());
}

ColorPickerPopup::ColorPickerPopup(QWidget *owner)
    : QWidget(owner, Qt::Popup)
    , d(std::make_unique<Private>(this))
{
    d->field = new QLineEdit(this);
    d->field->setPlaceholderText(QStringLiteral("#RRGGBB"));
    d->field->setMaxLength(32);
    d->field->setFocusPolicy(Qt::ClickFocus);
    d->field->setAccessibleName(tr("Hex colour"));
    d->field->setToolTip(tr("Type a colour as #RRGGBB, RRGGBB or #RGB and press Enter"));
    d->field->installEventFilter(this);
    d->field->hide();
    // Take the owner's font and palette, as a child would, although this is a window of its own.
    // Set once the field exists: a different owner font lays the popup out at once.
    setAttribute(Qt::WA_WindowPropagation);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Colours"));
    connect(d->field, &QLineEdit::textChanged, this, [this](const QString &text) {
        d->setFieldInvalid(!couldBecomeHexColor(text));
        update(d->state.layout.hexSwatch.toAlignedRect());
    });
    d->relayout();
}

ColorPickerPopup::~ColorPickerPopup() = default;

void ColorPickerPopup::setSettings(const PopupSettings &settings)
{
    if (settings == d->state.settings)
        return;
    d->state.settings = settings;
    d->state.highlight = -1;
    d->relayout();
}

const PopupSettings &ColorPickerPopup::settings() const
{
    return d->state.settings;
}

void ColorPickerPopup::popup(const QRect &anchor, TColor current)
{
    d->anchor = anchor;
    d->state.current = current;
    d->columnX.reset();
    d->draggingBar = false;
    d->state.highlight = d->state.itemHolding(current);
    d->field->setText(current < 0 ? QString() : hexText(current));
    d->setFieldInvalid(false);
    d->relayout();
    d->place();
    show();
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
    if (item < 0 || item >= d->state.count())
        return;
    const PopupItem &entry = d->state.item(item);
    if (entry.area == PopupArea::MoreColors) {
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
    if (extended == d->state.extended || d->state.settings.customText.isEmpty())
        return;
    const int keep = d->state.highlight;
    d->state.extended = extended;
    d->relayout();
    // The entries before the custom area keep their numbers, so the highlight stays put.
    d->state.highlight = keep < d->state.count() ? keep : -1;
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
    return d->state.fieldInvalid;
}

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
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        d->relayout();
    return QWidget::event(event);
}

bool ColorPickerPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            d->commitHexField();
            return true;
        }
        return false;
    }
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
    PopupPainter(d->state, d->field->text()).paint(p, size());
}

void ColorPickerPopup::mousePressEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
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
    if (d->state.extended && d->state.layout.brightnessBar.contains(pos)) {
        d->draggingBar = true;
        d->setBrightnessAt(pos.y());
        return;
    }
    if (const int item = itemAt(pos); item >= 0) {
        d->columnX.reset();
        d->setHighlight(item);
    }
}

void ColorPickerPopup::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    if (d->draggingBar) {
        d->setBrightnessAt(pos.y());
        return;
    }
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
    if (!rect().contains(event->position().toPoint()))
        return;
    activateItem(itemAt(event->position()));
}

void ColorPickerPopup::wheelEvent(QWheelEvent *event)
{
    if (!d->state.extended)
        return;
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
        if (d->field->isVisible()) {
            if (d->field->hasFocus()) {
                setFocus(Qt::TabFocusReason);
            } else {
                d->field->setFocus(Qt::TabFocusReason);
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
    setFocus(Qt::PopupFocusReason);
    qApp->installEventFilter(this);
}

void ColorPickerPopup::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    d->draggingBar = false;
    QWidget::hideEvent(event);
    emit closed();
}

} // namespace colorpicker
