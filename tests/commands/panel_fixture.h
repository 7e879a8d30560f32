#pragma once

#include "commands/command_fixture.h"
#include "commands/fake_panel.h"

namespace test {

class PanelFixture : public CommandFixture {
 protected:
  void TearDown() override {
    for (FakePanel* panel : m_panels) {
      FakePanel::Queue::GetInstance().RemoveCommandsOfExtension(panel);
      panel->PrepareUnload();
    }
    CommandFixture::TearDown();
  }

  // With a record of its own. Its context finds nothing after Stop.
  FakePanel* AddPanel(const std::string& id) {
    if (!m_contextSource) m_contextSource = Register(tovi::Make<ContextSource>());
    AddRecord(id);
    return m_panels.emplace_back(tovi::Make<FakePanel>(m_contextSource->context, id));
  }

  template <class Command>
  static tovi::VCPtr<Command> Execute(FakePanel* panel, const auto&... inputs) {
    auto command = tovi::Make<Command>(panel, inputs...);
    command->Execute();
    return command;
  }

 private:
  struct ContextSource : FakeHtmlService {
    void Activate(tovi::IServiceContext* own) override { context = own; }
    tovi::IServiceContext* context = nullptr;
  };

  ContextSource* m_contextSource = nullptr;
  std::vector<tovi::VCPtr<FakePanel>> m_panels;
};

}  // namespace test
