// SHA-256 against the standard's examples and the block boundaries where padding changes.
#include "text/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace paramkey::text {
namespace {

TEST(Sha256, GivesTheKnownDigests) {
  struct Row {
    std::string bytes;
    const char* digest;
  };
  const Row rows[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Row& row : rows) EXPECT_EQ(Sha256Hex(row.bytes), row.digest) << row.bytes.size();
}

}  // namespace
}  // namespace paramkey::text
