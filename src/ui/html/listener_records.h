// The listeners that the pages of all panels have registered. [UI thread]
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "commands/html/html_extension.h"

namespace tovi::services::ui::html {

struct ListenerRecord {
  IHtmlExtension* panel;   // Not retained: a panel removes its listeners when it unloads.
  std::string callbackId;  // The engine's name for the listener, which other engines may use too.
  std::string type;
  ListenerKind kind = ListenerKind::kEvent;

  bool operator==(const ListenerRecord&) const = default;
};

// A record is registered with its source under a token, not under its address. A delivery that is under way still calls
// a listener that has been removed, and its token then finds nothing. No operation looks at more than the records of
// one panel, of which there are at most limits::kListenersPerPanel.
class ListenerRecordList {
 public:
  using Token = void*;

  static ListenerRecordList& GetInstance();

  // Null, with nothing added, when there is an equal record.
  Token Add(const ListenerRecord& record);
  void Remove(Token token);
  // These answer null when there is none.
  Token Find(const ListenerRecord& record) const;
  Token FindAnyOf(const IHtmlExtension* panel) const;
  const ListenerRecord* Get(Token token) const;
  size_t CountOf(const IHtmlExtension* panel) const;

 private:
  // What tells a panel's records apart: kind, type and callback id.
  using Key = std::tuple<ListenerKind, std::string, std::string>;
  static Key KeyOf(const ListenerRecord& record) { return {record.kind, record.type, record.callbackId}; }

  std::unordered_map<Token, ListenerRecord> m_records;
  std::unordered_map<const IHtmlExtension*, std::map<Key, Token>> m_byPanel;
};

// As IHtmlExtension::AddListener and RemoveListener answer. An addition that throws leaves no record, and so does one
// past the panel's limit, which answers false.
bool AddPanelListener(const ListenerRecord& record);
bool RemovePanelListener(const ListenerRecord& record);
void RemoveListenersOfExtension(IHtmlExtension* panel);

}  // namespace tovi::services::ui::html
