// The Windows build's list window under Wine, as the designer meets it: a click on
// "Hauptparameter" with 1,000 to 32,767 rows until the list is shown and painted (its load
// included), then Tab steps through the rows, each with its scroll and repaint; and, with
// `start`, the program from its process's creation to the main window shown and painted,
// the figure hello_window prints for the least Win32 program. With `rules` every row has a
// site's rule, a third of them drop-downs. Run by bench/win32/run.
#include "ui/win32/windows_api.h"
// after the SDK header
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/win32/clock.h"
#include "data/param_tables.h"
#include "session/session.h"
#include "ui/designs.h"
#include "ui/toolkit/backend.h"
#include "ui/win32/win32_toolkit.h"
#include "ui/windows_app.h"

namespace {

namespace fs = std::filesystem;
using namespace paramkey;

// A param.dat with `rows` main parameters, every third designated, in a folder of its own;
// with `rules`, a rule for each: a closed list or suggestions for every third (the
// drop-downs, half of each), a pattern or a required value for the others.
session::Paths WriteDefinitions(const fs::path& dir, int rows, bool rules = false) {
  fs::create_directories(dir);
  std::string definitions = "Name|Beschriftung|Typ|Vorgabe|Bezeichnen\r\n";
  for (int i = 1; i <= rows; ++i) {
    const std::string n = std::to_string(i);
    definitions +=
        "P" + n + "|Parameter " + n + "|STRING|Wert " + n + "|" + (i % 3 == 0 ? "J" : "") + "\r\n";
  }
  if (rules) {
    definitions += "\r\n\r\n[Regeln]\r\n";
    for (int i = 1; i <= rows; ++i) {
      const std::string n = std::to_string(i);
      const std::string rule = i % 6 == 0   ? "Liste|Wert " + n + "|anders|leer"
                               : i % 3 == 0 ? "Vorschlag|Wert " + n + "|anders"
                               : i % 3 == 1 ? std::string("Muster|Wert *")
                                            : std::string("Pflicht");
      definitions += "P" + n + "|" + rule + "\r\n";
    }
  }
  std::ofstream(dir / "param.dat", std::ios::binary) << definitions;
  session::Paths paths;
  paths.definitionFile = dir / "param.dat";
  paths.workingDirectory = dir;
  return paths;
}

struct Program {
  explicit Program(const session::Paths& paths) : run(paths) {
    int argc = 1;
    char name[] = "paramkey";
    char* argv[] = {name, nullptr};
    toolkit = ui::CreateToolkit(argc, argv, ui::kApplicationTitle);
    app = std::make_unique<ui::WindowsApp>(*toolkit, tables, run);
    app->Start();
  }
  ui::Window& Main() { return app->Main().Form(); }
  ui::Window& List() { return app->List(data::ParamGroup::Main).Form(); }

  session::Run run;
  data::ParamTables tables;
  std::unique_ptr<ui::Toolkit> toolkit;
  std::unique_ptr<ui::WindowsApp> app;
};

// Paints what is due and handles what is queued, as the message loop would before it waits.
void Settle(HWND frame) {
  RedrawWindow(frame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Also where the time before the first window goes: the process up to main(), the toolkit
// made, the windows' state, the main window made, loaded and shown.
int Start() {
  const double atMain = bench::MsSinceProcessStart();
  const fs::path dir = fs::temp_directory_path() / "paramkey-bench-start";
  const session::Paths paths = WriteDefinitions(dir, 60);
  const double written = bench::MsSinceProcessStart();
  int argc = 1;
  char name[] = "paramkey";
  char* argv[] = {name, nullptr};
  data::ParamTables tables;
  const auto toolkit = ui::CreateToolkit(argc, argv, ui::kApplicationTitle);
  const double toolkitMade = bench::MsSinceProcessStart();
  session::Run run(paths);
  ui::WindowsApp app(*toolkit, tables, run);
  const double windowsMade = bench::MsSinceProcessStart();
  app.Start();
  const double started = bench::MsSinceProcessStart();
  Settle(ui::win32::FrameHandle(app.Main().Form()));
  const double shown = bench::MsSinceProcessStart();
  std::printf("start to main window shown: %.1f ms\n", shown);
  std::printf(
      "start parts: to main() %.1f ms, toolkit %.1f ms, windows %.1f ms, main window loaded "
      "and shown %.1f ms, painted %.1f ms (definitions written %.1f ms, not the program's)\n",
      atMain, toolkitMade - written, windowsMade - toolkitMade, started - windowsMade,
      shown - started, written - atMain);
  return 0;
}

int OpenList(int rows, int tabSteps, bool rules) {
  const fs::path dir = fs::temp_directory_path() /
                       ("paramkey-bench-" + std::to_string(rows) + (rules ? "-rules" : ""));
  Program program(WriteDefinitions(dir, rows, rules));
  Settle(ui::win32::FrameHandle(program.Main()));

  const double clicked = bench::NowMs();
  SendMessageW(ui::win32::ControlHandle(program.Main(), "Hauptparameter"), BM_CLICK, 0, 0);
  const HWND frame = ui::win32::FrameHandle(program.List());
  Settle(frame);
  const double shown = bench::NowMs() - clicked;

  std::vector<double> steps;
  for (int i = 0; i < tabSteps; ++i) {
    const double before = bench::NowMs();
    MSG msg{};
    msg.hwnd = GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_TAB;
    ui::win32::RouteMessage(*program.toolkit, msg);
    Settle(frame);
    steps.push_back(bench::NowMs() - before);
  }
  if (ui::win32::ControlHandle(program.List(), "Tex", tabSteps + 1) != GetFocus()) {
    std::fprintf(stderr, "Tab did not reach row %d\n", tabSteps + 1);
    return 1;
  }
  std::sort(steps.begin(), steps.end());
  double sum = 0;
  for (double s : steps) sum += s;
  std::printf(
      "rows %d%s: click to shown %.1f ms; Tab x%d: mean %.2f ms, median %.2f ms, worst %.2f ms\n",
      rows, rules ? " with rules" : "", shown, tabSteps,
      steps.empty() ? 0.0 : sum / static_cast<double>(steps.size()),
      steps.empty() ? 0.0 : steps[steps.size() / 2], steps.empty() ? 0.0 : steps.back());
  return 0;
}

}  // namespace

// list_window_bench start | list_window_bench ROWS [TAB_STEPS [rules]]
int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "start") return Start();
  if (argc < 2) {
    std::fprintf(stderr, "usage: list_window_bench start | ROWS [TAB_STEPS [rules]]\n");
    return 2;
  }
  const int rows = std::atoi(argv[1]);
  const int tabSteps = argc >= 3 ? std::atoi(argv[2]) : 200;
  if (rows < 1 || rows > 32767 || tabSteps < 0 || tabSteps >= rows) {
    std::fprintf(stderr, "rows 1..32767, Tab steps fewer than the rows\n");
    return 2;
  }
  const bool rules = argc >= 4 && std::string(argv[3]) == "rules";
  return OpenList(rows, tabSteps, rules);
}
