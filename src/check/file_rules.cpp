#include "check/file_rules.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "error/user_error.h"
#include "output/field_rules.h"
#include "text/encoding.h"
#include "text/line_ends.h"

namespace paramkey::check {
namespace {

constexpr const char* kSaveAsAnsi =
    "Bitte speichern Sie die Datei als Windows-1252 (ANSI): im Editor von Windows mit "
    "„Speichern unter“ und der Codierung „ANSI“, in anderen Editoren mit der Codierung "
    "„Windows-1252“ oder „Westeuropäisch“.";

// Line and column of byte `offset`, with the line ends start-up reads the file with.
std::pair<int, int> PlaceOf(std::string_view bytes, size_t offset) {
  const char lineEnd = text::HasCrLineEnds(bytes) ? '\r' : '\n';
  const std::string_view before = bytes.substr(0, offset);
  const size_t lastEnd = before.rfind(lineEnd);
  const int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), lineEnd));
  const size_t lineStart = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
  return {line, static_cast<int>(offset - lineStart) + 1};
}

std::string Hex(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(c));
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

void CheckUtf8(std::string_view bytes, Findings& findings) {
  const size_t first = text::FirstUtf8Sequence(bytes);
  if (first == std::string_view::npos) return;
  const auto [line, column] = PlaceOf(bytes, first);
  if (bytes.substr(first, 3) == "\xEF\xBB\xBF" && first == 0) {
    findings.Add(line, column, Code::LooksLikeUtf8, {},
                 "Die Datei beginnt mit der Byte-Reihenfolge-Marke von UTF-8 (EF BB BF): sie ist "
                 "als UTF-8 gespeichert. paramkey liest ein Byte je Zeichen (Windows-1252) und "
                 "zeigt jeden Umlaut als zwei falsche Zeichen. " +
                     std::string(kSaveAsAnsi));
    return;
  }
  const auto lead = static_cast<unsigned char>(bytes[first]);
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  const std::string_view sequence = bytes.substr(first, length);
  findings.Add(line, column, Code::LooksLikeUtf8, {},
               "Die Datei sieht nach UTF-8 aus: die Bytes " + Hex(sequence) + " sind in UTF-8 " +
                   error::Quoted(std::string(sequence)) + ", paramkey liest sie aber als " +
                   text::Quoted(text::FileText(sequence)) +
                   " (Windows-1252) und zeigt das jedem "
                   "Konstrukteur so. " +
                   kSaveAsAnsi);
}

// A file saved with CR alone is read with CR line ends only while it holds no LF: one LF
// anywhere and every CR-only line end is read over.
void CheckLineEnds(std::string_view bytes, Findings& findings) {
  if (bytes.find('\n') == std::string_view::npos) return;
  int lf = 0, crAlone = 0;
  size_t firstCrAlone = std::string_view::npos;
  // From one CR to the next, not byte by byte; the LFs are counted only when a CR stands
  // alone, which a file with CR LF line ends never has.
  const char* const end = bytes.data() + bytes.size();
  for (const char* at = bytes.data(); at < end; ++at) {
    at = static_cast<const char*>(std::memchr(at, '\r', static_cast<size_t>(end - at)));
    if (!at) break;
    // CR CR LF is one line end as read; a CR with text after it ended a line for its author.
    if (at + 1 < end && at[1] != '\n' && at[1] != '\r') {
      if (crAlone++ == 0) firstCrAlone = static_cast<size_t>(at - bytes.data());
    }
  }
  if (crAlone == 0) return;
  for (const char* at = bytes.data(); at < end; ++at) {
    at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
    if (!at) break;
    ++lf;
  }
  if (crAlone < lf) return;
  const auto [line, column] = PlaceOf(bytes, firstCrAlone);
  findings.Add(line, column, Code::MixedLineEnds, {},
               "Die Zeilen der Datei enden " + std::to_string(crAlone) +
                   "-mal mit CR allein, aber " + std::to_string(lf) +
                   "-mal mit LF. Mit einem LF in der Datei liest paramkey nur LF als "
                   "Zeilenende: alle Zeilen, die mit CR allein enden, gelten als eine Zeile. "
                   "Bitte speichern Sie die Datei mit einheitlichen Zeilenenden, am besten CR LF "
                   "(Windows).");
}

}  // namespace

void CheckFileBytes(std::string_view bytes, Findings& findings) {
  if (text::ReadsAsUtf16(bytes)) return;  // the reader refuses it whole
  CheckUtf8(bytes, findings);
  CheckLineEnds(bytes, findings);
}

void CheckHeader(const data::Definition* fields, Findings& findings) {
  if (!fields || output::CheckType(fields->type)) return;
  findings.Add(1, 1, Code::HeaderLikeDefinition, fields->name,
               "Zeile 1 sieht wie eine Definition aus (" +
                   text::Quoted(text::FileText(fields->name)) + " mit dem Typ " +
                   text::Quoted(text::FileText(output::TrimBlanks(fields->type))) +
                   "), ist aber die Überschrift, die paramkey nie liest: der Parameter fehlt "
                   "beim Start. Bitte setzen Sie eine Überschrift davor, etwa "
                   "„Parameter|Beschriftung|Typ|Vorgabe|Bezeichnen“.");
}

}  // namespace paramkey::check
