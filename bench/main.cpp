// Prints the benchmark's table. Answers 0 when every row could run, whether or not it met its limit.
//
//   vantrell_bench [--profile FILE] [TEXT...]   only the rows whose work contains one of the TEXTs; with a sampling
//                                               profile of each row appended to FILE, for bench/profile-report
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>

#include "bench.h"
#include "profile.h"

namespace {

// A ratio row with 3 ms against a floor of 2 ms and a limit of 1.2 shows 1.50x and NO. A row in
// another unit compares the library's own figure with the limit and shows dashes for floor and
// ratio; a limit of 0 is never judged.
void Print(const bench::Row& row, const bench::Result& result) {
  const bool isRatio = !std::strcmp(row.unit, "x");
  const double figure = isRatio ? result.library / result.floor : result.library;
  char library[32], floor[32], ratio[32], spread[32], limit[32];
  // The chosen format may use fewer arguments than are passed; printf functions ignore the rest.
  std::snprintf(library, sizeof library, isRatio ? "%.3f ms" : "%.1f %s", result.library, row.unit);
  std::snprintf(floor, sizeof floor, isRatio ? "%.3f ms" : "-", result.floor);
  std::snprintf(ratio, sizeof ratio, isRatio ? "%.2fx" : "-", figure);
  std::snprintf(spread, sizeof spread, isRatio ? "%.2f-%.2fx" : "%.1f-%.1f", result.least, result.most);
  std::snprintf(limit, sizeof limit, !row.limit ? "-" : isRatio ? "%.2fx" : "%.0f %s", row.limit, row.unit);
  const char* met = !row.limit ? "-" : figure <= row.limit ? "yes" : "NO";
  std::printf("%-48s %12s %12s %8s %13s %8s %4s  %s%s%s\n", row.work, library, floor, ratio, spread, limit, met,
              row.floor, *row.floor && !result.note.empty() ? "; " : "", result.note.c_str());
  // Shows each row as soon as it is done, even when the output goes to a file or pipe.
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench::Row> rows;
  for (auto&& part : {bench::SetupRows(), bench::EventRows(), bench::PageRows(), bench::VerificationRows()})
    rows.insert(rows.end(), part.begin(), part.end());

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> profile(nullptr, std::fclose);
  if (argc > 2 && !std::strcmp(argv[1], "--profile")) {
    profile.reset(std::fopen(argv[2], "a"));
    if (!profile) return 2;
    // Drops the option and its file, so that argv[1] is the first TEXT again, as it is without a
    // profile.
    argc -= 2;
    argv += 2;
  }

  std::printf("%-48s %12s %12s %8s %13s %8s %4s  %s\n", "work", "library", "floor", "ratio", "spread", "limit", "met",
              "bare floor");
  int failed = 0;
  for (const bench::Row& row : rows) {
    // Case matters, and one matching TEXT is enough. Without a TEXT, every row runs.
    if (argc > 1 && std::none_of(argv + 1, argv + argc, [&](const char* text) { return std::strstr(row.work, text); }))
      continue;
    try {
      // Lives inside the try block, so a row that throws still has its sampler stopped and its
      // notes written before the error is printed.
      std::optional<bench::Sampler> sampler;
      if (profile) sampler.emplace(profile.get(), row.work);
      const bench::Result result = row.run();
      // Ends the sampling before Print, to keep the printing out of the row's profile.
      sampler.reset();
      Print(row, result);
    } catch (const std::exception& error) {
      std::printf("%-48s could not run: %s\n", row.work, error.what());
      ++failed;
    }
  }
  return failed ? 1 : 0;
}
