#include "ui/designs.h"

#include <cassert>

#include "text/code_page.h"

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

// What tells the three list designs apart.
struct ListColumns {
  data::ParamGroup group;
  const char* name;
  const char16_t* caption;
  CaptionSource captions;
  const char* openButton;
  const char* backCommand;
  bool addsParameters;
  float labelWidth, textLeft, checkLeft, clientWidth, insideLeft, insideTop;
};

constexpr ListColumns kLists[] = {
    {data::ParamGroup::Main, "FHauptpar", u"Hauptparameter", CaptionSource::DefinitionCaption,
     names::kHauptparameter, "M_zurück", false, 2895, 3240, 5880, 6390, 7755, 2055},
    {data::ParamGroup::Additional, "FZusatz", u"Zusatzparameter", CaptionSource::DefinitionCaption,
     names::kZusatzparameter, "M_zuruck", false, 3015, 3360, 6000, 6570, 7635, 1995},
    {data::ParamGroup::Special, "Fspezial", u"Spezialparameter", CaptionSource::EntryName,
     names::kCSpezial, "M_zuruck", true, 2895, 3240, 5880, 6360, 7695, 2040},
};

WindowDesign MakeList(const ListColumns& c) {
  WindowDesign w;
  w.name = c.name;
  w.caption = c.caption;
  w.left = c.insideLeft;
  w.top = c.insideTop;
  w.insideIsPlaced = true;
  w.clientWidth = c.clientWidth;
  w.outerHeight = 1515;  // one row; the load sets the height for the rows it builds
  // Each command shows its key: the bar has no menus that could show them beside the items.
  w.menu.push_back({c.backCommand, u"&Zurück (Esc)"});
  if (c.addsParameters) w.menu.push_back({names::kNewParameter, u"&Neuer Parameter"});
  // After the designed commands, so that these keep their places in the bar.
  w.menu.push_back({names::kSearch, u"&Suchen (Strg+F, F3)"});
  w.keys = {{Key::Escape, c.backCommand},
            {Key::CtrlF, names::kSearch},
            {Key::F3, names::kSearchAgain},
            {Key::F8, names::kDrawNumber}};
  using K = ControlKind;
  // A wider window gives the values room; a narrower one takes it from the captions, so that
  // the value keeps its designed width and the check box stays in view.
  w.controls.push_back(Make(K::Label, names::kLab, 1, u"Label", 240, 240, c.labelWidth, 255, 0));
  w.controls.back().widthRule = WidthRule::Yields;
  w.controls.back().baselineOfBox = 285;            // the value's, beside it
  w.lineStep = RowPitch(w.controls.back().height);  // a row a step
  w.statusLine = true;
  w.controls.push_back(Make(K::TextBox, names::kTex, 1, u"", c.textLeft, 240, 2415, 285, 1));
  w.controls.back().widthRule = WidthRule::Widens;
  ControlDesign check = Make(K::CheckBox, names::kChk, 1, u"Check1", c.checkLeft, 240, 255, 255, 2);
  check.enabled = false;  // shows the designation flag; only the definition file sets it
  check.widthRule = WidthRule::Follows;
  w.controls.push_back(check);
  ControlDesign line1 = Make(K::Line, "Line1", 0, u"", 0, 0, 6600, 0, -1);
  line1.lineColour = LineColour::WindowText;
  ControlDesign line2 = Make(K::Line, "Line2", 0, u"", 0, 15, 6600, 0, -1);
  line2.lineColour = LineColour::WindowBackground;
  line1.widthRule = line2.widthRule = WidthRule::Spans;
  w.controls.push_back(line1);
  w.controls.push_back(line2);
  return w;
}

struct BuiltList {
  WindowDesign design;
  ListWindowInfo info;
  explicit BuiltList(const ListColumns& c)
      : design(MakeList(c)), info{c.group,      design,        c.captions,
                                  c.openButton, c.backCommand, c.addsParameters} {}
  BuiltList(const BuiltList&) = delete;
};

}  // namespace

const WindowDesign& MainDesign() {
  static const WindowDesign kDesign = [] {
    WindowDesign w;
    w.name = "FMain";
    w.caption = u"Hauptmenü";
    w.left = 7725;
    w.top = 1785;
    w.insideIsPlaced = true;  // as the list windows: a frame of any size leaves the inside there
    w.clientWidth = 5565;
    w.clientHeight = 5400;
    using K = ControlKind;
    // "&" marks a button's access key (Alt and the letter), as in a menu.
    w.controls = {
        Make(K::Label, names::kLabel1, 0, u"Formatparameter:", 600, 360, 4455, 495, 0),
        Make(K::Button, names::kHauptparameter, 0, u"&Hauptparameter eingeben / aendern", 600, 840,
             4455, 1095, 1),
        Make(K::Button, names::kZusatzparameter, 0, u"&Zusatzparameter eingeben / aendern", 600,
             2160, 4455, 855, 2),
        Make(K::Button, names::kCSpezial, 0, u"&Spezifische Parameter eingeben / aendern", 600,
             3240, 4455, 495, 5),
        Make(K::Button, names::kAbbruch, 0, u"&ABBRUCH", 600, 4080, 1695, 855, 4),
        Make(K::Button, names::kSetzen, 0, u"&PARAMETER SETZEN", 2640, 4080, 2415, 855, 3),
    };
    // What support asks first, without a menu to show it in: the design has none.
    w.keys = {{Key::F1, names::kInfo}};
    return w;
  }();
  return kDesign;
}

const ListWindowInfo& ListWindowOf(data::ParamGroup group) {
  static const BuiltList kBuilt[] = {BuiltList(kLists[0]), BuiltList(kLists[1]),
                                     BuiltList(kLists[2])};
  const int i = static_cast<int>(group) - 1;
  assert(i >= 0 && i < 3 && kLists[i].group == group);
  return kBuilt[i].info;
}

ShownAs ShownAsOf(const data::ParamTables& tables, const data::ParamRecord& entry) {
  ShownAs shown{ListWindowOf(entry.group).design.caption, {}};
  if (entry.group == data::ParamGroup::Special)
    shown.caption = text::Decode(entry.name);
  else
    shown.caption = text::Decode(tables.Definitions(entry.group)[entry.number - 1].caption);
  return shown;
}

}  // namespace paramkey::ui
