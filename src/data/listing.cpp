#include "data/listing.h"

#include <algorithm>

#include "data/reader_events.h"
#include "error/user_error.h"
#include "platform/files.h"
#include "text/line_ends.h"

namespace paramkey::data {
namespace fs = std::filesystem;

namespace {

// The reader's states, byte by byte.
enum class ListingState {
  WaitForDash,  // preamble, before the first dash of the file
  InDashLine,
  SkipLine,  // the line after the dash line; the rest of a line after its value
  InName,
  BeforeType,
  InType,
  BeforeValue,
  InValue,
};

constexpr unsigned char kBlank = ' ', kDash = '-', kLf = '\n', kCr = '\r', kQuote = '"';

constexpr size_t kNone = std::string_view::npos;

class ListingReader {
 public:
  ListingReader(ParamTables& tables, std::string_view bytes, const fs::path& file,
                ReaderEvents* events)
      : tables_(tables), bytes_(bytes), file_(file), events_(events) {}

  void Run() {
    const bool crLineEnds = text::HasCrLineEnds(bytes_);
    for (pos_ = 0; pos_ < bytes_.size(); ++pos_) {
      const auto b = static_cast<unsigned char>(bytes_[pos_]);
      Step(b);
      if (crLineEnds && b == kCr) Step(kLf);
      if (b == kLf || (crLineEnds && b == kCr)) {
        ++line_;
        lineStart_ = pos_ + 1;
      }
    }
    // The file's end ends the line: a value cut off by it still counts, or a parameter on
    // the last line would be lost and completion would put the default in its place.
    if (state_ == ListingState::InType || state_ == ListingState::BeforeValue)
      EndLineWithEntry(kLf);
    else if (state_ == ListingState::InValue)
      AddEntry();
  }

 private:
  using S = ListingState;

  // Names and values are taken whole when they end, from where they began: no text grows
  // byte by byte, so a huge line costs its size once.
  std::string_view Taken(size_t from) const { return bytes_.substr(from, pos_ - from); }

  void Step(unsigned char b) {
    switch (state_) {
      case S::WaitForDash:
        if (b == kDash) state_ = S::InDashLine;
        break;
      case S::InDashLine:
        if (b == kLf) state_ = S::SkipLine;
        break;
      case S::SkipLine:
        if (b == kLf) state_ = S::InName;
        break;
      case S::InName:
        if (b == kBlank) {
          if (nameStart_ != kNone) {
            name_ = Taken(nameStart_);
            nameStart_ = kNone;
            state_ = S::BeforeType;
          }
        } else if (b == kLf) {
          if (events_ && nameStart_ != kNone) {
            const std::string_view line = Taken(nameStart_);
            if (IsWord(line)) events_->OnSkippedLine(line_, SkippedLine::NoBlankAfterName, line);
          }
          nameStart_ = kNone;
        } else if (nameStart_ == kNone) {
          nameStart_ = pos_;
        }
        break;
      case S::BeforeType:
        // A line end before the type word: the line names no parameter.
        if (b == kCr || b == kLf) {
          if (events_) events_->OnSkippedLine(line_, SkippedLine::NoType, name_);
          DropLine(b);
        } else if (b != kBlank) {
          StartType();
        }
        break;
      case S::InType:
        if (b == kBlank)
          state_ = S::BeforeValue;
        else if (b == kCr || b == kLf)
          EndLineWithEntry(b);
        else
          typeEnd_ = pos_ + 1;
        break;
      case S::BeforeValue:
        if (b == kBlank) break;
        if (b == kCr || b == kLf)
          EndLineWithEntry(b);
        else if (TakeSecondTypeWord())
          break;
        else {
          quoted_ = b == kQuote;
          valueStart_ = quoted_ ? pos_ + 1 : pos_;
          state_ = S::InValue;
        }
        break;
      case S::InValue:
        if (b == kQuote || b == kCr) {
          if (events_ && quoted_ && pos_ == valueStart_)  // at the opening quote
            events_->OnEmptyValue(line_, Column() - 1, EmptyValue::Quoted, name_);
          AddEntry();
          state_ = S::SkipLine;
        } else if (b == kLf) {
          AddEntry();
          state_ = S::InName;
        }
        break;
    }
  }

  int Column() const { return static_cast<int>(pos_ - lineStart_) + 1; }

  // A line without a blank after its first word; the CR of its line end, the empty line
  // and the table's dashed rule are the layout's own and no word.
  static bool IsWord(std::string_view name) {
    return name.find_first_not_of("-\r") != std::string_view::npos;
  }

  void StartType() {
    typeColumn_ = Column();
    typeStart_ = pos_;
    typeEnd_ = pos_ + 1;
    secondTypeWord_ = false;
    state_ = S::InType;
  }

  // The CAD system's types REAL NUMBER and YES NO are two words; the second belongs to the
  // type, not to the value. It counts only as a whole word, ended by a blank or line end.
  bool TakeSecondTypeWord() {
    if (secondTypeWord_) return false;
    const std::string_view type = bytes_.substr(typeStart_, typeEnd_ - typeStart_);
    std::string_view second;
    if (type == "REAL")
      second = "NUMBER";
    else if (type == "YES")
      second = "NO";
    else
      return false;
    if (bytes_.substr(pos_, second.size()) != second) return false;
    const size_t after = pos_ + second.size();
    if (after < bytes_.size() && bytes_[after] != ' ' && bytes_[after] != '\r' &&
        bytes_[after] != '\n')
      return false;
    secondTypeWord_ = true;
    secondWord_ = second;
    pos_ = after - 1;  // the loop steps onto the byte after the word, still BeforeValue
    return true;
  }

  // After CR the rest of the line (its LF) is read over; after LF the next line begins.
  void DropLine(unsigned char b) {
    name_ = {};
    state_ = b == kCr ? S::SkipLine : S::InName;
  }

  void EndLineWithEntry(unsigned char b) {
    if (events_) events_->OnEmptyValue(line_, Column(), EmptyValue::NoValue, name_);
    AddEntry();
    state_ = b == kCr ? S::SkipLine : S::InName;
  }

  void AddEntry() {
    if (!tables_.Full()) {
      std::string_view value;
      if (state_ == S::InValue) value = Taken(valueStart_);
      const int row = tables_.AppendListed(name_, value);
      if (events_) events_->OnListed(row, line_, typeColumn_, TypeWord());
    } else if (!full_) {
      // Start-up stops here; the check is told once and reads on.
      const std::string what = "Die Liste nennt hier mehr als " + std::to_string(kMaxRows) +
                               " Parameter; mehr kann das Programm nicht verarbeiten.";
      if (!events_ || !events_->OnFault(ReadFault::TooManyRows, line_, 1, what))
        throw error::AtLine("Parameterliste", file_, line_, what);
      full_ = true;
    }
    quoted_ = false;
    name_ = {};
  }

  // The type word as the check compares it: a two-word type with one blank.
  std::string TypeWord() const {
    std::string type(bytes_.substr(typeStart_, typeEnd_ - typeStart_));
    if (secondTypeWord_) {
      type += ' ';
      type += secondWord_;
    }
    return type;
  }

  ParamTables& tables_;
  std::string_view bytes_;
  const fs::path& file_;
  ReaderEvents* events_;
  size_t pos_ = 0;
  size_t lineStart_ = 0;  // where the line of pos_ begins
  int line_ = 1;
  int typeColumn_ = 0;
  bool quoted_ = false;  // the value began with a double quote
  bool full_ = false;
  S state_ = S::WaitForDash;
  std::string_view name_;     // in the file's bytes
  size_t nameStart_ = kNone;  // where the name being read began
  size_t valueStart_ = 0;     // in InValue: where the value began
  // The type word, only compared with the two-word types, never stored.
  size_t typeStart_ = 0, typeEnd_ = 0;
  bool secondTypeWord_ = false;
  std::string_view secondWord_;
};

}  // namespace

void ReadListingBytes(ParamTables& tables, std::string_view bytes, const fs::path& file,
                      ReaderEvents* events) {
  // Names and values view the bytes, so the tables keep them.
  if (!tables.Holds(bytes)) bytes = tables.AdoptBytes(std::string(bytes));
  // A parameter a line at most, then the defined ones that completion adds.
  const char lineEnd = text::HasCrLineEnds(bytes) ? '\r' : '\n';
  const auto lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), lineEnd)) + 1;
  tables.ReserveEntries(static_cast<int>(std::min<size_t>(lines, kMaxRows)) + tables.MainCount() +
                        tables.AdditionalCount());
  ListingReader(tables, bytes, file, events).Run();
}

void ReadListing(ParamTables& tables, const fs::path& listingFile) {
  ReadListingBytes(tables, tables.AdoptBytes(platform::ReadOrCreateEmpty(listingFile)),
                   listingFile);
}

}  // namespace paramkey::data
