// Check layer: the administrator's check of a definition file and, optionally, a model's
// listing, the way a compiler checks a source file: every finding at once, each with file,
// line and column, so that an editor can jump to it.
//
//  - Finding, Report: what was found, by its code (codes.h: number, severity, title), with
//    a German message.
//  - CheckFiles: reads both files through the start-up readers (data/, rules/), listening to
//    what they pass over, and asks the writer's field rules (output/field_rules.h) about every
//    definition, so that no rule is written here a second time. The rules stand by family
//    in definition_rules.h (one definition line), name_clashes.h (names across rows) and
//    listing_rules.h (the model's listing).
//  - FormatText, FormatGnu, FormatJson, FormatSarif: the outputs of `paramkey --check`, and
//    the JSON and SARIF that say a file could not be read at all.
//
// It reads bytes it is given; which files those are is app/'s business, and it never
// writes or removes a file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/codes.h"

namespace paramkey::check {

struct Finding {
  std::string file;              // as the command line named it
  int line = 0;                  // from 1; 0 for a finding about the whole file
  int column = 0;                // from 1; 0 with line 0
  Code code = Code::TooFewBars;  // its number and severity: Info(code)
  std::string parameter;         // UTF-8; empty when the finding names none
  std::string message;           // German, UTF-8
  // The same finding in a later version of the file, after lines were added or removed
  // above it: its code, parameter and the text of its line, not the line's number.
  std::string fingerprint = {};
};

struct Report {
  std::vector<std::string> files;  // the files read, in order
  std::vector<Finding> findings;   // by file, line and column

  int Count(Severity severity) const;
};

// What start-up and --batch do with the files: what a pipeline decides on.
struct Verdict {
  bool startupStops = false;  // start-up stops: no window, no mapkey file
  bool batchWrites = true;    // --batch (and PARAMETER SETZEN) would write the mapkey file
  int ruleErrors = 0;         // site rules that start-up leaves out or that never act
  // The findings that decide it, as places in Report::findings: every Fehler that is not
  // about a site rule (start-up stops at the first of them, or the writer refuses).
  std::vector<std::size_t> decidedBy;
};

// "stops", "refuses" (start-up shows the windows but the mapkey file is not written) or
// "writes".
const char* OutcomeWord(const Verdict& verdict);

struct Source {
  std::string name;  // for the findings, as given on the command line
  std::string_view bytes;
  // The buffer `bytes` views, when the caller gives it up: the check then reads it where it
  // lies instead of copying it, and leaves it empty.
  std::string* buffer = nullptr;
};

// Checks `definitions`, and `listing` when there is one, as start-up would read them.
Report CheckFiles(const Source& definitions, const std::optional<Source>& listing);

Verdict VerdictOf(const Report& report);

// "error", "warning", "note": what editors, CI systems and scripts read.
const char* LevelWord(Severity severity);

// One finding a line (`param.dat:12:7: Fehler: … [PK105]`), then the summary line.
std::string FormatText(const Report& report);
// The same lines with the severity in English (`param.dat:12:7: error: … [PK105]`), as Vim's
// quickfix and Emacs' compilation mode read them; a finding about the whole file stands at
// line 1, column 1. No summary line.
std::string FormatGnu(const Report& report);
// One JSON object: format name and version, the tool's version, the files read, the counts,
// the verdict, and every finding.
std::string FormatJson(const Report& report, std::string_view toolVersion);
// One SARIF 2.1.0 log: the codes as rules (with their help and what a finding of each does
// to start-up), the findings as results (a finding about the whole file at line 1, column 1,
// as in the gnu lines), and the verdict in the run's properties.
// Where the tool's own pages are, for the SARIF driver and rules.
struct ToolLinks {
  std::string_view homepage;  // the driver's informationUri
  std::string_view readme;    // the README, whose code table has an anchor per code (#pk101)
};
std::string FormatSarif(const Report& report, std::string_view toolVersion, const ToolLinks& links);
// What FormatJson and FormatSarif give when a file could not be read (`file` empty when no
// file is to blame): an object that says so, never an empty output.
std::string FormatJsonFailure(std::string_view file, std::string_view message,
                              std::string_view toolVersion);
std::string FormatSarifFailure(std::string_view file, std::string_view message,
                               std::string_view toolVersion, const ToolLinks& links);
// `text` (UTF-8) as a JSON string, quotes included.
std::string JsonString(std::string_view text);

}  // namespace paramkey::check
