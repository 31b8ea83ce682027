/*
 * Builds the refusal text from the byte order and mark that the UTF-16 test reports; both readers
 * call it before they look for line ends.
 */
#include "data/file_encoding.h"

#include "text/encoding.h"

namespace paramkey::data {

std::optional<std::string> Utf16Fault(std::string_view bytes) {
  const auto reading = text::ReadsAsUtf16(bytes);
  if (!reading) return std::nullopt;
  std::string what = "ist in ";
  what += text::Utf16Name(reading->order);
  // The mark is U+FEFF, quoted in file order: little endian stores its low byte first, hence FF
  // FE.
  what += reading->byteOrderMark ? (reading->order == text::Utf16::LittleEndian
                                        ? " mit der Byte-Reihenfolge-Marke FF FE"
                                        : " mit der Byte-Reihenfolge-Marke FE FF")
                                 : " ohne Byte-Reihenfolge-Marke (jedes zweite Byte ist 0)";
  what +=
      " gespeichert, im Editor von Windows „Unicode“ genannt. paramkey liest ein Byte je "
      "Zeichen und liest von dieser Datei nichts. Bitte speichern Sie die Datei als "
      "Windows-1252: im Editor mit „Speichern unter“ und der Codierung „ANSI“.";
  return what;
}

}  // namespace paramkey::data
