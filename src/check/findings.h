// What the check's rule families share: Findings, the list they add to by code alone (the
// severity is the table's, codes.h), and DefinitionAt, one row of the definition file with
// the line it stands on.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "check/check.h"
#include "check/codes.h"
#include "data/param_tables.h"
#include "text/file_text.h"

namespace paramkey::check {

class Findings {
 public:
  explicit Findings(Report& report) : report_(report) {}

  // The findings that follow are about `file`, which joins the report's files.
  void StartFile(std::string file);
  // The findings that follow are about `file` again, one of the report's files.
  void ResumeFile(std::string file) { file_ = std::move(file); }
  const std::string& File() const { return file_; }

  // `name`: the parameter the finding is about; empty for none.
  void Add(int line, int column, Code code, std::string_view name, std::string message);

 private:
  Report& report_;
  std::string file_;
};

// The parameters and messages are UTF-8; a file's text goes into a message through
// text::Shown or text::Quoted alone.

// What the definition file says, row by row, and where.
struct DefinitionAt {
  data::ParamGroup group;
  int line;
  const data::Definition* definition;
  std::string_view flag;
  // The listing's line whose value this row gets in place of its default; 0 when start-up
  // writes the default (no listing, or none names the row).
  int listedOn = 0;
  // False for a later row of a name already defined: it adds nothing, so nothing of it is
  // ever shown or written, and what the writer would refuse in it stops nothing.
  bool shown = true;
};

// 0 for the main section, 1 for the additional one.
inline int SectionIndex(data::ParamGroup group) {
  return group == data::ParamGroup::Main ? 0 : 1;
}

}  // namespace paramkey::check
