// Makes native classes visible to the scripts of a player. A class is a table of named methods, and a method's name may
// give it a further role:
//
//   getFoo, setFoo          read and write the property foo; the getters are what a script enumerates
//   get_index, set_index    read and write numeric indexes
//   _delete                 deletes a property
//
// Whatever a method throws reaches the script as an Error. [UI thread]
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "commands/bvk/player.h"

namespace MiniDOM {

class Object;
class ObjectModelExtension;

// Without the receiver.
using Arguments = std::span<const PYMAtom>;
// Runs inside a pool.
using Method = PYMAtom (*)(Object& self, Arguments arguments);

// An empty row keeps a position free.
struct MethodRow {
  std::string_view name;
  Method function = nullptr;
};

struct ClassDescriptor {
  const char* name;
  const ClassDescriptor* parent;
  std::span<const MethodRow> rows;
};

// An instance belongs to the player, which has it deleted.
class Object {
 public:
  // The root of all classes. It has "toString".
  static const ClassDescriptor kDescriptor;

  Object(ObjectModelExtension& extension, const ClassDescriptor& descriptor)
      : m_extension(extension), m_descriptor(descriptor) {}
  Object(const Object&) = delete;
  virtual ~Object() = default;

  ObjectModelExtension& Extension() const { return m_extension; }
  const ClassDescriptor& Descriptor() const { return m_descriptor; }
  virtual bool IsStatic() const { return false; }
  // Among the class's own rows, then its parents'. Null when there is none.
  Method FindMethod(std::string_view name) const;

 private:
  ObjectModelExtension& m_extension;
  const ClassDescriptor& m_descriptor;
};

// A class object belongs to its registration. Scripts find "FooClass" as "Foo".
class ObjectClass : public Object {
 public:
  using Object::Object;

  bool IsStatic() const final { return true; }
  // By default scripts cannot create instances.
  virtual PYMAtom Construct(Arguments) { return 0; }
};

// The registration with one player, which its last release ends. Each callback holds it, and so the player, to the end.
class ObjectModelExtension final : public tovi::IVCType {
 public:
  // Throws as Player does.
  explicit ObjectModelExtension(Player* player);
  ~ObjectModelExtension() override;

  const Player& GetPlayer() const { return *m_player; }
  // False during the last release, in which the player may still call back to release its objects.
  bool IsConnected() const { return m_isConnected; }

  void AddClass(std::unique_ptr<ObjectClass> objectClass) { m_classes.push_back(std::move(objectClass)); }
  // The latest of that name, or null.
  ObjectClass* FindClass(const std::string& name) const;

 private:
  const tovi::VCPtr<Player> m_player;
  std::vector<std::unique_ptr<ObjectClass>> m_classes;
  bool m_isConnected = true;
};

}  // namespace MiniDOM
