// SPDX-License-Identifier: MIT
#include "toolkit/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QWidget>

namespace toolkit {

namespace {

// Changes how chosen widgets appear to assistive tools by marking them with dynamic properties
// that an accessibility factory reads. mark() installs the factory, sets the property and discards
// an interface built too early, so that the next query goes through factory() and gets one of the
// two interface classes here. Leaving a widget out involves two widgets: the flag sits on the
// widget itself, while its parent is marked to use the interface that filters children through
// listed().
constexpr char leftOutProperty[] = "lumivaneAccessibleLeftOut";
constexpr char listsShownProperty[] = "lumivaneAccessibleListsShown";
constexpr char frameProperty[] = "lumivaneAccessibleFrame";

// Tests isHidden() and not isVisible(), so a child of a container that is not on screen yet still
// counts unless it is hidden itself.
bool listed(const QWidget *child)
{
    return !child->isWindow() && !child->isHidden() && !child->property(leftOutProperty).toBool();
}

// A container that offers only its shown children that are not left out.
class ShownChildrenAccessible : public QAccessibleWidget
{
public:
    explicit ShownChildrenAccessible(QWidget *container)
        : QAccessibleWidget(container,
                            qobject_cast<QGroupBox *>(container) ? QAccessible::Grouping
                                                                 : QAccessible::Client)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the group box wins. Otherwise its title serves, without the
        // mnemonic marker: "&Size" is read as "Size".
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (const auto *box = qobject_cast<const QGroupBox *>(widget()))
                return QString(box->title()).remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return int(children().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> shown = children();
        return index >= 0 && index < shown.size()
            ? QAccessible::queryAccessibleInterface(shown[index])
            : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Without a widget behind the interface there is nothing to look up. A widget that is
        // filtered out also gives -1, from indexOf().
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(children().indexOf(static_cast<QWidget *>(child->object())));
    }

    // Takes screen coordinates and returns the first listed child whose rectangle holds the point,
    // or null over the container's bare area.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (QWidget *child : children()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(child);
            if (iface && iface->rect().contains(x, y))
                return iface;
        }
        return nullptr;
    }

private:
    // Built afresh at each call, so showing or hiding a child takes effect at once. Count, index
    // and lookup agree because they share this order, but an index holds only until the list
    // changes.
    QList<QWidget *> children() const
    {
        QList<QWidget *> shown;
        for (QObject *object : widget()->children())
            if (object->isWidgetType() && listed(static_cast<QWidget *>(object)))
                shown << static_cast<QWidget *>(object);
        return shown;
    }
};

class FrameAccessible : public QAccessibleWidget
{
public:
    explicit FrameAccessible(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    // Decided at each call, so a marked widget that is later placed inside another one reports a
    // client area again.
    QAccessible::Role role() const override
    {
        return widget()->isWindow() ? QAccessible::Window : QAccessible::Client;
    }
};

// Only widgets the program marked, each for its own class, so that no other rule is passed over.
QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // Qt asks first with the object's own class name, then with those of its base classes. Only
    // the first question is answered; a group box asked about as "QWidget" gets null.
    if (!object || !object->isWidgetType()
        || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (widget->property(listsShownProperty).toBool())
        return new ShownChildrenAccessible(widget);
    if (widget->property(frameProperty).toBool())
        return new FrameAccessible(widget);
    return nullptr;
}

// Sets a property the factory reads, and drops an interface made before it was set (a name set
// while accessibility is on makes one at once), so that the next one follows it.
void mark(QWidget *widget, const char *property)
{
    // A static initialiser runs once, so the factory is installed at the first mark and not again.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
    if (widget->property(property).toBool())
        return;
    widget->setProperty(property, true);
    // The property must be set by now, because this query may itself build the interface through
    // the factory. Only one of another type is stale and gets dropped.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget); made
        && !dynamic_cast<ShownChildrenAccessible *>(made) && !dynamic_cast<FrameAccessible *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void presentAsFrame(QWidget *window)
{
    mark(window, frameProperty);
}

void leaveOutOfAccessibility(QWidget *widget)
{
    // Read by the container's interface, not the widget's own.
    widget->setProperty(leftOutProperty, true);
    // A widget without a parent gets only its own flag, so call this once it is in its container.
    if (QWidget *container = widget->parentWidget())
        mark(container, listsShownProperty);
}

} // namespace toolkit
