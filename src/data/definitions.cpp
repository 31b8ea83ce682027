#include "data/definitions.h"

#include <algorithm>

#include "data/reader_events.h"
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

Definition ParseDefinition(std::u16string line, std::u16string* flag) {
  Definition d;
  d.Name = TakeField(line);
  d.Caption = TakeField(line);
  d.Type = TakeField(line);
  d.Default = TakeField(line);
  d.Designate = line == u"J";
  if (flag) *flag = std::move(line);
  return d;
}

namespace {

const char* SectionName(ParamGroup group) {
  return group == ParamGroup::Main ? "Hauptparameter" : "Zusatzparameter";
}

// Start-up stops at the first fault; the check is told and reads on.
void Fault(ReaderEvents* events, ReadFault fault, const fs::path& file, int line, int column,
           const std::string& what) {
  if (events && events->OnFault(fault, line, column, what)) return;
  throw error::AtLine("Definitionsdatei", file, line, what);
}

// Each line of a section must carry the four bars that separate the five fields. Without
// this a line of blanks, meant as the end of the section, would silently become a
// parameter with an empty name.
bool CheckDefinitionLine(const std::u16string& line, int lineNumber, const fs::path& file,
                         ReaderEvents* events) {
  const auto bars = std::count(line.begin(), line.end(), u'|');
  if (bars >= 4) return true;
  if (std::all_of(line.begin(), line.end(), [](char16_t c) { return c == u' ' || c == u'\t'; }))
    Fault(events, ReadFault::BlankLine, file, lineNumber, 1,
          "Die Zeile enthält nur Leerzeichen. Ein Abschnitt endet mit einer ganz leeren Zeile; "
          "bitte entfernen Sie die Leerzeichen.");
  else
    Fault(events, ReadFault::TooFewBars, file, lineNumber, static_cast<int>(line.size()) + 1,
          "Die Zeile hat " + std::to_string(bars) +
              " Trennstriche „|“, eine Definition braucht vier: "
              "Name|Beschriftung|Typ|Vorgabe|Kennzeichen. Bitte ergänzen Sie die fehlenden "
              "Felder.");
  return false;
}

// Only the check asks what lies after the additional section; start-up never reads it.
void ReportUnreadLines(std::string_view bytes, size_t pos, int lineNumber, ReaderEvents& events) {
  int first = 0, last = 0;
  while (pos < bytes.size()) {
    ++lineNumber;
    if (ReadTextLine(bytes, pos).empty()) continue;
    if (first == 0) first = lineNumber;
    last = lineNumber;
  }
  if (first != 0) events.OnUnreadLines(first, last);
}

}  // namespace

void ReadDefinitionBytes(ParamTables& tables, std::string_view bytes, const fs::path& file,
                         ReaderEvents* events) {
  size_t pos = 0;
  int lineNumber = 1;
  ReadTextLine(bytes, pos);  // the header, whatever it holds

  std::vector<Definition> sections[2];
  for (ParamGroup group : {ParamGroup::Main, ParamGroup::Additional}) {
    auto& table = sections[group == ParamGroup::Main ? 0 : 1];
    bool full = false;
    for (;;) {
      std::u16string line = ReadTextLine(bytes, pos);
      ++lineNumber;
      if (line.empty()) break;  // the section's end, or the file's
      if (!CheckDefinitionLine(line, lineNumber, file, events)) continue;
      if (static_cast<int>(table.size()) == kMaxRows) {
        if (!full)
          Fault(events, ReadFault::TooManyRows, file, lineNumber, 1,
                "Der Abschnitt hat hier mehr als " + std::to_string(kMaxRows) + " " +
                    SectionName(group) +
                    "; mehr kann das Programm nicht verarbeiten. Bitte teilen Sie die "
                    "Definitionen auf.");
        full = true;
        continue;
      }
      std::u16string flag;
      table.push_back(ParseDefinition(std::move(line), events ? &flag : nullptr));
      if (events) events->OnDefinition(group, static_cast<int>(table.size()), lineNumber, flag);
    }
  }
  if (events) ReportUnreadLines(bytes, pos, lineNumber, *events);
  tables.SetDefinitions(std::move(sections[0]), std::move(sections[1]));
}

void ReadDefinitions(ParamTables& tables, const fs::path& definitionFile) {
  ReadDefinitionBytes(tables, platform::ReadOrCreateEmpty(definitionFile), definitionFile);
}

}  // namespace paramkey
