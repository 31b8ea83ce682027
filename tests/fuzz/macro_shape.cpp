#include "macro_shape.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace paramkey::fuzz {
namespace {

constexpr std::string_view kCont = "mapkey(continued) ";

void Require(bool ok) {
  if (!ok) std::abort();
}

std::vector<std::string_view> Split(std::string_view s, char at) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t i = s.find(at);
    parts.push_back(s.substr(0, i));
    if (i == std::string_view::npos) return parts;
    s.remove_prefix(i + 1);
  }
}

// A field the CAD system would take for a command: "#" after blanks, tabs or no-break
// spaces (byte A0 in the code page).
bool LeadsWithHash(std::string_view field) {
  const size_t first = field.find_first_not_of(" \t\xA0");
  return first != std::string_view::npos && field[first] == '#';
}

// "#" + text of the writer's own making: the text must not lead with "#" again.
std::string_view AfterOwnHash(std::string_view field) {
  Require(!field.empty() && field[0] == '#');
  field.remove_prefix(1);
  Require(!LeadsWithHash(field));
  return field;
}

// C0 but tab, DEL, and the bytes that Windows-1252 leaves undefined, which stand for C1
// control characters: written out, they would break the file or drive a terminal.
bool IsControl(unsigned char c) {
  return (c < 0x20 && c != '\t') || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 ||
         c == 0x9D;
}

bool IsTypeWord(std::string_view type) {
  std::string upper(type);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper == "STRING" || upper == "INTEGER" || upper == "REAL NUMBER" || upper == "YES NO";
}

}  // namespace

void CheckMacroShape(std::string_view macro, const std::vector<Expected>& expected) {
  Require(macro.size() >= 2 && macro.substr(macro.size() - 2) == "\r\n");
  std::vector<std::string_view> lines = Split(macro, '\n');
  Require(lines.back().empty());  // after the last LF
  lines.pop_back();
  for (auto& line : lines) {
    Require(!line.empty() && line.back() == '\r');
    line.remove_suffix(1);
    Require(line.find('\r') == std::string_view::npos);
    for (const char c : line) Require(!IsControl(static_cast<unsigned char>(c)));
  }
  size_t at = 0;
  const auto next = [&]() {
    Require(at < lines.size());
    return lines[at++];
  };
  Require(next() == "mapkey _form #SET UP;#ADVANCED;#PARAMETERS;#CREATE;#CONFIRM;\\");
  std::vector<std::string_view> names;
  for (;;) {
    const std::string_view line = next();
    if (line == "mapkey(continued) #DONE;\\") break;
    Require(line.starts_with(kCont));
    const auto f = Split(line.substr(kCont.size()), ';');
    Require(f.size() == 4 && f[2].empty() && f[3] == "\\");
    Require(IsTypeWord(AfterOwnHash(f[0])));
    Require(!f[1].empty() && !LeadsWithHash(f[1]));
    names.push_back(f[1]);
  }
  Require(std::set<std::string_view>(names.begin(), names.end()).size() == names.size());
  Require(names.size() == expected.size());
  for (size_t i = 0; i < names.size(); ++i) Require(names[i] == expected[i].name);
  Require(next() == "mapkey(continued) #SET UP;#ADVANCED;#PARAMETERS;\\");
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string_view name = names[i];
    const std::string_view line = next();
    Require(line.starts_with(kCont));
    const auto f = Split(line.substr(kCont.size()), ';');
    Require(f.size() == 5 && f[0] == "#MODIFY" && f[1] == "#CONFIRM" && f[4] == "\\");
    Require(AfterOwnHash(f[2]) == name);
    Require(!LeadsWithHash(f[3]) && f[3] == expected[i].value);
  }
  Require(next() == "mapkey(continued) #DONE-RETURN;#DONE;\\");
  Require(next() == "mapkey(continued) #SET UP;#ADVANCED;#PARAMETERS;#DESIGNATE;#PARAMETERS;\\");
  const std::set<std::string_view> known(names.begin(), names.end());
  std::set<std::string_view> designated;
  for (;;) {
    const std::string_view line = next();
    Require(line.starts_with(kCont));
    const auto f = Split(line.substr(kCont.size()), ';');
    const bool last = at == lines.size();
    // Four names and "\" per full line; up to three names, "#DONE SEL", "#DONE" and "" last.
    Require(last ? f.size() >= 3 && f.size() <= 6 && f[f.size() - 3] == "#DONE SEL" &&
                       f[f.size() - 2] == "#DONE" && f.back().empty()
                 : f.size() == 5 && f.back() == "\\");
    for (size_t i = 0; i + (last ? 3 : 1) < f.size(); ++i) {
      const std::string_view name = AfterOwnHash(f[i]);
      Require(known.count(name) == 1 && designated.insert(name).second);
    }
    if (last) break;
  }
  for (const Expected& e : expected) Require(designated.count(e.name) == (e.designate ? 1u : 0u));
}

}  // namespace paramkey::fuzz
