// SPDX-License-Identifier: MIT
// The program in its users' languages: which language the environment asks for, and one control
// of each window, the colour drop-down's names and Qt's own texts in each shipped language, with
// the designed English texts where no translation applies.
#include "app/LumivaneForm.h"
#include "app/ModernOptionsForm.h"
#include "codewindow/ScrollbarCopyForm.h"
#include "colorpicker/ColorModel.h"
#include "colorpicker/ColorPickerButton.h"
#include "toolkit/Colors.h"
#include "toolkit/Translations.h"

#include "TestHelpers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using testhelpers::child;

// Qt Test runs each private slot as a test and pairs it by name with its _data slot: the table is
// filled first, then the test runs once for every row. Renaming one of a pair without the other
// breaks that link. shippedLanguagesDiffer has no table, so it runs once and loops over the
// languages itself.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void messageLanguages_data();
    void messageLanguages();
    void windows_data();
    void windows();
    void shippedLanguagesDiffer();
};

// Each row streams its values in the order of the columns: LANGUAGE, LC_ALL, LC_MESSAGES, LANG,
// then the expected list. An empty string stands for a variable that is not set.
void TestTranslations::messageLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("expected");

    // With no variable set the result is an empty list, the same answer as for the C locale, and
    // not a list holding one empty string.
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << ""
                                 << "" << QStringList {};
    QTest::newRow("LANG") << ""
                          << ""
                          << ""
                          << "de_DE.UTF-8" << QStringList { "de_DE" };
    QTest::newRow("LC_MESSAGES beats LANG") << ""
                                            << ""
                                            << "fr_FR.UTF-8"
                                            << "de_DE.UTF-8" << QStringList { "fr_FR" };
    QTest::newRow("LC_ALL beats both") << ""
                                       << "es_ES.UTF-8"
                                       << "fr_FR.UTF-8"
                                       << "de_DE.UTF-8" << QStringList { "es_ES" };
    // LANGUAGE is a colon-separated list that goes ahead of the locale without replacing it:
    // "fr:es" with de_DE.UTF-8 gives fr, es and then de_DE as the last choice.
    QTest::newRow("LANGUAGE first, then the locale")
        << "fr:es"
        << ""
        << ""
        << "de_DE.UTF-8" << QStringList { "fr", "es", "de_DE" };
    // LANGUAGE counts only when the locale names a real language. LANG is "C" here, so the "de" is
    // dropped along with it.
    QTest::newRow("LANGUAGE ignored in the C locale") << "de"
                                                      << ""
                                                      << ""
                                                      << "C" << QStringList {};
    // The codeset has to come off before the comparison with "C". LC_ALL also outranks LANG, so
    // neither de_DE nor the "de" of LANGUAGE gets through.
    QTest::newRow("C.UTF-8 is the C locale") << "de"
                                             << "C.UTF-8"
                                             << ""
                                             << "de_DE.UTF-8" << QStringList {};
    QTest::newRow("POSIX") << ""
                           << ""
                           << "POSIX"
                           << "de_DE.UTF-8" << QStringList {};
    // Only the codeset and the modifier go; the territory stays, so de_AT.ISO-8859-15@euro becomes
    // de_AT and not de.
    QTest::newRow("modifier and codeset dropped")
        << ""
        << ""
        << ""
        << "de_AT.ISO-8859-15@euro" << QStringList { "de_AT" };
    // ":es::de_DE" splits into an empty entry, es, another empty entry and de_DE. The locale then
    // adds de_DE a second time, and the list keeps only the first.
    QTest::newRow("empty LANGUAGE entries skipped, repeats once")
        << ":es::de_DE"
        << ""
        << ""
        << "de_DE.UTF-8" << QStringList { "es", "de_DE" };
}

// The four values go in as arguments, so the rows neither depend on the environment the test runs
// in nor change it.
void TestTranslations::messageLanguages()
{
    QFETCH(QString, language);
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(QStringList, expected);
    // The lists must agree in order as well as content, since the order is the order of
    // preference.
    QCOMPARE(toolkit::messageLanguages(language, lcAll, lcMessages, lang), expected);
}

// The texts checked, in this order: the main window's type label, its "Get Code" button and a
// picker's "More Colors" entry; the options window's title and its "Remember" box; the code
// window's title and its copy button; the drop-down's names of black, of the button face system
// colour and of one cell as a screen reader hears it; Qt's own "Undo" of a text field's menu.
static const QStringList english = {
    "Scrollbar Type:",
    "Get Code",
    "More Colors",
    "Modern CSS Options",
    "Re&member my choices",
    "Orvalle Free Lumivane HTML Code",
    "Copy to Clipboard",
    "Black",
    "Button Face",
    "Light Turquoise, #CCFFFF",
    "&Undo",
};

// "languages" is the preference list handed to Translations, "loaded" the language it must report,
// empty for the designed English. "texts" follows the order of the english list entry by entry, so
// a control added to the check needs a new text at the same place in every filled list.
void TestTranslations::windows_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QStringList>("texts");

    // The request carries a territory while the language reported does not: de_DE is served by
    // "de".
    QTest::newRow("de") << QStringList { "de_DE" } << "de"
                        << QStringList {
                               "Leistentyp:",           "Code holen",
                               "Weitere Farben",        "Optionen für neues CSS",
                               "Meine Auswahl &merken", "Orvalle Free Lumivane – HTML-Code",
                               "In Zwischenablage",     "Schwarz",
                               "Schaltfläche",          "Helltürkis, #CCFFFF",
                               "&Rückgängig",
                           };
    QTest::newRow("fr") << QStringList { "fr_FR" } << "fr"
                        << QStringList {
                               "Type de barre :",
                               "Voir le code",
                               "Autres couleurs",
                               "Options du CSS actuel",
                               "&Mémoriser mes choix",
                               "Orvalle Free Lumivane – code HTML",
                               "Copier le code",
                               "Noir",
                               "Face de bouton",
                               "Turquoise clair, #CCFFFF",
                               "&Annuler",
                           };
    QTest::newRow("es") << QStringList { "es_ES" } << "es"
                        << QStringList {
                               "Tipo de barra:",
                               "Ver código",
                               "Más colores",
                               "Opciones de CSS actual",
                               "&Recordar mis opciones",
                               "Orvalle Free Lumivane – código HTML",
                               "Copiar código",
                               "Negro",
                               "Cara de botón",
                               "Turquesa claro, #CCFFFF",
                               "&Deshacer",
                           };
    // Nothing matches xx_YY, so the search must go on to the next entry instead of stopping at
    // English. The empty list of texts ends the test after the language check.
    QTest::newRow("an unknown language, then German")
        << QStringList { "xx_YY", "de" } << "de" << QStringList {};
    QTest::newRow("C locale: no language") << QStringList {} << "" << english;
    QTest::newRow("English") << QStringList { "en_US" } << "" << english;
    // English is read before German: the designed text, not the next language on the list.
    QTest::newRow("English before German") << QStringList { "en_GB", "de_DE" } << "" << english;
    // The list runs out without a match, which gives the same result as asking for English.
    QTest::newRow("a language without a translation") << QStringList { "ja_JP" } << "" << english;
}

void TestTranslations::windows()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, loaded);
    QFETCH(QStringList, texts);

    // Built before the windows, so that the language is in force when they are constructed and
    // their texts read. The English rows run after the German, French and Spanish ones in the same
    // process, so they would also fail if an earlier row's texts stayed in force.
    const toolkit::Translations translations(languages, QStringLiteral(LUMIVANE_TRANSLATIONS_DIR));
    QCOMPARE(translations.language(), loaded);
    if (texts.isEmpty())
        return; // the German row's texts are checked above; this one is about the choice

    // Declared ahead of the main window because locals are destroyed in reverse order: the window
    // goes first, then its directory is removed.
    QTemporaryDir previewDir;
    QVERIFY(previewDir.isValid());
    TfrmLumivane main(previewDir.path().toStdString() + '/');
    TfrmModernOptions options(nullptr);
    TFrmRUDAROvivCopy code;

    // The order here must match the english list, because the comparison goes by position. The
    // last entry asks for Qt's text directly, without opening a menu; translate() returns the
    // source text when no translator knows it, which is why the English rows expect "&Undo"
    // unchanged.
    const QStringList shown = {
        child<QLabel>(&main, "lblSBType")->text(),
        child<QPushButton>(&main, "btnOk")->text(),
        child<TColorPickerButton>(&main, "cpbScrollbarColor")->CustomText(),
        options.windowTitle(),
        child<QCheckBox>(&options, "chkRemember")->text(),
        code.windowTitle(),
        child<QPushButton>(&code, "Button2")->text(),
        colorpicker::colorName(toolkit::rgb(0, 0, 0)),
        colorpicker::colorName(toolkit::systemColor(15)),
        colorpicker::describeColor(toolkit::rgb(0xCC, 0xFF, 0xFF)),
        QCoreApplication::translate("QLineEdit", "&Undo"),
    };
    QCOMPARE(shown, texts);
}

// Each shipped language names every standard and system colour, and no two cells alike.
void TestTranslations::shippedLanguagesDiffer()
{
    // A newly shipped language has to be added here by hand, and as a row in windows_data. A
    // failed check leaves the whole function, so the languages after it are not tried in that run.
    for (const char *language : { "de", "fr", "es" }) {
        // The object lives for one pass of the loop, so each language is gone before the next is
        // loaded.
        const toolkit::Translations translations({ QString::fromLatin1(language) },
                                                 QStringLiteral(LUMIVANE_TRANSLATIONS_DIR));
        QCOMPARE(translations.language(), QString::fromLatin1(language));
        QStringList names;
        // Standard and system colours go into one list, so a name shared between the two groups
        // counts as a repeat too.
        for (const auto &named : colorpicker::standardColors())
            names << colorpicker::colorName(named.color);
        for (const auto &named : colorpicker::systemColors())
            names << colorpicker::colorName(named.color);
        for (const QString &name : names) {
            QVERIFY2(!name.isEmpty(), language);
            // Every name finds itself once, so a count of 1 means unique and 2 or more means two
            // cells read alike.
            QVERIFY2(names.count(name) == 1, qPrintable(name + " twice in " + language));
        }
        // Most names differ from English; a few are the same word (Orange, Indigo, Desktop).
        qsizetype same = 0;
        // Each exact match with the built-in English name adds 1. Only the standard colours are
        // counted.
        for (const auto &named : colorpicker::standardColors())
            same += colorpicker::colorName(named.color) == QLatin1String(named.name);
        // Up to seven names may match English; the eighth fails the language, which catches a
        // translation whose colour names were largely left in English.
        QVERIFY2(same < 8, qPrintable(QString::number(same) + " English names in " + language));
    }
}

// Supplies main() with the Qt application object that the widgets in windows() need before they
// can be created.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
