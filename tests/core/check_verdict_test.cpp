// What a pipeline decides on: the verdict (does start-up stop, does --batch write, which
// findings decide it), each finding's fingerprint across edits of the file, and the help that
// a code-scanning page shows for each code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "check/check.h"
#include "check/code_help.h"
#include "test_support.h"

namespace paramkey::check {
namespace {
using test::Fixture;
using test::ReadBytes;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

Report Check(const std::string& definitions) {
  return CheckFiles({"param.dat", definitions}, std::nullopt);
}

std::vector<std::string> CodesAt(const Report& report, const std::vector<std::size_t>& places) {
  std::vector<std::string> codes;
  for (const std::size_t i : places) codes.push_back(Info(report.findings.at(i).code).number);
  return codes;
}

constexpr char kHeader[] = "Parameter|Beschriftung|Typ|Vorgabe|Bezeichnen\n";

TEST(Verdict, SaysWhatStartUpAndBatchDoAndWhichFindingsDecide) {
  struct Row {
    const char* name;
    std::string definitions;
    const char* outcome;
    bool stops, writes;
    int ruleErrors;
    std::vector<std::string> decidedBy;
  };
  const Row rows[] = {
      {"clean",
       std::string(kHeader) + "MASSE|Masse|REAL NUMBER|1.5|J\n",
       "writes",
       false,
       true,
       0,
       {}},
      // A warning decides nothing.
      {"warning only",
       std::string(kHeader) + "MASSE|Masse|REAL NUMBER|1,5|J\n",
       "writes",
       false,
       true,
       0,
       {}},
      {"refused default",
       std::string(kHeader) + "NOTIZ|Notiz|STRING|a;b|\nTYP|Typ|TEXT||\n",
       "refuses",
       false,
       false,
       0,
       {"PK105", "PK108"}},
      {"stops",
       std::string(kHeader) + "MASSE|Masse|REAL NUMBER\nTYP|Typ|TEXT||\n",
       "stops",
       true,
       false,
       0,
       {"PK101", "PK108"}},
      // Bad rules: start-up leaves them out, the designers work, --batch writes.
      {"bad rules",
       std::string(kHeader) + "MASSE|Masse|REAL NUMBER|1|\n\n\n[Regeln]\nMASSE|Bereich|5000|0\n"
                              "MASSE|liste|1\n",
       "writes",
       false,
       true,
       2,
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Report report = Check(row.definitions);
    const Verdict verdict = VerdictOf(report);
    EXPECT_STREQ(OutcomeWord(verdict), row.outcome);
    EXPECT_EQ(verdict.startupStops, row.stops);
    EXPECT_EQ(verdict.batchWrites, row.writes);
    EXPECT_EQ(verdict.ruleErrors, row.ruleErrors);
    EXPECT_THAT(CodesAt(report, verdict.decidedBy), ElementsAreArray(row.decidedBy));
  }
}

std::string FingerprintOf(const Report& report, const char* code) {
  for (const Finding& f : report.findings)
    if (std::string(Info(f.code).number) == code) return f.fingerprint;
  ADD_FAILURE() << "no " << code;
  return {};
}

// A finding keeps its fingerprint when lines come in above it or the line ends change, and
// loses it when its own line changes; the same line twice gives two.
TEST(Fingerprint, FollowsTheLineNotItsNumber) {
  const std::string bad = "WERKSTOFF|Werkstoff|TEXT||\n";
  const Report before = Check(std::string(kHeader) + bad);
  const Report moved =
      Check(std::string(kHeader) + "MASSE|Masse|REAL NUMBER|1|\nBREITE|Breite|INTEGER|2|\n" + bad);
  const Report crlf = Check(
      "Parameter|Beschriftung|Typ|Vorgabe|Bezeichnen\r\n"
      "WERKSTOFF|Werkstoff|TEXT||\r\n");
  const Report changed = Check(std::string(kHeader) + "WERKSTOFF|Werkstoff|TXT||\n");
  EXPECT_EQ(moved.findings.front().line, 4);
  EXPECT_EQ(FingerprintOf(before, "PK108"), FingerprintOf(moved, "PK108"));
  EXPECT_EQ(FingerprintOf(before, "PK108"), FingerprintOf(crlf, "PK108"));
  EXPECT_NE(FingerprintOf(before, "PK108"), FingerprintOf(changed, "PK108"));
  EXPECT_EQ(FingerprintOf(before, "PK108").size(), 16u);

  const Report twice = Check(std::string(kHeader) + "A|a|STRING\nA|a|STRING\n");
  ASSERT_EQ(twice.findings[0].code, Code::TooFewBars);
  ASSERT_EQ(twice.findings[1].code, Code::TooFewBars);
  EXPECT_NE(twice.findings[0].fingerprint, twice.findings[1].fingerprint);
}

// Every code has its help; the SARIF rules carry it, link to the README's anchor of the
// code, say what a finding does to start-up, and the run carries the verdict.
TEST(SarifRules, CarryHelpLinksEffectAndTheRunTheVerdict) {
  for (const CodeHelp& help : kCodeHelp) {
    EXPECT_GT(std::string(help.what).size(), 20u) << Info(help.code).number;
    EXPECT_GT(std::string(help.mend).size(), 10u) << Info(help.code).number;
  }
  const Report report = Check(std::string(kHeader) + "MASSE|Masse|REAL NUMBER\n");
  const std::string sarif =
      FormatSarif(report, "1.2.3", {"https://example.invalid/", "https://example.invalid/readme"});
  for (const char* part : {
           "\"informationUri\": \"https://example.invalid/\"",
           "\"helpUri\": \"https://example.invalid/readme#pk101\"",
           "\"fullDescription\": {\"text\": \"Eine Zeile hat weniger als vier Trennstriche",
           "\"markdown\": \"**Zu wenige Trennstriche** (PK101)\\n\\n",
           "\"properties\": {\"effect\": \"startupStops\"}",
           "\"id\": \"PK105\"",
           "\"properties\": {\"effect\": \"writingRefused\"}",
           "\"properties\": {\"effect\": \"ruleLeftOut\"}",
           "\"properties\": {\"effect\": \"none\"}",
           "\"properties\": {\"verdict\": {\"outcome\": \"stops\", \"startupStops\": true, "
           "\"batchWrites\": false, \"ruleErrors\": 0, \"decidedBy\": [0]}}",
           "\"partialFingerprints\": {\"paramkeyFinding/v1\": \"",
       })
    EXPECT_THAT(sarif, HasSubstr(part));
}

// The README has an anchor for every code, which helpUri points to.
TEST(SarifRules, ReadmeHasAnAnchorForEveryCode) {
  const std::string readme = ReadBytes(PARAMKEY_README);
  for (const CodeInfo& info : kCodes) {
    std::string anchor = std::string("<a id=\"") + info.number + "\"></a>";
    for (char& c : anchor) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_THAT(readme, HasSubstr(anchor)) << info.number;
  }
}

}  // namespace
}  // namespace paramkey::check
