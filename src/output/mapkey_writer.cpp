#include "output/mapkey_writer.h"

#include <optional>
#include <vector>

#include "data/name_index.h"
#include "error/user_error.h"
#include "output/field_rules.h"
#include "platform/files.h"
#include "text/code_page.h"
#include "text/file_text.h"

namespace paramkey::output {
namespace {

// Where a refused field came from, so that whoever mends it knows which file to open: the
// listing's line, the definition's row, or what was typed in this run.
std::string Origin(const data::ParamTables& tables, int row, output::FieldFault fault,
                   bool isValue) {
  const data::ParamRecord& e = tables.Entry(row);
  const auto definitionRow = [&] {
    return std::string(e.group == data::ParamGroup::Main ? "Hauptparameter" : "Zusatzparameter") +
           " Nr. " + std::to_string(e.number);
  };
  const bool defined = e.group == data::ParamGroup::Main || e.group == data::ParamGroup::Additional;
  if (isValue) {
    switch (tables.Origin(row)) {
      case data::ValueOrigin::Typed:
        return " Der Wert wurde in diesem Lauf eingegeben.";
      case data::ValueOrigin::Listing:
        if (e.listedLine == 0) return "";
        return " Der Wert stammt aus der Parameterliste param.inf, Zeile " +
               std::to_string(e.listedLine) + ".";
      case data::ValueOrigin::Preset:
        return " Der Wert ist die Vorgabe aus der Definitionsdatei, " + definitionRow() + ".";
    }
    return "";  // not reached: the switch names every origin
  }
  // A name or a type: a defined parameter has both from its definition.
  if (defined) return " Er stammt aus der Definitionsdatei, " + definitionRow() + ".";
  if (e.fromListing && e.listedLine > 0 && fault != output::FieldFault::UnknownType)
    return " Er stammt aus der Parameterliste param.inf, Zeile " + std::to_string(e.listedLine) +
           ".";
  return "";
}

// `passedType` is the last type that passed: the same bytes pass again, and almost every
// entry has one of the four types.
void Check(const data::ParamTables& tables, int row, std::optional<std::string_view>& passedType) {
  const data::ParamRecord& e = tables.Entry(row);
  const auto refuse = [&](const char* field, const output::FieldProblem& problem, bool isValue) {
    throw error::AboutParameter(field, text::Shown(text::FileText(e.name)), row,
                                problem.message + Origin(tables, row, problem.fault, isValue));
  };
  if (auto p = output::CheckName(e.name)) refuse("Der Name", *p, false);
  if (auto p = output::CheckValue(e.value)) refuse("Der Wert", *p, true);
  if (e.type == passedType) return;
  if (auto p = output::CheckType(e.type)) refuse("Der Typ", *p, false);
  passedType = e.type;
}

// A parameter as the macro writes it, once per name however often it is listed or defined:
// playback would create it twice and let the later #MODIFY undo the designer's edit of the
// first.
struct Written {
  const data::ParamRecord* first;  // its create line and place
  // Whose value it gets: the last entry changed in this run, else the last.
  const data::ParamRecord* valueOf;
  bool changed = false;
  bool designate = false;  // any of its entries designated
};

// Every entry checked on the way, in row order, so that the first refused one is reported:
// one pass over the table, not two.
std::vector<Written> OncePerName(const data::ParamTables& tables) {
  const std::vector<data::ParamRecord>& entries = tables.Entries();
  std::optional<std::string_view> passedType;
  std::vector<Written> written;
  written.reserve(entries.size());
  data::NameIndex byName(entries.size());  // a name's place in `written`, from 1
  const auto nameOf = [&written](int place) {
    return written[static_cast<size_t>(place) - 1].first->name;
  };
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i + data::kPrefetchAhead < entries.size())
      byName.Prefetch(entries[i + data::kPrefetchAhead].name);
    const data::ParamRecord& e = entries[i];
    const int row = static_cast<int>(i) + 1;
    Check(tables, row, passedType);
    int& place = byName.Number(e.name, nameOf);
    if (place == 0) {
      written.push_back(Written{&e, &e, false, false});
      place = static_cast<int>(written.size());
    }
    Written& w = written[static_cast<size_t>(place) - 1];
    // Changed: the designer moved it away from the listing's value (typed, or set to the
    // default); a value put back counts as never changed.
    const bool changed = tables.Origin(row) != data::ValueOrigin::Listing;
    if (changed || !w.changed) w.valueOf = &e;
    w.changed = w.changed || changed;
    w.designate = w.designate || e.designate;
  }
  return written;
}

}  // namespace

namespace {

constexpr std::string_view kContinued = "mapkey(continued) ";

// The file from the fields' bytes, every one checked above and copied once, straight into
// the output. The output goes to `flush` in pieces of about kPiece bytes, so that a huge file
// is never held whole beside the tables it comes from; a piece the size of the processor's
// cache is written back while it is still there.
template <class Flush>
void EmitMapkey(const std::vector<Written>& written, Flush flush) {
  constexpr size_t kPiece = 1 << 18;
  const auto name = [&](size_t i) -> std::string_view { return written[i].first->name; };

  std::string out;
  out.reserve(kPiece + 4096);
  const auto line = [&](std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) out.append(part);
    out.append("\r\n");
    if (out.size() >= kPiece) {
      flush(std::string_view(out));
      out.clear();
    }
  };

  line({"mapkey _form #SET UP;#ADVANCED;#PARAMETERS;#CREATE;#CONFIRM;\\"});
  for (size_t i = 0; i < written.size(); ++i) {
    out.append(kContinued);
    out.push_back('#');
    out.append(output::TrimBlanks(written[i].first->type));
    line({";", name(i), ";;\\"});
  }
  line({kContinued, "#DONE;\\"});
  line({kContinued, "#SET UP;#ADVANCED;#PARAMETERS;\\"});
  for (size_t i = 0; i < written.size(); ++i) {
    out.append(kContinued);
    out.append("#MODIFY;#CONFIRM;#");
    out.append(name(i));
    out.push_back(';');
    out.append(written[i].valueOf->value);
    line({";\\"});
  }
  line({kContinued, "#DONE-RETURN;#DONE;\\"});
  line({kContinued, "#SET UP;#ADVANCED;#PARAMETERS;#DESIGNATE;#PARAMETERS;\\"});

  // Four designations a line; the last line, with or without any, closes the selection.
  int pending = 0;
  out.append(kContinued);
  for (size_t i = 0; i < written.size(); ++i) {
    if (!written[i].designate) continue;
    out.push_back('#');
    out.append(name(i));
    out.push_back(';');
    if (++pending == 4) {
      line({"\\"});
      out.append(kContinued);
      pending = 0;
    }
  }
  line({"#DONE SEL;#DONE;"});
  if (!out.empty()) flush(std::string_view(out));
}

std::vector<Written> CheckedForOutput(const data::ParamTables& tables) {
  return OncePerName(tables);
}

}  // namespace

std::string BuildMapkeyFile(const data::ParamTables& tables) {
  std::string file;
  EmitMapkey(CheckedForOutput(tables), [&](std::string_view piece) { file.append(piece); });
  return file;
}

void WriteMapkeyFile(const data::ParamTables& tables, const std::filesystem::path& target) {
  const std::vector<Written> written = CheckedForOutput(tables);
  platform::AtomicFile file(target);
  EmitMapkey(written, [&](std::string_view piece) { file.Write(piece); });
  file.Commit();
}

}  // namespace paramkey::output
