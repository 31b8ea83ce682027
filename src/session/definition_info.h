// `paramkey --info`: which definition file this seat reads, why, and which version of it;
// the first thing support asks.
#pragma once

#include <string>

#include "session/session.h"

namespace paramkey::session {

struct DefinitionInfo {
  std::string file;    // as messages name it
  std::string reason;  // German: why this file, e.g. "Einstellung Definitionsdatei unter …"
  bool readable = false;
  std::string problem;   // German, when not readable
  std::string modified;  // "12.12.2026 14:03", local time
  std::string sha256;    // 64 hex digits
  long long size = 0;    // bytes
};

// Locates the definition file as start-up does (LocatePaths), reads it without creating or
// changing anything, and describes it. A file that cannot be read is described so, not
// thrown; a setting that cannot be used is a UserError, as at start-up.
DefinitionInfo DescribeDefinitionFile(const Request& request);
// The same for the paths a run has resolved already.
DefinitionInfo DescribeDefinitionFile(const Paths& paths);

// The text that --info prints: the version, then the definition file with why, when and
// which (SHA-256).
std::string InfoText(const DefinitionInfo& info, const std::string& version);

}  // namespace paramkey::session
