// A second process for the counter tests: draws numbers from a counter as the window's
// "Nächste Nummer ziehen" does (session::DrawNumber, template "4711-#####") and appends each
// value drawn to OUT as a line of its own, flushed at once, so that a process killed in the
// middle of a draw leaves every number it was given. Waits for the file GO to exist first,
// so that many processes start drawing in the same instant.
//   draw_numbers COUNTER COUNT OUT [GO]     COUNT 0: until killed
// Exit code 0, or 1 with the German message on stderr and as a line "Fehler: …" in OUT.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "error/user_error.h"
#include "rules/template.h"
#include "session/site_values.h"

namespace {

int Run(const std::filesystem::path& counter, long count, const std::filesystem::path& out,
        const std::filesystem::path& go) {
  using namespace paramkey;
  std::string problem;
  const auto tmpl = rules::Template::Parse("4711-#####", problem);
  const rules::SiteContext context = rules::TakeSiteContext(std::filesystem::current_path());
  const rules::ValueOf none = [](std::string_view) { return std::optional<std::string>(); };
  std::error_code ec;
  while (!go.empty() && !std::filesystem::exists(go, ec))
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
#ifdef _WIN32
  FILE* file = _wfopen(out.c_str(), L"ab");
#else
  FILE* file = std::fopen(out.c_str(), "ab");
#endif
  if (!file) return 2;
  try {
    for (long i = 0; count == 0 || i < count; ++i) {
      const session::DrawnNumber drawn =
          session::DrawNumber("ZEICHNUNGSNUMMER", counter, *tmpl, context, none);
      std::fprintf(file, "%s\n", drawn.value.c_str());
      std::fflush(file);
    }
  } catch (const error::UserError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    std::fprintf(file, "Fehler: %s\n", e.what());
    std::fclose(file);
    return 1;
  }
  std::fclose(file);
  return 0;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  if (argc < 4) return 2;
  return Run(argv[1], std::wcstol(argv[2], nullptr, 10), argv[3], argc > 4 ? argv[4] : L"");
}
#else
int main(int argc, char** argv) {
  if (argc < 4) return 2;
  return Run(argv[1], std::strtol(argv[2], nullptr, 10), argv[3], argc > 4 ? argv[4] : "");
}
#endif
