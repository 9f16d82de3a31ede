// vmw's start-up: the time from starting the process to its first shown window, and the
// process's peak resident memory, against an empty Qt Widgets window built the same way.
// Both run on the offscreen platform; a probe loaded into each (LD_PRELOAD) reports the first
// shown window and then ends the program as closing it would.
//     bench_startup [RUNS of each, default 15]

#include "BenchSupport.h"

#include <QString>
#include <QTextStream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

// The process's own environment, copied for each child with two variables replaced.
extern char **environ;

namespace {

// What one start of a program showed.
struct StartUp {
    // Nanoseconds from just before the spawn to the stamp the child wrote for its first shown
    // window.
    qint64 FirstWindowNs = 0;
    // The child's ru_maxrss, which Linux reports in kilobytes.
    long PeakResidentKb = 0;
};

// Seconds and nanoseconds joined into one count, so it can be subtracted from the child's stamp; 2
// s and 5 ns give 2000000005.
qint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Drops any inherited QT_QPA_PLATFORM or LD_PRELOAD (rfind at 0 tests the prefix), so the fixed
// values below are the only ones. Descriptor 3 is where start puts the pipe.
std::vector<std::string> environment() {
    std::vector<std::string> variables;
    for (char **variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        if (text.rfind("QT_QPA_PLATFORM=", 0) != 0 && text.rfind("LD_PRELOAD=", 0) != 0)
            variables.push_back(text);
    }
    variables.push_back("QT_QPA_PLATFORM=offscreen");
    variables.push_back("LD_PRELOAD=" VM_STARTUP_PROBE);
    variables.push_back("VM_FIRST_WINDOW_FD=3");
    return variables;
}

// Starts the program once and waits for it. It throws if the program cannot start, shows no window
// or ends abnormally.
StartUp start(const char *program) {
    int channel[2];
    // O_CLOEXEC keeps both pipe ends out of the child; only the copy dup2 makes on descriptor 3
    // survives the exec, because it does not carry the flag.
    if (::pipe2(channel, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], 3);
    // The child's own output goes to /dev/null so it cannot mix into the printed table.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> variables = environment();
    std::vector<char *> envp;
    for (std::string &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    char *argv[] = {const_cast<char *>(program), nullptr};

    // Taken just before the spawn, so the figure covers the whole start of the process.
    const qint64 started = monotonicNs();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(channel[1]);
    if (spawned != 0) {
        ::close(channel[0]);
        throw std::runtime_error(std::string("cannot start ") + program);
    }
    // The parent has closed its write end, so this loop ends at end of file once the child's
    // descriptor 3 closes, at the latest when the child exits.
    std::string stamp;
    char buffer[64];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        stamp.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    // Checked before the exit status, so a program that ends without a window is reported as such.
    if (stamp.empty())
        throw std::runtime_error(std::string(program) + " showed no window");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(program) + " did not end normally");
    // std::stoll throws when the stamp is not a number, and main catches that like any other
    // failure.
    return {std::stoll(stamp) - started, usage.ru_maxrss};
}

// Sorts its own copy; callers pass at least one sample, because runs is at least 1.
double medianMb(std::vector<long> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    const double kb =
        samples.size() % 2 == 1 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2.0;
    return kb / 1024.0;
}

} // namespace

int main(int argc, char **argv) {
    // With no argument it uses 15; a zero or non-numeric argument gives 0 from atoi, raised to 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    try {
        Timings vmwTimes;
        Timings emptyTimes;
        std::vector<long> vmwMemory;
        std::vector<long> emptyMemory;
        // One unmeasured start of each fills the file cache.
        start(VM_STARTUP_SUBJECT);
        start(VM_STARTUP_BASELINE);
        // Subject and baseline alternate within each run so both meet the same machine state.
        for (int run = 0; run < runs; ++run) {
            const StartUp vmw = start(VM_STARTUP_SUBJECT);
            vmwTimes.add(vmw.FirstWindowNs);
            vmwMemory.push_back(vmw.PeakResidentKb);
            const StartUp empty = start(VM_STARTUP_BASELINE);
            emptyTimes.add(empty.FirstWindowNs);
            emptyMemory.push_back(empty.PeakResidentKb);
        }
        printComparison(QStringLiteral("Start-up to the first shown window (offscreen platform)"),
                        QStringLiteral("vmw"), vmwTimes, QStringLiteral("empty Qt Widgets window"),
                        emptyTimes);
        const double vmwMb = medianMb(vmwMemory);
        const double emptyMb = medianMb(emptyMemory);
        QTextStream out(stdout);
        // The 23-character column fits the longer name, the same width printComparison used for
        // the table above.
        out << "Peak resident memory (median of " << runs << " runs)\n"
            << QStringLiteral("  %1  %2 MB\n")
                   .arg(QStringLiteral("vmw").leftJustified(23))
                   .arg(vmwMb, 9, 'f', 1)
            << QStringLiteral("  %1  %2 MB\n")
                   .arg(QStringLiteral("empty Qt Widgets window").leftJustified(23))
                   .arg(emptyMb, 9, 'f', 1)
            << QStringLiteral("  %1  %2x  (%3 MB more)\n")
                   .arg(QStringLiteral("ratio").leftJustified(23))
                   .arg(emptyMb > 0 ? vmwMb / emptyMb : 0.0, 9, 'f', 2)
                   .arg(vmwMb - emptyMb, 0, 'f', 1);
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_startup: %s\n", e.what());
        return 1;
    }
}
