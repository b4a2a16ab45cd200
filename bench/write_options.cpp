// SPDX-License-Identifier: MIT
// The ways the preview file could be written, timed side by side: the program's own write
// (preview::HeldPreviewFile::write, taken and let go as a refresh does), and the alternatives to
// it: emptying the file on open and rewriting it, writing over it in place and cutting it to
// length, or writing a temporary file beside it and renaming that over it; with and without an
// exclusive flock held for the write. Back to back, and at a person's pace (20-100 ms apart),
// interleaved so every way sees the same machine. Every way gets the page text and turns it into
// the file's lines as the program does; the pages are the program's Basic and Shadow pages, 466
// and 688 bytes on disk.
//
// write_options [directory] [--quick]; the directory defaults to the one beside the program.

#include "preview/PreviewFile.h"
#include "preview/PreviewPage.h"
#include "stylegen/StyleCode.h"
#include "toolkit/Colors.h"
#include "toolkit/TextFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::perror(what);
        std::exit(1);
    }
}

void writeAll(int fd, const std::string &bytes)
{
    check(::pwrite(fd, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size()), "write");
}

struct Way
{
    const char *name;
    // Writes the page text as the file's lines.
    std::function<void(const std::string &path, const std::string &text)> write;
    std::vector<double> backToBack, paced;
};

void truncateRewrite(const std::string &path, const std::string &text)
{
    const std::string bytes = toolkit::textAsCrLfLines(text);
    const int fd
        = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    check(fd >= 0, "open");
    writeAll(fd, bytes);
    ::close(fd);
}

void overwriteCut(const std::string &path, const std::string &text, bool lock)
{
    const std::string bytes = toolkit::textAsCrLfLines(text);
    const int fd
        = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    check(fd >= 0, "open");
    if (lock)
        check(::flock(fd, LOCK_EX | LOCK_NB) == 0, "flock");
    writeAll(fd, bytes);
    check(::ftruncate(fd, off_t(bytes.size())) == 0, "ftruncate");
    ::close(fd);
}

void renameOver(const std::string &path, const std::string &text, bool lock)
{
    const std::string bytes = toolkit::textAsCrLfLines(text);
    // The lock sits on the directory: the file's inode changes at every rename.
    int dirFd = -1;
    if (lock) {
        const std::string dir = path.substr(0, path.rfind('/') + 1);
        dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        check(dirFd >= 0 && ::flock(dirFd, LOCK_EX | LOCK_NB) == 0, "flock dir");
    }
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    check(fd >= 0, "open temp");
    writeAll(fd, bytes);
    ::close(fd);
    check(::rename(temp.c_str(), path.c_str()) == 0, "rename");
    if (dirFd >= 0)
        ::close(dirFd);
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * double(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void report(const char *title, const std::vector<Way> &ways, std::vector<double> Way::*samples)
{
    std::printf("%s\n%-24s %9s %9s %9s %9s\n", title, "way (ms)", "median", "p90", "p99", "max");
    for (const Way &way : ways) {
        const std::vector<double> &v = way.*samples;
        std::printf("%-24s %9.3f %9.3f %9.3f %9.3f\n", way.name, percentile(v, 0.5),
                    percentile(v, 0.9), percentile(v, 0.99), *std::max_element(v.begin(), v.end()));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    bool quick = false;
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else
            dir = argv[i];
    }
    if (dir.empty()) {
        char exe[4096];
        const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
        check(n > 0, "readlink");
        dir.assign(exe, std::size_t(n));
        dir.erase(dir.rfind('/'));
    }
    const int rounds = quick ? 20 : 1000;
    const int pacedRounds = quick ? 5 : 200;

    std::vector<Way> ways;
    // The program's write: the file stays held until the returned object goes, which a refresh
    // keeps until its pane has read the page; here it goes at once.
    ways.push_back({ "program (held write)",
                     [](const std::string &p, const std::string &t) {
                         const preview::HeldPreviewFile held
                             = preview::HeldPreviewFile::write(t, p);
                     },
                     {},
                     {} });
    ways.push_back({ "O_TRUNC rewrite", truncateRewrite, {}, {} });
    ways.push_back({ "O_TRUNC rewrite + flock",
                     [](const std::string &p, const std::string &t) {
                         const std::string b = toolkit::textAsCrLfLines(t);
                         const int fd
                             = ::open(p.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
                         check(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0, "flock");
                         check(::ftruncate(fd, 0) == 0, "truncate");
                         writeAll(fd, b);
                         ::close(fd);
                     },
                     {},
                     {} });
    ways.push_back({ "overwrite + ftruncate",
                     [](const std::string &p, const std::string &b) { overwriteCut(p, b, false); },
                     {},
                     {} });
    ways.push_back({ "temp + rename",
                     [](const std::string &p, const std::string &b) { renameOver(p, b, false); },
                     {},
                     {} });
    ways.push_back({ "temp + rename + flock",
                     [](const std::string &p, const std::string &b) { renameOver(p, b, true); },
                     {},
                     {} });

    const std::string pages[2] = {
        preview::BuildPreviewPage(
            stylegen::BuildStyleCode(0, toolkit::rgb(0x33, 0x66, 0x99), toolkit::rgb(0, 0, 0),
                                     toolkit::rgb(0x80, 0x80, 0x80), toolkit::desktopPalette())),
        preview::BuildPreviewPage(
            stylegen::BuildStyleCode(2, toolkit::rgb(0x33, 0x66, 0x99), toolkit::rgb(0, 0, 0),
                                     toolkit::rgb(0x80, 0x80, 0x80), toolkit::desktopPalette())),
    };
    for (const std::string &page : pages) {
        const std::size_t size = toolkit::textAsCrLfLines(page).size();
        if (size != 466 && size != 688) {
            std::fprintf(stderr, "a page of %zu bytes is not one of the program's\n", size);
            return 1;
        }
    }
    std::vector<std::string> paths;
    for (std::size_t w = 0; w < ways.size(); ++w) {
        // Each way in a directory of its own, so the directory locks do not meet.
        const std::string sub = dir + "/write_options." + std::to_string(w);
        ::mkdir(sub.c_str(), 0755);
        paths.push_back(sub + "/~preview.html");
    }
    const auto timeOne = [&](std::size_t w, int i) {
        const Clock::time_point start = Clock::now();
        ways[w].write(paths[w], pages[i % 2]);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };

    for (int i = 0; i < rounds; ++i)
        for (std::size_t w = 0; w < ways.size(); ++w)
            ways[w].backToBack.push_back(timeOne(w, i));

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pause(20, 100);
    for (int i = 0; i < pacedRounds; ++i)
        for (std::size_t w = 0; w < ways.size(); ++w) {
            std::this_thread::sleep_for(std::chrono::milliseconds(quick ? 1 : pause(random)));
            ways[w].paced.push_back(timeOne(w, i));
        }

    std::printf("directory %s\n", dir.c_str());
    report("back to back", ways, &Way::backToBack);
    report("at a person's pace (20-100 ms apart)", ways, &Way::paced);
    for (const std::string &p : paths) {
        ::unlink(p.c_str());
        ::rmdir(p.substr(0, p.rfind('/')).c_str());
    }
    return 0;
}
