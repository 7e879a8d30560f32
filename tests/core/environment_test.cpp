#include <cmath>

#include "support/core_fixture.h"

namespace tovi {
namespace {

using namespace test;
using testing::EndsWith;

struct Environment : CoreFixture {
  IEnvironment& WithVersion(int version) {
    Stop();
    m_host.data.version = version;
    return *Get<IEnvironment>();
  }
};

TEST_F(Environment, CopiesTheHostsTextsAndFillsInForMissingOnes) {
  char name[] = "Höst";
  m_host.data.appName = name;
  const IEnvironment& environment = WithVersion(0);
  name[0] = '!';
  EXPECT_EQ(Text(environment.GetAppName()), "Höst");
  EXPECT_EQ(Text(environment.GetAppId()), "Höst");
  EXPECT_EQ(Text(environment.GetUILocale()), "en_US");
  EXPECT_EQ(Text(environment.GetRequiredPlayerVersion()), "");
  EXPECT_EQ(Text(environment.GetVantrellVersion()), "6.1.0.140");

  m_host.data.locale = nullptr;
  EXPECT_THROW(services::host::CreateEnvironment(&m_host.data), VCNullPtr);
  EXPECT_THROW(services::host::CreateEnvironment(nullptr), VCNullPtr);
}

TEST_F(Environment, ReadsEachFieldFromItsVersionOn) {
  m_host.data.hostZAVHtmlEngineDirectory = "engine";
  m_host.data.hostExtensionDirectory = "extensions";
  m_host.data.hostStageManagerDirectory = "stage";
  m_host.data.olkLibPath = "identity";
  m_host.data.scaleFactor = 1.25;
  reinterpret_cast<unsigned char&>(m_host.data.hostOption13) = 0xFE;
  for (const auto& [version, expected] : {std::pair(3, "(null) (null) (null) (null) 0.00 0"),
                                          {4, "engine (null) (null) (null) 0.00 0"},
                                          {5, "engine extensions stage (null) 0.00 0"},
                                          {6, "engine extensions stage identity 0.00 0"},
                                          {9, "engine extensions stage identity 0.00 0"},
                                          {10, "engine extensions stage identity 1.25 0"},
                                          {12, "engine extensions stage identity 1.25 0"},
                                          {13, "engine extensions stage identity 1.25 1"}}) {
    const IEnvironment& e = WithVersion(version);
    EXPECT_EQ(Text(VCString::Format("%@ %@ %@ %@ %.2f %d", e.GetHostHtmlEngineDirectory(),
                                    e.GetHostExtensionDirectory(), e.GetHostStageManagerDirectory(),
                                    e.GetOLKLibraryPath(), e.GetScaleFactor(), e.GetHostOption13())),
              expected);
  }
}

TEST_F(Environment, TakesOnlyScaleFactorsFromOneUp) {
  m_host.data.scaleFactor = 0.5;
  IEnvironment& environment = WithVersion(10);
  EXPECT_EQ(environment.GetScaleFactor(), 0);
  EXPECT_EQ(environment.SetScaleFactor(2), 0);
  for (const float factor : {0.5f, NAN, INFINITY}) EXPECT_EQ(environment.SetScaleFactor(factor), 24) << factor;
  EXPECT_EQ(environment.GetScaleFactor(), 2);
}

TEST_F(Environment, FollowsTheCommonFilesVariablesOfBothKindsOfWindows) {
  const auto paths = [e = Get<IEnvironment>()] {
    return Text(VCString::Format("%@ %@ %@ %@", e->GetSystemPath(kSystemPathCommonFiles),
                                 e->GetSystemPath(kSystemPathCommonFilesX86), e->GetSystemFolderPath(),
                                 e->GetAdditionalSystemPath()));
  };
  const ScopedVariable native(L"CommonProgramFiles", L"C:\\B");
  EXPECT_EQ(paths(), R"(C:\B C:\B C:\B\Corlo\ZAV\ (null))");
  const ScopedVariable x86(L"CommonProgramFiles(x86)", L"C:\\A");
  EXPECT_EQ(paths(), R"(C:\B C:\A C:\A\Corlo\ZAV\ C:\B\Corlo\ZAV\)");
  const ScopedVariable noNative(L"CommonProgramFiles", std::nullopt);
  EXPECT_EQ(paths(), R"((null) C:\A C:\A\Corlo\ZAV\ (null))");
}

TEST_F(Environment, AsksTheShellForTheUsersFoldersAndRefusesUnknownIds) {
  const IEnvironment& environment = *Get<IEnvironment>();
  const std::string appData = m_host.folder.Path(FakeHost::kAppData);
  EXPECT_EQ(Text(environment.GetSystemPath(kSystemPathUserData)), appData);
  EXPECT_EQ(Text(environment.GetUserPath()), appData + "\\Corlo\\ZAV");
  EXPECT_THAT(Text(environment.GetSystemPath(kSystemPathMyDocuments)), EndsWith("Documents"));
  for (const int id : {4, -1}) {
    EXPECT_THAT([&] { environment.GetSystemPath(SystemPathID(id)); },
                Raises<VCIllegalArgument>("SystemPathID '" + std::to_string(id) + "' is not known"));
  }
}

}  // namespace
}  // namespace tovi
