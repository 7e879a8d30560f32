#include "ui/html/listener_records.h"

#include "commands/html/vantrell_class_js.h"
#include "core/events/event_manager.h"
#include "foundation/base/token.h"
#include "ui/html/engine_texts.h"

namespace tovi::services::ui::html {
namespace {

IEventManager& EventManagerOf(const ListenerRecord& record) {
  return *record.panel->GetServiceContext()->Get<IEventManager>();
}

VantrellClassJS FunctionsOf(const ListenerRecord& record) { return VantrellClassJS(record.panel->GetServiceContext()); }

bool Unregister(ListenerRecordList::Token token) {
  ListenerRecordList& list = ListenerRecordList::GetInstance();
  Finally remove([&] { list.Remove(token); });
  const ListenerRecord& record = *list.Get(token);
  if (record.kind == ListenerKind::kMessage)
    return FunctionsOf(record).borvixRemoveMessageListener(record.type, ForwardBorvixMessageToEngine, token) ==
           VantrellErrorCode_success;
  EventManagerOf(record).RemoveEventListener(record.type.c_str(), ForwardEventToEngine, token);
  return true;
}

void AddEventListener(const ListenerRecord& record) {
  ListenerRecordList& list = ListenerRecordList::GetInstance();
  const ListenerRecordList::Token token = list.Add(record);
  if (!token) return;
  try {
    EventManagerOf(record).AddEventListener(record.type.c_str(), ForwardEventToEngine, token);
  } catch (...) {
    list.Remove(token);
    throw;
  }
}

void RemoveEventListener(const ListenerRecord& record) {
  if (const auto token = ListenerRecordList::GetInstance().Find(record)) Unregister(token);
}

bool AddMessageListener(const ListenerRecord& record) {
  ListenerRecordList& list = ListenerRecordList::GetInstance();
  const ListenerRecordList::Token token = list.Add(record);
  if (!token || FunctionsOf(record).borvixAddMessageListener(record.type, ForwardBorvixMessageToEngine, token) ==
                    VantrellErrorCode_success)
    return true;
  list.Remove(token);
  return false;
}

bool RemoveMessageListener(const ListenerRecord& record) {
  const ListenerRecordList::Token token = ListenerRecordList::GetInstance().Find(record);
  return token && Unregister(token);
}

}  // namespace

ListenerRecordList& ListenerRecordList::GetInstance() {
  static ListenerRecordList s_instance;
  return s_instance;
}

ListenerRecordList::Token ListenerRecordList::Add(const ListenerRecord& record) {
  if (Find(record)) return nullptr;
  return m_records.emplace(NewToken(), record).first->first;
}

ListenerRecordList::Token ListenerRecordList::Find(const ListenerRecord& record) const {
  for (const auto& [token, candidate] : m_records) {
    if (candidate == record) return token;
  }
  return nullptr;
}

ListenerRecordList::Token ListenerRecordList::FindAnyOf(const IHtmlExtension* panel) const {
  for (const auto& [token, record] : m_records) {
    if (record.panel == panel) return token;
  }
  return nullptr;
}

const ListenerRecord* ListenerRecordList::Get(Token token) const {
  const auto found = m_records.find(token);
  return found == m_records.end() ? nullptr : &found->second;
}

bool AddPanelListener(const ListenerRecord& record) {
  if (record.kind == ListenerKind::kMessage) return AddMessageListener(record);
  AddEventListener(record);
  return true;
}

bool RemovePanelListener(const ListenerRecord& record) {
  if (record.kind == ListenerKind::kMessage) return RemoveMessageListener(record);
  RemoveEventListener(record);
  return true;
}

void RemoveListenersOfExtension(IHtmlExtension* panel) {
  while (const auto token = ListenerRecordList::GetInstance().FindAnyOf(panel))
    GuardedInPool("RemoveListenersOfExtension", [&] { Unregister(token); });
}

}  // namespace tovi::services::ui::html
