// The two outputs of the check: text in the form editors and build tools parse, and JSON for
// the scripts that keep a site's definition files.
#include <cstdio>

#include "check/check.h"
#include "error/user_error.h"

namespace paramkey::check {
namespace {

std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A path as given may hold control characters; the messages have them escaped already.
std::string Location(const Finding& f) {
  if (f.line == 0) return error::Escaped(f.file) + ":";
  return error::Escaped(f.file) + ":" + std::to_string(f.line) + ":" + std::to_string(f.column) +
         ":";
}

}  // namespace

std::string FormatText(const Report& report) {
  std::string out;
  for (const Finding& f : report.findings)
    out += Location(f) + " " + SeverityWord(Info(f.code).severity) + ": " + f.message + "\n";
  out += Counted(report.Count(Severity::Error), "Fehler", "Fehler") + ", " +
         Counted(report.Count(Severity::Warning), "Warnung", "Warnungen") + ", " +
         Counted(report.Count(Severity::Note), "Hinweis", "Hinweise") + " in ";
  for (size_t i = 0; i < report.files.size(); ++i)
    out += (i == 0 ? "" : " und ") + error::Escaped(report.files[i]);
  return out + "\n";
}

// C1 characters (C2 80 … C2 9F in UTF-8) are escaped like C0 ones: valid JSON either way,
// but a JSON file shown on a terminal must not drive it.
std::string JsonString(std::string_view text) {
  std::string s = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto b = static_cast<unsigned char>(c);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (c == '"' || c == '\\') {
      s += '\\';
      s += c;
    } else if (c == '\n') {
      s += "\\n";
    } else if (c == '\r') {
      s += "\\r";
    } else if (c == '\t') {
      s += "\\t";
    } else if (b < 0x20 || b == 0x7F || (b == 0xC2 && next >= 0x80 && next <= 0x9F)) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", b == 0xC2 ? next : b);
      s += buf;
      if (b == 0xC2) ++i;
    } else {
      s += c;  // UTF-8 goes through as it is
    }
  }
  return s + "\"";
}

std::string FormatJson(const Report& report) {
  std::string out = "{\n  \"files\": [";
  for (size_t i = 0; i < report.files.size(); ++i)
    out += (i == 0 ? "" : ", ") + JsonString(report.files[i]);
  out += "],\n  \"errors\": " + std::to_string(report.Count(Severity::Error)) +
         ",\n  \"warnings\": " + std::to_string(report.Count(Severity::Warning)) +
         ",\n  \"notes\": " + std::to_string(report.Count(Severity::Note)) + ",\n  \"findings\": [";
  const auto number = [](int n) { return n == 0 ? std::string("null") : std::to_string(n); };
  for (size_t i = 0; i < report.findings.size(); ++i) {
    const Finding& f = report.findings[i];
    out += i == 0 ? "\n" : ",\n";
    out += "    {\"file\": " + JsonString(f.file) + ", \"line\": " + number(f.line) +
           ", \"column\": " + number(f.column) +
           ", \"severity\": " + JsonString(SeverityWord(Info(f.code).severity)) +
           ", \"code\": " + JsonString(Info(f.code).number) + ", \"parameter\": " +
           (f.parameter.empty() ? std::string("null") : JsonString(f.parameter)) +
           ", \"message\": " + JsonString(f.message) + "}";
  }
  out += report.findings.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

}  // namespace paramkey::check
