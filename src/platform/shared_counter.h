// The site's number counter: a text file on a share whose first line is the last number
// drawn, in decimal, which every designer's paramkey increases by one under the platform's
// byte-range lock (fcntl on Linux, LockFileEx on Windows; network shares honour both).
//
// A draw: open the existing file for reading and writing, lock, read it whole, write the
// next number in place of the old one (the rest of the file as it stands), flush it to the
// disk, append a line to the log beside it, unlock, close. The lock is one byte far beyond
// any counter's text, so reading the file (the check, an editor) never waits for a draw.
// The number is written over the old one in place, never through a new file renamed over
// it: a process waiting for the lock on the old file would then read a number already
// handed out. It never gets shorter (00042 becomes 00043), so no stale byte of a longer old
// text is left, and a kill at any moment leaves either the old number or the new one.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace paramkey::platform {

// The byte a draw locks: at 1 GiB, far beyond the text of any counter (on Windows a lock
// keeps other handles from reading what it covers). Another program that draws from the
// same counter locks this byte too, exclusively, for as long as it reads and writes.
inline constexpr unsigned long long kCounterLockOffset = 0x40000000ULL;

struct CounterDraw {
  unsigned long long number = 0;  // the number drawn: the counter holds it now
  // Empty, or in German why the log line could not be written (the number is drawn all the
  // same: the counter holds it).
  std::string logProblem;
};

// The log beside `counter`: "nummern.txt.log" for "nummern.txt".
std::filesystem::path CounterLogFile(const std::filesystem::path& counter);

// Draws the next number from `counter`, waiting at most `limit` for the lock. `largest` is
// the largest number the caller can use: a next number above it is an error, and nothing is
// drawn. `logLine` gives the log line of the number (without its line end).
// A counter that is missing, cannot be opened, read or written, whose first line is no
// number, or that stays locked past `limit`, throws a UserError naming the file and the
// reason; the counter is then as it was.
CounterDraw DrawFromCounter(const std::filesystem::path& counter, std::chrono::milliseconds limit,
                            unsigned long long largest,
                            const std::function<std::string(unsigned long long)>& logLine);

// The number in the first line of a counter's text, or false where it holds none: digits,
// blanks or tabs around them, a UTF-8 byte order mark before them.
bool CounterNumber(std::string_view text, unsigned long long& number);

}  // namespace paramkey::platform
