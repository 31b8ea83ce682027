// How a window asks for another one without holding it: WindowsApp answers.
#pragma once

#include "data/param_tables.h"

namespace paramkey::ui {

class Navigator {
 public:
  virtual ~Navigator() = default;
  // Shows the list window of `group` (loading it on its first showing).
  virtual void ShowList(data::ParamGroup group) = 0;
  // The same, with the focus in the row of `number` (a definition row or special number).
  virtual void ShowListAt(data::ParamGroup group, int number) = 0;
  virtual void ShowMain() = 0;
};

}  // namespace paramkey::ui
