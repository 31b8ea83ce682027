// README.md's table of codes is what administrators and their scripts go by; it must say what
// the program does, code by code.
#include "check/codes.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace paramkey::check {
namespace {

// The rows of README.md's table of codes: `| <a id="pk101"></a>PK101 | Fehler | … |`, code ->
// severity word,
// and each code that has more than one row.
struct ReadmeCodes {
  std::map<std::string, std::string> severityOf;
  std::vector<std::string> twice;
};

std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

ReadmeCodes ReadReadmeCodes() {
  std::istringstream readme(test::ReadBytes(PARAMKEY_README));
  ReadmeCodes codes;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("| PK", 0) != 0 && line.rfind("| <a id=\"pk", 0) != 0) continue;
    const size_t codeEnd = line.find('|', 1);
    const size_t severityEnd = line.find('|', codeEnd + 1);
    EXPECT_NE(severityEnd, std::string::npos) << line;
    if (severityEnd == std::string::npos) continue;
    std::string code = Trimmed(line.substr(1, codeEnd - 1));
    // The anchor that the SARIF rules link to stands before the code: `<a id="pk101"></a>PK101`.
    if (const size_t anchorEnd = code.find("</a>"); anchorEnd != std::string::npos)
      code = code.substr(anchorEnd + 4);
    const std::string severity = Trimmed(line.substr(codeEnd + 1, severityEnd - codeEnd - 1));
    if (!codes.severityOf.emplace(code, severity).second) codes.twice.push_back(code);
  }
  return codes;
}

TEST(CheckCodes, ReadmeListsEveryCodeWithItsSeverityAndNoOther) {
  const ReadmeCodes readme = ReadReadmeCodes();
  EXPECT_TRUE(readme.twice.empty()) << "listed twice: " << readme.twice.front();
  for (const CodeInfo& info : kCodes) {
    const auto it = readme.severityOf.find(info.number);
    if (it == readme.severityOf.end()) {
      ADD_FAILURE() << info.number << " is not in README.md";
      continue;
    }
    EXPECT_EQ(it->second, SeverityWord(info.severity)) << info.number;
  }
  for (const auto& [code, severity] : readme.severityOf) {
    bool known = false;
    for (const CodeInfo& info : kCodes) known = known || code == info.number;
    EXPECT_TRUE(known) << code << " is in README.md, but the program has no such code";
  }
}

}  // namespace
}  // namespace paramkey::check
