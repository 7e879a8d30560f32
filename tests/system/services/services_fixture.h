#pragma once

#include <gmock/gmock.h>

#include "support/default_browser.h"
#include "support/stand_in.h"
#include "support/test_host.h"

namespace test {

using namespace testing;

// What the identity library's stand-in makes up.
inline const std::string kAccounts = R"({"accounts":[{"guid":"account-1","name":"Robin Example"}]})";
inline const std::string kProfile = R"({"guid":"account-1","name":"Robin Example","email":"robin@example.test"})";
inline const std::string kAccessToken = R"({"access_token":"made-up-access-token","expires_in":3600})";
inline const std::string kJumpUrl = "https://sign-in.example.test/jump?code=made-up-continue-token";
inline const std::string kContinueToken = R"({"jump":")" + kJumpUrl + R"("})";

// Every secret of these tests has "secret" in it, and every token "made-up". The host logs at the most verbose level.
class ServicesFixture : public Test {
 protected:
  void TearDown() override { EXPECT_THAT(host.Log(), Not(AnyOf(HasSubstr("secret"), HasSubstr("made-up")))); }

  StandIn identity{kIdentityLibrary};
  StandIn controller{kControlLibrary};
  StandIn dispatcher{kMessageLibrary};
  DefaultBrowser browser;
  TestHost host;
};

}  // namespace test
