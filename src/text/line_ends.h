// Which byte ends a line of an input file.
#pragma once

#include <string_view>

namespace paramkey::text {

// A file that holds no LF at all but holds CR was written with CR line ends (an old Mac
// editor, a conversion gone half way): there each CR is read as CR LF. A file with an LF
// is read as it stands, so CR CR LF stays one line end.
inline bool HasCrLineEnds(std::string_view bytes) {
  return bytes.find('\n') == std::string_view::npos && bytes.find('\r') != std::string_view::npos;
}

}  // namespace paramkey::text
