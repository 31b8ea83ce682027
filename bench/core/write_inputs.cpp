// Puts the core benchmarks' inputs on disk, for timing whole processes from outside
// (`/usr/bin/time`, `perf stat`, paired runs):
//   DIR/batch: param.dat (1,000 definitions) and param.inf (N listed, default 32,767)
//   DIR/check: the check's pair of N definition lines and N listed lines
//   DIR/batch-rules, DIR/check-rules: the same pairs with a site's rules section after the
//     definitions: a rule of every kind for each listed name (RulesSection)
// and prints, for each folder, the bytes that `paramkey --batch` writes there, the second
// argument of read_write_baseline.
// write_inputs DIR [N]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/classify.h"
#include "data/definitions.h"
#include "data/listing.h"
#include "inputs.h"
#include "output/mapkey_writer.h"
#include "platform/files.h"

namespace fs = std::filesystem;
using namespace paramkey;

namespace {

size_t MapkeyBytes(const fs::path& folder) {
  data::ParamTables tables;
  data::ReadDefinitions(tables, folder / "param.dat");
  data::ReadListing(tables, folder / "param.inf");
  data::ClassifyEntries(tables, folder / "param.inf", folder / "param.dat");
  return output::BuildMapkeyFile(tables).size();
}

void Write(const fs::path& folder, const std::string& definitions, const std::string& listing) {
  fs::create_directories(folder);
  platform::WriteFileAtomically(folder / "param.dat", definitions);
  platform::WriteFileAtomically(folder / "param.inf", listing);
  std::printf("%s %zu\n", folder.c_str(), MapkeyBytes(folder));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "write_inputs DIR [N]\n");
    return 2;
  }
  const fs::path root = argv[1];
  const int n = argc == 3 ? std::atoi(argv[2]) : 32767;
  if (n < 1 || n > 32767) return 2;
  Write(root / "batch", bench::DefinitionFile(), bench::Listing(n));
  Write(root / "check", bench::CheckedDefinitionFile(n), bench::CheckedListing(n));
  Write(root / "batch-rules", bench::DefinitionFile() + bench::RulesSection(n, bench::ListedName),
        bench::Listing(n));
  Write(root / "check-rules",
        bench::CheckedDefinitionFile(n) + bench::RulesSection(n, bench::CheckedName),
        bench::CheckedListing(n));
  return 0;
}
