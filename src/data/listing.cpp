#include "data/listing.h"

#include "error/user_error.h"
#include "platform/files.h"
#include "text/code_page.h"
#include "text/line_ends.h"

namespace paramkey {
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
  ListingReader(ParamTables& tables, std::string_view bytes, const fs::path& file)
      : tables_(tables), bytes_(bytes), file_(file), page_(text::ActiveCodePage()) {}

  void Run() {
    const bool crLineEnds = text::HasCrLineEnds(bytes_);
    for (pos_ = 0; pos_ < bytes_.size(); ++pos_) {
      const auto b = static_cast<unsigned char>(bytes_[pos_]);
      Step(b);
      if (crLineEnds && b == kCr) Step(kLf);
    }
    // The file's end ends the line: a value cut off by it still counts, or a parameter on
    // the last line would be lost and completion would put the default in its place.
    if (state_ == ListingState::InType || state_ == ListingState::BeforeValue ||
        state_ == ListingState::InValue)
      AddEntry();
  }

 private:
  using S = ListingState;

  // Names and values are decoded whole when they end, from where they began: no text grows
  // byte by byte, so a huge line costs its decoded size once.
  std::u16string Decoded(size_t from) const {
    return page_.Decode(bytes_.substr(from, pos_ - from));
  }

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
            name_ = Decoded(nameStart_);
            nameStart_ = kNone;
            state_ = S::BeforeType;
          }
        } else if (b == kLf) {
          nameStart_ = kNone;
        } else if (nameStart_ == kNone) {
          nameStart_ = pos_;
        }
        break;
      case S::BeforeType:
        // A line end before the type word: the line names no parameter.
        if (b == kCr || b == kLf)
          DropLine(b);
        else if (b != kBlank)
          StartType();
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
          valueStart_ = b == kQuote ? pos_ + 1 : pos_;
          state_ = S::InValue;
        }
        break;
      case S::InValue:
        if (b == kQuote || b == kCr) {
          AddEntry();
          state_ = S::SkipLine;
        } else if (b == kLf) {
          AddEntry();
          state_ = S::InName;
        }
        break;
    }
  }

  void StartType() {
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
    pos_ = after - 1;  // the loop steps onto the byte after the word, still BeforeValue
    return true;
  }

  // After CR the rest of the line (its LF) is read over; after LF the next line begins.
  void DropLine(unsigned char b) {
    name_.clear();
    state_ = b == kCr ? S::SkipLine : S::InName;
  }

  void EndLineWithEntry(unsigned char b) {
    AddEntry();
    state_ = b == kCr ? S::SkipLine : S::InName;
  }

  void AddEntry() {
    if (tables_.Full())
      throw error::AboutFile("Die Parameterliste", file_,
                             "nennt mehr als " + std::to_string(kMaxRows) +
                                 " Parameter; mehr kann das Programm nicht verarbeiten.");
    std::u16string value;
    if (state_ == S::InValue) value = Decoded(valueStart_);
    tables_.AppendListed(std::move(name_), std::move(value));
    name_.clear();
  }

  ParamTables& tables_;
  std::string_view bytes_;
  const fs::path& file_;
  const text::CodePage& page_;
  size_t pos_ = 0;
  S state_ = S::WaitForDash;
  std::u16string name_;
  size_t nameStart_ = kNone;  // where the name being read began
  size_t valueStart_ = 0;     // in InValue: where the value began
  // The type word, only compared with the two-word types, never stored.
  size_t typeStart_ = 0, typeEnd_ = 0;
  bool secondTypeWord_ = false;
};

}  // namespace

void ReadListingBytes(ParamTables& tables, std::string_view bytes, const fs::path& file) {
  ListingReader(tables, bytes, file).Run();
}

void ReadListing(ParamTables& tables, const fs::path& listingFile) {
  ReadListingBytes(tables, platform::ReadOrCreateEmpty(listingFile), listingFile);
}

}  // namespace paramkey
