// SPDX-License-Identifier: MIT
#include "toolkit/Centring.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace toolkit {

namespace {

QScreen *workScreen()
{
    if (QWidget *active = QApplication::activeWindow(); active && active->screen())
        return active->screen();
    return QGuiApplication::primaryScreen();
}

QMargins frameOf(const QWidget &window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return { inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
             outer.bottom() - inner.bottom() };
}

QMargins ownFrame(QWidget &window)
{
    // Some platforms know the frame as soon as the native window exists.
    window.winId();
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

void place(QWidget &window, const QMargins &frame)
{
    if (QScreen *screen = workScreen())
        window.setGeometry(frameCentredGeometry(window.size(), frame, screen->availableGeometry()));
}

// Places the window again when the window manager first reports a frame other than the one
// it was placed with, unless the user has resized it meanwhile.
class RecentreOnFrame : public QObject
{
public:
    RecentreOnFrame(QWidget *window, const QMargins &assumed)
        : QObject(window)
        , m_window(window)
        , m_assumed(assumed)
        , m_size(window->size())
    {
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *handle = qobject_cast<QWindow *>(watched);
        if (!handle || (event->type() != QEvent::Move && event->type() != QEvent::Expose))
            return false;
        const QMargins frame = handle->frameMargins();
        if (frame.isNull())
            return false;
        handle->removeEventFilter(this);
        if (frame != m_assumed && m_window->size() == m_size)
            place(*m_window, frame);
        deleteLater();
        return false;
    }

private:
    QWidget *m_window;
    QMargins m_assumed;
    QSize m_size;
};

} // namespace

QRect frameCentredGeometry(const QSize &client, const QMargins &frame, const QRect &area)
{
    const QRect outer
        = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, client.grownBy(frame), area);
    return outer.marginsRemoved(frame);
}

BesidePlacement besidePlacement(const QRect &main, const QSize &tool, const QRect &room, int gap)
{
    // Within the room where it fits; at its top-left edge where it does not.
    const auto clampX = [&](int x) {
        return std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - tool.width()));
    };
    const auto clampY = [&](int y) {
        return std::clamp(y, room.top(), std::max(room.top(), room.bottom() + 1 - tool.height()));
    };
    const int right = main.right() + 1 + gap;
    const int left = main.left() - gap - tool.width();
    const int below = main.bottom() + 1 + gap;
    const int above = main.top() - gap - tool.height();
    const int shortRight = right + tool.width() - (room.right() + 1);
    const int shortLeft = room.left() - left;
    if (shortRight <= 0)
        return { QPoint(right, clampY(main.top())), main.topLeft() };
    if (shortLeft <= 0)
        return { QPoint(left, clampY(main.top())), main.topLeft() };
    if (below + tool.height() <= room.bottom() + 1)
        return { QPoint(clampX(main.left()), below), main.topLeft() };
    if (above >= room.top())
        return { QPoint(clampX(main.left()), above), main.topLeft() };
    // No side has room: the main window moves over by the shortfall of the nearer side, or as
    // far as the screen lets it, and the tool window stays on the screen beside it.
    if (shortRight <= shortLeft) {
        const int shift = std::clamp(shortRight, 0, std::max(0, main.left() - room.left()));
        return { QPoint(clampX(right - shift), clampY(main.top())),
                 main.topLeft() - QPoint(shift, 0) };
    }
    const int shift = std::clamp(shortLeft, 0, std::max(0, room.right() - main.right()));
    return { QPoint(clampX(left + shift), clampY(main.top())), main.topLeft() + QPoint(shift, 0) };
}

void centreOnScreen(QWidget *window)
{
    if (!window)
        return;
    QMargins frame = ownFrame(*window);
    const bool known = !frame.isNull();
    if (!known)
        if (QWidget *active = QApplication::activeWindow(); active && active != window)
            frame = frameOf(*active);
    place(*window, frame);
    if (!known && window->windowHandle())
        new RecentreOnFrame(window, frame);
}

} // namespace toolkit
