#include "app/Startup.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace startup {

namespace {

struct HeldMessage
{
    QtMsgType type;
    QString text;
    QByteArray category, file, function;
    int line;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> heldMessages;
QByteArray failureLine;

// `"value"`, or a note that the variable naming it is not set.
QByteArray quoted(const QByteArray &value, const char *variable)
{
    return value.isEmpty() ? QByteArray("(") + variable + " is not set)" : '"' + value + '"';
}

// What the platform plugin will try to reach, in words: "the display \":1\"".
QByteArray whatWasTried(int argc, char **argv)
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Qt's own choice for a Wayland session when nothing is named.
    if (platform.isEmpty() && qgetenv("XDG_SESSION_TYPE") == "wayland")
        platform = "wayland;xcb";
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            platform = argv[i + 1];
    QByteArray display = qgetenv("DISPLAY");
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0)
            display = argv[i + 1];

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

void holdOrFail(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        // Qt cannot go on without a platform; end here, quietly, without a core.
        std::fputs(failureLine.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.append(
        { type, text, context.category, context.file, context.function, context.line });
}

} // namespace

void ignoreFileSizeLimit()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

void reportUnreachableWindowing(int argc, char **argv)
{
    const char *slash = argc > 0 && argv[0] ? std::strrchr(argv[0], '/') : nullptr;
    const QByteArray program = slash ? slash + 1 : (argc > 0 && argv[0] ? argv[0] : "lumivane");
    failureLine = program + ": cannot connect to " + whatWasTried(argc, argv) + '\n';
    previousHandler = qInstallMessageHandler(holdOrFail);
}

void windowingReached()
{
    qInstallMessageHandler(previousHandler);
    const QList<HeldMessage> messages = std::exchange(heldMessages, {});
    for (const HeldMessage &m : messages) {
        const QMessageLogContext context(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                         m.function.isEmpty() ? nullptr : m.function.constData(),
                                         m.category.isEmpty() ? nullptr : m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
}

} // namespace startup
