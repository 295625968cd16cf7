// Whole processes, one per sample, started by pivra_launch (Launch.cpp): the start to the first
// fully painted frame, on the offscreen platform and on a real X server with a window manager,
// and the peak memory after a mixed use, of the program's window against a bare window showing
// the same picture, and against that picture with one label of text. Each iteration starts
// all of them by turns.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Paired.h"

extern char** environ;

namespace pivra::bench {
namespace {

struct Outcome {
    bool ok = false;
    double ns = 0;     // from the start to the line the process printed
    double value = 0;  // that line: CPU nanoseconds at the first frame, or peak KiB
};

const char* const Kinds[] = {"pivra", "floor", "labelled"};
constexpr int KindCount = 3;

// platform: QT_QPA_PLATFORM for the process ("offscreen", "offscreen:configfile=...", "xcb").
Outcome Launch(const char* kind, const char* work, const std::string& platform) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) environment.emplace_back(*e);
    }
    environment.push_back("QT_QPA_PLATFORM=" + platform);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = PIVRA_LAUNCH, a1 = kind, a2 = work;
    char* argv[] = {program.data(), a1.data(), a2.data(), nullptr};

    // The child's stdout comes back through a pipe: the one line it prints.
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);

    Outcome outcome;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string printed;
    char buffer[256];
    for (ssize_t n; spawned == 0 && printed.find('\n') == std::string::npos &&
                    (n = read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, size_t(n));
    outcome.ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child) return outcome;
    outcome.value = std::atof(printed.c_str());
    outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && outcome.value > 0;
    return outcome;
}

// Starts every kind once per iteration, in an order that rotates, and gives each kind's median
// time to its first full frame, in nanoseconds, as its counter, and the median CPU time until
// then as "cpu_" and its name.
void Starts(benchmark::State& state, const std::string& platform) {
    if (platform == "xcb" && !std::getenv("DISPLAY")) {
        state.SkipWithError("no X server: bench/run.sh starts one");
        return;
    }
    std::vector<double> times[KindCount], cpu[KindCount];
    int first = 0;
    for (auto _ : state) {
        for (int k = 0; k < KindCount; ++k) {
            const int kind = (first + k) % KindCount;
            const Outcome o = Launch(Kinds[kind], "start", platform);
            if (!o.ok) {
                state.SkipWithError("a window did not start");
                return;
            }
            times[kind].push_back(o.ns);
            cpu[kind].push_back(o.value);
            if (kind == 0) state.SetIterationTime(o.ns / 1e9);
        }
        first = (first + 1) % KindCount;
    }
    for (int k = 0; k < KindCount; ++k) {
        state.counters[Kinds[k]] = Median(times[k]);
        state.counters[std::string("cpu_") + Kinds[k]] = Median(cpu[k]);
    }
}

// The largest peak of each kind over the iterations, in MiB.
void PeakMemory(benchmark::State& state, const std::string& platform) {
    double peak[KindCount] = {};
    for (auto _ : state) {
        for (int k = 0; k < KindCount; ++k) {
            const Outcome o = Launch(Kinds[k], "run", platform);
            if (!o.ok) {
                state.SkipWithError("a window did not run or told no peak");
                return;
            }
            peak[k] = std::max(peak[k], o.value / 1024);
            if (k == 0) state.SetIterationTime(o.ns / 1e9);
        }
    }
    for (int k = 0; k < KindCount; ++k) state.counters[Kinds[k]] = peak[k];
}

const auto* const StartBenchmark =
    benchmark::RegisterBenchmark("start/offscreen", [](benchmark::State& s) {
        Starts(s, "offscreen");
    }) -> UseManualTime() -> Iterations(20) -> Unit(benchmark::kMillisecond);
const auto* const XStartBenchmark =
    benchmark::RegisterBenchmark("start/x11", [](benchmark::State& s) { Starts(s, "xcb"); })
        -> UseManualTime() -> Iterations(20) -> Unit(benchmark::kMillisecond);
const auto* const MemoryBenchmark =
    benchmark::RegisterBenchmark("memory/800x800", [](benchmark::State& s) {
        PeakMemory(s, "offscreen");
    }) -> UseManualTime() -> Iterations(2) -> Unit(benchmark::kMillisecond);
const auto* const BigScreenMemoryBenchmark =
    benchmark::RegisterBenchmark("memory/3840x2160", [](benchmark::State& s) {
        PeakMemory(s, std::string("offscreen:configfile=") + PIVRA_BIG_SCREEN);
    }) -> UseManualTime() -> Iterations(2) -> Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pivra::bench
