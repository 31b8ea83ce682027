// The outputs of the check: text for a person, the same lines in the GNU form that editors
// and build tools parse (severity in English where they look for it), JSON for the scripts
// that keep a site's definition files, and SARIF 2.1.0 for CI systems.
#include <cstdio>

#include <cctype>

#include "check/check.h"
#include "check/code_help.h"
#include "error/user_error.h"

namespace paramkey::check {
namespace {

std::string Counted(int n, const char* one, const char* many) {
  std::string s = std::to_string(n);
  s += ' ';
  s += n == 1 ? one : many;
  return s;
}

// `file:line:column:`, or `file:` for a finding about the whole file.
std::string Location(const Finding& f) {
  std::string s = error::Escaped(f.file);
  if (f.line != 0) {
    s += ':';
    s += std::to_string(f.line);
    s += ':';
    s += std::to_string(f.column);
  }
  s += ':';
  return s;
}

std::string Summary(const Report& report) {
  std::string out = Counted(report.Count(Severity::Error), "Fehler", "Fehler") + ", " +
                    Counted(report.Count(Severity::Warning), "Warnung", "Warnungen") + ", " +
                    Counted(report.Count(Severity::Note), "Hinweis", "Hinweise") + " in ";
  for (size_t i = 0; i < report.files.size(); ++i) {
    if (i > 0) out += " und ";
    out += error::Escaped(report.files[i]);
  }
  return out + "\n";
}

// `location` must already end with its colon, as Location gives it: "a.txt:3:5:" and "error" make
// a line that starts "a.txt:3:5: error: ".
std::string Line(const std::string& location, const char* severity, const Finding& f) {
  std::string s = location;
  s += ' ';
  s += severity;
  s += ": ";
  s += f.message;
  s += " [";
  s += Info(f.code).number;
  s += "]\n";
  return s;
}

std::string Number(int n) {
  return n == 0 ? std::string("null") : std::to_string(n);
}

// A path as a URI reference: a relative path stays relative, an absolute one becomes a file
// URI ("/etc/x" -> "file:///etc/x", "C:\x" -> "file:///C:/x", "\\server\share" ->
// "file://server/share"); every byte but the unreserved ones and "/" is percent-encoded.
std::string FileUri(std::string_view path) {
  std::string prefix;
  std::string_view rest = path;
  const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (rest.size() >= 2 && (rest.substr(0, 2) == "\\\\" || rest.substr(0, 2) == "//")) {
    prefix = "file://";
    rest.remove_prefix(2);
  } else if (rest.size() >= 2 && isLetter(rest[0]) && rest[1] == ':') {
    // The drive's colon goes into the prefix because the loop below would encode it as "%3A".
    prefix = "file:///";
    prefix += rest[0];
    prefix += ':';
    rest.remove_prefix(2);
  } else if (!rest.empty() && rest[0] == '/') {
    prefix = "file://";
  }
  std::string out = prefix;
  for (const char c : rest) {
    // Unsigned, so that a byte above 0x7F prints as two hex digits: "ü" is C3 BC in UTF-8 and
    // becomes "%C3%BC". A negative char would widen to an int with more digits than `buf` holds.
    const auto b = static_cast<unsigned char>(c);
    if (isLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
        c == '/') {
      out += c;
    } else if (c == '\\') {
      out += '/';
    } else {
      // A colon in a relative path is encoded here too: "ab:c" becomes "ab%3Ac", so "ab" cannot be
      // taken for a URI scheme.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", b);
      out += buf;
    }
  }
  return out;
}

// "paramkey-check", version 2: the tool's version and the English level beside the German
// severity came in with it.
constexpr int kJsonFormatVersion = 2;

// Leaves the object open after a comma, so the caller must add at least one more member and the
// closing brace.
std::string JsonHead(std::string_view toolVersion) {
  return "{\n  \"format\": \"paramkey-check\",\n  \"formatVersion\": " +
         std::to_string(kJsonFormatVersion) +
         ",\n  \"paramkeyVersion\": " + JsonString(toolVersion) + ",\n";
}

// What a finding of this code does to start-up: what a CI gate decides on.
const char* EffectOf(Code code) {
  // The order decides: warnings and notes have no effect whatever they are about, and an error
  // about site rules is answered before StopsStartup is asked.
  if (Info(code).severity != Severity::Error) return "none";
  if (AboutSiteRules(code)) return "ruleLeftOut";
  return StopsStartup(code) ? "startupStops" : "writingRefused";
}

// The verdict as one JSON object; `decidedBy` are places in the findings (JSON) or results
// (SARIF), which stand in the same order.
std::string VerdictJson(const Report& report) {
  const Verdict verdict = VerdictOf(report);
  std::string out = "{\"outcome\": " + JsonString(OutcomeWord(verdict)) +
                    ", \"startupStops\": " + (verdict.startupStops ? "true" : "false") +
                    ", \"batchWrites\": " + (verdict.batchWrites ? "true" : "false") +
                    ", \"ruleErrors\": " + std::to_string(verdict.ruleErrors) +
                    ", \"decidedBy\": [";
  // The places hold for both formats because FormatJson and FormatSarif walk report.findings from
  // front to back and skip none. Leaving out or reordering entries in one of them would make these
  // numbers point at the wrong ones.
  for (size_t i = 0; i < verdict.decidedBy.size(); ++i)
    out += (i == 0 ? "" : ", ") + std::to_string(verdict.decidedBy[i]);
  return out + "]}";
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Opens the root object, the `runs` array and one run. SarifTool and the caller add the run's
// members, and the caller closes all three.
std::string SarifHead() {
  return "{\n  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n"
         "  \"version\": \"2.1.0\",\n  \"runs\": [\n    {\n";
}

std::string SarifTool(std::string_view toolVersion, const ToolLinks& links) {
  std::string out =
      "      \"tool\": {\n        \"driver\": {\n          \"name\": \"paramkey\",\n"
      "          \"fullName\": \"paramkey --check\",\n          \"version\": " +
      JsonString(toolVersion) + ",\n          \"semanticVersion\": " + JsonString(toolVersion) +
      ",\n          \"informationUri\": " + JsonString(links.homepage) +
      ",\n          \"language\": \"de-DE\",\n          \"rules\": [";
  // Every code is listed, with or without a finding, since a result points into this array by
  // `ruleIndex`.
  for (size_t i = 0; i < kCodes.size(); ++i) {
    const CodeInfo& c = kCodes[i];
    const CodeHelp& help = HelpOf(c.code);
    const std::string uri = std::string(links.readme) + "#" + Lower(c.number);
    out += i == 0 ? "\n" : ",\n";
    out +=
        "            {\"id\": " + JsonString(c.number) +
        ", \"shortDescription\": {\"text\": " + JsonString(c.title) +
        "}, \"fullDescription\": {\"text\": " + JsonString(help.what) +
        "}, \"help\": {\"text\": " + JsonString(std::string(help.what) + " Abhilfe: " + help.mend) +
        ", \"markdown\": " +
        JsonString("**" + std::string(c.title) + "** (" + c.number + ")\n\n" + help.what +
                   "\n\n**Abhilfe:** " + help.mend + "\n\n[Tabelle der Befunde im README](" + uri +
                   ")") +
        "}, \"helpUri\": " + JsonString(uri) +
        ", \"defaultConfiguration\": {\"level\": " + JsonString(LevelWord(c.severity)) +
        "}, \"properties\": {\"effect\": " + JsonString(EffectOf(c.code)) + "}}";
  }
  return out + "\n          ]\n        }\n      },\n";
}

}  // namespace

// These are also words SARIF allows for `level`, so the GNU, JSON and SARIF outputs share them and
// they must not be translated.
const char* LevelWord(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return "error";
    case Severity::Warning:
      return "warning";
    case Severity::Note:
      return "note";
  }
  return "";
}

// The severity comes from the code's entry, not from the finding. The summary follows even when
// there are no findings.
std::string FormatText(const Report& report) {
  std::string out;
  for (const Finding& f : report.findings)
    out += Line(Location(f), SeverityWord(Info(f.code).severity), f);
  return out + Summary(report);
}

// Editors want a place to jump to: a finding about the whole file stands at its start.
std::string FormatGnu(const Report& report) {
  std::string out;
  for (const Finding& f : report.findings) {
    const std::string location = f.line != 0 ? Location(f) : error::Escaped(f.file) + ":1:1:";
    out += Line(location, LevelWord(Info(f.code).severity), f);
  }
  return out;
}

// C1 characters (C2 80 … C2 9F in UTF-8) are escaped like C0 ones: valid JSON either way,
// but a JSON file shown on a terminal must not drive it.
std::string JsonString(std::string_view text) {
  std::string s = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto b = static_cast<unsigned char>(c);
    // 0 at the end of the text, so a C2 as the last byte is not taken for the start of a C1
    // character.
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
      // The second byte is already in the escape; without the skip it would follow as a stray byte
      // and break the UTF-8.
      if (b == 0xC2) ++i;
    } else {
      s += c;  // UTF-8 goes through as it is
    }
  }
  return s + "\"";
}

std::string FormatJson(const Report& report, std::string_view toolVersion) {
  std::string out = JsonHead(toolVersion) + "  \"files\": [";
  for (size_t i = 0; i < report.files.size(); ++i)
    out += (i == 0 ? "" : ", ") + JsonString(report.files[i]);
  out += "],\n  \"errors\": " + std::to_string(report.Count(Severity::Error)) +
         ",\n  \"warnings\": " + std::to_string(report.Count(Severity::Warning)) +
         ",\n  \"notes\": " + std::to_string(report.Count(Severity::Note)) +
         ",\n  \"verdict\": " + VerdictJson(report) + ",\n  \"findings\": [";
  for (size_t i = 0; i < report.findings.size(); ++i) {
    const Finding& f = report.findings[i];
    const Severity severity = Info(f.code).severity;
    // The separator goes before each entry, so no comma trails the last one, which JSON does not
    // allow.
    out += i == 0 ? "\n" : ",\n";
    out += "    {\"file\": " + JsonString(f.file) + ", \"line\": " + Number(f.line) +
           ", \"column\": " + Number(f.column) +
           ", \"severity\": " + JsonString(SeverityWord(severity)) +
           ", \"level\": " + JsonString(LevelWord(severity)) +
           ", \"code\": " + JsonString(Info(f.code).number) + ", \"parameter\": " +
           (f.parameter.empty() ? std::string("null") : JsonString(f.parameter)) +
           ", \"message\": " + JsonString(f.message) +
           ", \"fingerprint\": " + JsonString(f.fingerprint) + "}";
  }
  out += report.findings.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

// A failure has `error` where a report has its files, counts, verdict and findings, under the same
// head, so a script can tell the two apart by that member. An empty `file` becomes null.
std::string FormatJsonFailure(std::string_view file, std::string_view message,
                              std::string_view toolVersion) {
  return JsonHead(toolVersion) +
         "  \"error\": {\"file\": " + (file.empty() ? std::string("null") : JsonString(file)) +
         ", \"message\": " + JsonString(message) + "}\n}\n";
}

std::string FormatSarif(const Report& report, std::string_view toolVersion,
                        const ToolLinks& links) {
  std::string out = SarifHead() + SarifTool(toolVersion, links);
  // `executionSuccessful` says that the check itself ran to its end, not that the files hold no
  // errors; the verdict and the results tell that.
  out += "      \"properties\": {\"verdict\": " + VerdictJson(report) +
         "},\n      \"columnKind\": \"unicodeCodePoints\",\n"
         "      \"invocations\": [{\"executionSuccessful\": true}],\n      \"results\": [";
  for (size_t i = 0; i < report.findings.size(); ++i) {
    const Finding& f = report.findings[i];
    // The code's enum value serves as the place in the rules array that SarifTool writes from
    // kCodes. So kCodes must stand in the order of the enumerators, counted from 0, or `ruleIndex`
    // would name another rule than `ruleId`.
    const auto index = static_cast<size_t>(f.code);
    out += i == 0 ? "\n" : ",\n";
    out += "        {\"ruleId\": " + JsonString(Info(f.code).number) +
           ", \"ruleIndex\": " + std::to_string(index) +
           ", \"level\": " + JsonString(LevelWord(Info(f.code).severity)) +
           ", \"message\": {\"text\": " + JsonString(f.message) +
           "}, \"locations\": [{\"physicalLocation\": {\"artifactLocation\": {\"uri\": " +
           JsonString(FileUri(f.file)) + "}";
    // As in the gnu lines, a finding about the whole file stands at its start.
    out += ", \"region\": {\"startLine\": " + std::to_string(f.line == 0 ? 1 : f.line) +
           ", \"startColumn\": " + std::to_string(f.line == 0 ? 1 : f.column) + "}}}]" +
           ", \"partialFingerprints\": {\"paramkeyFinding/v1\": " + JsonString(f.fingerprint) + "}";
    if (!f.parameter.empty())
      out += ", \"properties\": {\"parameter\": " + JsonString(f.parameter) + "}";
    out += "}";
  }
  // Closes in turn the results array, the run, `runs` and the root object.
  out += report.findings.empty() ? "]\n    }\n  ]\n}\n" : "\n      ]\n    }\n  ]\n}\n";
  return out;
}

// A failure still carries the full tool entry and an empty `results`; `executionSuccessful` false
// and the notification set it apart from a run without findings.
std::string FormatSarifFailure(std::string_view file, std::string_view message,
                               std::string_view toolVersion, const ToolLinks& links) {
  std::string out = SarifHead() + SarifTool(toolVersion, links);
  out +=
      "      \"invocations\": [{\"executionSuccessful\": false, "
      "\"toolExecutionNotifications\": [{\"level\": \"error\", \"message\": {\"text\": " +
      JsonString(message) + "}";
  if (!file.empty())
    out += ", \"locations\": [{\"physicalLocation\": {\"artifactLocation\": {\"uri\": " +
           JsonString(FileUri(file)) + "}}}]";
  out += "}]}],\n      \"results\": []\n    }\n  ]\n}\n";
  return out;
}

}  // namespace paramkey::check
