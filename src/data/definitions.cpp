#include "data/definitions.h"

#include <algorithm>

#include "error/user_error.h"

#include "platform/files.h"
#include "text/code_page.h"
#include "text/line_ends.h"

namespace paramkey {
namespace fs = std::filesystem;

namespace {

constexpr char kBar = '|';

// A line's bytes from `pos` up to its end byte, which is read over; empty at the file's end.
std::string_view NextLine(std::string_view bytes, size_t& pos, char lineEnd) {
  const size_t begin = std::min(pos, bytes.size());
  const size_t end = std::min(bytes.find(lineEnd, begin), bytes.size());
  pos = end < bytes.size() ? end + 1 : end;
  return bytes.substr(begin, end - begin);
}

// The bytes as text in one allocation of the final size, every CR dropped.
std::u16string DecodeWithoutCr(std::string_view bytes) {
  const auto& page = text::ActiveCodePage();
  std::u16string out(
      bytes.size() - static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\r')), u'\0');
  size_t i = 0;
  for (const char c : bytes)
    if (c != '\r') out[i++] = page.Decode(static_cast<unsigned char>(c));
  return out;
}

bool IsEmptyLine(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == '\r'; });
}

// The fields are decoded straight from the file's bytes: a line is never held as text as a
// whole and again as its fields.
Definition ParseDefinitionBytes(std::string_view line) {
  const auto take = [&line] {
    const size_t bar = line.find(kBar);
    const std::string_view field = line.substr(0, bar);
    line = bar == std::string_view::npos ? std::string_view() : line.substr(bar + 1);
    return DecodeWithoutCr(field);
  };
  Definition d;
  d.Name = take();
  d.Caption = take();
  d.Type = take();
  d.Default = take();
  d.Designate = DecodeWithoutCr(line) == u"J";
  return d;
}

}  // namespace

std::u16string ReadTextLine(std::string_view bytes, size_t& pos) {
  return DecodeWithoutCr(NextLine(bytes, pos, '\n'));
}

std::u16string TakeField(std::u16string& text) {
  const size_t bar = text.find(u'|');
  std::u16string field = text.substr(0, bar);
  text.erase(0, bar == std::u16string::npos ? bar : bar + 1);
  return field;
}

Definition ParseDefinition(std::u16string line) {
  Definition d;
  d.Name = TakeField(line);
  d.Caption = TakeField(line);
  d.Type = TakeField(line);
  d.Default = TakeField(line);
  d.Designate = line == u"J";
  return d;
}

namespace {

const char* SectionName(ParamGroup group) {
  return group == ParamGroup::Main ? "Hauptparameter" : "Zusatzparameter";
}

// Each line of a section must carry the four bars that separate the five fields. Without
// this a line of blanks, meant as the end of the section, would silently become a
// parameter with an empty name.
void CheckDefinitionLine(std::string_view line, int lineNumber, const fs::path& file) {
  const auto bars = std::count(line.begin(), line.end(), kBar);
  if (bars >= 4) return;
  std::string what;
  if (std::all_of(line.begin(), line.end(),
                  [](char c) { return c == ' ' || c == '\t' || c == '\r'; }))
    what =
        "Die Zeile enthält nur Leerzeichen. Ein Abschnitt endet mit einer ganz leeren Zeile; "
        "bitte entfernen Sie die Leerzeichen.";
  else
    what = "Die Zeile hat " + std::to_string(bars) +
           " Trennstriche „|“, eine Definition braucht vier: "
           "Name|Beschriftung|Typ|Vorgabe|Kennzeichen. Bitte ergänzen Sie die fehlenden Felder.";
  throw error::AtLine("Definitionsdatei", file, lineNumber, what);
}

}  // namespace

void ReadDefinitionBytes(ParamTables& tables, std::string_view bytes, const fs::path& file) {
  // Every CR is dropped from a line anyway, so with CR line ends CR simply ends it.
  const char lineEnd = text::HasCrLineEnds(bytes) ? '\r' : '\n';
  size_t pos = 0;
  int lineNumber = 1;
  NextLine(bytes, pos, lineEnd);  // the header, whatever it holds

  std::vector<Definition> sections[2];
  for (ParamGroup group : {ParamGroup::Main, ParamGroup::Additional}) {
    auto& table = sections[group == ParamGroup::Main ? 0 : 1];
    for (;;) {
      const std::string_view line = NextLine(bytes, pos, lineEnd);
      ++lineNumber;
      if (IsEmptyLine(line)) break;  // the section's end, or the file's
      CheckDefinitionLine(line, lineNumber, file);
      if (static_cast<int>(table.size()) == kMaxRows)
        throw error::AboutFile("Die Definitionsdatei", file,
                               "hat mehr als " + std::to_string(kMaxRows) + " " +
                                   SectionName(group) + " (Zeile " + std::to_string(lineNumber) +
                                   "). Bitte teilen Sie die Definitionen auf.");
      table.push_back(ParseDefinitionBytes(line));
    }
  }
  tables.SetDefinitions(std::move(sections[0]), std::move(sections[1]));
}

void ReadDefinitions(ParamTables& tables, const fs::path& definitionFile) {
  ReadDefinitionBytes(tables, platform::ReadOrCreateEmpty(definitionFile), definitionFile);
}

}  // namespace paramkey
