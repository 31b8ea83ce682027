#include "app/command_line.h"

#include <CLI/CLI.hpp>

namespace paramkey::app {
namespace {

// What a usage error leaves to know: the arguments are read here by hand, since CLI11 gives
// no values once parsing failed.
void ReadWhatAUsageErrorConcerns(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--check" || arg == "--help" || arg == "-h" || arg == "--version")
      options.onlyLooks = true;
    std::string_view value;
    if ((arg == "-C" || arg == "--directory") && i + 1 < argc)
      value = argv[i + 1];
    else if (arg.starts_with("--directory="))
      value = arg.substr(12);
    else if (arg.starts_with("-C") && arg.size() > 2)
      value = arg.substr(2);
    if (!value.empty()) options.directory = std::filesystem::u8path(value);
  }
}

// An empty path would silently mean the default file or directory.
const CLI::Validator kNotEmpty(
    [](std::string& value) {
      return value.empty() ? std::string("darf nicht leer sein") : std::string();
    },
    "", "nicht leer");

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, Options& options) {
  CLI::App cli{
      "paramkey liest die Parameterliste param.inf des CAD-Modells und die Definitionsdatei "
      "param.dat, zeigt die Parameter zum Bearbeiten und schreibt die Mapkey-Datei "
      "parameter_tmp.pro.",
      "paramkey"};
  cli.set_version_flag("--version", std::string("paramkey ") + PARAMKEY_VERSION);
  cli.add_flag("--batch", options.batch,
               "Ohne Fenster: Dateien lesen und parameter_tmp.pro sofort schreiben");
  std::string directory, definitions;
  cli.add_option("-C,--directory", directory,
                 "Arbeitsverzeichnis mit param.inf (Vorgabe: das aktuelle Verzeichnis)")
      ->check(kNotEmpty);
  cli.add_option("-d,--definitions", definitions,
                 "Definitionsdatei (Vorgabe: param.dat im Ordner des Programms)")
      ->check(kNotEmpty);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = cli.exit(e);
    if (code == 0) return 0;
    ReadWhatAUsageErrorConcerns(argc, argv, options);
    return 2;
  }
  if (!directory.empty()) options.directory = std::filesystem::u8path(directory);
  if (!definitions.empty()) options.definitions = std::filesystem::u8path(definitions);
  return std::nullopt;
}

}  // namespace paramkey::app
