#include <libxml/parser.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bench.h"
#include "support/message_loop.h"

namespace bench {
namespace {

// Every path has the same length and the same ends: only the middle of the folder's name differs.
std::string BundleFolder(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "com.example.b%05d", index);
  return std::string(test::FakeHost::kExtensions) + "/" + name;
}

// What no set-up can do without: list the bundles and read and parse each manifest.
void ScanManifests(const std::filesystem::path& folder, int expected) {
  int parsed = 0;
  for (const auto& bundle : std::filesystem::directory_iterator(folder)) {
    std::ifstream file(bundle.path() / "tovi" / "manifest.xml", std::ios::binary);
    const std::string xml{std::istreambuf_iterator<char>(file), {}};
    if (xmlDocPtr document =
            xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, XML_PARSE_NONET)) {
      xmlFreeDoc(document);
      ++parsed;
    }
  }
  Require(parsed == expected, "the floor parsed " + std::to_string(parsed) + " manifests");
}

Result TimeSetup(int bundles, int repetitions) {
  BenchHost host;
  for (int i = 0; i < bundles; ++i)
    host.Install(test::Manifest("com.example.b" + std::to_string(100000 + i)).Menu("Bundle"), BundleFolder(i));
  const std::filesystem::path folder = host.folder.WidePath(test::FakeHost::kExtensions);

  return Compare(
      repetitions,
      [&] {
        host.extensions.clear();
        Require(host.Setup() == 0, "set-up failed");
        Require(host.extensions.size() == static_cast<size_t>(bundles), "set-up registered too few extensions");
        VantrellTerminate();
        test::PumpPending();
      },
      [&] { ScanManifests(folder, bundles); });
}

}  // namespace

std::vector<Row> SetupRows() {
  return {
      {"set-up with 500 bundles", "list, read and parse the manifests with libxml2", 3.5,
       [] { return TimeSetup(500, 5); }},
      {"set-up with 2,000 bundles", "the same", 0, [] { return TimeSetup(2000, 3); }},
  };
}

}  // namespace bench
