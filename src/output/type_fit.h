// Whether a value fits its parameter's type as the CAD system takes it: the one rule that
// the list windows mark by, the check warns by (PK201, PK519) and the site's rules are read
// with. A value that does not fit is still written: the CAD system refuses it on playback.
#pragma once

#include <string_view>

namespace paramkey::output {

enum class TypeFit {
  Fits,
  NotWhole,      // INTEGER wants a whole number: 12, -3
  NotReal,       // REAL NUMBER wants a number with a point: 12.5, .5, 1.5e3
  DecimalComma,  // a number but for its decimal comma (12,5), for INTEGER or REAL NUMBER
  NotYesNo,      // YES NO wants exactly YES or NO, in capitals
};

// How `value` fits `type`. The type is compared as the writer takes it (case and blanks
// around it ignored); the value as it is written, blanks included (" 12" is no whole number
// to the CAD system). An empty value fits every type: the parameter is created without one.
// STRING and an unknown type take anything.
TypeFit FitOfType(std::string_view type, std::string_view value);

// What the type wants, in German, for a message: "eine ganze Zahl", "eine Zahl mit Punkt als
// Dezimalzeichen", "YES oder NO" (in capitals); empty for Fits.
const char* Wanted(TypeFit fit, std::string_view type);

}  // namespace paramkey::output
