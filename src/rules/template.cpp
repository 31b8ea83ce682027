/*
 * Splits a template into pieces, fills them in with values, and finds the order in which templates
 * that name one another can be computed. Parse makes the pieces once; Expand walks them and stops
 * at the first one it cannot fill. LargestNumber tells beforehand how large a number Expand can
 * place. Circles and ComputeOrder share the same graph of names: the first gives the values that
 * depend on themselves, the second the rest, each after those it names.
 */
#include "rules/template.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "error/user_error.h"
#include "text/code_page.h"

namespace paramkey::rules {
namespace {

constexpr std::string_view kDefaultDateForm = "TT.MM.JJJJ";

std::string Shown(std::string_view bytes) {
  return error::Quoted(text::BytesToUtf8(bytes));
}

// A "{:…}" token's piece, or nothing for a word no token has.
std::optional<TemplatePiece> ContextPiece(std::string_view word) {
  using Kind = TemplatePiece::Kind;
  if (word == "Benutzer") return TemplatePiece{Kind::User, {}};
  if (word == "Rechner") return TemplatePiece{Kind::Computer, {}};
  if (word == "Ordner") return TemplatePiece{Kind::Folder, {}};
  if (word == "Datum") return TemplatePiece{Kind::Date, std::string(kDefaultDateForm)};
  if (word.substr(0, 6) == "Datum ") {
    std::string_view form = word.substr(6);
    // "{:Datum }" has a blank but no form, so it falls through and Parse reports it as an unknown
    // word.
    if (!form.empty()) return TemplatePiece{Kind::Date, std::string(form)};
  }
  return std::nullopt;
}

std::string TwoDigits(int n) {
  // The remainder serves the two-digit year: 2005 gives 5 and then "05".
  std::string s = std::to_string(n % 100);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

// Collects plain text in `literal` and turns it into a piece when a token or the end comes.
// "A{{{NAME}" gives the text "A{" and then the parameter NAME. The first error ends the reading
// with `problem` set; on success `problem` is left as it was. Places in messages count bytes from
// 1.
std::optional<Template> Template::Parse(std::string_view source, std::string& problem) {
  Template result;
  result.source_ = std::string(source);
  std::string literal;
  auto flush = [&] {
    if (!literal.empty()) result.pieces_.push_back({TemplatePiece::Kind::Text, literal});
    literal.clear();
  };
  for (size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    // A brace that closes a token does not get here, because i jumps to it at the end of the loop
    // body. What arrives is "}}" or a stray one.
    if (c == '}') {
      if (i + 1 < source.size() && source[i + 1] == '}') {
        literal += '}';
        ++i;
        continue;
      }
      problem = "Eine geschweifte Klammer „}“ steht allein (an Stelle " + std::to_string(i + 1) +
                "); für die Klammer selbst schreiben Sie „}}“.";
      return std::nullopt;
    }
    if (c != '{') {
      literal += c;
      continue;
    }
    if (i + 1 < source.size() && source[i + 1] == '{') {
      literal += '{';
      ++i;
      continue;
    }
    const size_t close = source.find('}', i + 1);
    const size_t nextOpen = source.find('{', i + 1);
    // Another "{" before the next "}" means this one was left open: "{A{B}" is reported at place
    // 1. With no further "{", nextOpen is npos and thus larger than `close`.
    if (close == std::string_view::npos || nextOpen < close) {
      problem = "Eine geschweifte Klammer „{“ wird nicht geschlossen (an Stelle " +
                std::to_string(i + 1) + "); für die Klammer selbst schreiben Sie „{{“.";
      return std::nullopt;
    }
    const std::string_view inner = source.substr(i + 1, close - i - 1);
    if (inner.empty()) {
      problem = "„{}“ nennt keinen Parameter.";
      return std::nullopt;
    }
    // The text before the token must become a piece first, or the pieces would lose the order of
    // the source.
    flush();
    // The colon alone tells the two sorts of token apart, so a parameter whose name begins with
    // one cannot be named in a template.
    if (inner[0] == ':') {
      std::optional<TemplatePiece> piece = ContextPiece(inner.substr(1));
      if (!piece) {
        problem = Shown(source.substr(i, close - i + 1)) +
                  " kennt paramkey nicht; es gibt {:Benutzer}, {:Rechner}, {:Ordner}, {:Datum} "
                  "und {:Datum FORM}.";
        return std::nullopt;
      }
      result.pieces_.push_back(std::move(*piece));
    } else {
      result.pieces_.push_back({TemplatePiece::Kind::Parameter, std::string(inner)});
    }
    i = close;
  }
  flush();
  return result;
}

std::vector<std::string> Template::Names() const {
  std::vector<std::string> names;
  for (const TemplatePiece& piece : pieces_)
    if (piece.kind == TemplatePiece::Kind::Parameter &&
        std::find(names.begin(), names.end(), piece.text) == names.end())
      names.push_back(piece.text);
  return names;
}

// For "A###-##" this is 2, and 0 when no "#" stands in the text. Only text pieces count, as Expand
// puts the number nowhere else; a token between two runs keeps them apart.
size_t Template::NarrowestNumberRun() const {
  size_t narrowest = 0;
  for (const TemplatePiece& piece : pieces_) {
    if (piece.kind != TemplatePiece::Kind::Text) continue;
    for (size_t i = 0; i < piece.text.size();) {
      if (piece.text[i] != '#') {
        ++i;
        continue;
      }
      // A run that reaches the end of the text gives npos, which min turns into the text's size.
      const size_t end = std::min(piece.text.find_first_not_of('#', i), piece.text.size());
      if (narrowest == 0 || end - i < narrowest) narrowest = end - i;
      i = end;
    }
  }
  return narrowest;
}

// Every run gets the same number, so the narrowest sets the limit: width 3 gives 999. 0 means that
// there is no place for a number.
unsigned long long Template::LargestNumber() const {
  const size_t width = NarrowestNumberRun();
  if (width == 0) return 0;
  unsigned long long largest = 0;
  // 19 nines still fit; a wider run holds every number there is.
  for (size_t i = 0; i < std::min<size_t>(width, 19); ++i) largest = largest * 10 + 9;
  // An unsigned long long of 64 bits has at most 20 digits, so from width 20 on its own maximum is
  // the limit.
  return width > 19 ? ~0ULL : largest;
}

std::string FormatDate(std::string_view form, int day, int month, int year) {
  std::string out;
  for (size_t i = 0; i < form.size();) {
    const std::string_view rest = form.substr(i);
    // The longer mark is tried first; otherwise "JJJJ" would be read as two "JJ" and 2024 would
    // come out as "2424".
    if (rest.substr(0, 4) == "JJJJ") {
      std::string y = std::to_string(year);
      if (y.size() < 4) y.insert(0, 4 - y.size(), '0');
      out += y;
      i += 4;
    } else if (rest.substr(0, 2) == "JJ") {
      out += TwoDigits(year);
      i += 2;
    } else if (rest.substr(0, 2) == "TT") {
      out += TwoDigits(day);
      i += 2;
    } else if (rest.substr(0, 2) == "MM") {
      out += TwoDigits(month);
      i += 2;
    } else {
      // A byte that begins no mark is copied, so dots and other separators need no escape.
      out += form[i++];
    }
  }
  return out;
}

Expansion Expand(const Template& tmpl, const TemplateContext& context, const ValueOf& valueOf,
                 std::optional<unsigned long long> number) {
  using Kind = TemplatePiece::Kind;
  Expansion result;
  std::string out;
  const std::string digits = number ? std::to_string(*number) : std::string();
  // Copies the reason why a context value has no bytes and returns false; the caller then leaves
  // with `value` unset, so the half-built text is dropped.
  auto fromContext = [&](const ContextValue& value) {
    if (!value.bytes) {
      result.problem = value.problem;
      return false;
    }
    out += *value.bytes;
    return true;
  };
  for (const TemplatePiece& piece : tmpl.Pieces()) {
    switch (piece.kind) {
      case Kind::Text:
        // Without a number each "#" stays in the result as written.
        if (!number) {
          out += piece.text;
          break;
        }
        for (size_t i = 0; i < piece.text.size();) {
          if (piece.text[i] != '#') {
            out += piece.text[i++];
            continue;
          }
          const size_t end = std::min(piece.text.find_first_not_of('#', i), piece.text.size());
          // A number is neither cut nor allowed to widen its run: 1000 in "###" is an error, while
          // 42 in "####" gets two zeros and becomes "0042".
          if (digits.size() > end - i) {
            result.problem = "Die Nummer " + digits + " ist zu lang für die Vorlage " +
                             Shown(tmpl.Source()) + ".";
            return result;
          }
          out.append(end - i - digits.size(), '0');
          out += digits;
          i = end;
        }
        break;
      case Kind::Parameter: {
        std::optional<std::string> value = valueOf(piece.text);
        if (!value) {
          result.problem = "Die Vorlage " + Shown(tmpl.Source()) + " nennt den Parameter " +
                           Shown(piece.text) + ", den es nicht gibt.";
          return result;
        }
        // Added as it is: a "#" or brace within a parameter's value is not read as part of the
        // template.
        out += *value;
        break;
      }
      case Kind::User:
        if (!fromContext(context.user)) return result;
        break;
      case Kind::Computer:
        if (!fromContext(context.computer)) return result;
        break;
      case Kind::Folder:
        if (!fromContext(context.folder)) return result;
        break;
      case Kind::Date:
        out += FormatDate(piece.text, context.day, context.month, context.year);
        break;
    }
  }
  result.value = std::move(out);
  return result;
}

namespace {

// The Formel values each one names, by place.
std::vector<std::vector<size_t>> Edges(const std::vector<Composed>& composed) {
  // Places by name; emplace keeps the first if a name comes twice. A name that is not in the list
  // gives no edge, since its value does not wait for another template.
  std::unordered_map<std::string_view, size_t> place;
  for (size_t i = 0; i < composed.size(); ++i) place.emplace(composed[i].name, i);
  std::vector<std::vector<size_t>> edges(composed.size());
  for (size_t i = 0; i < composed.size(); ++i)
    for (const std::string& name : composed[i].tmpl->Names())
      if (const auto found = place.find(name); found != place.end())
        edges[i].push_back(found->second);
  return edges;
}

// Tarjan's strongly connected components, without recursion: a chain of 32,767 Formel
// values must not run out of stack. Components come out each after those it leads to.
std::vector<std::vector<size_t>> Components(const std::vector<std::vector<size_t>>& edges) {
  const size_t n = edges.size();
  constexpr size_t kUnseen = static_cast<size_t>(-1);
  // index numbers the nodes in the order they are first seen. low is the smallest such number
  // known to be reachable among nodes still on the stack.
  std::vector<size_t> index(n, kUnseen), low(n, 0);
  std::vector<bool> onStack(n, false);
  std::vector<size_t> stack;
  std::vector<std::vector<size_t>> components;
  size_t counter = 0;
  // Stands for one suspended call: the node and the next of its edges to follow.
  struct Frame {
    size_t node;
    size_t edge;
  };
  for (size_t start = 0; start < n; ++start) {
    if (index[start] != kUnseen) continue;
    std::vector<Frame> frames{{start, 0}};
    index[start] = low[start] = counter++;
    stack.push_back(start);
    onStack[start] = true;
    while (!frames.empty()) {
      // push_back below may move the frames and end this reference, so v is copied and the loop
      // starts over right after the push.
      Frame& frame = frames.back();
      const size_t v = frame.node;
      if (frame.edge < edges[v].size()) {
        const size_t w = edges[v][frame.edge++];
        if (index[w] == kUnseen) {
          index[w] = low[w] = counter++;
          stack.push_back(w);
          onStack[w] = true;
          frames.push_back({w, 0});
        } else if (onStack[w]) {
          // A node already off the stack belongs to a finished component and must not lower the
          // number, or separate components would run together.
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      // No earlier open node can be reached from v, so v and all above it on the stack form one
      // component. With 0 naming 1 and 1 naming 0, low[1] becomes 0, so node 1 closes nothing and
      // node 0 then takes both.
      if (low[v] == index[v]) {
        std::vector<size_t> component;
        size_t w;
        do {
          w = stack.back();
          stack.pop_back();
          onStack[w] = false;
          component.push_back(w);
        } while (w != v);
        std::sort(component.begin(), component.end());
        components.push_back(std::move(component));
      }
      frames.pop_back();
      // Hands the result up to the node that led here, as a recursive call would on its return.
      if (!frames.empty()) low[frames.back().node] = std::min(low[frames.back().node], low[v]);
    }
  }
  return components;
}

bool IsCircle(const std::vector<size_t>& component, const std::vector<std::vector<size_t>>& edges) {
  if (component.size() > 1) return true;
  // A component of one node is a circle only if the value names itself.
  const auto& own = edges[component[0]];
  return std::find(own.begin(), own.end(), component[0]) != own.end();
}

}  // namespace

std::vector<std::vector<size_t>> Circles(const std::vector<Composed>& composed) {
  const auto edges = Edges(composed);
  std::vector<std::vector<size_t>> circles;
  for (auto& component : Components(edges))
    if (IsCircle(component, edges)) circles.push_back(std::move(component));
  // Each circle is sorted already, so this puts the circles in the order of their first member in
  // the list.
  std::sort(circles.begin(), circles.end());
  return circles;
}

std::vector<size_t> ComputeOrder(const std::vector<Composed>& composed) {
  const auto edges = Edges(composed);
  std::vector<size_t> order;
  // Components come with what they lead to first, so if value 0 names value 1 the order is 1, 0.
  // Outside circles a component has one member, hence [0]. A value that merely names a member of a
  // circle is still listed, though that member is not.
  for (const auto& component : Components(edges))
    if (!IsCircle(component, edges)) order.push_back(component[0]);
  return order;
}

}  // namespace paramkey::rules
