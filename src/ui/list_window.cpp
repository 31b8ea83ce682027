#include "ui/list_window.h"

#include <cassert>

#include "text/number.h"
#include "ui/designs.h"
#include "ui/main_window.h"

namespace paramkey::ui {

ListWindow::ListWindow(Toolkit& toolkit, ParamTables& tables, int group)
    : toolkit_(toolkit),
      tables_(tables),
      group_(group),
      window_(toolkit.CreateWindow(ListDesign(group), *this)) {}

int ListWindow::DesignRowCount() const {
  switch (group_) {
    case kMain:
      return tables_.MainCount();
    case kAdditional:
      return tables_.AdditionalCount();
    default:
      return tables_.SpecialCount;
  }
}

int ListWindow::EntryOfRow(int row) const {
  const int entry = tables_.FindEntry(group_, row);
  assert(entry != 0 && "classification leaves an entry for every row");
  return entry;
}

// A new row sits one and a half label heights below the row above it. A row added by
// "Neuer Parameter" gets its caption and an empty text as it is made; rows of the load are
// filled afterwards.
void ListWindow::CreateRow(int row, const std::u16string* caption) {
  Control& lab = window_.CreateMember("Lab", row);
  lab.SetTop(window_.Get("Lab", row - 1).Top() + lab.Height() * 3 / 2);
  lab.SetVisible(true);
  if (caption) lab.SetText(*caption);
  Control& tex = window_.CreateMember("Tex", row);
  tex.SetTop(lab.Top());
  tex.SetVisible(true);
  if (caption) tex.SetText(u"");
  Control& chk = window_.CreateMember("Chk", row);
  chk.SetTop(lab.Top());
  chk.SetVisible(true);
}

void ListWindow::FitHeight() {
  const Control& last = window_.Get("Lab", rows_);
  window_.SetOuterHeight(last.Top() + last.Height() * 5);
}

void ListWindow::Load() {
  const int n = DesignRowCount();
  if (n == 0) {
    // Nothing to show: the design size with its one row hidden.
    for (const char* name : {"Lab", "Tex", "Chk"}) window_.Get(name, 1).SetVisible(false);
    return;
  }
  for (int i = 2; i <= n; ++i) CreateRow(i);
  rows_ = n;
  for (int i = 1; i <= n; ++i) {
    const ParamRecord& entry = tables_.Entry(EntryOfRow(i));
    window_.Get("Lab", i).SetText(group_ == kMain ? tables_.MainDefinitions[i - 1].Text
                                  : group_ == kAdditional
                                      ? tables_.AdditionalDefinitions[i - 1].Text
                                      : entry.Name);
    window_.Get("Tex", i).SetText(entry.Text);
    if (entry.Designate != kFalse) window_.Get("Chk", i).SetChecked(true);
  }
  FitHeight();
}

void ListWindow::Click(const std::string& control, int index) {
  if (control != "Chk" || index < 1 || index > rows_) return;
  tables_.SetEntryDesignate(EntryOfRow(index),
                            window_.Get("Chk", index).Checked() ? kTrue : kFalse);
}

void ListWindow::MenuClick(const std::string& command) {
  if (command == "M_Neu")
    AddSpecial();
  else
    Back();
}

void ListWindow::Back() {
  window_.Hide();
  for (int i = 1; i <= rows_; ++i)
    tables_.SetEntryText(EntryOfRow(i), window_.Get("Tex", i).Text());
  assert(main_);
  main_->Show();
}

void ListWindow::AddSpecial() {
  if (tables_.EntryCount() >= kMaxRows) {
    toolkit_.MessageBox(
        u"Es kann kein weiterer Parameter angelegt werden: die Tabelle hat "
        u"bereits 32767 Einträge.",
        MessageButtons::Ok);
    return;
  }
  const std::u16string name = toolkit_.InputBox(
      u"Geben Sie den Namen für den neuen Parameter ein: ", u"Neuer Parameter", u"");
  if (name.empty()) return;
  const double choice = text::LenientNumber(
      toolkit_.InputBox(u"1:String 2:Ganzzahl 3:Reele Zahl 4:Ja/Nein", u"Parameter Typ", u"1"));
  const char16_t* type = choice == 1   ? u"STRING"
                         : choice == 2 ? u"INTEGER"
                         : choice == 3 ? u"REAL NUMBER"
                         : choice == 4 ? u"YES NO"
                                       : nullptr;
  if (!type) return;

  ParamRecord entry;
  entry.Group = kSpecial;
  entry.Name = name;
  entry.Type = type;
  entry.Designate = kFalse;
  ++tables_.SpecialCount;
  entry.Number = RowNumberText(tables_.SpecialCount);
  tables_.AppendEntry(std::move(entry));
  const int e = tables_.SpecialCount;

  CreateRow(e, &name);
  rows_ = e;
  FitHeight();
  window_.Get("Tex", e).SetFocus();  // the designer types the new value at once
}

}  // namespace paramkey::ui
