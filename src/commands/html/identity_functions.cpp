// The sign-in functions of VantrellClassJS.

#include "commands/html/script_frame.h"
#include "commands/html/vantrell_class_js.h"
#include "commands/identity_commands.h"

namespace tovi::services::ui::html {
namespace {

using namespace tovi::commands;

// Raises internalError before a command is built without a service context. Call it inside the
// lambda given to AnswerText or AnswerCode, whose catch turns the throw into an answer; outside,
// it would reach the caller.
IServiceContext* Needed(IServiceContext* context) {
  ThrowUnless(context, VantrellErrorCode_internalError, "extension error");
  return context;
}

// Answers the command's status.
template <class Command>
int RunTimed(const char* name, const auto&... inputs) {
  // The inputs go to the command's constructor in the order given, so each caller below has to
  // follow the order of its own command.
  Command* command = New<Command>(inputs...);
  VCLog::Info("TEST-OLKLIB-PERFORMANCE, VANTRELL, Before %s executing", name);
  // If this throws, neither the second log line nor GetResult is reached, and the AnswerCode
  // around the call answers the exception's code.
  command->Execute();
  VCLog::Info("TEST-OLKLIB-PERFORMANCE, VANTRELL, After %s executing", name);
  return command->GetResult();
}

}  // namespace

// OlkCommand matches this signature: a const member whose first parameter receives the panel's id.
// The return type matters too, since a string is kept in m_result and an int in m_code.
std::string VantrellClassJS::olkConnect(Text extensionId) const {
  // No failure text is given, so a failure comes back in the same string as a result: the error
  // code's name, or a fixed text for an exception that is not a VantrellException.
  return AnswerText("olkConnect", [&] {
    return RunUnchecked<CmdOLKConnectImpl>(Needed(m_context), String(extensionId))->GetResult();
  });
}

std::string VantrellClassJS::olkConnectWithEndpoint(Text extensionId, Text endpoint) const {
  return AnswerText("olkConnectWithEndpoint", [&] {
    return RunUnchecked<CmdOLKConnectWithEndpointImpl>(Needed(m_context), String(extensionId), String(endpoint))
        ->GetResult();
  });
}

int VantrellClassJS::olkDisconnect(Text extensionId, Text reference) const {
  return AnswerCode("olkDisconnect", [&] {
    // A null context ends in an error code here, where olkConnect answers that code's name.
    return RunUnchecked<CmdOLKDisconnectImpl>(Needed(m_context), String(extensionId), String(reference))->GetResult();
  });
}

int VantrellClassJS::olkFetchAccessToken(Text extensionId, Text reference, Text clientId, Text clientSecret,
                                         Text userAccountGuid, Text serviceAccountGuid, Text scope) const {
  return AnswerCode("olkFetchAccessToken", [&] {
    // The command takes the reference before the extension id, the reverse of this function's
    // parameters. Both are strings, so the compiler would not notice a swap.
    const int status = RunTimed<CmdOLKFetchAccessTokenImpl>(
        "CmdOLKFetchAccessToken", m_context, String(reference), String(extensionId), String(clientId),
        String(clientSecret), String(userAccountGuid), String(serviceAccountGuid), String(scope));
    VCLog::Info("VantrellClassJS::olkFetchAccessToken %d", status);
    VCLog::Info("Returning RetVal");
    return status;
  });
}

int VantrellClassJS::olkFetchContinueToken(Text extensionId, Text reference, Text bearerToken, Text targetClientId,
                                           Text redirectUri, Text scope, Text responseType, Text locale) const {
  return AnswerCode("olkFetchContinueToken", [&] {
    // Here the extension id comes first, unlike in olkFetchAccessToken, so an argument list cannot
    // be copied from one to the other.
    return RunTimed<CmdOLKFetchContinueTokenImpl>(
        "CmdOLKFetchContinueToken", m_context, String(extensionId), String(reference), String(bearerToken),
        String(targetClientId), String(redirectUri), String(scope), String(responseType), String(locale));
  });
}

std::string VantrellClassJS::olkFetchAccounts(Text extensionId, Text reference, Text clientId) const {
  return AnswerText("olkFetchAccounts", [&] {
    // The context is passed on without Needed, so this function does no check of its own on it.
    // The reference again precedes the extension id.
    return RunUnchecked<CmdOLKFetchAccountsImpl>(m_context, String(reference), String(extensionId), String(clientId))
        ->GetResult();
  });
}

std::string VantrellClassJS::olkFetchUserProfileData(Text extensionId, Text reference, Text userAccountGuid) const {
  return AnswerText("olkFetchUserProfileData", [&] {
    return RunUnchecked<CmdOLKFetchUserProfileDataImpl>(m_context, String(reference), String(extensionId),
                                                        String(userAccountGuid))
        ->GetResult();
  });
}

int VantrellClassJS::olkLogoutUser(Text extensionId, Text reference, Text userAccountGuid, Text clientId) const {
  return AnswerCode("CmdOLKLogoutUser", [&] {
    // Only the first two inputs change places against the parameters; the account still comes
    // before the client id.
    return RunTimed<CmdOLKLogoutUserImpl>("CmdOLKLogoutUser", m_context, String(reference), String(extensionId),
                                          String(userAccountGuid), String(clientId));
  });
}

int VantrellClassJS::olkSetProxyCredentials(Text extensionId, Text userName, Text password) const {
  return AnswerCode("olkSetProxyCredentials", [&] {
    return RunUnchecked<CmdOLKSetProxyCredentialsImpl>(m_context, String(extensionId), String(userName),
                                                       String(password))
        ->GetResult();
  });
}

int VantrellClassJS::olkAttemptSSOJumpWorkflows(Text extensionId, Text reference, bool openBrowser, Text url,
                                                Text clientId, Text clientSecret, Text scope, Text userAccountGuid,
                                                Text targetClientId, Text targetScope, Text targetResponseType,
                                                Text targetLocale) const {
  return AnswerCode("OlkAttemptSSOJumpWorkflows", [&] {
    // The inputs keep the order of the parameters. The nine after the flag are all strings, so two
    // in the wrong places would still compile.
    return RunTimed<CmdOLKAttemptSSOJumpWorkflowsImpl>(
        "CmdOLKAttemptSSOJumpWorkflows", m_context, String(extensionId), String(reference), Bool::ValueOf(openBrowser),
        String(url), String(clientId), String(clientSecret), String(scope), String(userAccountGuid),
        String(targetClientId), String(targetScope), String(targetResponseType), String(targetLocale));
  });
}

}  // namespace tovi::services::ui::html
