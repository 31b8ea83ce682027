// The question dialog's line for an entry (toolkit.h), which every backend shows alike.
#include <algorithm>
#include <string>

#include "ui/toolkit/toolkit.h"

namespace paramkey::ui {

std::u16string QuestionLine(const QuestionEntry& entry) {
  std::u16string reason = entry.reason;
  std::replace(reason.begin(), reason.end(), u'\n', u' ');
  // Piece by piece: GCC 12's release build takes a chain of literal + string for an
  // overlapping copy.
  std::u16string line = entry.list;
  line += u" \u00B7 ";
  line += entry.caption;
  line += u": \u201E";
  line += entry.value;
  line += u"\u201C \u00B7 ";
  line += reason;
  return line;
}

}  // namespace paramkey::ui
