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

// Manifests at the size limit, in the shapes that cost set-up most.
constexpr size_t kManifestLimit = 64 << 10;

// Inserts `unit` before `marker` as often as `room` bytes allow, and says how often in `count`.
std::string Fill(std::string xml, size_t room, const std::string& marker, const std::string& unit, int* count) {
  std::string units;
  for (*count = 0; units.size() + unit.size() <= room; ++*count) units += unit;
  return xml.insert(xml.find(marker), units);
}

struct Shape {
  std::string xml, note;
};

// One id listed again and again, with as many DispatchInfo elements for another host before its own.
Shape RepeatedIdManyForeignDispatchInfos() {
  const std::string xml = test::Manifest("a").Menu("A").Xml();
  const size_t room = kManifestLimit - 16 - xml.size();
  int ids, foreign;
  std::string filled = Fill(xml, room / 2, "<Extension Id=\"a\">", "<Extension Id=\"a\"/>", &ids);
  filled = Fill(filled, kManifestLimit - 16 - filled.size(), "<DispatchInfo>", "<DispatchInfo Host=\"B\"/>", &foreign);
  return {filled,
          std::to_string(ids + 1) + " times one id, " + std::to_string(foreign) + " DispatchInfo for another host"};
}

// A large ExtensionData for an id that is listed again and again.
Shape RepeatedIdLargeExtensionData() {
  const std::string data(kManifestLimit / 2, 'x');
  const std::string xml = test::Manifest("a").Menu("A").ExtensionData("<d>" + data + "</d>").Xml();
  int ids;
  std::string filled =
      Fill(xml, kManifestLimit - 16 - xml.size(), "<Extension Id=\"a\">", "<Extension Id=\"a\"/>", &ids);
  return {filled,
          std::to_string(ids + 1) + " times one id, " + std::to_string(data.size() / 1024) + " KiB of ExtensionData"};
}

Shape ManyExtensions() {
  test::Manifest manifest("e0");
  int count = 1;
  while (manifest.Xml().size() + 400 < kManifestLimit) manifest.Extension("e" + std::to_string(count++)).Menu("E");
  return {manifest.Xml(), std::to_string(count) + " extensions"};
}

// The manifest that `make` gives for the largest count that keeps it within the limit.
Shape Largest(const std::function<std::string(int)>& make, const std::string& what) {
  int fits = 1, tooMany = kManifestLimit;
  while (tooMany - fits > 1) {
    const int count = (fits + tooMany) / 2;
    (make(count).size() <= kManifestLimit ? fits : tooMany) = count;
  }
  return {make(fits), std::to_string(fits) + " " + what};
}

Shape ManyAttributes() {
  return Largest(
      [](int count) {
        std::string element = "<x";
        for (int i = 0; i < count; ++i) element += " a" + std::to_string(i) + "=\"\"";
        return test::Manifest("a").ExtensionData(element + "/>").Xml();
      },
      "attributes on one element");
}

Shape DeepNesting() {
  return Largest(
      [](int depth) {
        std::string nested;
        for (int i = 0; i < depth; ++i) nested += "<a>";
        for (int i = 0; i < depth; ++i) nested += "</a>";
        return test::Manifest("a").ExtensionData(nested).Xml();
      },
      "elements deep");
}

// The whole set-up of a host that has this one bundle, in milliseconds.
Result TimeShape(Shape (*make)()) {
  const Shape shape = make();
  Require(shape.xml.size() <= kManifestLimit, "the manifest is " + std::to_string(shape.xml.size()) + " bytes");
  BenchHost host;
  host.Install(test::Manifest("placeholder"), BundleFolder(0));
  std::ofstream(std::filesystem::path(host.folder.WidePath(BundleFolder(0))) / "tovi" / "manifest.xml",
                std::ios::binary)
      << shape.xml;
  std::vector<double> times;
  for (int i = 0; i < 3; ++i) {
    times.push_back(Milliseconds([&] {
      Require(host.Setup() == 0, "set-up failed");
      VantrellTerminate();
      test::PumpPending();
    }));
  }
  return Figures(times, shape.note);
}

}  // namespace

std::vector<Row> SetupRows() {
  return {
      {"set-up with 500 bundles", "list, read and parse the manifests with libxml2", 2.0,
       [] { return TimeSetup(500, 5); }},
      {"set-up with 2,000 bundles", "the same", 0, [] { return TimeSetup(2000, 3); }},
      {"set-up with a 64 KiB manifest: one id, foreign hosts", "", 1000,
       [] { return TimeShape(RepeatedIdManyForeignDispatchInfos); }, "ms"},
      {"set-up with a 64 KiB manifest: one id, large data", "", 1000,
       [] { return TimeShape(RepeatedIdLargeExtensionData); }, "ms"},
      {"set-up with a 64 KiB manifest: many extensions", "", 1000, [] { return TimeShape(ManyExtensions); }, "ms"},
      {"set-up with a 64 KiB manifest: many attributes", "", 1000, [] { return TimeShape(ManyAttributes); }, "ms"},
      {"set-up with a 64 KiB manifest: deep nesting", "", 1000, [] { return TimeShape(DeepNesting); }, "ms"},
  };
}

}  // namespace bench
