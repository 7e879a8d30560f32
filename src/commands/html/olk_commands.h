// The sign-in commands that the RPC procedures build. All run on the identity call thread.
#pragma once

#include <string>

#include "commands/html/command.h"

namespace tovi::services::ui::html {

// Calls `kFunction` of VantrellClassJS with the panel's id and then the inputs, and keeps its text or its code.
template <auto kFunction, class = decltype(kFunction)>
class OlkCommand;

template <auto kFunction, class Result, class... Inputs>
class OlkCommand<kFunction, Result (VantrellClassJS::*)(VantrellClassJS::Text, Inputs...) const> final
    : public Command<std::decay_t<Inputs>...> {
  using Command<std::decay_t<Inputs>...>::Command;

  void Run(const std::decay_t<Inputs>&... inputs) override {
    Keep((this->Functions().*kFunction)(this->ExtensionId(), inputs...));
  }
  void Keep(std::string text) { this->m_result = std::move(text); }
  void Keep(int code) { this->m_code = code; }
};

using OlkConnectCommand = OlkCommand<&VantrellClassJS::olkConnect>;
using OlkConnectWithEndpointCommand = OlkCommand<&VantrellClassJS::olkConnectWithEndpoint>;
using OlkDisconnectCommand = OlkCommand<&VantrellClassJS::olkDisconnect>;
using OlkFetchAccessTokenCommand = OlkCommand<&VantrellClassJS::olkFetchAccessToken>;
using OlkFetchContinueTokenCommand = OlkCommand<&VantrellClassJS::olkFetchContinueToken>;
using OlkFetchAccountsCommand = OlkCommand<&VantrellClassJS::olkFetchAccounts>;
using OlkFetchUserProfileDataCommand = OlkCommand<&VantrellClassJS::olkFetchUserProfileData>;
using OlkLogoutUserCommand = OlkCommand<&VantrellClassJS::olkLogoutUser>;
using OlkSetProxyCredentialsCommand = OlkCommand<&VantrellClassJS::olkSetProxyCredentials>;
using OlkAttemptSSOJumpWorkflowsCommand = OlkCommand<&VantrellClassJS::olkAttemptSSOJumpWorkflows>;

}  // namespace tovi::services::ui::html
