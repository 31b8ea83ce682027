// What the two readers see on their way that the tables do not keep: the line each row
// came from, the lines they pass over, and the faults that stop start-up. Start-up passes
// no listener; the administrator's check listens, so that it reads a file exactly as
// start-up does and every rule stays in the reader.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/param_tables.h"

namespace paramkey::data {

enum class ReadFault {
  TooFewBars,   // a definition line with fewer than four bars
  BlankLine,    // a line of blanks where a section should end
  TooManyRows,  // more than kMaxRows in a section or a listing
  Utf16,        // the whole file is UTF-16: nothing of it is read
};

// Why a listing line after the table head yields no entry.
enum class SkippedLine {
  NoBlankAfterName,  // one word (or words joined by tabs)
  NoType,            // a name, then blanks, then the line's end
};

// Where the listing names an entry.
struct ListedPlace {
  int line = 0;  // of its name
  int nameColumn = 0;
  int typeColumn = 0;
  int valueColumn = 0;    // its first byte, after an opening quote; the line's end without one
  std::string_view type;  // the type word as bytes, a two-word type with its blank
};

// Why a listed entry has an empty value.
enum class EmptyValue {
  NoValue,  // the line ends after the type word
  Quoted,   // two double quotes
};

class ReaderEvents {
 public:
  virtual ~ReaderEvents() = default;

  // A fault that stops start-up. `what` is the message start-up gives after the file and
  // line (for Utf16, line 0: after the file's name). Returning true lets the reader go on
  // past the line (the check wants every finding); without a listener the reader throws.
  virtual bool OnFault(ReadFault fault, int line, int column, const std::string& what) = 0;

  // param.dat: the header line, which start-up never reads; `fields` when it holds the four
  // bars of a definition, as a definition line would be read.
  virtual void OnHeader(std::string_view /*line*/, const Definition* /*fields*/) {}
  // param.dat: definition `row` of `group` stands on `line`; its flag field reads `flag`.
  virtual void OnDefinition(ParamGroup /*group*/, int /*row*/, int /*line*/,
                            std::string_view /*flag*/) {}
  // param.dat: lines after the additional section's end that hold text and are never read.
  virtual void OnUnreadLines(int /*first*/, int /*last*/) {}

  // param.dat: the line that is exactly "[Regeln]", after which the rules stand (the rules
  // layer reads them and tells of each, rules/read_rules.h).
  virtual void OnRulesStart(int /*line*/) {}

  // param.inf: where entry `row` stands.
  virtual void OnListed(int /*row*/, const ListedPlace& /*place*/) {}
  // `name`: what the reader took for the name (with NoBlankAfterName the whole line).
  virtual void OnSkippedLine(int /*line*/, SkippedLine /*why*/, std::string_view /*name*/) {}
  virtual void OnEmptyValue(int /*line*/, int /*column*/, EmptyValue /*why*/,
                            std::string_view /*name*/) {}
};

}  // namespace paramkey::data
