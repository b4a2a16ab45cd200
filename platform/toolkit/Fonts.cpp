// SPDX-License-Identifier: MIT
#include "toolkit/Fonts.h"

#include <QFile>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace toolkit {

namespace {

// Joined by the first font use, or at the end of the program when no font was used.
std::jthread fontPreparation;

} // namespace

void prepareFonts()
{
    if (!fontPreparation.joinable())
        // Fontconfig's own start (its configuration files and caches) is most of what the first
        // use of any font costs; it is thread-safe, and Qt then finds it done.
        fontPreparation = std::jthread([] { FcInit(); });
}

void registerDesignFonts()
{
    static const bool registered = [] {
        if (fontPreparation.joinable())
            fontPreparation.join();
        // Wine's tahomabd.ttf draws thin antialiased; the page draws Tahoma aliased, from the
        // faces' bitmaps, where its bold is as heavy and as wide as in Chromium.
        for (const char *path :
             { "/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf",
               "/usr/share/wine/fonts/ms_sans_serif.ttf" }) {
            const QString file = QString::fromLatin1(path);
            if (QFile::exists(file))
                QFontDatabase::addApplicationFont(file);
        }
        return true;
    }();
    (void)registered;
}

QFont designFont(const QString &family, int pointSize)
{
    registerDesignFonts();
    QFont font(family, pointSize);
    font.setStyleHint(QFont::SansSerif);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void applyDesignFontRules(QFont &font)
{
    // Wine's work-alikes carry a "TM" ligature that would turn "HTML" into "H\u2122L".
    if (font.family() == QLatin1String("Tahoma") || font.family() == QLatin1String("MS Sans Serif"))
        font.setStyleStrategy(QFont::PreferNoShaping);
}

} // namespace toolkit
