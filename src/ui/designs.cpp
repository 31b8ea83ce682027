#include "ui/designs.h"

#include <cassert>

namespace paramkey::ui {
namespace {

ControlDesign Make(ControlKind kind, const char* name, int index, const char16_t* caption,
                   float left, float top, float width, float height, int tab) {
  ControlDesign c;
  c.kind = kind;
  c.name = name;
  c.index = index;
  c.caption = caption;
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  c.tabIndex = tab;
  return c;
}

struct ListColumns {
  const char* name;
  const char16_t* caption;
  const char* backCommand;
  float labelWidth, textLeft, checkLeft, clientWidth, insideLeft, insideTop;
};

WindowDesign MakeList(const ListColumns& c, bool withNew) {
  WindowDesign w;
  w.name = c.name;
  w.caption = c.caption;
  w.left = c.insideLeft;
  w.top = c.insideTop;
  w.insideIsPlaced = true;
  w.clientWidth = c.clientWidth;
  w.outerHeight = 1515;  // one row; the load sets the height for the rows it builds
  w.menu.push_back({c.backCommand, u"Zurück"});
  if (withNew) w.menu.push_back({"M_Neu", u"Neuer Parameter"});
  using K = ControlKind;
  w.controls.push_back(Make(K::Label, "Lab", 1, u"Label", 240, 240, c.labelWidth, 255, 0));
  w.controls.push_back(Make(K::TextBox, "Tex", 1, u"", c.textLeft, 240, 2415, 285, 1));
  ControlDesign check = Make(K::CheckBox, "Chk", 1, u"Check1", c.checkLeft, 240, 255, 255, 2);
  check.enabled = false;  // shows the designation flag; only the definition file sets it
  w.controls.push_back(check);
  ControlDesign line1 = Make(K::Line, "Line1", 0, u"", 0, 0, 6600, 0, -1);
  line1.lineColour = LineColour::WindowText;
  ControlDesign line2 = Make(K::Line, "Line2", 0, u"", 0, 15, 6600, 0, -1);
  line2.lineColour = LineColour::WindowBackground;
  w.controls.push_back(line1);
  w.controls.push_back(line2);
  return w;
}

}  // namespace

const WindowDesign& MainDesign() {
  static const WindowDesign design = [] {
    WindowDesign w;
    w.name = "FMain";
    w.caption = u"Hauptmenü";
    w.left = 7725;
    w.top = 1785;
    w.insideIsPlaced = false;
    w.clientWidth = 5565;
    w.clientHeight = 5400;
    using K = ControlKind;
    w.controls = {
        Make(K::Label, "Label1", 0, u"Formatparameter:", 600, 360, 4455, 495, 0),
        Make(K::Button, "Hauptparameter", 0, u"Hauptparameter eingeben / aendern", 600, 840, 4455,
             1095, 1),
        Make(K::Button, "Zusatzparameter", 0, u"Zusatzparameter eingeben / aendern", 600, 2160,
             4455, 855, 2),
        Make(K::Button, "CSpezial", 0, u"Spezifische Parameter eingeben / aendern", 600, 3240, 4455,
             495, 5),
        Make(K::Button, "Abbruch", 0, u"ABBRUCH", 600, 4080, 1695, 855, 4),
        Make(K::Button, "Setzen", 0, u"PARAMETER SETZEN", 2640, 4080, 2415, 855, 3),
    };
    return w;
  }();
  return design;
}

const WindowDesign& ListDesign(int group) {
  static const WindowDesign main = MakeList(
      {"FHauptpar", u"Hauptparameter", "M_zurück", 2895, 3240, 5880, 6390, 7755, 2055}, false);
  static const WindowDesign additional = MakeList(
      {"FZusatz", u"Zusatzparameter", "M_zuruck", 3015, 3360, 6000, 6570, 7635, 1995}, false);
  static const WindowDesign special = MakeList(
      {"Fspezial", u"Spezialparameter", "M_zuruck", 2895, 3240, 5880, 6360, 7695, 2040}, true);
  assert(group >= 1 && group <= 3);
  return group == 1 ? main : group == 2 ? additional : special;
}

}  // namespace paramkey::ui
