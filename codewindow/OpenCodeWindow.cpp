#include "OpenCodeWindow.h"

#include "ScrollbarCopyForm.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <memory>

namespace codewindow {

namespace {

struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

// The screen the user is working on: that of the active window, else the primary one.
QScreen *desktopScreen()
{
    if (QWidget *active = QApplication::activeWindow(); active && active->screen())
        return active->screen();
    return QGuiApplication::primaryScreen();
}

// The active window's frame: the same window manager decorates both windows alike.
QMargins activeWindowFrame()
{
    QWidget *active = QApplication::activeWindow();
    if (!active)
        return {};
    const QRect outer = active->frameGeometry();
    const QRect inner = active->geometry();
    return { inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
             outer.bottom() - inner.bottom() };
}

// Places the whole window, frame included, in the middle of the desktop's free area.
void centreOnDesktop(QWidget &window)
{
    QScreen *screen = desktopScreen();
    if (!screen)
        return;
    // Some platforms know the frame once the native window exists; on others it is known only
    // after the window is mapped, and the active window's frame is the best guess.
    window.winId();
    QMargins frame = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    if (frame.isNull())
        frame = activeWindowFrame();
    const QRect outer
        = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size().grownBy(frame),
                              screen->availableGeometry());
    window.setGeometry(outer.marginsRemoved(frame));
}

} // namespace

void showCodeWindow(const std::string &code)
{
    // No parent: the window belongs to the application, not to the window that opened it.
    std::unique_ptr<TFrmRUDAROvivCopy, DeleteLater> window(new TFrmRUDAROvivCopy);
    window->setWindowModality(Qt::ApplicationModal);
    window->SetCode(code);
    centreOnDesktop(*window);
    window->exec();
}

} // namespace codewindow
