// The commands that the RPC procedures build: Make<GetSystemPathCommand>(panel, kind). All run on the UI thread.
#pragma once

#include <string>
#include <vector>

#include "commands/html/command.h"

namespace tovi::services::ui::html {

// ---- Commands that answer a text ----

class DumpInstallationInfoCommand final : public Command<> {
  using Command::Command;
  void Run() override { m_result = Functions().dumpInstallationInfo(); }
};

class GetCurrentOlkUserIdCommand final : public Command<> {
  using Command::Command;
  void Run() override { m_result = Functions().getCurrentOlkUserId(); }
};

class GetExtensionsCommand final : public Command<std::string> {
  using Command::Command;
  void Run(const std::string& ids) override { m_result = Functions().getExtensions(ids); }
};

class GetHostCapabilitiesCommand final : public Command<> {
  using Command::Command;
  void Run() override { m_result = Functions().getHostCapabilities(ExtensionId()); }
};

class GetHostEnvironmentCommand final : public Command<> {
  using Command::Command;
  void Run() override { m_result = Functions().getHostEnvironment(ExtensionId()); }
};

class GetNetworkPreferencesCommand final : public Command<> {
  using Command::Command;
  void Run() override { m_result = Functions().getNetworkPreferences(ExtensionId()); }
};

class InitResourceBundleCommand final : public Command<> {
  using Command::Command;
  void Run() override { m_result = Functions().initResourceBundle(ExtensionId()); }
};

class GetSystemPathCommand final : public Command<std::string> {
  using Command::Command;
  void Run(const std::string& kind) override { m_result = Functions().getSystemPath(ExtensionId(), kind); }
};

class GetWindowTitleCommand final : public Command<> {
  using Command::Command;
  void Run() override { m_result = GetExtension()->GetWindowTitle(); }
};

// ---- Commands that answer a flag ----

// Adding a listener again, or removing one that is not there, succeeds and changes nothing.
class AddEventListenerCommand final : public Command<std::string, std::string> {
  using Command::Command;
  void Run(const std::string& type, const std::string& callbackId) override;
};

class RemoveEventListenerCommand final : public Command<std::string, std::string> {
  using Command::Command;
  void Run(const std::string& type, const std::string& callbackId) override;
};

// The texts are the type, the scope, the application id, the extension id and, if there is one, the data.
class DispatchEventCommand final : public Command<std::vector<std::string>> {
  using Command::Command;
  void Run(const std::vector<std::string>& texts) override;
};

// ---- Commands that answer a code ----

class RequestOpenExtensionCommand final : public Command<std::string, std::string> {
  using Command::Command;
  void Run(const std::string& targetId, const std::string& parameters) override {
    m_code = Functions().requestOpenExtension(ExtensionId(), targetId, parameters);
  }
};

// Only a window of type Panel has a menu, until it is unloaded. For any other these two succeed and do nothing.
class SetPanelMenuCommand final : public Command<std::string> {
  using Command::Command;
  void Run(const std::string& xml) override;
};

class UpdatePanelMenuItemCommand final : public Command<std::string, bool, bool> {
  using Command::Command;
  void Run(const std::string& label, const bool& enabled, const bool& checked) override;
};

// ---- Commands that answer nothing ----

class CloseExtensionCommand final : public Command<> {
  using Command::Command;
  void Run() override { GetExtension()->RequestUnload(); }
};

class InitContentCommand final : public Command<> {
  using Command::Command;
  void Run() override { GetExtension()->InitContent(); }
};

class ResizeContentCommand final : public Command<unsigned, unsigned> {
  using Command::Command;
  void Run(const unsigned& width, const unsigned& height) override { GetExtension()->ResizeContent(width, height); }
};

class SetWindowTitleCommand final : public Command<std::string> {
  using Command::Command;
  void Run(const std::string& title) override { GetExtension()->SetWindowTitle(title); }
};

class SetVerificationResultCommand final : public Command<bool, bool> {
  using Command::Command;
  void Run(const bool& isSigned, const bool& isCorloExtension) override {
    GetExtension()->SetVerificationResult(isSigned, isCorloExtension);
  }
};

}  // namespace tovi::services::ui::html
