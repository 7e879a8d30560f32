// The messaging commands that the RPC procedures build.
#pragma once

#include <string>

#include "commands/html/command.h"

namespace tovi::services::ui::html {

// ---- On the UI thread ----

class BorvixAddMessageListenerCommand final : public Command<std::string, std::string> {
  using Command::Command;
  void Run(const std::string& type, const std::string& callbackId) override {
    m_flag = GetExtension()->AddListener(ListenerKind::kMessage, type, callbackId);
  }
};

class BorvixRemoveMessageListenerCommand final : public Command<std::string, std::string> {
  using Command::Command;
  void Run(const std::string& type, const std::string& callbackId) override {
    m_flag = GetExtension()->RemoveListener(ListenerKind::kMessage, type, callbackId);
  }
};

// ---- On any thread ----

class BorvixDispatchMessageCommand final : public Command<std::string, std::string> {
  using Command::Command;
  void Run(const std::string& type, const std::string& data) override {
    m_flag = Functions().borvixDispatchMessage(type, data) == VantrellErrorCode_success;
  }
};

class BorvixGetTargetSpecifiersCommand final : public Command<> {
  using Command::Command;
  void Run() override { m_result = Functions().borvixGetTargetSpecifiers(); }
};

class BorvixGetAppPathCommand final : public Command<std::string> {
  using Command::Command;
  void Run(const std::string& target) override { m_result = Functions().borvixGetAppPath(target); }
};

class BorvixIsAppInstalledCommand final : public Command<std::string> {
  using Command::Command;
  void Run(const std::string& target) override {
    m_flag = Functions().borvixIsAppInstalled(target) == VantrellErrorCode_success;
  }
};

class BorvixIsAppRunningCommand final : public Command<std::string> {
  using Command::Command;
  void Run(const std::string& target) override {
    m_flag = Functions().borvixIsAppRunning(target) == VantrellErrorCode_success;
  }
};

class BorvixLaunchAppCommand final : public Command<std::string, std::string, std::string> {
  using Command::Command;
  void Run(const std::string& target, const std::string& focus, const std::string& commandLine) override {
    m_flag = Functions().borvixLaunchApp(target, focus, commandLine) == VantrellErrorCode_success;
  }
};

}  // namespace tovi::services::ui::html
