// panel_host <report>: a host that sets up with one page extension, loads it and writes the codes and the log to
// <report>.
#include <fstream>

#include "support/page.h"
#include "support/test_host.h"

int main(int, char** argv) {
  std::ofstream report(argv[1], std::ios::binary);
  std::string log;
  {
    test::TestHost host;
    host.Install(test::PageManifest("a"));
    report << "setup " << host.Setup();
    report << ", load " << VantrellLoadExtension("a") << '\n';
    log = host.Log();
  }
  report << log;
}
