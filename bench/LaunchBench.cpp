// Whole processes, one per sample, started by pivra_launch (Launch.cpp) on the offscreen
// platform: the start to the first painted frame, and the peak memory after a mixed use, of
// the program's window against a bare window showing the same picture, and against that
// picture with one label of text. Each iteration starts all of them by turns.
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

extern char** environ;

namespace pivra::bench {
namespace {

struct Outcome {
    bool ok = false;
    double ns = 0;
    double peakMiB = 0;
};

const char* const Kinds[] = {"pivra", "floor", "labelled"};
constexpr int KindCount = 3;

Outcome Launch(const char* kind, const char* work, const char* screen) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) environment.emplace_back(*e);
    }
    environment.push_back(screen ? std::string("QT_QPA_PLATFORM=offscreen:configfile=") + screen
                                 : std::string("QT_QPA_PLATFORM=offscreen"));
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = PIVRA_LAUNCH, a1 = kind, a2 = work;
    char* argv[] = {program.data(), a1.data(), a2.data(), nullptr};

    // The child's stdout comes back through a pipe: the peak memory it reports.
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
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child) return outcome;
    outcome.ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    outcome.peakMiB = std::atof(printed.c_str()) / 1024;
    outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return outcome;
}

// Starts every kind once per iteration, in an order that rotates, and gives each kind's
// median start time in nanoseconds as its counter.
void Starts(benchmark::State& state) {
    std::vector<double> times[KindCount];
    int first = 0;
    for (auto _ : state) {
        for (int k = 0; k < KindCount; ++k) {
            const int kind = (first + k) % KindCount;
            const Outcome o = Launch(Kinds[kind], "start", nullptr);
            if (!o.ok) {
                state.SkipWithError("a window did not start");
                return;
            }
            times[kind].push_back(o.ns);
            if (kind == 0) state.SetIterationTime(o.ns / 1e9);
        }
        first = (first + 1) % KindCount;
    }
    for (int k = 0; k < KindCount; ++k) {
        std::vector<double>& t = times[k];
        std::sort(t.begin(), t.end());
        state.counters[Kinds[k]] = t[t.size() / 2];
    }
}

// The largest peak of each kind over the iterations, in MiB.
void PeakMemory(benchmark::State& state, const char* screen) {
    double peak[KindCount] = {};
    for (auto _ : state) {
        for (int k = 0; k < KindCount; ++k) {
            const Outcome o = Launch(Kinds[k], "run", screen);
            if (!o.ok || o.peakMiB <= 0) {
                state.SkipWithError("a window did not run or told no peak");
                return;
            }
            peak[k] = std::max(peak[k], o.peakMiB);
            if (k == 0) state.SetIterationTime(o.ns / 1e9);
        }
    }
    for (int k = 0; k < KindCount; ++k) state.counters[Kinds[k]] = peak[k];
}

const auto* const StartBenchmark = benchmark::RegisterBenchmark("start", Starts) -> UseManualTime()
                                       -> Iterations(10) -> Unit(benchmark::kMillisecond);
const auto* const MemoryBenchmark =
    benchmark::RegisterBenchmark("memory/800x800", [](benchmark::State& s) {
        PeakMemory(s, nullptr);
    }) -> UseManualTime() -> Iterations(2) -> Unit(benchmark::kMillisecond);
const auto* const BigScreenMemoryBenchmark =
    benchmark::RegisterBenchmark("memory/3840x2160", [](benchmark::State& s) {
        PeakMemory(s, PIVRA_BIG_SCREEN);
    }) -> UseManualTime() -> Iterations(2) -> Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pivra::bench
