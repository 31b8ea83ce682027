// What each code means for a reader of a code-scanning page: what is wrong, and how to mend
// it, in German like every message. The SARIF output gives it as the rule's full description
// and help; the README's table of codes says the same in its own words.
#pragma once

#include <array>
#include <cstddef>

#include "check/codes.h"

namespace paramkey::check {

// One row of the help table: a code and its two texts. The texts are bare pointers to string
// literals, so a row owns nothing, can be copied freely and can be built at compile time, which
// the order check below depends on. Both texts are general to the code: they name no file, line or
// parameter of a particular finding, and where a reader needs such a detail they point to the
// finding's own message ("der Befund nennt den Grund"). A new field here has to be filled in every
// row of the table, or it is zero there.
struct CodeHelp {
  // Repeats what the row's position already says. A lookup never searches by this field; it is
  // there so that InOrder can compare it with the index, and so that a person editing the table
  // sees which code a text belongs to.
  Code code;
  // Comes before `mend` wherever both are shown, because some of the advice leans on it: the row
  // for UnknownRuleKind lists the allowed kinds here, and its `mend` only says "wie oben
  // aufgeführt". Limits such as 32767 rows or 31 characters, and code numbers such as PK104, are
  // written out as plain text, so a change to one of them has to be carried over by hand.
  const char* what;  // what is wrong, and what start-up or the CAD system does with it
  // Filled even where the reader has nothing to do: such rows say "Nichts zu tun" instead of
  // leaving the text empty. A new row needs this text too, since InOrder looks at `code` alone and
  // a row that leaves it out would compile with a null pointer here.
  const char* mend;  // how to mend it
};

// Indexed by the enum's value, so a row's place matters as much as its content: TooFewBars is 0,
// BlankLine 1, TooManyRows 2. The length comes from kCodes, so one row too many does not compile,
// and a row left out at the end is filled with zeros, which InOrder then rejects. NotInCodePage
// keeps its row although it is no longer reported, because dropping the row alone would move Utf16
// from 9 to 8 and all later rows with it. Adjacent literals are joined without a space, so each
// piece carries its own. The garbled word in the row for LooksLikeUtf8 is intended: it shows what
// the reader would see.
inline constexpr std::array<CodeHelp, kCodes.size()> kCodeHelp{{
    {Code::TooFewBars,
     "Eine Zeile hat weniger als vier Trennstriche „|“; der Start bricht an ihr ab.",
     "Ergänzen Sie die fehlenden Felder, so dass die Zeile "
     "Name|Beschriftung|Typ|Vorgabe|Kennzeichen lautet; Tabulatoren ersetzen keinen "
     "Trennstrich."},
    {Code::BlankLine,
     "Eine Zeile aus Leerzeichen steht, wo ein Abschnitt enden soll; der Start bricht an ihr ab.",
     "Machen Sie die Zeile ganz leer, oder entfernen Sie sie."},
    {Code::TooManyRows,
     "Ein Abschnitt, die Parameterliste oder beide Dateien zusammen haben mehr als 32767 Zeilen; "
     "der Start bricht ab.",
     "Kürzen Sie die Definitionsdatei oder die Parameterliste auf höchstens 32767 Parameter."},
    {Code::EmptyName, "Ein Parameter hat keinen Namen; das Schreiben der Mapkey-Datei bricht ab.",
     "Tragen Sie den Namen im ersten Feld ein, oder entfernen Sie die Zeile."},
    {Code::Semicolon,
     "Ein Name, Typ, Vorgabewert oder Wert der Liste enthält „;“; das CAD-System liest es als "
     "Feldende und führte den Rest als Befehl aus, darum schreibt paramkey nicht.",
     "Entfernen Sie das Semikolon aus dem Feld."},
    {Code::ControlCharacter,
     "Ein Name, Typ, Vorgabewert oder Wert der Liste enthält ein Steuerzeichen (C0, DEL oder "
     "C1) oder einen Zeilenumbruch; paramkey schreibt ihn nicht.",
     "Entfernen Sie das Steuerzeichen; der Befund nennt es als [U+…]."},
    {Code::LeadingHash,
     "Ein Name, Vorgabewert oder Wert der Liste beginnt mit „#“, auch nach Leerzeichen; das "
     "CAD-System führte das Feld als Menübefehl aus, darum schreibt paramkey nicht.",
     "Entfernen Sie das „#“ am Anfang des Felds."},
    {Code::UnknownType,
     "Der Typ ist keiner von STRING, INTEGER, REAL NUMBER und YES NO; das CAD-System führte ihn "
     "als Menübefehl aus, darum schreibt paramkey nicht.",
     "Tragen Sie einen dieser vier Typen ein."},
    {Code::NotInCodePage,
     "Ein Zeichen, das die Codepage nicht zurückschreiben kann. Wird nicht mehr gemeldet: jedes "
     "gelesene Byte wird unverändert geschrieben.",
     "Nichts zu tun."},
    {Code::Utf16,
     "Die Datei ist als UTF-16 („Unicode“) gespeichert; der Start liest nichts von ihr und "
     "bricht ab.",
     "Speichern Sie die Datei im Editor mit der Codierung „ANSI“ (Windows-1252)."},
    {Code::DefaultNotOfType,
     "Die Vorgabe passt nicht zum Typ: INTEGER verlangt eine ganze Zahl, REAL NUMBER eine Zahl "
     "mit Punkt, YES NO genau YES oder NO. Das CAD-System nimmt den Wert nicht an.",
     "Schreiben Sie die Vorgabe so, wie der Typ sie verlangt, oder lassen Sie sie leer."},
    {Code::NameTooLong, "Der Name ist länger als 31 Zeichen; das CAD-System nimmt ihn nicht an.",
     "Kürzen Sie den Namen auf höchstens 31 Zeichen."},
    {Code::CharacterInName,
     "Der Name enthält ein anderes Zeichen als A bis Z, a bis z, Ziffern und „_“; das "
     "CAD-System nimmt ihn nicht an.",
     "Ersetzen Sie das Zeichen, etwa „-“ durch „_“ oder „Ö“ durch „OE“."},
    {Code::NameWithoutLeadingLetter,
     "Der Name beginnt nicht mit einem Buchstaben; das CAD-System nimmt ihn nicht an.",
     "Lassen Sie den Namen mit einem Buchstaben beginnen."},
    {Code::NameTwiceInSection,
     "Ein Name steht zweimal in einem Abschnitt; paramkey zeigt ihn einmal, die spätere Zeile "
     "fügt nichts hinzu.",
     "Entfernen Sie die spätere Zeile, oder führen Sie beide zu einer zusammen."},
    {Code::NamesDifferInCaseOnly,
     "Zwei Namen unterscheiden sich nur in der Schreibweise; das CAD-System hält sie für einen.",
     "Geben Sie beiden dieselbe Schreibweise, oder benennen Sie einen um."},
    {Code::BlankAroundField, "Ein Name oder Typ hat ein Leerzeichen am Anfang oder Ende.",
     "Entfernen Sie die Leerzeichen am Rand des Felds."},
    {Code::FlagNotExactlyJ,
     "Das Kennzeichen sieht gemeint aus, ist aber nicht genau „J“; der Parameter wird nicht "
     "bezeichnet.",
     "Schreiben Sie „J“, wenn er bezeichnet werden soll; sonst lassen Sie das Feld leer."},
    {Code::ControlCharacterInCaption,
     "Die Beschriftung enthält ein Steuerzeichen; es entstellt die Beschriftung im Fenster.",
     "Entfernen Sie das Steuerzeichen aus der Beschriftung."},
    {Code::RefusedDefaultGivenByListing,
     "Eine Vorgabe, die paramkey nicht schreibt (PK104 bis PK107), bei einem Parameter, dessen "
     "Wert die Parameterliste gibt: dieses Modell wird geschrieben, eines ohne den Parameter "
     "nicht.",
     "Berichtigen Sie die Vorgabe wie beim genannten Fehler."},
    {Code::LooksLikeUtf8,
     "Die Datei ist als UTF-8 gespeichert; jeder Konstrukteur sähe „GrÃ¶ÃŸe“ statt „Größe“.",
     "Speichern Sie die Datei mit der Codierung „ANSI“ (Windows-1252)."},
    {Code::HeaderLikeDefinition,
     "Zeile 1 ist die Überschrift und wird nie gelesen, sieht aber wie eine Definition aus; "
     "dieser Parameter fehlt.",
     "Setzen Sie die Überschrift Parameter|Beschriftung|Typ|Vorgabe|Bezeichnen in Zeile 1 und "
     "die Definition darunter."},
    {Code::MixedLineEnds,
     "Eine Datei mit Zeilenenden nur aus CR enthält auch ein LF; sie wird mit LF gelesen, und "
     "die Zeilen mit CR laufen zusammen.",
     "Speichern Sie die Datei mit einheitlichen Zeilenenden (CR LF)."},
    {Code::NameInBothSections,
     "Ein Name steht unter den Haupt- und unter den Zusatzparametern; er wird einmal als "
     "Hauptparameter gezeigt.",
     "Entfernen Sie die Zeile unter den Zusatzparametern, wenn sie nichts Eigenes soll."},
    {Code::UnreadLines, "Zeilen nach der zweiten leeren Zeile, die nie gelesen werden.",
     "Entfernen Sie sie, oder setzen Sie die Regeln nach der Zeile [Regeln]."},
    {Code::SkippedListingLine, "Eine Zeile der Parameterliste, die der Start übergeht.",
     "Prüfen Sie, wie das CAD-Makro die Parameterliste schreibt; der Befund nennt den Grund."},
    {Code::EmptyListedValue, "Eine Zeile der Parameterliste wird mit leerem Wert übernommen.",
     "Nichts zu tun, wenn der Wert leer sein soll."},
    {Code::ListedTypeDiffers, "Der Typ in der Parameterliste weicht vom Typ der Definition ab.",
     "Gleichen Sie den Typ der Definition dem Modell an, oder das Modell der Definition."},
    {Code::ListedNameDiffersInCaseOnly,
     "Ein Name der Parameterliste unterscheidet sich von einer Definition nur in der "
     "Schreibweise; er wird Spezialparameter, und die Definition bekommt ihre Vorgabe.",
     "Geben Sie der Definition die Schreibweise des Modells."},
    {Code::GroupCounts,
     "Wie viele Haupt-, Zusatz- und Spezialparameter der Start zeigt, und ob er abbricht oder "
     "das Schreiben abgelehnt würde.",
     "Nichts zu tun; bei einem Abbruch die Fehler oben berichtigen."},
    {Code::UnknownRuleKind,
     "Die Art einer Regel ist keine von Liste, Vorschlag, Bereich, Muster, Pflicht und Hilfe "
     "(genau so geschrieben), oder der Zeile fehlt ein „|“; der Start lässt sie weg.",
     "Schreiben Sie die Art genau so, wie oben aufgeführt: NAME|Art|…"},
    {Code::RuleFieldCount, "Eine Regel hat die falsche Zahl von Feldern; der Start lässt sie weg.",
     "Bereich braucht zwei Grenzen (eine darf leer sein), Muster und Hilfe einen Text, Pflicht "
     "keinen."},
    {Code::RuleWithoutName, "Eine Regel ohne Namen; der Start lässt sie weg.",
     "Tragen Sie den Namen des Parameters im ersten Feld ein."},
    {Code::RuleWithoutValue,
     "Eine Liste oder ein Vorschlag ohne Wert, oder ein leeres Muster; der Start lässt die Regel "
     "weg.",
     "Tragen Sie die Werte ein (NAME|Liste|Wert1|Wert2), oder entfernen Sie die Zeile."},
    {Code::RuleKindTwice,
     "Eine zweite Regel derselben Art für einen Namen; die erste gilt, der Start lässt diese "
     "weg.",
     "Führen Sie beide Zeilen zu einer zusammen."},
    {Code::RangeOnNonNumber,
     "Ein Bereich für einen Parameter, dessen Typ nicht INTEGER oder REAL NUMBER ist; er wirkt "
     "nie.",
     "Entfernen Sie den Bereich, oder geben Sie dem Parameter einen Zahlentyp."},
    {Code::BoundNotNumber,
     "Eine Grenze eines Bereichs ist keine Zahl, wie das CAD-System sie liest; der Start lässt "
     "die Regel weg.",
     "Schreiben Sie die Grenze als Zahl mit Punkt (etwa 0.5), oder lassen Sie sie leer."},
    {Code::LowerAboveUpper,
     "Die untere Grenze eines Bereichs liegt über der oberen; kein Wert hielte ihn ein, der "
     "Start lässt ihn weg.",
     "Vertauschen Sie die beiden Grenzen."},
    {Code::RuleValueRefused,
     "Ein Wert einer Liste oder eines Vorschlags, den paramkey nicht schreibt („;“, ein „#“ am "
     "Anfang, ein Steuerzeichen), oder ein Muster, dessen Werte es alle ablehnt.",
     "Berichtigen oder entfernen Sie den Wert."},
    {Code::BoundWithComma,
     "Eine Grenze mit Dezimalkomma; paramkey liest sie, das CAD-System schreibt Zahlen aber mit "
     "Punkt.",
     "Schreiben Sie die Grenze mit Punkt."},
    {Code::BlankAroundRuleValue,
     "Ein Wert einer Regel mit Leerzeichen am Rand; ein Wert muss ihm samt Leerzeichen gleichen.",
     "Entfernen Sie die Leerzeichen am Rand des Werts."},
    {Code::DefaultBreaksRule,
     "Eine Vorgabe, die ihre eigene Regel nicht einhält; jeder Konstrukteur sieht sie markiert.",
     "Gleichen Sie die Vorgabe der Regel an, oder die Regel der Vorgabe."},
    {Code::ListedValueBreaksRule,
     "Ein Wert der Parameterliste hält eine Regel nicht ein; paramkey schreibt ihn, wie er ist.",
     "Prüfen Sie den Wert im Modell, oder erweitern Sie die Regel."},
    {Code::RuleForUnknownName,
     "Eine Regel für einen Namen, den keine Definition hat; sie wirkt nur auf einen "
     "Spezialparameter dieses Namens. Unterscheidet sich eine Definition nur in Leerzeichen "
     "oder Schreibweise, nennt der Befund sie.",
     "Schreiben Sie den Namen in der Regel genau wie in der Definition."},
    {Code::ConditionWrong,
     "Eine Bedingung ist falsch geschrieben: nach der Art darf nur „wenn NAME=Wert“ oder „wenn "
     "NAME<>Wert“ stehen, mit einem Namen vor dem „=“ oder „<>“; der Start lässt die Regel weg.",
     "Schreiben Sie die Bedingung so, etwa PRUEFER|Pflicht wenn GEPRUEFT=YES."},
    {Code::ConditionForUnknownName,
     "Eine Bedingung nennt einen Parameter, den keine Definition hat; sie gilt nur, wenn ein "
     "Modell einen Spezialparameter dieses Namens mitbringt.",
     "Prüfen Sie die Schreibweise des Namens in der Bedingung gegen die Definitionen."},
    {Code::ConditionValueNotInList,
     "Ein Wert der Bedingung fehlt in der geschlossenen Liste des genannten Parameters; dieser "
     "Teil der Bedingung gilt nie.",
     "Schreiben Sie einen Wert der Liste, oder ergänzen Sie die Liste."},
    {Code::LockedRequiredEmpty,
     "Gesperrt und Pflicht bei einem Parameter mit leerer Vorgabe: der Konstrukteur kann ihn "
     "nie ausfüllen.",
     "Geben Sie eine Vorgabe, oder entfernen Sie eine der beiden Regeln."},
    {Code::RuleValueNotOfType,
     "Ein Wert einer Liste oder eines Vorschlags passt nicht zum Typ des Parameters (etwa "
     "7,85 bei REAL NUMBER, JA bei YES NO); wählt ein Konstrukteur ihn, nimmt das CAD-System "
     "ihn nicht an, und eine richtige Vorgabe hält die Liste nicht ein.",
     "Schreiben Sie den Wert so, wie der Typ ihn verlangt (7.85; YES oder NO)."},
    {Code::TemplateInvalid,
     "Eine Vorlage für einen Wert, den der Standort füllt, ist fehlerhaft geschrieben; der Start "
     "lässt die Regel weg.",
     "Berichtigen Sie die Vorlage, wie der Befund es sagt."},
    {Code::FormelCircle,
     "Formeln nennen einander im Kreis; keine lässt sich berechnen.",
     "Lösen Sie den Kreis, indem eine Formel einen Wert ohne Formel nennt."},
    {Code::NumberWithoutHash,
     "Eine Nummer ohne „#“ in ihrer Vorlage; es gibt keine Stelle für die gezogene Zahl.",
     "Setzen Sie „#“ für die Stellen der Zahl in die Vorlage."},
    {Code::CounterUnreadable,
     "Die Zählerdatei einer Nummer lässt sich nicht lesen.",
     "Prüfen Sie Pfad und Rechte der Zählerdatei."},
    {Code::CounterWithoutNumber,
     "Die Zählerdatei einer Nummer enthält keine Zahl.",
     "Tragen Sie die nächste Zahl in die Zählerdatei ein."},
    {Code::NumbersMayCollide,
     "Zwei Nummern ziehen aus einem Zähler und können gleich ausfallen.",
     "Geben Sie jeder Nummer einen eigenen Zähler oder eine eigene Vorlage."},
    {Code::FormelDiffersFromModel,
     "Der Wert einer Formel weicht vom Wert ab, den das Modell gibt.",
     "Nichts zu tun, wenn der Wert des Modells gelten soll."},
    {Code::TemplateNamesUnknown,
     "Eine Vorlage nennt einen Parameter, den keine Definition hat.",
     "Prüfen Sie die Schreibweise des Namens gegen die Definitionen."},
}};

// Finds the help for a code in one step, without a search: the enum's value is the index, so
// Code::TooManyRows, with value 2, gives the third row. This is right only as long as the table is
// in the enum's order, which the static_assert below guarantees for each file that includes this
// header. The reference points into the table itself, which lasts as long as the program, so
// callers may keep it, or the text pointers in it, without copying.
constexpr const CodeHelp& HelpOf(Code code) {
  // The cast is needed because a scoped enum does not convert to an index by itself. operator[]
  // does not check its range, so the value must lie below kCodes.size(). A code cast from some
  // outside number has to be checked before it gets here; in a constant expression the compiler
  // rejects a bad index.
  return kCodeHelp[static_cast<std::size_t>(code)];
}

namespace code_help_detail {
// Tells whether each row stands at the index its own code has. That one comparison also rules out
// duplicates and gaps: a code entered twice can match only one of its two places, and a forgotten
// row makes the next one stand too early. It has to be constexpr, as does the table it reads, or
// the static_assert could not call it. Being constexpr also makes it inline, so the header can be
// included in several source files.
constexpr bool InOrder() {
  // Runs over the array's full length and not just the rows written out. With the last row
  // forgotten, the final element holds code 0 at an index above 0, and the comparison fails there.
  // With BlankLine and TooManyRows swapped, it already fails at index 1, where the code's value is
  // 2.
  for (std::size_t i = 0; i < kCodeHelp.size(); ++i)
    if (static_cast<std::size_t>(kCodeHelp[i].code) != i) return false;
  // Reached only when no row was out of place. The texts have not been looked at, so a text put
  // beside the wrong code passes.
  return true;
}
}  // namespace code_help_detail
// Turns a misplaced row into a build error; without it HelpOf would quietly return the text of a
// neighbouring code. It stands after the table and InOrder because both must be complete before
// they can be evaluated. To add a code, put it in the enum and in kCodes and give it a row here at
// the same position; if only kCodes has grown, the empty last row trips this check. Nothing of it
// remains at run time.
static_assert(code_help_detail::InOrder(), "kCodeHelp holds one row per Code, in the enum's order");

}  // namespace paramkey::check
