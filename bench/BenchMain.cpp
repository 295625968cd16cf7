// Runs every benchmark on the offscreen platform, then sets each of the program's figures
// beside its floor from the same run, with their ratio.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Where a figure is read: a benchmark's time per iteration, or one of its counters.
struct Side {
    const char* benchmark;
    const char* counter = nullptr;
};

// A figure of the program beside its floor: two counters of one benchmark, or, with no
// benchmark named, the times per iteration of two.
struct Figure {
    const char* what;
    const char* benchmark;
    const char* program;
    const char* floor;
    bool memory;  // MiB, else nanoseconds
    double goal;  // the largest ratio aimed at; 0 for none

    Side Of(const char* side) const { return benchmark ? Side{benchmark, side} : Side{side}; }
};

const Figure Figures[] = {
    {"reading of one position", nullptr, "reading/pivra", "reading/floor", false, 0},
    {"pointer movement, event to repaint", "move", "pivra", "floor", false, 1.1},
    {"click, event to repaint, worst reading", "click", "pivra_worst", "floor_worst", false, 0},
    {"  the same, median reading", "click", "pivra_median", "floor_median", false, 0},
    // Four labels should cost no more than one; the bare window stays as a reference.
    {"first full frame on X, floor with a label", "start/x11", "pivra", "labelled", false, 1.0},
    {"  the same, bare floor", "start/x11", "pivra", "floor", false, 0},
    {"  CPU until then, floor with a label", "start/x11", "cpu_pivra", "cpu_labelled", false, 1.0},
    {"  CPU until then, bare floor", "start/x11", "cpu_pivra", "cpu_floor", false, 0},
    {"start to first full frame, offscreen", "start/offscreen", "pivra", "floor", false, 0},
    {"  the same, floor with a text label", "start/offscreen", "pivra", "labelled", false, 0},
    {"peak memory, 800x800 screen", "memory/800x800", "pivra", "floor", true, 1.2},
    {"  the same, floor with a text label", "memory/800x800", "pivra", "labelled", true, 0},
    {"peak memory, 3840x2160 screen", "memory/3840x2160", "pivra", "floor", true, 1.2},
    {"  the same, floor with a text label", "memory/3840x2160", "pivra", "labelled", true, 0},
};

// Keeps, for each benchmark, its median over the repetitions (or its only run), and prints
// the table of ratios when the run is over.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            Seen& seen = seen_[run.run_name.function_name];
            if (run.error_occurred) {
                seen.error = run.error_message;
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median) continue;
            Sample sample;
            sample.ns =
                run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [name, counter] : run.counters) sample.counters[name] = counter.value;
            (median ? seen.median : seen.samples).push_back(sample);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nPivra against its floors, measured in this run (medians):\n");
        std::printf("%-42s %14s %14s %8s  %s\n", "figure", "pivra", "floor", "ratio", "goal");
        for (const Figure& f : Figures) {
            double program = 0, floor = 0;
            std::string why;
            if (!Value(f.Of(f.program), program, why) || !Value(f.Of(f.floor), floor, why)) {
                std::printf("%-42s %s\n", f.what, why.c_str());
                continue;
            }
            const double ratio = program / floor;
            std::string goal = "-";
            if (f.goal > 0) {
                char text[48];
                std::snprintf(text, sizeof text, "<= %.1fx %s", f.goal,
                              ratio <= f.goal ? "met" : "NOT MET");
                goal = text;
            }
            std::printf("%-42s %14s %14s %7.2fx  %s\n", f.what, Format(program, f.memory).c_str(),
                        Format(floor, f.memory).c_str(), ratio, goal.c_str());
        }
    }

  private:
    struct Sample {
        double ns = 0;
        std::map<std::string, double> counters;
    };
    struct Seen {
        std::vector<Sample> median, samples;
        std::string error;
    };

    bool Value(const Side& side, double& value, std::string& why) const {
        const char* name = side.benchmark;
        const char* counter = side.counter;
        const auto found = seen_.find(name);
        if (found == seen_.end()) {
            why = std::string("not run: ") + name;
            return false;
        }
        const Seen& seen = found->second;
        if (!seen.error.empty()) {
            why = std::string(name) + " failed: " + seen.error;
            return false;
        }
        std::vector<double> values;
        for (const Sample& s : seen.median.empty() ? seen.samples : seen.median) {
            if (!counter)
                values.push_back(s.ns);
            else if (s.counters.count(counter))
                values.push_back(s.counters.at(counter));
        }
        if (values.empty()) {
            why = std::string("no figure: ") + name;
            return false;
        }
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        value = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
        return true;
    }

    static std::string Format(double value, bool memory) {
        char text[32];
        if (memory)
            std::snprintf(text, sizeof text, "%.1f MiB", value);
        else if (value >= 1e6)
            std::snprintf(text, sizeof text, "%.2f ms", value / 1e6);
        else if (value >= 1e3)
            std::snprintf(text, sizeof text, "%.2f us", value / 1e3);
        else
            std::snprintf(text, sizeof text, "%.1f ns", value);
        return text;
    }

    std::map<std::string, Seen> seen_;
};

}  // namespace

int main(int argc, char** argv) {
    // The window benchmarks paint for real, with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pivra"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
