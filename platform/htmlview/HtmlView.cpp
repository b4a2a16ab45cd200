#include "HtmlView.h"

#include "ClassicScrollBar.h"
#include "PageSanitizer.h"
#include "PainterContainer.h"
#include "TextRuns.h"

#include <Fonts.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <litehtml.h>

#include <algorithm>

namespace {

// Keeps scroll ranges and painter offsets far from integer overflow on absurd pages.
constexpr int maxDocumentExtent = 1 << 24;

// What no page may change, because the engine cannot lay out a document whose root is
// anything but a block.
constexpr const char *guardStyleSheet
    = "html { display: block !important; position: static !important; float: none !important; }";

// How many tables (by their computed display) the deepest element sits in.
int tableNesting(const litehtml::element::ptr &root)
{
    int deepest = 0;
    std::vector<std::pair<litehtml::element::ptr, int>> pending;
    if (root)
        pending.emplace_back(root, 0);
    while (!pending.empty()) {
        auto [el, depth] = pending.back();
        pending.pop_back();
        const litehtml::style_display display = el->get_display();
        if (display == litehtml::display_table || display == litehtml::display_inline_table)
            deepest = std::max(deepest, ++depth);
        const int count = static_cast<int>(el->get_children_count());
        for (int i = 0; i < count; ++i) {
            if (litehtml::element::ptr child = el->get_child(i))
                pending.emplace_back(std::move(child), depth);
        }
    }
    return deepest;
}

QString loadUserAgentStyleSheet()
{
    QFile file(QStringLiteral(":/htmlview/useragent.css"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral(
            "head, style, script, title { display: none; } body { display: block; margin: 8px; }");
    return QString::fromUtf8(file.readAll());
}

} // namespace

struct HtmlView::Private
{
    explicit Private(HtmlView *view);

    void loadFile(const QString &path);
    void showPage(const QByteArray &bytes, const QString &path);
    void showMessage(const QString &path, const QString &reason);
    void dropDocument();
    void relayout();
    void relayoutIfNeeded();
    QSize renderAt(const QSize &available);
    void updateColors();
    QPoint toPage(const QPoint &viewportPoint) const;
    QPoint scrollOffset() const;
    void paintSelection(QPainter &painter, const QRect &area) const;
    void paintMessage(QPainter &painter) const;
    void autoScroll(const QPoint &viewportPoint);

    HtmlView *q;
    ClassicScrollBar *vbar;
    ClassicScrollBar *hbar;
    // Declared before the document: documents hand their fonts back to the container.
    PainterContainer container;
    litehtml::context context;
    litehtml::css guardStyles;
    std::shared_ptr<litehtml::document> document;

    QString pendingPath;
    bool hasPending = false;
    bool loadQueued = false;

    QString path;
    QString message;
    ScrollbarColors colors = ScrollbarColors::systemDefaults();
    QSize laidOutArea { -1, -1 };
    QSize clientSize { -1, -1 };
    QSize size;

    TextRuns runs;
    TextRuns::Position anchor;
    TextRuns::Position focus;
    bool selecting = false;
};

HtmlView::Private::Private(HtmlView *view)
    : q(view)
    , vbar(new ClassicScrollBar(Qt::Vertical))
    , hbar(new ClassicScrollBar(Qt::Horizontal))
    , container(view->viewport())
{
    const QByteArray master = loadUserAgentStyleSheet().toUtf8();
    context.load_master_stylesheet(master.constData());
    guardStyles.parse_stylesheet(guardStyleSheet, nullptr, nullptr,
                                 litehtml::media_query_list::ptr());
    guardStyles.sort_selectors();
}

void HtmlView::Private::dropDocument()
{
    document.reset();
    runs.clear();
    anchor = focus = {};
    selecting = false;
    container.clearImages();
}

void HtmlView::Private::loadFile(const QString &filePath)
{
    path = filePath;
    const QFileInfo info(filePath);
    if (info.isDir()) {
        showMessage(filePath, HtmlView::tr("The path names a folder, not a file."));
        return;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        showMessage(filePath, file.errorString());
        return;
    }
    // One byte more than is shown tells the sanitizer that the file goes on.
    const QByteArray bytes = file.read(pagesanitizer::maxPageBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        showMessage(filePath, file.errorString());
        return;
    }
    try {
        showPage(bytes, info.absolutePath());
    } catch (const std::exception &) {
        showMessage(filePath, HtmlView::tr("The page could not be laid out."));
    }
}

void HtmlView::Private::showPage(const QByteArray &bytes, const QString &directory)
{
    dropDocument();
    message.clear();
    container.setBaseDirectory(directory);
    const std::string html = pagesanitizer::sanitizePage(bytes);
    document = litehtml::document::createFromUTF8(html.c_str(), &container, &context, &guardStyles);
    if (tableNesting(document->root()) > pagesanitizer::maxTableDepth) {
        // The page's styles turn elements into tables nested too deep to lay out in any
        // reasonable time; it is shown without them.
        document.reset();
        const std::string plain = pagesanitizer::sanitizePage(bytes, false);
        document
            = litehtml::document::createFromUTF8(plain.c_str(), &container, &context, &guardStyles);
    }
    clientSize = QSize(-1, -1);
    updateColors();
    vbar->setValue(0);
    hbar->setValue(0);
    relayout();
    q->viewport()->update();
}

void HtmlView::Private::showMessage(const QString &filePath, const QString &reason)
{
    dropDocument();
    message = HtmlView::tr("This page cannot be displayed.\n%1\n%2")
                  .arg(QDir::toNativeSeparators(filePath), reason);
    updateColors();
    relayout();
    q->viewport()->update();
}

QSize HtmlView::Private::renderAt(const QSize &available)
{
    if (available != clientSize) {
        clientSize = available;
        container.setClientSize(available);
        document->media_changed();
    }
    document->render(std::max(1, available.width()));
    return QSize(std::clamp(document->width(), 0, maxDocumentExtent),
                 std::clamp(document->height(), 0, maxDocumentExtent));
}

void HtmlView::Private::relayout()
{
    const QSize full = q->maximumViewportSize();
    laidOutArea = full;
    bool needV = false;
    bool needH = false;
    QSize available = full;
    size = QSize();
    if (document) {
        const int extent = ClassicScrollBar::extent(q);
        // Each bar can only be added, so this settles within three passes.
        for (int pass = 0; pass < 3; ++pass) {
            available = QSize(std::max(0, full.width() - (needV ? extent : 0)),
                              std::max(0, full.height() - (needH ? extent : 0)));
            size = renderAt(available);
            const bool v = size.height() > available.height();
            const bool h = size.width() > available.width();
            if ((!v || needV) && (!h || needH))
                break;
            needV = needV || v;
            needH = needH || h;
        }
        const std::size_t before = runs.runs().size();
        runs.collect(*document);
        if (runs.runs().size() != before)
            anchor = focus = {};
    }
    q->setVerticalScrollBarPolicy(needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    q->setHorizontalScrollBarPolicy(needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int line = std::max(1, container.pt_to_px(15));
    vbar->setRange(0, std::max(0, size.height() - available.height()));
    vbar->setPageStep(std::max(1, available.height()));
    vbar->setSingleStep(line);
    hbar->setRange(0, std::max(0, size.width() - available.width()));
    hbar->setPageStep(std::max(1, available.width()));
    hbar->setSingleStep(line);
    q->viewport()->update();
    q->update();
}

void HtmlView::Private::relayoutIfNeeded()
{
    if (q->maximumViewportSize() != laidOutArea)
        relayout();
}

void HtmlView::Private::updateColors()
{
    if (!document) {
        colors = ScrollbarColors::systemDefaults();
    } else {
        const litehtml::element::ptr root = document->root();
        litehtml::element::ptr body = root ? root->select_one("body") : nullptr;
        const litehtml::element::ptr source = body ? body : root;
        // Asked of body as an inherited property, a value body lacks comes from html.
        colors = ScrollbarColors::resolve([&](const char *property) -> std::optional<QColor> {
            if (!source)
                return std::nullopt;
            return container.parseColor(source->get_style_property(property, true, nullptr));
        });
    }
    vbar->setColors(colors);
    hbar->setColors(colors);
    q->update();
}

QPoint HtmlView::Private::scrollOffset() const
{
    return QPoint(hbar->value(), vbar->value());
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

void HtmlView::Private::paintSelection(QPainter &painter, const QRect &area) const
{
    if (anchor == focus || runs.isEmpty())
        return;
    const auto [from, to] = std::minmax(anchor, focus);
    const QPoint offset = scrollOffset();
    const QColor highlight = q->palette().color(QPalette::Highlight);
    const QColor highlightedText = q->palette().color(QPalette::HighlightedText);
    painter.save();
    painter.translate(-offset);
    const QRect pageArea = area.translated(offset);
    const int last = std::min(to.run, static_cast<int>(runs.runs().size()) - 1);
    for (int i = std::max(0, from.run); i <= last; ++i) {
        const TextRuns::Run &run = runs.runs()[i];
        const int length = static_cast<int>(run.text.size());
        const int a = i == from.run ? std::clamp(from.offset, 0, length) : 0;
        const int b = i == to.run ? std::clamp(to.offset, 0, length) : length;
        if (b <= a)
            continue;
        const int x0 = runs.xOf(i, a);
        const int x1 = runs.xOf(i, b);
        const QRect box(x0, run.rect.top(), x1 - x0, run.rect.height());
        if (!box.intersects(pageArea))
            continue;
        painter.fillRect(box, highlight);
        if (run.space)
            continue;
        painter.save();
        painter.setClipRect(box);
        painter.setFont(run.font);
        painter.setPen(highlightedText);
        painter.drawText(QPoint(run.rect.left(), run.rect.top() + run.rect.height() - run.descent),
                         run.text);
        painter.restore();
    }
    painter.restore();
}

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
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::WheelFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    connect(qApp, &QGuiApplication::fontDatabaseChanged, this,
            [this] { d->container.clearFonts(); });
    d->updateColors();
}

HtmlView::~HtmlView() = default;

void HtmlView::load(const QString &path)
{
    if (path.isEmpty())
        throw EHtmlViewError("Cannot open the page: its path is empty");
    if (QDir::isRelativePath(path))
        throw EHtmlViewError(
            tr("Cannot open the page \"%1\": the path is not a full path").arg(path).toStdString());
    d->pendingPath = path;
    d->hasPending = true;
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
    if (!d->hasPending)
        return false;
    const QString path = d->pendingPath;
    d->hasPending = false;
    d->pendingPath.clear();
    try {
        d->loadFile(path);
    } catch (const std::exception &) {
        // Nothing may escape into the event loop that runs this.
        d->showMessage(path, tr("The page could not be shown."));
    }
    emit loaded();
    return true;
}

bool HtmlView::hasPendingLoad() const
{
    return d->hasPending;
}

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
    return d->colors;
}

QSize HtmlView::documentSize() const
{
    return d->size;
}

std::optional<QFont> HtmlView::fontOf(const QString &selector) const
{
    if (!d->document || !d->document->root())
        return std::nullopt;
    const litehtml::element::ptr el = d->document->root()->select_one(selector.toStdString());
    if (!el)
        return std::nullopt;
    const PainterContainer::Font *font = PainterContainer::fontFromHandle(el->get_font());
    if (!font)
        return std::nullopt;
    return font->font;
}

bool HtmlView::hasSelection() const
{
    return d->anchor != d->focus && !d->runs.isEmpty();
}

QString HtmlView::selectedText() const
{
    if (!hasSelection())
        return {};
    return d->runs.text(d->anchor, d->focus);
}

void HtmlView::selectAll()
{
    if (d->runs.isEmpty())
        return;
    d->anchor = {};
    d->focus = d->runs.end();
    viewport()->update();
}

void HtmlView::clearSelection()
{
    d->anchor = d->focus = {};
    viewport()->update();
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
    case QEvent::Paint: {
        // The square between the two bars belongs to them and takes their face colour.
        if (d->vbar->isVisibleTo(this) && d->hbar->isVisibleTo(this)) {
            const QPoint v = d->vbar->mapTo(this, QPoint(0, 0));
            const QPoint h = d->hbar->mapTo(this, QPoint(0, 0));
            QPainter painter(this);
            painter.fillRect(QRect(v.x(), h.y(), d->vbar->width(), d->hbar->height()),
                             d->colors.face);
        }
        break;
    }
    case QEvent::PaletteChange:
        // System colours are read anew, so a new palette shows in the bars at once.
        d->updateColors();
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
    painter.fillRect(area, Qt::white);
    if (!d->document) {
        if (!d->message.isEmpty())
            d->paintMessage(painter);
        return;
    }
    const QPoint offset = d->scrollOffset();
    d->container.beginPaint(&painter, area);
    const litehtml::position clip(area.x(), area.y(), area.width(), area.height());
    d->document->draw(reinterpret_cast<litehtml::uint_ptr>(&painter), -offset.x(), -offset.y(),
                      &clip);
    d->container.endPaint();
    painter.setClipRect(area);
    d->paintSelection(painter, area);
}

void HtmlView::resizeEvent(QResizeEvent *)
{
    d->relayoutIfNeeded();
}

void HtmlView::scrollContentsBy(int, int)
{
    viewport()->update();
}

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

void HtmlView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const TextRuns::Position at = d->runs.hit(d->toPage(event->position().toPoint()));
    if (!(event->modifiers() & Qt::ShiftModifier))
        d->anchor = at;
    d->focus = at;
    d->selecting = true;
    viewport()->update();
}

void HtmlView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (d->selecting && (event->buttons() & Qt::LeftButton)) {
        d->autoScroll(point);
        d->focus = d->runs.hit(d->toPage(point));
        viewport()->update();
        return;
    }
    viewport()->setCursor(d->runs.runAt(d->toPage(point)) >= 0 ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void HtmlView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !d->selecting)
        return;
    d->selecting = false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void HtmlView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto [from, to] = d->runs.wordAt(d->toPage(event->position().toPoint()));
    d->anchor = from;
    d->focus = to;
    d->selecting = false;
    viewport()->update();
}

void HtmlView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *copyAction = menu.addAction(tr("&Copy"), this, [this] { copy(); });
    copyAction->setEnabled(hasSelection());
    QAction *selectAllAction = menu.addAction(tr("Select &All"), this, [this] { selectAll(); });
    selectAllAction->setEnabled(!d->runs.isEmpty());
    menu.exec(event->globalPos());
}
