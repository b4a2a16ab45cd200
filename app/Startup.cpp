// SPDX-License-Identifier: MIT
#include "app/Startup.h"

#include "toolkit/Product.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace startup {

namespace {

enum class Mode { Quiet, Holding, PassingOn };

struct HeldMessage
{
    QtMsgType type;
    QString text;
    QByteArray category, file, function;
    int line;
};

Mode mode = Mode::Quiet;
QtMessageHandler qtHandler = nullptr;
QList<HeldMessage> heldMessages;
QByteArray failureLine;

// `"value"`, or a note that the variable naming it is not set.
QByteArray quoted(const QByteArray &value, const char *variable)
{
    return value.isEmpty() ? QByteArray("(") + variable + " is not set)" : '"' + value + '"';
}

// What the platform plugin will try to reach, in words: "the display \":1\"".
QByteArray whatWasTried(const QString &platformOption, const QString &displayOption)
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Qt's own choice for a Wayland session when nothing is named.
    if (platform.isEmpty() && qgetenv("XDG_SESSION_TYPE") == "wayland")
        platform = "wayland;xcb";
    if (!platformOption.isEmpty())
        platform = platformOption.toUtf8();
    const QByteArray display
        = displayOption.isEmpty() ? qgetenv("DISPLAY") : displayOption.toUtf8();

    // "wayland;xcb" tries each in turn.
    QList<QByteArray> tried;
    for (const QByteArray &name : platform.split(';')) {
        const QByteArray plugin = name.split(':').value(0).trimmed();
        if (plugin.isEmpty() || plugin == "xcb") {
            const QByteArray xDisplay = "the display " + quoted(display, "DISPLAY");
            if (!tried.contains(xDisplay))
                tried << xDisplay;
        } else if (plugin.startsWith("wayland")) {
            const QByteArray socket = qgetenv("WAYLAND_DISPLAY");
            tried << "the Wayland display " + quoted(socket.isEmpty() ? "wayland-0" : socket, "");
        } else {
            tried << "the \"" + plugin + "\" windowing system";
        }
    }
    return tried.join(" or ");
}

void writeError(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    switch (mode) {
    case Mode::PassingOn:
        qtHandler(type, context, text);
        return;
    case Mode::Quiet:
        if (type == QtCriticalMsg || type == QtFatalMsg)
            writeError(toolkit::programName + QByteArray(": ") + text.toUtf8() + '\n');
        if (type == QtFatalMsg)
            std::_Exit(1);
        return;
    case Mode::Holding:
        break;
    }
    if (type == QtFatalMsg) {
        // Qt cannot go on without a platform; end here, quietly, without a core. Qt's own
        // messages held till now say why (which display refused, which plugins there are).
        QByteArray report = failureLine;
        for (const HeldMessage &m : std::as_const(heldMessages)) {
            const QMessageLogContext held(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                          m.function.isEmpty() ? nullptr : m.function.constData(),
                                          m.category.isEmpty() ? nullptr : m.category.constData());
            report += qFormatLogMessage(m.type, held, m.text).toUtf8() + '\n';
        }
        writeError(report);
        std::_Exit(1);
    }
    heldMessages.append(
        { type, text, context.category, context.file, context.function, context.line });
}

} // namespace

void openClosedStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number: fd itself, as those below it are open by now.
        const int opened = ::open("/dev/null", fd == 2 ? O_WRONLY : O_RDONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

void ignoreFileSizeLimit()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

void installMessageHandler()
{
    mode = Mode::Quiet;
    qtHandler = qInstallMessageHandler(handleMessage);
}

void holdMessagesUntilWindowing(const QString &platform, const QString &display)
{
    failureLine = toolkit::programName + QByteArray(": cannot connect to ")
        + whatWasTried(platform, display) + '\n';
    mode = Mode::Holding;
}

void windowingReached()
{
    mode = Mode::PassingOn;
    const QList<HeldMessage> messages = std::exchange(heldMessages, {});
    for (const HeldMessage &m : messages) {
        const QMessageLogContext context(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                         m.function.isEmpty() ? nullptr : m.function.constData(),
                                         m.category.isEmpty() ? nullptr : m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
}

} // namespace startup
