#include "platform/file_handle.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <utility>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/system_calls.h"
#include "test_support.h"

namespace paramkey::platform {
namespace {
using test::TempDir;

// Callers read errno after wrapping the result of a failed open.
TEST(FileHandle, AFailedOpenGivesAClosedHandleAndKeepsErrno) {
  TempDir dir;
  const FileHandle file(sys::OpenToRead(dir / "fehlt"));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Descriptor(), -1);
}

TEST(FileHandle, AMovedFromHandleIsClosed) {
  TempDir dir;
  FileHandle first(sys::CreateNew(dir / "a"));
  ASSERT_TRUE(first.IsOpen());
  const int descriptor = first.Descriptor();

  FileHandle second(std::move(first));
  EXPECT_FALSE(first.IsOpen());
  EXPECT_EQ(first.Descriptor(), -1);
  EXPECT_EQ(second.Descriptor(), descriptor);

  FileHandle third;
  third = std::move(second);
  EXPECT_FALSE(second.IsOpen());
  EXPECT_EQ(third.Descriptor(), descriptor);
  EXPECT_FALSE(third.Close());
  EXPECT_FALSE(third.IsOpen());
}

#ifndef _WIN32
bool IsOpenDescriptor(int fd) {
  return ::fcntl(fd, F_GETFD) != -1;
}

// Exactly one close per descriptor: the moved-from handle closes nothing, the one that took
// over closes it, and a handle that is given another descriptor closes the one it had.
TEST(FileHandle, EveryDescriptorIsClosedOnceByItsLastOwner) {
  TempDir dir;
  const int a = sys::CreateNew(dir / "a");
  const int b = sys::CreateNew(dir / "b");
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  {
    FileHandle second(b);
    {
      FileHandle first(a);
      FileHandle taken(std::move(first));
      EXPECT_FALSE(first.Close());
      first = FileHandle();
      EXPECT_TRUE(IsOpenDescriptor(a));
      second = std::move(taken);
      EXPECT_FALSE(IsOpenDescriptor(b));
    }
    EXPECT_TRUE(IsOpenDescriptor(a));
  }
  EXPECT_FALSE(IsOpenDescriptor(a));
}

TEST(FileHandle, CloseReportsTheSystemsErrorAndNeverClosesTwice) {
  TempDir dir;
  FileHandle file(sys::CreateNew(dir / "a"));
  ASSERT_TRUE(file.IsOpen());
  const int descriptor = file.Descriptor();
  ASSERT_EQ(::close(descriptor), 0);  // gone behind the handle's back

  EXPECT_EQ(file.Close(), std::errc::bad_file_descriptor);
  EXPECT_FALSE(file.IsOpen());

  // The system hands the same number out again; neither a second Close nor the destructor
  // may close what is now another file.
  const int reused = sys::CreateNew(dir / "b");
  ASSERT_EQ(reused, descriptor);
  EXPECT_FALSE(file.Close());
  { FileHandle gone(std::move(file)); }
  EXPECT_TRUE(IsOpenDescriptor(reused));
  ::close(reused);
}
#endif

}  // namespace
}  // namespace paramkey::platform
