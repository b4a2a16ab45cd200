// SPDX-License-Identifier: MIT
// Time from starting the program to its first paint, against a bare Qt Widgets window built the
// same way (bare_window: same compiler flags, same Qt, started on the same platform plugin).
// Both are the unchanged executables, run as new processes, interleaved round by round (the
// order alternating) so that a loaded machine weighs on both alike; the medians and their ratio
// are printed. What "first paint" means is written in FirstPaintProbe.cpp, which each run
// carries (LD_PRELOAD) to report it.
//
// Usage: first_paint [--rounds N] [--quick] [--platform NAME] [--program PATH]
//                    [--compare PATH]... [--callgrind] [--callgrind-out DIR]
// The platform is QT_QPA_PLATFORM's (offscreen when unset) unless --platform names one; for
// xcb, DISPLAY names the server (tests/e2e/with-x starts one). --callgrind also counts the
// instructions each executes up to its first paint under valgrind's callgrind, a figure that a
// busy machine does not blur; --callgrind-out keeps the profiles there for callgrind_annotate.
// --compare runs another build of the program (say, the one before a change) in the same rounds.
// Pin it to cores with taskset; the children inherit the mask.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Program
{
    std::string name;
    std::string file; // the copy that runs, in the run's own directory, by this name
    std::string path;
};

struct Options
{
    int rounds = 20;
    std::string platform;
    std::string program = LUMIVANE_PROGRAM_PATH;
    std::vector<std::string> compared; // other builds of the program, run in the same rounds
    bool callgrind = false;
    std::string callgrindOut;
};

std::string workDirectory;

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "first_paint: %s\n", message.c_str());
    if (!workDirectory.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(workDirectory, ignored);
    }
    std::exit(1);
}

long long monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The program writes its preview beside its executable: each run's copy lives in a directory of
// the benchmark's own. A hard link where the file system allows, else a copy.
std::string placeCopy(const std::string &source, const std::string &name)
{
    const std::string target = workDirectory + "/" + name;
    if (::link(source.c_str(), target.c_str()) == 0)
        return target;
    std::ifstream in(source, std::ios::binary);
    if (!in)
        fail("cannot read " + source);
    {
        std::ofstream out(target, std::ios::binary);
        out << in.rdbuf();
        if (!out)
            fail("cannot copy " + source + " to " + target);
    }
    ::chmod(target.c_str(), 0755);
    return target;
}

// Starts the command with the probe loaded and returns the nanoseconds from just before the
// start to the probe's report of the first paint.
double timeToFirstPaint(const std::vector<std::string> &command, const Options &options,
                        int timeoutSeconds)
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        fail(std::string("pipe: ") + std::strerror(errno));
    // The child's end is its descriptor 3, named in the environment.
    const std::string log = workDirectory + "/output.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);

    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("QT_QPA_PLATFORM=", 0) != 0 && variable.rfind("LD_PRELOAD=", 0) != 0
            && variable.rfind("FIRST_PAINT_PROBE_FD=", 0) != 0)
            environment.push_back(variable);
    }
    environment.push_back("QT_QPA_PLATFORM=" + options.platform);
    environment.push_back(std::string("LD_PRELOAD=") + FIRST_PAINT_PROBE_PATH);
    environment.push_back("FIRST_PAINT_PROBE_FD=3");
    std::vector<char *> envp, argv;
    for (std::string &variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = command;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const long long start = monotonicNs();
    pid_t child = 0;
    const int spawned
        = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0)
        fail("cannot start " + command[0] + ": " + std::strerror(spawned));

    std::string reply;
    pollfd readable { pipeFds[0], POLLIN, 0 };
    const long long deadline = start + timeoutSeconds * 1000000000LL;
    for (;;) {
        const long long left = (deadline - monotonicNs()) / 1000000;
        if (left <= 0 || ::poll(&readable, 1, static_cast<int>(left)) <= 0) {
            ::kill(child, SIGKILL);
            break;
        }
        char buffer[64];
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        reply.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    char *end = nullptr;
    const long long painted = std::strtoll(reply.c_str(), &end, 10);
    if (reply.empty() || *end != '\n')
        fail(command.back() + " reported no first paint ("
             + (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                    : "exit code " + std::to_string(WEXITSTATUS(status)))
             + "); its output:\n" + readFile(log));
    return static_cast<double>(painted - start);
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * double(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void printRow(const char *name, const std::vector<double> &ms, double bareMedian,
              double medianRatio)
{
    const double median = percentile(ms, 0.5);
    std::printf("%-14s %9.2f %9.2f %9.2f %9.2f  %.3f; %.3f\n", name, median,
                *std::min_element(ms.begin(), ms.end()), percentile(ms, 0.9),
                *std::max_element(ms.begin(), ms.end()), median / bareMedian, medianRatio);
}

struct Instructions
{
    long long mainThread = 0; // the path to the first paint
    long long allThreads = 0; // with the work other threads did meanwhile
};

long long profileTotal(const std::string &path)
{
    std::ifstream profile(path);
    std::string line;
    while (std::getline(profile, line))
        if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0)
            return std::atoll(line.c_str() + line.find(':') + 1);
    fail("no instruction count in " + path);
}

// The instructions a program executes from its start to its first paint, by callgrind, thread by
// thread: callgrind runs one thread at a time, so only the main thread's count is the critical
// path.
Instructions countInstructions(const Program &program, const Options &options)
{
    const std::string out = (options.callgrindOut.empty() ? workDirectory : options.callgrindOut)
        + "/callgrind." + program.file + ".out";
    timeToFirstPaint({ "valgrind", "--tool=callgrind", "--separate-threads=yes",
                       "--callgrind-out-file=" + out, program.path },
                     options, 600);
    Instructions counted;
    // One file per thread, "-01" the main thread's.
    for (int thread = 1;; ++thread) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "-%02d", thread);
        if (!std::filesystem::exists(out + suffix))
            break;
        const long long total = profileTotal(out + suffix);
        if (thread == 1)
            counted.mainThread = total;
        counted.allThreads += total;
    }
    if (counted.allThreads == 0)
        fail("callgrind wrote no profile to " + out + "-01");
    return counted;
}

Options parseOptions(int argc, char *argv[])
{
    Options options;
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    options.platform = platform && *platform ? platform : "offscreen";
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                fail(option + " needs a value");
            return argv[++i];
        };
        if (option == "--quick")
            options.rounds = 2;
        else if (option == "--rounds")
            options.rounds = std::max(1, std::atoi(value().c_str()));
        else if (option == "--platform")
            options.platform = value();
        else if (option == "--program")
            options.program = value();
        else if (option == "--compare")
            options.compared.push_back(value());
        else if (option == "--callgrind")
            options.callgrind = true;
        else if (option == "--callgrind-out")
            options.callgrind = true, options.callgrindOut = value();
        else
            fail("unknown option " + option);
    }
    return options;
}

} // namespace

int main(int argc, char *argv[])
{
    const Options options = parseOptions(argc, argv);
    const char *tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/first_paint.XXXXXX";
    if (!::mkdtemp(pattern.data()))
        fail(std::string("cannot make a directory: ") + std::strerror(errno));
    workDirectory = pattern;

    std::vector<Program> programs = { { "program", "lumivane", options.program },
                                      { "bare window", "bare_window", BARE_WINDOW_PATH } };
    for (std::size_t i = 0; i < options.compared.size(); ++i)
        programs.push_back({ "compared " + std::to_string(i + 1),
                             "lumivane-" + std::to_string(i + 1), options.compared[i] });
    for (Program &program : programs)
        program.path = placeCopy(program.path, program.file);
    const std::size_t count = programs.size();

    // One unmeasured round: the first start reads the files from disk.
    for (const Program &program : programs)
        timeToFirstPaint({ program.path }, options, 60);

    std::vector<std::vector<double>> ms(count), ratios(count);
    for (int round = 0; round < options.rounds; ++round) {
        std::vector<double> ns(count);
        // The order turns round by round: none always runs just after another.
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t which = (std::size_t(round) + k) % count;
            ns[which] = timeToFirstPaint({ programs[which].path }, options, 60);
        }
        for (std::size_t i = 0; i < count; ++i) {
            ms[i].push_back(ns[i] / 1e6);
            ratios[i].push_back(ns[i] / ns[1]);
        }
    }

    std::printf("start to first paint, %d interleaved rounds, platform %s\n", options.rounds,
                options.platform.c_str());
    std::printf("%-14s %9s %9s %9s %9s  %s\n", "(ms)", "median", "min", "p90", "max",
                "median / bare window's; median of the rounds' ratios");
    for (std::size_t i = 0; i < count; ++i)
        printRow(programs[i].name.c_str(), ms[i], percentile(ms[1], 0.5),
                 percentile(ratios[i], 0.5));
    const double program = percentile(ms[0], 0.5);
    const double bare = percentile(ms[1], 0.5);
    std::string counts;
    if (options.callgrind) {
        std::printf("instructions to first paint (callgrind): main thread, all threads, main "
                    "thread / bare window's\n");
        std::vector<Instructions> counted;
        for (const Program &program : programs)
            counted.push_back(countInstructions(program, options));
        for (std::size_t i = 0; i < count; ++i)
            std::printf("%-14s %11lld %11lld  %.3f\n", programs[i].name.c_str(),
                        counted[i].mainThread, counted[i].allThreads,
                        double(counted[i].mainThread) / double(counted[1].mainThread));
        counts = " program_ir=" + std::to_string(counted[0].mainThread)
            + " bare_ir=" + std::to_string(counted[1].mainThread)
            + " program_ir_all_threads=" + std::to_string(counted[0].allThreads);
    }
    std::printf("first_paint_ms=%.3f bare_window_ms=%.3f ratio=%.3f%s\n", program, bare,
                program / bare, counts.c_str());

    // The copies, the program's preview page, and a profile not asked to be kept.
    std::error_code ignored;
    std::filesystem::remove_all(workDirectory, ignored);
    return 0;
}
