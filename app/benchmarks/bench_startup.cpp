// Ovalix's start-up to a shown main window against a trivial Qt 6 main window
// built with the same flags, both whole processes in the same run
// (KELVA_QUIT_AFTER_START makes Ovalix end there). A first start has fresh
// settings and desktop data folders (registry tree, file types and MIME
// database written); a later start finds them written.
//
// KELVA_OVALIX=PROGRAM starts another build of Ovalix.
// Counters: ovalix_ms, trivial_ms and ratio (target <= 1.5).
#include "platform/benchmarks/timed_run.h"
#include "platform/benchmarks/work_folder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Removed with its content when the run ends.
const fs::path& workDir()
{
    static const bench::WorkFolder folder("kelva-bench-startup");
    return folder.path();
}

// Settings, desktop data and the single-instance lock in `folder`.
void UseFolders(const fs::path& folder)
{
    fs::create_directories(folder / "config");
    fs::create_directories(folder / "data");
    fs::create_directories(folder / "runtime");
    // Qt refuses a runtime folder others can read.
    fs::permissions(folder / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    ::setenv("KELVA_REGISTRY_DIR", (folder / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (folder / "runtime").c_str(), 1);
    ::setenv("KELVA_QUIT_AFTER_START", "1", 1);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

void startUp(benchmark::State& state, bool first)
{
    const std::string ovalix = bench::Program("KELVA_OVALIX", KELVA_OVALIX);
    const fs::path warm = workDir() / "warm";
    if (!first) {
        UseFolders(warm);
        if (!bench::RunTimed({ovalix}).ok) {
            state.SkipWithError("ovalix failed");
            return;
        }
    }
    double ours = 0, theirs = 0;
    int run = 0;
    for (auto _ : state) {
        if (first) {
            const fs::path fresh = workDir() / ("first-" + std::to_string(run++));
            fs::remove_all(fresh);
            UseFolders(fresh);
        }
        const bench::TimedRun program = bench::RunTimed({ovalix});
        const bench::TimedRun peer = bench::RunTimed({KELVA_TRIVIAL_WINDOW});
        if (!program.ok || !peer.ok) {
            state.SkipWithError(!program.ok ? "ovalix failed" : "trivial-window failed");
            return;
        }
        state.SetIterationTime(program.seconds);
        ours += program.seconds;
        theirs += peer.seconds;
    }
    const double n = double(state.iterations());
    state.counters["ovalix_ms"] = 1000.0 * ours / n;
    state.counters["trivial_ms"] = 1000.0 * theirs / n;
    state.counters["ratio"] = ours / theirs;
}

} // namespace

void BM_OvalixFirstStart(benchmark::State& state) { startUp(state, true); }
BENCHMARK(BM_OvalixFirstStart)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_OvalixStart(benchmark::State& state) { startUp(state, false); }
BENCHMARK(BM_OvalixStart)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
