// UI layer: the four windows' logic, written only against ui/toolkit.
//
//  - designs.h: the four window designs as data (controls, captions, twips, tab order).
//  - MainWindow (FMain): runs the start-up load in its load event, opens the list windows,
//    writes the mapkey file ("PARAMETER SETZEN") or cancels ("ABBRUCH").
//  - ListWindow (FHauptpar, FZusatz, Fspezial): one row per parameter of its group; "Zurück"
//    writes the typed values back; Fspezial adds special parameters ("Neuer Parameter").
//  - WindowsApp: owns the four and starts the program.
// The windows keep no parameter data: values live in ParamTables, typed text in the text
// boxes until "Zurück".
#pragma once

#include "ui/toolkit/toolkit.h"

namespace paramkey::ui {

inline constexpr char16_t kApplicationTitle[] = u"paramkey";

const WindowDesign& MainDesign();
// group 1: FHauptpar, 2: FZusatz, 3: Fspezial
const WindowDesign& ListDesign(int group);

}  // namespace paramkey::ui
