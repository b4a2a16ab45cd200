// SPDX-License-Identifier: MIT
// Loaded into a Qt Widgets program with LD_PRELOAD by the first_paint benchmark, so that the
// program measured is the unchanged executable. It writes the monotonic time of the program's
// first paint to the descriptor named by FIRST_PAINT_PROBE_FD and ends the program there.
//
// First paint: the end of the first expose or update of a top-level window that painted at
// least one widget, began once every page view in the window had shown its first page (its
// loaded() signal; a window without one has nothing to wait for), and left the window exposed.
// Painting and handing the picture to the platform (the backing store's flush) both happen
// inside that event, so its end is when the window's first complete picture has left the
// program.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QSet>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

// The pane's class; its loaded() signal says a page has been shown.
constexpr const char *pageViewClass = "htmlview::HtmlView";

class FirstPaintProbe : public QObject
{
    Q_OBJECT

public:
    explicit FirstPaintProbe(int fd)
        : m_fd(fd)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            ++m_paints;
            return false;
        case QEvent::Polish:
            watchPageView(watched);
            return false;
        case QEvent::Expose:
        case QEvent::UpdateRequest:
            if (isTopLevel(watched))
                return deliverAndCheck(watched, event);
            return false;
        default:
            return false;
        }
    }

private slots:
    void pageShown()
    {
        // Each view counts once: its first page.
        if (m_counted.contains(sender()))
            return;
        m_counted.insert(sender());
        ++m_pagesShown;
    }

private:
    static bool isTopLevel(QObject *object)
    {
        if (object->isWindowType())
            return true;
        return object->isWidgetType() && static_cast<QWidget *>(object)->isWindow();
    }

    static bool isExposed(QObject *object)
    {
        if (object->isWindowType())
            return static_cast<QWindow *>(object)->isExposed();
        const QWindow *handle = static_cast<QWidget *>(object)->windowHandle();
        return handle && handle->isExposed();
    }

    void watchPageView(QObject *object)
    {
        if (!object->inherits(pageViewClass) || m_watched.contains(object))
            return;
        m_watched.insert(object);
        ++m_pagesAwaited;
        // By the signal's name: the probe knows the pane only as a class name.
        QObject::connect(object, SIGNAL(loaded()), this, SLOT(pageShown()));
    }

    // The event is delivered here, so that its end (painting and flush included) can be timed.
    bool deliverAndCheck(QObject *watched, QEvent *event)
    {
        const bool pagesShown = m_pagesShown >= m_pagesAwaited;
        const int paintsBefore = m_paints;
        const bool result = watched->event(event);
        if (pagesShown && m_paints > paintsBefore && isExposed(watched))
            report();
        event->setAccepted(result);
        return true;
    }

    [[noreturn]] void report()
    {
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        char line[64];
        const int length
            = std::snprintf(line, sizeof line, "%lld\n",
                            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        if (length > 0)
            (void)!::write(m_fd, line, static_cast<size_t>(length));
        // Nothing after the first paint is measured; the program's own end is not.
        std::_Exit(0);
    }

    int m_fd;
    int m_paints = 0;
    int m_pagesAwaited = 0;
    int m_pagesShown = 0;
    QSet<const QObject *> m_watched, m_counted;
};

void installProbe()
{
    const char *fd = std::getenv("FIRST_PAINT_PROBE_FD");
    if (!fd || !*fd)
        return;
    // Unset, so that a program this one starts is not measured too.
    const int number = std::atoi(fd);
    ::unsetenv("FIRST_PAINT_PROBE_FD");
    ::unsetenv("LD_PRELOAD");
    auto *probe = new FirstPaintProbe(number);
    QCoreApplication::instance()->installEventFilter(probe);
}

} // namespace

// Runs inside the QCoreApplication constructor, before the program makes any window.
Q_COREAPP_STARTUP_FUNCTION(installProbe)

#include "FirstPaintProbe.moc"
