// The backend's two dialogs, each built in memory as a dialog template (no resource script
// needed for them): the input box and the question before writing.
#pragma once

#include "ui/win32/windows_api.h"

#include <string>
#include <vector>

#include "ui/toolkit/toolkit.h"

namespace paramkey::ui::win32 {

// Modal: prompt, title, an edit field with the default text, OK and Cancel, as tall as the
// prompt needs and centred on its owner. The edited text on OK, an empty text on Cancel or
// close.
std::u16string RunInputBox(HWND owner, const std::u16string& prompt, const std::u16string& title,
                           const std::u16string& defaultText);

// Modal: the question before writing (Toolkit::AskBeforeWriting), a dialog of its own with
// the entries in a list box.
QuestionAnswer RunQuestion(HWND owner, const std::u16string& title, const std::u16string& prompt,
                           const std::vector<QuestionEntry>& entries);

}  // namespace paramkey::ui::win32
