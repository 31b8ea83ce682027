// The first showing of FHauptpar with 1,000 and 10,000 rows, its load included: creating
// the rows, filling them, sizing the window, and the events up to the first paint. The
// start-up load and tearing the windows down are not timed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "data/param_tables.h"
#include "data/startup.h"
#include "ui/designs.h"
#include "ui/toolkit/backend.h"
#include "ui/windows_app.h"

namespace {

using namespace paramkey;

void BM_OpenListWindow(benchmark::State& state) {
  const auto rows = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  QByteArray definitions = "Name|Beschriftung|Typ|Vorgabe|Bezeichnen\r\n";
  for (int i = 1; i <= rows; ++i) {
    const QByteArray n = QByteArray::number(i);
    definitions +=
        "P" + n + "|Parameter " + n + "|STRING|Wert " + n + "|" + (i % 3 == 0 ? "J" : "") + "\r\n";
  }
  QFile file(dir.filePath("param.dat"));
  if (!file.open(QIODevice::WriteOnly) || file.write(definitions) != definitions.size()) {
    state.SkipWithError("param.dat");
    return;
  }
  file.close();
  StartupPaths paths;
  paths.definitionFile = dir.filePath("param.dat").toStdU16String();
  paths.workingDirectory = dir.path().toStdU16String();

  int argc = 1;
  char name[] = "paramkey";
  char* argv[] = {name, nullptr};
  for (auto _ : state) {
    state.PauseTiming();
    auto toolkit = ui::CreateToolkit(argc, argv, ui::kApplicationTitle);
    auto tables = std::make_unique<ParamTables>();
    auto app = std::make_unique<ui::WindowsApp>(*toolkit, *tables, paths);
    app->Start();
    QApplication::processEvents();
    state.ResumeTiming();

    app->List(kMain).Show();
    QApplication::processEvents();

    state.PauseTiming();
    benchmark::DoNotOptimize(app->List(kMain).RowCount());
    app.reset();
    toolkit.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(rows);
}
BENCHMARK(BM_OpenListWindow)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
