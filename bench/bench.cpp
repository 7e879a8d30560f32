/*
 * Reduces single timings to the figures of a row. Compare wraps two pieces of work in Milliseconds
 * and hands them to CompareMeasured, while Figures serves rows without a floor; both ways end in
 * Median. Require reports an unmet condition by an exception, which passes through the timing
 * functions to whoever runs the row.
 */
#include "bench.h"

#include <algorithm>
#include <stdexcept>

namespace bench {

double Median(std::vector<double> values) {
  Require(!values.empty(), "a median of nothing");
  // Orders the by-value copy just far enough to settle the middle element, so the caller's order
  // stays. An even count gives the upper of the two middle values: 4, 1, 3, 2 gives 3.
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

Result Figures(const std::vector<double>& values, std::string note) {
  const auto [least, most] = std::ranges::minmax(values);
  return {Median(values), 0, std::move(note), least, most};
}

double Milliseconds(const std::function<void()>& work) {
  LARGE_INTEGER start, end, frequency;
  QueryPerformanceCounter(&start);
  work();
  QueryPerformanceCounter(&end);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * (end.QuadPart - start.QuadPart) / frequency.QuadPart;
}

Result CompareMeasured(int repetitions, const std::function<double()>& library, const std::function<double()>& floor) {
  std::vector<double> libraryTimes, floorTimes, ratios;
  for (int i = 0; i < repetitions; ++i) {
    libraryTimes.push_back(library());
    floorTimes.push_back(floor());
    // The spread comes from each turn's own ratio, not from the medians: turns of 2/1, 3/2 and
    // 10/4 give medians of 3 and 2, a ratio of 1.5, and a spread of 1.5 to 2.5.
    ratios.push_back(libraryTimes.back() / floorTimes.back());
  }
  const auto [least, most] = std::ranges::minmax(ratios);
  return {Median(libraryTimes), Median(floorTimes), {}, least, most};
}

Result Compare(int repetitions, const std::function<void()>& library, const std::function<void()>& floor) {
  return CompareMeasured(
      repetitions, [&] { return Milliseconds(library); }, [&] { return Milliseconds(floor); });
}

void Require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}

BenchHost::BenchHost() { registry.Set(kPreferencesKey, L"LogLevel", L"1"); }

std::string FixturePath(const std::string& name) {
  std::string path = "Z:" VANTRELL_BINARY_DIR "/bench-fixtures/" + name;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

}  // namespace bench
