#include "data/listing.h"

#include <algorithm>
#include <cstring>

#include "data/file_encoding.h"
#include "data/reader_events.h"
#include "error/user_error.h"
#include "platform/files.h"
#include "text/byte_scan.h"
#include "text/line_ends.h"

namespace paramkey::data {
namespace fs = std::filesystem;

namespace {

constexpr char kBlank = ' ', kDash = '-', kCr = '\r', kQuote = '"';

// The reader goes a line at a time, each found with one search for its line end, and within
// a line from field to field by searches for the bytes that end them. What the CAD layout
// gives (the rules it follows):
//  - the table starts two lines after the line that holds the file's first dash; before it
//    nothing is read;
//  - a line is: blanks, the name (up to the next blank), blanks, the type word (up to a
//    blank or CR), blanks, an optional second type word (NUMBER after REAL, NO after YES),
//    blanks, the value: up to a double quote, CR or the line's end, or, when it begins with a
//    quote, from the byte after it;
//  - a CR where the type or the value is expected ends the line's entry, and the rest of
//    that line is read over; in a name a CR is a byte like any other;
//  - a file without LF but with CR has CR line ends, and there CR is only the line end.
// The file's end ends the last line: an entry cut off by it still counts, or a parameter on
// the last line would be lost and completion would put the default in its place; a line cut
// off before its type names no parameter, and the check hears nothing of it.
class ListingReader {
 public:
  ListingReader(ParamTables& tables, std::string_view bytes, const fs::path& file,
                ReaderEvents* events)
      : tables_(tables),
        bytes_(bytes),
        file_(file),
        events_(events),
        lineEnd_(text::HasCrLineEnds(bytes) ? kCr : '\n') {}

  void Run() {
    size_t begin = TableStart();
    while (begin < bytes_.size()) {
      const size_t end = Find(lineEnd_, begin, bytes_.size());
      ReadLine(begin, end);
      if (end == bytes_.size()) break;
      ++line_;
      begin = end + 1;
    }
  }

 private:
  // The first byte at or after `from` and before `to` that is `c`, else `to`.
  size_t Find(char c, size_t from, size_t to) const {
    const void* at = std::memchr(bytes_.data() + from, c, to - from);
    return at ? static_cast<size_t>(static_cast<const char*>(at) - bytes_.data()) : to;
  }
  // The same for either of two bytes.
  size_t FindEither(char a, char b, size_t from, size_t to) const {
    return text::FindEither(bytes_, from, to, a, b);
  }
  // The CAD layout pads its columns with blanks.
  size_t SkipBlanks(size_t from, size_t to) const {
    return text::SkipByte(bytes_, from, to, kBlank);
  }

  // Past the preamble, the line with the first dash and the one after it (the head of the
  // table); line_ counts the lines passed.
  size_t TableStart() {
    size_t at = Find(kDash, 0, bytes_.size());
    if (at == bytes_.size()) return at;
    line_ += static_cast<int>(
        std::count(bytes_.begin(), bytes_.begin() + static_cast<long>(at), lineEnd_));
    for (int skipped = 0; skipped < 2; ++skipped) {
      at = Find(lineEnd_, at, bytes_.size());
      if (at == bytes_.size()) return at;
      ++line_;
      ++at;
    }
    return at;
  }

  int Column(size_t pos) const { return static_cast<int>(pos - lineStart_) + 1; }

  // The line from `begin` to its line end at `end` (the file's size for the last line).
  void ReadLine(size_t begin, size_t end) {
    lineStart_ = begin;
    const bool ended = end < bytes_.size();  // by a line end, not by the file's end
    const size_t nameStart = SkipBlanks(begin, end);
    if (nameStart == end) return;
    const size_t nameEnd = Find(kBlank, nameStart, end);
    if (nameEnd == end) {
      // One word (or words joined by tabs); the CR of its line end, the empty line and the
      // table's dashed rule are the layout's own and no word.
      const std::string_view word = bytes_.substr(nameStart, end - nameStart);
      if (events_ && ended && word.find_first_not_of("-\r") != std::string_view::npos)
        events_->OnSkippedLine(line_, SkippedLine::NoBlankAfterName, word);
      return;
    }
    name_ = bytes_.substr(nameStart, nameEnd - nameStart);
    nameColumn_ = Column(nameStart);

    const size_t typeStart = SkipBlanks(nameEnd + 1, end);
    if ((typeStart == end && ended) || (typeStart < end && bytes_[typeStart] == kCr)) {
      if (events_) events_->OnSkippedLine(line_, SkippedLine::NoType, name_);
      return;
    }
    if (typeStart == end) return;  // the file ends before the type: no parameter
    typeColumn_ = Column(typeStart);
    const size_t typeEnd = FindEither(kBlank, kCr, typeStart, end);
    type_ = bytes_.substr(typeStart, typeEnd - typeStart);
    secondWord_ = {};
    if (typeEnd == end || bytes_[typeEnd] == kCr) return EndLineWithEntry(typeEnd);

    size_t at = SkipBlanks(typeEnd + 1, end);
    if (at < end && bytes_[at] != kCr && TakeSecondTypeWord(at, end))
      at = SkipBlanks(at + secondWord_.size(), end);
    if (at == end || bytes_[at] == kCr) return EndLineWithEntry(at);

    const bool quoted = bytes_[at] == kQuote;
    const size_t valueStart = quoted ? at + 1 : at;
    const size_t valueEnd = FindEither(kQuote, kCr, valueStart, end);
    valueColumn_ = Column(valueStart);
    // An empty quoted value, closed by a quote or a CR (also a CR line end).
    if (events_ && quoted && valueEnd == valueStart &&
        (valueEnd < end || (ended && lineEnd_ == kCr)))
      events_->OnEmptyValue(line_, Column(valueEnd) - 1, EmptyValue::Quoted, name_);
    AddEntry(bytes_.substr(valueStart, valueEnd - valueStart));
  }

  // The CAD system's types REAL NUMBER and YES NO are two words; the second belongs to the
  // type, not to the value. It counts only as a whole word, ended by a blank, CR or the
  // line's end.
  bool TakeSecondTypeWord(size_t at, size_t end) {
    std::string_view second;
    if (type_ == "REAL")
      second = "NUMBER";
    else if (type_ == "YES")
      second = "NO";
    else
      return false;
    if (bytes_.substr(at, std::min(second.size(), end - at)) != second) return false;
    const size_t after = at + second.size();
    if (after < end && bytes_[after] != kBlank && bytes_[after] != kCr) return false;
    secondWord_ = second;
    return true;
  }

  // The line ends (at `at`: its line end, a CR or the file's end) after the type.
  void EndLineWithEntry(size_t at) {
    valueColumn_ = Column(at);
    if (events_) events_->OnEmptyValue(line_, Column(at), EmptyValue::NoValue, name_);
    AddEntry({});
  }

  void AddEntry(std::string_view value) {
    if (!tables_.Full()) {
      const int row = tables_.AppendListed(name_, value, line_);
      if (events_) {
        events_->OnListed(row, {line_, nameColumn_, typeColumn_, valueColumn_, TypeWord()});
      }
    } else if (!full_) {
      // Start-up stops here; the check is told once and reads on.
      const std::string what = "Die Liste nennt hier mehr als " + std::to_string(kMaxRows) +
                               " Parameter; mehr kann das Programm nicht verarbeiten.";
      if (!events_ || !events_->OnFault(ReadFault::TooManyRows, line_, 1, what))
        throw error::AtLine("Parameterliste", file_, line_, what);
      full_ = true;
    }
  }

  // The type word as the check compares it: a two-word type with one blank, whatever
  // blanks the line has between its words.
  std::string_view TypeWord() const {
    if (secondWord_.empty()) return type_;
    return type_ == "REAL" ? std::string_view("REAL NUMBER") : std::string_view("YES NO");
  }

  ParamTables& tables_;
  std::string_view bytes_;
  const fs::path& file_;
  ReaderEvents* events_;
  const char lineEnd_;
  size_t lineStart_ = 0;  // where the line being read begins
  int line_ = 1;
  int nameColumn_ = 0, typeColumn_ = 0, valueColumn_ = 0;
  bool full_ = false;
  // The line's name and type word, in the file's bytes.
  std::string_view name_, type_;
  std::string_view secondWord_;  // NUMBER or NO when the type has it
};

}  // namespace

void ReadListingBytes(ParamTables& tables, std::string_view bytes, const fs::path& file,
                      ReaderEvents* events) {
  if (const auto utf16 = Utf16Fault(bytes)) {
    if (events && events->OnFault(ReadFault::Utf16, 0, 0, *utf16)) return;
    throw error::AboutFile("Die Parameterliste", file, *utf16);
  }
  // Names and values view the bytes, so the tables keep them.
  if (!tables.Holds(bytes)) bytes = tables.AdoptBytes(std::string(bytes));
  // A parameter a line at most, and a line that names one holds at least a name, a blank and
  // a type ("A B" and its end), then the defined ones that completion adds. Room that stays
  // unused is never touched, so it costs no memory; counting the lines would cost a pass.
  const size_t mostListed = std::min<size_t>(bytes.size() / 4 + 1, kMaxRows);
  tables.ReserveEntries(static_cast<int>(mostListed) + tables.MainCount() +
                        tables.AdditionalCount());
  ListingReader(tables, bytes, file, events).Run();
}

void ReadListing(ParamTables& tables, const fs::path& listingFile) {
  ReadListingBytes(tables, tables.AdoptBytes(platform::ReadOrCreateEmpty(listingFile)),
                   listingFile);
}

}  // namespace paramkey::data
