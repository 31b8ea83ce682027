// Start-up load and the whole road to parameter_tmp.pro on generated inputs of CAD size:
// 1,000 definitions and up to 32,767 listed parameters, the most a table holds; and the
// administrator's check of a definition file and a listing of up to 32,767 lines each.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "check/check.h"
#include "data/classify.h"
#include "data/definitions.h"
#include "data/listing.h"
#include "inputs.h"
#include "output/mapkey_writer.h"
#include "platform/files.h"
#include "session/session.h"

namespace {
namespace fs = std::filesystem;
using namespace paramkey;
using namespace paramkey::bench;

// One scratch folder per size, made on first use and removed at exit.
struct Inputs {
  fs::path root;
  session::Paths paths;
  size_t mapkeyBytes = 0;
};

class InputStore {
 public:
  ~InputStore() {
    std::error_code ec;
    for (auto& [n, in] : inputs_) fs::remove_all(in->root, ec);
  }
  const Inputs& For(int parameters) {
    auto& slot = inputs_[parameters];
    if (slot) return *slot;
    slot = std::make_unique<Inputs>();
    std::string pattern = (fs::temp_directory_path() / "paramkey-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    slot->root = pattern;
    platform::WriteFileAtomically(slot->root / "param.dat", DefinitionFile());
    platform::WriteFileAtomically(slot->root / "param.inf", Listing(parameters));
    slot->paths = {slot->root / "param.dat", slot->root, false};
    // Through the readers, not the session: the session would claim the folder for this
    // process, and the paramkey the benchmark starts there would find it taken.
    data::ParamTables tables;
    data::ReadDefinitions(tables, slot->paths.definitionFile);
    data::ReadListing(tables, slot->paths.ListingFile());
    data::ClassifyEntries(tables, slot->paths.ListingFile(), slot->paths.definitionFile);
    slot->mapkeyBytes = output::BuildMapkeyFile(tables).size();
    return *slot;
  }

 private:
  std::map<int, std::unique_ptr<Inputs>> inputs_;
};

InputStore store;
// The whole-process benchmarks start paramkey in folders of their own: the in-process
// benchmarks' session holds the directory lock on theirs until this process ends.
InputStore processStore;

void BmStartupLoad(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Inputs& in = store.For(n);
  for (auto _ : state) {
    data::ParamTables tables;
    session::LoadForEditing(tables, in.paths);
    benchmark::DoNotOptimize(tables.EntryCount());
  }
  state.SetComplexityN(n);
}
// From a small site's tables to the most a table holds, fitted as one line.
void CadSizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)
      ->Arg(10000)
      ->Arg(data::kMaxRows)
      ->Complexity(benchmark::oN)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}
BENCHMARK(BmStartupLoad)->Apply(CadSizes);

// The administrator's check of a definition file and a listing of `n` lines each, the text
// output included.
void BmCheck(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string dat = CheckedDefinitionFile(n), inf = CheckedListing(n);
  size_t findings = 0;
  for (auto _ : state) {
    const check::Report report =
        check::CheckFiles({"param.dat", dat}, check::Source{"param.inf", inf});
    benchmark::DoNotOptimize(check::FormatText(report).size());
    findings = report.findings.size();
  }
  state.SetComplexityN(n);
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BmCheck)->Apply(CadSizes);

// The same check with a site's rules section after the definitions: a rule of every kind
// each definition's type takes (RulesSection). In the same iteration, untimed, the check
// without the rules; `ratio` is with rules / without.
void BmCheckWithRules(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string plain = CheckedDefinitionFile(n), inf = CheckedListing(n);
  const std::string dat = plain + RulesSection(n, CheckedName);
  using Clock = std::chrono::steady_clock;
  Clock::duration with{}, without{};
  size_t findings = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const check::Report report =
        check::CheckFiles({"param.dat", dat}, check::Source{"param.inf", inf});
    benchmark::DoNotOptimize(check::FormatText(report).size());
    with += Clock::now() - start;
    findings = report.findings.size();
    state.PauseTiming();
    const auto plainStart = Clock::now();
    const check::Report plainReport =
        check::CheckFiles({"param.dat", plain}, check::Source{"param.inf", inf});
    benchmark::DoNotOptimize(check::FormatText(plainReport).size());
    without += Clock::now() - plainStart;
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
  state.counters["findings"] = static_cast<double>(findings);
  state.counters["without_ms"] = std::chrono::duration<double, std::milli>(without).count() /
                                 static_cast<double>(state.iterations());
  state.counters["ratio"] =
      std::chrono::duration<double>(with).count() / std::chrono::duration<double>(without).count();
}
BENCHMARK(BmCheckWithRules)->Apply(CadSizes);

// Start-up load, then building and writing parameter_tmp.pro as "PARAMETER SETZEN" does.
void BmWholeRoad(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Inputs& in = store.For(n);
  for (auto _ : state) {
    data::ParamTables tables;
    session::LoadForEditing(tables, in.paths);
    output::WriteMapkeyFile(tables, in.root / "parameter_tmp.pro");
  }
  state.SetComplexityN(n);
  state.counters["mapkey_bytes"] = static_cast<double>(in.mapkeyBytes);
}
BENCHMARK(BmWholeRoad)
    ->Arg(1000)
    ->Arg(data::kMaxRows)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor under the whole road: the same file operations (remove the old file, read both
// inputs, write as many bytes through the same flushed, renamed write) with no parsing,
// classifying or building.
void BmReadAndWriteBaseline(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Inputs& in = store.For(n);
  const std::string bytes(in.mapkeyBytes, 'x');
  const fs::path target = in.root / "parameter_tmp.pro";
  for (auto _ : state) {
    platform::RemoveIfExists(target);
    benchmark::DoNotOptimize(platform::ReadOrCreateEmpty(in.paths.definitionFile).size());
    benchmark::DoNotOptimize(platform::ReadOrCreateEmpty(in.root / "param.inf").size());
    platform::WriteFileAtomically(target, bytes);
  }
  state.counters["mapkey_bytes"] = static_cast<double>(in.mapkeyBytes);
}
BENCHMARK(BmReadAndWriteBaseline)
    ->Arg(1000)
    ->Arg(data::kMaxRows)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The whole process, as a pipeline or the CAD macro starts it: loading the program and its
// libraries, the run, the exit. Output goes to /dev/null.
int RunProcess(std::vector<std::string> args, std::vector<std::string> extraEnvironment = {}) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  for (std::string& e : extraEnvironment) env.push_back(e.data());
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#ifdef COUNT_ALLOCATIONS
// The heap allocations of one run of the command, counted by the preloaded library.
double Allocations(std::vector<std::string> args) {
  const fs::path file =
      fs::temp_directory_path() / ("paramkey-allocations-" + std::to_string(getpid()));
  if (RunProcess(std::move(args), {std::string("LD_PRELOAD=") + COUNT_ALLOCATIONS,
                                   "PARAMKEY_ALLOCATIONS_FILE=" + file.string()}) != 0)
    return -1;
  double count = -1;
  if (FILE* in = std::fopen(file.c_str(), "r")) {
    if (std::fscanf(in, "%lf", &count) != 1) count = -1;
    std::fclose(in);
  }
  fs::remove(file);
  return count;
}
#endif

// `paramkey --batch` on the inputs above, and in the same run the least program that does
// its file work (read_write_baseline); the ratio is the second's counter. Where the counting
// library is built, one more untimed run of each counts their heap allocations.
void BmBatchProcess(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Inputs& in = processStore.For(n);
  const std::vector<std::string> batch = {
      PARAMKEY_EXE, "--batch", "-C", in.root.string(), "-d", in.paths.definitionFile.string()};
  const std::vector<std::string> baseline = {BASELINE_EXE, in.root.string(),
                                             std::to_string(in.mapkeyBytes)};
  using Clock = std::chrono::steady_clock;
  Clock::duration batchTime{}, baselineTime{};
  for (auto _ : state) {
    const auto start = Clock::now();
    if (RunProcess(batch) != 0) state.SkipWithError("paramkey --batch failed");
    batchTime += Clock::now() - start;
    state.PauseTiming();
    const auto baseStart = Clock::now();
    if (RunProcess(baseline) != 0) state.SkipWithError("baseline failed");
    baselineTime += Clock::now() - baseStart;
    state.ResumeTiming();
  }
  state.counters["baseline_ms"] =
      benchmark::Counter(std::chrono::duration<double, std::milli>(baselineTime).count() /
                         static_cast<double>(state.iterations()));
  state.counters["ratio"] = std::chrono::duration<double>(batchTime).count() /
                            std::chrono::duration<double>(baselineTime).count();
#ifdef COUNT_ALLOCATIONS
  const double allocations = Allocations(batch);
  state.counters["allocations"] = allocations;
  state.counters["allocations_per_entry"] = allocations / n;
  state.counters["baseline_allocations"] = Allocations(baseline);
#endif
}
BENCHMARK(BmBatchProcess)
    ->Arg(1000)
    ->Arg(data::kMaxRows)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// `paramkey --version`: what starting the program costs before any work.
void BmVersionProcess(benchmark::State& state) {
  for (auto _ : state)
    if (RunProcess({PARAMKEY_EXE, "--version"}) != 0) state.SkipWithError("--version failed");
}
BENCHMARK(BmVersionProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
