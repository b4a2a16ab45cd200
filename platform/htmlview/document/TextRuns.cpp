// SPDX-License-Identifier: MIT
#include "htmlview/document/TextRuns.h"

#include "htmlview/document/BoundedRect.h"
#include "htmlview/document/CssFonts.h"
#include "htmlview/document/PainterContainer.h"

#include <QFontMetrics>

#include <litehtml.h>
#include <litehtml/el_text.h>

#include <algorithm>
#include <cstdlib>

namespace htmlview {

namespace {

// Flattens a laid-out document into a list of text runs and answers text selection from it: a
// point becomes a place, a place an x coordinate, a range its text. collect() must run first; the
// queries read only the stored list, so a new layout needs a new collect(). A place is a run index
// plus an offset in UTF-16 units and holds only for the list it was taken from. hit() finds the
// run through runAt() and the character through offsetAt(), while text() and wordAt() compare
// boxes to tell lines apart.
bool onSameLine(const QRect &a, const QRect &b)
{
    // Heights are half-open ranges: boxes at 0 to 20 and 20 to 40 lie on different lines, 0 to 20
    // and 15 to 35 on the same one.
    return a.top() < b.top() + b.height() && b.top() < a.top() + a.height();
}

} // namespace

void TextRuns::collect(litehtml::document &document)
{
    m_runs.clear();
    std::vector<litehtml::element::ptr> pending;
    if (const litehtml::element::ptr root = document.root())
        pending.push_back(root);
    // Depth first, children in order, without recursion.
    while (!pending.empty()) {
        const litehtml::element::ptr el = pending.back();
        pending.pop_back();
        // Children are pushed only further down, so skipping an element here drops its whole
        // subtree.
        if (!el || el->skip() || el->get_display() == litehtml::display_none)
            continue;
        if (dynamic_cast<litehtml::el_text *>(el.get())) {
            // Visibility is tested on the text itself and not on its ancestors, since a hidden
            // element may hold a visible one.
            if (el->get_visibility() != litehtml::visibility_visible)
                continue;
            litehtml::tstring text;
            el->get_text(text);
            const litehtml::position pos = el->get_placement();
            if (text.empty() || (pos.width <= 0 && pos.height <= 0))
                continue;
            Run run;
            run.text = QString::fromUtf8(text.c_str());
            run.rect = boundedRect(pos.x, pos.y, pos.width, pos.height);
            run.space = el->is_white_space();
            if (const PainterContainer::Font *font
                = PainterContainer::fontFromHandle(el->get_font())) {
                run.font = font->font;
                run.descent = font->line.descent;
                run.oblique = font->oblique;
                run.baselineShift = chromiumBaselineShift(el->line_height(), font->line);
            }
            m_runs.push_back(std::move(run));
            continue;
        }
        const int count = static_cast<int>(el->get_children_count());
        // The last child goes in first, so the first child is popped next and the runs keep
        // document order.
        for (int i = count - 1; i >= 0; --i)
            pending.push_back(el->get_child(i));
    }
}

TextRuns::Position TextRuns::end() const
{
    if (m_runs.empty())
        return {};
    return { static_cast<int>(m_runs.size()) - 1, static_cast<int>(m_runs.back().text.size()) };
}

int TextRuns::xOf(int run, int offset) const
{
    const Run &r = m_runs.at(run);
    if (offset <= 0)
        return r.rect.left();
    // The end is taken from the engine's box and not from the font metrics, so it agrees with the
    // width the page was laid out with.
    if (offset >= r.text.size())
        return r.rect.left() + r.rect.width();
    return r.rect.left() + QFontMetrics(r.font).horizontalAdvance(r.text.left(offset));
}

int TextRuns::offsetAt(int run, int x) const
{
    const Run &r = m_runs.at(run);
    const QFontMetrics metrics(r.font);
    int best = 0;
    int bestDistance = std::abs(x - r.rect.left());
    for (int n = 1; n <= r.text.size(); ++n) {
        // An offset before a low surrogate would cut a character in two, so it is never offered.
        if (n < r.text.size() && r.text.at(n).isLowSurrogate())
            continue;
        const int edge = n == r.text.size()
            ? r.rect.left() + r.rect.width()
            : r.rect.left() + metrics.horizontalAdvance(r.text.left(n));
        const int distance = std::abs(x - edge);
        // A tie keeps the earlier place: with edges at 10 and 18, x = 14 is 4 from both and stays
        // before the character.
        if (distance < bestDistance) {
            best = n;
            bestDistance = distance;
        }
    }
    return best;
}

int TextRuns::runAt(const QPoint &point) const
{
    for (int i = 0; i < static_cast<int>(m_runs.size()); ++i) {
        if (m_runs[i].rect.contains(point))
            return i;
    }
    return -1;
}

TextRuns::Position TextRuns::hit(const QPoint &point) const
{
    if (m_runs.empty())
        return {};
    if (const int run = runAt(point); run >= 0)
        return { run, offsetAt(run, point.x()) };

    // Beside the text of a line: the nearer end of the nearest run on that line.
    int nearest = -1;
    int nearestDistance = 0;
    for (int i = 0; i < static_cast<int>(m_runs.size()); ++i) {
        const QRect &r = m_runs[i].rect;
        // The bottom edge is excluded, so a point where two stacked boxes meet belongs to the
        // lower one.
        if (point.y() < r.top() || point.y() >= r.top() + r.height())
            continue;
        const int distance
            = point.x() < r.left() ? r.left() - point.x() : point.x() - (r.left() + r.width());
        if (nearest < 0 || distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    if (nearest >= 0) {
        const Run &r = m_runs[nearest];
        return { nearest, point.x() < r.rect.left() ? 0 : static_cast<int>(r.text.size()) };
    }

    // Between lines: the start of the first run below the point.
    for (int i = 0; i < static_cast<int>(m_runs.size()); ++i) {
        if (m_runs[i].rect.top() > point.y())
            return { i, 0 };
    }
    return end();
}

std::pair<TextRuns::Position, TextRuns::Position> TextRuns::wordAt(const QPoint &point) const
{
    const int run = runAt(point);
    // Both ends of the returned pair are then the same place, which makes the range empty.
    if (run < 0 || m_runs[run].space)
        return {};
    // A word may be split into runs by inline markup (<b>Pre</b>view): join touching runs.
    const auto touching = [&](int a, int b) {
        const QRect &left = m_runs[a].rect;
        const QRect &right = m_runs[b].rect;
        return !m_runs[a].space && !m_runs[b].space && onSameLine(left, right)
            && left.left() + left.width() == right.left();
    };
    // Grows one run at a time to both sides; a space, a gap of a single pixel or a line change
    // stops it.
    int first = run, last = run;
    while (first > 0 && touching(first - 1, first))
        --first;
    while (last + 1 < static_cast<int>(m_runs.size()) && touching(last, last + 1))
        ++last;
    return { { first, 0 }, { last, static_cast<int>(m_runs[last].text.size()) } };
}

QString TextRuns::text(Position from, Position to) const
{
    if (m_runs.empty())
        return {};
    // Places compare by run first and then by offset, so a selection dragged backwards gives the
    // same text.
    if (to < from)
        std::swap(from, to);
    const auto lastRun = static_cast<int>(m_runs.size()) - 1;
    from.run = std::clamp(from.run, 0, lastRun);
    to.run = std::clamp(to.run, 0, lastRun);

    QString out;
    const Run *previous = nullptr;
    const auto trimLineEnd = [&out] {
        while (out.endsWith(QLatin1Char(' ')))
            out.chop(1);
    };
    for (int i = from.run; i <= to.run; ++i) {
        const Run &run = m_runs[i];
        const int size = static_cast<int>(run.text.size());
        const int a = i == from.run ? std::clamp(from.offset, 0, size) : 0;
        const int b = i == to.run ? std::clamp(to.offset, 0, size) : size;
        // A run that starts left of the one before it also begins a new line, even where tight
        // lines let their boxes overlap. Nothing is added while the output is empty, so a
        // selection starting at the end of a line has no leading line break.
        if (previous && !out.isEmpty()
            && (!onSameLine(previous->rect, run.rect) || run.rect.left() < previous->rect.left())) {
            trimLineEnd();
            if (!out.endsWith(QLatin1Char('\n')))
                out += QLatin1Char('\n');
        }
        // Set before the empty slice is skipped, so runs that add no text still count when lines
        // are compared.
        previous = &run;
        if (b <= a)
            continue;
        if (run.space) {
            // A space run gives one blank whatever its length, and none at the start of a line. A
            // line break in the text is always kept, and the check above does not double it when
            // the next run begins a new line.
            if (run.text.contains(QLatin1Char('\n')))
                out += QLatin1Char('\n');
            else if (!out.isEmpty() && !out.endsWith(QLatin1Char('\n')))
                out += QLatin1Char(' ');
            continue;
        }
        out += run.text.mid(a, b - a);
    }
    trimLineEnd();
    return out;
}

} // namespace htmlview
