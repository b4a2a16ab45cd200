// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include "app/AppIdentity.h"
#include "app/ChoiceWords.h"
#include "stylegen/StyleCode.h"
#include "toolkit/ColorText.h"
#include "toolkit/Colors.h"
#include "toolkit/Product.h"
#include "toolkit/TextFile.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace app {

namespace {

// Every message takes the name from the product constant instead of argv[0], so the text is the
// same for a renamed executable.
QString programName()
{
    return QString::fromLatin1(toolkit::programName);
}

// How much of a value from outside an error line echoes: enough to recognise it, and the line
// stays one line even for a value of a hundred kilobytes.
constexpr std::size_t shownLength = 60;

// A value from outside, as it may stand in a one-line message.
QString shown(const QString &text)
{
    return QString::fromStdString(toolkit::readableTextCut(text.toStdString(), shownLength));
}

// Puts back the dashes the parser strips, by the name's length: "h" becomes "-h" and "type"
// becomes "--type".
QString optionAsTyped(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The value a word names, compared as the command line always has: in either case.
template<typename T, std::size_t N>
std::optional<T> valueNamed(const std::array<ChoiceWord<T>, N> &words, const QString &text)
{
    // Only words count here: --type=1 is refused, although the choice file's reader would take the
    // number 1 for flat.
    for (const ChoiceWord<T> &w : words)
        if (text.compare(QLatin1StringView(w.word.data(), qsizetype(w.word.size())),
                         Qt::CaseInsensitive)
            == 0)
            return w.value;
    return std::nullopt;
}

// Ties an option to the StyleChoice member it sets, so parseCommandLine reads all these colours in
// one loop and a further colour needs just another row in its array.
struct ColorOption
{
    QCommandLineOption option;
    TColor stylegen::StyleChoice::*field;
};

// Qt's own options for a GUI program (the platform, the X display, the style and the like):
// they are QApplication's to take, so they open the window as they always have. The one list of
// them; the start-up reads what they say from CommandLine::qtOptions.
struct QtOption
{
    // Without dashes, since withoutQtOptions strips one or two of them before it compares.
    const char *name;
    bool takesValue;
};
// The takesValue column decides whether the following argument is taken along. With a wrong true,
// an option would swallow one of ours; with a wrong false, its value would stay behind and be
// reported as an unexpected argument.
constexpr std::array<QtOption, 18> qtGuiOptions = { {
    { "platform", true },
    { "platformpluginpath", true },
    { "platformtheme", true },
    { "plugin", true },
    { "qwindowgeometry", true },
    { "qwindowicon", true },
    { "qwindowtitle", true },
    { "session", true },
    { "display", true },
    { "geometry", true },
    { "style", true },
    { "stylesheet", true },
    { "name", true },
    { "title", true },
    { "visual", true },
    { "reverse", false },
    { "widgetcount", false },
    { "sync", false },
} };

// Compares the whole name, case included, so abbreviations are not Qt options here. The pointer
// leads into the constant table and stays valid for the whole run; null means the name is not in
// it.
const QtOption *qtOptionNamed(const QString &name)
{
    for (const QtOption &option : qtGuiOptions)
        if (name == QLatin1String(option.name))
            return &option;
    return nullptr;
}

// Takes Qt's options out of the arguments into the command line's list; returns the rest.
QStringList withoutQtOptions(const QStringList &arguments, CommandLine &line)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // The program's name and words without a dash are kept; such a word may be the value of
        // one of our own options, as in "--type flat".
        if (i == 0 || !argument.startsWith(u'-')) {
            kept << argument;
            continue;
        }
        // After "--" nothing is an option any more, so the mark and all that follows go through
        // unread.
        if (argument == QStringLiteral("--")) {
            kept << arguments.mid(i);
            break;
        }
        // Qt's options may be written with one dash or two, so "-style" and "--style" both give
        // "style".
        QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        const qsizetype equals = name.indexOf(u'=');
        const bool valueAttached = equals >= 0;
        QString value;
        if (valueAttached) {
            // The value is copied out before truncate cuts it off: "style=fusion" becomes value
            // "fusion" and name "style".
            value = name.mid(equals + 1);
            name.truncate(equals);
        }
        const QtOption *option = qtOptionNamed(name);
        if (option && option->takesValue) {
            // Moving i on takes the value out of the list together with its option: "-platform
            // offscreen" is recorded as one pair and neither word is kept. A last option with no
            // value after it is recorded with an empty one.
            if (!valueAttached && i + 1 < arguments.size())
                value = arguments[++i];
            line.qtOptions.append({ name, value });
            continue;
        }
        // A switch with a value attached, such as "--sync=1", is not taken here. It stays in the
        // list, and formError then reports it as unknown.
        if (option && !valueAttached) {
            line.qtOptions.append({ name, QString() });
            continue;
        }
        kept << argument;
    }
    return kept;
}

// Starts from a fresh CommandLine, so whatever was parsed before the fault is dropped. Both texts
// go into one arg call, which fills the places in a single pass; a "%1" inside the user's own text
// is therefore not replaced.
CommandLine failure(const QString &text)
{
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.message = QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n")
                         .arg(programName(), text);
    return result;
}

// An option may have several names, so "h" and "help" lead to the same one. The list does not own
// the options; they have to outlive it.
const QCommandLineOption *optionNamed(const QList<const QCommandLineOption *> &options,
                                      const QString &name)
{
    for (const QCommandLineOption *option : options)
        if (option->names().contains(name))
            return option;
    return nullptr;
}

// What is wrong with the options' form (unknown, a value missing or one too many), in our own
// words, before the parser sees them.
std::optional<QString> formError(const QStringList &arguments,
                                 const QList<const QCommandLineOption *> &options)
{
    // Index 0 is the program's name and is not checked.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QStringLiteral("--"))
            break;
        // A lone "-" counts as an argument and not as an option; it is left for the check of
        // positional arguments.
        if (!argument.startsWith(u'-') || argument.size() == 1)
            continue;
        if (!argument.startsWith(QStringLiteral("--"))) {
            // Single letters, which may stand together ("-hv"); none of ours takes a value.
            for (const QChar letter : argument.mid(1)) {
                // Each letter is looked up by itself: in "-hx" the h is found and the x is
                // reported as "unknown option -x".
                const QCommandLineOption *option = optionNamed(options, QString(letter));
                if (!option)
                    return QStringLiteral("unknown option -%1").arg(shown(QString(letter)));
            }
            continue;
        }
        // Only the part before "=" is the name, so "--type=flat" is looked up as "type".
        QString name = argument.mid(2);
        const qsizetype equals = name.indexOf(u'=');
        if (equals >= 0)
            name.truncate(equals);
        const QCommandLineOption *option = optionNamed(options, name);
        if (!option)
            return QStringLiteral("unknown option --%1").arg(shown(name));
        // The value name given when the option was made is what marks it as taking a value.
        const bool takesValue = !option->valueName().isEmpty();
        // The increment does two jobs: it finds out whether a further argument exists and steps
        // over it, so that a value is not checked as an option. It runs only for an option that
        // takes a value and has no "=" part. Thus "--type" at the end fails, while in "--type
        // flat" the loop goes on after "flat".
        if (takesValue && equals < 0 && ++i >= arguments.size())
            return QStringLiteral("--%1 needs a value").arg(name);
        if (!takesValue && equals >= 0)
            return QStringLiteral("--%1 takes no value").arg(name);
    }
    return std::nullopt;
}

// The options are registered without descriptions and the parser's own help is not used, so this
// text has to be changed by hand together with the options, their defaults and the exit codes.
QString helpText()
{
    // Laid out as GNU programs lay theirs out, so help2man makes a manual page of it. In parts,
    // each translated whole; the option names and the words in capitals stay as they are.
    return QCoreApplication::translate("CommandLine",
                                       "Usage: %1 [QT-OPTION]...\n"
                                       "  or:  %1 --print [OPTION]...\n"
                                       "  or:  %1 --help | --version\n"
                                       "Write coloured scroll bar styles for web pages.\n")
               .arg(programName())
        + QLatin1Char('\n')
        + QCoreApplication::translate(
              "CommandLine",
              "Without options, or with only Qt's own options for graphical programs (such\n"
              "as -platform, -display or -style), opens the window of %1.\n")
              .arg(QString::fromLatin1(toolkit::productTitle))
        + QLatin1Char('\n')
        + QCoreApplication::translate(
               "CommandLine",
               "      --print               write the style text to standard output (CR LF\n"
               "                              line ends) and exit; opens no window and needs\n"
               "                              no display\n"
               "      --type=TYPE           scroll bar look: basic (the default), flat or\n"
               "                              shadow\n"
               "      --scrollbar=COLOR     scrollbar colour (default: the button face colour)\n"
               "      --arrow=COLOR         arrow colour (default: black)\n"
               "      --border=COLOR        border colour (default: the button shadow colour)\n"
               "      --background=COLOR    background colour: the track, with --modern\n"
               "                              (default: the scroll bar colour)\n")
        + QCoreApplication::translate(
               "CommandLine",
               "      --modern              add the rules today's browsers apply, as the\n"
               "                              \"Modern CSS\" box does: the scrollbar colour on\n"
               "                              the background colour\n"
               "      --classic             with --modern, as the \"Classic 3-D\" box does:\n"
               "                              the classic 3-D bar in the chosen colours for\n"
               "                              browsers with ::-webkit-scrollbar, the two\n"
               "                              colours for the others\n"
               "      --width=WIDTH         with --modern: the bar's width, auto (the\n"
               "                              default), thin or none (hidden, still scrolls)\n"
               "      --radius=N            with --modern, not --classic: the thumb's corner\n"
               "                              radius in pixels, 0 (the default) to 8\n"
               "      --hover=COLOR         with --modern: the thumb's colour under the pointer\n"
               "                              (and the buttons', with --classic); by default\n"
               "                              the browser's own\n"
               "      --pressed=COLOR       with --modern: the same while held\n"
               "                              (a radius, hover or pressed colour leaves\n"
               "                              scrollbar-color to Firefox alone, so that\n"
               "                              Chromium, Edge and Safari draw the\n"
               "                              ::-webkit-scrollbar bar that carries it)\n"
               "      --scope=SCOPE         with --modern: what the rules style: html (the\n"
               "                              page's own bars and, as elements inherit the\n"
               "                              colours, every scrolling element in it; the\n"
               "                              default), viewport (the page's own bars only),\n"
               "                              all (every scrolling element) or .CLASS (the\n"
               "                              elements of that class)\n"
               "      --contrast            with --modern: also write the WCAG contrast ratio\n"
               "                              of the scrollbar colour on the background colour\n"
               "                              (and of --hover and --pressed) to standard\n"
               "                              error; exit with 3 when one is below 3:1\n")
        + QCoreApplication::translate(
               "CommandLine",
               "      --palette=PALETTE     where the default colours come from: desktop (the\n"
               "                              palette a window gets on this desktop, as the\n"
               "                              window; the default) or classic (the classic\n"
               "                              Windows colours, the same everywhere)\n"
               "  -h, --help                display this help and exit\n"
               "  -v, --version             output version information and exit\n")
        + QLatin1Char('\n')
        + QCoreApplication::translate(
               "CommandLine",
               "COLOR is #RRGGBB, RRGGBB or #RGB, in hexadecimal digits of either case.\n")
        + QLatin1Char('\n')
        + QCoreApplication::translate(
               "CommandLine",
               "Exit status:\n"
               " 0  if OK,\n"
               " 1  if the output could not be written or the window could not start,\n"
               " 2  if an option or a value is wrong,\n"
               " 3  if --contrast found a ratio below 3:1 (the text is still written).\n");
}

// One arg call fills all four places at once, so a percent sign in an inserted text cannot be
// taken for a place.
QString versionText()
{
    return QStringLiteral("%1 (%2) %3\n"
                          "%4\n"
                          "License MIT: <https://opensource.org/license/mit>\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n")
        .arg(programName(), QString::fromLatin1(toolkit::productTitle),
             QString::fromLatin1(toolkit::productVersion),
             QString::fromLatin1(toolkit::productCopyright));
}

} // namespace

QString CommandLine::qtOption(const QString &name) const
{
    // Searched from the back because a repeated option's last value counts: after "-style a -style
    // b" the answer is "b". An option that was not given and one with an empty value both yield an
    // empty string.
    for (auto option = qtOptions.crbegin(); option != qtOptions.crend(); ++option)
        if (option->first == name)
            return option->second;
    return {};
}

QStringList argumentsAsText(int argc, char *argv[])
{
    QStringList arguments;
    // Ends at argc or at the first null pointer, whichever comes first, so an empty argument
    // vector gives an empty list.
    for (int i = 0; i < argc && argv[i]; ++i)
        arguments << QString::fromStdString(toolkit::readableFileName(argv[i]));
    return arguments;
}

// Works in a fixed order: Qt's options are taken out, the form is checked, the parser runs, help
// and version are answered, and only then are the values read. The first fault ends it with a
// failure. Nothing is printed here; answerCommandLine acts on the result.
CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList { QStringLiteral("h"), QStringLiteral("help") });
    const QCommandLineOption version(
        QStringList { QStringLiteral("v"), QStringLiteral("version") });
    const QCommandLineOption print(QStringLiteral("print"));
    // The third argument, the value name, makes this an option with a value, for the parser and
    // for formError alike. The description is left empty, as helpText holds the wording.
    const QCommandLineOption type(QStringLiteral("type"), QString(), QStringLiteral("type"));
    const QCommandLineOption modern(QStringLiteral("modern"));
    const QCommandLineOption classic(QStringLiteral("classic"));
    const QCommandLineOption palette(QStringLiteral("palette"), QString(),
                                     QStringLiteral("palette"));
    const QCommandLineOption width(QStringLiteral("width"), QString(), QStringLiteral("width"));
    const QCommandLineOption radius(QStringLiteral("radius"), QString(), QStringLiteral("n"));
    const QCommandLineOption hover(QStringLiteral("hover"), QString(), QStringLiteral("color"));
    const QCommandLineOption pressed(QStringLiteral("pressed"), QString(), QStringLiteral("color"));
    const QCommandLineOption scope(QStringLiteral("scope"), QString(), QStringLiteral("scope"));
    const QCommandLineOption contrast(QStringLiteral("contrast"));
    // The options of the modern rules, which --modern needs, as the window's "Options..." does.
    const std::array<const QCommandLineOption *, 6> modernOptions
        = { &width, &radius, &hover, &pressed, &scope, &contrast };
    const std::array<ColorOption, 4> colors = {
        ColorOption { { QStringLiteral("scrollbar"), QString(), QStringLiteral("color") },
                      &stylegen::StyleChoice::scrollbar },
        ColorOption { { QStringLiteral("arrow"), QString(), QStringLiteral("color") },
                      &stylegen::StyleChoice::arrow },
        ColorOption { { QStringLiteral("border"), QString(), QStringLiteral("color") },
                      &stylegen::StyleChoice::border },
        ColorOption { { QStringLiteral("background"), QString(), QStringLiteral("color") },
                      &stylegen::StyleChoice::background },
    };
    // The one list that both the parser and formError work from, so an option missing here is
    // unknown to both. It holds pointers to this function's local options and must not leave the
    // function.
    QList<const QCommandLineOption *> options
        = { &help, &version, &print, &type, &modern, &classic, &palette };
    for (const QCommandLineOption *option : modernOptions)
        options << option;
    for (const ColorOption &color : colors)
        options << &color.option;
    for (const QCommandLineOption *option : options)
        parser.addOption(*option);

    CommandLine result;
    // Also fills result.qtOptions, so the Qt options travel with the result when the window is to
    // be opened.
    const QStringList ours = withoutQtOptions(arguments, result);
    if (const auto error = formError(ours, options))
        return failure(*error);
    // formError has already refused the usual mistakes in our own words; the parser's text is
    // shown only for what it still objects to.
    if (!parser.parse(ours))
        return failure(shown(parser.errorText()));
    // Help comes before version and before the remaining checks, so "--help --version extra"
    // prints the help. A mistake in form is found earlier still: "--help --bogus" is an error.
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::Help;
        result.message = helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        result.message = versionText();
        return result;
    }
    // The program takes no positional arguments, so the first one is enough to fail on.
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return failure(QStringLiteral("unexpected argument '%1'").arg(shown(extra.first())));

    // The loop returns in its first round and so names only the first option: "--type flat
    // --modern" gives "--type works only with --print". With no option set it does not run at all,
    // and the result goes back with its action left at the default.
    if (!parser.isSet(print)) {
        // Any option here belongs to --print; the window takes none.
        for (const QString &name : parser.optionNames())
            return failure(QStringLiteral("%1 works only with --print").arg(optionAsTyped(name)));
        return result;
    }

    result.action = CommandLine::Action::Print;
    result.print.modern = parser.isSet(modern);
    // As in the window, where the box is enabled only while "Modern CSS" is checked.
    if (parser.isSet(classic) && !result.print.modern)
        return failure(QStringLiteral("--classic works only with --modern"));
    result.print.classic = parser.isSet(classic);
    // Checked before any value is read, so "--width=wrong" without --modern complains about the
    // missing --modern and not about the width.
    for (const QCommandLineOption *option : modernOptions)
        if (parser.isSet(*option) && !result.print.modern)
            return failure(
                QStringLiteral("--%1 works only with --modern").arg(option->names().first()));
    // As in the window, where the radius is disabled while "Classic 3-D" is checked.
    if (parser.isSet(radius) && result.print.classic)
        return failure(QStringLiteral("--radius works only without --classic, whose thumb is "
                                      "square"));
    // A reference into the result: what is set through it below is already in result.print.
    stylegen::ModernOptions &modernChoice = result.print.options;
    if (parser.isSet(width)) {
        const QString value = parser.value(width);
        const auto found = valueNamed(widthWords, value);
        if (!found)
            return failure(QStringLiteral("--width: unknown width '%1' (auto, thin or none)")
                               .arg(shown(value)));
        modernChoice.width = *found;
    }
    if (parser.isSet(radius)) {
        const QString value = parser.value(radius);
        // Digits alone: QString::toInt would take "+3" and " 3" too.
        const bool digits = !value.isEmpty() && value.size() <= 2
            && std::all_of(value.begin(), value.end(),
                           [](QChar c) { return c.isDigit() && c.unicode() < 128; });
        // At most two digits reach toInt, so it cannot overflow. Anything else becomes -1 and
        // shares the range error below: "08" gives 8 and passes, "12" is above the limit of 8, and
        // "+3" gives -1.
        const int pixels = digits ? value.toInt() : -1;
        if (pixels < 0 || pixels > stylegen::maxThumbRadius)
            return failure(QStringLiteral("--radius: not a radius '%1' (0 to %2 pixels)")
                               .arg(shown(value))
                               .arg(stylegen::maxThumbRadius));
        modernChoice.thumbRadius = pixels;
    }
    if (parser.isSet(scope)) {
        const QString value = parser.value(scope);
        // The fixed words are tried first, then the class form: ".pane" gives the class scope with
        // the name "pane", without its dot. "pane" alone is neither and is refused.
        if (const auto named = valueNamed(scopeWords, value)) {
            modernChoice.scope = *named;
        } else if (value.startsWith(QChar::fromLatin1(classScopeMark))
                   && stylegen::isCssIdentifier(value.mid(1).toStdString())) {
            modernChoice.scope = stylegen::Scope::Class;
            modernChoice.className = value.mid(1).toStdString();
        } else {
            return failure(
                QStringLiteral("--scope: unknown scope '%1' (html, viewport, all or .CLASS, "
                               "a class name of letters, digits, '-' and '_')")
                    .arg(shown(value)));
        }
    }
    // Only noted here; the ratios are worked out after the style text has been written.
    result.contrast = parser.isSet(contrast);
    if (parser.isSet(type)) {
        const QString value = parser.value(type);
        const auto index = valueNamed(typeWords, value);
        if (!index)
            return failure(QStringLiteral("--type: unknown type '%1' (basic, flat or shadow)")
                               .arg(shown(value)));
        // Without --type this assignment is skipped and the choice keeps its default type.
        result.print.typeIndex = *index;
    }
    if (parser.isSet(palette)) {
        const QString value = parser.value(palette);
        // Only "classic" changes the field. "desktop" is the default, so it passes the second test
        // with nothing to set.
        if (value.compare(QStringLiteral("classic"), Qt::CaseInsensitive) == 0)
            result.palette = CommandLine::Palette::Classic;
        else if (value.compare(QStringLiteral("desktop"), Qt::CaseInsensitive) != 0)
            return failure(QStringLiteral("--palette: unknown palette '%1' (desktop or classic)")
                               .arg(shown(value)));
    }
    for (const ColorOption &color : colors) {
        // An option that was not given leaves the choice's default colour in place.
        if (!parser.isSet(color.option))
            continue;
        const QString value = parser.value(color.option);
        const auto parsed = toolkit::parseColorText(value);
        if (!parsed)
            return failure(QStringLiteral("--%1: not a colour '%2' (#RRGGBB, RRGGBB or #RGB)")
                               .arg(color.option.names().first(), shown(value)));
        // The member pointer from the table selects the field: for the row of "arrow" this assigns
        // result.print.arrow.
        result.print.*color.field = *parsed;
    }
    // A second loop, because these two fields belong to ModernOptions and not to StyleChoice. Left
    // unset they hold no colour, and the browser's own is used.
    for (auto [option, field] : { std::pair { &hover, &stylegen::ModernOptions::hover },
                                  std::pair { &pressed, &stylegen::ModernOptions::pressed } }) {
        if (!parser.isSet(*option))
            continue;
        const QString value = parser.value(*option);
        const auto parsed = toolkit::parseColorText(value);
        if (!parsed)
            return failure(QStringLiteral("--%1: not a colour '%2' (#RRGGBB, RRGGBB or #RGB)")
                               .arg(option->names().first(), shown(value)));
        modernChoice.*field = *parsed;
    }
    return result;
}

namespace {

// Writes all of the bytes; 0, or the errno of the write that failed.
int writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than offered, to a pipe for example. If 4 of 10 bytes go
        // out, the next round offers the remaining 6 from offset 4.
        const ssize_t written
            = ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        // A signal interrupted the call before anything was written, so the same bytes are offered
        // again.
        if (written < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno and makes no progress; it is reported as EIO, as the loop
        // would otherwise never end.
        if (written <= 0)
            return written < 0 ? errno : EIO;
        done += written;
    }
    return 0;
}

// Writes to standard output; when that fails, says so in one line and gives exit code 1.
int writeOutput(const QByteArray &bytes, const char *what)
{
    // Goes straight to the descriptor, past any stdio buffer, so a full disk or a closed pipe
    // shows here and can still change the exit code.
    const int error = writeAll(STDOUT_FILENO, bytes);
    if (error == 0)
        return 0;
    // strerror answers in the locale's encoding, hence fromLocal8Bit.
    const QString line = QStringLiteral("%1: cannot write %2: %3\n")
                             .arg(programName(), QLatin1String(what),
                                  QString::fromLocal8Bit(std::strerror(error)));
    writeAll(STDERR_FILENO, line.toUtf8());
    return 1;
}

// Tells whether something is listening on a Unix stream socket by connecting to it and hanging up
// at once; no data is sent. An abstract name is one that Linux keeps outside the file system,
// marked by a zero byte in front.
bool connectsTo(const QByteArray &path, bool abstractName)
{
    // Zeroed as a whole, which supplies both the terminator after a path and the zero byte before
    // an abstract name.
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstractName ? 1 : 0;
    const auto size = static_cast<std::size_t>(path.size());
    // Keeps the memcpy within sun_path, one byte spared. With Linux's 108 bytes a path may have
    // 107 and an abstract name 106, because the leading zero takes one more.
    if (path.isEmpty() || offset + size + 1 > sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + offset, path.constData(), size);
    // The kernel compares abstract names over the exact length given, so no terminator may be
    // counted there, while a path includes its own. For "/tmp/.X11-unix/X0", 17 bytes, both forms
    // come to 18: the leading zero plus 17, or 17 plus the terminator.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + size
                                               + (abstractName ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // The answer is kept before the descriptor is closed, which happens whether or not the
    // connection came about.
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0;
    ::close(fd);
    return connected;
}

// Whether a desktop platform theme could open its display: a Wayland socket or a local X server
// answers. A remote X display is taken on trust.
bool displayReachable()
{
    if (const QByteArray wayland = qgetenv("WAYLAND_DISPLAY"); !wayland.isEmpty()) {
        // A value with a leading slash is the socket's full path; any other is a name within the
        // runtime directory: "wayland-0" under "/run/user/1000" gives "/run/user/1000/wayland-0".
        const QByteArray path
            = wayland.startsWith('/') ? wayland : qgetenv("XDG_RUNTIME_DIR") + '/' + wayland;
        // No answer here is not final: the X display is still tried below.
        if (connectsTo(path, false))
            return true;
    }
    const QByteArray display = qgetenv("DISPLAY");
    // The last colon, since the host part may contain colons itself. An unset DISPLAY has none and
    // ends as unreachable.
    const qsizetype colon = display.lastIndexOf(':');
    if (colon < 0)
        return false;
    const QByteArray host = display.left(colon);
    // An empty host and "unix" both mean the local server, which the socket check below covers;
    // any other host counts as reachable without a connection being tried.
    if (!host.isEmpty() && host != "unix")
        return true;
    // The part after the dot is the screen and not part of the socket's name: ":0.1" leads to
    // display 0 and the socket "X0".
    QByteArray number = display.mid(colon + 1);
    if (const qsizetype dot = number.indexOf('.'); dot >= 0)
        number.truncate(dot);
    const QByteArray socket = "/tmp/.X11-unix/X" + number;
    // An X server may listen on the abstract name, on the file or on both, so one answer is
    // enough.
    return connectsTo(socket, true) || connectsTo(socket, false);
}

// The ratios --contrast asks for, one line each on standard error, after the text; 3 when one is
// below 3:1, 1 when the lines could not be written (the ratio they report is then lost, and
// there is nowhere left to say so). Colours resolved as the text resolves them.
int writeContrast(const stylegen::StyleChoice &choice, const SystemPalette &palette)
{
    QString lines;
    bool below = false;
    // Adds one line to the text and remembers a ratio below the minimum. Each colour is measured
    // against the background colour, which is the track.
    const auto check = [&](const char *what, TColor colour) {
        const double ratio = stylegen::contrastRatio(colour, choice.background, palette);
        // Once set it stays set, so a later colour with enough contrast does not hide an earlier
        // one without.
        below = below || stylegen::belowContrastMinimum(ratio);
        // "thumb #EFEFEF on track #C7C7C7: Contrast 1.47:1, below 3:1"
        lines += QStringLiteral("%1 %2 on track %3: %4%5\n")
                     .arg(QLatin1String(what),
                          QString::fromStdString(stylegen::ColorToHTML(colour, palette)),
                          QString::fromStdString(stylegen::ColorToHTML(choice.background, palette)),
                          QString::fromStdString(stylegen::contrastText(ratio)),
                          stylegen::belowContrastMinimum(ratio) ? QStringLiteral(", below 3:1")
                                                                : QString());
    };
    check("thumb", choice.scrollbar);
    // Unset state colours are the browser's own, so there is no ratio to work out for them.
    if (choice.options.hover)
        check("hover", *choice.options.hover);
    if (choice.options.pressed)
        check("pressed", *choice.options.pressed);
    // All lines are collected first and written together; a failure here takes precedence over the
    // exit code 3.
    if (writeAll(STDERR_FILENO, lines.toUtf8()) != 0)
        return 1;
    return below ? 3 : 0;
}

// The palette is resolved once, so the text and the ratios read the same colours.
int writeChoice(const stylegen::StyleChoice &choice, const SystemPalette &palette, bool contrast)
{
    // When the text could not be written, its exit code is returned at once and no ratios follow.
    if (const int written = writeOutput(
            QByteArray::fromStdString(stylegen::styleText(choice, palette)), "the style text");
        written != 0)
        return written;
    return contrast ? writeContrast(choice, palette) : 0;
}

int writeStyleText(const stylegen::StyleChoice &choice, CommandLine::Palette palette, bool contrast,
                   char *programPath)
{
    // Returns before any QApplication is made: the classic colours are fixed and need neither a
    // platform plugin nor a look at the display.
    if (palette == CommandLine::Palette::Classic)
        return writeChoice(choice, SystemPalette::classic(), contrast);
    // The start colours are system colours: they take the palette a window of this program
    // gets. The offscreen platform gives that palette without a display; a desktop theme plugin
    // (GTK's) reads the desktop's colours through the display, and ends the program where there
    // is none, so without a display the theme is Qt's own.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME") && !displayReachable())
        qunsetenv("QT_QPA_PLATFORMTHEME");
    // Writable arrays because QApplication takes its arguments as non-const char pointers.
    char platformOption[] = "-platform";
    char platformName[] = "offscreen";
    // Ends with a null pointer as argv does, which count leaves out. QApplication keeps referring
    // to count and to this array, so both are declared before it and outlive it.
    std::array<char *, 4> arguments = { programPath, platformOption, platformName, nullptr };
    int count = 3;
    QApplication application(count, arguments.data());
    // Must follow the QApplication: the desktop file name is set only when a GUI application
    // object exists.
    setApplicationIdentity();
    // Asked for while the application object is alive, since the palette to match is the one its
    // windows would get.
    return writeChoice(choice, toolkit::desktopPalette(), contrast);
}

} // namespace

// Carries out what parseCommandLine decided and returns the exit code. StartWindow writes nothing
// and gives 0, just as a successful answer does, so the caller has to look at the action to know
// whether a window is still to be opened.
int answerCommandLine(const CommandLine &line, char *programPath)
{
    switch (line.action) {
    case CommandLine::Action::StartWindow:
        break;
    case CommandLine::Action::Help:
        return writeOutput(line.message.toUtf8(), "the help text");
    case CommandLine::Action::Version:
        return writeOutput(line.message.toUtf8(), "the version");
    case CommandLine::Action::Error:
        // The result is ignored: if standard error takes nothing, there is no other place for the
        // message, and the exit code 2 still tells.
        writeAll(STDERR_FILENO, line.message.toUtf8());
        return 2;
    case CommandLine::Action::Print:
        return writeStyleText(line.print, line.palette, line.contrast, programPath);
    }
    return 0;
}

} // namespace app
