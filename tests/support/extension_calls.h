// BVK extensions, and their requests. Texts go into the XML as they are.
#pragma once

#include <string>
#include <vector>

#include "support/manifest_builder.h"

namespace test {

inline Manifest MovieManifest(const std::string& id) { return Manifest(id).MainPath("./main.bvk"); }

// ExtensionData's declaration of a program.
inline std::string Executable(const std::string& id, const std::string& path, const std::string& platform = "win") {
  return "<ExecutableList><Executable Id=\"" + id + "\" Platform=\"" + platform + "\">" + path +
         "</Executable></ExecutableList>";
}

// What VantrellExtensionCall takes. The library expects "Version 2.0" and the caller's id as the first arguments.
inline std::string CallRequest(const std::string& name, const std::vector<std::string>& arguments) {
  std::string request = "<invoke name=\"" + name + "\" returntype=\"xml\"><arguments><array>";
  for (int index = 0; const std::string& argument : arguments)
    request += "<property id=\"" + std::to_string(index++) + "\"><string>" + argument + "</string></property>";
  return request + "</array></arguments></invoke>";
}

}  // namespace test
