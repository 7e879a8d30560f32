#include "core/host/preferences.h"

#include "core/host/preferences_service.h"
#include "foundation/base/win32.h"
#include "support/foundation_support.h"
#include "support/private_profile.h"

namespace tovi {
namespace {

using namespace test;
using testing::ElementsAre;

constexpr wchar_t kKey[] = L"Software\\Corlo\\TOVI.6";

struct Preferences : PooledTest {
  CapturedLog m_log;
  PrivateRegistry m_user;
  PrivateRegistry m_machine{HKEY_LOCAL_MACHINE};
  const VCPtr<IPreferencesService> m_service = services::vantrell::CreatePreferencesService();
};

TEST_F(Preferences, HaveDefaultsInAnEmptyRegistry) {
  EXPECT_EQ(GetLogLevelPreference(), LogLevel::kError);
  EXPECT_EQ(m_user.Get(kKey, L"LogLevel"), L"1");
  EXPECT_FALSE(IsPlayerDebugMode());
  EXPECT_TRUE(m_service->IsAdminOnline() && m_service->IsUserOnline());
  EXPECT_EQ(m_service->GetUsageOptInState()->IntValue(), -1);
  EXPECT_EQ(m_service->GetQevUpdateCheckInterval()->IntValue(), 0);
  EXPECT_EQ(Text(m_service->GetUsageGUID()), "");
  EXPECT_EQ(m_service->GetUsageHostAppInfo(Str("host"))->Count(), 0);
}

TEST_F(Preferences, AreEachReadFromTheirOwnPlace) {
  m_user.Set(kKey, L"PlayerDebugMode", L"true");
  EXPECT_FALSE(IsPlayerDebugMode());
  m_user.Set(kKey, L"PlayerDebugMode", 1);
  EXPECT_TRUE(IsPlayerDebugMode());

  m_machine.Set(L"SOFTWARE\\Corlo", L"CorloOnlineDefault", L"0");
  EXPECT_TRUE(!m_service->IsAdminOnline() && m_service->IsUserOnline());
  m_user.Set(L"SOFTWARE\\Corlo", L"CorloOnlineDefault", L"0");
  EXPECT_FALSE(m_service->IsUserOnline());

  m_user.Set(L"Software\\Corlo\\CommonFiles\\Usage", L"GUID", L"abc");
  EXPECT_EQ(Text(m_service->GetUsageGUID()), "abc");
  for (const auto& [text, state] : {std::pair(L"1", 1), {L"0", 0}, {L"01", -1}}) {
    m_user.Set(L"Software\\Corlo\\CommonFiles\\Usage\\XQ", L"OptIn", text);
    EXPECT_EQ(GetUsageOptInState(), state);
  }
}

TEST_F(Preferences, TakeOverTheMachinesValueOnlyWhileTheUserHasNone) {
  m_machine.Set(kKey, L"QevManifestBaseURL", L"https://example.test/\u00e4");
  EXPECT_EQ(Text(m_service->GetQevManifestBaseURL()), "https://example.test/ä");
  EXPECT_EQ(m_user.Get(kKey, L"QevManifestBaseURL"), L"https://example.test/\u00e4");

  m_machine.Set(kKey, L"QevUpdateCheckInterval", 7);
  EXPECT_EQ(m_service->GetQevUpdateCheckInterval()->IntValue(), 7);
  m_machine.Set(kKey, L"QevUpdateCheckInterval", 8);
  EXPECT_EQ(m_service->GetQevUpdateCheckInterval()->IntValue(), 7);
}

TEST_F(Preferences, GiveALogLevelOrTurnLoggingOff) {
  m_machine.Set(kKey, L"LogLevel", 5);
  EXPECT_EQ(GetLogLevelPreference(), LogLevel::kTrace);
  for (const auto& [text, level] : {std::pair(L"3", 3),
                                    {L"6", 6},
                                    {L"4x", 4},
                                    {L"03", 3},
                                    {L"7", -1},
                                    {L"0", -1},
                                    {L"all", -1},
                                    {L" 3", -1},
                                    {L"+3", -1},
                                    {L"-3", -1},
                                    {L"4294967299", -1}}) {
    m_user.Set(kKey, L"LogLevel", text);
    EXPECT_EQ(GetLogLevelPreference(), LogLevel(level)) << text;
  }
}

TEST_F(Preferences, LeaveALogLevelOfATypeTheyCannotReadAsItIs) {
  const auto userType = [] {
    DWORD type = REG_NONE;
    RegGetValueW(HKEY_CURRENT_USER, kKey, L"LogLevel", RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, nullptr);
    return type;
  };
  for (const DWORD type : {REG_EXPAND_SZ, REG_MULTI_SZ, REG_BINARY, REG_QWORD}) {
    m_user.Set(kKey, L"LogLevel", type, L"4\0\0", 8);
    m_machine.Set(kKey, L"LogLevel", L"5");
    EXPECT_EQ(GetLogLevelPreference(), LogLevel::kTrace) << type;
    m_machine.Set(kKey, L"LogLevel", L"");
    EXPECT_EQ(GetLogLevelPreference(), LogLevel::kError) << type;
    EXPECT_EQ(userType(), type);
  }
}

TEST_F(Preferences, ReadOddValuesSafely) {
  const auto read = [&](DWORD type, const void* bytes, DWORD size) {
    m_user.Set(kKey, L"LastQevETag", type, bytes, size);
    return ReadPreference(Preference::kLastQevETag);
  };
  EXPECT_EQ(read(REG_SZ, L"abcd", 4), "ab");
  EXPECT_EQ(read(REG_DWORD, "\xfe\xff\xff\xff", 4), "4294967294");
  EXPECT_EQ(read(REG_DWORD, "too long", 8), "");
  EXPECT_EQ(read(REG_BINARY, "1", 1), "");
  EXPECT_EQ(ReadPreference(Preference(14)), "");
  EXPECT_THAT(m_log.Lines(), ElementsAre("WARN Preference type (3) not supported"));
}

TEST_F(Preferences, AnswerWhetherTheyWereWritten) {
  m_service->SetLastQevUpdateCheck(Int::ValueOf64(5'000'000'000));
  m_service->SetLastQevETag(Str("tag"));
  EXPECT_EQ(m_service->GetLastQevUpdateCheck()->Int64Value(), 5'000'000'000);
  EXPECT_EQ(Text(m_service->GetLastQevETag()), "tag");

  EXPECT_TRUE(WritePreference(Preference::kPlayerDebugMode, "1"));
  for (const Preference kind : {Preference::kMachineLogLevel, Preference::kUserOnlineDefault, Preference::kUsageOptIn})
    EXPECT_FALSE(WritePreference(kind, "1"));
  // A character cut short is stored as one that cannot be read.
  EXPECT_TRUE(WritePreference(Preference::kLastQevETag, "\xc3"));
  EXPECT_EQ(ReadPreference(Preference::kLastQevETag), "\uFFFD");
}

TEST_F(Preferences, ListAHostsAnalyticsValuesAsTexts) {
  const std::wstring key = L"Software\\Corlo\\CommonFiles\\Usage\\XQLumeno\\host";
  m_user.Set(key, L"text", L"value");
  m_user.Set(key, L"number", 42);
  m_user.Set(key, L"other", REG_BINARY, "1", 1);
  const IVCMap* values = m_service->GetUsageHostAppInfo(Str("host"));
  EXPECT_EQ(values->Count(), 2);
  EXPECT_EQ(Text(values->Get(Str("text"))), "value");
  EXPECT_EQ(Text(values->Get(Str("number"))), "42");
  EXPECT_THAT(m_log.Lines(), ElementsAre("ERROR Unsupported reg type:3"));
}

}  // namespace
}  // namespace tovi
