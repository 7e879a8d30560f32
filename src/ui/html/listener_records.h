// The listeners that the pages of all panels have registered. [UI thread]
#pragma once

#include <map>
#include <string>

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
// a listener that has been removed, and its token then finds nothing.
class ListenerRecordList {
 public:
  using Token = void*;

  static ListenerRecordList& GetInstance();

  // Null, with nothing added, when there is an equal record.
  Token Add(const ListenerRecord& record);
  void Remove(Token token) { m_records.erase(token); }
  // These answer null when there is none.
  Token Find(const ListenerRecord& record) const;
  Token FindAnyOf(const IHtmlExtension* panel) const;
  const ListenerRecord* Get(Token token) const;

 private:
  std::map<Token, ListenerRecord> m_records;
};

// As IHtmlExtension::AddListener and RemoveListener answer. An addition that throws leaves no record.
bool AddPanelListener(const ListenerRecord& record);
bool RemovePanelListener(const ListenerRecord& record);
void RemoveListenersOfExtension(IHtmlExtension* panel);

}  // namespace tovi::services::ui::html
