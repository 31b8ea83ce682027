// The definition file param.dat.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/param_tables.h"

namespace paramkey::data {

// Whether a reading keeps the lines of the site's rules for the rules layer (rules/).
enum class RuleSection {
  Keep,
  // Nothing after the additional section is read at all: the rest of the file is never
  // read and costs no memory.
  Skip,
};

// Reads the definition file (created empty when missing) into the two definition tables.
void ReadDefinitions(ParamTables& tables, const std::filesystem::path& definitionFile,
                     RuleSection ruleSection = RuleSection::Keep);

class ReaderEvents;

// Parses the bytes of a definition file; `fileForMessages` names it in errors. With
// `events` (the check) a fault is reported there and reading goes on past the line, and
// every line after the sections is read.
void ReadDefinitionBytes(ParamTables& tables, std::string_view bytes,
                         const std::filesystem::path& fileForMessages,
                         ReaderEvents* events = nullptr,
                         RuleSection ruleSection = RuleSection::Keep);

}  // namespace paramkey::data
