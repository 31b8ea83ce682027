#include "data/definitions.h"

#include <algorithm>

#include "error/user_error.h"

#include "platform/files.h"
#include "text/code_page.h"

namespace paramkey {
namespace fs = std::filesystem;

std::u16string ReadTextLine(std::string_view bytes, size_t& pos) {
  const auto& page = text::ActiveCodePage();
  std::u16string line;
  while (pos < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[pos++]);
    if (b == '\n') break;
    if (b != '\r') line += page.Decode(b);
  }
  return line;
}

std::u16string TakeField(std::u16string& text) {
  const size_t bar = text.find(u'|');
  std::u16string field = text.substr(0, bar);
  text = bar == std::u16string::npos ? std::u16string() : text.substr(bar + 1);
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
void CheckDefinitionLine(const std::u16string& line, int lineNumber, const fs::path& file) {
  const auto bars = std::count(line.begin(), line.end(), u'|');
  if (bars >= 4) return;
  std::string what;
  if (std::all_of(line.begin(), line.end(), [](char16_t c) { return c == u' ' || c == u'\t'; }))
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
  size_t pos = 0;
  int lineNumber = 1;
  ReadTextLine(bytes, pos);  // the header, whatever it holds

  std::vector<Definition> sections[2];
  for (ParamGroup group : {ParamGroup::Main, ParamGroup::Additional}) {
    auto& table = sections[group == ParamGroup::Main ? 0 : 1];
    for (;;) {
      std::u16string line = ReadTextLine(bytes, pos);
      ++lineNumber;
      if (line.empty()) break;  // the section's end, or the file's
      CheckDefinitionLine(line, lineNumber, file);
      if (static_cast<int>(table.size()) == kMaxRows)
        throw error::AboutFile("Die Definitionsdatei", file,
                               "hat mehr als " + std::to_string(kMaxRows) + " " +
                                   SectionName(group) + " (Zeile " + std::to_string(lineNumber) +
                                   "). Bitte teilen Sie die Definitionen auf.");
      table.push_back(ParseDefinition(std::move(line)));
    }
  }
  tables.SetDefinitions(std::move(sections[0]), std::move(sections[1]));
}

void ReadDefinitions(ParamTables& tables, const fs::path& definitionFile) {
  ReadDefinitionBytes(tables, platform::ReadOrCreateEmpty(definitionFile), definitionFile);
}

}  // namespace paramkey
