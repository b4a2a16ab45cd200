// SPDX-License-Identifier: MIT
#include "toolkit/Translations.h"

#include "toolkit/Product.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace toolkit {

namespace {

// "de_DE.UTF-8@euro" -> "de_DE"
QString withoutCodeset(QString locale)
{
    // Each separator is looked for by itself, so "de_DE@euro", which has no codeset, is cut as
    // well. A name with neither comes back unchanged.
    for (const QChar separator : { u'.', u'@' }) {
        if (const qsizetype at = locale.indexOf(separator); at >= 0)
            locale.truncate(at);
    }
    return locale;
}

// The codeset is dropped first, so "C.UTF-8" counts as the C locale too. An empty name does not;
// messageLanguages tests for that separately.
bool isCLocale(const QString &locale)
{
    const QString name = withoutCodeset(locale);
    return name == QLatin1String("C") || name == QLatin1String("POSIX");
}

// Names both the directory under share and the prefix of the translation files, so an installation
// must use the same name for both.
QString programFileName()
{
    return QString::fromLatin1(toolkit::programName);
}

} // namespace

// The first non-empty value of lcAll, lcMessages and lang is the locale; language then puts its
// own entries ahead of it. With language "de:fr" and lang "de_DE.UTF-8" the result is "de", "fr",
// "de_DE".
QStringList messageLanguages(const QString &language, const QString &lcAll,
                             const QString &lcMessages, const QString &lang)
{
    QString locale = lcAll;
    if (locale.isEmpty())
        locale = lcMessages;
    if (locale.isEmpty())
        locale = lang;
    // As in gettext: the C locale ignores LANGUAGE, so scripts that set LC_ALL=C read English.
    if (locale.isEmpty() || isCLocale(locale))
        return {};
    QStringList result;
    for (const QString &entry : language.split(u':', Qt::SkipEmptyParts)) {
        const QString name = withoutCodeset(entry);
        // Duplicates are compared as whole names, so "de" and "de_DE" both stay.
        if (!name.isEmpty() && !result.contains(name))
            result << name;
    }
    if (const QString name = withoutCodeset(locale); !name.isEmpty() && !result.contains(name))
        result << name;
    return result;
}

QStringList messageLanguages()
{
    return messageLanguages(qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
                            qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG"));
}

// From /usr/bin this tries /usr/share/<program>/translations first. The fallback beside the
// executable is returned without checking that it exists; loading from it then simply fails.
QString translationsDirectory()
{
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString installed
        = bin.filePath(QStringLiteral("../share/%1/translations").arg(programFileName()));
    if (QFileInfo(installed).isDir())
        return QDir::cleanPath(installed);
    return bin.filePath(QStringLiteral("translations"));
}

Translations::Translations(const QStringList &languages, const QString &directory)
{
    // The first language that loads wins, and English ends the search: "en:de" leaves the program
    // in English even when a German file is there.
    for (const QString &name : languages) {
        const QLocale locale(name);
        // English is the program's own text; an unknown name is no language at all.
        if (locale.language() == QLocale::English)
            return;
        if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
            continue;
        auto ours = std::make_unique<QTranslator>();
        // A language without a file is passed over, and the next in the list gets its turn.
        if (!ours->load(locale, programFileName(), QStringLiteral("_"), directory))
            continue;
        // Qt does not take ownership of an installed translator, so the member must keep it alive.
        QCoreApplication::installTranslator(ours.get());
        m_ours = std::move(ours);
        // Texts made in code (case, numbers) follow the language of the translation.
        m_previousLocale = QLocale();
        // The old default has to be saved before this line, since QLocale() returns whatever
        // default is set.
        QLocale::setDefault(locale);
        m_language = QLocale::languageToCode(locale.language());
        // Qt's own dialogs and context menus in the same language, when Debian's qtbase
        // translations are there.
        auto qt = std::make_unique<QTranslator>();
        // Without this file the program's own texts stay translated, and m_qt stays null.
        if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt.get());
            m_qt = std::move(qt);
        }
        return;
    }
}

Translations::~Translations()
{
    if (m_qt)
        QCoreApplication::removeTranslator(m_qt.get());
    // The default locale was changed only if a translation was loaded, so only then is it put
    // back.
    if (m_ours) {
        QCoreApplication::removeTranslator(m_ours.get());
        QLocale::setDefault(m_previousLocale);
    }
}

} // namespace toolkit
