// The rules on names across the rows of the definition file: a name twice in one section
// (PK205), a name in both sections (PK301), names that differ only in case (PK206). They
// leave behind the first row of each name regardless of case, which a listed name is held
// against (PK404).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "check/findings.h"
#include "data/name_index.h"
#include "text/case_fold.h"
#include "text/code_page.h"

namespace paramkey::check {

// Names are the same regardless of case, without a folded copy of each.
struct FoldedBytes {
  // The exact hash of the name in capitals, eight folded bytes a step.
  static uint64_t Hash(std::string_view s) {
    const text::CodePage& page = text::ActiveCodePage();
    uint64_t h = data::ExactBytes::Start(s.size());
    for (size_t at = 0; at < s.size(); at += 8) {
      const size_t n = std::min<size_t>(8, s.size() - at);
      uint64_t word = 0;
      for (size_t i = 0; i < n; ++i)
        word |= static_cast<uint64_t>(page.Fold(static_cast<unsigned char>(s[at + i]))) << (8 * i);
      h = data::ExactBytes::Step(h, word);
    }
    return data::ExactBytes::Finish(h);
  }
  static bool Same(std::string_view a, std::string_view b) { return text::SameIgnoringCase(a, b); }
};

// The first row of each name regardless of case. Points into the rows it was made from.
class FirstByFoldedName {
 public:
  FirstByFoldedName() = default;
  explicit FirstByFoldedName(const std::vector<DefinitionAt>& rows)
      : rows_(&rows), index_(rows.size()) {}

  // The first row whose name is `name` regardless of case, or null.
  const DefinitionAt* Find(std::string_view name) const {
    if (!rows_) return nullptr;
    const int number = index_.Find(name, NameOf());
    return number == 0 ? nullptr : &(*rows_)[static_cast<size_t>(number - 1)];
  }

  // Row `i` of the rows, unless an earlier one has its name regardless of case; else that
  // earlier row.
  // Asks for what adding row `i` reads first (data::kPrefetchAhead).
  void Prefetch(size_t i) const { index_.Prefetch((*rows_)[i].definition->name); }

  const DefinitionAt& Add(size_t i) {
    int& number = index_.Number((*rows_)[i].definition->name, NameOf());
    if (number == 0) number = static_cast<int>(i) + 1;
    return (*rows_)[static_cast<size_t>(number - 1)];
  }

 private:
  struct NameOfRow {
    const std::vector<DefinitionAt>* rows;
    std::string_view operator()(int number) const {
      return (*rows)[static_cast<size_t>(number - 1)].definition->name;
    }
  };
  NameOfRow NameOf() const { return {rows_}; }

  const std::vector<DefinitionAt>* rows_ = nullptr;
  data::BasicNameIndex<FoldedBytes> index_{0};
};

// `rows`: main section, then additional, each in file order: the definitions of `tables`.
FirstByFoldedName CheckNamesAcrossRows(const std::vector<DefinitionAt>& rows,
                                       const data::ParamTables& tables, Findings& findings);

}  // namespace paramkey::check
