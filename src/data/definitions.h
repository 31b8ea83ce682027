// The definition file param.dat.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/param_tables.h"

namespace paramkey {

// Reads the definition file (created empty when missing) into the two definition tables.
void ReadDefinitions(ParamTables& tables, const std::filesystem::path& definitionFile);

class ReaderEvents;

// Parses the bytes of a definition file; `fileForMessages` names it in errors. With
// `events` (the check) a fault is reported there and reading goes on past the line.
void ReadDefinitionBytes(ParamTables& tables, std::string_view bytes,
                         const std::filesystem::path& fileForMessages,
                         ReaderEvents* events = nullptr);

// One line from `pos` through its LF, every CR dropped; empty at the end of the file.
std::u16string ReadTextLine(std::string_view bytes, size_t& pos);

// Splits off the text before the first bar; `text` keeps what follows the bar. Without a
// bar the whole text is the field and `text` becomes empty.
std::u16string TakeField(std::u16string& text);

// A definition from a line with four bars. `flag`, when given, receives the flag's text,
// of which the definition keeps only whether it is "J".
Definition ParseDefinition(std::u16string line, std::u16string* flag = nullptr);

}  // namespace paramkey
