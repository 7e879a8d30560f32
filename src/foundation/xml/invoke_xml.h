// The XML in which calls travel between the host, the players and the stage manager. Texts are UTF-8. [any thread]
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovi::xml::InvokeXML {

// Reads <invoke name="..."><arguments><array><property><string>...: sets `name` and appends each argument, the empty
// text for a <null/>. Answers 0, or 1 with nothing filled when `xml` is no such request.
int Parse(const char* xml, std::string& name, std::vector<std::string>& arguments);

// `arguments` are finished XML values.
std::string BuildRequest(const std::string& name, const std::string& arguments);

// The values are escaped.
std::string BuildLoadExtension();
std::string BuildUnloadExtension(std::string_view extensionId);
std::string BuildFlyoutMenuClick(std::string_view firstArgument, std::string_view menuItemId,
                                 std::string_view menuItemName);

}  // namespace tovi::xml::InvokeXML
