#include "app/CommandLine.h"
#include "app/LumivaneForm.h"
#include "toolkit/Product.h"
#include "stylegen/StyleCode.h"
#include "colorpicker/ColorPickerButton.h"

#include "TestHelpers.h"

#include <QCheckBox>
#include <QComboBox>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using testhelpers::child;
using toolkit::rgb;

// The program itself, run as a script would run it: no display, no platform chosen.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWindowWithoutArguments();
    void qtOptionsAreQtApplications_data();
    void qtOptionsAreQtApplications();
    void helpAndVersion_data();
    void helpAndVersion();
    void printMatchesGenerator_data();
    void printMatchesGenerator();
    void printStartColoursAsTheWindow_data();
    void printStartColoursAsTheWindow();
    void printAndWindowStartAlike();
    void badInput_data();
    void badInput();
    void unwritableOutput();

private:
    struct Run
    {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    Run run(const QStringList &arguments, const QString &outputFile = {}) const;

    std::unique_ptr<QTemporaryDir> work;
};

void TestCommandLine::init()
{
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(work->isValid());
}

void TestCommandLine::cleanup()
{
    work.reset();
}

TestCommandLine::Run TestCommandLine::run(const QStringList &arguments,
                                          const QString &outputFile) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), work->path());
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), work->filePath(QStringLiteral("cache")));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(work->path());
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(QStringLiteral(LUMIVANE_PROGRAM), arguments);
    Run result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

void TestCommandLine::startsWindowWithoutArguments()
{
    int argc = 1;
    char name[] = "lumivane";
    char *argv[] = { name, nullptr };
    QVERIFY(!app::runCommandLine(argc, argv).has_value());

    const app::CommandLine separatorOnly
        = app::parseCommandLine({ QStringLiteral("lumivane"), QStringLiteral("--") });
    QCOMPARE(separatorOnly.action, app::CommandLine::Action::StartWindow);
}

void TestCommandLine::qtOptionsAreQtApplications_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("print");

    QTest::newRow("-platform") << QStringList { "-platform", "xcb" } << false;
    QTest::newRow("--platform=") << QStringList { "--platform=offscreen" } << false;
    QTest::newRow("X11 options") << QStringList { "-display", ":7", "-geometry", "400x300" }
                                 << false;
    QTest::newRow("style, direction, session")
        << QStringList { "-style", "fusion", "-reverse", "-session", "abc_123" } << false;
    QTest::newRow("with --print") << QStringList { "-platform", "xcb", "--print", "--type", "flat" }
                                  << true;
    QTest::newRow("a value that looks like ours")
        << QStringList { "-qwindowtitle", "--print" } << false;
}

// Qt's own GUI options, given alone, open the window as before; QApplication takes them.
void TestCommandLine::qtOptionsAreQtApplications()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, print);

    const app::CommandLine line = app::parseCommandLine(QStringList { "lumivane" } + arguments);
    QCOMPARE(line.action,
             print ? app::CommandLine::Action::Print : app::CommandLine::Action::StartWindow);
    QCOMPARE(line.message, QString());
}

void TestCommandLine::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("help");

    QTest::newRow("--help") << QStringList { "--help" } << true;
    QTest::newRow("-h") << QStringList { "-h" } << true;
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
        for (const char *option : { "--help", "--version", "--print", "--type", "--scrollbar",
                                    "--arrow", "--border", "--background", "--modern" })
            QVERIFY2(result.out.contains(option), option);
        QVERIFY(result.out.startsWith("Usage: "));
    } else {
        QCOMPARE(result.out,
                 QByteArray(toolkit::productTitle) + ' ' + toolkit::productVersion + '\n');
        QCOMPARE(result.out, QByteArray("Orvalle Free Lumivane " LUMIVANE_VERSION "\n"));
    }
}

void TestCommandLine::printMatchesGenerator_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("type");
    QTest::addColumn<TColor>("scrollbar");
    QTest::addColumn<TColor>("arrow");
    QTest::addColumn<TColor>("border");
    QTest::addColumn<bool>("modern");
    QTest::addColumn<TColor>("background");

    const QStringList colours
        = { "--scrollbar", "#336699", "--arrow", "#FFFFFF", "--border", "#FF0080" };
    const TColor s = rgb(0x33, 0x66, 0x99), a = rgb(0xFF, 0xFF, 0xFF), b = rgb(0xFF, 0, 0x80);
    QTest::newRow("basic") << (QStringList { "--print", "--type", "basic" } + colours) << 0 << s
                           << a << b << false << TColor(0);
    QTest::newRow("flat") << (QStringList { "--print", "--type", "flat" } + colours) << 1 << s << a
                          << b << false << TColor(0);
    QTest::newRow("shadow") << (QStringList { "--print", "--type", "shadow" } + colours) << 2 << s
                            << a << b << false << TColor(0);
    QTest::newRow("type as the selector writes it, = form")
        << QStringList { "--print", "--type=Shadow", "--scrollbar=#336699", "--arrow=#FFFFFF",
                         "--border=#FF0080" }
        << 2 << s << a << b << false << TColor(0);
    QTest::newRow("RRGGBB and #RGB, lower case")
        << QStringList { "--print", "--type", "shadow",   "--scrollbar", "a0b1c2",
                         "--arrow", "#0f8",   "--border", "#abcdef" }
        << 2 << rgb(0xA0, 0xB1, 0xC2) << rgb(0, 0xFF, 0x88) << rgb(0xAB, 0xCD, 0xEF) << false
        << TColor(0);
    QTest::newRow("the last of a repeated option")
        << QStringList { "--print", "--type",   "basic",   "--type",  "flat",
                         "--arrow", "#000",     "--arrow", "#123456", "--scrollbar",
                         "#FFF",    "--border", "#000" }
        << 1 << rgb(255, 255, 255) << rgb(0x12, 0x34, 0x56) << rgb(0, 0, 0) << false << TColor(0);
    QTest::newRow("background takes no part in the classic text")
        << (QStringList { "--print", "--type", "shadow", "--background", "#010203" } + colours) << 2
        << s << a << b << false << TColor(0);
}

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
    stylegen::StyleChoice choice;
    choice.typeIndex = type;
    choice.scrollbar = scrollbar;
    choice.arrow = arrow;
    choice.border = border;
    choice.background = background;
    choice.modern = modern;
    const std::string expected = stylegen::styleText(choice);
    QCOMPARE(result.out, QByteArray::fromStdString(expected));
    QVERIFY(result.out.endsWith("  </style>\r\n"));
}

void TestCommandLine::printStartColoursAsTheWindow_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("modern");
    QTest::newRow("no type: basic") << QString() << 0 << false;
    QTest::newRow("basic") << "basic" << 0 << false;
    QTest::newRow("flat") << "flat" << 1 << false;
    QTest::newRow("shadow") << "shadow" << 2 << false;
    QTest::newRow("modern basic") << "basic" << 0 << true;
    QTest::newRow("modern shadow") << "shadow" << 2 << true;
}

// The window of this test runs on the offscreen platform, with the palette a window gets where
// no desktop sets one; the program, run without a display, must resolve its start colours the
// same way.
void TestCommandLine::printStartColoursAsTheWindow()
{
    QFETCH(QString, type);
    QFETCH(int, index);
    QFETCH(bool, modern);

    TfrmLumivane form(work->path().toStdString() + '/');
    testhelpers::chooseType(child<QComboBox>(&form, "cboSBType"), index);
    QCheckBox *modernBox = child<QCheckBox>(&form, "chkModernCSS");
    if (modern)
        modernBox->click();
    QCOMPARE(modernBox->isChecked(), modern);

    QStringList arguments { "--print" };
    if (!type.isEmpty())
        arguments << "--type" << type;
    if (modern)
        arguments << "--modern";
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QByteArray::fromStdString(form.styleCode()));
}

// --print without choices and the window before any input start from the same choice.
void TestCommandLine::printAndWindowStartAlike()
{
    const app::CommandLine parsed = app::parseCommandLine({ "lumivane", "--print" });
    QCOMPARE(int(parsed.action), int(app::CommandLine::Action::Print));
    QVERIFY(parsed.print == stylegen::startChoice);

    TfrmLumivane form(work->path().toStdString() + '/');
    QCOMPARE(child<QComboBox>(&form, "cboSBType")->currentIndex(), stylegen::startChoice.typeIndex);
    QCOMPARE(child<TColorPickerButton>(&form, "cpbScrollbarColor")->SelectionColor(), stylegen::startChoice.scrollbar);
    QCOMPARE(child<TColorPickerButton>(&form, "cpbArrowColor")->SelectionColor(), stylegen::startChoice.arrow);
    QCOMPARE(child<TColorPickerButton>(&form, "cpbBorderColor")->SelectionColor(), stylegen::startChoice.border);
    QCOMPARE(child<TColorPickerButton>(&form, "cpbBKGColor")->SelectionColor(), stylegen::startChoice.background);
    QCOMPARE(child<TColorPickerButton>(&form, "cpbShadowColor")->SelectionColor(), stylegen::startChoice.shadow);
    QCOMPARE(child<QCheckBox>(&form, "chkModernCSS")->isChecked(), stylegen::startChoice.modern);
}

void TestCommandLine::badInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("unknown type") << QStringList { "--print", "--type", "round" }
                                  << QByteArray("lumivane: --type: unknown type 'round' (basic, "
                                                "flat or shadow)\n");
    QTest::newRow("type as a number")
        << QStringList { "--print", "--type=1" }
        << QByteArray("lumivane: --type: unknown type '1' (basic, flat or shadow)\n");
    QTest::newRow("colour name") << QStringList { "--print", "--scrollbar", "red" }
                                 << QByteArray("lumivane: --scrollbar: not a colour 'red' "
                                               "(#RRGGBB, RRGGBB or #RGB)\n");
    QTest::newRow("three digits without #")
        << QStringList { "--print", "--arrow", "abc" }
        << QByteArray("lumivane: --arrow: not a colour 'abc' (#RRGGBB, RRGGBB or #RGB)\n");
    QTest::newRow("five digits") << QStringList { "--print", "--border", "#12345" }
                                 << QByteArray("lumivane: --border: not a colour '#12345' "
                                               "(#RRGGBB, RRGGBB or #RGB)\n");
    QTest::newRow("seven digits") << QStringList { "--print", "--background", "#1234567" }
                                  << QByteArray("lumivane: --background: not a colour '#1234567' "
                                                "(#RRGGBB, RRGGBB or #RGB)\n");
    QTest::newRow("not hexadecimal") << QStringList { "--print", "--scrollbar", "#12345G" }
                                     << QByteArray("lumivane: --scrollbar: not a colour '#12345G' "
                                                   "(#RRGGBB, RRGGBB or #RGB)\n");
    QTest::newRow("empty colour") << QStringList { "--print", "--arrow", "" }
                                  << QByteArray("lumivane: --arrow: not a colour '' (#RRGGBB, "
                                                "RRGGBB or #RGB)\n");
    QTest::newRow("bad colour after a good one")
        << QStringList { "--print", "--arrow", "#000", "--border", "0x00FF00" }
        << QByteArray("lumivane: --border: not a colour '0x00FF00' (#RRGGBB, RRGGBB or #RGB)\n");
    QTest::newRow("unknown option") << QStringList { "--print", "--shadow", "#000" }
                                    << QByteArray("lumivane: unknown option --shadow\n");
    QTest::newRow("unknown short option")
        << QStringList { "-x" } << QByteArray("lumivane: unknown option -x\n");
    QTest::newRow("missing value") << QStringList { "--print", "--type" }
                                   << QByteArray("lumivane: Missing value after '--type'.\n");
    QTest::newRow("value for --modern")
        << QStringList { "--print", "--modern=yes" }
        << QByteArray("lumivane: Unexpected value after '--modern'.\n");
    QTest::newRow("--modern without --print")
        << QStringList { "--modern" } << QByteArray("lumivane: --modern works only with --print\n");
    QTest::newRow("value for a switch")
        << QStringList { "--print=yes" }
        << QByteArray("lumivane: Unexpected value after '--print'.\n");
    QTest::newRow("stray argument") << QStringList { "--print", "page.html" }
                                    << QByteArray("lumivane: unexpected argument 'page.html'\n");
    QTest::newRow("option without --print")
        << QStringList { "--type", "flat" }
        << QByteArray("lumivane: --type works only with --print\n");
}

void TestCommandLine::badInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);

    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.err, message);
}

void TestCommandLine::unwritableOutput()
{
    const Run result = run({ "--print" }, QStringLiteral("/dev/full"));
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.startsWith("lumivane: cannot write the style text: "), result.err);
    QCOMPARE(result.err.count('\n'), 1);
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
