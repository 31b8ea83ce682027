// The one engine for the values the site fills in (Vorbelegung, Formel, Nummer): a template
// is text in which
//   {NAME}          the current value of parameter NAME (its bytes as they stand now)
//   {:Benutzer}     the designer's login name      {:Rechner}  the computer's name
//   {:Ordner}       the last part of the working directory's path
//   {:Datum}        today as TT.MM.JJJJ            {:Datum FORM}  today in FORM, built from
//                   TT, MM, JJJJ, JJ and other characters ({:Datum JJJJ-MM-TT})
//   {{  }}          a brace
// and every other byte stands for itself. In a Nummer's template a run of "#" in the
// template's own text is filled with the number drawn, zero-padded to the run's width; a "#"
// that a value brings in stays itself.
//
// Text is bytes of the active code page, as the tables hold it; messages are German UTF-8.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paramkey::rules {

// The context values, taken once at start-up (session/site_context.h makes them): each
// either bytes of the code page, or in German why it gives no value.
struct ContextValue {
  std::optional<std::string> bytes;
  std::string problem;  // when there are no bytes: "Der Benutzername „Łukasz“ hat …"
};
struct TemplateContext {
  ContextValue user;      // {:Benutzer}
  ContextValue computer;  // {:Rechner}
  ContextValue folder;    // {:Ordner}
  int day = 1, month = 1, year = 2000;
};

struct TemplatePiece {
  enum class Kind { Text, Parameter, User, Computer, Folder, Date } kind = Kind::Text;
  // Text: the bytes themselves; Parameter: the name; Date: the form (TT.MM.JJJJ by default).
  std::string text;
};

class Template {
 public:
  // The template of `source`, or nothing with `problem` saying in German what is wrong: a
  // "{" or "}" alone, an unknown "{:…}", an empty "{}".
  static std::optional<Template> Parse(std::string_view source, std::string& problem);

  const std::string& Source() const { return source_; }
  const std::vector<TemplatePiece>& Pieces() const { return pieces_; }
  // The names of the parameters it takes, in order, each once.
  std::vector<std::string> Names() const;

  // The width of the narrowest "#" run of the template's own text; 0 without one.
  size_t NarrowestNumberRun() const;
  // The largest number every "#" run can hold: 99999 for "4711-#####".
  unsigned long long LargestNumber() const;

 private:
  std::string source_;
  std::vector<TemplatePiece> pieces_;
};

// The current value of a parameter by its name, or nothing when there is no such parameter.
using ValueOf = std::function<std::optional<std::string>(std::string_view name)>;

struct Expansion {
  std::optional<std::string> value;  // the result, or nothing: the parameter keeps its value
  std::string problem;               // German, why there is none
};

// The result of `tmpl` over the current values and the context; `number` fills the "#" runs
// (without it they stand for themselves).
Expansion Expand(const Template& tmpl, const TemplateContext& context, const ValueOf& valueOf,
                 std::optional<unsigned long long> number = std::nullopt);

// Today in a date form: "TT.MM.JJJJ" gives 29.12.2026.
std::string FormatDate(std::string_view form, int day, int month, int year);

// A Formel's parameter and its template, for the order in which they are computed.
struct Composed {
  std::string name;
  const Template* tmpl = nullptr;
};
// The members of every circle among `composed` (a template that names itself through other
// Formel values), by their places in `composed`; each circle in the order it is met.
std::vector<std::vector<size_t>> Circles(const std::vector<Composed>& composed);
// An order to compute them in, each after the Formel values it names, with the members of
// circles left out (they keep their values).
std::vector<size_t> ComputeOrder(const std::vector<Composed>& composed);

}  // namespace paramkey::rules
