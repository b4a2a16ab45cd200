// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"
#include "app/LumivaneForm.h"
#include "colorpicker/ColorPickerButton.h"
#include "stylegen/StyleCode.h"
#include "toolkit/Colors.h"
#include "toolkit/Product.h"

#include "TestHelpers.h"

#include <QCheckBox>
#include <QComboBox>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <QRegularExpression>

#include <memory>

using testhelpers::child;
using toolkit::rgb;

// Tests a command-line program mostly from the outside: start() launches it as a child process in
// a controlled environment and hands back its exit code and both output streams as a Run. The
// tests compare these with literal messages or with text that the stylegen functions produce
// inside the test process; a few call the parser or build the window directly instead. A function
// ending in _data fills a table, and its namesake runs once per row, reading the row with QFETCH.
// init() gives each run a fresh temporary directory, without which start() cannot work. The
// declaration here lets ModernOptions travel through such a table as a column type.
Q_DECLARE_METATYPE(stylegen::ModernOptions)

// The program itself, run as a script would run it: no display, no platform chosen.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again before each of its data rows, so no
    // row sees files left by another.
    void init();
    // Called after each row, also when the row has failed.
    void cleanup();

    void startsWindowWithoutArguments();
    // Qt Test calls a _data function once, before init() runs for the first row. The member work
    // is null at that time, so a _data function must not use work, run() or runShell().
    void qtOptionsAreQtApplications_data();
    void qtOptionsAreQtApplications();
    void helpAndVersion_data();
    void helpAndVersion();
    void helpInTheUserLanguage_data();
    void helpInTheUserLanguage();
    void printMatchesGenerator_data();
    void printMatchesGenerator();
    void printStartColoursAsTheWindow_data();
    void printStartColoursAsTheWindow();
    void printAndWindowStartAlike();
    void printClassicPalette_data();
    void printClassicPalette();
    void printWithoutDisplayWhateverTheTheme_data();
    void printWithoutDisplayWhateverTheTheme();
    void badInput_data();
    void badInput();
    void unwritableOutput_data();
    void unwritableOutput();
    void closedStandardStreams_data();
    void closedStandardStreams();
    void manualAgreesWithHelp();
    void printModernOptions_data();
    void printModernOptions();
    void printContrast_data();
    void printContrast();

private:
    // What is left of a finished child process. A Run with its default values means that the child
    // did not start, crashed or ran out of time.
    struct Run
    {
        // -1 lies outside the 0 to 255 a process can return on Unix, and no row expects it, so a
        // child that failed to finish shows up as a wrong exit code.
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    // The environment is given as changes to the one start() builds, not as a full list:
    // NAME=value sets a variable, NAME alone removes it.
    Run run(const QStringList &arguments, const QString &outputFile = {},
            const QStringList &environment = {}) const;
    // Runs a shell script with the program as "$0": for closed descriptors and raw bytes.
    Run runShell(const QString &script, const QStringList &environment = {}) const;
    // The common end of run() and runShell(). It blocks until the child is done, and needs work to
    // be set.
    Run start(const QString &program, const QStringList &arguments, const QString &outputFile,
              const QStringList &environment) const;

    // Serves as home, cache location and working directory of the child, and as the directory
    // passed to the windows built here. Deleting the object deletes the directory and what is in
    // it.
    std::unique_ptr<QTemporaryDir> work;
};

void TestCommandLine::init()
{
    // Assigning the new object also frees an older one, should it still be there.
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(work->isValid());
}

void TestCommandLine::cleanup()
{
    // Removes the directory now rather than when the next row starts or the test object goes away.
    work.reset();
}

TestCommandLine::Run TestCommandLine::run(const QStringList &arguments, const QString &outputFile,
                                          const QStringList &environment) const
{
    // QStringLiteral accepts only a string literal, so the build has to define LUMIVANE_PROGRAM
    // with its quotes.
    return start(QStringLiteral(LUMIVANE_PROGRAM), arguments, outputFile, environment);
}

TestCommandLine::Run TestCommandLine::runShell(const QString &script,
                                               const QStringList &environment) const
{
    // With "sh -c script name", the shell takes the first argument after the script as $0, so a
    // script can name the program without its path being pasted into the text. Scripts quote "$0"
    // in case that path holds blanks, and use exec so that the program replaces the shell and its
    // own exit status comes back.
    return start(QStringLiteral("/bin/sh"),
                 { QStringLiteral("-c"), script, QStringLiteral(LUMIVANE_PROGRAM) }, {},
                 environment);
}

// environment: NAME=value to add, or NAME alone to remove.
TestCommandLine::Run TestCommandLine::start(const QString &program, const QStringList &arguments,
                                            const QString &outputFile,
                                            const QStringList &environment) const
{
    // Starting from the inherited environment keeps what the program needs to run at all, such as
    // PATH or library paths. The variables that would choose a display, a platform or a theme are
    // taken out first, and the caller's settings are applied last. In the other order a row asking
    // for QT_QPA_PLATFORMTHEME=gtk3 would lose it again.
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const char *name :
         { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME" })
        variables.remove(QString::fromLatin1(name));
    // An empty home and cache, so that what the user of the test machine keeps there does not
    // influence the result.
    variables.insert(QStringLiteral("HOME"), work->path());
    variables.insert(QStringLiteral("XDG_CACHE_HOME"), work->filePath(QStringLiteral("cache")));
    // Settings are applied in list order, so a later one wins: "LC_ALL" followed by "LC_ALL=C"
    // ends with the variable set to C.
    for (const QString &setting : environment) {
        // Only the first '=' separates, so a value may hold more of them. "LC_ALL=C" gives
        // position 6, the name "LC_ALL" and the value "C"; "LANG" gives -1 and is removed. "NAME="
        // sets an empty value, which is not the same as removing the variable.
        const qsizetype equals = setting.indexOf(u'=');
        if (equals < 0)
            variables.remove(setting);
        else
            variables.insert(setting.left(equals), setting.mid(equals + 1));
    }
    QProcess process;
    process.setProcessEnvironment(variables);
    // Relative paths in the child's environment, such as XDG_RUNTIME_DIR=., are resolved against
    // this directory.
    process.setWorkingDirectory(work->path());
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(program, arguments);
    Run result;
    // waitForFinished() is false when the program could not be started or is still running after
    // 60 seconds; in the second case the destructor of process kills it on return. After a crash
    // exitCode() has no meaning, hence the check of the exit status. In all these cases the caller
    // gets exit code -1 and empty output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    // waitForFinished() has gone on reading both pipes into QProcess's buffers, so even long
    // output cannot block the child, and it is complete here.
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

void TestCommandLine::startsWindowWithoutArguments()
{
    // Built like the arguments of main(): writable characters and a null pointer after the last
    // entry, which the count of 1 leaves out.
    char name[] = "lumivane";
    char *argv[] = { name, nullptr };
    QCOMPARE(app::parseCommandLine(app::argumentsAsText(1, argv)).action,
             app::CommandLine::Action::StartWindow);

    // "--" only ends the options. With nothing after it the command line asks for nothing, the
    // same as no arguments at all.
    const app::CommandLine separatorOnly
        = app::parseCommandLine({ QStringLiteral("lumivane"), QStringLiteral("--") });
    QCOMPARE(separatorOnly.action, app::CommandLine::Action::StartWindow);
}

// The platform and display columns hold what qtOption() must return; empty stands for an option
// that was not given.
void TestCommandLine::qtOptionsAreQtApplications_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("print");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");

    QTest::newRow("-platform") << QStringList { "-platform", "xcb" } << false << "xcb"
                               << "";
    // The offscreen row checks that two dashes and a value after '=' mean the same as the form
    // with one dash and a separate value.
    QTest::newRow("--platform=") << QStringList { "--platform=offscreen" } << false << "offscreen"
                                 << "";
    QTest::newRow("X11 options") << QStringList { "-display", ":7", "-geometry", "400x300" }
                                 << false << ""
                                 << ":7";
    // One and two dashes name the same option, so they count as repeats of each other: ":8"
    // replaces ":7" and "b" replaces "a".
    QTest::newRow("the last of a repeated one")
        << QStringList { "-display", ":7", "--display", ":8", "-platform", "a", "-platform", "b" }
        << false << "b"
        << ":8";
    // -style and -session take the next argument as their value while -reverse takes none. Were
    // this mixed up, "fusion" or "abc_123" would be left over as a stray argument and refused.
    QTest::newRow("style, direction, session")
        << QStringList { "-style", "fusion", "-reverse", "-session", "abc_123" } << false << ""
        << "";
    // Qt's options may stand beside the program's own: the action becomes Print and the platform
    // is still recorded.
    QTest::newRow("with --print") << QStringList { "-platform", "xcb", "--print", "--type", "flat" }
                                  << true << "xcb"
                                  << "";
    // -qwindowtitle takes a value, so the "--print" after it is the title and not the switch, and
    // the action stays StartWindow.
    QTest::newRow("a value that looks like ours")
        << QStringList { "-qwindowtitle", "--print" } << false << ""
        << "";
}

// Qt's own GUI options, given alone, open the window as before; QApplication takes them.
void TestCommandLine::qtOptionsAreQtApplications()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, print);
    QFETCH(QString, platform);
    QFETCH(QString, display);

    // The parser expects the program name as the first entry, as in argv.
    const app::CommandLine line = app::parseCommandLine(QStringList { "lumivane" } + arguments);
    QCOMPARE(line.action,
             print ? app::CommandLine::Action::Print : app::CommandLine::Action::StartWindow);
    // A filled message would mean that the parser had rejected something.
    QCOMPARE(line.message, QString());
    // What the start-up names when the display cannot be reached.
    QCOMPARE(line.qtOption("platform"), platform);
    QCOMPARE(line.qtOption("display"), display);
}

void TestCommandLine::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("help");

    QTest::newRow("--help") << QStringList { "--help" } << true;
    QTest::newRow("-h") << QStringList { "-h" } << true;
    // Help and version are answers of their own: with --print beside them no style text appears,
    // whichever comes first.
    QTest::newRow("--help wins over --print") << QStringList { "--print", "--help" } << true;
    QTest::newRow("--version") << QStringList { "--version" } << false;
    QTest::newRow("-v") << QStringList { "-v" } << false;
    QTest::newRow("--version with --print")
        << QStringList { "--print", "--type", "flat", "--version" } << false;
}

void TestCommandLine::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, help);

    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QByteArray());
    if (help) {
        // The option is also passed as the failure message, so a failing run tells which one is
        // absent.
        for (const char *option :
             { "--help", "--version", "--print", "--type", "--scrollbar", "--arrow", "--border",
               "--background", "--modern", "--classic" })
            QVERIFY2(result.out.contains(option), option);
        QVERIFY(result.out.startsWith("Usage: "));
        // Laid out for help2man: usage lines first, options indented.
        QVERIFY(result.out.contains("\n  or:  lumivane --print [OPTION]...\n"));
        // Six spaces stand before a long option, and the value's name is joined with '=';
        // helpInTheUserLanguage() counts the translated option lines by the same indent.
        QVERIFY(result.out.contains("\n      --palette=PALETTE "));
        // Counts bytes, which equals columns as long as the English text is plain ASCII. The
        // translated texts are decoded before they are measured.
        for (const QByteArray &line : result.out.split('\n'))
            QVERIFY2(line.size() < 80, line.constData());
    } else {
        // GNU's form: name (package) version, then the copyright and the licence.
        QCOMPARE(result.out,
                 QByteArray("lumivane (Orvalle Free Lumivane) " LUMIVANE_VERSION "\n"
                            "Copyright (C) 2026 The Orvalle Free Lumivane developers\n"
                            "License MIT: <https://opensource.org/license/mit>\n"
                            "This is free software: you are free to change and redistribute it.\n"
                            "There is NO WARRANTY, to the extent permitted by law.\n"));
        // Ties the literal text above to the constants of the toolkit, so a changed name, title or
        // version must be changed in both places.
        QVERIFY(result.out.startsWith(QByteArray(toolkit::programName) + " ("
                                      + toolkit::productTitle + ") " + toolkit::productVersion
                                      + '\n'));
    }
}

// The type column holds the index the generator works with: 0 for basic, 1 for flat, 2 for shadow.
void TestCommandLine::printMatchesGenerator_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("type");
    QTest::addColumn<TColor>("scrollbar");
    QTest::addColumn<TColor>("arrow");
    QTest::addColumn<TColor>("border");
    QTest::addColumn<bool>("modern");
    QTest::addColumn<TColor>("background");

    // Added to the arguments of several rows, where s, a and b below are the same three colours as
    // the generator takes them.
    const QStringList colours
        = { "--scrollbar", "#336699", "--arrow", "#FFFFFF", "--border", "#FF0080" };
    const TColor s = rgb(0x33, 0x66, 0x99), a = rgb(0xFF, 0xFF, 0xFF), b = rgb(0xFF, 0, 0x80);
    QTest::newRow("basic") << (QStringList { "--print", "--type", "basic" } + colours) << 0 << s
                           << a << b << false << TColor(0);
    QTest::newRow("flat") << (QStringList { "--print", "--type", "flat" } + colours) << 1 << s << a
                          << b << false << TColor(0);
    QTest::newRow("shadow") << (QStringList { "--print", "--type", "shadow" } + colours) << 2 << s
                            << a << b << false << TColor(0);
    // Type names are matched without regard to case, and a value may follow '=' instead of being
    // an argument of its own.
    QTest::newRow("type as the selector writes it, = form")
        << QStringList { "--print", "--type=Shadow", "--scrollbar=#336699", "--arrow=#FFFFFF",
                         "--border=#FF0080" }
        << 2 << s << a << b << false << TColor(0);
    // In the three-digit form each digit is doubled: #0f8 becomes 00, FF, 88. Six digits may come
    // without '#'.
    QTest::newRow("RRGGBB and #RGB, lower case")
        << QStringList { "--print", "--type", "shadow",   "--scrollbar", "a0b1c2",
                         "--arrow", "#0f8",   "--border", "#abcdef" }
        << 2 << rgb(0xA0, 0xB1, 0xC2) << rgb(0, 0xFF, 0x88) << rgb(0xAB, 0xCD, 0xEF) << false
        << TColor(0);
    // A repeated option overwrites the earlier value instead of being refused: flat replaces
    // basic, so the index is 1, and the arrow ends as #123456.
    QTest::newRow("the last of a repeated option")
        << QStringList { "--print", "--type",   "basic",   "--type",  "flat",
                         "--arrow", "#000",     "--arrow", "#123456", "--scrollbar",
                         "#FFF",    "--border", "#000" }
        << 1 << rgb(255, 255, 255) << rgb(0x12, 0x34, 0x56) << rgb(0, 0, 0) << false << TColor(0);
    // The background column is 0 although the command line gives #010203. The row passes only
    // because the classic text does not depend on the background.
    QTest::newRow("background takes no part in the classic text")
        << (QStringList { "--print", "--type", "shadow", "--background", "#010203" } + colours) << 2
        << s << a << b << false << TColor(0);
    QTest::newRow("modern, classic 3-D, shadow")
        << (QStringList { "--print", "--type", "shadow", "--modern", "--classic", "--background",
                          "#010203" }
            + colours)
        << 2 << s << a << b << true << rgb(1, 2, 3);
    // --classic is accepted before the --modern it depends on, so that dependency can only be
    // checked once all arguments are read. No type is given, which means index 0.
    QTest::newRow("classic 3-D before modern, basic")
        << (QStringList { "--print", "--classic", "--background", "#FFFF00", "--modern" } + colours)
        << 0 << s << a << b << true << rgb(0xFF, 0xFF, 0);
}

// Rebuilds the choice the program should have parsed, lets the generator write its text in this
// process and compares it byte for byte. This checks the parsing and the output path; an error in
// the generator itself would appear on both sides and go unseen here.
void TestCommandLine::printMatchesGenerator()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, type);
    QFETCH(TColor, scrollbar);
    QFETCH(TColor, arrow);
    QFETCH(TColor, border);
    QFETCH(bool, modern);
    QFETCH(TColor, background);

    const Run result = run(arguments);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    // Fields that are not assigned below keep their defaults, which the program has to start from
    // as well.
    stylegen::StyleChoice choice;
    choice.typeIndex = type;
    choice.scrollbar = scrollbar;
    choice.arrow = arrow;
    choice.border = border;
    choice.background = background;
    choice.modern = modern;
    // Not a column of the table: the switch is read from the arguments, so a row cannot contradict
    // itself.
    choice.classic = arguments.contains("--classic");
    const std::string expected = stylegen::styleText(choice, toolkit::desktopPalette());
    QCOMPARE(result.out, QByteArray::fromStdString(expected));
    // The line ends are CR LF, also where the text is written to a pipe.
    QVERIFY(result.out.endsWith("  </style>\r\n"));
    // Compares two truth values, so the button rules must be present with --classic and absent
    // without it.
    QCOMPARE(result.out.contains("::-webkit-scrollbar-button"), choice.classic);
}

// An empty type means that --type is not passed at all, and the result must still be that of index
// 0. No row has classic without modern, since the command line refuses that pair.
void TestCommandLine::printStartColoursAsTheWindow_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("modern");
    QTest::addColumn<bool>("classic");
    QTest::newRow("no type: basic") << QString() << 0 << false << false;
    QTest::newRow("basic") << "basic" << 0 << false << false;
    QTest::newRow("flat") << "flat" << 1 << false << false;
    QTest::newRow("shadow") << "shadow" << 2 << false << false;
    QTest::newRow("modern basic") << "basic" << 0 << true << false;
    QTest::newRow("modern shadow") << "shadow" << 2 << true << false;
    QTest::newRow("modern classic 3-D basic") << "basic" << 0 << true << true;
    QTest::newRow("modern classic 3-D flat") << "flat" << 1 << true << true;
}

// The window of this test runs on the offscreen platform, with the palette a window gets where
// no desktop sets one; the program, run without a display, must resolve its start colours the
// same way.
void TestCommandLine::printStartColoursAsTheWindow()
{
    QFETCH(QString, type);
    QFETCH(int, index);
    QFETCH(bool, modern);
    QFETCH(bool, classic);

    // The directory ends in '/', with work as its place, so each row starts with a new window on
    // an empty directory.
    TfrmLumivane form(work->path().toStdString() + '/');
    testhelpers::chooseType(child<QComboBox>(&form, "cboSBType"), index);
    QCheckBox *modernBox = child<QCheckBox>(&form, "chkModernCSS");
    // click() acts as a user would and does nothing on a disabled box. "Modern CSS" therefore has
    // to be clicked first, as "Classic 3D" is enabled only while it is checked.
    if (modern)
        modernBox->click();
    // Shows that the click took effect and, in rows without modern, that the box starts unchecked.
    QCOMPARE(modernBox->isChecked(), modern);
    QCheckBox *classicBox = child<QCheckBox>(&form, "chkClassic3D");
    if (classic)
        classicBox->click();
    // Would fail if the box had still been disabled when clicked, before the comparison of texts
    // could mislead.
    QCOMPARE(classicBox->isChecked(), classic);

    // Only what the row sets is passed on, so the colours on both sides come from the program's
    // own defaults.
    QStringList arguments { "--print" };
    if (!type.isEmpty())
        arguments << "--type" << type;
    if (modern)
        arguments << "--modern";
    if (classic)
        arguments << "--classic";
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 0);
    // No colour was chosen on either side, so any difference lies in how the start colours are
    // resolved.
    QCOMPARE(result.out, QByteArray::fromStdString(form.styleCode()));
}

// --print without choices and the window before any input start from the same choice.
void TestCommandLine::printAndWindowStartAlike()
{
    // Parsed in this process, without starting the program: the subject is the parsed choice and
    // not the text made from it.
    const app::CommandLine parsed = app::parseCommandLine({ "lumivane", "--print" });
    QCOMPARE(int(parsed.action), int(app::CommandLine::Action::Print));
    QVERIFY(parsed.print == stylegen::startChoice);

    TfrmLumivane form(work->path().toStdString() + '/');
    // Each control is compared with its field of startChoice. A start value changed in the form
    // alone, or in startChoice alone, fails here.
    QCOMPARE(child<QComboBox>(&form, "cboSBType")->currentIndex(), stylegen::startChoice.typeIndex);
    QCOMPARE(child<TColorPickerButton>(&form, "cpbScrollbarColor")->SelectionColor(),
             stylegen::startChoice.scrollbar);
    QCOMPARE(child<TColorPickerButton>(&form, "cpbArrowColor")->SelectionColor(),
             stylegen::startChoice.arrow);
    QCOMPARE(child<TColorPickerButton>(&form, "cpbBorderColor")->SelectionColor(),
             stylegen::startChoice.border);
    QCOMPARE(child<TColorPickerButton>(&form, "cpbBKGColor")->SelectionColor(),
             stylegen::startChoice.background);
    QCOMPARE(child<TColorPickerButton>(&form, "cpbShadowColor")->SelectionColor(),
             stylegen::startChoice.shadow);
    QCOMPARE(child<QCheckBox>(&form, "chkModernCSS")->isChecked(), stylegen::startChoice.modern);
    QCOMPARE(child<QCheckBox>(&form, "chkClassic3D")->isChecked(), stylegen::startChoice.classic);
}

namespace {

// The style text of the generator for the start choice with the classic palette's colours.
QByteArray classicStartText(int type, bool modern)
{
    // The generator takes scroll bar, arrow and border in this order, here face, black and shadow.
    // The modern variant adds the background, which is the face again.
    const TColor face = rgb(0xD4, 0xD0, 0xC8), shadow = rgb(0x80, 0x80, 0x80);
    return QByteArray::fromStdString(
        modern ? stylegen::BuildModernStyleCode(type, face, rgb(0, 0, 0), shadow, face,
                                                toolkit::desktopPalette())
               : stylegen::BuildStyleCode(type, face, rgb(0, 0, 0), shadow,
                                          toolkit::desktopPalette()));
}

} // namespace

// The expected texts are built while the table is filled. That needs no temporary directory, only
// the generator.
void TestCommandLine::printClassicPalette_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("basic") << QStringList { "--print", "--palette", "classic" }
                           << classicStartText(0, false);
    QTest::newRow("shadow, = form")
        << QStringList { "--print", "--type=shadow", "--palette=classic" }
        << classicStartText(2, false);
    // The palette's name, like the type's, is matched without regard to case.
    QTest::newRow("modern flat, upper case")
        << QStringList { "--print", "--type", "flat", "--modern", "--palette", "Classic" }
        << classicStartText(1, true);
    // The palette fills in only the colours that were not given: the border becomes #112233 from
    // the three-digit form, while the scroll bar keeps the classic face and the arrow stays black.
    QTest::newRow("a colour given stays")
        << QStringList { "--print", "--type", "shadow", "--palette", "classic", "--border", "#123" }
        << QByteArray::fromStdString(stylegen::BuildStyleCode(2, rgb(0xD4, 0xD0, 0xC8),
                                                              rgb(0, 0, 0), rgb(0x11, 0x22, 0x33),
                                                              toolkit::desktopPalette()));
}

// The classic palette gives the same text on every desktop, with or without one, whatever theme
// the environment names.
void TestCommandLine::printClassicPalette()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, expected);

    // Each row runs twice, first with no theme named and then with a dark GTK theme. Both runs
    // must match the same expected bytes, and stderr must stay empty, so a theme that complains
    // about the absent display is a failure too.
    for (const QStringList &environment :
         { QStringList {},
           QStringList { "QT_QPA_PLATFORMTHEME=gtk3", "GTK_THEME=Adwaita:dark" } }) {
        const Run result = run(arguments, {}, environment);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, expected);
    }
    // The start Scrollbar Color is the classic button face.
    QVERIFY(expected.contains("-color: #D4D0C8;"));
}

void TestCommandLine::printWithoutDisplayWhateverTheTheme_data()
{
    QTest::addColumn<QStringList>("environment");

    // A display number nobody serves.
    int free = 4711;
    // An X server listens on a socket file with its number in the name. Counting up from 4711
    // until no such file exists gives a display that is refused; with X4711 present the result
    // would be 4712.
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(free)))
        ++free;
    const QString nobody = QStringLiteral("DISPLAY=:%1").arg(free);

    QTest::newRow("gtk3, no DISPLAY") << QStringList { "QT_QPA_PLATFORMTHEME=gtk3" };
    QTest::newRow("gtk3, nobody at the display")
        << QStringList { "QT_QPA_PLATFORMTHEME=gtk3", nobody };
    // The runtime directory "." is the child's working directory, the new temporary one, so the
    // named socket cannot exist there.
    QTest::newRow("gtk3, a Wayland socket that is not there")
        << QStringList { "QT_QPA_PLATFORMTHEME=gtk3", "WAYLAND_DISPLAY=wayland-4711",
                         "XDG_RUNTIME_DIR=." };
    QTest::newRow("xdgdesktopportal, no DISPLAY")
        << QStringList { "QT_QPA_PLATFORMTHEME=xdgdesktopportal" };
}

// The desktop palette without a display is the one a window gets where no desktop sets one.
void TestCommandLine::printWithoutDisplayWhateverTheTheme()
{
    QFETCH(QStringList, environment);

    // The reference run has neither display nor theme. Each row repeats it, so it comes from the
    // same temporary directory as the run it is compared with.
    const Run plain = run({ "--print", "--type", "shadow" });
    QCOMPARE(plain.exitCode, 0);
    const Run themed = run({ "--print", "--type", "shadow" }, {}, environment);
    // Checked before the text, so that a warning from a theme plugin is shown by the failure.
    QCOMPARE(themed.err, QByteArray());
    QCOMPARE(themed.exitCode, 0);
    QCOMPARE(themed.out, plain.out);
}

// The message column holds only the part that differs. badInput() adds the program's name in front
// and the hint about --help behind.
void TestCommandLine::badInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("unknown type") << QStringList { "--print", "--type", "round" }
                                  << QByteArray("--type: unknown type 'round' (basic, "
                                                "flat or shadow)");
    // The index is internal: a type is accepted by name only, although the window and the
    // generator count them.
    QTest::newRow("type as a number")
        << QStringList { "--print", "--type=1" }
        << QByteArray("--type: unknown type '1' (basic, flat or shadow)");
    QTest::newRow("colour name") << QStringList { "--print", "--scrollbar", "red" }
                                 << QByteArray("--scrollbar: not a colour 'red' "
                                               "(#RRGGBB, RRGGBB or #RGB)");
    // The short form needs its '#'. Without it only six digits are a colour.
    QTest::newRow("three digits without #")
        << QStringList { "--print", "--arrow", "abc" }
        << QByteArray("--arrow: not a colour 'abc' (#RRGGBB, RRGGBB or #RGB)");
    QTest::newRow("five digits") << QStringList { "--print", "--border", "#12345" }
                                 << QByteArray("--border: not a colour '#12345' "
                                               "(#RRGGBB, RRGGBB or #RGB)");
    QTest::newRow("seven digits") << QStringList { "--print", "--background", "#1234567" }
                                  << QByteArray("--background: not a colour '#1234567' "
                                                "(#RRGGBB, RRGGBB or #RGB)");
    QTest::newRow("not hexadecimal") << QStringList { "--print", "--scrollbar", "#12345G" }
                                     << QByteArray("--scrollbar: not a colour '#12345G' "
                                                   "(#RRGGBB, RRGGBB or #RGB)");
    QTest::newRow("empty colour") << QStringList { "--print", "--arrow", "" }
                                  << QByteArray("--arrow: not a colour '' (#RRGGBB, "
                                                "RRGGBB or #RGB)");
    // The message names the option at fault and not the first colour option given.
    QTest::newRow("bad colour after a good one")
        << QStringList { "--print", "--arrow", "#000", "--border", "0x00FF00" }
        << QByteArray("--border: not a colour '0x00FF00' (#RRGGBB, RRGGBB or #RGB)");
    QTest::newRow("unknown palette")
        << QStringList { "--print", "--palette", "windows" }
        << QByteArray("--palette: unknown palette 'windows' (desktop or classic)");
    QTest::newRow("unknown option")
        << QStringList { "--print", "--shadow", "#000" } << QByteArray("unknown option --shadow");
    QTest::newRow("unknown short option")
        << QStringList { "-x" } << QByteArray("unknown option -x");
    // Short options may be joined behind one dash. h and v are known, but the unknown q turns the
    // whole command line into an error, so neither help nor version is printed.
    QTest::newRow("unknown letter among known ones")
        << QStringList { "-hqv" } << QByteArray("unknown option -q");
    // There is nothing after --type to take as its value. This differs from an empty value, which
    // is refused as a bad one.
    QTest::newRow("missing value")
        << QStringList { "--print", "--type" } << QByteArray("--type needs a value");
    QTest::newRow("missing colour") << QStringList { "--print", "--arrow", "#000", "--border" }
                                    << QByteArray("--border needs a value");
    QTest::newRow("value for --modern")
        << QStringList { "--print", "--modern=yes" } << QByteArray("--modern takes no value");
    QTest::newRow("--modern without --print")
        << QStringList { "--modern" } << QByteArray("--modern works only with --print");
    // As the window, where the box is enabled only while "Modern CSS" is checked.
    QTest::newRow("--classic without --modern")
        << QStringList { "--print", "--type", "flat", "--classic" }
        << QByteArray("--classic works only with --modern");
    QTest::newRow("value for --classic") << QStringList { "--print", "--modern", "--classic=1" }
                                         << QByteArray("--classic takes no value");
    // Both switches lack something here, and the complaint is about --print: that requirement is
    // checked ahead of the one of --classic.
    QTest::newRow("--classic without --print") << QStringList { "--modern", "--classic" }
                                               << QByteArray("--modern works only with --print");
    QTest::newRow("--palette without --print") << QStringList { "--palette", "classic" }
                                               << QByteArray("--palette works only with --print");
    QTest::newRow("value for a switch")
        << QStringList { "--print=yes" } << QByteArray("--print takes no value");
    QTest::newRow("stray argument")
        << QStringList { "--print", "page.html" } << QByteArray("unexpected argument 'page.html'");
    QTest::newRow("option without --print")
        << QStringList { "--type", "flat" } << QByteArray("--type works only with --print");
    QTest::newRow("unknown width") << QStringList { "--print", "--modern", "--width", "wide" }
                                   << QByteArray("--width: unknown width 'wide' (auto, thin or "
                                                 "none)");
    QTest::newRow("width in pixels") << QStringList { "--print", "--modern", "--width=11px" }
                                     << QByteArray("--width: unknown width '11px' (auto, thin or "
                                                   "none)");
    // Only plain digits with a value from 0 to 8 pass. The rows try signs, a leading blank, an
    // empty value, a unit, trailing letters, numbers out of range and a digit that is not ASCII,
    // which a lenient number parser might take. A leading zero is allowed, as printModernOptions()
    // shows with 05.
    for (const char *radius : { "9", "-1", "+3", " 3", "", "4px", "08x", "100", "\xd9\xa3" })
        QTest::addRow("radius '%s'", radius)
            << QStringList { "--print", "--modern", "--radius", QString::fromUtf8(radius) }
            << QByteArray("--radius: not a radius '") + radius + "' (0 to 8 pixels)";
    QTest::newRow("hover not a colour")
        << QStringList { "--print", "--modern", "--hover", "blue" }
        << QByteArray("--hover: not a colour 'blue' (#RRGGBB, RRGGBB or #RGB)");
    QTest::newRow("pressed not a colour")
        << QStringList { "--print", "--modern", "--pressed=#12" }
        << QByteArray("--pressed: not a colour '#12' (#RRGGBB, RRGGBB or #RGB)");
    // Starts with the quote that closes the echoed value, so the rows below join the value and
    // this text without anything between.
    const QByteArray scopeValues
        = "' (html, viewport, all or .CLASS, a class name of letters, digits, '-' "
          "and '_')";
    // A class name ends up in the style text as a selector. A blank, comma or brace in it would
    // change which elements the rules apply to, and a name starting with a digit is not a valid
    // selector. A word without the dot has to be one of the three fixed names.
    for (const char *scope : { "body", ".", ".2col", ".a b", ".a{}", ".a,b", "pane", "..x", "" })
        QTest::addRow("scope '%s'", scope)
            << QStringList { "--print", "--modern", "--scope", scope }
            << "--scope: unknown scope '" + QByteArray(scope) + scopeValues;
    // The expected message names the option without its value: "--radius=2" is split at '=' and
    // leaves "--radius", while "--contrast" has no '=' and stays whole.
    for (const char *option : { "--width=thin", "--radius=2", "--hover=#000", "--pressed=#000",
                                "--scope=all", "--contrast" })
        QTest::addRow("%s without --modern", option)
            << QStringList { "--print", "--type", "flat", option }
            << QByteArray(option).split('=').first() + " works only with --modern";
    QTest::newRow("--width without --print") << QStringList { "--modern", "--width", "thin" }
                                             << QByteArray("--modern works only with --print");
    // --contrast needs both --print and --modern. With neither given, --print is the one reported;
    // with --print alone, as in the rows above, it is --modern.
    QTest::newRow("--contrast alone")
        << QStringList { "--contrast" } << QByteArray("--contrast works only with --print");
    QTest::newRow("value for --contrast") << QStringList { "--print", "--modern", "--contrast=yes" }
                                          << QByteArray("--contrast takes no value");
    QTest::newRow("--radius with --classic")
        << QStringList { "--print", "--modern", "--classic", "--radius", "2" }
        << QByteArray("--radius works only without --classic, whose thumb is square");
    // A radius of 0 adds nothing to the text and is refused all the same: what counts is that the
    // option was given, not its value.
    QTest::newRow("--radius 0 with --classic too")
        << QStringList { "--print", "--modern", "--classic", "--radius=0" }
        << QByteArray("--radius works only without --classic, whose thumb is square");
    // The escape character comes back as the four visible characters \x1B, followed by the
    // harmless rest "[2J".
    QTest::newRow("escape in a scope")
        << QStringList { "--print", "--modern", "--scope", ".a\x1b[2J" }
        << "--scope: unknown scope '.a\\x1B[2J" + scopeValues;

    // What is echoed stays one line and cannot steer the terminal.
    QTest::newRow("escape and newline in a type")
        << QStringList { "--print", "--type", "\x1b[2J\nflat" }
        << QByteArray("--type: unknown type '\\x1B[2J\\x0Aflat' (basic, flat or shadow)");
    QTest::newRow("bell and carriage return in a colour")
        << QStringList { "--print", "--scrollbar", "#FFF\a\r" }
        << QByteArray("--scrollbar: not a colour '#FFF\\x07\\x0D' (#RRGGBB, RRGGBB or #RGB)");
    // The literal is split after \x9b because the compiler would otherwise take the following 1 as
    // part of the hexadecimal escape. The control character is two bytes in UTF-8, and each is
    // written as an escape of its own.
    QTest::newRow("C1 control and DEL in an argument")
        << QStringList { "--print",
                         QString::fromUtf8("a\xc2\x9b"
                                           "1m\x7f") }
        << QByteArray("unexpected argument 'a\\xC2\\x9B1m\\x7F'");
    QTest::newRow("newline in an option name")
        << QStringList { "--print", "--sha\ndow" } << QByteArray("unknown option --sha\\x0Adow");
    // Only control characters are escaped. A printable letter outside ASCII comes back unchanged
    // in UTF-8.
    QTest::newRow("text beyond ASCII kept")
        << QStringList { "--print", "--type", QString::fromUtf8("fl\xc3\xa4t") }
        << QByteArray("--type: unknown type 'fl\xc3\xa4t' (basic, flat or shadow)");

    // A value of any length leaves a line one can read: 60 characters, then "...", cut between
    // characters and never inside an escape.
    const QByteArray huge(100 * 1024, 'x'), sixty(60, 'x');
    const QString typeValues = QStringLiteral("' (basic, flat or shadow)");
    QTest::newRow("100 KB type") << QStringList { "--print", "--type", QString::fromLatin1(huge) }
                                 << "--type: unknown type '" + sixty
            + "...' (basic, flat or shadow)";
    // The limit applies to the whole value, so "body" uses 4 of the 60 characters and 56 times x
    // remain.
    QTest::newRow("100 KB scope") << QStringList {
        "--print", "--modern", "--scope=body" + QString::fromLatin1(huge)
    } << "--scope: unknown scope 'body" + sixty.left(56) + "..." + scopeValues;
    // The two dashes do not count towards the 60 characters.
    QTest::newRow("100 KB option name")
        << QStringList { "--print", "--" + QString::fromLatin1(huge) }
        << "unknown option --" + sixty + "...";
    QTest::newRow("100 KB stray argument") << QStringList { "--print", QString::fromLatin1(huge) }
                                           << "unexpected argument '" + sixty + "...'";
    // The limit is inclusive: exactly 60 characters appear in full, without the dots.
    QTest::newRow("60 characters are not cut")
        << QStringList { "--print", "--type", QString::fromLatin1(sixty) }
        << "--type: unknown type '" + sixty + typeValues.toUtf8();
    // After 58 characters the escape would need four more, which makes 62. It does not fit, so it
    // is left out as a whole and the dots follow the 58th character.
    QTest::newRow("escape at the cut stays whole")
        << QStringList { "--print", "--type", QString::fromLatin1(sixty.left(58) + "\x1b" + "yy") }
        << "--type: unknown type '" + sixty.left(58) + "...' (basic, flat or shadow)";
    // 59 letters and one more make 60 characters, although they take 61 bytes. The last letter is
    // kept whole and only "yy" is cut.
    QTest::newRow("letter beyond ASCII at the cut counts one")
        << QStringList { "--print", "--type",
                         QString::fromLatin1(sixty.left(59)) + QString::fromUtf8("\xc3\xa4yy") }
        << "--type: unknown type '" + sixty.left(59) + "\xc3\xa4...' (basic, flat or shadow)";
}

// A usage error always has exit code 2 and leaves standard output empty, so a script that
// redirects the output never gets half a style text.
void TestCommandLine::badInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);

    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.err,
             "lumivane: " + message + "\nTry 'lumivane --help' for more information.\n");
}

void TestCommandLine::unwritableOutput_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("message");

    // The system's own texts for the two ways to fail: writing to /dev/full reports a full disk,
    // and writing to a descriptor closed with >&- reports a bad one.
    const QByteArray full = "No space left on device\n", closed = "Bad file descriptor\n";
    const QByteArray style = "lumivane: cannot write the style text: ";
    QTest::newRow("--print to a full disk") << "exec \"$0\" --print >/dev/full" << style + full;
    QTest::newRow("--print, stdout closed") << "exec \"$0\" --print >&-" << style + closed;
    QTest::newRow("--print --palette classic, stdout closed")
        << "exec \"$0\" --print --palette classic >&-" << style + closed;
    // The text failed: no ratios, and 1, not 3, though the default pair is below 3:1.
    QTest::newRow("--contrast to a full disk")
        << "exec \"$0\" --print --modern --contrast >/dev/full" << style + full;
    QTest::newRow("--help to a full disk") << "exec \"$0\" --help >/dev/full"
                                           << "lumivane: cannot write the help text: " + full;
    // The short -h must fail in the same way as --help, with the same words.
    QTest::newRow("--help, stdout closed") << "exec \"$0\" -h >&-"
                                           << "lumivane: cannot write the help text: " + closed;
    QTest::newRow("--version to a full disk") << "exec \"$0\" --version >/dev/full"
                                              << "lumivane: cannot write the version: " + full;
    // With descriptors 0 and 1 both closed, the next files the process opens get these low
    // numbers. Text meant for standard output could then go into such a file and seem to be
    // written.
    QTest::newRow("--version, stdout and stdin closed")
        << "exec \"$0\" --version >&- <&-"
        << "lumivane: cannot write the version: " + closed;
    // The ratios are the report --contrast asks for: lost, they are a failure, not a verdict
    // (3) nor success, though the default pair is below 3:1 and the text went out.
    QTest::newRow("--contrast ratios to a full disk")
        << "exec \"$0\" --print --modern --contrast 2>/dev/full" << QByteArray();
    // The colours are given without '#', because the shell would take a word starting with it as a
    // comment and drop the rest of the line, including the redirection. Black on white is well
    // above 3:1, so the exit code 1 can only come from the lost report. No message is expected, as
    // stderr itself is the stream that is full.
    QTest::newRow("--contrast ratios to a full disk, pair above 3:1")
        << "exec \"$0\" --print --modern --contrast --scrollbar 000000 --background FFFFFF "
           "2>/dev/full"
        << QByteArray();
}

// Every answer that cannot be written says so in one line and exits with 1; nothing lands in a
// descriptor Qt opened in the closed one's place.
void TestCommandLine::unwritableOutput()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, message);

    // The redirections belong to the script. For a stream that the script leaves alone, the child
    // still writes into the pipes that start() reads.
    const Run result = runShell(script);
    QCOMPARE(result.err, message);
    QCOMPARE(result.exitCode, 1);
}

// The styleText column tells whether standard output must hold a style text or stay empty.
void TestCommandLine::closedStandardStreams_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("styleText");

    QTest::newRow("--print, stderr closed") << "exec \"$0\" --print 2>&-" << 0 << true;
    QTest::newRow("--print, stdin and stderr closed")
        << "exec \"$0\" --print --type shadow 2>&- <&-" << 0 << true;
    // start() removes the theme variable, so the script sets it again through env, which then
    // replaces itself with the program. The closed stderr is passed on through both steps.
    QTest::newRow("--print, gtk3 theme, stderr closed")
        << "exec env QT_QPA_PLATFORMTHEME=gtk3 \"$0\" --print 2>&-" << 0 << true;
    // The exit code stays 2 as for other usage errors, even though the message has nowhere to go.
    QTest::newRow("bad option, stderr closed") << "exec \"$0\" --type round 2>&-" << 2 << false;
    // No arguments ask for the window, and start() has removed the variables that name a display,
    // so the program ends with 1.
    QTest::newRow("no display, stderr closed") << "exec \"$0\" 2>&-" << 1 << false;
}

// A closed standard stream is nobody's to take: the program answers as with it open, and the
// window path ends as it would, with nothing written where it does not belong.
void TestCommandLine::closedStandardStreams()
{
    QFETCH(QString, script);
    QFETCH(int, exitCode);
    QFETCH(bool, styleText);

    const Run result = runShell(script);
    QCOMPARE(result.exitCode, exitCode);
    // The rows all close stderr, so nothing may arrive in its pipe by another way either.
    QCOMPARE(result.err, QByteArray());
    if (styleText) {
        // Taken from the script itself; a script that names no type gets basic, the default.
        const QByteArray type = script.contains("shadow") ? "shadow" : "basic";
        // The same request with all streams open serves as the reference, so the row also notices
        // text that is cut short.
        const Run open = run({ "--print", "--type", QString::fromLatin1(type) });
        QCOMPARE(open.exitCode, 0);
        QCOMPARE(result.out, open.out);
    } else {
        QCOMPARE(result.out, QByteArray());
    }
}

// An empty usage column means that the English help is expected, byte for byte.
void TestCommandLine::helpInTheUserLanguage_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QByteArray>("usage");

    QTest::newRow("German") << QStringList { "LANG=de_DE.UTF-8" }
                            << QByteArray("Aufruf: lumivane [QT-OPTION]...\n"
                                          "  oder:  lumivane --print [OPTION]...\n");
    QTest::newRow("French") << QStringList { "LANG=fr_FR.UTF-8" }
                            << QByteArray("Utilisation : lumivane [OPTION-QT]...\n"
                                          "  ou :  lumivane --print [OPTION]...\n");
    // LC_MESSAGES outranks LANG, so the German setting must not show.
    QTest::newRow("Spanish, from LC_MESSAGES")
        << QStringList { "LANG=de_DE.UTF-8", "LC_MESSAGES=es_ES.UTF-8" }
        << QByteArray("Uso: lumivane [OPCIÓN-QT]...\n"
                      "  o:  lumivane --print [OPCIÓN]...\n");
    // LANGUAGE is a list in order of preference and goes before LANG: with fr:de the French text
    // is chosen.
    QTest::newRow("LANGUAGE first") << QStringList { "LANG=de_DE.UTF-8", "LANGUAGE=fr:de" }
                                    << QByteArray("Utilisation : lumivane [OPTION-QT]...\n");
    QTest::newRow("English") << QStringList { "LANG=en_US.UTF-8" } << QByteArray();
    QTest::newRow("LC_ALL=C over a German LANG")
        << QStringList { "LANG=de_DE.UTF-8", "LANGUAGE=de", "LC_ALL=C" } << QByteArray();
}

// --help in the language the environment asks for (no locale need be installed: Qt reads the
// variables itself), laid out as the English one; the other answers stay as scripts read them.
void TestCommandLine::helpInTheUserLanguage()
{
    QFETCH(QStringList, environment);
    QFETCH(QByteArray, usage);
    const QStringList neutral { "LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES" };
    // The bare names remove the language settings of whoever runs the test, and the entry added
    // behind them then applies. Putting neutral last would delete LC_ALL again.
    const Run english = run({ "--help" }, {}, neutral + QStringList { "LC_ALL=C" });
    QCOMPARE(english.exitCode, 0);
    QVERIFY(english.out.startsWith("Usage: lumivane [QT-OPTION]...\n"));

    const Run help = run({ "--help" }, {}, neutral + environment);
    QCOMPARE(help.exitCode, 0);
    QCOMPARE(help.err, QByteArray());
    // Rows expecting English are done once the texts are equal. The checks below compare a
    // translation with the English text and would add nothing.
    if (usage.isEmpty()) {
        QCOMPARE(help.out, english.out);
        return;
    }
    QVERIFY2(help.out.startsWith(usage), help.out.left(200).constData());
    // The same options, each once where the English names it, in lines help2man can read.
    const QRegularExpression option(QStringLiteral("(?<![\\w-])--?[a-z][a-z-]*(=[A-Z]+)?"));
    // Collects the options a help text names, with the value's name after '=' where there is one.
    // The pattern skips a dash inside a word, because a letter or dash stands before it. Removing
    // duplicates and sorting let a translation mention options in another order or more often in
    // its sentences.
    const auto options = [&option](const QByteArray &text) {
        QStringList found;
        for (auto match = option.globalMatch(QString::fromUtf8(text)); match.hasNext();)
            found << match.next().captured();
        found.removeDuplicates();
        found.sort();
        return found;
    };
    QCOMPARE(options(help.out), options(english.out));
    // Counts the option lines themselves, which the list above cannot do since it also finds
    // options named in running text.
    QCOMPARE(help.out.count("\n      --"), english.out.count("\n      --"));
    // Measured in characters after decoding: an accented letter takes two bytes but one column, so
    // counting bytes would reject lines that fit.
    for (const QByteArray &line : help.out.split('\n'))
        QVERIFY2(QString::fromUtf8(line).size() < 80, line.constData());

    // Machine-readable answers are the same in every language.
    for (const QStringList &arguments :
         { QStringList { "--version" }, QStringList { "--print", "--type", "flat" },
           QStringList { "--print", "--modern", "--contrast", "--palette=classic" } }) {
        const Run here = run(arguments, {}, neutral + environment);
        const Run plain = run(arguments, {}, neutral + QStringList { "LC_ALL=C" });
        // Compared with the English run and not with 0, because --contrast may report a low ratio
        // through its exit code.
        QCOMPARE(here.exitCode, plain.exitCode);
        QCOMPARE(here.out, plain.out);
        QCOMPARE(here.err, plain.err);
    }
}

// The shipped manual page and help2man's page of the help text name the same options.
void TestCommandLine::manualAgreesWithHelp()
{
    const Run help = run({ "--help" });
    QCOMPARE(help.exitCode, 0);
    QFile manual(QStringLiteral(LUMIVANE_MANUAL));
    // Names the path on failure, since the manual page is an input outside the program.
    QVERIFY2(manual.open(QIODevice::ReadOnly), LUMIVANE_MANUAL);
    const QByteArray page = manual.readAll();

    QStringList options;
    const QRegularExpression option(QStringLiteral("(?<![\\w-])--?[a-z][a-z-]*"));
    // Keeps the order of first mention, so the first option missing from the page is reported
    // first.
    for (auto match = option.globalMatch(QString::fromUtf8(help.out)); match.hasNext();) {
        const QString name = match.next().captured();
        if (!options.contains(name))
            options << name;
    }
    for (const QString &name : options) {
        QByteArray inRoff = name.toUtf8();
        // In the source of a manual page a literal dash is written \-, so "--palette" has to be
        // searched as \-\-palette.
        inRoff.replace("-", "\\-");
        QVERIFY2(page.contains(inRoff), qPrintable(name + " is in --help, not in the manual page"));
    }
    // Guards the loop above: had the pattern found nothing, there would have been nothing to check
    // and the test would pass without meaning.
    QVERIFY(options.contains("--palette"));
    for (const char *word : { "classic", "desktop", "Try", "EXIT STATUS" })
        QVERIFY2(page.contains(word), word);

    QProcess help2man;
    // help2man has to be installed and in the PATH; otherwise waitForFinished() returns false. It
    // runs the program itself with --help and --version and builds a page from the answers. This
    // child gets the test's own environment, not the one start() prepares.
    help2man.start(QStringLiteral("help2man"),
                   { QStringLiteral("-N"), QStringLiteral(LUMIVANE_PROGRAM) });
    QVERIFY(help2man.waitForFinished(60000));
    QCOMPARE(help2man.exitCode(), 0);
    const QByteArray generated = help2man.readAllStandardOutput();
    QVERIFY2(generated.contains(".TH LUMIVANE \"1\""), generated.left(400).constData());
    // help2man takes the package name from the parentheses in the first line of --version, and the
    // version from what follows them.
    QVERIFY(generated.contains("\"Orvalle Free Lumivane " LUMIVANE_VERSION "\""));
    // The synopsis comes from the line starting with "Usage: ", so a different wording there would
    // lose this section.
    QVERIFY(generated.contains(".SH SYNOPSIS\n.B lumivane\n[\\fI\\,QT-OPTION\\/\\fR]..."));
    for (const QString &name : options) {
        QByteArray inRoff = name.toUtf8();
        inRoff.replace("-", "\\-");
        QVERIFY2(generated.contains(inRoff), qPrintable(name));
    }
}

// Besides the parsed options each row gives a piece of literal style text, so the rows do not
// depend on the generator's word alone.
void TestCommandLine::printModernOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("classic");
    QTest::addColumn<stylegen::ModernOptions>("options");
    QTest::addColumn<QByteArray>("line"); // one line the text must hold

    // The same two colours are set again in printModernOptions(); they have to be changed
    // together.
    const QStringList base
        = { "--print", "--modern", "--scrollbar", "#336699", "--background", "#FFFF00" };
    // Appends --classic at the end when the row asks for it, so the switch and the classic column
    // always agree.
    const auto row = [&](const char *name, const QStringList &more, bool classic,
                         const stylegen::ModernOptions &options, const char *line) {
        QTest::newRow(name) << (base + more
                                + (classic ? QStringList { "--classic" } : QStringList {}))
                            << classic << options << QByteArray(line);
    };
    using stylegen::BarWidth;
    using stylegen::Scope;
    // The width auto is the default and is not written: the colour line follows directly after the
    // opening brace, with no scrollbar-width between them.
    row("width auto: as without", { "--width", "auto" }, false, {},
        "  html{\r\n  scrollbar-color: #336699 #FFFF00;\r\n  }\r\n");
    // Designated initialisers have to follow the order in which ModernOptions declares its fields,
    // here and in the rows below.
    row("width thin", { "--width", "thin" }, false, { .width = BarWidth::Thin },
        "  scrollbar-width: thin;\r\n");
    row("width none, either case", { "--width=NONE" }, true, { .width = BarWidth::None },
        "  scrollbar-width: none;\r\n");
    // Square corners are what a thumb has without the property, so the rule holds the background
    // alone.
    row("radius 0 writes nothing", { "--radius", "0" }, false, {},
        "  ::-webkit-scrollbar-thumb{background: #336699;}\r\n");
    row("radius 8", { "--radius", "8" }, false, { .thumbRadius = 8 }, "border-radius: 8px;}");
    // Read as a decimal number: the leading zero is dropped and the text says 5px.
    row("radius, leading zero", { "--radius=05" }, false, { .thumbRadius = 5 },
        "border-radius: 5px;}");
    // The line shows the pressed colour only; the hover colour #112233 is covered by the
    // comparison of the whole text.
    row("hover and pressed", { "--hover", "#123", "--pressed", "abcdef" }, false,
        { .hover = rgb(0x11, 0x22, 0x33), .pressed = rgb(0xAB, 0xCD, 0xEF) },
        "  ::-webkit-scrollbar-thumb:active{background: #ABCDEF;}\r\n");
    row("hover, classic: the buttons too", { "--hover", "#123" }, true,
        { .hover = rgb(0x11, 0x22, 0x33) },
        "  ::-webkit-scrollbar-button:end:increment:hover{\r\n  background-color: #112233;\r\n");
    row("hover equal to the thumb: nothing", { "--hover", "#336699" }, false,
        { .hover = rgb(0x33, 0x66, 0x99) },
        "  ::-webkit-scrollbar-thumb{background: #336699;}\r\n");
    row("scope all", { "--scope", "all" }, false, { .scope = Scope::All }, "  *{\r\n");
    // html is the default scope, so the expected options are empty although the option is given,
    // here in upper case.
    row("scope html", { "--scope", "HTML" }, false, {}, "  html{\r\n");
    // scrollbar-color is inherited in CSS. To colour the page's own bar alone, the elements inside
    // html are set back to auto.
    row("scope viewport", { "--scope", "viewport" }, false, { .scope = Scope::Viewport },
        "  html *{\r\n  scrollbar-color: auto;\r\n  }\r\n  html::-webkit-scrollbar{");
    // The dot only marks the value as a class. className holds the name without it, and the
    // selector in the text has it again.
    row("scope a class", { "--scope", ".side_bar-2" }, true,
        { .scope = Scope::Class, .className = "side_bar-2" },
        "  .side_bar-2::-webkit-scrollbar{\r\n");
    row("the last of a repeated option", { "--width", "none", "--width", "thin" }, false,
        { .width = BarWidth::Thin }, "  scrollbar-width: thin;\r\n");
}

void TestCommandLine::printModernOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, classic);
    QFETCH(stylegen::ModernOptions, options);
    QFETCH(QByteArray, line);

    const Run result = run(arguments);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    // Type, arrow and border are left at their defaults, as the command lines of this test do not
    // set them.
    stylegen::StyleChoice choice;
    choice.scrollbar = rgb(0x33, 0x66, 0x99);
    choice.background = rgb(0xFF, 0xFF, 0);
    choice.modern = true;
    choice.classic = classic;
    choice.options = options;
    QCOMPARE(result.out,
             QByteArray::fromStdString(stylegen::styleText(choice, toolkit::desktopPalette())));
    // The second check catches what the first cannot: an error in the generator, which would be
    // the same on both sides of the comparison. On failure the whole text is shown.
    QVERIFY2(result.out.contains(line), result.out.constData());
}

// The exit code is 3 as soon as one ratio is below 3:1, and 0 otherwise. The report goes to
// stderr, which keeps the style text on stdout free of it.
void TestCommandLine::printContrast_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("ratios");

    // The default pair, as the window starts: face on the scroll bar colour of the palette a
    // window gets here (Qt's own, no display).
    QTest::newRow("the default pair") << QStringList {} << 3
                                      << QByteArray("thumb #EFEFEF on track #C7C7C7: "
                                                    "Contrast 1.47:1, below 3:1\n");
    // The largest ratio possible: relative luminance is 1 for white and 0 for black, so (1 + 0.05)
    // / (0 + 0.05) gives 21.
    QTest::newRow("black on white")
        << QStringList { "--scrollbar", "#000", "--background", "#FFF" } << 0
        << QByteArray("thumb #000000 on track #FFFFFF: Contrast 21.00:1\n");
    // Thumb and track are both the classic face, and a colour against itself gives 1, the smallest
    // ratio.
    QTest::newRow("classic palette, classic look: one colour")
        << QStringList { "--palette", "classic", "--classic" } << 3
        << QByteArray("thumb #D4D0C8 on track #D4D0C8: Contrast 1.00:1, below 3:1\n");
    // Hover and pressed get lines of their own only when they are given, each measured against the
    // same track as the thumb.
    QTest::newRow("hover and pressed checked too, all enough")
        << QStringList { "--scrollbar", "#000",    "--background", "#FFF",
                         "--hover",     "#767676", "--pressed",    "#949494" }
        << 0
        << QByteArray("thumb #000000 on track #FFFFFF: Contrast 21.00:1\n"
                      "hover #767676 on track #FFFFFF: Contrast 4.54:1\n"
                      "pressed #949494 on track #FFFFFF: Contrast 3.03:1\n");
    // The verdict uses the exact ratio and not the rounded one: #959595 on white is about 2.996,
    // which prints as 3.00 and is still below 3. One low pair is enough for exit code 3, even with
    // the thumb at 21.
    QTest::newRow("pressed alone below, reading 3.00:1")
        << QStringList { "--scrollbar", "#000", "--background", "#FFF", "--pressed", "#959595" }
        << 3
        << QByteArray("thumb #000000 on track #FFFFFF: Contrast 21.00:1\n"
                      "pressed #959595 on track #FFFFFF: Contrast 3.00:1, below 3:1\n");
    // The width none hides the bar, yet the ratios are still reported and decide the exit code.
    QTest::newRow("hover below, with the hidden bar")
        << QStringList { "--scrollbar", "#FFF", "--background", "#000",
                         "--hover",     "#333", "--width",      "none" }
        << 3
        << QByteArray("thumb #FFFFFF on track #000000: Contrast 21.00:1\n"
                      "hover #333333 on track #000000: Contrast 1.66:1, below 3:1\n");
}

// Runs the same command line with and without --contrast. The option may change only stderr and
// the exit code, not a byte of the style text.
void TestCommandLine::printContrast()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, ratios);

    const QStringList common = { "--print", "--modern" };
    const Run result = run(common + arguments + QStringList { "--contrast" });
    QCOMPARE(result.err, ratios);
    QCOMPARE(result.exitCode, exitCode);
    // The text as without --contrast, whatever the ratios.
    const Run plain = run(common + arguments);
    // Without --contrast a weak pair of colours is no failure, so the exit code is 0 also in the
    // rows that expect 3 above.
    QCOMPARE(plain.exitCode, 0);
    QCOMPARE(plain.err, QByteArray());
    QVERIFY(plain.out.endsWith("  </style>\r\n"));
    QCOMPARE(result.out, plain.out);
}

// Supplies main() with a QApplication, which the tests that build a window need. The .moc file is
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
