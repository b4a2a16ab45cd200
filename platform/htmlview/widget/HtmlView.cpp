// SPDX-License-Identifier: MIT
#include "htmlview/widget/HtmlView.h"

#include "htmlview/document/HtmlViewLog.h"
#include "htmlview/widget/HtmlViewAccessible.h"
#include "htmlview/widget/HtmlViewPrivate.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace htmlview {

HtmlView::Private::Private(HtmlView *view)
    : q(view)
    , barStyle(new ScrollbarStyle(view))
    , vbar(new QScrollBar(Qt::Vertical))
    , hbar(new QScrollBar(Qt::Horizontal))
    , corner(new ScrollbarCorner(barStyle, view))
{
    vbar->setStyle(barStyle);
    hbar->setStyle(barStyle);
    corner->hide();
}

DisplayInfo HtmlView::Private::display() const
{
    const QWidget *viewport = q->viewport();
    const QScreen *screen = viewport->screen();
    return DisplayInfo { viewport->logicalDpiY(), screen ? screen->geometry().size() : QSize() };
}

void HtmlView::Private::showPage(const PageFile &page)
{
    path = page.path();
    if (!page.isRead()) {
        showMessage(page.path(), page.errorString());
        return;
    }
    selecting = false;
    try {
        document.setDisplay(display());
        if (message.isEmpty() && restyle(page))
            return;
        message.clear();
        document.setPage(page.bytes(), page.directory());
        updateLook();
        vbar->setValue(0);
        hbar->setValue(0);
        relayout();
        q->viewport()->update();
    } catch (const std::exception &error) {
        qCWarning(lcHtmlView) << "laying out" << page.path() << "failed:" << error.what();
        showMessage(page.path(), HtmlView::tr("The page could not be laid out."));
    }
}

bool HtmlView::Private::restyle(const PageFile &page)
{
    const bool hadSelection = document.hasSelection();
    if (!document.restyle(page.bytes(), page.directory()))
        return false;
    const ScrollbarLook next = document.scrollbarLook();
    // The other kind of bar, or another width, has another thickness: the page is laid out
    // again, as any page.
    if (next.kind != look.kind || next.width != look.width || next.overflowX != look.overflowX
        || next.overflowY != look.overflowY || next.gutter != look.gutter
        || next.webkit.width != look.webkit.width
        || next.webkitHorizontal.height != look.webkitHorizontal.height
        || next.classicWidth != look.classicWidth)
        return false;
    // The page's pixels are those already shown; only a scroll back to the top or a selection
    // that goes repaints them.
    vbar->setValue(0);
    hbar->setValue(0);
    if (hadSelection)
        q->viewport()->update();
    if (next != look) {
        look = next;
        barStyle->setLook(look);
        vbar->update();
        hbar->update();
        corner->update();
    }
    return true;
}

void HtmlView::Private::showMessage(const QString &filePath, const QString &reason)
{
    document.clear();
    selecting = false;
    message = HtmlView::tr("This page cannot be displayed.\n%1\n%2")
                  .arg(QDir::toNativeSeparators(filePath), reason);
    updateLook();
    relayout();
    q->viewport()->update();
}

QSize HtmlView::Private::areaWithoutBars() const
{
    // Not maximumViewportSize(): that already leaves out a bar whose policy is "always on",
    // which would take the bars that show off a second time.
    const int frame = 2 * q->frameWidth();
    const QMargins margins = q->viewportMargins();
    return QSize(std::max(0, q->width() - frame - margins.left() - margins.right()),
                 std::max(0, q->height() - frame - margins.top() - margins.bottom()));
}

void HtmlView::Private::relayout()
{
    const QSize full = areaWithoutBars();
    laidOutArea = full;
    bool needV = false;
    bool needH = false;
    QSize available = full;
    QSize size;
    // With no bars the page still scrolls, by wheel and keys, over the whole area; along an
    // axis whose overflow is hidden the viewport shows no bar and does not scroll.
    const bool clippedX = look.overflowX == ScrollbarLook::Overflow::Hidden;
    const bool clippedY = look.overflowY == ScrollbarLook::Overflow::Hidden;
    const bool barsHidden = look.width == ScrollbarLook::Width::None;
    // Overflow: scroll shows its bar whether or not the page overflows.
    if (!barsHidden && !document.isEmpty()) {
        needV = look.overflowY == ScrollbarLook::Overflow::Scroll;
        needH = look.overflowX == ScrollbarLook::Overflow::Scroll;
    }
    // A stable gutter keeps the vertical bar's room (and as much at the left, with both edges)
    // whether or not the bar shows.
    const int extentV = barStyle->thickness(q, Qt::Vertical);
    const bool gutter = look.gutter != ScrollbarLook::Gutter::Auto && !document.isEmpty();
    leftGutter = look.gutter == ScrollbarLook::Gutter::BothEdges && !document.isEmpty()
        ? std::min(extentV, full.width())
        : 0;
    if (!document.isEmpty() && barsHidden) {
        size = document.layout(available);
    } else if (!document.isEmpty()) {
        const int extentH = barStyle->thickness(q, Qt::Horizontal);
        // Each bar can only be added, so this settles within three passes.
        for (int pass = 0; pass < 3; ++pass) {
            available
                = QSize(std::max(0, full.width() - (needV || gutter ? extentV : 0) - leftGutter),
                        std::max(0, full.height() - (needH ? extentH : 0)));
            size = document.layout(available);
            const bool v = !clippedY && size.height() > available.height();
            const bool h = !clippedX && size.width() > available.width();
            if ((!v || needV) && (!h || needH))
                break;
            needV = needV || v;
            needH = needH || h;
        }
    }
    if (clippedX)
        size.setWidth(std::min(size.width(), available.width()));
    if (clippedY)
        size.setHeight(std::min(size.height(), available.height()));
    rightGutter = gutter && !needV ? std::min(extentV, full.width()) : 0;
    q->setVerticalScrollBarPolicy(needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    q->setHorizontalScrollBarPolicy(needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A corner widget would make room for itself beside a lone bar.
    q->setCornerWidget(needV && needH ? corner : nullptr);
    const int line = std::max(1, document.pointsToPixels(15));
    vbar->setRange(0, std::max(0, size.height() - available.height()));
    vbar->setPageStep(std::max(1, available.height()));
    vbar->setSingleStep(line);
    hbar->setRange(0, std::max(0, size.width() - available.width()));
    hbar->setPageStep(std::max(1, available.width()));
    hbar->setSingleStep(line);
    // The vertical bar's width and the horizontal one's height.
    const QSize thickness(barStyle->thickness(q, Qt::Vertical),
                          barStyle->thickness(q, Qt::Horizontal));
    const int shown = int(needV) | int(needH) << 1;
    if (thickness != barThickness || shown != barsShown) {
        // A bar that changed thickness with the look makes the scroll area place the bars
        // again; the bars' layouts keep their size hints until told they changed. The frame and
        // what lies between the bars change only with the bars.
        if (thickness != barThickness) {
            vbar->updateGeometry();
            hbar->updateGeometry();
            q->setViewportMargins(q->viewportMargins());
        }
        barThickness = thickness;
        barsShown = shown;
        q->update();
    }
    q->viewport()->update();
}

void HtmlView::Private::relayoutIfNeeded()
{
    if (areaWithoutBars() == laidOutArea)
        return;
    try {
        relayout();
    } catch (const std::exception &error) {
        qCWarning(lcHtmlView) << "laying out" << path << "again failed:" << error.what();
        showMessage(path, HtmlView::tr("The page could not be laid out."));
    }
}

void HtmlView::Private::updateLook()
{
    look = document.scrollbarLook();
    barStyle->setLook(look);
    vbar->update();
    hbar->update();
    corner->update();
}

QPoint HtmlView::Private::scrollOffset() const
{
    // The page starts after the left gutter.
    return QPoint(hbar->value() - leftGutter, vbar->value());
}

QPoint HtmlView::Private::toPage(const QPoint &viewportPoint) const
{
    return viewportPoint + scrollOffset();
}

void HtmlView::Private::paintMessage(QPainter &painter) const
{
    painter.setPen(q->palette().color(QPalette::Text));
    painter.setFont(q->font());
    const QRect area = q->viewport()->rect().adjusted(8, 8, -8, -8);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, message);
}

HtmlView::HtmlView(QWidget *parent)
    : QAbstractScrollArea(parent)
    , d(std::make_unique<Private>(this))
{
    installAccessibility();
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setVerticalScrollBar(d->vbar);
    setHorizontalScrollBar(d->hbar);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::WheelFocus);
    // A click or wheel on the viewport still focuses the view (the focus goes to the nearest
    // parent that takes it), but as a focus proxy the viewport would be a second stop for
    // Shift+Tab wherever a form's tab order has moved it in the focus chain.
    viewport()->setFocusProxy(nullptr);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    // The switch for measuring and checking the full load against keeping the page.
    d->document.setRestyleEnabled(qEnvironmentVariableIsEmpty("LUMIVANE_FULL_RELOAD"));
    d->updateLook();
}

HtmlView::~HtmlView() = default;

void HtmlView::loadNativePath(const QByteArray &nativePath,
                              const std::optional<QByteArray> &written)
{
    if (nativePath.isEmpty())
        throw EHtmlViewError("Cannot open the page: its path is empty");
    if (!nativePath.startsWith('/'))
        throw EHtmlViewError(tr("Cannot open the page \"%1\": the path is not a full path")
                                 .arg(QFile::decodeName(nativePath))
                                 .toStdString());
    d->pending = PageFile::read(nativePath);
    // The lock on the file is advisory: a process that ignores it may have written in between.
    if (written && d->pending->keepWritten(*written))
        qCWarning(lcHtmlView) << "the page read back from" << d->pending->path()
                              << "is not the one written there; showing the written page";
    if (!d->loadQueued) {
        d->loadQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                d->loadQueued = false;
                processPendingLoad();
            },
            Qt::QueuedConnection);
    }
}

bool HtmlView::processPendingLoad()
{
    if (!d->pending)
        return false;
    const PageFile page = std::move(*d->pending);
    d->pending.reset();
    try {
        d->showPage(page);
    } catch (const std::exception &error) {
        // Nothing may escape into the event loop that runs this.
        qCWarning(lcHtmlView) << "showing" << page.path() << "failed:" << error.what();
        d->showMessage(page.path(), tr("The page could not be shown."));
    }
    notifyTextReplaced(this);
    emit loaded();
    return true;
}

bool HtmlView::hasPendingLoad() const
{
    return d->pending.has_value();
}

QString HtmlView::currentPath() const
{
    return d->path;
}

QString HtmlView::statusMessage() const
{
    return d->message;
}

ScrollbarColors HtmlView::scrollbarColors() const
{
    return d->look.classic;
}

const HtmlDocument *HtmlView::document() const
{
    return d->document.isEmpty() ? nullptr : &d->document;
}

void HtmlView::setSystemPalette(const SystemPalette &palette)
{
    if (palette == d->document.systemPalette())
        return;
    d->document.setSystemPalette(palette);
    d->updateLook();
}

void HtmlView::setFontPolicy(const FontPolicy &policy)
{
    d->document.setFontPolicy(policy);
}

void HtmlView::fontsChanged()
{
    d->document.clearFontCache();
}

void HtmlView::setColorScheme(css::ColorScheme scheme)
{
    d->colorScheme = scheme;
    d->document.setColorScheme(scheme);
}

css::ColorScheme HtmlView::colorScheme() const
{
    return d->colorScheme;
}

void HtmlView::setImagesEnabled(bool enabled)
{
    d->document.setImagesEnabled(enabled);
}

void HtmlView::setRestyleEnabled(bool enabled)
{
    d->document.setRestyleEnabled(enabled);
}

bool HtmlView::hasSelection() const
{
    return d->document.hasSelection();
}

QString HtmlView::selectedText() const
{
    return d->document.selectedText();
}

void HtmlView::selectAll()
{
    d->document.selectAll();
    viewport()->update();
    notifySelectionChanged(this);
}

void HtmlView::clearSelection()
{
    d->document.clearSelection();
    viewport()->update();
    notifySelectionChanged(this);
}

void HtmlView::copy() const
{
    const QString text = selectedText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

bool HtmlView::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Copying and selecting belong to the pane while it has the focus.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key == QKeySequence::Copy || key == QKeySequence::SelectAll) {
            event->accept();
            return true;
        }
    }
    const bool result = QAbstractScrollArea::event(event);
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
        d->relayoutIfNeeded();
        break;
    default:
        break;
    }
    return result;
}

void HtmlView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    if (d->document.isEmpty()) {
        painter.fillRect(area, Qt::white);
        if (!d->message.isEmpty())
            d->paintMessage(painter);
        return;
    }
    painter.fillRect(area, d->look.base);
    try {
        d->document.paint(painter, area, d->scrollOffset(), palette());
        // The gutters, where no bar shows, are the canvas's as the bars' see-through parts are.
        const QRect whole = viewport()->rect();
        if (d->leftGutter > 0)
            painter.fillRect(QRect(0, 0, d->leftGutter, whole.height()) & area, d->look.canvas);
        if (d->rightGutter > 0)
            painter.fillRect(
                QRect(whole.width() - d->rightGutter, 0, d->rightGutter, whole.height()) & area,
                d->look.canvas);
    } catch (const std::exception &error) {
        // Nothing may escape into the event loop; what was drawn so far stays.
        qCWarning(lcHtmlView) << "painting" << d->path << "failed:" << error.what();
    }
}

void HtmlView::resizeEvent(QResizeEvent *)
{
    d->relayoutIfNeeded();
}

void HtmlView::scrollContentsBy(int, int)
{
    viewport()->update();
}

} // namespace htmlview
