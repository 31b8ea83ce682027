#include "output/mapkey_writer.h"

#include <cassert>
#include <unordered_map>
#include <vector>

#include "error/user_error.h"
#include "output/field_rules.h"
#include "platform/files.h"
#include "text/code_page.h"

namespace paramkey {
namespace {

constexpr std::u16string_view kCont = u"mapkey(continued) ";

// An empty name or an unknown type can only come from the definition file; saying which row
// lets the administrator find it.
std::string Origin(const ParamRecord& e, const output::FieldProblem& problem) {
  if (problem.fault != output::FieldFault::EmptyName &&
      problem.fault != output::FieldFault::UnknownType)
    return "";
  switch (e.Group) {
    case ParamGroup::Main:
      return " Er stammt aus der Definitionsdatei, Hauptparameter Nr. " + std::to_string(e.Number) +
             ".";
    case ParamGroup::Additional:
      return " Er stammt aus der Definitionsdatei, Zusatzparameter Nr. " +
             std::to_string(e.Number) + ".";
    default:
      return "";
  }
}

void Check(const ParamRecord& e, int row) {
  const auto refuse = [&](const char* field, const output::FieldProblem& problem) {
    throw error::AboutParameter(field, text::ToUtf8(e.Name), row,
                                problem.message + Origin(e, problem));
  };
  if (auto p = output::CheckName(e.Name)) refuse("Der Name", *p);
  if (auto p = output::CheckValue(e.Value)) refuse("Der Wert", *p);
  if (auto p = output::CheckType(e.Type)) refuse("Der Typ", *p);
}

// A parameter as the macro writes it, once per name however often it is listed or defined:
// playback would create it twice and let the later #MODIFY undo the designer's edit of the
// first.
struct Written {
  const ParamRecord* first;     // its create line and place
  const std::u16string* value;  // the last value changed in this run, else the last
  bool changed = false;
  bool designate = false;  // any of its entries designated
};

std::vector<Written> OncePerName(const std::vector<ParamRecord>& entries) {
  std::vector<Written> written;
  written.reserve(entries.size());
  std::unordered_map<std::u16string_view, size_t> byName;
  byName.reserve(entries.size());
  for (const ParamRecord& e : entries) {
    const auto [it, isNew] = byName.try_emplace(e.Name, written.size());
    if (isNew) written.push_back(Written{&e, &e.Value, false, false});
    Written& w = written[it->second];
    if (e.ValueChanged || !w.changed) w.value = &e.Value;
    w.changed = w.changed || e.ValueChanged;
    w.designate = w.designate || e.Designate;
  }
  return written;
}

}  // namespace

void WriteTextLine(std::string& out, std::u16string_view line) {
  const auto& page = text::ActiveCodePage();
  for (char16_t c : line) {
    const auto b = page.Encode(c);
    assert(b && "fields are checked before the file is built");
    out += static_cast<char>(b.value_or('?'));
  }
  out += "\r\n";
}

std::string BuildMapkeyFile(const ParamTables& tables) {
  const auto& entries = tables.Entries();
  size_t estimate = 300;
  for (int row = 1; row <= static_cast<int>(entries.size()); ++row) {
    const ParamRecord& e = entries[row - 1];
    Check(e, row);
    estimate += 2 * e.Name.size() + e.Value.size() + e.Type.size() + 80;
  }

  const std::vector<Written> written = OncePerName(entries);
  std::string out;
  out.reserve(estimate);
  std::u16string line;
  const auto put = [&](std::u16string_view l) { WriteTextLine(out, l); };

  put(u"mapkey _form #SET UP;#ADVANCED;#PARAMETERS;#CREATE;#CONFIRM;\\");
  for (const Written& w : written) {
    line.assign(kCont);
    line += u'#';
    line += output::TrimBlanks(w.first->Type);
    line += u';';
    line += w.first->Name;
    line += u";;\\";
    put(line);
  }
  put(u"mapkey(continued) #DONE;\\");
  put(u"mapkey(continued) #SET UP;#ADVANCED;#PARAMETERS;\\");
  for (const Written& w : written) {
    line.assign(kCont);
    line += u"#MODIFY;#CONFIRM;#";
    line += w.first->Name;
    line += u';';
    line += *w.value;
    line += u";\\";
    put(line);
  }
  put(u"mapkey(continued) #DONE-RETURN;#DONE;\\");
  put(u"mapkey(continued) #SET UP;#ADVANCED;#PARAMETERS;#DESIGNATE;#PARAMETERS;\\");

  std::u16string pending;
  int pendingCount = 0;
  for (const Written& w : written) {
    if (!w.designate) continue;
    pending += u'#';
    pending += w.first->Name;
    pending += u';';
    if (++pendingCount == 4) {
      line.assign(kCont);
      line += pending;
      line += u'\\';
      put(line);
      pending.clear();
      pendingCount = 0;
    }
  }
  line.assign(kCont);
  line += pending;
  line += u"#DONE SEL;#DONE;";
  put(line);
  return out;
}

void WriteMapkeyFile(const ParamTables& tables, const std::filesystem::path& target) {
  platform::WriteFileAtomically(target, BuildMapkeyFile(tables));
}

}  // namespace paramkey
