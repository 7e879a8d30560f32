// What the built library cannot show: the service as another thread may still hold it after deactivation.

#include "core/service/vantrell_exception.h"
#include "services/identity/identity_service.h"
#include "support/core_fixture.h"
#include "support/stand_in.h"

namespace tovi {
namespace {

using namespace test;
using namespace testing;

using Identity = CoreFixture;

TEST_F(Identity, OpensNeitherAConnectionNorABrowserOnceDeactivated) {
  const StandIn library(kIdentityLibrary);
  const VCPtr<IOLKService> service = Register(services::vantrell::CreateOLKService());
  Stop();

  const char* reference = nullptr;
  EXPECT_THROW(service->Connect({services::vantrell::CallerKind::kHost, "late"}, &reference), VantrellException);
  EXPECT_THAT(library.Calls(), ElementsAre("OLK_createRef()", "OLK_releaseRef()"));
  EXPECT_FALSE(service->OpenInWebBrowser("https://example.test/"));
}

}  // namespace
}  // namespace tovi
