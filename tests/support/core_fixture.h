// For unit tests of anything that needs a service context. It is a header alone, because the support library links none
// of the product's code.
#pragma once

#include "core/events/event_factory.h"
#include "core/events/event_manager.h"
#include "core/events/jobs.h"
#include "core/events/task_queue.h"
#include "core/host/app_services.h"
#include "core/host/application_callbacks.h"
#include "core/host/browser_starts.h"
#include "core/host/c_text.h"
#include "core/host/environment.h"
#include "core/host/preferences_service.h"
#include "core/service/service_locator.h"
#include "foundation/base/win32.h"
#include "support/fake_host.h"
#include "support/foundation_support.h"
#include "support/message_loop.h"

namespace test {

// The core's real services over a FakeHost. They start when they are first asked for, so a test can change the host
// before that:
//
//   m_host.data.locale = "de_DE";
//   Register(CreateMyService());
//   Get<IEventManager>()->DispatchEvent(event);
//   PumpPending();
class CoreFixture : public PooledTest {
 protected:
  // Stops while the members of a derived fixture, which services may point to, are still there.
  void TearDown() override { Stop(); }

  tovi::services::core::IServiceLocator* Context() {
    if (!m_locator) Start();
    return m_locator;
  }

  template <class Interface>
  Interface* Get() {
    return Context()->Get<Interface>();
  }

  template <class Service>
  Service* Register(const tovi::VCPtr<Service>& service) {
    Context()->Register(service);
    return service;
  }

  // Adds a bare record to AppServices.
  ExtensionRecord& AddRecord(const std::string& id,
                             VantrellExtensionPlayerType playerType = VantrellExtensionPlayerType_Html) {
    ExtensionRecord& record = *Get<IAppServices>()->AddExtension(std::make_unique<ExtensionRecord>());
    record.id = id;
    record.scriptEngineId = id + "_Engine_Id";
    record.extensionData.inPlayerType = playerType;
    record.SetText(&VantrellExtensionData::extensionUTF8Id, id);
    return record;
  }

  // Deactivates the services, as terminating does. The next request starts new ones.
  void Stop() { m_locator.Reset(); }

  CapturedLog m_log;
  FakeHost m_host;

 private:
  void Start() {
    using namespace tovi::services;
    m_locator = core::ServiceLocator::Create();
    m_locator->Register(host::CreateEnvironment(&m_host.data));
    m_locator->Register(tovi::CreateBrowserStarts());
    m_locator->Register(tovi::job::CreateJobManager());
    m_locator->Register(tovi::event::CreateEventFactory());
    m_locator->Register(vantrell::CreatePreferencesService());
    m_locator->Register(tovi::internal::CreateAsyncEventManager());
    m_locator->Register(tovi::event::CreateEventManager());
    m_locator->Register(CreateAppServices());
    m_locator->Register(host::CreateApplicationCallbacks(&m_host.data));
    m_locator->Get<IAppServices>()->SetSkinInfo(&m_host.skin);
  }

  tovi::VCPtr<tovi::services::core::IServiceLocator> m_locator;
};

}  // namespace test
