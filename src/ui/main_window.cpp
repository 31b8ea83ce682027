#include "ui/main_window.h"

#include <iterator>
#include <new>
#include <vector>

#include "error/user_error.h"
#include "rules/entry_values.h"
#include "rules/read_rules.h"
#include "session/definition_info.h"
#include "text/code_page.h"
#include "ui/designs.h"
#include "ui/value_hints.h"

namespace paramkey::ui {
namespace {

// Handed to the toolkit before any window shows, so that saying it later needs no memory.
constexpr char16_t kOutOfMemoryPrompt[] =
    u"Der Arbeitsspeicher reicht nicht aus, um die Mapkey-Datei zu schreiben. Es wurde nichts "
    u"geschrieben; Ihre Eingaben sind erhalten.\n\nBitte schließen Sie andere Programme und "
    u"klicken Sie dann erneut auf PARAMETER SETZEN.";

}  // namespace

MainWindow::MainWindow(Toolkit& toolkit, data::ParamTables& tables, rules::SiteRules& rules,
                       session::SiteValues& site, session::Paths paths, Navigator& navigator)
    : toolkit_(toolkit),
      tables_(tables),
      rules_(rules),
      site_(site),
      paths_(std::move(paths)),
      navigator_(navigator),
      window_(toolkit.CreateWindow(MainDesign(), *this)) {
  toolkit_.PrepareOutOfMemoryBox(kOutOfMemoryPrompt);
}

void MainWindow::Load() {
  try {
    session::LoadForEditing(tables_, paths_, &site_);
  } catch (const error::UserError& error) {
    toolkit_.MessageBox(text::FromUtf8(error.what()), MessageButtons::Ok);
    toolkit_.EndProgram(1);
    return;
  }
  rules_ = rules::ReadRules(tables_);
  if (tables_.SpecialCount() == 0) window_.Get(names::kCSpezial).SetVisible(false);
}

void MainWindow::Click(const std::string& control, int /*index*/) {
  for (data::ParamGroup group : data::kListedGroups) {
    if (control == ListWindowOf(group).openButton) {
      window_.Hide();
      navigator_.ShowList(group);
      return;
    }
  }
  using Action = void (MainWindow::*)();
  static constexpr struct {
    const char* control;
    Action action;
  } kActions[] = {
      {names::kSetzen, &MainWindow::WriteAndEnd},
      {names::kAbbruch, &MainWindow::Cancel},
      {names::kLabel1, &MainWindow::ShowAuthor},
  };
  for (const auto& [name, action] : kActions)
    if (control == name) return (this->*action)();
}

void MainWindow::MenuClick(const std::string& command) {
  if (command == names::kInfo) return ShowInfo();
  window_.Fail(MainDesign().name + " has no command " + command);
}

// A refused write keeps the window, so the designer can correct the value it names. So does
// running out of memory anywhere on the way (the question's prompt, the file, the refusal's
// message): nothing is written then and every edit is still in the tables, so the box
// prepared at start-up says so and the designer may try again once memory is free.
void MainWindow::WriteAndEnd() {
  try {
    if (!WriteMarkedValues()) return;
    try {
      session::WriteMapkey(tables_, paths_);
    } catch (const error::UserError& error) {
      toolkit_.MessageBox(text::FromUtf8(error.what()), MessageButtons::Ok);
      return;
    }
  } catch (const std::bad_alloc&) {
    toolkit_.ShowOutOfMemoryBox();
    return;
  }
  toolkit_.EndProgram(0);
}

// The entries the lists show, list by list and row by row: what the designer can correct.
std::vector<int> MainWindow::ShownEntries() const {
  std::vector<int> shown;
  for (data::ParamGroup group : data::kListedGroups) {
    if (group == data::ParamGroup::Special) {
      for (int number = 1; number <= tables_.SpecialCount(); ++number)
        shown.push_back(tables_.FindEntry(group, number));
    } else {
      for (int number : tables_.ShownRows(group)) shown.push_back(tables_.FindEntry(group, number));
    }
  }
  std::erase(shown, 0);
  return shown;
}

// Every value the question names, in one dialog: first those the mapkey file cannot hold
// (the writer would refuse them; nothing is written while one stands), then those the CAD
// system may not take or that break a rule. Each by its list and caption, with its reason.
bool MainWindow::WriteMarkedValues() {
  std::vector<QuestionEntry> refused, marked;
  std::vector<int> refusedIndexes, markedIndexes;
  bool ruleMarked = false;  // some value breaks a rule of the site, not only its type
  // Every list has stored its rows: the rules hold as for the values that will be written.
  const rules::EntryValues values(tables_);
  for (int index : ShownEntries()) {
    const data::ParamRecord& entry = tables_.Entry(index);
    const ValueMarks marks = MarksOf(rules::RulesThatHold(rules_.Find(entry.name), values),
                                     entry.type, entry.value, tables_.ListedValue(index));
    if (!marks.Marked()) continue;
    const bool refuses = marks.Level() == Mark::Refused;
    ruleMarked = ruleMarked || (!refuses && !marks.rule.empty());
    ShownAs shown = ShownAsOf(tables_, entry);
    // A locked value can only be written as it stands, or left unwritten: said so.
    std::u16string reason = marks.Reason();
    if (!marks.lock.empty()) reason += u"\n" + marks.lock;
    (refuses ? refused : marked)
        .push_back({std::move(shown.list), std::move(shown.caption), text::Decode(entry.value),
                    std::move(reason), refuses});
    (refuses ? refusedIndexes : markedIndexes).push_back(index);
  }
  if (refused.empty() && marked.empty()) return true;
  std::u16string prompt;
  if (!refused.empty()) {
    prompt = refused.size() == 1 ? u"Diesen Wert kann die Mapkey-Datei nicht aufnehmen"
                                 : u"Diese Werte kann die Mapkey-Datei nicht aufnehmen";
    prompt += marked.empty() ? u"" : u" (oben)";
    prompt += refused.size() == 1 ? u"; geschrieben wird erst, wenn er geändert ist."
                                  : u"; geschrieben wird erst, wenn sie geändert sind.";
    if (!marked.empty())
      prompt += ruleMarked ? u" Die übrigen nimmt das CAD-System womöglich nicht an, oder sie "
                             u"verletzen eine Regel aus param.dat."
                           : u" Die übrigen nimmt das CAD-System womöglich nicht an.";
  } else {
    prompt = ruleMarked ? u"Diese Werte nimmt das CAD-System womöglich nicht an, oder sie "
                          u"verletzen eine Regel aus param.dat."
                        : u"Diese Werte nimmt das CAD-System womöglich nicht an.";
  }
  prompt += u" Enter oder ein Doppelklick auf einen Eintrag öffnet seine Liste an dieser Stelle.";
  std::vector<QuestionEntry> entries = std::move(refused);
  entries.insert(entries.end(), std::make_move_iterator(marked.begin()),
                 std::make_move_iterator(marked.end()));
  std::vector<int> indexes = std::move(refusedIndexes);
  indexes.insert(indexes.end(), markedIndexes.begin(), markedIndexes.end());
  const QuestionAnswer answer = toolkit_.AskBeforeWriting(prompt, entries);
  if (answer.choice == QuestionChoice::Open && answer.entry < indexes.size()) {
    const data::ParamRecord& entry = tables_.Entry(indexes[answer.entry]);
    window_.Hide();
    navigator_.ShowListAt(entry.group, entry.number);
  }
  return answer.choice == QuestionChoice::Write && !AnyRefused(entries);
}

void MainWindow::Cancel() {
  if (toolkit_.MessageBox(u"Wirklch ? ", MessageButtons::YesNo) == MessageAnswer::Yes)
    toolkit_.EndProgram(0);
}

// The same text as paramkey --info: the version and the definition file read, why, when
// changed and its SHA-256; read again now, so that it says what lies on the share.
void MainWindow::ShowInfo() {
  const session::DefinitionInfo info = session::DescribeDefinitionFile(paths_);
  toolkit_.MessageBox(text::FromUtf8(session::InfoText(info, PARAMKEY_VERSION)),
                      MessageButtons::Ok);
}

void MainWindow::ShowAuthor() {
  toolkit_.MessageBox(u"paramkey – geschrieben vom paramkey-Entwicklerteam", MessageButtons::Ok);
}

}  // namespace paramkey::ui
