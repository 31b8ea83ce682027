// UI layer: the four windows' logic, written only against ui/toolkit.
//
//  - designs.h: the four window designs as data (controls, captions, twips, tab order), the
//    names the logic finds controls by, and the table of the three list windows.
//  - MainWindow (FMain): runs the start-up load in its load event, opens the list windows,
//    writes the mapkey file ("PARAMETER SETZEN") or cancels ("ABBRUCH").
//  - ListWindow (FHauptpar, FZusatz, Fspezial): one row per parameter of its group; "Zurück"
//    writes the typed values back; Fspezial adds special parameters ("Neuer Parameter").
//  - WindowsApp: owns the four, does the navigation between them (no window holds another)
//    and starts the program.
// The windows keep no parameter data: values live in ParamTables, typed text in the text
// boxes until "Zurück". The use cases they start (load, write) are the session's.
#pragma once

#include "data/param_tables.h"
#include "ui/toolkit/toolkit.h"

namespace paramkey::ui {

inline constexpr char16_t kApplicationTitle[] = u"paramkey";

// The names of controls and menu commands, as the designs give them and the logic asks for
// them.
namespace names {
inline constexpr char kLabel1[] = "Label1";
// F1 in the main window: which definition file this seat reads (as paramkey --info).
inline constexpr char kInfo[] = "Info";
inline constexpr char kHauptparameter[] = "Hauptparameter";
inline constexpr char kZusatzparameter[] = "Zusatzparameter";
inline constexpr char kCSpezial[] = "CSpezial";
inline constexpr char kAbbruch[] = "Abbruch";
inline constexpr char kSetzen[] = "Setzen";
// The control arrays of a list window's rows.
inline constexpr char kLab[] = "Lab";
inline constexpr char kTex[] = "Tex";
inline constexpr char kChk[] = "Chk";
inline constexpr char kNewParameter[] = "M_Neu";
inline constexpr char kSearch[] = "M_Suchen";
inline constexpr char kSearchAgain[] = "Weitersuchen";  // F3: a key without a menu item
// The items of a text box's context menu.
inline constexpr char kFromListing[] = "AusModell";
inline constexpr char kFromPreset[] = "AusVorgabe";
inline constexpr char kDrawNumber[] = "NummerZiehen";  // a row's context menu, and F8
}  // namespace names

// What a list window's row shows as its caption.
enum class CaptionSource { DefinitionCaption, EntryName };

// One list window: its group, its design, where its captions come from, the main window's
// button that opens it, and its commands. The back command is spelled "M_zurück" in the main
// parameters' design and "M_zuruck" in the other two.
struct ListWindowInfo {
  data::ParamGroup group;
  const WindowDesign& design;
  CaptionSource captions;
  const char* openButton;
  const char* backCommand;
  bool addsParameters;  // has "Neuer Parameter"
};

// A list row stands one and a half label heights below the row above it.
inline constexpr float RowPitch(float labelHeight) {
  return labelHeight * 3 / 2;
}

// Where the designer sees a parameter: the caption of its list window and of its row (a
// special parameter's row is captioned with its name).
struct ShownAs {
  std::u16string list;     // "Hauptparameter"
  std::u16string caption;  // "Masse in kg"
};
// `entry` is of a listed group.
ShownAs ShownAsOf(const data::ParamTables& tables, const data::ParamRecord& entry);

const WindowDesign& MainDesign();
// Main, Additional or Special.
const ListWindowInfo& ListWindowOf(data::ParamGroup group);

}  // namespace paramkey::ui
