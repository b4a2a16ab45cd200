// SPDX-License-Identifier: MIT
#include "app/Startup.h"

#include "toolkit/Product.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QSocketNotifier>
#include <QString>
#include <QtGlobal>

#include <array>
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

// The pipe from the signal handler to the event loop; the signal that ended the loop.
int signalPipe[2] = { -1, -1 };
volatile std::sig_atomic_t endingSignal = 0;
constexpr std::array<int, 3> terminationSignals = { SIGTERM, SIGINT, SIGHUP };
// Those of them the handler took over (not the ones ignored at start).
std::array<bool, 3> handled = {};

void onTerminationSignal(int signal)
{
    // Only what is safe in a handler: a write to a pipe that never blocks, and the default
    // action back for every one of the signals, so that the next ends the program at once.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    struct sigaction fallback
    {
    };
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (std::size_t i = 0; i < terminationSignals.size(); ++i)
        if (handled[i])
            ::sigaction(terminationSignals[i], &fallback, nullptr);
    errno = savedErrno;
}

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

void quitOnTerminationSignals()
{
    if (signalPipe[0] >= 0 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier
        = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        unsigned char byte = 0;
        while (::read(signalPipe[0], &byte, 1) == 1)
            if (endingSignal == 0)
                endingSignal = byte;
        // Every loop, the modal ones as well, so the window's own end runs.
        QCoreApplication::exit(0);
    });
    struct sigaction action
    {
    };
    action.sa_handler = onTerminationSignal;
    // Each of them blocked while the handler runs, so it runs once whatever comes together.
    sigemptyset(&action.sa_mask);
    for (const int signal : terminationSignals)
        sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < terminationSignals.size(); ++i) {
        // A signal ignored from the start stays ignored ("nohup", a shell's background job).
        struct sigaction previous
        {
        };
        handled[i] = ::sigaction(terminationSignals[i], nullptr, &previous) == 0
            && previous.sa_handler != SIG_IGN;
        if (handled[i])
            ::sigaction(terminationSignals[i], &action, nullptr);
    }
}

void endAsSignalled()
{
    const int signal = endingSignal;
    if (signal == 0)
        return;
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    // Not reached: the default action of each of these signals ends the program.
    std::_Exit(128 + signal);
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
