#include "ui/html/panel_geometry.h"

#include <gtest/gtest.h>

namespace tovi::services::ui::html {
namespace {

using Given = std::optional<VantrellGeometry>;

Given Sized(int width, int height) { return VantrellGeometry{0, 0, width, height}; }
VantrellGeometry* PointerTo(Given& given) { return given ? &*given : nullptr; }

TEST(PanelGeometry, StartsFromTheManifestAndTheHostsRequestAndDropsLimitsThatExcludeIt) {
  struct Case {
    const char* name;
    Given size, minimum, maximum, requested;
    InitialGeometry expected;
  };
  const Given none;
  const Given request = VantrellGeometry{10, 20, 350, 0};
  Case cases[] = {
      {"no size, so no request", none, none, none, request, {{200, 200, 600, 400}, {600, 400}, {600, 400}}},
      {"zero width", Sized(0, 250), none, none, none, {{200, 200, 600, 250}, {600, 250}, {600, 250}}},
      {"request", Sized(300, 200), Sized(50, 60), none, request, {{10, 20, 350, 200}, {50, 60}, {350, 200}}},
      {"too narrow",
       Sized(300, 200),
       Sized(301, 60),
       Sized(900, 800),
       none,
       {{200, 200, 300, 200}, {300, 60}, {300, 800}}},
      {"too high",
       Sized(300, 200),
       Sized(50, 60),
       Sized(900, 199),
       none,
       {{200, 200, 300, 200}, {50, 200}, {900, 200}}},
  };
  for (auto& [name, size, minimum, maximum, requested, expected] : cases) {
    VantrellExtensionData data{};
    data.defaultGeometry = PointerTo(size);
    data.minSize = PointerTo(minimum);
    data.maxSize = PointerTo(maximum);
    const InitialGeometry geometry = ComputeInitialGeometry(data, requested);
    EXPECT_EQ(geometry.bounds, expected.bounds) << name;
    EXPECT_EQ(geometry.minimum, expected.minimum) << name;
    EXPECT_EQ(geometry.maximum, expected.maximum) << name;
  }
}

}  // namespace
}  // namespace tovi::services::ui::html
