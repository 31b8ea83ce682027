#include "app/command_line.h"

#include <CLI/CLI.hpp>

namespace paramkey::app {

std::optional<int> ParseCommandLine(int argc, char** argv, Options& options) {
  CLI::App cli{
      "paramkey liest die Parameterliste param.inf des CAD-Modells und die Definitionsdatei "
      "param.dat, zeigt die Parameter zum Bearbeiten und schreibt die Mapkey-Datei "
      "parameter_tmp.pro.",
      "paramkey"};
  cli.set_version_flag("--version", std::string("paramkey ") + PARAMKEY_VERSION);
  cli.add_flag("--batch", options.batch,
               "Ohne Fenster: Dateien lesen und parameter_tmp.pro sofort schreiben");
  auto* check = cli.add_flag("--check", options.check,
                             "Definitionsdatei (und Parameterliste) prüfen, nichts schreiben");
  check->excludes("--batch");
  std::string format = "text";
  cli.add_option("--format", format, "Ausgabe der Prüfung: text oder json (Vorgabe: text)")
      ->check(CLI::IsMember({"text", "json"}))
      ->needs(check);
  cli.add_flag("--strict", options.strict, "Prüfung: auch Warnungen ergeben Exit-Code 1")
      ->needs(check);
  std::string directory, definitions;
  cli.add_option("-C,--directory", directory,
                 "Arbeitsverzeichnis mit param.inf (Vorgabe: das aktuelle Verzeichnis)");
  cli.add_option("-d,--definitions", definitions,
                 "Definitionsdatei (Vorgabe: param.dat im Ordner des Programms)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  options.json = format == "json";
  if (!directory.empty()) options.directory = std::filesystem::u8path(directory);
  if (!definitions.empty()) options.definitions = std::filesystem::u8path(definitions);
  return std::nullopt;
}

}  // namespace paramkey::app
