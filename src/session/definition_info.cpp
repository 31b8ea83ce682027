/*
 * Collects what can be told about the definition file and renders it as the text for --info. The
 * paths are resolved first, then the file is read whole, and its size and hash are taken from
 * those bytes. A file that is missing or fails to read leaves `readable` false and a reason in
 * `problem`, which the text then shows in place of date, size and hash.
 */
#include "session/definition_info.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "error/user_error.h"
#include "platform/definition_setting.h"
#include "platform/files.h"
#include "text/sha256.h"

namespace paramkey::session {
namespace fs = std::filesystem;

namespace {

std::string ReasonFor(const Paths& paths) {
  switch (paths.definitionSource) {
    case DefinitionSource::CommandLine:
      return "mit -d angegeben";
    case DefinitionSource::Setting: {
      const std::string key = platform::DefinitionSettingKey();
      return "Einstellung " + std::string(platform::kDefinitionSettingName) + " unter " + key +
             (key == platform::kDefinitionPolicyKey ? " (Gruppenrichtlinie)" : "");
    }
    case DefinitionSource::BesideProgram:
      break;
  }
  // On the Debian system param.dat beside the program links to /etc/paramkey/param.dat.
  const fs::path beside = platform::ProgramDirectory() / kDefinitionFileName;
  // DefaultDefinitionFile returns the target when param.dat is a link, so a path other than
  // `beside` means a link was followed.
  if (paths.definitionFile != beside)
    return "param.dat im Ordner des Programms (" + error::DisplayPath(beside) +
           "), ein Verweis auf diese Datei";
  return "param.dat im Ordner des Programms";
}

std::string LocalTime(fs::file_time_type when) {
  const auto system = std::chrono::file_clock::to_sys(when);
  // The file clock may tick finer than the system clock, and to_time_t takes only the latter's
  // duration, hence the cast.
  const std::time_t t = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
  std::tm local{};
#ifdef _WIN32
  // The Windows function takes the result first, the POSIX one the time first.
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &local);
  return text;
}

}  // namespace

DefinitionInfo DescribeDefinitionFile(const Request& request) {
  // LocatePaths, not ResolvePaths: the latter claims the working directory and removes the mapkey
  // file there, which a mere look must not do.
  return DescribeDefinitionFile(LocatePaths(request));
}

DefinitionInfo DescribeDefinitionFile(const Paths& paths) {
  DefinitionInfo info;
  info.file = error::DisplayPath(paths.definitionFile);
  info.reason = ReasonFor(paths);
  std::error_code ec;
  if (!fs::exists(paths.definitionFile, ec)) {
    // exists() returns false both for a missing file and for a failed query; only `ec` tells them
    // apart.
    info.problem = ec ? "nicht erreichbar" : "gibt es nicht";
    return info;
  }
  try {
    const std::string bytes = platform::ReadExisting(paths.definitionFile);
    // Set only once the read has returned, so a UserError from it leaves the file described as
    // unreadable.
    info.readable = true;
    info.size = static_cast<long long>(bytes.size());
    info.sha256 = text::Sha256Hex(bytes);
    const auto when = fs::last_write_time(paths.definitionFile, ec);
    // A time that cannot be had leaves `modified` empty and the file still readable; InfoText then
    // omits that line.
    if (!ec) info.modified = LocalTime(when);
  } catch (const error::UserError& e) {
    info.problem = e.what();
  }
  return info;
}

std::string InfoText(const DefinitionInfo& info, const std::string& version) {
  std::string out = "paramkey " + version + "\n";
  out += "Definitionsdatei: " + error::Escaped(info.file) + "\n";
  out += "  Grund:     " + info.reason + "\n";
  if (!info.readable) return out + "  Zustand:   " + error::Escaped(info.problem) + "\n";
  if (!info.modified.empty()) out += "  Geändert:  " + info.modified + "\n";
  out += "  Größe:     " + std::to_string(info.size) + " Bytes\n";
  out += "  SHA-256:   " + info.sha256 + "\n";
  return out;
}

}  // namespace paramkey::session
