#include "ColorPickerPopup.h"

#include "ColorModel.h"
#include "PixelPainter.h"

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
#include <cmath>
#include <optional>

namespace colorpicker {

namespace {

constexpr double brightnessStep = 1.0 / 16;

qreal distanceToSpan(qreal value, qreal low, qreal high)
{
    return value < low ? low - value : (value > high ? value - high : 0.0);
}

bool isColorCell(PopupArea area)
{
    return area != PopupArea::MoreColors;
}

} // namespace

struct ColorPickerPopup::Private
{
    ColorPickerPopup *q;
    PopupSettings settings;
    PopupLayout layout;
    bool extended = false;
    double brightness = 1.0;
    TColor current = toolkit::clBlack;
    int highlight = -1;
    // Keeps a column while moving up and down through rows of different widths.
    std::optional<qreal> columnX;
    bool draggingBar = false;
    QRect anchor;
    QLineEdit *field = nullptr;
    bool fieldInvalid = false;

    explicit Private(ColorPickerPopup *popup)
        : q(popup)
    {
    }

    void relayout();
    void place();
    const PopupItem &item(int i) const { return layout.items[static_cast<std::size_t>(i)]; }
    int count() const { return static_cast<int>(layout.items.size()); }
    TColor colorOf(const PopupItem &item) const;
    int itemHolding(TColor color) const;
    void setHighlight(int item);
    void move(int dx, int dy);
    void setBrightnessAt(qreal y);
    void commitHexField();
    void setFieldInvalid(bool invalid);

    void paintFrame(PixelPainter &pp) const;
    void paintCell(PixelPainter &pp, int i) const;
    void paintEntry(QPainter &p, int i) const;
    void paintHoneycomb(QPainter &p) const;
    void paintBrightnessBar(PixelPainter &pp) const;
    void paintSwatch(PixelPainter &pp) const;
};

void ColorPickerPopup::Private::relayout()
{
    const int fieldHeight = field->sizeHint().height();
    layout = PopupLayout::compute(settings, extended, fieldHeight);
    highlight = std::min(highlight, count() - 1);
    field->setVisible(extended && !layout.hexField.isEmpty());
    field->setGeometry(layout.hexField.toAlignedRect());
    q->setFixedSize(layout.size);
    if (q->isVisible())
        place();
    q->update();
}

void ColorPickerPopup::Private::place()
{
    QScreen *screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = q->parentWidget() ? q->parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QSize size = layout.size;
    QPoint at(anchor.left(), anchor.top() + anchor.height());
    if (available.isValid()) {
        if (at.y() + size.height() > available.bottom() + 1
            && anchor.top() - size.height() >= available.top())
            at.setY(anchor.top() - size.height());
        at.setX(std::clamp(at.x(), available.left(),
                           std::max(available.left(), available.right() + 1 - size.width())));
        at.setY(std::clamp(at.y(), available.top(),
                           std::max(available.top(), available.bottom() + 1 - size.height())));
    }
    // The client area goes where it should; move() would place a frame, which a popup lacks on
    // most platforms but not on all.
    q->setGeometry(QRect(at, size));
}

TColor ColorPickerPopup::Private::colorOf(const PopupItem &item) const
{
    switch (item.area) {
    case PopupArea::Default:
        return settings.defaultColor;
    case PopupArea::Palette:
        return standardColors()[static_cast<std::size_t>(item.index)].color;
    case PopupArea::System:
        return systemColors()[static_cast<std::size_t>(item.index)].color;
    case PopupArea::Honeycomb:
        return honeycomb::color(honeycomb::cells()[static_cast<std::size_t>(item.index)],
                                brightness);
    case PopupArea::Grey:
        return grey(item.index);
    case PopupArea::MoreColors:
        break;
    }
    return toolkit::clBlack;
}

int ColorPickerPopup::Private::itemHolding(TColor color) const
{
    // The palette first: a colour offered in several places is found where most people look.
    for (const PopupArea area : { PopupArea::Palette, PopupArea::System, PopupArea::Grey,
                                  PopupArea::Honeycomb, PopupArea::Default }) {
        for (int i = 0; i < count(); ++i) {
            if (item(i).area == area && colorOf(item(i)) == color)
                return i;
        }
    }
    return -1;
}

void ColorPickerPopup::Private::setHighlight(int i)
{
    if (i == highlight)
        return;
    highlight = i;
    q->update();
    if (i >= 0 && QAccessible::isActive()) {
        QAccessibleEvent event(q, QAccessible::Focus);
        event.setChild(i);
        QAccessible::updateAccessibility(&event);
    }
}

void ColorPickerPopup::Private::move(int dx, int dy)
{
    if (highlight < 0) {
        setHighlight(layout.find(PopupArea::Palette, 0));
        return;
    }
    const bool vertical = dy != 0;
    QPointF from = item(highlight).rect.center();
    if (vertical && columnX)
        from.setX(*columnX);
    // Sideways moves stay in the row. Up and down go to the nearest row in that direction and
    // there to the item nearest the column, which also reaches the wide entries and the offset
    // rows of the honeycomb.
    int best = -1;
    qreal bestAlong = 0;
    qreal bestAside = 0;
    for (int i = 0; i < count(); ++i) {
        if (i == highlight)
            continue;
        const QRectF to = item(i).rect;
        const qreal along
            = vertical ? (to.center().y() - from.y()) * dy : (to.center().x() - from.x()) * dx;
        if (along <= 0.5)
            continue;
        const qreal aside = vertical ? std::abs(to.center().x() - from.x())
                                     : distanceToSpan(from.y(), to.top(), to.bottom());
        if (!vertical && aside > 0)
            continue;
        constexpr qreal sameRow = 0.5;
        if (best < 0 || along < bestAlong - sameRow
            || (along < bestAlong + sameRow && aside < bestAside - 1e-6)) {
            best = i;
            bestAlong = along;
            bestAside = aside;
        }
    }
    if (best < 0)
        return;
    if (vertical) {
        if (!columnX)
            columnX = from.x();
    } else {
        columnX.reset();
    }
    setHighlight(best);
}

void ColorPickerPopup::Private::setBrightnessAt(qreal y)
{
    const QRectF bar = layout.brightnessBar;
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
    if (invalid == fieldInvalid)
        return;
    fieldInvalid = invalid;
    QPalette palette = field->parentWidget()->palette();
    if (invalid) {
        palette.setColor(QPalette::Base, QColor(0xFF, 0xD8, 0xD8));
        palette.setColor(QPalette::Text, QColor(0x80, 0x00, 0x00));
    }
    field->setPalette(palette);
    field->setAccessibleDescription(invalid ? ColorPickerPopup::tr("Not a colour: type #RRGGBB, "
                                                                   "RRGGBB or #RGB")
                                            : QString());
    q->update(layout.hexSwatch.toAlignedRect());
}

void ColorPickerPopup::Private::paintFrame(PixelPainter &pp) const
{
    const QRect all(QPoint(0, 0), pp.snap(QRectF(QPointF(0, 0), q->size())).size());
    pp.fill(all, toolkit::clBtnFace);
    pp.raisedEdge(all);
    const int u = pp.unit();
    for (const qreal y : layout.separators) {
        const QRect line = pp.snap(QRectF(layout.content.left(), y, layout.content.width(), 1));
        pp.fill(QRect(line.left(), line.top(), line.width(), u), toolkit::clBtnShadow);
        pp.fill(QRect(line.left(), line.top() + u, line.width(), u), toolkit::clBtnHighlight);
    }
}

void ColorPickerPopup::Private::paintCell(PixelPainter &pp, int i) const
{
    const PopupItem &cell = item(i);
    const QRect box = pp.snap(cell.rect);
    const TColor color = colorOf(cell);
    const int u = pp.unit();
    if (cell.area == PopupArea::Grey) {
        pp.fill(box, color);
    } else {
        // A framed swatch inside the cell, as a classic palette draws it.
        const QRect swatch = pp.snap(cell.rect.adjusted(3, 3, -3, -3));
        pp.frame(swatch, toolkit::clBtnShadow);
        pp.fill(swatch.adjusted(u, u, -u, -u), color);
    }
    if (i == highlight) {
        pp.frame(box, toolkit::clBlack);
        pp.frame(box.adjusted(u, u, -u, -u), toolkit::rgb(255, 255, 255));
    } else if (cell.area != PopupArea::Grey && color == current) {
        pp.thinEdge(box, true);
    }
}

void ColorPickerPopup::Private::paintEntry(QPainter &p, int i) const
{
    const PopupItem &entry = item(i);
    {
        PixelPainter pp(p);
        const QRect box = pp.snap(entry.rect);
        const bool down = entry.area == PopupArea::MoreColors && extended;
        if (down || i == highlight)
            pp.thinEdge(box, down);
        if (i == highlight && down)
            pp.frame(box.adjusted(pp.unit(), pp.unit(), -pp.unit(), -pp.unit()),
                     toolkit::clBtnShadow);
        if (entry.area == PopupArea::Default) {
            const QRect swatch
                = pp.snap(QRectF(entry.rect.left() + 4, entry.rect.top() + 5,
                                 entry.rect.height() - 10, entry.rect.height() - 10));
            pp.frame(swatch, toolkit::clBtnShadow);
            pp.fill(swatch.adjusted(pp.unit(), pp.unit(), -pp.unit(), -pp.unit()),
                    settings.defaultColor);
        }
    }
    const QString &caption
        = entry.area == PopupArea::Default ? settings.defaultText : settings.customText;
    QRectF textBox = entry.rect;
    if (entry.area == PopupArea::MoreColors && extended)
        textBox.translate(1, 1);
    p.setPen(paintColor(toolkit::clBtnText));
    p.drawText(textBox, Qt::AlignCenter | Qt::TextShowMnemonic, caption);
}

void ColorPickerPopup::Private::paintHoneycomb(QPainter &p) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // Half a pixel of gap between hexagons keeps neighbours apart at any scale.
    const qreal drawn = layout.hexRadius - 0.5;
    for (int i = 0; i < count(); ++i) {
        const PopupItem &cell = item(i);
        if (cell.area != PopupArea::Honeycomb)
            continue;
        p.setBrush(paintColor(colorOf(cell)));
        p.drawPolygon(hexagon(cell.rect.center(), drawn));
    }
    if (highlight >= 0 && item(highlight).area == PopupArea::Honeycomb) {
        const QPointF centre = item(highlight).rect.center();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(paintColor(toolkit::clBlack), 1.0));
        p.drawPolygon(hexagon(centre, layout.hexRadius));
        p.setPen(QPen(QColor(Qt::white), 1.0));
        p.drawPolygon(hexagon(centre, layout.hexRadius - 1.0));
    }
    p.restore();
}

void ColorPickerPopup::Private::paintBrightnessBar(PixelPainter &pp) const
{
    const QRect bar = pp.snap(layout.brightnessBar);
    const int u = pp.unit();
    pp.thinEdge(bar, true);
    const QRect inside = bar.adjusted(u, u, -u, -u);
    // One fill per device row: an exact ramp with no smoothing at its ends.
    for (int row = 0; row < inside.height(); ++row) {
        const double value = 1.0 - (row + 0.5) / inside.height();
        const int level = static_cast<int>(std::lround(value * 255));
        pp.fill(QRect(inside.left(), inside.top() + row, inside.width(), 1),
                toolkit::rgb(level, level, level));
    }
    const int markerY
        = inside.top() + static_cast<int>(std::lround((1.0 - brightness) * (inside.height() - 1)));
    pp.fill(QRect(inside.left(), markerY - u, inside.width(), u), toolkit::clBlack);
    pp.fill(QRect(inside.left(), markerY, inside.width(), u), toolkit::rgb(255, 255, 255));
    // A small pointer in the gap to the bar's left.
    const int tip = bar.left() - u;
    const int rows = 4;
    for (int k = 0; k < rows; ++k) {
        const int length = (k + 1) * u;
        pp.fill(QRect(tip - length + 1 - u, markerY - (rows - k) * u, length, u), toolkit::clBlack);
        pp.fill(QRect(tip - length + 1 - u, markerY + (rows - k - 1) * u, length, u),
                toolkit::clBlack);
    }
}

void ColorPickerPopup::Private::paintSwatch(PixelPainter &pp) const
{
    const QRect box = pp.snap(layout.hexSwatch);
    const int u = pp.unit();
    pp.thinEdge(box, true);
    const QRect inside = box.adjusted(u, u, -u, -u);
    if (const auto color = parseHexColor(field->text())) {
        pp.fill(inside, *color);
        return;
    }
    // Nothing to show: a crossed-out face says the text is not a colour yet.
    pp.fill(inside, toolkit::clBtnFace);
    if (fieldInvalid) {
        for (int k = 0; k < inside.width(); k += 1) {
            const int y = inside.top() + k * inside.height() / inside.width();
            pp.fill(QRect(inside.left() + k, y, 1, u), toolkit::rgb(0xC0, 0, 0));
            pp.fill(QRect(inside.right() - k, y, 1, u), toolkit::rgb(0xC0, 0, 0));
        }
    }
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
        update(d->layout.hexSwatch.toAlignedRect());
    });
    d->relayout();
}

ColorPickerPopup::~ColorPickerPopup() = default;

void ColorPickerPopup::setSettings(const PopupSettings &settings)
{
    if (settings == d->settings)
        return;
    d->settings = settings;
    d->highlight = -1;
    d->relayout();
}

const PopupSettings &ColorPickerPopup::settings() const
{
    return d->settings;
}

void ColorPickerPopup::popup(const QRect &anchor, TColor current)
{
    d->anchor = anchor;
    d->current = current;
    d->columnX.reset();
    d->draggingBar = false;
    d->highlight = d->itemHolding(current);
    d->field->setText(current < 0 ? QString() : hexText(current));
    d->setFieldInvalid(false);
    d->relayout();
    d->place();
    show();
}

int ColorPickerPopup::itemCount() const
{
    return d->count();
}

ColorPickerPopup::Area ColorPickerPopup::itemArea(int item) const
{
    return d->item(item).area;
}

int ColorPickerPopup::itemIndexInArea(int item) const
{
    return d->item(item).index;
}

int ColorPickerPopup::findItem(Area area, int index) const
{
    return d->layout.find(area, index);
}

int ColorPickerPopup::itemAt(const QPointF &pos) const
{
    return d->layout.itemAt(pos);
}

QRectF ColorPickerPopup::itemRect(int item) const
{
    return d->item(item).rect;
}

TColor ColorPickerPopup::itemColor(int item) const
{
    return d->colorOf(d->item(item));
}

QString ColorPickerPopup::itemText(int item) const
{
    const PopupItem &entry = d->item(item);
    switch (entry.area) {
    case PopupArea::MoreColors:
        return withoutMnemonics(d->settings.customText);
    case PopupArea::Default:
        return withoutMnemonics(d->settings.defaultText) + QStringLiteral(", ")
            + describeColor(d->settings.defaultColor);
    default:
        return describeColor(d->colorOf(entry));
    }
}

int ColorPickerPopup::highlightedItem() const
{
    return d->highlight;
}

TColor ColorPickerPopup::currentColor() const
{
    return d->current;
}

void ColorPickerPopup::activateItem(int item)
{
    if (item < 0 || item >= d->count())
        return;
    const PopupItem &entry = d->item(item);
    if (entry.area == PopupArea::MoreColors) {
        setExtended(!d->extended);
        return;
    }
    activateColor(d->colorOf(entry));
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
    return d->extended;
}

void ColorPickerPopup::setExtended(bool extended)
{
    if (extended == d->extended || d->settings.customText.isEmpty())
        return;
    const int keep = d->highlight;
    d->extended = extended;
    d->relayout();
    // The entries before the custom area keep their numbers, so the highlight stays put.
    d->highlight = keep < d->count() ? keep : -1;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

double ColorPickerPopup::brightness() const
{
    return d->brightness;
}

void ColorPickerPopup::setBrightness(double brightness)
{
    brightness = std::clamp(brightness, 0.0, 1.0);
    if (brightness == d->brightness)
        return;
    d->brightness = brightness;
    update();
}

QRectF ColorPickerPopup::brightnessBarRect() const
{
    return d->layout.brightnessBar;
}

QLineEdit *ColorPickerPopup::hexField() const
{
    return d->field;
}

bool ColorPickerPopup::hexTextInvalid() const
{
    return d->fieldInvalid;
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
    {
        PixelPainter pp(p);
        d->paintFrame(pp);
        for (int i = 0; i < d->count(); ++i) {
            const PopupArea area = d->item(i).area;
            if (area == PopupArea::Palette || area == PopupArea::System || area == PopupArea::Grey)
                d->paintCell(pp, i);
        }
        if (d->extended) {
            const int u = pp.unit();
            pp.frame(pp.snap(d->layout.greyRow).adjusted(-u, -u, u, u), toolkit::clBtnShadow);
            d->paintBrightnessBar(pp);
            d->paintSwatch(pp);
        }
    }
    for (int i = 0; i < d->count(); ++i) {
        const PopupArea area = d->item(i).area;
        if (area == PopupArea::Default || area == PopupArea::MoreColors)
            d->paintEntry(p, i);
    }
    if (d->extended)
        d->paintHoneycomb(p);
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
    if (d->extended && d->layout.brightnessBar.contains(pos)) {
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
    if (!d->extended)
        return;
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        setBrightness(d->brightness + steps * brightnessStep);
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
        d->move(key == Qt::Key_Left ? -1 : (key == Qt::Key_Right ? 1 : 0),
                key == Qt::Key_Up ? -1 : (key == Qt::Key_Down ? 1 : 0));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        activateItem(d->highlight);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (d->extended)
            setBrightness(d->brightness + (key == Qt::Key_PageUp ? 1 : -1) * brightnessStep);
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
