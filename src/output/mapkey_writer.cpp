#include "output/mapkey_writer.h"

#include <cassert>

#include "error/user_error.h"
#include "platform/files.h"
#include "text/code_page.h"

namespace paramkey {
namespace {

constexpr std::u16string_view kCont = u"mapkey(continued) ";

std::u16string_view TrimBlanks(std::u16string_view s) {
  const size_t first = s.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(u' ') - first + 1);
}

UserError Refusal(const ParamRecord& e, int row, const char* field, std::string_view what) {
  return error::AboutParameter(field, text::ToUtf8(e.Name), row, what);
}

// The CAD system reads ";" as the end of a field and a field that starts with "#" as a menu
// command, so such text in a value would run commands in the designer's session; a line
// break would break the file. Refuse rather than write a macro that does something else.
void CheckField(const ParamRecord& e, int row, std::u16string_view value, const char* field,
                bool commandCheck) {
  const auto& page = text::ActiveCodePage();
  for (size_t i = 0; i < value.size(); ++i) {
    const char16_t c = value[i];
    if (c == u';')
      throw Refusal(e, row, field,
                    "enthält ein Semikolon („;“). Das CAD-System liest es als Feldende und "
                    "würde den Rest als Befehl ausführen. Bitte entfernen Sie das Semikolon.");
    if (c == u'\r' || c == u'\n')
      throw Refusal(e, row, field,
                    "enthält einen Zeilenumbruch, der die Mapkey-Datei zerstören würde. "
                    "Bitte entfernen Sie ihn.");
    if (!page.Encode(c))
      throw Refusal(
          e, row, field,
          "enthält das Zeichen " +
              error::Quoted(text::ToUtf8(value.substr(i, c >= 0xD800 && c < 0xDC00 ? 2 : 1))) +
              " (" + text::CharacterName(value, i) +
              "), das die Mapkey-Datei nicht darstellen kann. Bitte ersetzen Sie es.");
  }
  if (commandCheck) {
    const size_t first = value.find_first_not_of(u" \t");
    if (first != std::u16string_view::npos && value[first] == u'#')
      throw Refusal(e, row, field,
                    "beginnt mit „#“. Das CAD-System würde das Feld als Menübefehl "
                    "ausführen. Bitte entfernen Sie das „#“ am Anfang.");
  }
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
    CheckField(e, row, e.Name, "Der Name", true);
    CheckField(e, row, e.Value, "Der Wert", true);
    CheckField(e, row, e.Type, "Der Typ", false);
    estimate += 2 * e.Name.size() + e.Value.size() + e.Type.size() + 80;
  }

  std::string out;
  out.reserve(estimate);
  std::u16string line;
  const auto put = [&](std::u16string_view l) { WriteTextLine(out, l); };

  put(u"mapkey _form #SET UP;#ADVANCED;#PARAMETERS;#CREATE;#CONFIRM;\\");
  for (const ParamRecord& e : entries) {
    line.assign(kCont);
    line += u'#';
    line += TrimBlanks(e.Type);
    line += u';';
    line += e.Name;
    line += u";;\\";
    put(line);
  }
  put(u"mapkey(continued) #DONE;\\");
  put(u"mapkey(continued) #SET UP;#ADVANCED;#PARAMETERS;\\");
  for (const ParamRecord& e : entries) {
    line.assign(kCont);
    line += u"#MODIFY;#CONFIRM;#";
    line += e.Name;
    line += u';';
    line += e.Value;
    line += u";\\";
    put(line);
  }
  put(u"mapkey(continued) #DONE-RETURN;#DONE;\\");
  put(u"mapkey(continued) #SET UP;#ADVANCED;#PARAMETERS;#DESIGNATE;#PARAMETERS;\\");

  std::u16string pending;
  int pendingCount = 0;
  for (const ParamRecord& e : entries) {
    if (!e.Designate) continue;
    pending += u'#';
    pending += e.Name;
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
