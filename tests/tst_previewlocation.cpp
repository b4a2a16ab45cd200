// SPDX-License-Identifier: MIT
#include "preview/PreviewLocation.h"

#include "preview/PreviewFile.h"
#include "toolkit/Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

Q_DECLARE_METATYPE(std::string)

// Where an installed copy puts its preview. The refusals of a read-only directory come from a
// probe standing in for the open (the tests may run as root, whom permission bits do not stop);
// the package test refuses for real, as an unprivileged user in a read-only tree.
class TestPreviewLocation : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init and cleanup by these reserved names around every data row as well as every
    // plain test, so no row sees files left by the one before.
    void init();
    void cleanup();

    // QtTest finds a slot's table by its name plus "_data" and runs the slot once per row, so the
    // two must be renamed together.
    void refusals_data();
    void refusals();
    void plantedPathKeepsExecutableDirectory_data();
    void plantedPathKeepsExecutableDirectory();
    void cacheDirectoryIsPrivate();
    void unusableCacheKeepsExecutableDirectory();
    void refusedCacheIsNamed_data();
    void refusedCacheIsNamed();
    void realProbe_data();
    void realProbe();
    void installedCopy_data();
    void installedCopy();
    void installedCopyWritesToTheCache();
    void cacheDirectoryByXdgRules_data();
    void cacheDirectoryByXdgRules();

private:
    // Has no trailing slash; callers add "/~preview.html" themselves.
    std::string appDir() const { return work->filePath("bin").toStdString(); }
    // This is just a path. init makes "bin" and nothing of "home", so any directory found here
    // later was made by the code under test.
    std::string cacheDir() const { return work->filePath("home/.cache/lumivane").toStdString(); }
    // Owns the scratch tree: destroying the QTemporaryDir deletes the tree from disk.
    std::unique_ptr<QTemporaryDir> work;
};

void TestPreviewLocation::init()
{
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(work->isValid());
    QVERIFY(QDir(work->path()).mkdir("bin"));
}

void TestPreviewLocation::cleanup()
{
    work.reset();
}

void TestPreviewLocation::refusals_data()
{
    QTest::addColumn<int>("besideExecutable");
    QTest::addColumn<int>("inCache");
    QTest::addColumn<bool>("cacheChosen");

    QTest::newRow("created") << 0 << 0 << false;
    QTest::newRow("permission denied") << EACCES << 0 << true;
    QTest::newRow("not permitted") << EPERM << 0 << true;
    QTest::newRow("read-only file system") << EROFS << 0 << true;
    // With no place left that takes the file, the choice falls back to the executable's directory,
    // so the write there reports the error.
    QTest::newRow("cache refuses as well") << EACCES << EACCES << false;
    QTest::newRow("cache is full") << EROFS << ENOSPC << false;
    // From here on the failure concerns the disk or the path itself, not permission to write in
    // the directory. The cache would answer 0 in these rows, yet it must not be chosen.
    QTest::newRow("disk full") << ENOSPC << 0 << false;
    QTest::newRow("a directory") << EISDIR << 0 << false;
    QTest::newRow("a link") << ELOOP << 0 << false;
    QTest::newRow("a FIFO without reader") << ENXIO << 0 << false;
    QTest::newRow("not a regular file") << -1 << 0 << false;
    QTest::newRow("name too long") << ENAMETOOLONG << 0 << false;
}

void TestPreviewLocation::refusals()
{
    QFETCH(int, besideExecutable);
    QFETCH(int, inCache);
    QFETCH(bool, cacheChosen);

    std::map<std::string, int> asked;
    // The trailing slash serves twice: the prefix test below matches only paths inside the cache
    // directory, and a chosen directory is returned in this same form.
    const std::string cache = cacheDir() + '/';
    const auto probe = [&](const std::string &path) {
        // Counts the questions per path, so the test can check the order of the attempts as well
        // as the final choice.
        ++asked[path];
        return path.starts_with(cache) ? inCache : besideExecutable;
    };
    const std::string chosen = preview::choosePreviewDirectory(appDir(), cacheDir(), probe);
    // An empty string means "stay beside the executable". For EROFS then 0 the answer is the cache
    // path with its slash; for EROFS then ENOSPC it is empty.
    QCOMPARE(chosen, cacheChosen ? cache : std::string());
    QCOMPARE(asked[appDir() + "/~preview.html"], 1);
    // The cache is tried only after the executable's directory refused.
    QCOMPARE(asked.count(cache + "~preview.html"),
             std::size_t(preview::directoryRefuses(besideExecutable) ? 1 : 0));
}

void TestPreviewLocation::plantedPathKeepsExecutableDirectory_data()
{
    // The rows can use plain literals because QtTest stores a const char * as a QString, which
    // must match the column's type.
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory") << "directory";
    QTest::newRow("link to a file") << "link";
    QTest::newRow("dangling link") << "dangling";
    QTest::newRow("FIFO") << "fifo";
}

// Even when the open says "permission denied" (a FIFO or link the user may not write), what
// stands at the path is not the directory's refusal: the refresh goes on reporting it.
void TestPreviewLocation::plantedPathKeepsExecutableDirectory()
{
    QFETCH(QString, kind);
    const std::string path = appDir() + "/~preview.html";
    if (kind == "directory")
        QVERIFY(::mkdir(path.c_str(), 0755) == 0);
    else if (kind == "link")
        QVERIFY(::symlink(work->filePath("elsewhere").toLocal8Bit().constData(), path.c_str()) == 0
                && QFile(work->filePath("elsewhere")).open(QIODevice::WriteOnly));
    else if (kind == "dangling")
        QVERIFY(::symlink("/nonexistent/target", path.c_str()) == 0);
    else
        QVERIFY(::mkfifo(path.c_str(), 0644) == 0);

    // By this answer alone every row would move to the cache, as "permission denied" does in
    // refusals. An empty result therefore shows that the path itself was looked at, and for the
    // dangling link that the link was seen rather than its missing target.
    const auto refused = [](const std::string &) { return EACCES; };
    QCOMPARE(preview::choosePreviewDirectory(appDir(), cacheDir(), refused), std::string());
    // The decision must come before any cache directory is made, or a rejected move would leave
    // empty directories in the user's home.
    QVERIFY(!QFileInfo::exists(QString::fromStdString(cacheDir())));
}

void TestPreviewLocation::cacheDirectoryIsPrivate()
{
    // Refuses just the file under "bin", so the chooser goes on to create the cache directories
    // for real.
    const auto refused = [](const std::string &path) {
        return path.find("/bin/") != std::string::npos ? EROFS : 0;
    };
    // With the mask cleared, mkdir's mode reaches the disk unchanged. Under a strict mask such as
    // 077, a directory requested as 0777 would also end up 0700 and the check below would pass
    // wrongly. The mask belongs to the whole process and a failing QCOMPARE returns at once, so it
    // is restored before the first comparison.
    const mode_t previous = ::umask(0);
    const std::string chosen = preview::choosePreviewDirectory(appDir(), cacheDir(), refused);
    ::umask(previous);
    QCOMPARE(chosen, cacheDir() + '/');
    // Every directory made on the way is the user's alone.
    for (const char *dir : { "home", "home/.cache", "home/.cache/lumivane" }) {
        struct stat status
        {
        };
        QVERIFY(::stat(work->filePath(dir).toLocal8Bit().constData(), &status) == 0);
        QVERIFY(S_ISDIR(status.st_mode));
        // The mask 07777 drops the file type bits and keeps the permission, set-id and sticky
        // bits, so a stray special bit fails the test too.
        QCOMPARE(status.st_mode & 07777, mode_t(0700));
    }
}

void TestPreviewLocation::unusableCacheKeepsExecutableDirectory()
{
    // A file where the cache directory should be.
    QVERIFY(QFile(work->filePath("home")).open(QIODevice::WriteOnly));
    const auto refused = [](const std::string &) { return EACCES; };
    // "home" is a regular file here, so nothing can be created below it.
    QCOMPARE(preview::choosePreviewDirectory(appDir(), cacheDir(), refused), std::string());
    // An empty cache path is what userCacheDirectory returns when no home is known.
    QCOMPARE(preview::choosePreviewDirectory(appDir(), std::string(), refused), std::string());
    // A relative path would depend on the directory the program was started from, so it counts as
    // no cache at all.
    QCOMPARE(preview::choosePreviewDirectory(appDir(), "relative/cache", refused), std::string());
}

void TestPreviewLocation::refusedCacheIsNamed_data()
{
    QTest::addColumn<int>("inCache");
    QTest::addColumn<bool>("cacheUsable");
    // The reason is the system's text for the errno with a full stop added. The value -1 is no
    // errno and has a sentence of its own.
    QTest::addColumn<QString>("reason");
    QTest::newRow("cache refuses as well") << EACCES << true << "Permission denied.";
    QTest::newRow("cache is full") << ENOSPC << true << "No space left on device.";
    QTest::newRow("something planted in the cache") << -1 << true << "It is not a regular file.";
    // The probe's 0 plays no part in this row: making the directory fails first, and the reason
    // comes from that failure.
    QTest::newRow("cache directory cannot be made") << 0 << false << "Not a directory.";
}

// When the cache refuses the file too, the error of the write beside the executable names the
// cache and its reason after its own: the user learns every place that was tried.
void TestPreviewLocation::refusedCacheIsNamed()
{
    QFETCH(int, inCache);
    QFETCH(bool, cacheUsable);
    QFETCH(QString, reason);
    if (!cacheUsable) // a file where a directory of the cache's path should be
        QVERIFY(QFile(work->filePath("home")).open(QIODevice::WriteOnly));
    const std::string cache = cacheDir() + '/';
    const auto probe
        = [&](const std::string &path) { return path.starts_with(cache) ? inCache : EACCES; };
    // Unlike choosePreviewDirectory, this also returns which cache path was tried and why it
    // failed, so both can be handed on to the later write.
    const preview::PreviewPlace place = preview::choosePreviewPlace(appDir(), cacheDir(), probe);
    QCOMPARE(place.directory, std::string());
    // The path names the step that failed: the file when the directory was there but refused it,
    // the directory with its slash when it could not be made.
    QCOMPARE(place.alsoTried, cacheUsable ? cache + "~preview.html" : cache);
    QCOMPARE(QString::fromStdString(place.alsoTriedReason), reason);

    // The write beside the executable then fails (here: its directory is gone).
    const std::string besideExecutable = appDir() + "/gone/~preview.html";
    // The note is tied to the path given first, so it must be the same string that is later passed
    // to write.
    preview::notePlaceTriedBefore(besideExecutable, place.alsoTried, place.alsoTriedReason);
    try {
        preview::HeldPreviewFile::write("x", besideExecutable);
        QFAIL("written");
    } catch (const toolkit::EFCreateError &error) {
        // The message names just the file that was asked for; the reasons go into detail().
        QCOMPARE(QString(error.what()),
                 QString::fromStdString("Cannot create file " + besideExecutable));
        // For the full cache, the detail reads "No such file or directory. Also tried", then the
        // cache file's path, then ": No space left on device."
        QCOMPARE(QString::fromStdString(error.detail()),
                 "No such file or directory. Also tried " + QString::fromStdString(place.alsoTried)
                     + ": " + reason);
    }
    // Another path's failure says nothing of it.
    try {
        // The note is still set at this point, so a plain detail shows that it is matched by path.
        preview::HeldPreviewFile::write("x", appDir() + "/other/~preview.html");
        QFAIL("written");
    } catch (const toolkit::EFCreateError &error) {
        QCOMPARE(QString::fromStdString(error.detail()), QString("No such file or directory."));
    }
    // The note is held outside the test object and would last into later tests, so it is emptied
    // here.
    preview::notePlaceTriedBefore({}, {}, {});
}

void TestPreviewLocation::realProbe_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("result");
    QTest::newRow("nothing there: created") << "none" << 0;
    QTest::newRow("a file: kept") << "file" << 0;
    QTest::newRow("a directory") << "directory" << EISDIR;
    QTest::newRow("a link") << "link" << ELOOP;
    // Opening a FIFO for writing without blocking fails with ENXIO when nobody reads it. A
    // blocking open would hang the test here.
    QTest::newRow("a FIFO, without waiting for a reader") << "fifo" << ENXIO;
    QTest::newRow("no such directory") << "nodir" << ENOENT;
    // This is a regular file, but its content is shared with another name, so writing to it would
    // change that other file as well.
    QTest::newRow("a hard link to another file") << "hardlink" << -1;
    QTest::newRow("another user's file") << "foreign" << -1;
}

void TestPreviewLocation::realProbe()
{
    QFETCH(QString, kind);
    QFETCH(int, result);
    std::string path = appDir() + "/~preview.html";
    // Some content is needed to notice truncation: an empty file would look the same afterwards.
    const QByteArray old = "old content, longer than nothing";
    if (kind == "file") {
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    } else if (kind == "directory") {
        QVERIFY(::mkdir(path.c_str(), 0755) == 0);
    } else if (kind == "link") {
        // The target is deliberately not created, so the last check can tell whether the probe
        // made it by following the link.
        QVERIFY(::symlink(work->filePath("target").toLocal8Bit().constData(), path.c_str()) == 0);
    } else if (kind == "fifo") {
        QVERIFY(::mkfifo(path.c_str(), 0644) == 0);
    } else if (kind == "nodir") {
        path = appDir() + "/missing/~preview.html";
    } else if (kind == "hardlink") {
        QFile target(work->filePath("target"));
        QVERIFY(target.open(QIODevice::WriteOnly) && target.write(old) == old.size());
        // Closing flushes the buffered bytes, so the content is on disk before the probe runs and
        // the file is read back.
        target.close();
        QVERIFY(::link(work->filePath("target").toLocal8Bit().constData(), path.c_str()) == 0);
    } else if (kind == "foreign") {
        // Skips this row alone; the other rows run for any user.
        if (::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        file.close();
        QVERIFY(::chown(path.c_str(), 65534, 65534) == 0);
    }
    QCOMPARE(preview::probeCreate(path), result);
    if (kind == "none")
        QCOMPARE(QFileInfo(QString::fromStdString(path)).size(), 0);
    // The probe asks whether the file can be written without changing it. That holds for an
    // accepted file as well as for the two that are turned down.
    if (kind == "file" || kind == "hardlink" || kind == "foreign") {
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
    }
    if (kind == "link")
        QVERIFY(!QFileInfo::exists(work->filePath("target")));
}

void TestPreviewLocation::installedCopy_data()
{
    QTest::addColumn<QString>("executableDirectory"); // under the work directory
    QTest::addColumn<QString>("desktopEntry");        // made under the work directory, or none
    QTest::addColumn<bool>("installed");

    // The path is relative to a prefix; the rows put different prefixes before it.
    const QString entry = "share/applications/org.orvalle.Lumivane.desktop";
    QTest::newRow("prefix/bin with the data beside it") << "usr/bin"
                                                        << "usr/" + entry << true;
    QTest::newRow("trailing slash") << "usr/bin/"
                                    << "usr/" + entry << true;
    QTest::newRow("another prefix") << "opt/x/bin"
                                    << "opt/x/" + entry << true;
    QTest::newRow("bin without the data") << "usr/bin" << QString() << false;
    // The data must lie under the prefix that holds "bin": for "usr/bin" that is "usr/share", so a
    // file below "usr/local/share" does not count.
    QTest::newRow("data of another prefix") << "usr/bin"
                                            << "usr/local/" + entry << false;
    // The data is in place here, but the directory is not called "bin", so the layout does not
    // match.
    QTest::newRow("a build tree") << "build"
                                  << "build/" + entry << false;
    // The last path component must equal "bin" as a whole; a name that merely starts with it is no
    // match.
    QTest::newRow("a folder named like bin") << "home/u/binaries"
                                             << "home/u/" + entry << false;
}

// Installed or portable is told by the layout, never by whether the directory can be written.
void TestPreviewLocation::installedCopy()
{
    QFETCH(QString, executableDirectory);
    QFETCH(QString, desktopEntry);
    QFETCH(bool, installed);
    QVERIFY(QDir(work->path()).mkpath(executableDirectory));
    if (!desktopEntry.isEmpty()) {
        QVERIFY(QDir(work->path()).mkpath(QFileInfo(desktopEntry).path()));
        // The temporary QFile creates an empty file and closes it at the end of the statement; the
        // entry's presence is enough, its content is not needed.
        QVERIFY(QFile(work->filePath(desktopEntry)).open(QIODevice::WriteOnly));
    }
    // Makes sure the trailing slash row really passes a path ending in a slash, whatever filePath
    // does with it.
    const std::string directory = work->filePath(executableDirectory).toStdString()
        + (executableDirectory.endsWith('/') ? "/" : "");
    QCOMPARE(preview::isInstalledCopy(directory, "bin", "share"), installed);
}

// An installed copy whose directory would take the file (root's run of the package) still
// writes to the cache; when the cache cannot be made, the answer is still the cache, so the
// write's error names the path that failed.
void TestPreviewLocation::installedCopyWritesToTheCache()
{
    std::map<std::string, int> asked;
    // Accepts every path. A portable copy given this probe stays beside its executable, as the
    // "created" row of refusals shows, so the result below is due to the last argument.
    const auto writable = [&asked](const std::string &path) {
        ++asked[path];
        return 0;
    };
    QCOMPARE(preview::choosePreviewDirectory(appDir(), cacheDir(), writable, true),
             cacheDir() + '/');
    // Uses count rather than operator[], which would insert the path it looks for. The
    // executable's directory must not even be probed, since a real probe could leave an empty file
    // there.
    QCOMPARE(asked.count(appDir() + "/~preview.html"), std::size_t(0));
    QVERIFY(QFileInfo(QString::fromStdString(cacheDir())).isDir());

    QVERIFY(QFile(work->filePath("blocked")).open(QIODevice::WriteOnly));
    const std::string unusable = work->filePath("blocked/.cache/lumivane").toStdString();
    // The same kind of obstacle gives a portable copy an empty string in
    // unusableCacheKeepsExecutableDirectory; an installed copy gets the cache path back although
    // it does not exist.
    QCOMPARE(preview::choosePreviewDirectory(appDir(), unusable, writable, true), unusable + '/');
}

void TestPreviewLocation::cacheDirectoryByXdgRules_data()
{
    // The sources are tried in order: XDG_CACHE_HOME, then HOME with "/.cache", then the password
    // database's home with "/.cache". One that is unset, empty or relative is passed over.
    QTest::addColumn<QByteArray>("xdgCacheHome"); // a null array: unset
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("passwdHome");
    QTest::addColumn<QString>("expected");

    const QByteArray unset;
    QTest::newRow("XDG_CACHE_HOME") << QByteArray("/x/cache") << QByteArray("/home/u") << "/p"
                                    << "/x/cache/lumivane";
    // The slash must not be doubled: "/x/cache/" and "/x/cache" give the same directory.
    QTest::newRow("XDG_CACHE_HOME with a slash")
        << QByteArray("/x/cache/") << QByteArray("/h") << "/p"
        << "/x/cache/lumivane";
    QTest::newRow("relative XDG_CACHE_HOME ignored")
        << QByteArray("rel/cache") << QByteArray("/home/u") << "/p"
        << "/home/u/.cache/lumivane";
    QTest::newRow("empty XDG_CACHE_HOME ignored") << QByteArray("") << QByteArray("/home/u") << "/p"
                                                  << "/home/u/.cache/lumivane";
    QTest::newRow("unset XDG_CACHE_HOME") << unset << QByteArray("/home/u") << "/p"
                                          << "/home/u/.cache/lumivane";
    QTest::newRow("no HOME: the password database") << unset << unset << "/var/lib/u"
                                                    << "/var/lib/u/.cache/lumivane";
    QTest::newRow("relative HOME: the password database")
        << unset << QByteArray("u") << "/var/lib/u"
        << "/var/lib/u/.cache/lumivane";
    // The root directory is a valid absolute home, and joining must give "/.cache/lumivane", not a
    // path starting with two slashes.
    QTest::newRow("HOME is /") << unset << QByteArray("/") << "/p"
                               << "/.cache/lumivane";
    // With no usable home the result is empty, not a relative ".cache/lumivane";
    // choosePreviewDirectory takes the empty string as having no cache.
    QTest::newRow("no home at all") << unset << unset << ""
                                    << "";
}

void TestPreviewLocation::cacheDirectoryByXdgRules()
{
    QFETCH(QByteArray, xdgCacheHome);
    QFETCH(QByteArray, home);
    QFETCH(QString, passwdHome);
    QFETCH(QString, expected);
    // A null QByteArray still returns a pointer to an empty string from constData(), so the isNull
    // tests are needed to pass nullptr as getenv does for an unset variable. Passing the values as
    // arguments leaves the real environment untouched.
    const std::string got = preview::userCacheDirectory(
        xdgCacheHome.isNull() ? nullptr : xdgCacheHome.constData(),
        home.isNull() ? nullptr : home.constData(), passwdHome.toStdString(), "lumivane");
    QCOMPARE(QString::fromStdString(got), expected);
}

// Builds a main with a QCoreApplication, so the tests run without a display. The moc include below
// is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestPreviewLocation)
#include "tst_previewlocation.moc"
