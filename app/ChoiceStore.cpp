// SPDX-License-Identifier: MIT
#include "app/ChoiceStore.h"

#include "app/ChoiceFile.h"
#include "app/ChoiceWords.h"
#include "toolkit/ColorText.h"
#include "toolkit/Errors.h"
#include "toolkit/SystemColors.h"
#include "toolkit/TextFile.h"
#include "toolkit/UserDirectories.h"

#include <QCoreApplication>
#include <QString>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace app {

namespace {

// Far beyond any file this program writes (some 300 bytes); a bigger one is not its own.
constexpr std::size_t fileSizeLimit = 64 * 1024;

const std::string fileName = "choices.ini";
const std::string rememberKey = "Remember";

// Folds ASCII letters alone, whatever the locale: "ButtonFace" equals "buttonface", while bytes
// outside A to Z must match exactly.
bool sameLetters(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // The loop indexes b by a's length, so unequal lengths have to be ruled out first.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// A whole decimal integer within [low, high], as earlier versions wrote every value.
std::optional<std::int64_t> storedInteger(std::string_view text, std::int64_t low,
                                          std::int64_t high)
{
    std::int64_t value = 0;
    // from_chars takes no leading blank or plus sign, reports overflow as an error and stops at
    // the first character that is no digit. Comparing end with the text's end therefore refuses
    // "12px", which would otherwise read as 12.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// "#RRGGBB" for a colour of its own; a system colour by its CSS name, which stands for it on
// every desktop. Empty for a system colour CSS has no name for (the pickers offer none).
std::string colourWord(TColor colour)
{
    // The sign tells the two kinds apart: zero and above holds the colour itself, a negative value
    // is a system colour whose row is looked up by its low byte.
    if (colour >= 0)
        return toolkit::colorText(toolkit::redOf(colour), toolkit::greenOf(colour),
                                  toolkit::blueOf(colour));
    const auto row = toolkit::systemColorRow(colour & 0xFF);
    return row ? std::string(row->cssNames[0]) : std::string();
}

// Tries the three stored forms in turn: "#" text, CSS name, number. A leading "#" settles the
// form, so a malformed one gives nothing and is not tried as a name or number.
std::optional<TColor> colourOfWord(std::string_view text)
{
    if (text.starts_with('#'))
        return toolkit::parseColorText(QString::fromUtf8(text.data(), qsizetype(text.size())));
    // Every name of a row is accepted here, although colourWord writes only the first. Unused name
    // slots are empty and are passed over, or an empty text would match one of them.
    for (const toolkit::SystemColorRow &row : toolkit::systemColorTable())
        for (const std::string_view name : row.cssNames)
            if (!name.empty() && sameLetters(name, text))
                return toolkit::systemColor(row.index);
    // Earlier versions: the colour value's number.
    if (const auto number = storedInteger(text, std::numeric_limits<TColor>::min(),
                                          std::numeric_limits<TColor>::max()))
        return static_cast<TColor>(*number);
    return std::nullopt;
}

// A value by its word, or by the number earlier versions stored for it.
template<typename T, std::size_t N>
std::optional<T> valueOf(const std::array<ChoiceWord<T>, N> &words, std::string_view text)
{
    if (const auto named = valueOfWord(words, text))
        return named;
    // Low and high are the same number, so the range check becomes an equality test: "1" against
    // the type words fails for basic (0) and returns flat (1).
    for (const ChoiceWord<T> &w : words)
        if (storedInteger(text, static_cast<std::int64_t>(w.value),
                          static_cast<std::int64_t>(w.value)))
            return w.value;
    return std::nullopt;
}

// Holds the parsed group and fills fields from it. A setter leaves its field untouched when the
// key is missing or its value cannot be read, so the caller must put the defaults in first, and
// one bad value costs that field alone.
class Reader
{
public:
    explicit Reader(IniValues values)
        : m_values(std::move(values))
    {
    }

    // The view points into m_values, so it must not outlive the Reader.
    std::optional<std::string_view> text(std::string_view key) const
    {
        const auto found = m_values.find(key);
        if (found == m_values.end())
            return std::nullopt;
        return std::string_view(found->second);
    }

    template<typename T, std::size_t N>
    void word(std::string_view key, const std::array<ChoiceWord<T>, N> &words, T &field) const
    {
        if (const auto value = text(key))
            if (const auto found = valueOf(words, *value))
                field = *found;
    }

    void colour(std::string_view key, TColor &field) const
    {
        if (const auto value = text(key))
            if (const auto found = colourOfWord(*value))
                field = *found;
    }

    // A state colour: no key is "Automatic".
    void colour(std::string_view key, std::optional<TColor> &field) const
    {
        if (const auto value = text(key))
            if (const auto found = colourOfWord(*value))
                field = *found;
    }

    // Takes the exact lower-case words only; "True" or "1" leaves the field as it was. A missing
    // key is an empty optional, which equals neither word, so the dereference is reached only with
    // a value.
    void flag(std::string_view key, bool &field) const
    {
        if (const auto value = text(key); value == "true" || value == "false")
            field = *value == "true";
    }

    // A number out of range is dropped, not clamped: the field then keeps the default it came
    // with.
    void integer(std::string_view key, std::int32_t &field, std::int32_t low,
                 std::int32_t high) const
    {
        if (const auto value = text(key))
            if (const auto found = storedInteger(*value, low, high))
                field = static_cast<std::int32_t>(*found);
    }

private:
    IniValues m_values;
};

// An empty path gets the message without a reason, and error is not looked at; rememberChoice
// passes 0 there.
std::string writeFailure(const std::string &path, int error)
{
    if (path.empty())
        return "Cannot save your choices: there is no home directory to keep them in";
    return "Cannot save your choices in " + toolkit::readableFileName(path) + ": "
        + std::strerror(error);
}

} // namespace

std::string choiceFilePath()
{
    // The application's name is a part of the path, so it must be set before this is called, and
    // to the same name in each run, or the stored file is not found again.
    const std::string directory = toolkit::userDirectory(
        std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), toolkit::passwordDatabaseHome(),
        ".config", QCoreApplication::applicationName().toStdString());
    return directory.empty() ? std::string() : directory + '/' + fileName;
}

std::optional<stylegen::StyleChoice> choiceFromText(std::string_view text)
{
    const Reader store(readIniGroup(text));
    // A missing key compares unequal to "true" as well, so text without the line gives no choice
    // at all.
    if (store.text(rememberKey) != "true")
        return std::nullopt;
    // Every field begins at its default, because the Reader's setters change only what they could
    // read.
    stylegen::StyleChoice choice = stylegen::startChoice;
    store.word("Type", typeWords, choice.typeIndex);
    store.colour("ScrollbarColor", choice.scrollbar);
    store.colour("ArrowColor", choice.arrow);
    store.colour("BorderColor", choice.border);
    store.colour("BackgroundColor", choice.background);
    store.colour("ShadowColor", choice.shadow);
    store.flag("ModernCSS", choice.modern);
    store.flag("Classic3D", choice.classic);
    stylegen::ModernOptions &options = choice.options;
    store.word("Width", widthWords, options.width);
    store.integer("ThumbRadius", options.thumbRadius, 0, stylegen::maxThumbRadius);
    store.colour("HoverColor", options.hover);
    store.colour("PressedColor", options.pressed);
    if (const auto name = store.text("ClassName"); name && stylegen::isCssIdentifier(*name))
        options.className = *name;
    // Read after ClassName on purpose: the name in "Scope=.pane" replaces the one kept under its
    // own key.
    if (const auto scope = store.text("Scope")) {
        if (const auto found = valueOf(scopeWords, *scope)) {
            options.scope = *found;
        } else if (scope->starts_with(classScopeMark)) {
            // The scope stands even when the name after the mark is no CSS identifier; the class
            // name set before then stays.
            options.scope = stylegen::Scope::Class;
            if (stylegen::isCssIdentifier(scope->substr(1)))
                options.className = scope->substr(1);
        } else if (storedInteger(*scope, static_cast<int>(stylegen::Scope::Class),
                                 static_cast<int>(stylegen::Scope::Class))) {
            // The class scope has no row in scopeWords, so valueOf cannot recognise its number and
            // it is checked here.
            options.scope = stylegen::Scope::Class;
        }
    }
    return choice;
}

// The counterpart of choiceFromText: a key renamed here must be renamed there too, or its value
// silently falls back to the default.
std::string choiceText(const stylegen::StyleChoice &choice)
{
    std::vector<std::pair<std::string, std::string>> entries;
    // A value without a word (no type selected, a system colour CSS does not name) is left out,
    // and reads back as the start choice's.
    const auto add = [&entries](const char *key, std::string_view value) {
        if (!value.empty())
            entries.emplace_back(key, value);
    };
    add(rememberKey.c_str(), "true");
    add("Type", wordOf(typeWords, choice.typeIndex));
    add("ScrollbarColor", colourWord(choice.scrollbar));
    add("ArrowColor", colourWord(choice.arrow));
    add("BorderColor", colourWord(choice.border));
    add("BackgroundColor", colourWord(choice.background));
    add("ShadowColor", colourWord(choice.shadow));
    add("ModernCSS", choice.modern ? "true" : "false");
    add("Classic3D", choice.classic ? "true" : "false");
    const stylegen::ModernOptions &options = choice.options;
    add("Width", wordOf(widthWords, options.width));
    add("ThumbRadius", std::to_string(options.thumbRadius));
    // An unset state colour writes no key, which is how "Automatic" is stored.
    if (options.hover)
        add("HoverColor", colourWord(*options.hover));
    if (options.pressed)
        add("PressedColor", colourWord(*options.pressed));
    // The class scope as the command line writes it; the name is kept on its own as well, for
    // while another scope is chosen.
    add("Scope",
        options.scope == stylegen::Scope::Class ? classScopeMark + options.className
                                                : std::string(wordOf(scopeWords, options.scope)));
    add("ClassName", options.className);
    return iniText(entries);
}

std::optional<stylegen::StyleChoice> rememberedChoice()
{
    const std::string path = choiceFilePath();
    if (path.empty())
        return std::nullopt;
    // Missing, unreadable and oversized files all end as "nothing remembered", without an error to
    // the caller.
    const std::optional<std::string> text = readSmallRegularFile(path, fileSizeLimit);
    if (!text)
        return std::nullopt;
    return choiceFromText(*text);
}

void rememberChoice(const stylegen::StyleChoice &choice)
{
    const std::string path = choiceFilePath();
    if (path.empty())
        throw toolkit::EWriteError(writeFailure(path, 0));
    const std::string directory = path.substr(0, path.rfind('/'));
    // Relies on makePrivateDirectory leaving its reason in errno. The directory has to exist
    // first, because replaceFile creates its temporary file there.
    if (!toolkit::makePrivateDirectory(directory))
        throw toolkit::EWriteError(writeFailure(path, errno));
    // replaceFile returns the error number itself, so errno is not consulted here.
    if (const int error = replaceFile(path, choiceText(choice)); error != 0)
        throw toolkit::EWriteError(writeFailure(path, error));
}

void forgetChoice()
{
    const std::string path = choiceFilePath();
    struct stat status
    {
    };
    // Only a file this program could have read: a link, FIFO or directory there holds no choice.
    if (path.empty() || ::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    // ENOENT means the file vanished between lstat and unlink; it is gone, which is what was asked
    // for.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw toolkit::EWriteError("Cannot remove your choices in "
                                   + toolkit::readableFileName(path) + ": " + std::strerror(errno));
}

} // namespace app
