#include "app/CommandLine.h"

#include "app/AppIdentity.h"
#include "stylegen/StyleCode.h"
#include "toolkit/ColorText.h"
#include "toolkit/Product.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace app {

namespace {

const QString programName = QStringLiteral("lumivane");

QString errorLine(const QString &text)
{
    return programName + QStringLiteral(": ") + text + QLatin1Char('\n');
}

QString optionAsTyped(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

std::optional<std::int32_t> typeIndexOf(const QString &name)
{
    static const std::array<QString, 3> names
        = { QStringLiteral("basic"), QStringLiteral("flat"), QStringLiteral("shadow") };
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name.compare(names[i], Qt::CaseInsensitive) == 0)
            return static_cast<std::int32_t>(i);
    return std::nullopt;
}

struct ColorOption
{
    QCommandLineOption option;
    TColor stylegen::StyleChoice::*field;
};

// Qt's own options for a GUI program (the platform, the X display, the style and the like):
// they are QApplication's to take, so they open the window as they always have.
QStringList withoutQtOptions(const QStringList &arguments)
{
    static const QStringList withValue
        = { "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
            "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
            "style",       "stylesheet",         "name",          "title",   "visual" };
    static const QStringList flags = { "reverse", "widgetcount", "sync" };
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (i == 0 || !argument.startsWith(u'-')) {
            kept << argument;
            continue;
        }
        if (argument == QStringLiteral("--")) {
            kept << arguments.mid(i);
            break;
        }
        QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        const qsizetype equals = name.indexOf(u'=');
        const bool valueAttached = equals >= 0;
        if (valueAttached)
            name.truncate(equals);
        if (withValue.contains(name)) {
            if (!valueAttached)
                ++i;
            continue;
        }
        if (flags.contains(name) && !valueAttached)
            continue;
        kept << argument;
    }
    return kept;
}

CommandLine failure(const QString &text)
{
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.message = errorLine(text);
    return result;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("%1: write coloured scroll bar styles for web pages.\n"
                       "Without options (or with Qt's own, such as -platform, -display or "
                       "-style), opens the window.")
            .arg(QString::fromLatin1(toolkit::productTitle)));
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") },
                                  QStringLiteral("Show these options and exit."));
    const QCommandLineOption version({ QStringLiteral("v"), QStringLiteral("version") },
                                     QStringLiteral("Show the name and version and exit."));
    const QCommandLineOption print(QStringLiteral("print"),
                                   QStringLiteral("Write the style text to standard output (CR LF "
                                                  "line ends) and exit; opens no window."));
    const QCommandLineOption type(
        QStringLiteral("type"), QStringLiteral("Scroll bar look: basic (default), flat or shadow."),
        QStringLiteral("type"));
    const QCommandLineOption modern(
        QStringLiteral("modern"),
        QStringLiteral("Add the rules today's browsers apply, as the \"Modern CSS\" box does: "
                       "the scrollbar colour on the background colour."));
    const std::array<ColorOption, 4> colors = {
        ColorOption { { QStringLiteral("scrollbar"),
                        QStringLiteral("Scrollbar colour: #RRGGBB, RRGGBB or #RGB."),
                        QStringLiteral("color") },
                      &stylegen::StyleChoice::scrollbar },
        ColorOption {
            { QStringLiteral("arrow"), QStringLiteral("Arrow colour."), QStringLiteral("color") },
            &stylegen::StyleChoice::arrow },
        ColorOption {
            { QStringLiteral("border"), QStringLiteral("Border colour."), QStringLiteral("color") },
            &stylegen::StyleChoice::border },
        ColorOption { { QStringLiteral("background"),
                        QStringLiteral("Background colour: the track, with --modern."),
                        QStringLiteral("color") },
                      &stylegen::StyleChoice::background },
    };
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(print);
    parser.addOption(type);
    parser.addOption(modern);
    for (const ColorOption &color : colors)
        parser.addOption(color.option);

    CommandLine result;
    if (!parser.parse(withoutQtOptions(arguments))) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return failure(QStringLiteral("unknown option %1").arg(optionAsTyped(unknown.first())));
        return failure(parser.errorText());
    }
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::Help;
        result.message = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        result.message
            = QStringLiteral("%1 %2\n").arg(QString::fromLatin1(toolkit::productTitle),
                                            QString::fromLatin1(toolkit::productVersion));
        return result;
    }
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return failure(QStringLiteral("unexpected argument '%1'").arg(extra.first()));

    if (!parser.isSet(print)) {
        // Any option here belongs to --print; the window takes none.
        for (const QString &name : parser.optionNames())
            return failure(QStringLiteral("%1 works only with --print").arg(optionAsTyped(name)));
        return result;
    }

    result.action = CommandLine::Action::Print;
    result.print.modern = parser.isSet(modern);
    if (parser.isSet(type)) {
        const QString value = parser.value(type);
        const auto index = typeIndexOf(value);
        if (!index)
            return failure(
                QStringLiteral("--type: unknown type '%1' (basic, flat or shadow)").arg(value));
        result.print.typeIndex = *index;
    }
    for (const ColorOption &color : colors) {
        if (!parser.isSet(color.option))
            continue;
        const QString value = parser.value(color.option);
        const auto parsed = toolkit::parseColorText(value);
        if (!parsed)
            return failure(QStringLiteral("--%1: not a colour '%2' (#RRGGBB, RRGGBB or #RGB)")
                               .arg(color.option.names().first(), value));
        result.print.*color.field = *parsed;
    }
    return result;
}

namespace {

void quietQtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Standard error carries only the program's own lines; Qt's notes about the session
    // (no runtime directory and the like) are dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

int writeStyleText(const stylegen::StyleChoice &choice, char *programPath)
{
    // The start colours are system colours: they take the palette a window of this program
    // gets. The offscreen platform gives that palette without a display.
    char platformOption[] = "-platform";
    char platformName[] = "offscreen";
    std::array<char *, 4> arguments = { programPath, platformOption, platformName, nullptr };
    int count = 3;
    QApplication application(count, arguments.data());
    setApplicationIdentity();

    const std::string text = stylegen::styleText(choice);
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()
        || std::fflush(stdout) != 0) {
        const int error = errno;
        std::fprintf(stderr, "%s",
                     qPrintable(errorLine(QStringLiteral("cannot write the style text: %1")
                                              .arg(QString::fromLocal8Bit(std::strerror(error))))));
        return 1;
    }
    return 0;
}

} // namespace

std::optional<int> runCommandLine(int argc, char *argv[])
{
    if (argc <= 1)
        return std::nullopt;
    const QtMessageHandler previous = qInstallMessageHandler(quietQtMessages);
    CommandLine request;
    {
        QCoreApplication core(argc, argv);
        setApplicationIdentity();
        request = parseCommandLine(QCoreApplication::arguments());
    }
    int exitCode = 0;
    switch (request.action) {
    case CommandLine::Action::StartWindow:
        qInstallMessageHandler(previous);
        return std::nullopt;
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        std::fputs(request.message.toLocal8Bit().constData(), stdout);
        exitCode = std::fflush(stdout) == 0 ? 0 : 1;
        break;
    case CommandLine::Action::Error:
        std::fputs(request.message.toLocal8Bit().constData(), stderr);
        exitCode = 2;
        break;
    case CommandLine::Action::Print:
        exitCode = writeStyleText(request.print, argv[0]);
        break;
    }
    qInstallMessageHandler(previous);
    return exitCode;
}

} // namespace app
