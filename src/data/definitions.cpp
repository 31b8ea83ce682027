#include "data/definitions.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/user_error.h"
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

void ParseDefinition(ParamRecord& row, std::u16string line) {
  row.Name = TakeField(line);
  row.Text = TakeField(line);
  row.Type = TakeField(line);
  row.Default = TakeField(line);
  row.Designate = line == u"J" ? kTrue : kFalse;
}

namespace {

const char* SectionName(int group) {
  return group == kMain ? "Hauptparameter" : "Zusatzparameter";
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
  throw UserError("Fehler in der Definitionsdatei „" + platform::DisplayPath(file) + "“, Zeile " +
                  std::to_string(lineNumber) + ": " + what);
}

}  // namespace

void ReadDefinitionBytes(ParamTables& tables, std::string_view bytes, const fs::path& file) {
  size_t pos = 0;
  int lineNumber = 1;
  ReadTextLine(bytes, pos);  // the header, whatever it holds

  for (int group : {kMain, kAdditional}) {
    auto& table = group == kMain ? tables.MainDefinitions : tables.AdditionalDefinitions;
    table.clear();
    for (;;) {
      std::u16string line = ReadTextLine(bytes, pos);
      ++lineNumber;
      if (line.empty()) break;  // the section's end, or the file's
      CheckDefinitionLine(line, lineNumber, file);
      if (static_cast<int>(table.size()) == kMaxRows)
        throw UserError("Die Definitionsdatei „" + platform::DisplayPath(file) + "“ hat mehr als " +
                        std::to_string(kMaxRows) + " " + SectionName(group) + " (Zeile " +
                        std::to_string(lineNumber) + "). Bitte teilen Sie die Definitionen auf.");
      ParseDefinition(table.emplace_back(), std::move(line));
    }
  }
}

void ReadDefinitions(ParamTables& tables, const fs::path& definitionFile) {
  ReadDefinitionBytes(tables, platform::ReadOrCreateEmpty(definitionFile), definitionFile);
}

void Initialise(ParamTables& tables, const fs::path& definitionFile,
                const fs::path& workingDirectory) {
  ReadDefinitions(tables, definitionFile);
  tables.ClearEntries();
  tables.SpecialCount = 0;
  tables.OutputFileName = kOutputFileName;
  const fs::path output = workingDirectory / fs::path(tables.OutputFileName);
  platform::RemoveIfExists(output);
  // Found out now, before the designer edits anything, rather than on PARAMETER SETZEN.
  platform::CheckCanCreate(output);
}

}  // namespace paramkey
