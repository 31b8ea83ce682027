// The generated inputs of the core benchmarks, shared by core_bench and write_inputs (which
// puts them on disk for timing whole processes from outside): a definition file of 1,000
// rows with a listing of up to 32,767 parameters for the batch road, and the check's pair of
// N definition lines and N listed lines; and a site's rules section for either.
#pragma once

#include <string>

namespace paramkey::bench {

inline constexpr int kDefinitions = 1000;
inline constexpr int kMainDefinitions = 600;

inline const char* TypeOf(int i) {
  static const char* const kTypes[] = {"STRING", "REAL NUMBER", "INTEGER", "YES NO"};
  return kTypes[i % 4];
}

inline std::string Padded(std::string s, size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s + ' ';
}

inline std::string DefinitionFile() {
  std::string s = "Parameter|Beschriftung|Typ|Vorgabe|Bezeichnen\r\n";
  for (int i = 1; i <= kDefinitions; ++i) {
    s += "PARAM_" + std::to_string(i) + "|Beschriftung Nr. " + std::to_string(i) + " (H\xF6he)|" +
         TypeOf(i) + "|" + (i % 4 == 3 ? "NO" : "0") + "|" + (i % 3 == 0 ? "J" : "") + "\r\n";
    if (i == kMainDefinitions) s += "\r\n";
  }
  return s;
}

// The CAD system's layout: columns padded with blanks, quoted strings, two-word types. The
// first 1,000 parameters are the defined ones, the rest are special.
inline std::string Listing(int parameters) {
  std::string s = "Parameterliste\r\n" + std::string(60, '-') + "\r\n" +
                  "Name                 Typ              Wert\r\n" + std::string(60, '-') + "\r\n";
  for (int i = 1; i <= parameters; ++i) {
    const bool defined = i <= kDefinitions;
    const int t = defined ? i : 0;
    s += Padded(defined ? "PARAM_" + std::to_string(i) : "SPEZIAL_" + std::to_string(i), 20);
    s += Padded(TypeOf(t), 16);
    switch (t % 4) {
      case 0:
        s += "\"Wert f\xFCr Parameter " + std::to_string(i) + "\"";
        break;
      case 1:
        s += std::to_string(i) + ".25";
        break;
      case 2:
        s += std::to_string(i % 100);
        break;
      default:
        s += i % 2 ? "YES" : "NO";
    }
    s += "\r\n";
  }
  return s;
}

inline const char* DefaultOf(int i) {
  static const char* const kDefaults[] = {"Wert", "0.5", "1", "NO"};
  return kDefaults[i % 4];
}

// `lines` definition lines, half main and half additional. Every 50th has a flag that looks
// meant, so the check has findings to word and print, as a real file would.
inline std::string CheckedDefinitionFile(int lines) {
  std::string s = "Parameter|Beschriftung|Typ|Vorgabe|Bezeichnen\r\n";
  for (int i = 1; i <= lines; ++i) {
    const char* flag = i % 50 == 0 ? "j" : i % 3 == 0 ? "J" : "";
    s += "PARAM_" + std::to_string(i) + "|Beschriftung Nr. " + std::to_string(i) + " (H\xF6he)|" +
         TypeOf(i) + "|" + DefaultOf(i) + "|" + flag + "\r\n";
    if (i == lines / 2) s += "\r\n";
  }
  return s;
}

// The CAD layout with `lines` parameter lines, each a defined one (a special one more would
// pass the table's limit at the largest size); every 100th is listed with another type.
inline std::string CheckedListing(int lines) {
  std::string s = "Parameterliste\r\n" + std::string(60, '-') + "\r\n" +
                  "Name                 Typ              Wert\r\n" + std::string(60, '-') + "\r\n";
  for (int i = 1; i <= lines; ++i) {
    s += Padded("PARAM_" + std::to_string(i), 20);
    s += Padded(TypeOf(i % 100 == 0 ? i + 1 : i), 16);
    s += std::string(i % 4 == 0 ? "\"Wert\"" : DefaultOf(i)) + "\r\n";
  }
  return s;
}

// A site's rules after the definitions (the file ends its additional section with an
// empty line first): for each of `names`, a rule of every kind its type takes, each kept by
// the values of CheckedDefinitionFile and CheckedListing (a Bereich only on the number
// types, where it means something); every 97th name's Liste leaves its values out, so
// that its default and its listed value break it and the check has findings to word.
inline std::string RulesSection(int names, std::string (*nameOf)(int)) {
  static const char* const kPatterns[] = {"W@@*", "#.#*", "#*", "@@*"};
  std::string s = "\r\n[Regeln]\r\n";
  for (int i = 1; i <= names; ++i) {
    const std::string name = nameOf(i);
    s += name + (i % 97 == 0 ? "|Liste|A|B\r\n" : "|Liste|Wert|0.5|1|NO|YES\r\n");
    s += name + "|Vorschlag|Wert|0.5|1|NO\r\n";
    if (i % 4 == 1 || i % 4 == 2) s += name + "|Bereich|0|100000\r\n";
    s += name + "|Muster|" + kPatterns[i % 4] + "\r\n";
    s += name + "|Pflicht\r\n";
    s += name + "|Hilfe|Die H\xF6he " + name + " in mm, siehe Werknorm 12|3.\r\n";
  }
  return s;
}

// The names of CheckedDefinitionFile, and those of Listing (the defined ones, then the
// special ones).
inline std::string CheckedName(int i) {
  return "PARAM_" + std::to_string(i);
}
inline std::string ListedName(int i) {
  return (i <= kDefinitions ? "PARAM_" : "SPEZIAL_") + std::to_string(i);
}

}  // namespace paramkey::bench
