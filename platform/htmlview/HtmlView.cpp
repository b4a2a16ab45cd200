/*
 * Shows one local HTML page in a scroll area. A load reads the file at once but shows it from a
 * queued call, which passes the bytes to the document, takes over the page's scrollbar look and
 * lays the page out. The layout decides which bars appear and sets their ranges; painting and
 * mouse handling then use the bar values to convert between viewport and page coordinates. A page
 * that cannot be read or laid out leaves an empty document and a message, which is painted in its
 * place.
 */
#include "HtmlView.h"

#include "HtmlDocument.h"
#include "HtmlViewLog.h"
#include "PageFile.h"
#include "ScrollbarStyle.h"

#include <Fonts.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace {

// The square between the two bars, drawn by the bars' style.
class ScrollbarCorner : public QWidget
{
public:
    // The style is borrowed, not owned, and has to outlive the painting of this widget.
    ScrollbarCorner(const ScrollbarStyle *style, QWidget *parent)
        : QWidget(parent)
        , m_style(style)
    {
        // Qt does not erase the background before a paint, so drawCorner has to cover the whole
        // rectangle.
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

} // namespace

// State and helpers behind HtmlView. A shown page and a message exclude each other: showPage
// empties the message, and showMessage clears the document.
struct HtmlView::Private
{
    explicit Private(HtmlView *view);

    void showPage(const PageFile &page);
    void showMessage(const QString &path, const QString &reason);
    void relayout();
    void relayoutIfNeeded();
    void updateLook();
    DisplayInfo display() const;
    QPoint toPage(const QPoint &viewportPoint) const;
    QPoint scrollOffset() const;
    void paintMessage(QPainter &painter) const;
    void autoScroll(const QPoint &viewportPoint);
    void select(TextRuns::Position anchor, TextRuns::Position focus);

    HtmlView *q;
    // Shared by both bars and the corner, so one setLook changes all three.
    ScrollbarStyle *barStyle;
    QScrollBar *vbar;
    QScrollBar *hbar;
    ScrollbarCorner *corner;
    HtmlDocument document;

    // The page read last but not shown yet; another load before the event loop runs replaces it.
    std::optional<PageFile> pending;
    // Set while a queued call is on its way, so that several loads in a row post only one.
    bool loadQueued = false;

    // Set as soon as showing starts, so it also names a page that failed.
    QString path;
    QString message;
    ScrollbarLook look;
    // The area the last layout was made for. The initial value matches no real viewport, so the
    // first check lays out.
    QSize laidOutArea { -1, -1 };
    // True from a left press until its release; a double click, a new page or a message ends it
    // early.
    bool selecting = false;
};

// The bars are made without a parent; the HtmlView constructor hands them to the scroll area,
// which then owns them.
HtmlView::Private::Private(HtmlView *view)
    : q(view)
    , barStyle(new ScrollbarStyle(view))
    , vbar(new QScrollBar(Qt::Vertical))
    , hbar(new QScrollBar(Qt::Horizontal))
    , corner(new ScrollbarCorner(barStyle, view))
{
    vbar->setStyle(barStyle);
    hbar->setStyle(barStyle);
    // As a child of the view the corner would otherwise show up with it; relayout installs it once
    // both bars are needed.
    corner->hide();
}

DisplayInfo HtmlView::Private::display() const
{
    const QWidget *viewport = q->viewport();
    const QScreen *screen = viewport->screen();
    return DisplayInfo { viewport->logicalDpiY(), screen ? screen->geometry().size() : QSize() };
}

// The order matters: the document needs the display before the page, the look is read from the
// loaded page, and the layout comes last. A page that was not read goes straight to showMessage.
void HtmlView::Private::showPage(const PageFile &page)
{
    path = page.path();
    if (!page.isRead()) {
        showMessage(page.path(), page.errorString());
        return;
    }
    // A drag begun on the previous page must not go on selecting in the new one.
    selecting = false;
    try {
        message.clear();
        document.setDisplay(display());
        document.setPage(page.bytes(), page.directory());
        updateLook();
        // Without the reset, relayout would only clamp the old offset into the new range: after
        // scrolling to 900, a page with a range of 2000 would open at 900.
        vbar->setValue(0);
        hbar->setValue(0);
        relayout();
        q->viewport()->update();
    } catch (const std::exception &error) {
        qCWarning(lcHtmlView) << "laying out" << page.path() << "failed:" << error.what();
        showMessage(page.path(), HtmlView::tr("The page could not be laid out."));
    }
}

// paintEvent shows the message only while the document is empty, so the document is cleared first.
// The relayout then skips the layout passes and switches both bars off.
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

// Finds out which bars are needed by laying out repeatedly, as a bar takes room from the page.
// With a 400 by 300 area and 16 px bars, a page 390 wide and 500 high first asks for the vertical
// bar; only 384 px remain, so if it stays 390 wide it asks for the horizontal one; the third pass,
// at 384 by 284, needs nothing new.
void HtmlView::Private::relayout()
{
    // The size the viewport would have without bars, so switching bars on or off does not change
    // it.
    const QSize full = q->maximumViewportSize();
    // Recorded before the layout: the policy changes below can resize the viewport, and
    // relayoutIfNeeded must then find the area unchanged instead of starting over.
    laidOutArea = full;
    bool needV = false;
    bool needH = false;
    QSize available = full;
    QSize size;
    if (!document.isEmpty()) {
        const int extent = ScrollbarStyle::extent(q);
        // Each bar can only be added, so this settles within three passes.
        for (int pass = 0; pass < 3; ++pass) {
            available = QSize(std::max(0, full.width() - (needV ? extent : 0)),
                              std::max(0, full.height() - (needH ? extent : 0)));
            size = document.layout(available);
            const bool v = size.height() > available.height();
            const bool h = size.width() > available.width();
            // No further bar is called for, so size and available belong to the same pass and the
            // ranges below fit them.
            if ((!v || needV) && (!h || needH))
                break;
            needV = needV || v;
            needH = needH || h;
        }
    }
    q->setVerticalScrollBarPolicy(needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    q->setHorizontalScrollBarPolicy(needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A corner widget would make room for itself beside a lone bar.
    q->setCornerWidget(needV && needH ? corner : nullptr);
    const int line = std::max(1, document.pointsToPixels(15));
    // The largest offset puts the page's end at the viewport's edge: 500 px of page in 284 px
    // gives a range up to 216. A page that fits gives 0.
    vbar->setRange(0, std::max(0, size.height() - available.height()));
    vbar->setPageStep(std::max(1, available.height()));
    vbar->setSingleStep(line);
    hbar->setRange(0, std::max(0, size.width() - available.width()));
    hbar->setPageStep(std::max(1, available.width()));
    hbar->setSingleStep(line);
    q->viewport()->update();
    q->update();
}

// Called from event handlers, so a failing layout is caught here and turned into a message. An
// unchanged area returns at once, which makes repeated calls cheap.
void HtmlView::Private::relayoutIfNeeded()
{
    if (q->maximumViewportSize() == laidOutArea)
        return;
    try {
        relayout();
    } catch (const std::exception &error) {
        qCWarning(lcHtmlView) << "laying out" << path << "again failed:" << error.what();
        showMessage(path, HtmlView::tr("The page could not be laid out."));
    }
}

// Copies the look from the document, so it has to run after the document is loaded or cleared.
void HtmlView::Private::updateLook()
{
    look = document.scrollbarLook();
    barStyle->setLook(look);
    vbar->update();
    hbar->update();
    corner->update();
    q->update();
}

QPoint HtmlView::Private::scrollOffset() const
{
    return QPoint(hbar->value(), vbar->value());
}

// With the bars at 0 and 300, viewport point (10, 20) is page point (10, 320). Text hits are
// looked up in page coordinates.
QPoint HtmlView::Private::toPage(const QPoint &viewportPoint) const
{
    return viewportPoint + scrollOffset();
}

void HtmlView::Private::select(TextRuns::Position anchor, TextRuns::Position focus)
{
    document.select(anchor, focus);
    q->viewport()->update();
}

// Drawn in viewport coordinates without a scroll offset, since both bars are off while a message
// shows.
void HtmlView::Private::paintMessage(QPainter &painter) const
{
    painter.setPen(q->palette().color(QPalette::Text));
    painter.setFont(q->font());
    const QRect area = q->viewport()->rect().adjusted(8, 8, -8, -8);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, message);
}

// Scrolls by the pointer's distance outside the viewport, at most three line steps per call: with
// a step of 20, a pointer 35 px above scrolls 35 and one 200 px above scrolls 60. It runs on mouse
// moves, so a pointer held still does not scroll.
void HtmlView::Private::autoScroll(const QPoint &viewportPoint)
{
    const QRect visible = q->viewport()->rect();
    const int limit = 3 * vbar->singleStep();
    if (viewportPoint.y() < visible.top())
        vbar->setValue(vbar->value() - std::min(limit, visible.top() - viewportPoint.y()));
    else if (viewportPoint.y() > visible.bottom())
        vbar->setValue(vbar->value() + std::min(limit, viewportPoint.y() - visible.bottom()));
    if (viewportPoint.x() < visible.left())
        hbar->setValue(hbar->value() - std::min(limit, visible.left() - viewportPoint.x()));
    else if (viewportPoint.x() > visible.right())
        hbar->setValue(hbar->value() + std::min(limit, viewportPoint.x() - visible.right()));
}

HtmlView::HtmlView(QWidget *parent)
    : QAbstractScrollArea(parent)
    , d(std::make_unique<Private>(this))
{
    // The page's fonts were chosen for these faces; make them available when the system has them.
    toolkit::registerDesignFonts();
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setVerticalScrollBar(d->vbar);
    setHorizontalScrollBar(d->hbar);
    // relayout alone switches the bars; with the policy left at as-needed, Qt would decide as
    // well.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::WheelFocus);
    // paintEvent fills its area itself, so Qt need not erase the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // Moves must arrive without a pressed button too, for the text cursor over text.
    viewport()->setMouseTracking(true);
    // Cached fonts may no longer be the right match once the set of installed fonts changes. Using
    // this as the context ends the connection with the view.
    connect(qApp, &QGuiApplication::fontDatabaseChanged, this,
            [this] { d->document.clearFontCache(); });
    d->updateLook();
}

// Defined here, where Private is complete, as the unique_ptr needs to delete it.
HtmlView::~HtmlView() = default;

// Throws for an empty or relative path. A file that cannot be read does not throw: its PageFile
// carries the error, and showPage turns it into a message.
void HtmlView::load(const QString &path)
{
    if (path.isEmpty())
        throw EHtmlViewError("Cannot open the page: its path is empty");
    if (QDir::isRelativePath(path))
        throw EHtmlViewError(
            tr("Cannot open the page \"%1\": the path is not a full path").arg(path).toStdString());
    d->pending = PageFile::read(path);
    if (!d->loadQueued) {
        d->loadQueued = true;
        // With the view as context, the queued call is dropped if the view is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the page is shown, so a load started while showing it, or from a
                // slot on loaded, posts a new call.
                d->loadQueued = false;
                processPendingLoad();
            },
            Qt::QueuedConnection);
    }
}

// Returns false when nothing waits, as when loadNow has already shown the page that a queued call
// was posted for.
bool HtmlView::processPendingLoad()
{
    if (!d->pending)
        return false;
    // Moved out and reset before showing, so that a load made in the meantime is kept for its own
    // turn.
    const PageFile page = std::move(*d->pending);
    d->pending.reset();
    try {
        d->showPage(page);
    } catch (const std::exception &error) {
        // Nothing may escape into the event loop that runs this.
        qCWarning(lcHtmlView) << "showing" << page.path() << "failed:" << error.what();
        d->showMessage(page.path(), tr("The page could not be shown."));
    }
    // Also emitted when the page failed; statusMessage tells the two apart.
    emit loaded();
    return true;
}

bool HtmlView::hasPendingLoad() const
{
    return d->pending.has_value();
}

// The call queued by load still arrives later, but finds nothing pending and does nothing.
void HtmlView::loadNow(const QString &path)
{
    load(path);
    processPendingLoad();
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

QSize HtmlView::documentSize() const
{
    return d->document.size();
}

std::optional<QFont> HtmlView::fontOf(const QString &selector) const
{
    return d->document.fontOf(selector);
}

// Null while no page is shown. The view keeps ownership, and the same object is reused for the
// next page.
const HtmlDocument *HtmlView::document() const
{
    return d->document.isEmpty() ? nullptr : &d->document;
}

void HtmlView::setImagesEnabled(bool enabled)
{
    d->document.setImagesEnabled(enabled);
}

bool HtmlView::imagesEnabled() const
{
    return d->document.imagesEnabled();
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
}

void HtmlView::clearSelection()
{
    d->document.clearSelection();
    viewport()->update();
}

// Without a selection the clipboard keeps what it holds.
void HtmlView::copy() const
{
    const QString text = selectedText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

bool HtmlView::event(QEvent *event)
{
    // Accepting the override makes Qt send the key as an ordinary press to keyPressEvent instead
    // of triggering a shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        // Copying and selecting belong to the pane while it has the focus.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key == QKeySequence::Copy || key == QKeySequence::SelectAll) {
            event->accept();
            return true;
        }
    }
    // The base class goes first, so that its own handling of a resize is done before the layout is
    // checked.
    const bool result = QAbstractScrollArea::event(event);
    switch (event->type()) {
    case QEvent::PaletteChange:
        // System colours are read anew, so a new palette shows in the bars at once.
        d->updateLook();
        break;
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
    // Needed for each paint, as the viewport is marked opaque and is not erased beforehand.
    painter.fillRect(area, Qt::white);
    if (d->document.isEmpty()) {
        if (!d->message.isEmpty())
            d->paintMessage(painter);
        return;
    }
    try {
        d->document.paint(painter, area, d->scrollOffset(), palette());
    } catch (const std::exception &error) {
        // Nothing may escape into the event loop; what was drawn so far stays.
        qCWarning(lcHtmlView) << "painting" << d->path << "failed:" << error.what();
    }
}

void HtmlView::resizeEvent(QResizeEvent *)
{
    d->relayoutIfNeeded();
}

// Repaints the viewport instead of shifting pixels; paintEvent reads the new offset from the bars.
void HtmlView::scrollContentsBy(int, int)
{
    viewport()->update();
}

// Scroll keys go through triggerAction, so they use the steps that relayout set and stop at the
// ends. Returning without the base class leaves the event accepted, so it does not travel on to
// the parent.
void HtmlView::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Copy) {
        copy();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Up:
        d->vbar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Down:
        d->vbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    case Qt::Key_Left:
        d->hbar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Right:
        d->hbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    case Qt::Key_PageUp:
        d->vbar->triggerAction(QAbstractSlider::SliderPageStepSub);
        return;
    case Qt::Key_PageDown:
        d->vbar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return;
    case Qt::Key_Space:
        d->vbar->triggerAction(shift ? QAbstractSlider::SliderPageStepSub
                                     : QAbstractSlider::SliderPageStepAdd);
        return;
    case Qt::Key_Home:
        d->vbar->triggerAction(QAbstractSlider::SliderToMinimum);
        return;
    case Qt::Key_End:
        d->vbar->triggerAction(QAbstractSlider::SliderToMaximum);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The pane keeps Enter, as it keeps its Ctrl combinations: they are not the window's.
        return;
    default:
        if (event->modifiers() & Qt::ControlModifier) {
            event->accept();
            return;
        }
        QAbstractScrollArea::keyPressEvent(event);
    }
}

// A plain press puts anchor and focus at the same place and so starts a new selection; with Shift
// the old anchor stays and only the focus moves.
void HtmlView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const TextRuns::Position at
        = d->document.textRuns().hit(d->toPage(event->position().toPoint()));
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    d->selecting = true;
    d->select(extend ? d->document.selection().first : at, at);
}

void HtmlView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (d->selecting && (event->buttons() & Qt::LeftButton)) {
        // Scrolls before the hit test, so that the pointer is converted with the new offset.
        d->autoScroll(point);
        d->select(d->document.selection().first, d->document.textRuns().hit(d->toPage(point)));
        return;
    }
    // A negative run index means that no text lies under the pointer.
    const bool overText = d->document.textRuns().runAt(d->toPage(point)) >= 0;
    viewport()->setCursor(overText ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void HtmlView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !d->selecting)
        return;
    d->selecting = false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Only some platforms, such as X11, have this second clipboard, which is filled by selecting
    // alone.
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void HtmlView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto [from, to] = d->document.textRuns().wordAt(d->toPage(event->position().toPoint()));
    // Ends drag mode, so that a small move before the button is released does not replace the
    // selected word.
    d->selecting = false;
    d->select(from, to);
}

void HtmlView::contextMenuEvent(QContextMenuEvent *event)
{
    // exec returns once the menu is closed, so the menu and its actions can live on the stack.
    QMenu menu(this);
    QAction *copyAction = menu.addAction(tr("&Copy"), this, [this] { copy(); });
    copyAction->setEnabled(hasSelection());
    QAction *selectAllAction = menu.addAction(tr("Select &All"), this, [this] { selectAll(); });
    selectAllAction->setEnabled(!d->document.textRuns().isEmpty());
    menu.exec(event->globalPos());
}
