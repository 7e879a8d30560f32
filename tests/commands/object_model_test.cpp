#include "commands/bvk/object_model.h"

#include <climits>

#include "support/foundation_support.h"
#include "support/host_players.h"

namespace MiniDOM {
namespace {

using namespace testing;

PYMAtom Echo(Object& self, Arguments arguments) {
  return self.Extension().GetPlayer().CreateArray({arguments.begin(), arguments.end()});
}

PYMAtom Complain(Object& self, Arguments arguments) {
  throw std::runtime_error(self.Extension().GetPlayer().AtomToVCString(Echo(self, arguments))->ToUTF8());
}

PYMAtom IsSpare(Object& self, Arguments arguments) {
  const Player& player = self.Extension().GetPlayer();
  if (player.IsIndex(arguments[0])) throw 7;
  return player.AtomFromBool(player.AtomToString(arguments[0]) == "spare");
}

PYMAtom ThrowOddly(Object&, Arguments) { throw 0.5; }

PYMAtom FailInScript(Object& self, Arguments) {
  self.Extension().GetPlayer().SetException("TypeError", 1, "inner");
  return self.Extension().GetPlayer().NullAtom();
}

constexpr MethodRow kThingRows[] = {
    {"get_index", Echo},
    {"getSize", Echo},
    {},
    {"setSize", Complain},
    {"size", Echo},
    {"set_index", Complain},
    {"_delete", IsSpare},
    {"getaway", FailInScript},
    {"getOdd", ThrowOddly},
};
const ClassDescriptor kThing{"ThingClass", &Object::kDescriptor, kThingRows};

constexpr MethodRow kHandlerRows[] = {{"vyreEvent", IsSpare}};
const ClassDescriptor kHandler{"EventHandlerClass", &Object::kDescriptor, kHandlerRows};

struct ThingClass : ObjectClass {
  using ObjectClass::ObjectClass;
  PYMAtom Construct(Arguments arguments) override { return Echo(*this, arguments); }
};

// It opens no pool, as a player that the host's message loop drives has none.
class ObjectModel : public Test {
 protected:
  ObjectModel() {
    PYMHostAllocatePlayer(&m_player.handle, {});
    m_extension =
        tovi::Make<ObjectModelExtension>(tovi::Make<Player>(tovi::LoadPlayerLibrary().get(), m_player.handle).get());
    m_extension->AddClass(std::make_unique<ThingClass>(*m_extension, kThing));
    Ask(&PYMObjectModel::FindClassByName, Atom("Thing"), &m_thing);
  }

  ~ObjectModel() override {
    m_extension.Reset();
    PYMHostDisposePlayer(m_player.handle);
    EXPECT_THAT(m_log.Lines(), IsEmpty());
  }

  template <class Result, class... Parameters>
  Result Ask(Result (*PYMObjectModel::*callback)(PYMPlayer, void*, Parameters...),
             std::type_identity_t<Parameters>... arguments) {
    void* model = nullptr;
    const PYMObjectModel* callbacks = PYMHostGetObjectModel(m_player.handle, &model);
    return (callbacks->*callback)(m_player.handle, model, arguments...);
  }

  PYMAtom Atom(const test::ScriptValue& value) const { return m_player.Atom(value); }
  std::string Get(void* object, const test::ScriptValue& name) {
    return m_player.Outcome(Ask(&PYMObjectModel::GetProperty, object, Atom(name)));
  }
  std::string TakeError() const { return m_player.Outcome(0); }

  test::CapturedLog m_log;
  test::HostPlayer m_player;
  tovi::VCPtr<ObjectModelExtension> m_extension;
  void* m_thing = nullptr;
};

TEST_F(ObjectModel, PropertiesAreServedByTheMethodsOfTheirNames) {
  const std::pair<test::ScriptValue, int> flags[] = {{"size", 7}, {"odd", 1},  {"toString", 4},
                                                     {3, 3},      {"away", 0}, {"", 0}};
  for (const auto& [name, expected] : flags)
    EXPECT_EQ(Ask(&PYMObjectModel::HasProperty, m_thing, Atom(name)), expected);

  EXPECT_EQ(Get(m_thing, "size"), "Array()");
  EXPECT_EQ(Get(m_thing, 3), "Array(3)");
  EXPECT_EQ(Get(m_thing, "foo"), "ReferenceError(1065, 'ThingClass.foo is undefined')");
  Ask(&PYMObjectModel::SetProperty, m_thing, Atom("size"), Atom("big"));
  EXPECT_EQ(TakeError(), "Error(0, 'Array('big')')");
  Ask(&PYMObjectModel::SetProperty, m_thing, Atom(3), Atom("big"));
  EXPECT_EQ(TakeError(), "Error(0, 'Array(3, 'big')')");

  EXPECT_TRUE(Ask(&PYMObjectModel::DeleteProperty, m_thing, Atom("spare")));
  EXPECT_FALSE(Ask(&PYMObjectModel::DeleteProperty, m_thing, Atom("size")));
  EXPECT_FALSE(Ask(&PYMObjectModel::DeleteProperty, m_thing, Atom(3)));
  EXPECT_EQ(TakeError(), "nothing");
}

TEST_F(ObjectModel, EnumerationVisitsTheGettersAndRefusesAnIndexOutsideTheTable) {
  const auto next = [&](int index) { return Ask(&PYMObjectModel::NextIndex, m_thing, index); };
  const auto at = [&](int index, bool value) {
    return m_player.Outcome(Ask(&PYMObjectModel::GetIndexNameOrValue, m_thing, index, value));
  };
  EXPECT_THAT((std::array{next(-1), next(2), next(9)}), ElementsAre(2, 9, -1));
  EXPECT_EQ(at(2, false), "'size'");
  EXPECT_EQ(at(2, true), "Array()");

  for (const int index : {-1, 0, 3, 10, INT_MAX}) EXPECT_EQ(at(index, true), "Error(0, 'Argument error')") << index;
  for (const int index : {10, INT_MAX}) {
    EXPECT_EQ(next(index), -1);
    EXPECT_EQ(TakeError(), "Error(0, 'Argument error')");
  }
}

TEST_F(ObjectModel, ClassesStayWithTheirRegistrationAndInstancesGoWithThePlayer) {
  const PYMAtom arguments[] = {0, Atom("spare")};
  const auto construct = [&](const char* name) {
    return m_player.Outcome(Ask(&PYMObjectModel::ConstructInstance, Atom(name), 1, arguments));
  };
  const auto raise = [&](const char* name) {
    return Ask(&PYMObjectModel::DispatchHostEvent, Atom(name), Atom(0), Atom(0));
  };
  EXPECT_FALSE(raise("spare"));
  m_extension->AddClass(std::make_unique<ObjectClass>(*m_extension, kHandler));
  EXPECT_TRUE(raise("spare"));
  EXPECT_FALSE(raise("other"));
  EXPECT_EQ(Ask(&PYMObjectModel::GetRootObject), nullptr);

  Ask(&PYMObjectModel::ReleaseObject, m_thing);
  EXPECT_EQ(construct("Thing"), "Array('spare')");
  EXPECT_EQ(construct("EventHandler"), "nothing");
  EXPECT_EQ(construct("Unknown"), "nothing");

  struct Instance : Object {
    using Object::Object;
    std::shared_ptr<int> life = std::make_shared<int>();
  };
  auto* instance = new Instance(*m_extension, Object::kDescriptor);
  const std::weak_ptr life = instance->life;
  EXPECT_EQ(m_player.Outcome(Ask(&PYMObjectModel::GetClassNameOf, instance)), "'Object'");
  EXPECT_EQ(Get(instance, 3), "ReferenceError(1065, 'Object[3] is undefined')");
  EXPECT_TRUE(Ask(&PYMObjectModel::DeleteProperty, instance, Atom("size")));
  Ask(&PYMObjectModel::ReleaseObject, instance);
  EXPECT_TRUE(life.expired());
}

TEST_F(ObjectModel, NoExceptionLeavesACallback) {
  EXPECT_EQ(Get(m_thing, "odd"), "Error(0, 'Unspecified host exception')");
  EXPECT_EQ(m_player.Outcome(Ask(&PYMObjectModel::InvokeNamed, m_thing, Atom("getaway"), 0, nullptr)),
            "Error(0, 'TypeError(1, 'inner')')");

  constexpr PYMAtom kNoAtom = 9999;
  const std::function<void()> failing[] = {
      [&] { Ask(&PYMObjectModel::ConstructInstance, kNoAtom, 0, nullptr); },
      [&] { Ask(&PYMObjectModel::GetClassNameOf, nullptr); },
      [&] { Ask(&PYMObjectModel::ReleaseObject, nullptr); },
      [&] { Ask(&PYMObjectModel::HasProperty, m_thing, kNoAtom); },
      [&] { Ask(&PYMObjectModel::GetProperty, m_thing, kNoAtom); },
      [&] { Ask(&PYMObjectModel::SetProperty, m_thing, kNoAtom, kNoAtom); },
      [&] { Ask(&PYMObjectModel::InvokeNamed, m_thing, Atom("size"), -1, nullptr); },
      [&] { Ask(&PYMObjectModel::DeleteProperty, nullptr, kNoAtom); },
      [&] { Ask(&PYMObjectModel::DispatchHostEvent, kNoAtom, kNoAtom, kNoAtom); },
      [&] { Ask(&PYMObjectModel::FindClassByName, Atom("Thing"), nullptr); },
  };
  m_extension->AddClass(std::make_unique<ObjectClass>(*m_extension, kHandler));
  for (const auto& callback : failing) {
    callback();
    EXPECT_THAT(TakeError(), StartsWith("Error(0, ")) << &callback - failing;
  }
}

}  // namespace
}  // namespace MiniDOM
