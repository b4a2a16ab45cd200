// SPDX-License-Identifier: MIT
#include "htmlview/widget/HtmlViewAccessible.h"

#include "htmlview/widget/HtmlViewPrivate.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QScrollBar>

#include <algorithm>
#include <vector>

namespace htmlview {

namespace {

// Where the last announced text is kept, so a replacement can say what it removed.
constexpr char announcedTextProperty[] = "_htmlview_accessibleText";

// The page's text as a reader gets it (TextRuns::text over the whole page) and where each run's
// characters start in it. Space runs have no characters of their own there: the text keeps at
// most one space between words, and a line end where the page breaks lines.
struct FlatText
{
    QString text;
    // One entry per run, at the run's own index, spaces included, so a run index can be used here
    // directly. A space's entry is the length of the text before it.
    std::vector<int> starts;
};

// Tells the runs whose characters can be counted one to one in the flat text. A run that begins
// with white space counts as none even when it isn't marked as a space, since that character may
// be trimmed or merged.
bool hasOwnCharacters(const TextRuns::Run &run)
{
    return !run.space && !run.text.isEmpty() && !run.text.front().isSpace();
}

// Measures each start as the length of the text up to that run. For the runs "ab", space, "cd",
// the text up to the "c" is "ab c", so "cd" starts at 4 - 1 = 3, while the space gets 2. Each step
// builds a prefix text anew, which is costly on long pages; flat() keeps the result.
FlatText flatten(const TextRuns &runs)
{
    FlatText flat;
    flat.text = runs.text({}, runs.end());
    const int count = static_cast<int>(runs.runs().size());
    flat.starts.resize(count, 0);
    for (int i = 0; i < count; ++i) {
        // The text up to the run's first character ends with that character; up to the run's
        // start it would lose a space before it, trimmed as a line end.
        const auto &run = runs.runs()[i];
        flat.starts[i] = hasOwnCharacters(run)
            ? static_cast<int>(runs.text({}, { i, 1 }).size()) - 1
            : static_cast<int>(runs.text({}, { i, 0 }).size());
    }
    return flat;
}

} // namespace

// Presents the pane to assistive tools as one read-only text document. Tools count in offsets into
// the flat text, the page in run and offset pairs; offsetOf() and positionOf() translate between
// the two, and selection, cursor and geometry all go through them.
class HtmlViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit HtmlViewAccessible(HtmlView *view)
        : QAccessibleWidget(view, QAccessible::Document)
    {
    }

    // The cast holds because the constructor accepts nothing but an HtmlView.
    HtmlView *view() const { return static_cast<HtmlView *>(widget()); }
    HtmlView::Private &d() const { return *view()->d; }
    const TextRuns &runs() const { return d().document.textRuns(); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the second base must happen before the pointer turns into void: that base
        // lies at another address than the object's first one.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // One element: the viewport, the bars and their corner are not offered as children.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        // The message stands in as the description only while no page is shown.
        if (t == QAccessible::Description && view()->document() == nullptr
            && !view()->statusMessage().isEmpty()) {
            return view()->statusMessage();
        }
        return QAccessibleWidget::text(t);
    }

    // --- text ---

    // The cache lives as long as the page's text and its runs stay the same.
    const FlatText &flat() const
    {
        // The text is built on each call to compare it; what a match saves is the measuring of
        // every run. The reference returned is overwritten by the next rebuild.
        const TextRuns &r = runs();
        const QString current = r.text({}, r.end());
        if (!m_flatValid || current != m_flat.text || r.runs().size() != m_flat.starts.size()) {
            m_flat = flatten(r);
            m_flatValid = true;
        }
        return m_flat;
    }

    QString wholeText() const
    {
        // Without a page, the pane's own message is what it shows.
        if (runs().isEmpty())
            return view()->statusMessage();
        return flat().text;
    }

    int characterCount() const override { return static_cast<int>(wholeText().size()); }

    QString text(int startOffset, int endOffset) const override
    {
        // A negative end means the end of the text. The end is clamped to no less than the start,
        // so a reversed range yields an empty string: with ten characters, 7 to 3 becomes 7 to 7.
        const QString all = wholeText();
        const int from = std::clamp(startOffset, 0, static_cast<int>(all.size()));
        const int to = endOffset < 0 ? static_cast<int>(all.size())
                                     : std::clamp(endOffset, from, static_cast<int>(all.size()));
        return all.mid(from, to - from);
    }

    // In "ab cd", the start of the space gives 2, a point past its start gives 3, where "cd"
    // begins, and one character into "cd" gives 4. A space with no word after it gives the text's
    // length.
    int offsetOf(TextRuns::Position p) const
    {
        const auto &list = runs().runs();
        if (list.empty())
            return 0;
        const FlatText &f = flat();
        const int count = static_cast<int>(list.size());
        p.run = std::clamp(p.run, 0, count - 1);
        const auto &run = list[p.run];
        if (hasOwnCharacters(run))
            return f.starts[p.run] + std::clamp(p.offset, 0, static_cast<int>(run.text.size()));
        // Inside a space: before it, or once past its start, where the next word begins.
        if (p.offset <= 0)
            return f.starts[p.run];
        for (int i = p.run + 1; i < count; ++i) {
            if (hasOwnCharacters(list[i]))
                return f.starts[i];
        }
        return static_cast<int>(f.text.size());
    }

    // Picks the last run with characters of its own that starts at or before the offset. In "ab
    // cd", offset 2 is the end of "ab" and offset 3 the start of "cd". Offsets before the first
    // such run or past the last are clamped into it; with no such run the default position is
    // returned.
    TextRuns::Position positionOf(int offset) const
    {
        const auto &list = runs().runs();
        if (list.empty())
            return {};
        const FlatText &f = flat();
        TextRuns::Position found;
        bool any = false;
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            if (!hasOwnCharacters(list[i]))
                continue;
            if (any && f.starts[i] > offset)
                break;
            any = true;
            found
                = { i, std::clamp(offset - f.starts[i], 0, static_cast<int>(list[i].text.size())) };
        }
        return found;
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !view()->hasSelection())
            return;
        // The ends are sorted, so a selection dragged backwards loses its direction here;
        // cursorPosition() still tells the moving end.
        const auto [anchor, focus] = d().document.selection();
        const int a = offsetOf(anchor);
        const int b = offsetOf(focus);
        *startOffset = std::min(a, b);
        *endOffset = std::max(a, b);
    }

    int selectionCount() const override { return view()->hasSelection() ? 1 : 0; }

    void addSelection(int startOffset, int endOffset) override
    {
        // There is one selection at most, so adding one replaces it.
        setSelection(0, startOffset, endOffset);
    }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            view()->clearSelection();
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0 || runs().isEmpty())
            return;
        d().select(positionOf(startOffset), positionOf(endOffset));
    }

    // The pane has no caret: the selection's moving end stands for it.
    int cursorPosition() const override
    {
        return runs().isEmpty() ? 0 : offsetOf(d().document.selection().second);
    }

    void setCursorPosition(int position) override
    {
        if (runs().isEmpty())
            return;
        const TextRuns::Position at = positionOf(position);
        d().select(at, at);
    }

    // The character's box in page coordinates. At the end of a run it has no width but keeps the
    // run's height, so it isn't null and callers still get a place.
    QRect pageRect(int offset) const
    {
        const auto &list = runs().runs();
        if (list.empty())
            return {};
        const TextRuns::Position p = positionOf(offset);
        const auto &run = list[p.run];
        const int left = runs().xOf(p.run, p.offset);
        const int right = p.offset < run.text.size() ? runs().xOf(p.run, p.offset + 1) : left;
        return QRect(left, run.rect.top(), std::max(0, right - left), run.rect.height());
    }

    QRect characterRect(int offset) const override
    {
        const QRect page = pageRect(offset);
        if (page.isNull())
            return {};
        const QWidget *viewport = view()->viewport();
        // From page to viewport by taking off the scroll offset, then to the screen. With the
        // viewport at 50 and the page scrolled by 100, a character at 130 lands at 80.
        return page.translated(viewport->mapToGlobal(QPoint(0, 0)) - d().scrollOffset());
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        // Without a page the answer is -1 even while the message is shown, as it has no runs to
        // hit.
        if (runs().isEmpty())
            return -1;
        const QPoint local = view()->viewport()->mapFromGlobal(point);
        if (!view()->viewport()->rect().contains(local))
            return -1;
        return offsetOf(runs().hit(d().toPage(local)));
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        const QRect first = pageRect(startIndex);
        if (first.isNull())
            return;
        // The end index is exclusive, hence the minus one; the maximum keeps an empty range on its
        // first character.
        const QRect wanted = first.united(pageRect(std::max(startIndex, endIndex - 1)));
        const QSize visible = view()->viewport()->size();
        const auto bring = [](QScrollBar *bar, int from, int extent, int size) {
            if (from < bar->value() || from + extent > bar->value() + size)
                bar->setValue(from + extent > size ? from : 0);
        };
        bring(d().vbar, wanted.top(), wanted.height(), visible.height());
        bring(d().hbar, wanted.left(), wanted.width(), visible.width());
    }

    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        // No attributes are reported; the whole text is one range.
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    mutable FlatText m_flat;
    // False until the first build; both fields are mutable because the const queries fill them.
    mutable bool m_flatValid = false;
};

namespace {

QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (auto *view = qobject_cast<HtmlView *>(object))
        return new HtmlViewAccessible(view);
    // Null lets Qt go on to its other factories.
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // A static's initialiser runs once, so the factory is registered once however many views are
    // constructed.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void notifyTextReplaced(HtmlView *view)
{
    if (!QAccessible::isActive())
        return;
    auto *text = QAccessible::queryAccessibleInterface(view)->textInterface();
    const QString now = text ? text->text(0, -1) : QString();
    // The old text must be read before the property is overwritten. While accessibility is
    // inactive nothing is recorded, so the next announcement removes the text last announced, or
    // none.
    const QString before = view->property(announcedTextProperty).toString();
    view->setProperty(announcedTextProperty, now);
    if (before == now)
        return;
    QAccessibleTextUpdateEvent event(view, 0, before, now);
    QAccessible::updateAccessibility(&event);
}

void notifySelectionChanged(HtmlView *view)
{
    if (!QAccessible::isActive())
        return;
    auto *text = QAccessible::queryAccessibleInterface(view)->textInterface();
    if (!text)
        return;
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    QAccessibleTextSelectionEvent event(view, start, end);
    // The event's range is sorted, so the cursor tells which end moves: dragging from 8 back to 3
    // reports 3 to 8 with the cursor at 3.
    event.setCursorPosition(text->cursorPosition());
    QAccessible::updateAccessibility(&event);
}

} // namespace htmlview
