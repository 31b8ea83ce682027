#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <sstream>
#include <vector>

#include "session/session.h"

#ifdef _WIN32
#include "app/windows_process.h"
#endif

namespace paramkey::app {
namespace {

// What a usage error leaves to know: the arguments are read here by hand, since CLI11 gives
// no values once parsing failed.
void ReadWhatAUsageErrorConcerns(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--check" || arg == "--info" || arg == "--help" || arg == "-h" || arg == "--version")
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

bool IsFlag(const CLI::Option* opt) {
  return opt->get_expected_max() == 0;
}

// The help in German. CLI11 builds it from labels and a few parts; the usage line, which
// has words of its own, is ours.
class GermanFormatter : public CLI::Formatter {
 public:
  GermanFormatter() {
    label("Usage", "Aufruf");
    label("OPTIONS", "OPTIONEN");
    label("REQUIRED", "PFLICHT");
    column_width(32);
  }

  // "Aufruf: paramkey [--batch] [-C VERZEICHNIS] [-d DATEI]": every option with its value,
  // --help and --version on a line of their own.
  std::string make_usage(const CLI::App* app, std::string name) const override {
    std::string line = get_label("Usage") + ": " + name;
    std::string info;
    for (const CLI::Option* opt : app->get_options()) {
      if (opt->get_positional()) continue;
      if (opt == app->get_help_ptr() || opt == app->get_version_ptr()) {
        info += (info.empty() ? "" : " | ") + ShortestName(opt);
        continue;
      }
      line += " [" + ShortestName(opt);
      if (!IsFlag(opt)) line += " " + get_label(opt->get_type_name());
      line += "]";
    }
    if (!info.empty())
      line += "\n" + std::string(get_label("Usage").size() + 2, ' ') + name + " " + info;
    return line + "\n";
  }

  // Only the value's name beside an option: CLI11 would add "Needs:" and "Excludes:" in
  // English, and the option texts already say what goes with what.
  std::string make_option_opts(const CLI::Option* opt) const override {
    return IsFlag(opt) ? std::string() : " " + get_label(opt->get_type_name());
  }

  static std::string ShortestName(const CLI::Option* opt) {
    if (!opt->get_snames().empty()) return "-" + opt->get_snames().front();
    return "--" + opt->get_lnames().front();
  }
};

// "-C/--directory": every name of the option, as the user may have typed either.
std::string OptionNames(const CLI::Option* opt) {
  std::string names;
  for (const auto& s : opt->get_snames()) names += (names.empty() ? "-" : "/-") + s;
  for (const auto& l : opt->get_lnames()) names += (names.empty() ? "--" : "/--") + l;
  return names;
}

// The option a command-line word names ("-C", "--directory", "--directory=x"), found by
// CLI11's own splitting and lookup.
const CLI::Option* NamedOption(const CLI::App& app, const std::string& word,
                               std::string* value = nullptr) {
  std::string name, rest;
  if (CLI::detail::split_long(word, name, rest)) {
    if (value) *value = rest;
    return app.get_option_no_throw("--" + name);
  }
  if (CLI::detail::split_short(word, name, rest)) {
    if (value) *value = rest;
    return app.get_option_no_throw("-" + name);
  }
  return nullptr;
}

// Why CLI11 stopped, as a German sentence. The exception's type says what went wrong; which
// option or word it concerns comes from the parser's state and the words given, never from
// the English text of the exception.
std::string GermanReason(const CLI::App& app, const CLI::Error& e,
                         const std::vector<std::string>& words) {
  // By type: CLI11 2.1 names an ExtrasError after the program, not after its class.
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
    const std::vector<std::string> extra = app.remaining();
    if (!extra.empty()) {
      const std::string& first = extra.front();
      if (first.size() > 1 && first[0] == '-') return "Die Option „" + first + "“ gibt es nicht.";
      return "Das Argument „" + first + "“ ist zu viel: paramkey nimmt nur Optionen an.";
    }
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
    // A flag given a value: "--batch=ja".
    for (const std::string& word : words) {
      if (word == "--") break;
      std::string value;
      const CLI::Option* opt = NamedOption(app, word, &value);
      if (opt && IsFlag(opt) && !value.empty() && word.rfind("--", 0) == 0)
        return "Die Option " + OptionNames(opt) + " nimmt keinen Wert an (angegeben: „" + word +
               "“).";
    }
    // An option given twice: CLI11 has kept both values.
    for (const CLI::Option* opt : app.get_options())
      if (!IsFlag(opt) && opt->count() > 1)
        return "Die Option " + OptionNames(opt) + " ist mehrfach angegeben.";
    // An option without its value: CLI11 only runs out of words at the end.
    if (!words.empty())
      if (const CLI::Option* opt = NamedOption(app, words.back()); opt && !IsFlag(opt))
        return "Der Option " + OptionNames(opt) + " fehlt ihr Wert (" + opt->get_type_name() + ").";
  }
  // The check's options: --format and --strict belong to --check, which excludes --batch.
  if (dynamic_cast<const CLI::RequiresError*>(&e)) {
    for (const char* name : {"--format", "--strict", "--output"})
      if (const CLI::Option* opt = app.get_option_no_throw(name); opt && opt->count() > 0)
        return "Die Option " + OptionNames(opt) + " gilt nur zusammen mit --check.";
  }
  if (dynamic_cast<const CLI::ExcludesError*>(&e)) {
    if (const CLI::Option* info = app.get_option_no_throw("--info"); info && info->count() > 0)
      return "Die Option --info steht allein, ohne --check und --batch.";
    return "Die Optionen --check und --batch schließen einander aus.";
  }
  if (dynamic_cast<const CLI::ValidationError*>(&e)) {
    for (const char* name : {"--directory", "--definitions", "--output"})
      if (const CLI::Option* opt = app.get_option_no_throw(name); opt && opt->count() > 0)
        for (const std::string& value : opt->results())
          if (value.empty())
            return "Die Option " + OptionNames(opt) +
                   " braucht einen Pfad; leer ist er nicht erlaubt.";
    return "Die Option --format nimmt nur „text“, „gnu“, „json“ oder „sarif“ an.";
  }
  return "Der Aufruf ist fehlerhaft.";
}

}  // namespace

std::optional<CommandLineExit> ParseCommandLine(int argc, char** argv, Options& options) {
  CLI::App cli{
      "paramkey liest die Parameterliste param.inf des CAD-Modells und die\n"
      "Definitionsdatei param.dat, zeigt die Parameter zum Bearbeiten und schreibt die\n"
      "Mapkey-Datei parameter_tmp.pro.\n",
      "paramkey"};
  auto formatter = std::make_shared<GermanFormatter>();
  cli.formatter(formatter);
  cli.option_defaults()->group("Optionen");
  cli.footer(
      "Rückgabewert:\n"
      "  0  parameter_tmp.pro ist geschrieben, --check fand keinen Fehler (mit --strict\n"
      "     auch keine Warnung), oder nach --help und --version\n"
      "  1  ein Fehler: die Meldung steht auf der Fehlerausgabe, geschrieben ist nichts;\n"
      "     bei --check ein Fehler in den Dateien (mit --strict auch eine Warnung)\n"
      "  2  ein falscher Aufruf, auch zusammen mit --help oder --version\n"
      "  3  --check konnte eine Datei nicht lesen: kein Urteil über die Dateien");
  cli.set_help_flag("-h,--help", "Diese Hilfe anzeigen und beenden")->disable_flag_override();
  cli.set_version_flag("--version", std::string("paramkey ") + PARAMKEY_VERSION,
                       "Die Versionsnummer anzeigen und beenden")
      ->disable_flag_override();
  cli.add_flag("--batch", options.batch,
               "Ohne Fenster: Dateien lesen und parameter_tmp.pro sofort schreiben")
      ->disable_flag_override();
  auto* check = cli.add_flag("--check", options.check,
                             "Definitionsdatei (und Parameterliste) prüfen, nichts schreiben")
                    ->disable_flag_override();
  check->excludes("--batch");
  cli.add_flag("--info", options.info,
               "Version und Definitionsdatei anzeigen (woher, Stand, SHA-256) und beenden")
      ->disable_flag_override()
      ->excludes("--batch")
      ->excludes(check);
  std::string format = "text";
  cli.add_option("--format", format,
                 "Nur mit --check: Ausgabe der Prüfung als text, gnu (für Editoren), json oder "
                 "sarif (für CI-Systeme); Vorgabe: text")
      ->check(CLI::IsMember({"text", "gnu", "json", "sarif"}).description(""))
      ->type_name("text|gnu|json|sarif")
      ->needs(check);
  cli.add_flag("--strict", options.strict,
               "Nur mit --check: auch Warnungen ergeben den Rückgabewert 1")
      ->needs(check)
      ->disable_flag_override();
  std::string directory, definitions, output;
  cli.add_option("--output", output,
                 "Nur mit --check: die Ausgabe in DATEI schreiben (ganz oder gar nicht) statt "
                 "auf die Standardausgabe")
      ->type_name("DATEI")
      ->check(kNotEmpty)
      ->needs(check);
  cli.add_option("-C,--directory", directory,
                 "Arbeitsverzeichnis mit param.inf (Vorgabe: das aktuelle Verzeichnis)")
      ->type_name("VERZEICHNIS")
      ->check(kNotEmpty);
  // Which file a run without -d reads: the help is where an administrator looks first.
  cli.add_option("-d,--definitions", definitions,
                 "Definitionsdatei (Vorgabe: " + session::DefaultDefinitionFileText() + ")")
      ->type_name("DATEI")
      ->check(kNotEmpty);

  const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  cli.failure_message([&words, &formatter](const CLI::App* app, const CLI::Error& e) {
    return "paramkey: " + GermanReason(*app, e, words) + "\n" +
           formatter->make_usage(app, "paramkey") +
           "Eine Übersicht der Optionen zeigt paramkey --help.\n";
  });
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    std::ostringstream out, err;
    // --help and --version stop CLI11 before it looks at what is left over: an unknown
    // option is a usage error whatever else is given.
    const bool onlyAsked =
        dynamic_cast<const CLI::CallForHelp*>(&e) || dynamic_cast<const CLI::CallForVersion*>(&e);
    const std::vector<std::string> extra = cli.remaining();
    const int code = onlyAsked && !extra.empty()
                         ? cli.exit(CLI::ExtrasError("paramkey", extra), out, err)
                         : cli.exit(e, out, err);
    if (code == 0) return CommandLineExit{0, out.str()};
    ReadWhatAUsageErrorConcerns(argc, argv, options);
    return CommandLineExit{2, err.str()};
  }
  if (format == "gnu") options.format = CheckFormat::Gnu;
  if (format == "json") options.format = CheckFormat::Json;
  if (format == "sarif") options.format = CheckFormat::Sarif;
  if (!directory.empty()) options.directory = std::filesystem::u8path(directory);
  if (!definitions.empty()) options.definitions = std::filesystem::u8path(definitions);
  if (!output.empty()) options.output = std::filesystem::u8path(output);
  return std::nullopt;
}

int ShowCommandLineExit(const CommandLineExit& exit) {
#ifdef _WIN32
  ShowCommandLineText(exit.text, exit.exitCode != 0);
#else
  std::fputs(exit.text.c_str(), exit.exitCode == 0 ? stdout : stderr);
  std::fflush(exit.exitCode == 0 ? stdout : stderr);
#endif
  return exit.exitCode;
}

}  // namespace paramkey::app
