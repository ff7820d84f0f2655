// Save-file cost: one save (text, encryption, synced atomic replacement) and
// one load (read, decryption, parse) of a typical record.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/save_file_store.h"

namespace {

using namespace Tobrenn::Halvick;

// The current character and cube also appear in their unlocked lists, which keeps the record
// consistent with itself.
PlayerDataWraper TypicalRecord() {
  PlayerDataWraper r;
  r.coin = 48210;
  r.currentLevel = 57;
  r.maxLevel = 57;
  r.currentCharacter = "char07";
  r.currentCube = "cube12";
  r.characterUnlocked = std::vector<std::string>{"aaaaaa", "char03", "char07", "char09"};
  r.cubeUnlocked = std::vector<std::string>{"aaaaaa", "cube02", "cube05", "cube12", "cube14", "cube20"};
  r.lastGiftBoxIndex = 54;
  return r;
}

// A private directory for one benchmark, removed afterwards.
struct BenchDir {
  std::filesystem::path path;
  BenchDir() {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string and
    // holds the real name only after the call succeeds.
    std::string pattern = (std::filesystem::temp_directory_path() / "halvick-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~BenchDir() {
    // Taking an error code selects the overload that reports failure without throwing, so a failed
    // removal cannot throw out of the destructor. An empty path means no directory was made, and
    // removal is skipped.
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

void BM_SaveFileWrite(benchmark::State& state) {
  // Declared before the store, so it is destroyed after it, and the directory outlives its user.
  BenchDir dir;
  SaveFileStore store(dir.path, "bench-phrase1");
  const PlayerDataWraper record = TypicalRecord();
  for (auto _ : state) {
    if (!store.Write(record).Ok()) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_SaveFileWrite)->Unit(benchmark::kMicrosecond);

void BM_SaveFileRead(benchmark::State& state) {
  BenchDir dir;
  SaveFileStore store(dir.path, "bench-phrase1");
  // Reading needs a file to exist, so one record is written before timing starts; the loop then
  // reads that same file each time.
  if (!store.Write(TypicalRecord()).Ok()) state.SkipWithError("write failed");
  for (auto _ : state) {
    SaveReadResult read = store.Read();
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_SaveFileRead)->Unit(benchmark::kMicrosecond);

}  // namespace
