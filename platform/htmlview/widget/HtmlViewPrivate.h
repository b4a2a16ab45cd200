// SPDX-License-Identifier: MIT
#pragma once

// The pane's state, shared by its two source files: loading and painting (HtmlView.cpp) and
// input (HtmlViewInput.cpp).

#include "htmlview/document/HtmlDocument.h"
#include "htmlview/page/PageFile.h"
#include "htmlview/scrollbars/ScrollbarStyle.h"
#include "htmlview/widget/HtmlView.h"

#include <QPainter>
#include <QScrollBar>
#include <QWidget>

#include <optional>

namespace htmlview {

// The square between the two bars, drawn by the bars' style.
class ScrollbarCorner : public QWidget
{
public:
    ScrollbarCorner(const ScrollbarStyle *style, QWidget *parent)
        : QWidget(parent)
        , m_style(style)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_style->drawCorner(painter, rect());
    }

private:
    const ScrollbarStyle *m_style;
};

struct HtmlView::Private
{
    explicit Private(HtmlView *view);

    void showPage(const PageFile &page);
    // Shows a page that differs from the one shown only in its bars' colours without laying it
    // out again; false for any other page.
    bool restyle(const PageFile &page);
    void showMessage(const QString &path, const QString &reason);
    void relayout();
    void relayoutIfNeeded();
    QSize areaWithoutBars() const;
    void updateLook();
    DisplayInfo display() const;
    QPoint toPage(const QPoint &viewportPoint) const;
    QPoint scrollOffset() const;
    void paintMessage(QPainter &painter) const;
    void autoScroll(const QPoint &viewportPoint);
    void select(TextRuns::Position anchor, TextRuns::Position focus);

    HtmlView *q;
    ScrollbarStyle *barStyle;
    QScrollBar *vbar;
    QScrollBar *hbar;
    ScrollbarCorner *corner;
    HtmlDocument document;
    css::ColorScheme colorScheme = css::ColorScheme::Light;

    std::optional<PageFile> pending;
    bool loadQueued = false;

    QString path;
    QString message;
    ScrollbarLook look;
    QSize laidOutArea { -1, -1 };
    QSize barThickness { -1, -1 };
    // The room a stable gutter keeps, in pixels: at the left (both edges), and at the right
    // while the vertical bar does not show.
    int leftGutter = 0;
    int rightGutter = 0;
    int barsShown = -1; // which bars relayout() showed: 1 vertical, 2 horizontal
    bool selecting = false;
};

} // namespace htmlview
