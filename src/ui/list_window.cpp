#include "ui/list_window.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "error/user_error.h"
#include "output/field_rules.h"
#include "rules/site_context.h"
#include "text/case_fold.h"
#include "text/code_page.h"
#include "text/number.h"

namespace paramkey::ui {

ListWindow::ListWindow(Toolkit& toolkit, data::ParamTables& tables, const rules::SiteRules& rules,
                       const session::SiteValues& site, const session::Paths& paths,
                       const ListWindowInfo& info, Navigator& navigator, ValueBoard& board)
    : toolkit_(toolkit),
      tables_(tables),
      rules_(rules),
      site_(site),
      paths_(paths),
      info_(info),
      navigator_(navigator),
      window_(toolkit.CreateWindow(info.design, *this)),
      board_(board) {
  board_.SetRows(info.group, this);
}

int ListWindow::NumberOfRow(int row) const {
  if (info_.group == data::ParamGroup::Special) return row;
  return tables_.ShownRows(info_.group)[static_cast<size_t>(row - 1)];
}

int ListWindow::ShownCount() const {
  if (info_.group == data::ParamGroup::Special) return tables_.SpecialCount();
  return static_cast<int>(tables_.ShownRows(info_.group).size());
}

int ListWindow::EntryOfRow(int row) const {
  const int entry = tables_.FindEntry(info_.group, NumberOfRow(row));
  assert(entry != 0 && "classification leaves an entry for every row");
  return entry;
}

std::string_view ListWindow::CaptionOfRow(int row, const data::ParamRecord& entry) const {
  if (info_.captions == CaptionSource::EntryName) return entry.name;
  return tables_.Definitions(info_.group)[static_cast<size_t>(NumberOfRow(row) - 1)].caption;
}

float ListWindow::Pitch() {
  return RowPitch(window_.Get(names::kLab, 1).Height());
}

// Row n sits n - 1 row pitches below the first, whether the rows between are made or not.
float ListWindow::RowTop(int row) {
  return window_.Get(names::kLab, 1).Top() + Pitch() * static_cast<float>(row - 1);
}

// A row added by "Neuer Parameter" gets its caption and an empty text as it is made; rows
// of the load are filled afterwards.
void ListWindow::PlaceRow(int row, const std::string* caption) {
  Control& lab = window_.CreateMember(names::kLab, row);
  lab.SetTop(RowTop(row));
  lab.SetVisible(true);
  if (caption) lab.SetText(text::Decode(*caption));
  Control& tex = window_.CreateMember(names::kTex, row);
  tex.SetTop(lab.Top());
  tex.SetVisible(true);
  if (caption) tex.SetText(u"");
  Control& chk = window_.CreateMember(names::kChk, row);
  chk.SetTop(lab.Top());
  chk.SetVisible(true);
}

// Measured from the first row, as the last may not be made yet.
void ListWindow::FitHeight() {
  window_.SetOuterHeight(RowTop(rows_) + window_.Get(names::kLab, 1).Height() * 5);
}

void ListWindow::Load() {
  const int n = ShownCount();
  if (n == 0) {
    // Nothing to show: the design size with its one row hidden.
    for (const char* name : {names::kLab, names::kTex, names::kChk})
      window_.Get(name, 1).SetVisible(false);
    return;
  }
  if (info_.group != data::ParamGroup::Special) {
    const std::vector<int>& shown = tables_.ShownRows(info_.group);
    rowOfNumber_.assign(tables_.Definitions(info_.group).size() + 1, 0);
    for (size_t i = 0; i < shown.size(); ++i)
      rowOfNumber_[static_cast<size_t>(shown[i])] = static_cast<int>(i) + 1;
  }
  rows_ = n;
  window_.MakeRows(n, Pitch(), *this);
  FitHeight();
}

void ListWindow::FillRow(int row) {
  const data::ParamRecord& entry = tables_.Entry(EntryOfRow(row));
  window_.Get(names::kLab, row).SetText(text::Decode(CaptionOfRow(row, entry)));
  window_.Get(names::kTex, row).SetText(text::Decode(entry.value));
  ShowChoices(row);
  ShowHints(row);
  if (entry.designate) window_.Get(names::kChk, row).SetChecked(true);
  ShowDesignation(row);
}

void ListWindow::Click(const std::string& control, int index) {
  if (control != names::kChk || index < 1 || index > rows_) return;
  tables_.SetEntryDesignate(EntryOfRow(index), window_.Get(names::kChk, index).Checked());
  ShowDesignation(index);
}

void ListWindow::ShowDesignation(int row) {
  const bool designated = tables_.Entry(EntryOfRow(row)).designate;
  std::u16string tip = designated ? u"Wird bezeichnet" : u"Wird nicht bezeichnet";
  // Only the definition file designates; a parameter of the model alone never is.
  tip += info_.group == data::ParamGroup::Special ? u" (Spezialparameter werden nie bezeichnet)"
                                                  : u" (festgelegt in param.dat)";
  window_.Get(names::kChk, row).SetToolTip(tip);
}

void ListWindow::MenuClick(const std::string& command) {
  if (command == info_.backCommand)
    Back();
  else if (info_.addsParameters && command == names::kNewParameter)
    AddSpecial();
  else if (command == names::kSearch || command == names::kSearchAgain)
    Search(command == names::kSearch || searched_.empty());
  else if (command == names::kDrawNumber)
    DrawNumber(window_.FocusedMember(names::kTex));
  else
    window_.Fail(info_.design.name + " has no command " + command);
}

void ListWindow::ShowNumber(int number) {
  window_.Show();
  int row = number;
  if (info_.group != data::ParamGroup::Special) {
    const std::vector<int>& shown = tables_.ShownRows(info_.group);
    const auto at = std::find(shown.begin(), shown.end(), number);
    if (at == shown.end()) return;
    row = static_cast<int>(at - shown.begin()) + 1;
  }
  if (row >= 1 && row <= rows_) window_.Get(names::kTex, row).SetFocus();
}

void ListWindow::Back() {
  window_.Hide();
  // A row not made yet shows its entry's value still.
  for (int i = 1; i <= rows_; ++i)
    if (window_.RowMade(i)) tables_.SetEntryValue(EntryOfRow(i), ValueOfRow(i));
  navigator_.ShowMain();
}

std::string ListWindow::ValueOfRow(int row) {
  auto bytes = text::Encode(window_.Get(names::kTex, row).Text());
  assert(bytes && "the toolkit refuses what the code page cannot hold");
  return bytes ? std::move(*bytes) : std::string();
}

void ListWindow::AddSpecial() {
  if (tables_.Full()) {
    toolkit_.MessageBox(
        u"Es kann kein weiterer Parameter angelegt werden: die Tabelle hat "
        u"bereits 32767 Einträge.",
        MessageButtons::Ok);
    return;
  }
  const std::u16string typed = toolkit_.InputBox(
      u"Geben Sie den Namen für den neuen Parameter ein: ", u"Neuer Parameter", u"");
  if (typed.empty()) return;
  const std::optional<std::string> name = AcceptedName(typed);
  if (!name) return;
  const char* type = AskType();
  if (!type) return;

  tables_.AddSpecial(*name, type);
  const int row = tables_.SpecialCount();
  PlaceRow(row, &*name);
  rows_ = row;
  ShowChoices(row);
  ShowHints(row);
  ShowDesignation(row);
  FitHeight();
  window_.Get(names::kTex, row).SetFocus();  // the designer types the new value at once
}

// Every refusal comes now, while the designer still has the name in mind, not at PARAMETER
// SETZEN, and nothing is added after one.
std::optional<std::string> ListWindow::AcceptedName(const std::u16string& typed) {
  // The name goes into the files as bytes: one the code page cannot write is refused.
  const size_t unwritable = text::ActiveCodePage().FindUnencodable(typed);
  if (unwritable != std::u16string::npos) {
    const size_t units = typed[unwritable] >= 0xD800 && typed[unwritable] < 0xDC00 ? 2 : 1;
    toolkit_.MessageBox(u"Der Name enthält das Zeichen \u201E" + typed.substr(unwritable, units) +
                            u"\u201C (" + text::FromUtf8(text::CharacterName(typed, unwritable)) +
                            u"), das die Mapkey-Datei nicht darstellen kann. Bitte wählen Sie "
                            u"einen anderen Namen.",
                        MessageButtons::Ok);
    return std::nullopt;
  }
  std::string name = *text::Encode(typed);
  // What the writer would refuse at PARAMETER SETZEN, with its reason.
  if (const auto problem = output::CheckName(name)) {
    toolkit_.MessageBox(
        text::FromUtf8(
            error::AboutParameter("Der Name", text::BytesToUtf8(name), 0, problem->message).what()),
        MessageButtons::Ok);
    return std::nullopt;
  }
  // Each name is written once: a second entry of it would overwrite the first one's value.
  // The CAD system tells no names apart by case, so one differing only in case is the same.
  for (const data::ParamRecord& entry : tables_.Entries()) {
    if (!text::SameIgnoringCase(entry.name, name)) continue;
    if (entry.name == name)
      toolkit_.MessageBox(u"Den Parameter \u201E" + typed + u"\u201C gibt es schon: " +
                              WhereShown(entry) +
                              u". Jeder Name steht nur einmal in der Mapkey-Datei; bitte ändern "
                              u"Sie den Wert dort oder wählen Sie einen anderen Namen.",
                          MessageButtons::Ok);
    else
      toolkit_.MessageBox(u"Den Parameter \u201E" + text::Decode(entry.name) +
                              u"\u201C gibt es schon: " + WhereShown(entry) + u". \u201E" + typed +
                              u"\u201C unterscheidet sich nur in der Schreibweise davon; das "
                              u"CAD-System hält beide für denselben Parameter. Bitte ändern Sie "
                              u"den Wert dort oder wählen Sie einen anderen Namen.",
                          MessageButtons::Ok);
    return std::nullopt;
  }
  if (!output::IsPlainName(name) &&
      toolkit_.MessageBox(u"Der Name \u201E" + typed +
                              u"\u201C enthält Leerzeichen oder andere Zeichen als Buchstaben A "
                              u"bis Z, Ziffern und \u201E_\u201C. Das CAD-System nimmt ihn "
                              u"womöglich nicht an.\n\nTrotzdem anlegen?",
                          MessageButtons::YesNo) != MessageAnswer::Yes)
    return std::nullopt;
  return name;
}

// "Hauptparameter „Masse in kg“", "Spezialparameter".
std::u16string ListWindow::WhereShown(const data::ParamRecord& entry) const {
  const ShownAs shown = ShownAsOf(tables_, entry);
  if (entry.group == data::ParamGroup::Special) return shown.list;
  return shown.list + u" \u201E" + shown.caption + u"\u201C";
}

// Until one of the four numbers or Cancel (an empty answer): nullptr then.
const char* ListWindow::AskType() {
  for (;;) {
    const std::u16string answer =
        toolkit_.InputBox(u"1:String 2:Ganzzahl 3:Reele Zahl 4:Ja/Nein", u"Parameter Typ", u"1");
    if (answer.empty()) return nullptr;
    const double choice = text::LenientNumber(text::ToUtf8(answer));
    if (choice == 1) return "STRING";
    if (choice == 2) return "INTEGER";
    if (choice == 3) return "REAL NUMBER";
    if (choice == 4) return "YES NO";
    toolkit_.MessageBox(
        u"\u201E" + answer + u"\u201C ist keiner der Typen. Bitte geben Sie 1, 2, 3 oder 4 ein.",
        MessageButtons::Ok);
  }
}

}  // namespace paramkey::ui

namespace paramkey::ui {

ValueSources ListWindow::SourcesOfRow(int row) const {
  ValueSources sources;
  if (const auto listed = tables_.ListedValue(EntryOfRow(row)))
    sources.listed = std::string(*listed);
  if (info_.group != data::ParamGroup::Special)
    sources.preset = std::string(
        tables_.Definitions(info_.group)[static_cast<size_t>(NumberOfRow(row) - 1)].defaultValue);
  // A Vorbelegung that start-up took stands in the entry in place of the default.
  const data::ParamRecord& entry = tables_.Entry(EntryOfRow(row));
  if (const rules::ValueRule* rule =
          site_.rules.Filled(rules::ValueRule::Kind::Vorbelegung, entry.name);
      rule && sources.preset && entry.defaultValue != *sources.preset) {
    sources.preset = std::string(entry.defaultValue);
    sources.presetTemplate = rule->tmpl.Source();
  }
  return sources;
}

rules::HeldRules ListWindow::RulesOfRow(int row) const {
  return rules::RulesThatHold(rules_.Find(tables_.Entry(EntryOfRow(row)).name), board_);
}

int ListWindow::RowOfEntry(int entry) const {
  const data::ParamRecord& record = tables_.Entry(entry);
  if (record.group != info_.group) return 0;
  int row = record.number;
  if (info_.group != data::ParamGroup::Special)
    row =
        static_cast<size_t>(row) < rowOfNumber_.size() ? rowOfNumber_[static_cast<size_t>(row)] : 0;
  // A second entry of a row (a name listed twice) is shown nowhere.
  return row >= 1 && row <= rows_ && EntryOfRow(row) == entry ? row : 0;
}

// A row not made yet shows its entry's value still.
std::optional<std::string> ListWindow::RowValue(int entry) const {
  const int row = RowOfEntry(entry);
  if (row == 0 || !window_.RowMade(row)) return std::nullopt;
  auto bytes = text::Encode(window_.Get(names::kTex, row).Text());
  return bytes ? std::move(*bytes) : std::string();
}

void ListWindow::Rejudge(int entry) {
  const int row = RowOfEntry(entry);
  if (row == 0 || !window_.RowMade(row)) return;
  ShowChoices(row);
  ShowHints(row);
}

// The value stays as it is: a closed list shows one it lacks as its first entry, marked. A
// locked row is a read-only text box, whatever it would offer.
void ListWindow::ShowChoices(int row) {
  const int index = EntryOfRow(row);
  const data::ParamRecord& entry = tables_.Entry(index);
  const rules::HeldRules held = RulesOfRow(row);
  const bool locked = rules::LockText(held, tables_.ListedValue(index)).has_value();
  const rules::Choices choices = locked ? rules::Choices() : rules::ChoicesFor(held, entry.type);
  std::vector<std::u16string> values;
  values.reserve(choices.values.size());
  for (const data::Field& value : choices.values) values.push_back(text::Decode(value));
  const ControlKind kind = choices.kind == rules::Choices::Kind::Closed
                               ? ControlKind::ClosedDropDown
                           : choices.kind == rules::Choices::Kind::Open ? ControlKind::OpenDropDown
                                                                        : ControlKind::TextBox;
  Control& tex = window_.Get(names::kTex, row);
  tex.SetDropDown(kind, std::move(values));
  tex.SetReadOnly(locked);
}

namespace {

// A value in a menu caption, where "&" would mark the access key.
std::u16string MenuText(std::string_view value) {
  if (value.empty()) return u"(leer)";
  std::u16string out;
  for (char16_t c : text::Decode(value)) {
    if (c == u'&') out += u'&';
    out += c;
  }
  return out;
}

std::u16string OneLine(std::u16string text) {
  for (size_t at = text.find(u'\n'); at != std::u16string::npos; at = text.find(u'\n', at))
    text.replace(at, 1, u" \u00B7 ");
  return text;
}

}  // namespace

// Every row is marked by its type and the site's rules, and shows the site's help. A special
// parameter's type is the designer's own choice and shows nowhere else, so its tooltip names
// it. The status line and a screen reader say all of it without the mouse: name, type,
// designation, mark or rule and help, and origin.
void ListWindow::ShowHints(int row) {
  Control& tex = window_.Get(names::kTex, row);
  const std::string value = ValueOfRow(row);
  const ValueSources sources = SourcesOfRow(row);
  const int index = EntryOfRow(row);
  const data::ParamRecord& entry = tables_.Entry(index);
  const ValueMarks marks = MarksOf(RulesOfRow(row), entry.type, value, tables_.ListedValue(index));
  tex.SetMark(marks.Level());
  std::u16string tip;
  if (info_.group == data::ParamGroup::Special) tip = u"Typ: " + text::Decode(entry.type) + u"\n";
  const std::u16string lines = marks.Lines();
  if (!lines.empty()) tip += lines + u"\n";
  std::u16string origin = OriginText(value, sources);
  // Why a Vorbelegung or a Formel gave no value: the row keeps what it had.
  for (const rules::FillProblem& problem : site_.problems)
    if (problem.name == entry.name) origin += u"\n" + text::FromUtf8(problem.message);
  tex.SetToolTip(tip + origin);
  tex.SetBold(OriginOf(value, sources) == ValueOrigin::Typed);
  // A locked value cannot be put back either.
  std::vector<MenuDesign> items;
  if (sources.listed && marks.lock.empty())
    items.push_back({names::kFromListing, u"&Wert aus dem Modell: " + MenuText(*sources.listed)});
  if (sources.preset && marks.lock.empty())
    items.push_back({names::kFromPreset, u"&Vorgabe aus param.dat: " + MenuText(*sources.preset)});
  if (site_.rules.Number(entry.name))
    items.push_back({names::kDrawNumber, u"&N\u00E4chste Nummer ziehen (F8)"});
  tex.SetContextMenu(std::move(items));

  // What matters most comes first: what was just done here, why the value is marked, and
  // the site's help.
  std::u16string status = noticeRow_ == row ? notice_ + u" \u00B7 " : std::u16string();
  if (!lines.empty()) status += OneLine(lines) + u" \u00B7 ";
  status += u"Name: " + text::Decode(entry.name);
  status += u" \u00B7 Typ: ";
  status += text::Decode(entry.type);
  status += entry.designate ? u" \u00B7 bezeichnet" : u" \u00B7 nicht bezeichnet";
  status += u" \u00B7 " + OneLine(origin);
  const std::u16string caption = text::Decode(CaptionOfRow(row, entry));
  tex.SetAccessible(caption, status);
  window_.Get(names::kChk, row).SetAccessible(u"Bezeichnet: " + caption, u"");
}

void ListWindow::Change(const std::string& control, int index) {
  if (control != names::kTex || index < 1 || index > rows_) return;
  ShowHints(index);
  board_.Changed(EntryOfRow(index));
  FollowFormulas();
}

// Enter walks the rows as Tab does; the last row keeps the focus.
void ListWindow::Enter(const std::string& control, int index) {
  if (control == names::kTex && index >= 1 && index < rows_)
    window_.Get(names::kTex, index + 1).SetFocus();
}

void ListWindow::ContextClick(const std::string& control, int index, const std::string& command) {
  if (control != names::kTex || index < 1 || index > rows_) return;
  if (command == names::kDrawNumber) {
    DrawNumber(index);
    return;
  }
  // A menu opened before the row was locked puts nothing back either.
  if (rules::LockText(RulesOfRow(index), tables_.ListedValue(EntryOfRow(index)))) return;
  const ValueSources sources = SourcesOfRow(index);
  const std::optional<std::string>& value =
      command == names::kFromListing ? sources.listed : sources.preset;
  if (!value) return;
  // Undoable with Ctrl+Z, as if typed.
  window_.Get(names::kTex, index).ReplaceValue(text::Decode(*value));
  ShowHints(index);
  board_.Changed(EntryOfRow(index));
}

void ListWindow::Search(bool ask) {
  if (rows_ == 0) return;
  if (ask) {
    const std::u16string part =
        toolkit_.InputBox(u"Teil eines Namens oder einer Beschriftung:", u"Suchen", searched_);
    if (part.empty()) return;
    searched_ = part;
  }
  // A text the code page cannot hold is in no name or caption.
  if (const auto bytes = text::Encode(searched_)) {
    // On from the focused row, round to the row before it, the focused row last.
    const int start = window_.FocusedMember(names::kTex);
    for (int step = 1; step <= rows_; ++step) {
      const int row = (start + step - 1) % rows_ + 1;
      const data::ParamRecord& entry = tables_.Entry(EntryOfRow(row));
      // In any case, as names are compared everywhere ("ä" finds "Ä").
      if (text::ContainsIgnoringCase(entry.name, *bytes) ||
          text::ContainsIgnoringCase(CaptionOfRow(row, entry), *bytes)) {
        window_.Get(names::kTex, row).SetFocus();
        return;
      }
    }
  }
  toolkit_.MessageBox(u"\u201E" + searched_ + u"\u201C wurde nicht gefunden.", MessageButtons::Ok);
}

std::optional<std::string> ListWindow::CurrentValue(std::string_view name) {
  if (board_.EntryOf(name) == 0) return std::nullopt;
  return std::string(board_.ValueOf(name));  // as typed in any list
}

void ListWindow::DrawNumber(int row) {
  if (row < 1 || row > rows_) return;
  const data::ParamRecord& entry = tables_.Entry(EntryOfRow(row));
  const rules::NumberRule* rule = site_.rules.Number(entry.name);
  if (!rule) return;  // F8 on a row without a Nummer rule
  const std::string value = ValueOfRow(row);
  // A number drawn is used up: never draw over a value without asking.
  if (!value.empty() &&
      toolkit_.MessageBox(u"Die Zeichnungsnummer hat schon einen Wert: \u201E" +
                              text::Decode(value) + u"\u201C. Eine neue Nummer ziehen?",
                          MessageButtons::YesNoDefaultNo) != MessageAnswer::Yes)
    return;
  session::DrawnNumber drawn;
  try {
    drawn = session::DrawNumber(
        text::BytesToUtf8(entry.name), rules::CounterPath(rule->counter, paths_.definitionFile),
        rule->tmpl, site_.context, [this](std::string_view name) { return CurrentValue(name); });
  } catch (const error::UserError& error) {
    toolkit_.MessageBox(text::FromUtf8(error.what()), MessageButtons::Ok);
    return;
  }
  // Undoable with Ctrl+Z, as if typed.
  window_.Get(names::kTex, row).ReplaceValue(text::Decode(drawn.value));
  notice_ = text::FromUtf8(drawn.status);
  noticeRow_ = row;
  ShowHints(row);
}

void ListWindow::FollowFormulas() {
  if (site_.rules.formelAt.empty()) return;
  std::vector<size_t> places;
  std::vector<rules::Composed> composed;
  for (size_t i = 0; i < site_.rules.filled.size(); ++i) {
    const rules::ValueRule& rule = site_.rules.filled[i];
    if (rule.kind != rules::ValueRule::Kind::Formel) continue;
    places.push_back(i);
    composed.push_back({rule.name, &rule.tmpl});
  }
  // As start-up computes them, each after those it names, over the values as typed.
  std::unordered_map<std::string, std::string> computed;
  const rules::ValueOf valueOf = [&](std::string_view name) -> std::optional<std::string> {
    if (const auto found = computed.find(std::string(name)); found != computed.end())
      return found->second;
    return CurrentValue(name);
  };
  for (size_t index : rules::ComputeOrder(composed)) {
    const rules::ValueRule& rule = site_.rules.filled[places[index]];
    const rules::Expansion got = rules::Expand(rule.tmpl, site_.context.values, valueOf);
    if (!got.value || output::CheckValue(*got.value)) continue;  // keeps what it had
    computed[rule.name] = *got.value;
    for (int row = 1; row <= rows_; ++row) {
      if (!window_.RowMade(row) || tables_.Entry(EntryOfRow(row)).name != rule.name) continue;
      if (ValueOfRow(row) == *got.value) continue;
      window_.Get(names::kTex, row).SetText(text::Decode(*got.value));
      ShowHints(row);
    }
  }
}

}  // namespace paramkey::ui
