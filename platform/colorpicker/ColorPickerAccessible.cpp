// SPDX-License-Identifier: MIT
#include "colorpicker/ColorPickerAccessible.h"

#include "colorpicker/ColorModel.h"
#include "colorpicker/ColorPickerButton.h"
#include "colorpicker/ColorPickerPopup.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QWindow>

namespace colorpicker {

namespace {

// The text as the user reads it, without mnemonic marks and outer spaces; a label holding nothing
// else gives an empty caption, which the caller skips.
QString captionOf(const QLabel *label)
{
    return withoutMnemonics(label->text()).trimmed();
}

const QLabel *labelFor(const QWidget *picker)
{
    // Labels name their picker through their buddy; they may sit in another container of the
    // same window, so look through the whole window.
    const QWidget *window = picker->window();
    // A picker that is itself the top-level window has no surrounding window in which a label
    // could name it.
    if (window == picker)
        return nullptr;
    // The search goes through all levels of the window's children and stops at the first label
    // whose buddy is the picker. The label still belongs to the window.
    const auto labels = window->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        if (label->buddy() == picker)
            return label;
    }
    return nullptr;
}

// Presents the picker as a drop-down button. Nothing is cached: name, state and children are read
// from the widget at each query, so they follow a new colour or an opened drop-down without any
// update here.
class PickerAccessible : public QAccessibleWidget
{
public:
    explicit PickerAccessible(TColorPickerButton *picker)
        : QAccessibleWidget(picker, QAccessible::ButtonDropDown)
    {
    }

    TColorPickerButton *picker() const { return static_cast<TColorPickerButton *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return pickerAccessibleName(picker(), picker()->SelectionColor());
        return QAccessibleWidget::text(t);
    }

    // The open drop-down is a window of its own, which the application's list of windows leaves
    // out as it does every popup: it is reached through the picker that opened it.
    int childCount() const override { return picker()->popup() ? 1 : 0; }

    QAccessibleInterface *child(int index) const override
    {
        ColorPickerPopup *popup = picker()->popup();
        // The drop-down's own interface comes from the factory below, which makes a
        // PopupAccessible for it.
        return index == 0 && popup ? QAccessible::queryAccessibleInterface(popup) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        ColorPickerPopup *popup = picker()->popup();
        return child && popup && child->object() == popup ? 0 : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = true;
        s.expandable = true;
        // An open drop-down is the only sign of expansion, and collapsed is set as its exact
        // opposite so that the two can't contradict each other.
        s.expanded = picker()->popup() != nullptr;
        s.collapsed = !s.expanded;
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (picker()->isEnabled())
            names.prepend(showMenuAction());
        return names;
    }

    void doAction(const QString &name) override
    {
        // Press and show-menu both open the drop-down; press is handled here so that it doesn't
        // reach the base class. Other actions, such as setting the focus, go on to it.
        if (name == showMenuAction() || name == pressAction())
            picker()->showPopup();
        else
            QAccessibleWidget::doAction(name);
    }
};

// Stands for one item the drop-down paints itself, which has no widget of its own. It remembers
// the item's area and its place within that area, not its running number, and looks the number up
// again at each query. So it stays tied to the same item when the numbering shifts, and is invalid
// while the drop-down has no such item.
class CellAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    CellAccessible(ColorPickerPopup *popup, PopupArea area, int index)
        : m_popup(popup)
        , m_area(area)
        , m_index(index)
    {
    }

    // Gives -1 both when the drop-down is gone and when it doesn't hold this item now. A result of
    // 0 or more therefore also proves that m_popup is not null, which the methods below rely on.
    int item() const { return m_popup ? m_popup->findItem(m_area, m_index) : -1; }

    bool isValid() const override { return item() >= 0; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_popup ? m_popup->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_popup.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        const int i = item();
        if (i < 0)
            return {};
        switch (t) {
        case QAccessible::Name:
            return m_popup->itemText(i);
        case QAccessible::Value:
            // The "more colours" item is a switch and has no colour to report as its value.
            return m_area == PopupArea::MoreColors ? QString() : hexText(m_popup->itemColor(i));
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        const int i = item();
        if (i < 0)
            return {};
        // The item's rectangle may have fractional edges; the aligned one is the smallest
        // whole-pixel rectangle that covers it. Only its corner has to be mapped to the screen,
        // the size stays.
        const QRect local = m_popup->itemRect(i).toAlignedRect();
        return QRect(m_popup->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override
    {
        return m_area == PopupArea::MoreColors || m_area == PopupArea::Default ? QAccessible::Button
                                                                               : QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const int i = item();
        if (i < 0) {
            s.invalid = true;
            return s;
        }
        s.invisible = !m_popup->isVisible();
        s.focusable = true;
        // Cells never hold the real keyboard focus, so the highlighted item is reported as the
        // focused one.
        s.focused = m_popup->highlightedItem() == i;
        // The "more colours" item shows whether the drop-down is extended. The others are selected
        // by comparing colours, so two items of the same colour are both reported as selected.
        if (m_area == PopupArea::MoreColors) {
            s.checkable = true;
            s.checked = m_popup->isExtended();
        } else {
            s.selectable = true;
            s.selected = m_popup->itemColor(i) == m_popup->currentColor();
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The result is a void pointer, so the cast to the action base must be made here: that
        // base lies at a different address from the start of the object.
        return type == QAccessible::ActionInterface
            ? static_cast<QAccessibleActionInterface *>(this)
            : nullptr;
    }

    QStringList actionNames() const override { return { pressAction() }; }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && isValid())
            m_popup->activateItem(item());
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    PopupArea area() const { return m_area; }
    int index() const { return m_index; }

private:
    // Becomes null when the drop-down is destroyed, so a cell that is still referred to then
    // answers as invalid.
    QPointer<ColorPickerPopup> m_popup;
    PopupArea m_area;
    int m_index;
};

// Lists the painted items first, in the drop-down's own order, and after them the hex field while
// it is shown. Cells are made when first asked for and then kept, and this object releases them.
class PopupAccessible : public QAccessibleWidget
{
public:
    explicit PopupAccessible(ColorPickerPopup *popup)
        : QAccessibleWidget(popup, QAccessible::Pane)
    {
    }

    ~PopupAccessible() override
    {
        // Cells have no QObject whose destruction would make Qt drop them, so they are deleted
        // here by the ids they were registered under.
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    ColorPickerPopup *popup() const { return static_cast<ColorPickerPopup *>(widget()); }

    // Under the picker that opened it, not the application.
    QAccessibleInterface *parent() const override
    {
        if (QWidget *owner = popup()->parentWidget())
            return QAccessible::queryAccessibleInterface(owner);
        return QAccessibleWidget::parent();
    }

    // Asks whether the field would be visible if the drop-down were, so the number of children is
    // the same before the drop-down appears on the screen.
    bool fieldShown() const { return popup()->hexField()->isVisibleTo(popup()); }

    int childCount() const override { return popup()->itemCount() + (fieldShown() ? 1 : 0); }

    QAccessibleInterface *child(int index) const override
    {
        const int items = popup()->itemCount();
        // With 57 items, for example, indexes 0 to 56 are cells and 57 is the field; while the
        // field is hidden, 57 gives null like any other index out of range.
        if (index == items && fieldShown())
            return QAccessible::queryAccessibleInterface(popup()->hexField());
        if (index < 0 || index >= items)
            return nullptr;
        const PopupArea area = popup()->itemArea(index);
        const int inArea = popup()->itemIndexInArea(index);
        // The area fills the high 32 bits and the place within it the low ones, so area 2, place 5
        // gives 0x200000005. This is the same pair by which the cell finds its item, so a kept
        // cell is not handed out for another item after the numbering shifts.
        const quint64 key = (quint64(area) << 32) | quint32(inArea);
        if (const auto it = m_cells.constFind(key); it != m_cells.cend())
            return QAccessible::accessibleInterface(*it);
        auto *cell = new CellAccessible(popup(), area, inArea);
        // Registering hands the cell to Qt's cache, and only the id is kept here. The same item
        // then gives the same interface at each query.
        m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        // Cells return null from object(), so the null test keeps them out of this comparison and
        // leaves them to the cast below.
        if (child->object() && child->object() == popup()->hexField())
            return fieldShown() ? popup()->itemCount() : -1;
        if (const auto *cell = dynamic_cast<const CellAccessible *>(child))
            return popup()->findItem(cell->area(), cell->index());
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint local = popup()->mapFromGlobal(QPoint(x, y));
        // Items are tried before the field, and a point on neither, such as a gap or the margin,
        // gives null.
        const int item = popup()->itemAt(local);
        if (item >= 0)
            return child(item);
        if (fieldShown() && popup()->hexField()->geometry().contains(local))
            return child(popup()->itemCount());
        return nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        // The hex field is a real widget and can hold the focus itself, which then counts before
        // the highlight. With neither there is no focused child.
        if (popup()->hexField()->hasFocus())
            return QAccessible::queryAccessibleInterface(popup()->hexField());
        const int item = popup()->highlightedItem();
        return item >= 0 ? child(item) : nullptr;
    }

private:
    mutable QHash<quint64, QAccessible::Id> m_cells;
};

// Qt asks each installed factory in turn; null means the object is not ours, and leaves it to
// other factories and Qt's own.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (auto *picker = qobject_cast<TColorPickerButton *>(object))
        return new PickerAccessible(picker);
    if (auto *popup = qobject_cast<ColorPickerPopup *>(object))
        return new PopupAccessible(popup);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // The static's initialiser runs once, so however often this is called the factory is installed
    // a single time.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

QString pickerAccessibleName(const QWidget *picker, TColor color)
{
    // Label, colour name and hex text, in this order, with missing parts left out: a black picker
    // labelled "&Face" gives "Face, black, #000000" in English, and an unlabelled one with an
    // unnamed colour just "#123456".
    QStringList parts;
    if (const QLabel *label = labelFor(picker)) {
        if (const QString caption = captionOf(label); !caption.isEmpty())
            parts << caption;
    }
    if (const QString name = colorName(color); !name.isEmpty())
        // Within the sentence in lower case, but for German, whose nouns keep their capital.
        parts << (QLocale().language() == QLocale::German ? name : QLocale().toLower(name));
    // Added without a condition, so the name still tells the colour when there is neither a label
    // nor a colour name.
    parts << hexText(color);
    return parts.join(QStringLiteral(", "));
}

} // namespace colorpicker
