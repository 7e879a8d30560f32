#include "commands/bvk/object_model.h"

#include <algorithm>

#include "commands/bvk/object_model_callbacks.h"

namespace MiniDOM {
namespace {

constexpr char kModelName[] = "com.corlo.zav.dom";

PYMAtom toString(Object& self, Arguments) {
  return self.Extension().GetPlayer().AtomFromUTF8(std::string("[DOMObject ") + self.Descriptor().name + "]");
}

constexpr MethodRow kObjectRows[] = {{"toString", toString}};

}  // namespace

const ClassDescriptor Object::kDescriptor{"Object", nullptr, kObjectRows};

Method Object::FindMethod(std::string_view name) const {
  for (const ClassDescriptor* descriptor = &m_descriptor; descriptor; descriptor = descriptor->parent) {
    const auto row = std::ranges::find(descriptor->rows, name, &MethodRow::name);
    if (row != descriptor->rows.end()) return row->function;
  }
  return nullptr;
}

ObjectModelExtension::ObjectModelExtension(Player* player) : m_player(player) {
  ThrowIfFailed(m_player->Library().addObjectModel(m_player->Handle(), this, kModelName, &kObjectModel));
}

ObjectModelExtension::~ObjectModelExtension() {
  m_isConnected = false;
  m_player->Library().disconnectObjectModel(m_player->Handle(), kModelName);
}

ObjectClass* ObjectModelExtension::FindClass(const std::string& name) const {
  const auto found = std::find_if(m_classes.rbegin(), m_classes.rend(), [&](const auto& candidate) {
    return candidate->Descriptor().name == name + "Class";
  });
  return found == m_classes.rend() ? nullptr : found->get();
}

}  // namespace MiniDOM
