// The first showing of FHauptpar with 1,000 to 32,767 rows, its load included: creating the
// rows, filling them, sizing the window, and the events up to the first paint; the memory
// that showing adds to the main window alone; the end of the program after it; and Tab from
// the first row to the last, each step with its repaint. The start-up load is not timed. The
// showing is timed twice: plain, and with a site's rule for every row, a third of the rows
// drop-downs. Beside them, in the same run, the same for a plain QTableView over as many
// rows: the anchor the list is held against.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "data/param_tables.h"
#include "session/session.h"
#include "ui/designs.h"
#include "ui/toolkit/backend.h"
#include "ui/windows_app.h"

namespace {

using namespace paramkey;

// A param.dat with `rows` main parameters, every third designated; with `rules`, a rule for
// each: a closed list or suggestions for every third (the drop-downs, half of each), a
// pattern or a required value for the others.
session::Paths WriteDefinitions(const QTemporaryDir& dir, int rows, bool rules = false) {
  QByteArray definitions = "Name|Beschriftung|Typ|Vorgabe|Bezeichnen\r\n";
  for (int i = 1; i <= rows; ++i) {
    const QByteArray n = QByteArray::number(i);
    definitions +=
        "P" + n + "|Parameter " + n + "|STRING|Wert " + n + "|" + (i % 3 == 0 ? "J" : "") + "\r\n";
  }
  if (rules) {
    definitions += "\r\n\r\n[Regeln]\r\n";
    for (int i = 1; i <= rows; ++i) {
      const QByteArray n = QByteArray::number(i);
      const QByteArray rule = i % 6 == 0   ? "Liste|Wert " + n + "|anders|leer"
                              : i % 3 == 0 ? "Vorschlag|Wert " + n + "|anders"
                              : i % 3 == 1 ? QByteArray("Muster|Wert *")
                                           : "Pflicht";
      definitions += "P" + n + "|" + rule + "\r\n";
    }
  }
  QFile file(dir.filePath("param.dat"));
  if (file.open(QIODevice::WriteOnly)) file.write(definitions);
  session::Paths paths;
  paths.definitionFile = dir.filePath("param.dat").toStdU16String();
  paths.workingDirectory = dir.path().toStdU16String();
  return paths;
}

// Memory in use by this process, in MB: the heap's allocated blocks (big ones are mapped
// apart from it), whatever the allocator kept from earlier runs.
double InUseMb() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / 1e6;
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
    app->List(data::ParamGroup::Main).Show();
    QApplication::processEvents();
  }
  data::ParamTables tables;
  std::unique_ptr<ui::Toolkit> toolkit;
  std::unique_ptr<ui::WindowsApp> app;
};

void BmOpenListWindow(benchmark::State& state) {
  const auto rows = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const session::Paths paths = WriteDefinitions(dir, rows);
  double addedMb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto program = std::make_unique<Program>(paths);
    const double before = InUseMb();
    state.ResumeTiming();

    program->OpenMainList();

    state.PauseTiming();
    addedMb = std::max(addedMb, InUseMb() - before);
    if (program->app->List(data::ParamGroup::Main).RowCount() != rows) state.SkipWithError("rows");
    program.reset();
    state.ResumeTiming();
  }
  state.counters["MB_added"] = addedMb;
  state.SetComplexityN(rows);
}
BENCHMARK(BmOpenListWindow)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

// The same showing with a rule for every row: a third are drop-downs, every row asks the
// rules for its mark, and the closed and open lists get widgets of their own kinds.
void BmOpenListWindowWithRules(benchmark::State& state) {
  const auto rows = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const session::Paths paths = WriteDefinitions(dir, rows, /*rules=*/true);
  double addedMb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto program = std::make_unique<Program>(paths);
    const double before = InUseMb();
    if (program->app->Rules().Empty()) state.SkipWithError("no rules read");
    state.ResumeTiming();

    program->OpenMainList();

    state.PauseTiming();
    addedMb = std::max(addedMb, InUseMb() - before);
    if (program->app->List(data::ParamGroup::Main).RowCount() != rows) state.SkipWithError("rows");
    program.reset();
    state.ResumeTiming();
  }
  state.counters["MB_added"] = addedMb;
  state.SetComplexityN(rows);
}
BENCHMARK(BmOpenListWindowWithRules)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

// "PARAMETER SETZEN" after that showing: the windows and their rows go with the toolkit.
// The tables go after them, untimed, as the anchor's rows outlive its view; tables_ms is
// what freeing them takes on top.
void BmEndAfterListWindow(benchmark::State& state) {
  const auto rows = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const session::Paths paths = WriteDefinitions(dir, rows);
  double tablesMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto program = std::make_unique<Program>(paths);
    program->OpenMainList();
    state.ResumeTiming();

    program->toolkit->EndProgram(0);
    program->app.reset();
    program->toolkit.reset();

    state.PauseTiming();
    const auto start = std::chrono::steady_clock::now();
    program.reset();
    const std::chrono::duration<double, std::milli> tables =
        std::chrono::steady_clock::now() - start;
    tablesMs = std::max(tablesMs, tables.count());
    state.ResumeTiming();
  }
  state.counters["tables_ms"] = tablesMs;
  state.SetComplexityN(rows);
}
BENCHMARK(BmEndAfterListWindow)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

// Tab from Tex(1) to Tex(rows), as the designer walks the list: each key press, the scroll
// it brings and the repaint. The time is the whole walk; worst_step_ms the slowest key.
void BmTabThroughList(benchmark::State& state) {
  const auto rows = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const session::Paths paths = WriteDefinitions(dir, rows);
  double worstMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto program = std::make_unique<Program>(paths);
    program->OpenMainList();
    state.ResumeTiming();

    for (int row = 1; row < rows; ++row) {
      const auto start = std::chrono::steady_clock::now();
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
      QApplication::sendEvent(QApplication::focusWidget(), &press);
      QApplication::sendEvent(QApplication::focusWidget(), &release);
      QApplication::processEvents();
      const std::chrono::duration<double, std::milli> step =
          std::chrono::steady_clock::now() - start;
      worstMs = std::max(worstMs, step.count());
    }

    state.PauseTiming();
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->objectName() != QStringLiteral("Tex(%1)").arg(rows))
      state.SkipWithError("Tab did not reach the last row");
    program.reset();
    state.ResumeTiming();
  }
  state.counters["worst_step_ms"] = worstMs;
}
BENCHMARK(BmTabThroughList)
    ->Arg(32767)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A parent's change re-judging its dependants: row 1, WERKSTOFF, is a closed list of A and
// B; every third row has a Liste while WERKSTOFF is A and another without a condition, so a
// third of `rows` depend on it. Timed: a pick in row 1 (Down or Up, in turn) up to the marks
// painted, the list open at its top. Only the rows that are made are judged again: the
// index from a parameter to the rules that name it finds the rest without a look at them.
session::Paths WriteDependants(const QTemporaryDir& dir, int rows) {
  QByteArray definitions =
      "Name|Beschriftung|Typ|Vorgabe|Bezeichnen\r\nWERKSTOFF|Werkstoff|STRING|A|\r\n";
  for (int i = 2; i <= rows; ++i) {
    const QByteArray n = QByteArray::number(i);
    definitions += "P" + n + "|Parameter " + n + "|STRING|x|\r\n";
  }
  definitions += "\r\n\r\n[Regeln]\r\nWERKSTOFF|Liste|A|B\r\n";
  for (int i = 3; i <= rows; i += 3) {
    const QByteArray n = QByteArray::number(i);
    definitions += "P" + n + "|Liste wenn WERKSTOFF=A|x|y\r\nP" + n + "|Liste|y|z\r\n";
  }
  QFile file(dir.filePath("param.dat"));
  if (file.open(QIODevice::WriteOnly)) file.write(definitions);
  session::Paths paths;
  paths.definitionFile = dir.filePath("param.dat").toStdU16String();
  paths.workingDirectory = dir.path().toStdU16String();
  return paths;
}

void BmParentChangeRejudgesDependants(benchmark::State& state) {
  const auto rows = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  Program program(WriteDependants(dir, rows));
  program.OpenMainList();
  if (program.app->Rules().DependantsOf("WERKSTOFF").size() != static_cast<size_t>(rows / 3))
    state.SkipWithError("dependants");
  QWidget* parent = QApplication::focusWidget();
  if (!parent || parent->objectName() != QStringLiteral("Tex(1)")) state.SkipWithError("focus");
  bool down = true;
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, down ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(parent, &press);
    QApplication::processEvents();
    down = !down;
  }
}
BENCHMARK(BmParentChangeRejudgesDependants)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The anchors: the least Qt program that shows such a list, a plain QTableView over a model
// of `rows` × 3 (caption, value, the designate check box), shown and painted as FHauptpar
// is, at its size and row height; the memory it adds; and its end. The rows' texts are there
// before, as the tables are before the list opens; the model reads them (RowsModel). Beside it, a
// QStandardItemModel filled with an item for every cell (ItemModel).
struct Rows {
  explicit Rows(int rows) {
    for (int row = 1; row <= rows; ++row) {
      captions.push_back(QStringLiteral("Parameter %1").arg(row));
      values.push_back(QStringLiteral("Wert %1").arg(row));
    }
  }
  std::vector<QString> captions, values;
};

class RowsModel : public QAbstractTableModel {
 public:
  explicit RowsModel(const Rows& rows) : rows_(rows) {}
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.captions.size());
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }
  QVariant data(const QModelIndex& index, int role) const override {
    const auto row = static_cast<size_t>(index.row());
    if (index.column() == 2)
      return role == Qt::CheckStateRole ? QVariant(row % 3 == 2 ? Qt::Checked : Qt::Unchecked)
                                        : QVariant();
    if (role != Qt::DisplayRole) return {};
    return index.column() == 0 ? rows_.captions[row] : rows_.values[row];
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return QAbstractTableModel::flags(index) |
           (index.column() == 2 ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
  }

 private:
  const Rows& rows_;
};

class ItemModel : public QStandardItemModel {
 public:
  explicit ItemModel(const Rows& rows)
      : QStandardItemModel(static_cast<int>(rows.captions.size()), 3) {
    for (int row = 0; row < rowCount(); ++row) {
      const auto r = static_cast<size_t>(row);
      setItem(row, 0, new QStandardItem(rows.captions[r]));
      setItem(row, 1, new QStandardItem(rows.values[r]));
      auto* designate = new QStandardItem;
      designate->setCheckable(true);
      designate->setCheckState(row % 3 == 2 ? Qt::Checked : Qt::Unchecked);
      setItem(row, 2, designate);
    }
  }
};

// What FHauptpar shows of a long list on this screen: its size, and how many rows fit.
struct ShownList {
  QSize size;
  int rowPx = 0;
};
const ShownList& ListAsShown() {
  static const ShownList kShown = [] {
    QTemporaryDir dir;
    Program program(WriteDefinitions(dir, 1000));
    program.OpenMainList();
    ShownList list;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == QStringLiteral("FHauptpar")) list.size = top->size();
    // A row pitch of one label height and a half, in pixels, rounded up.
    list.rowPx = static_cast<int>(std::ceil(ui::RowPitch(255) / ui::kTwipsPerPixel));
    return list;
  }();
  return kShown;
}

// As large as the list window and with rows as high as its rows, so that it paints as many
// (`asList`); else 640 x 480 with the view's own row height, the anchor of earlier rounds.
template <class Model>
struct TableView {
  TableView(const Rows& rows, bool asList) : model(rows) {
    view.setModel(&model);
    if (asList) view.verticalHeader()->setDefaultSectionSize(ListAsShown().rowPx);
    view.resize(asList ? ListAsShown().size : QSize(640, 480));
    view.show();
    QApplication::processEvents();
  }
  Model model;
  QTableView view;
};

template <class Model>
void BmOpenTableView(benchmark::State& state) {
  const Rows rows(static_cast<int>(state.range(0)));
  const bool asList = state.range(1) == 1;
  state.counters["width"] = asList ? ListAsShown().size.width() : 640;
  state.counters["height"] = asList ? ListAsShown().size.height() : 480;
  double addedMb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const double before = InUseMb();
    state.ResumeTiming();

    auto table = std::make_unique<TableView<Model>>(rows, state.range(1) == 1);

    state.PauseTiming();
    addedMb = std::max(addedMb, InUseMb() - before);
    table.reset();
    state.ResumeTiming();
  }
  state.counters["MB_added"] = addedMb;
}
// Second argument: 1 at the list window's size, 0 at 640 x 480.
BENCHMARK_TEMPLATE(BmOpenTableView, RowsModel)
    ->Args({1000, 1})
    ->Args({32767, 1})
    ->Args({32767, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_TEMPLATE(BmOpenTableView, ItemModel)
    ->Args({32767, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

template <class Model>
void BmEndAfterTableView(benchmark::State& state) {
  const Rows rows(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto table = std::make_unique<TableView<Model>>(rows, state.range(1) == 1);
    state.ResumeTiming();

    table.reset();
    QApplication::processEvents();
  }
}
BENCHMARK_TEMPLATE(BmEndAfterTableView, RowsModel)
    ->Args({1000, 1})
    ->Args({32767, 1})
    ->Args({32767, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_TEMPLATE(BmEndAfterTableView, ItemModel)
    ->Args({32767, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
