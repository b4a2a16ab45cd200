// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include <compare>
#include <utility>
#include <vector>

namespace litehtml {
class document;
}

namespace htmlview {

// The words and spaces of a laid-out page in reading order, with their boxes in page
// coordinates: what text selection works on.
class TextRuns
{
public:
    struct Run
    {
        QString text;
        QRect rect;
        QFont font;
        int descent = 0;
        bool space = false;
        bool oblique = false;  // italic drawn by slanting the upright `font`
        int baselineShift = 0; // how far Chromium's baseline is below the engine's
    };

    // A place between two characters: before character `offset` of run `run`.
    struct Position
    {
        int run = 0;
        int offset = 0;
        auto operator<=>(const Position &) const = default;
    };

    void collect(litehtml::document &document);
    void clear() { m_runs.clear(); }

    const std::vector<Run> &runs() const { return m_runs; }
    bool isEmpty() const { return m_runs.empty(); }
    Position end() const;

    // The place nearest to a point of the page.
    Position hit(const QPoint &point) const;
    // The word under a point, or an empty range when the point is not on a word.
    std::pair<Position, Position> wordAt(const QPoint &point) const;
    // The text between two places, with line ends where the page breaks lines.
    QString text(Position from, Position to) const;
    // The horizontal page coordinate of a place.
    int xOf(int run, int offset) const;
    // The run whose box holds a point, or -1.
    int runAt(const QPoint &point) const;

private:
    int offsetAt(int run, int x) const;

    std::vector<Run> m_runs;
};

} // namespace htmlview
