// The rules on names across the rows of the definition file: a name twice in one section
// (PK205), a name in both sections (PK301), names that differ only in case (PK206). They
// leave behind the first row of each name regardless of case, which a listed name is held
// against (PK404).
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/findings.h"
#include "text/case_fold.h"

namespace paramkey::check {

// Names as keys regardless of case, without a folded copy of each.
struct FoldedHash {
  size_t operator()(std::string_view s) const {
    uint64_t h = 14695981039346656037u;  // FNV-1a
    for (char c : s) h = (h ^ text::FoldByte(static_cast<unsigned char>(c))) * 1099511628211u;
    return static_cast<size_t>(h);
  }
};
struct FoldedEqual {
  bool operator()(std::string_view a, std::string_view b) const {
    return text::SameIgnoringCase(a, b);
  }
};

// Points into the rows it was made from.
using FirstByFoldedName =
    std::unordered_map<std::string_view, const DefinitionAt*, FoldedHash, FoldedEqual>;

// `rows`: main section, then additional, each in file order.
FirstByFoldedName CheckNamesAcrossRows(const std::vector<DefinitionAt>& rows, Findings& findings);

}  // namespace paramkey::check
