// The first showing of FHauptpar with 1,000 and 10,000 rows, its load included: creating
// the rows, filling them, sizing the window, and the events up to the first paint; and the
// end of the program after it, when the rows go. The start-up load is not timed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "data/param_tables.h"
#include "session/session.h"
#include "ui/designs.h"
#include "ui/toolkit/backend.h"
#include "ui/windows_app.h"

namespace {

using namespace paramkey;

// A param.dat with `rows` main parameters, every third designated.
session::Paths WriteDefinitions(const QTemporaryDir& dir, int rows) {
  QByteArray definitions = "Name|Beschriftung|Typ|Vorgabe|Bezeichnen\r\n";
  for (int i = 1; i <= rows; ++i) {
    const QByteArray n = QByteArray::number(i);
    definitions +=
        "P" + n + "|Parameter " + n + "|STRING|Wert " + n + "|" + (i % 3 == 0 ? "J" : "") + "\r\n";
  }
  QFile file(dir.filePath("param.dat"));
  if (file.open(QIODevice::WriteOnly)) file.write(definitions);
  session::Paths paths;
  paths.definitionFile = dir.filePath("param.dat").toStdU16String();
  paths.workingDirectory = dir.path().toStdU16String();
  return paths;
}

// The program up to the main window, ready to open FHauptpar.
struct Program {
  explicit Program(const session::Paths& paths) {
    int argc = 1;
    char name[] = "paramkey";
    char* argv[] = {name, nullptr};
    toolkit = ui::CreateToolkit(argc, argv, ui::kApplicationTitle);
    app = std::make_unique<ui::WindowsApp>(*toolkit, tables, paths);
    app->Start();
    QApplication::processEvents();
  }
  void OpenMainList() {
    app->List(ParamGroup::Main).Show();
    QApplication::processEvents();
  }
  ParamTables tables;
  std::unique_ptr<ui::Toolkit> toolkit;
  std::unique_ptr<ui::WindowsApp> app;
};

void BM_OpenListWindow(benchmark::State& state) {
  const auto rows = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const session::Paths paths = WriteDefinitions(dir, rows);
  for (auto _ : state) {
    state.PauseTiming();
    auto program = std::make_unique<Program>(paths);
    state.ResumeTiming();

    program->OpenMainList();

    state.PauseTiming();
    if (program->app->List(ParamGroup::Main).RowCount() != rows) state.SkipWithError("rows");
    program.reset();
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

// "PARAMETER SETZEN" after that showing: the windows and their rows go with the toolkit.
void BM_EndAfterListWindow(benchmark::State& state) {
  const auto rows = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const session::Paths paths = WriteDefinitions(dir, rows);
  for (auto _ : state) {
    state.PauseTiming();
    auto program = std::make_unique<Program>(paths);
    program->OpenMainList();
    state.ResumeTiming();

    program->toolkit->EndProgram(0);
    program.reset();
  }
  state.SetComplexityN(rows);
}
BENCHMARK(BM_EndAfterListWindow)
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
