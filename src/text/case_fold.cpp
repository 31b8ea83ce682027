/*
 * Both comparisons map each side through the active page's fold table, so changing the active page
 * changes what counts as equal.
 */
#include "text/case_fold.h"

#include <algorithm>

#include "text/code_page.h"

namespace paramkey::text {

unsigned char FoldByte(unsigned char byte) {
  return ActiveCodePage().Fold(byte);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;  // most comparisons end here, before the page
  const CodePage& page = ActiveCodePage();
  return std::equal(a.begin(), a.end(), b.begin(), [&page](char x, char y) {
    return page.Fold(static_cast<unsigned char>(x)) == page.Fold(static_cast<unsigned char>(y));
  });
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  const CodePage& page = ActiveCodePage();
  // An empty part needs its own answer: in an empty text std::search returns begin, which is also
  // end, and that would read as not found.
  return part.empty() ||
         std::search(text.begin(), text.end(), part.begin(), part.end(), [&page](char x, char y) {
           return page.Fold(static_cast<unsigned char>(x)) ==
                  page.Fold(static_cast<unsigned char>(y));
         }) != text.end();
}

}  // namespace paramkey::text
