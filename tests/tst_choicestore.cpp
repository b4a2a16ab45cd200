// SPDX-License-Identifier: MIT
#include "app/ChoiceFile.h"
#include "app/ChoiceStore.h"
#include "stylegen/StyleCode.h"
#include "toolkit/Colors.h"
#include "toolkit/Errors.h"
#include "toolkit/UserDirectories.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using toolkit::rgb;
using Choice = stylegen::StyleChoice;

// Checks how a style choice is turned into INI text, parsed back, saved to the user's
// configuration folder and removed again. Most tests are table-driven: a data function fills typed
// columns, and the function of the same name without the suffix fetches one row and compares. The
// text tests start from one fully filled choice and its exact text, then swap a single line and
// expect a single change. The file tests run against a fresh temporary directory that
// XDG_CONFIG_HOME points to, so init() has to succeed before a row may touch the disk. The two
// metatype declarations let choices and optional choices travel through the table columns.
Q_DECLARE_METATYPE(stylegen::StyleChoice)
Q_DECLARE_METATYPE(std::optional<stylegen::StyleChoice>)

namespace {

// A choice with every field away from the start choice, so a field that falls back shows.
const Choice full {
    .typeIndex = 2,
    .scrollbar = rgb(0x12, 0x34, 0x56),
    .arrow = toolkit::clBtnText,
    .border = rgb(0xAB, 0xCD, 0xEF),
    .background = toolkit::clWindow,
    .shadow = rgb(1, 2, 3),
    .modern = true,
    .classic = true,
    .options = { .width = stylegen::BarWidth::None,
                 .thumbRadius = 5,
                 .hover = rgb(0xFF, 0, 0),
                 .pressed = toolkit::cl3DDkShadow,
                 .scope = stylegen::Scope::All,
                 .className = "pane" },
};

// The exact text expected for the choice above, in the order the keys are written, since some
// tests compare it byte for byte. It is an array and not a pointer, so sizeof gives its length
// plus one for the closing NUL.
const char fullText[] = "[General]\n"
                        "Remember=true\n"
                        "Type=shadow\n"
                        "ScrollbarColor=#123456\n"
                        "ArrowColor=buttontext\n"
                        "BorderColor=#ABCDEF\n"
                        "BackgroundColor=window\n"
                        "ShadowColor=#010203\n"
                        "ModernCSS=true\n"
                        "Classic3D=true\n"
                        "Width=none\n"
                        "ThumbRadius=5\n"
                        "HoverColor=#FF0000\n"
                        "PressedColor=threeddarkshadow\n"
                        "Scope=all\n"
                        "ClassName=pane\n";

// The text with one key's value replaced (or the line dropped for a null value); a key not in
// the text is added at the end.
std::string withValue(const std::string &text, const std::string &key, const char *value)
{
    // A null value makes an empty line, so the same splice below serves both replacing and
    // dropping.
    const std::string line = value ? key + '=' + value + '\n' : std::string();
    // The leading newline ties the match to the start of a line: "Color=" cannot match inside
    // "ScrollbarColor=". A key on the very first line would therefore not be found; here that line
    // is the group header.
    const std::size_t found = text.find('\n' + key + '=');
    // Dropping a key that is not there leaves the text as it was, as the added line is then empty.
    if (found == std::string::npos)
        return text + line;
    // The match begins at the newline before the key, which belongs to the previous line and must
    // stay.
    const std::size_t start = found + 1;
    // One past the line's own newline, so the whole line goes. The line has to end in a newline
    // for this to hold, and the lines of fullText do.
    const std::size_t end = text.find('\n', start) + 1;
    return text.substr(0, start) + line + text.substr(end);
}

// A file that cannot be opened gives "(none)", so a failed comparison tells a missing file from an
// empty one.
std::string fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(none)");
}

// Replaces the previous content, because WriteOnly alone truncates. Without the Text flag the
// bytes go out unchanged.
bool writeText(const QString &path, const std::string &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.data(), qint64(text.size())) >= 0;
}

// Type and permission bits of the name itself. lstat does not follow a symlink, so a link shows as
// a link even when its target is missing. 0 means that nothing could be found there, as an
// existing entry has a type bit set.
mode_t modeOf(const QString &path)
{
    struct stat status
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

// Restores an environment variable on leaving the scope, as it was (set or not).
class EnvGuard
{
public:
    // Takes the state at construction, so it must be created before the variable is changed. Only
    // the pointer to the name is kept; the name has to outlive the guard, as a string literal
    // does.
    explicit EnvGuard(const char *name)
        : m_name(name)
        , m_set(qEnvironmentVariableIsSet(name))
        , m_value(qgetenv(name))
    {
    }
    ~EnvGuard()
    {
        // The flag is kept beside the value so that a variable that was set but empty comes back
        // as empty and is not removed.
        if (m_set)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }
    // A copy would restore the same variable a second time, possibly after a later change.
    EnvGuard(const EnvGuard &) = delete;
    EnvGuard &operator=(const EnvGuard &) = delete;

private:
    const char *m_name;
    bool m_set;
    QByteArray m_value;
};

// Sets a variable from a table's cell: a null array unsets it.
void setOrUnset(const char *name, const QByteArray &value)
{
    // isNull() and not isEmpty(): QByteArray("") is empty but not null, so it sets the variable to
    // an empty value, a case the tables test apart from an unset one.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

} // namespace

// The remembered choice's file: its words, what a damaged or foreign value gives, what may stand
// at its path, where it lives and how it is written.
class TestChoiceStore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before all tests, and init() and cleanup() around each row of each
    // test.
    void initTestCase();
    void init();
    void cleanup();

    void roundTripByName_data();
    void roundTripByName();
    void wordsAsWritten();
    void damagedValueFallsBackAlone_data();
    void damagedValueFallsBackAlone();
    void notPlainValueIgnored_data();
    void notPlainValueIgnored();
    void iniLines_data();
    void iniLines();
    void notARegularFileIsNotRead_data();
    void notARegularFileIsNotRead();
    void writeReplacesTheName_data();
    void writeReplacesTheName();
    void writeRefusedWithReason_data();
    void writeRefusedWithReason();
    void createdPrivate_data();
    void createdPrivate();
    void forgetRemovesOnlyTheFile_data();
    void forgetRemovesOnlyTheFile();
    void fallbackFilesIgnored();
    void configDirectoryByXdgRules_data();
    void configDirectoryByXdgRules();
    void filePathFromEnvironment_data();
    void filePathFromEnvironment();

private:
    // The three path helpers build on the temporary directory, so they may be called only between
    // init() and cleanup(). They only name paths; a test that needs a folder there creates it.
    QString configHome() const { return work->filePath("config"); }
    QString storeDir() const { return configHome() + "/lumivane"; }
    QString storePath() const { return storeDir() + "/choices.ini"; }

    // Replaced for every row, so no row sees files left by another.
    std::unique_ptr<QTemporaryDir> work;
    // Holds the caller's XDG_CONFIG_HOME while a row runs.
    std::unique_ptr<EnvGuard> configGuard;
};

void TestChoiceStore::initTestCase()
{
    QCoreApplication::setApplicationName("lumivane");
}

// Order matters: configHome() needs the directory, and the guard must record the old variable
// before it is overwritten.
void TestChoiceStore::init()
{
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(work->isValid());
    configGuard = std::make_unique<EnvGuard>("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
    // Proves that the code under test looks inside the temporary directory. If it did not, this
    // fails and the row is not run, so the tests do not write to or delete the real user's
    // choices.
    QCOMPARE(QString::fromStdString(app::choiceFilePath()), storePath());
}

// Puts the environment back before the directory it points to is deleted.
void TestChoiceStore::cleanup()
{
    configGuard.reset();
    work.reset();
}

void TestChoiceStore::roundTripByName_data()
{
    QTest::addColumn<Choice>("choice");

    QTest::newRow("start choice") << stylegen::startChoice;
    QTest::newRow("every field") << full;
    Choice flat;
    flat.typeIndex = 1;
    // Black and white are the two ends of the colour range; all other fields keep their defaults.
    flat.scrollbar = rgb(0, 0, 0);
    flat.arrow = rgb(255, 255, 255);
    QTest::newRow("flat, black and white") << flat;
    Choice classScope = full;
    classScope.options.scope = stylegen::Scope::Class;
    QTest::newRow("class scope") << classScope;
    Choice classWithoutName = classScope;
    // Class scope has to survive even when there is no name to write after it.
    classWithoutName.options.className.clear();
    QTest::newRow("class scope, no name yet") << classWithoutName;
    Choice ownBars = full;
    ownBars.options.scope = stylegen::Scope::Viewport;
    QTest::newRow("the page's own bars only") << ownBars;
    Choice thin;
    thin.modern = true;
    thin.options.width = stylegen::BarWidth::Thin;
    thin.options.hover = toolkit::clBtnFace;
    QTest::newRow("thin, system hover") << thin;
    // Every system colour the pickers offer comes back as itself.
    for (int index = 0; index <= 24; ++index) {
        Choice system;
        // The same system colour goes into a plain colour field and into an optional one, so both
        // ways of storing a colour are covered for indexes 0 to 24, 25 rows in all.
        system.scrollbar = toolkit::systemColor(index);
        system.options.pressed = toolkit::systemColor(index);
        QTest::addRow("system colour %d", index) << system;
    }
}

void TestChoiceStore::roundTripByName()
{
    QFETCH(Choice, choice);
    const std::string text = app::choiceText(choice);
    // The parser returns an optional, where an empty one means that no choice is remembered, hence
    // the wrapped expected value.
    QCOMPARE(app::choiceFromText(text), std::optional(choice));
    // And through the file.
    app::rememberChoice(choice);
    // The file must hold the same bytes as choiceText() gives, so the text tests also speak for
    // what is on disk.
    QCOMPARE(fileText(storePath()), text);
    QCOMPARE(app::rememberedChoice(), std::optional(choice));
}

// Fixes the spelling and order of the stored words. A round trip alone would still pass if writer
// and reader changed together, and files saved earlier would then no longer be understood.
void TestChoiceStore::wordsAsWritten()
{
    QCOMPARE(app::choiceText(full), std::string(fullText));
    Choice classScope = full;
    classScope.options.scope = stylegen::Scope::Class;
    // With class scope the name appears twice: as ".pane" in Scope and, unchanged, as "pane" in
    // ClassName.
    QCOMPARE(app::choiceText(classScope), withValue(fullText, "Scope", ".pane"));
    Choice ownBars = full;
    ownBars.options.scope = stylegen::Scope::Viewport;
    QCOMPARE(app::choiceText(ownBars), withValue(fullText, "Scope", "viewport"));
    // "Automatic" states are no keys at all.
    Choice automatic = full;
    // An empty optional drops the whole HoverColor line; it is not written as a key with an empty
    // value.
    automatic.options.hover.reset();
    QCOMPARE(app::choiceText(automatic), withValue(fullText, "HoverColor", nullptr));
}

void TestChoiceStore::damagedValueFallsBackAlone_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // a null string: the line left out
    QTest::addColumn<Choice>("expected");

    // Builds the expected choice by changing a copy of the full one, so a row states only the
    // field that differs and the comparison still checks the rest. The full choice was picked away
    // from the start values, so a field wrongly reset shows up.
    const auto row = [](const char *name, const char *key, const char *value, auto change) {
        Choice expected = full;
        change(expected);
        // A null pointer becomes a null string (line left out), while "" stays a non-null empty
        // string (key present without a value). The row "pressed empty" depends on this
        // difference.
        QTest::newRow(name) << QString(key) << (value ? QString(value) : QString()) << expected;
    };
    // Damaged values are expected to fall back to the start choice's own value, read from it here
    // so that the rows stay right if the start choice changes.
    const Choice &start = stylegen::startChoice;
    row("type out of range", "Type", "7", [&](Choice &c) { c.typeIndex = start.typeIndex; });
    row("type unknown", "Type", "shadows", [&](Choice &c) { c.typeIndex = start.typeIndex; });
    row("type none", "Type", "-1", [&](Choice &c) { c.typeIndex = start.typeIndex; });
    row("type missing", "Type", nullptr, [&](Choice &c) { c.typeIndex = start.typeIndex; });
    row("colour name", "ScrollbarColor", "red", [&](Choice &c) { c.scrollbar = start.scrollbar; });
    // Five hex digits are neither the long form with six nor the short form with three that a
    // later row accepts.
    row("colour five digits", "ScrollbarColor", "#12345",
        [&](Choice &c) { c.scrollbar = start.scrollbar; });
    row("colour number too big", "ArrowColor", "99999999999",
        [&](Choice &c) { c.arrow = start.arrow; });
    row("colour with a tail", "BorderColor", "#ABCDEF;",
        [&](Choice &c) { c.border = start.border; });
    row("colour hex without hash", "BackgroundColor", "ABCDEF",
        [&](Choice &c) { c.background = start.background; });
    row("colour missing", "ShadowColor", nullptr, [&](Choice &c) { c.shadow = start.shadow; });
    row("switch as yes", "ModernCSS", "yes", [&](Choice &c) { c.modern = start.modern; });
    row("switch as 1", "Classic3D", "1", [&](Choice &c) { c.classic = start.classic; });
    row("width unknown", "Width", "wide",
        [&](Choice &c) { c.options.width = start.options.width; });
    row("width out of range", "Width", "3",
        [&](Choice &c) { c.options.width = start.options.width; });
    row("radius too big", "ThumbRadius", "9",
        [&](Choice &c) { c.options.thumbRadius = start.options.thumbRadius; });
    row("radius negative", "ThumbRadius", "-1",
        [&](Choice &c) { c.options.thumbRadius = start.options.thumbRadius; });
    row("radius with unit", "ThumbRadius", "4px",
        [&](Choice &c) { c.options.thumbRadius = start.options.thumbRadius; });
    row("hover not a colour", "HoverColor", "#GGGGGG",
        [&](Choice &c) { c.options.hover = start.options.hover; });
    row("pressed empty", "PressedColor", "",
        [&](Choice &c) { c.options.pressed = start.options.pressed; });
    row("scope unknown", "Scope", "everything",
        [&](Choice &c) { c.options.scope = start.options.scope; });
    // A bad class name resets the name alone; the scope read from its own key stays.
    row("class name with a blank", "ClassName", "a b",
        [&](Choice &c) { c.options.className = start.options.className; });
    row("class name with a digit first", "ClassName", "1pane",
        [&](Choice &c) { c.options.className = start.options.className; });
    // The words in either case, the way the command line takes them; blanks around ignored.
    row("type in capitals", "Type", "FLAT", [](Choice &c) { c.typeIndex = 1; });
    row("blanks around", "Width", " \tthin ",
        [](Choice &c) { c.options.width = stylegen::BarWidth::Thin; });
    row("system colour in capitals", "ScrollbarColor", "ButtonFace",
        [](Choice &c) { c.scrollbar = toolkit::clBtnFace; });
    row("second CSS name", "ScrollbarColor", "threedface",
        [](Choice &c) { c.scrollbar = toolkit::clBtnFace; });
    // Each digit of the short form is doubled: #abc gives AA, BB, CC.
    row("short colour", "ShadowColor", "#abc", [](Choice &c) { c.shadow = rgb(0xAA, 0xBB, 0xCC); });
    // The text still holds ClassName=pane further down, yet "menu" is expected: a valid name in
    // Scope wins over the ClassName key, whichever line comes later.
    row("class scope with its name", "Scope", ".menu", [](Choice &c) {
        c.options.scope = stylegen::Scope::Class;
        c.options.className = "menu";
    });
    // The dot is enough to choose class scope. The name "a b" is not valid, so the one from
    // ClassName, "pane", stays in the expected choice.
    row("class scope with a bad name", "Scope", ".a b",
        [](Choice &c) { c.options.scope = stylegen::Scope::Class; });
}

void TestChoiceStore::damagedValueFallsBackAlone()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(Choice, expected);
    // The temporary byte array lives until the end of this full expression, so the pointer into it
    // is valid for the whole call.
    const std::string text = withValue(fullText, key.toStdString(),
                                       value.isNull() ? nullptr : value.toUtf8().constData());
    QCOMPARE(app::choiceFromText(text), std::optional(expected));
}

// Values in the @Variant and @ByteArray notation of QSettings must be treated as plain words that
// do not fit and never be decoded. The doubled backslashes put the escape sequences themselves
// into the text, not the bytes they would stand for.
void TestChoiceStore::notPlainValueIgnored_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<std::optional<Choice>>("expected");

    // An image header of 50,000 x 50,000 under a key nobody reads.
    QTest::newRow("variant image, unknown key")
        << "Thumb"
        << "@Variant(\\0\\0\\0\\x46\\0\\0\\0\\x89PNG\\r\\n\\x1a\\n\\0\\0\\0\\rIHDR"
           "\\0\\0\\xc3P\\0\\0\\xc3P\\b\\x6\\0\\0\\0)"
        << std::optional(full);
    // The rejected hover colour leaves the state empty, the same result as a missing key.
    Choice automatic = full;
    automatic.options.hover.reset();
    QTest::newRow("variant colour")
        << "HoverColor"
        << "@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\xff\\0\\0\\0\\0\\0\\0)"
        << std::optional(automatic);
    Choice noName = full;
    noName.options.className.clear();
    QTest::newRow("byte array") << "ClassName"
                                << "@ByteArray(pane)" << std::optional(noName);
    // The full choice has type 2, so an expected 0 shows that the number inside the value was not
    // taken.
    Choice basic = full;
    basic.typeIndex = 0;
    QTest::newRow("variant number")
        << "Type"
        << "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x2)" << std::optional(basic);
    // Remember decides about the choice as a whole: when it is not a plain true, nothing is
    // returned, although the other lines are all valid.
    QTest::newRow("remember as a variant")
        << "Remember"
        << "@Variant(\\0\\0\\0\\x1\\x1)" << std::optional<Choice>();
}

// The expected column is already optional, because one row expects no choice at all.
void TestChoiceStore::notPlainValueIgnored()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(std::optional<Choice>, expected);
    const std::string text = withValue(fullText, key.toStdString(), value.toStdString().c_str());
    QCOMPARE(app::choiceFromText(text), expected);
}

void TestChoiceStore::iniLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value"); // null: not found

    QTest::newRow("plain") << QByteArray("[General]\nA=b\n") << QByteArray("A") << QByteArray("b");
    // Lines ahead of the first header count as part of the General group.
    QTest::newRow("before any group")
        << QByteArray("A=b\n[Other]\nC=d\n") << QByteArray("A") << QByteArray("b");
    QTest::newRow("other group") << QByteArray("[Other]\nA=b\n") << QByteArray("A") << QByteArray();
    // A group may be left and opened again; the value from the other group, "x", must not leak in.
    QTest::newRow("back in the group")
        << QByteArray("[Other]\nA=x\n[General]\nA=b\n") << QByteArray("A") << QByteArray("b");
    // The carriage return belongs to the line end and not to the value, which must be "b" alone.
    QTest::newRow("CR LF") << QByteArray("[General]\r\nA=b\r\n") << QByteArray("A")
                           << QByteArray("b");
    QTest::newRow("no line end at the end")
        << QByteArray("[General]\nA=b") << QByteArray("A") << QByteArray("b");
    QTest::newRow("last one counts")
        << QByteArray("A=a\nA=b\n") << QByteArray("A") << QByteArray("b");
    QTest::newRow("comment") << QByteArray("; A=b\n# A=c\n") << QByteArray("A") << QByteArray();
    // Only the first equals sign separates key from value.
    QTest::newRow("equals in the value")
        << QByteArray("A=b=c\n") << QByteArray("A") << QByteArray("b=c");
    QTest::newRow("no equals") << QByteArray("A\n") << QByteArray("A") << QByteArray();
    // The lengths are given because the constructor would otherwise stop at the NUL. Six bytes go
    // in (A, =, b, NUL, c, newline) and the value keeps three (b, NUL, c).
    QTest::newRow("a NUL byte") << QByteArray("A=b\0c\n", 6) << QByteArray("A")
                                << QByteArray("b\0c", 3);
}

void TestChoiceStore::iniLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    const app::IniValues values = app::readIniGroup(text.toStdString());
    const auto found = values.find(key.toStdString());
    // A null cell expects the key to be absent; a found key with an empty value would not satisfy
    // it.
    QCOMPARE(found != values.end(), !value.isNull());
    // The iterator may be read only when the key was found.
    if (found != values.end())
        QCOMPARE(QByteArray::fromStdString(found->second), value);
}

void TestChoiceStore::notARegularFileIsNotRead_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : { "fifo", "fifo with a writer", "symlink to a choice",
                              "dangling symlink", "directory", "socket", "device", "too big" })
        QTest::newRow(kind) << QString(kind);
}

// Whatever stands at the path, the start neither waits nor takes it for a choice.
void TestChoiceStore::notARegularFileIsNotRead()
{
    QFETCH(QString, kind);
    QVERIFY(QDir().mkpath(storeDir()));
    const QByteArray path = QFile::encodeName(storePath());
    // -1 marks a descriptor that this row did not open, which the closing lines at the end check.
    int writer = -1;
    int socketFd = -1;
    // Covers both fifo rows. With no writer, an ordinary blocking open for reading would hang
    // here, and the test with it.
    if (kind.startsWith("fifo")) {
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        // A writer already there: an open for reading would not wait, but would read its bytes.
        if (kind.endsWith("writer")) {
            // Opening a fifo for reading and writing succeeds on Linux with no one at the other
            // end, whereas a non-blocking open for writing alone would fail.
            writer = ::open(path.constData(), O_RDWR | O_NONBLOCK);
            QVERIFY(writer >= 0);
            // The bytes form a complete valid choice, so reading them would give a result and fail
            // the comparison below. The closing NUL is left out.
            QVERIFY(::write(writer, fullText, sizeof fullText - 1) > 0);
        }
    } else if (kind == "symlink to a choice") {
        // The target is a valid choice, so the empty result can come only from the link at the
        // path.
        QVERIFY(writeText(work->filePath("elsewhere.ini"), fullText));
        QVERIFY(QFile::link(work->filePath("elsewhere.ini"), storePath()));
    } else if (kind == "dangling symlink") {
        QVERIFY(QFile::link(work->filePath("nothing"), storePath()));
    } else if (kind == "directory") {
        QVERIFY(QDir().mkpath(storePath()));
    } else if (kind == "socket") {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // Equal length is refused too, because the zeroed array must keep at least one NUL after
        // the path.
        if (std::size_t(path.size()) >= sizeof address.sun_path)
            QSKIP("the temporary path is too long for a socket");
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        // Binding is what creates the socket's entry in the file system.
        QCOMPARE(::bind(socketFd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    } else if (kind == "device") {
        // /dev/zero's numbers; only a privileged user may make it.
        if (::mknod(path.constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
            QSKIP("this user cannot make a device node");
    } else if (kind == "too big") {
        // Valid text followed by 71,680 newlines. Blank lines would not change its meaning, so the
        // size alone has to be the reason for refusing it.
        QVERIFY(writeText(storePath(), fullText + std::string(70 * 1024, '\n')));
    }
    QCOMPARE(app::rememberedChoice(), std::optional<Choice>());
    // Closed only after the read above, so that the fifo has its writer for the whole call.
    if (writer >= 0)
        ::close(writer);
    if (socketFd >= 0)
        ::close(socketFd);
}

void TestChoiceStore::writeReplacesTheName_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : { "symlink", "hard link", "fifo", "read-only file" })
        QTest::newRow(kind) << QString(kind);
}

// What stood at the name is replaced, never written through: a link's target and a file's other
// names keep their bytes.
void TestChoiceStore::writeReplacesTheName()
{
    QFETCH(QString, kind);
    QVERIFY(QDir().mkpath(storeDir()));
    // Created in every row, though only the two link rows connect it to the store path. It lies in
    // the temporary directory and merely looks like a system file.
    const QString other = work->filePath("passwd");
    const std::string otherText = "root:x:0:0:root:/root:/bin/bash\n";
    QVERIFY(writeText(other, otherText));
    const QByteArray path = QFile::encodeName(storePath());
    if (kind == "symlink")
        QVERIFY(QFile::link(other, storePath()));
    else if (kind == "hard link")
        QCOMPARE(::link(QFile::encodeName(other).constData(), path.constData()), 0);
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    else
        QVERIFY(writeText(storePath(), "[General]\nRemember=true\n")
                && QFile::setPermissions(storePath(), QFile::ReadOwner));

    // Writing in place would change the other file through either link, and the read-only row
    // would refuse an ordinary user. Putting a new file at the name avoids both.
    app::rememberChoice(full);
    // modeOf() does not follow links, so a symlink still standing here would fail even if its
    // target were a regular file.
    QVERIFY(S_ISREG(modeOf(storePath())));
    QCOMPARE(fileText(storePath()), std::string(fullText));
    QCOMPARE(fileText(other), otherText);
    QCOMPARE(app::rememberedChoice(), std::optional(full));
    // No temporary file left beside it.
    QCOMPARE(QDir(storeDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList { "choices.ini" });
}

void TestChoiceStore::writeRefusedWithReason_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // The reasons are the system's texts for EISDIR and ENOTDIR, compared literally.
    QTest::newRow("directory at the path") << "directory"
                                           << "Is a directory";
    QTest::newRow("file for the folder") << "file folder"
                                         << "Not a directory";
    QTest::newRow("file above the folder") << "file above"
                                           << "Not a directory";
}

// Told which file and why, in the system's words.
void TestChoiceStore::writeRefusedWithReason()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // The entry inside makes the directory non-empty, and its survival is checked after the failed
    // write.
    if (kind == "directory")
        QVERIFY(QDir().mkpath(storePath() + "/inside"));
    else if (kind == "file folder")
        QVERIFY(QDir().mkpath(configHome()) && writeText(storeDir(), "x"));
    else
        QVERIFY(writeText(configHome(), "x"));
    try {
        app::rememberChoice(full);
        // Reached only if no exception came. An exception of another type is not caught here, so
        // it fails the test as well.
        QFAIL("the write did not fail");
    } catch (const toolkit::EWriteError &error) {
        QCOMPARE(QString(error.what()),
                 "Cannot save your choices in " + storePath() + ": " + reason);
    }
    if (kind == "directory")
        QVERIFY(QFile::exists(storePath() + "/inside"));
    // No half-written file may remain. The Files filter leaves out the directory standing at the
    // store path; in the other two rows the folder does not exist as a directory and the list is
    // empty anyway.
    QCOMPARE(QDir(storeDir()).entryList(QDir::Hidden | QDir::Files), QStringList());
}

void TestChoiceStore::createdPrivate_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<bool>("folderThere");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("folderMode");
    // Modes are octal. A umask of 022, 077 or 0 takes nothing from 0600 or 0700, so these rows
    // show that the code asks for private modes itself and does not lean on the umask.
    QTest::newRow("022") << 022 << false << 0600 << 0700;
    QTest::newRow("077") << 077 << false << 0600 << 0700;
    QTest::newRow("000") << 0 << false << 0600 << 0700;
    // The umask applies to the file too (a folder made under it could not take the file).
    QTest::newRow("277, folder there") << 0277 << true << 0400 << 0700;
}

void TestChoiceStore::createdPrivate()
{
    // This local hides the system function of the same name, which is why the calls below are
    // written ::umask.
    QFETCH(int, umask);
    QFETCH(bool, folderThere);
    QFETCH(int, fileMode);
    QFETCH(int, folderMode);
    // Must come before the umask changes, or the folder would get the reduced mode.
    if (folderThere)
        QVERIFY(toolkit::makePrivateDirectory(QFile::encodeName(storeDir()).toStdString()));
    // The umask belongs to the whole process; the old one is put back on both ways out, or later
    // rows would create their files under it.
    const mode_t saved = ::umask(static_cast<mode_t>(umask));
    try {
        app::rememberChoice(full);
    } catch (...) {
        ::umask(saved);
        throw;
    }
    ::umask(saved);
    // The mask removes the file type and leaves the permission bits with setuid, setgid and
    // sticky.
    QCOMPARE(int(modeOf(storePath()) & 07777), fileMode);
    QCOMPARE(int(modeOf(storeDir()) & 07777), folderMode);
    // The parent folder did not exist before the row either, so it has to be created just as
    // private.
    QCOMPARE(int(modeOf(configHome()) & 07777), folderMode);
}

void TestChoiceStore::forgetRemovesOnlyTheFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("remains");
    QTest::newRow("file") << "file" << false;
    // Forgetting when there is no file must pass quietly, without an exception.
    QTest::newRow("nothing") << "nothing" << false;
    QTest::newRow("symlink") << "symlink" << true;
    QTest::newRow("fifo") << "fifo" << true;
}

void TestChoiceStore::forgetRemovesOnlyTheFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, remains);
    QVERIFY(QDir().mkpath(storeDir()));
    const QString other = work->filePath("other.ini");
    QVERIFY(writeText(other, fullText));
    if (kind == "file")
        app::rememberChoice(full);
    else if (kind == "symlink")
        QVERIFY(QFile::link(other, storePath()));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(storePath()).constData(), 0600), 0);
    app::forgetChoice();
    // Nonzero means that something still stands at the name, and a symlink counts by itself,
    // whatever its target.
    QCOMPARE(modeOf(storePath()) != 0, remains);
    QCOMPARE(fileText(other), std::string(fullText));
    // The symlink and the fifo remain, but neither counts as a remembered choice. The link even
    // leads to valid text.
    QCOMPARE(app::rememberedChoice(), std::optional<Choice>());
}

// Only the user's own file: the system's ($XDG_CONFIG_DIRS, /etc/xdg) and the one named after the
// organisation alone are never read, neither for "Remember" nor to fill a missing key.
void TestChoiceStore::fallbackFilesIgnored()
{
    // init() guards only XDG_CONFIG_HOME, so this variable needs a guard of its own.
    const EnvGuard dirsGuard("XDG_CONFIG_DIRS");
    const QString system = work->filePath("xdg");
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system));
    QVERIFY(QDir().mkpath(system + "/lumivane"));
    QVERIFY(QDir().mkpath(configHome()));
    // Differs from the full text in Width, thin instead of none, so a value taken from one of
    // these files can be told from the user's own.
    const std::string fallback = withValue(fullText, "Width", "thin");
    QVERIFY(writeText(system + "/lumivane/choices.ini", fallback));
    QVERIFY(writeText(system + "/lumivane.ini", fallback));
    QVERIFY(writeText(configHome() + "/lumivane.ini", fallback));
    QCOMPARE(app::rememberedChoice(), std::optional<Choice>());

    // The user's file without the states: "Automatic", whatever the others say.
    QVERIFY(QDir().mkpath(storeDir()));
    // Both state colours are missing here but present in all three other files, so filling the
    // gaps from any of them would show.
    QVERIFY(
        writeText(storePath(),
                  withValue(withValue(fullText, "HoverColor", nullptr), "PressedColor", nullptr)));
    Choice expected = full;
    expected.options.hover.reset();
    expected.options.pressed.reset();
    QCOMPARE(app::rememberedChoice(), std::optional(expected));
}

void TestChoiceStore::configDirectoryByXdgRules_data()
{
    QTest::addColumn<QByteArray>("xdgConfigHome"); // a null array: unset
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("passwdHome");
    QTest::addColumn<QString>("expected");

    // A default-constructed array is null, which the test passes on as a null pointer, the way
    // getenv reports an unset variable.
    const QByteArray unset;
    // The three homes differ in each row, so the result shows which one was used: XDG_CONFIG_HOME
    // first, then HOME with .config, then the password database with .config.
    QTest::newRow("XDG_CONFIG_HOME") << QByteArray("/x/config") << QByteArray("/home/u") << "/p"
                                     << "/x/config/lumivane";
    QTest::newRow("XDG_CONFIG_HOME with a slash")
        << QByteArray("/x/config/") << QByteArray("/h") << "/p"
        << "/x/config/lumivane";
    QTest::newRow("relative XDG_CONFIG_HOME ignored")
        << QByteArray("rel/config") << QByteArray("/home/u") << "/p"
        << "/home/u/.config/lumivane";
    QTest::newRow("empty XDG_CONFIG_HOME ignored")
        << QByteArray("") << QByteArray("/home/u") << "/p"
        << "/home/u/.config/lumivane";
    QTest::newRow("unset XDG_CONFIG_HOME") << unset << QByteArray("/home/u") << "/p"
                                           << "/home/u/.config/lumivane";
    QTest::newRow("no HOME: the password database") << unset << unset << "/var/lib/u"
                                                    << "/var/lib/u/.config/lumivane";
    QTest::newRow("empty HOME: the password database") << unset << QByteArray("") << "/var/lib/u"
                                                       << "/var/lib/u/.config/lumivane";
    QTest::newRow("relative HOME: the password database")
        << unset << QByteArray("u") << "/var/lib/u"
        << "/var/lib/u/.config/lumivane";
    // An empty result means that there is no usable directory; joining an empty home would have
    // given /.config/lumivane.
    QTest::newRow("no home at all, never /.config") << unset << unset << ""
                                                    << "";
    // Relative paths are refused at all three steps, so nothing is left to choose.
    QTest::newRow("relative everything") << QByteArray("c") << QByteArray("h") << "p"
                                         << "";
}

void TestChoiceStore::configDirectoryByXdgRules()
{
    QFETCH(QByteArray, xdgConfigHome);
    QFETCH(QByteArray, home);
    QFETCH(QString, passwdHome);
    QFETCH(QString, expected);
    // The values go in as arguments, so this test needs no change to the environment and can set
    // any password database home.
    const std::string got
        = toolkit::userDirectory(xdgConfigHome.isNull() ? nullptr : xdgConfigHome.constData(),
                                 home.isNull() ? nullptr : home.constData(),
                                 passwdHome.toStdString(), ".config", "lumivane");
    QCOMPARE(QString::fromStdString(got), expected);
}

void TestChoiceStore::filePathFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("xdgConfigHome"); // a null array: unset
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("expected"); // "~": the password database's home

    const QByteArray unset;
    QTest::newRow("XDG_CONFIG_HOME")
        << QByteArray("/x/c") << QByteArray("/h") << "/x/c/lumivane/choices.ini";
    QTest::newRow("relative XDG_CONFIG_HOME")
        << QByteArray("c") << QByteArray("/h") << "/h/.config/lumivane/choices.ini";
    QTest::newRow("empty XDG_CONFIG_HOME")
        << QByteArray("") << QByteArray("/h") << "/h/.config/lumivane/choices.ini";
    QTest::newRow("HOME alone") << unset << QByteArray("/h") << "/h/.config/lumivane/choices.ini";
    // The real home is known only at run time, so the row carries a mark that the test replaces.
    QTest::newRow("neither") << unset << unset << "~/.config/lumivane/choices.ini";
}

// The path the program itself uses, from its real environment.
void TestChoiceStore::filePathFromEnvironment()
{
    QFETCH(QByteArray, xdgConfigHome);
    QFETCH(QByteArray, home);
    QFETCH(QString, expected);
    const std::string passwdHome = toolkit::passwordDatabaseHome();
    if (expected.startsWith('~')) {
        // Without an absolute home in the password database there is no expected path to compare
        // with.
        if (!passwdHome.starts_with('/'))
            QSKIP("the password database gives this user no home");
        // Only the first character is swapped: with a home of /home/u the result is
        // /home/u/.config/lumivane/choices.ini.
        expected.replace(0, 1, QString::fromStdString(passwdHome));
    }
    // Only HOME needs a guard here; cleanup() restores XDG_CONFIG_HOME through the one made in
    // init().
    const EnvGuard homeGuard("HOME");
    setOrUnset("XDG_CONFIG_HOME", xdgConfigHome);
    setOrUnset("HOME", home);
    QCOMPARE(QString::fromStdString(app::choiceFilePath()), expected);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestChoiceStore)
#include "tst_choicestore.moc"
