// A request of an HTML panel's engine. An RPC thread builds it, hands it to the thread that must run it, and reads the
// result afterwards.
#pragma once

#include <atomic>
#include <string>
#include <tuple>

#include "commands/html/html_extension.h"
#include "commands/html/vantrell_class_js.h"

namespace tovi::services::ui::html {

// Constructors only copy, so any thread may build a command. It keeps its panel alive.
class ICommand : public IVCType {
 public:
  // Works in a pool of its own. It throws only what the panel's own operations throw.
  virtual void Execute() = 0;
  IHtmlExtension* GetExtension() const { return m_extension; }

  // A command sets at most one of these. Until then they are empty, false and an internal error.
  const std::string& GetResult() const { return m_result; }
  // Once the command has run, for the one that reads its result last.
  std::string TakeResult() { return std::move(m_result); }
  bool GetFlag() const { return m_flag; }
  int GetCode() const { return m_code; }

  // Whether a request that was handed to another thread has run. The request may outlive the wait for it, and holds
  // the command. [any thread]
  void NoteRun(bool hasRun) { m_hasRun = hasRun; }
  bool HasRun() const { return m_hasRun; }

 protected:
  explicit ICommand(IHtmlExtension* extension) : m_extension(extension) {}

  VantrellClassJS Functions() const { return VantrellClassJS(m_extension->GetServiceContext()); }
  std::string_view ExtensionId() const { return m_extension->GetExtensionData().extensionUTF8Id; }

  std::string m_result;
  bool m_flag = false;
  int m_code = VantrellErrorCode_internalError;

 private:
  const VCPtr<IHtmlExtension> m_extension;
  std::atomic<bool> m_hasRun = false;
};

// The base of a command that is built from its panel and `Inputs`, and gets the inputs back in Run.
template <class... Inputs>
class Command : public ICommand {
 public:
  explicit Command(IHtmlExtension* extension, Inputs... inputs) : ICommand(extension), m_inputs(std::move(inputs)...) {}

  void Execute() final {
    PoolScope pool;
    std::apply([this](const Inputs&... inputs) { Run(inputs...); }, m_inputs);
  }

 private:
  virtual void Run(const Inputs&... inputs) = 0;

  const std::tuple<Inputs...> m_inputs;
};

}  // namespace tovi::services::ui::html
