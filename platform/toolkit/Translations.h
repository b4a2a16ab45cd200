// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

namespace toolkit {

// The languages the user reads messages in, most wanted first, as gettext picks them: the list in
// LANGUAGE, then the locale of LC_ALL, LC_MESSAGES or LANG (the first one set). In the C or POSIX
// locale, or with none set, no language: the program's own English. Codesets and modifiers are
// dropped ("de_DE.UTF-8@euro" gives "de_DE").
QStringList messageLanguages(const QString &language, const QString &lcAll,
                             const QString &lcMessages, const QString &lang);

// The same, read from the process's environment.
QStringList messageLanguages();

// Where the program's .qm files are: the installed data directory beside the program's bin
// directory, or the build tree's translations directory beside the program.
QString translationsDirectory();

// The program's and Qt's own translations for the first of the languages that the program has
// one for, installed into the running application for as long as this lives. English, or a
// language met before any the program has, keeps the designed English texts.
class Translations
{
public:
    Translations(const QStringList &languages, const QString &directory);
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    // The language loaded ("de"), empty for English.
    QString language() const { return m_language; }

private:
    std::unique_ptr<QTranslator> m_ours;
    std::unique_ptr<QTranslator> m_qt;
    QString m_language;
    QLocale m_previousLocale;
};

} // namespace toolkit
