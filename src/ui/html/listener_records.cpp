#include "ui/html/listener_records.h"

#include "commands/html/vantrell_class_js.h"
#include "core/events/event_manager.h"
#include "core/host/request_limits.h"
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
  const auto [entry, isNew] = m_byPanel[record.panel].try_emplace(KeyOf(record), nullptr);
  if (!isNew) return nullptr;
  entry->second = m_records.emplace(NewToken(), record).first->first;
  return entry->second;
}

void ListenerRecordList::Remove(Token token) {
  const auto found = m_records.find(token);
  if (found == m_records.end()) return;
  const auto panel = m_byPanel.find(found->second.panel);
  panel->second.erase(KeyOf(found->second));
  if (panel->second.empty()) m_byPanel.erase(panel);
  m_records.erase(found);
}

ListenerRecordList::Token ListenerRecordList::Find(const ListenerRecord& record) const {
  const auto panel = m_byPanel.find(record.panel);
  if (panel == m_byPanel.end()) return nullptr;
  const auto found = panel->second.find(KeyOf(record));
  return found == panel->second.end() ? nullptr : found->second;
}

ListenerRecordList::Token ListenerRecordList::FindAnyOf(const IHtmlExtension* panel) const {
  const auto found = m_byPanel.find(panel);
  return found == m_byPanel.end() ? nullptr : found->second.begin()->second;
}

const ListenerRecord* ListenerRecordList::Get(Token token) const {
  const auto found = m_records.find(token);
  return found == m_records.end() ? nullptr : &found->second;
}

size_t ListenerRecordList::CountOf(const IHtmlExtension* panel) const {
  const auto found = m_byPanel.find(panel);
  return found == m_byPanel.end() ? 0 : found->second.size();
}

bool AddPanelListener(const ListenerRecord& record) {
  const ListenerRecordList& list = ListenerRecordList::GetInstance();
  if (list.CountOf(record.panel) >= limits::kListenersPerPanel && !list.Find(record)) {
    VCLog::Error("The page of %s has %d listeners, as many as a page may have; refused one for %s",
                 record.panel->GetExtensionData().extensionUTF8Id, limits::kListenersPerPanel, record.type);
    return false;
  }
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
