// The exe splits its command line itself, so that no window library loads for --batch: the
// same arguments as CommandLineToArgvW, for the lines a CAD macro, a script or cmd.exe give.
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/windows_process.h"
#include "text/code_page.h"

namespace paramkey::app {
namespace {

std::vector<std::u16string> SystemSplit(const std::u16string& line) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(reinterpret_cast<const wchar_t*>(line.c_str()), &argc);
  std::vector<std::u16string> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
  LocalFree(argv);
  return args;
}

TEST(SplitCommandLine, GivesTheArgumentsTheSystemGives) {
  const char16_t* const lines[] = {
      u"paramkey.exe",
      u"paramkey.exe --batch",
      u"\"C:\\Program Files\\paramkey\\paramkey.exe\" --batch -C \"D:\\Arbeit\\Modell 1\"",
      u"C:\\paramkey\\paramkey.exe\t-d\tC:\\p\\param.dat   -C   D:\\w",
      u"paramkey.exe -C \"D:\\Ordner mit Blank\\\\\" --batch",  // a folder's closing backslash
      u"paramkey.exe -C \"D:\\Ordner\\\" --batch",  // the classic mistake: \" is a quote
      u"paramkey.exe a\\\\\\\"b c\\\\\\\\\"d e\" f\\g \\\\",
      u"paramkey.exe \"\" x",  // an empty argument: the system's own rules
      u"paramkey.exe \"a\"\"b\" c",
      u"\"paramkey.exe\"--help",
      u"\"C:\\ohne Ende\\paramkey.exe",
      u" paramkey.exe --version",
      u"paramkey.exe --check -d \"\\\\server\\freigabe\\param.dat\" M\u00FCller \u30C6\u30B9\u30C8",
      u"paramkey.exe \"a b\"c\" d\"e",
  };
  for (const char16_t* line : lines) {
    const auto split = SplitCommandLine(line);
    const std::u16string text(line);
    if (!split) {
      EXPECT_NE(text.find(u"\"\""), std::u16string::npos) << "left to the system for no reason";
      continue;
    }
    EXPECT_EQ(*split, SystemSplit(text)) << text::ToUtf8(text);
  }
  EXPECT_FALSE(SplitCommandLine(u"").has_value());
}

}  // namespace
}  // namespace paramkey::app
