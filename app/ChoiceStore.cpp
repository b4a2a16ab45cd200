// SPDX-License-Identifier: MIT
#include "app/ChoiceStore.h"

#include "toolkit/Errors.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

#include <limits>

namespace app {

namespace {

// One file of its own, so forgetting the choice can empty it whole.
QSettings openStore()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope,
                     QCoreApplication::applicationName(), QStringLiteral("choices"));
}

const QString rememberKey = QStringLiteral("Remember");

// A stored integer within [low, high]; anything else (missing, text, out of range) is refused.
std::optional<std::int64_t> storedInteger(const QSettings &store, const QString &key,
                                          std::int64_t low, std::int64_t high)
{
    bool ok = false;
    const qlonglong value = store.value(key).toString().toLongLong(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

template<typename T>
void readInteger(const QSettings &store, const QString &key, T &field, std::int64_t low,
                 std::int64_t high)
{
    if (const auto value = storedInteger(store, key, low, high))
        field = static_cast<T>(*value);
}

void readColour(const QSettings &store, const QString &key, TColor &field)
{
    readInteger(store, key, field, std::numeric_limits<TColor>::min(),
                std::numeric_limits<TColor>::max());
}

void readSwitch(const QSettings &store, const QString &key, bool &field)
{
    const QString text = store.value(key).toString();
    if (text == QLatin1String("true") || text == QLatin1String("false"))
        field = text == QLatin1String("true");
}

// A state colour: no key is "Automatic".
void readStateColour(const QSettings &store, const QString &key, std::optional<TColor> &field)
{
    if (const auto value = storedInteger(store, key, std::numeric_limits<TColor>::min(),
                                         std::numeric_limits<TColor>::max()))
        field = static_cast<TColor>(*value);
}

void writeStateColour(QSettings &store, const QString &key, const std::optional<TColor> &colour)
{
    if (colour)
        store.setValue(key, *colour);
    else
        store.remove(key);
}

void finish(QSettings &store)
{
    store.sync();
    if (store.status() != QSettings::NoError)
        throw toolkit::EWriteError(
            QStringLiteral("Cannot save your choices in %1").arg(store.fileName()).toStdString());
}

} // namespace

std::optional<stylegen::StyleChoice> rememberedChoice()
{
    const QSettings store = openStore();
    if (store.value(rememberKey).toString() != QLatin1String("true"))
        return std::nullopt;
    stylegen::StyleChoice choice = stylegen::startChoice;
    readInteger(store, QStringLiteral("Type"), choice.typeIndex, -1, 2);
    readColour(store, QStringLiteral("ScrollbarColor"), choice.scrollbar);
    readColour(store, QStringLiteral("ArrowColor"), choice.arrow);
    readColour(store, QStringLiteral("BorderColor"), choice.border);
    readColour(store, QStringLiteral("BackgroundColor"), choice.background);
    readColour(store, QStringLiteral("ShadowColor"), choice.shadow);
    readSwitch(store, QStringLiteral("ModernCSS"), choice.modern);
    readSwitch(store, QStringLiteral("Classic3D"), choice.classic);
    stylegen::ModernOptions &options = choice.options;
    readInteger(store, QStringLiteral("Width"), options.width,
                static_cast<int>(stylegen::BarWidth::Auto),
                static_cast<int>(stylegen::BarWidth::None));
    readInteger(store, QStringLiteral("ThumbRadius"), options.thumbRadius, 0,
                stylegen::maxThumbRadius);
    readStateColour(store, QStringLiteral("HoverColor"), options.hover);
    readStateColour(store, QStringLiteral("PressedColor"), options.pressed);
    readInteger(store, QStringLiteral("Scope"), options.scope,
                static_cast<int>(stylegen::Scope::Html), static_cast<int>(stylegen::Scope::Class));
    const std::string className = store.value(QStringLiteral("ClassName")).toString().toStdString();
    if (stylegen::isCssIdentifier(className))
        options.className = className;
    return choice;
}

void rememberChoice(const stylegen::StyleChoice &choice)
{
    QSettings store = openStore();
    store.setValue(rememberKey, true);
    store.setValue(QStringLiteral("Type"), choice.typeIndex);
    store.setValue(QStringLiteral("ScrollbarColor"), choice.scrollbar);
    store.setValue(QStringLiteral("ArrowColor"), choice.arrow);
    store.setValue(QStringLiteral("BorderColor"), choice.border);
    store.setValue(QStringLiteral("BackgroundColor"), choice.background);
    store.setValue(QStringLiteral("ShadowColor"), choice.shadow);
    store.setValue(QStringLiteral("ModernCSS"), choice.modern);
    store.setValue(QStringLiteral("Classic3D"), choice.classic);
    const stylegen::ModernOptions &options = choice.options;
    store.setValue(QStringLiteral("Width"), static_cast<int>(options.width));
    store.setValue(QStringLiteral("ThumbRadius"), options.thumbRadius);
    writeStateColour(store, QStringLiteral("HoverColor"), options.hover);
    writeStateColour(store, QStringLiteral("PressedColor"), options.pressed);
    store.setValue(QStringLiteral("Scope"), static_cast<int>(options.scope));
    store.setValue(QStringLiteral("ClassName"), QString::fromStdString(options.className));
    finish(store);
}

void forgetChoice()
{
    QString file;
    {
        QSettings store = openStore();
        file = store.fileName();
        if (store.allKeys().isEmpty())
            return;
        store.clear();
        finish(store);
    }
    // The emptied file would only say that something once was.
    QFile::remove(file);
}

} // namespace app
