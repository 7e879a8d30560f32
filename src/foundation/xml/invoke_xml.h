// The XML in which calls travel between the host, the players and the stage manager. Texts are UTF-8. [any thread]
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tovi::xml::InvokeXML {

// Reads <invoke name="..."><arguments><array><property><string>...: sets `name` and appends each argument, the empty
// text for a <null/>. Answers 0, or 1 with nothing filled when `xml` is no such request.
int Parse(const char* xml, std::string& name, std::vector<std::string>& arguments);

// Names and texts are escaped; `arguments` and `value` are finished XML values, and `value` may be empty.
std::string BuildRequest(std::string_view name, std::string_view arguments);
// How an extension hears of a change: a call of its event handler with the texts as strings, then the value.
std::string BuildEventHandlerCall(std::initializer_list<std::string_view> texts, std::string_view value);
std::string BuildLoadExtension();
std::string BuildUnloadExtension(std::string_view extensionId);
std::string BuildFlyoutMenuClick(std::string_view firstArgument, std::string_view menuItemId,
                                 std::string_view menuItemName);

}  // namespace tovi::xml::InvokeXML
