// SPDX-License-Identifier: MIT
#include "toolkit/Fonts.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace toolkit {

namespace {

// The font work started ahead of the first window (prepareFonts): first fontconfig's start, which
// the first font use joins, then Qt's list of the system's fonts, which Qt's own lock keeps the
// first text waiting for; that one is joined before the application object goes.
std::jthread fontPreparation;
bool preparing = false;

void finishFontPreparation()
{
    if (fontPreparation.joinable())
        fontPreparation.join();
}

// The file's bytes, mapped for the rest of the run: Qt reads a face it was given as data from
// that memory whenever it draws it. Empty when the file cannot be mapped.
QByteArray mappedFile(const char *path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat status = {};
    void *data = MAP_FAILED;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        data = ::mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (data == MAP_FAILED)
        return {};
    return QByteArray::fromRawData(static_cast<const char *>(data), status.st_size);
}

} // namespace

void prepareFonts()
{
    if (preparing)
        return;
    preparing = true;
    // Fontconfig's own start (its configuration files and caches) is most of what the first use
    // of any font costs; it is thread-safe, and Qt then finds it done.
    fontPreparation = std::jthread([] { FcInit(); });
}

void registerDesignFonts()
{
    static const bool registered = [] {
        finishFontPreparation();
        // Wine's tahomabd.ttf draws thin antialiased; the page draws Tahoma aliased, from the
        // faces' bitmaps, where its bold is as heavy and as wide as in Chromium.
        for (const char *path :
             { "/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf",
               "/usr/share/wine/fonts/ms_sans_serif.ttf" }) {
            const QByteArray face = mappedFile(path);
            if (!face.isEmpty() && QFontDatabase::addApplicationFontFromData(face) < 0)
                ::munmap(const_cast<char *>(face.constData()), static_cast<size_t>(face.size()));
        }
        if (preparing) {
            // Qt reads the system's font list once, for every thread, under its font database's
            // lock (its functions are thread-safe): read here, it is read while the window's
            // controls are made, and their first text waits on that lock for it.
            fontPreparation = std::jthread([] { (void)QFontDatabase::families(); });
            qAddPostRoutine(finishFontPreparation);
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

QStringList designFaces()
{
    return { QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif") };
}

QFont designFontAt(const QString &family, int pointSize, qreal devicePixelRatio)
{
    registerDesignFonts();
    if (devicePixelRatio != 1.0 && QFontDatabase::hasFamily(family)
        && !QFontDatabase::isSmoothlyScalable(family))
        return designFont(QStringLiteral("Tahoma"), pointSize);
    return designFont(family, pointSize);
}

void applyDesignFontRules(QFont &font)
{
    // Wine's work-alikes carry a "TM" ligature that would turn "HTML" into "H\u2122L".
    if (designFaces().contains(font.family()))
        font.setStyleStrategy(QFont::PreferNoShaping);
}

} // namespace toolkit
