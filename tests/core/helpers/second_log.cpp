// second_log <name> <text>: a process of its own that writes <text> at ERROR into the log file of <name> and ends, as a
// second host of the same application does.
#include "core/host/log_file.h"

int main(int, char** argv) {
  using namespace tovi;
  const PoolScope pool;
  VCLog::SetLog(GetDelayedFileLogger(VCString::FromUTF8(argv[1])).get());
  VCLog::Error("%s", argv[2]);
  VCLog::SetLog(NullLog::Instance());
}
