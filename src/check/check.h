// Check layer: the administrator's check of a definition file and, optionally, a model's
// listing, the way a compiler checks a source file: every finding at once, each with file,
// line and column, so that an editor can jump to it.
//
//  - Finding, Report: what was found, by its code (codes.h: number, severity, title), with
//    a German message.
//  - CheckFiles: reads both files through the start-up readers (data/), listening to what
//    they pass over, and asks the writer's field rules (output/field_rules.h) about every
//    definition, so that no rule is written here a second time. The rules stand by family
//    in definition_rules.h (one definition line), name_rules.h (names across rows) and
//    listing_rules.h (the model's listing).
//  - FormatText, FormatJson: the two outputs of `paramkey --check`.
//
// It reads bytes it is given; which files those are is app/'s business, and it never
// writes or removes a file.
#pragma once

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
};

struct Report {
  std::vector<std::string> files;  // the files read, in order
  std::vector<Finding> findings;   // by file, line and column

  int Count(Severity severity) const;
};

struct Source {
  std::string name;  // for the findings, as given on the command line
  std::string_view bytes;
};

// Checks `definitions`, and `listing` when there is one, as start-up would read them.
Report CheckFiles(const Source& definitions, const std::optional<Source>& listing);

// One finding a line (`param.dat:12:7: Fehler: …`), then the summary line.
std::string FormatText(const Report& report);
// One JSON object: the files read, the counts, and every finding.
std::string FormatJson(const Report& report);
// `text` (UTF-8) as a JSON string, quotes included.
std::string JsonString(std::string_view text);

}  // namespace paramkey::check
