// The benchmark's rows. Each times the built library and the bare floor of its work in the same run; times are the
// medians of several repetitions, in milliseconds.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "support/test_host.h"

namespace bench {

struct Result {
  double library = 0;
  double floor = 0;
  std::string note;  // what the row saw besides the times, if anything
  // The least and the most that the row's figure was in single runs: library / floor of one turn, or the library's own
  // figure, so that noise shows beside the median.
  double least = 0;
  double most = 0;
};

struct Row {
  const char* work;
  const char* floor;
  double limit;  // the highest acceptable figure; 0 for a row that only reports
  std::function<Result()> run;
  // "x" where the figure is library / floor; otherwise the unit of the library's own figure, and the floor is 0.
  const char* unit = "x";
};

std::vector<Row> SetupRows();
std::vector<Row> EventRows();
std::vector<Row> PageRows();
std::vector<Row> VerificationRows();

double Median(std::vector<double> values);
// A Result for a figure of the library alone, from single runs.
Result Figures(const std::vector<double>& values, std::string note = {});
// The time that `work` takes.
double Milliseconds(const std::function<void()>& work);
// The medians of `repetitions` measurements of each, in milliseconds, taken in turns so that a change of the machine's
// load falls on both.
Result CompareMeasured(int repetitions, const std::function<double()>& library, const std::function<double()>& floor);
// The same for the times that the two take.
Result Compare(int repetitions, const std::function<void()>& library, const std::function<void()>& floor);

// Throws with `what` when `condition` does not hold.
void Require(bool condition, const std::string& what);

// A host of the newest version that logs what a host logs by default.
class BenchHost : public test::TestHost {
 public:
  BenchHost();
};

// Where `make bench` has made the signed bundles.
std::string FixturePath(const std::string& name);

}  // namespace bench
