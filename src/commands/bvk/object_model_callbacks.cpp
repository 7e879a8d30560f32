#include "commands/bvk/object_model_callbacks.h"

#include <array>
#include <type_traits>

#include "commands/bvk/object_model.h"

namespace MiniDOM {
namespace {

using namespace tovi;
using Model = ObjectModelExtension;

constexpr int kNotAMethodError = 1006;
constexpr int kUndefinedError = 1065;
constexpr int32_t kEndOfEnumeration = -1;

// Names are told apart by their ASCII letters, whatever the host's locale.
bool IsUpper(char letter) { return letter >= 'A' && letter <= 'Z'; }
char ToUpper(char letter) { return letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter; }
char ToLower(char letter) { return IsUpper(letter) ? letter - 'A' + 'a' : letter; }

bool IsGetter(const MethodRow& row) {
  return row.name.size() > 3 && row.name.starts_with("get") && IsUpper(row.name[3]);
}

std::string PropertyNameOf(const MethodRow& row) {
  std::string name(row.name.substr(3));
  if (!name.empty()) name[0] = ToLower(name[0]);
  return name;
}

std::string MakeAccessorName(const Player& player, const std::string& prefix, PYMAtom property) {
  if (player.IsIndex(property)) return prefix + "_index";
  std::string name = player.AtomToString(property);
  if (!name.empty()) name[0] = ToUpper(name[0]);
  return prefix + name;
}

Object& ObjectOf(void* object) { return *NotNull(static_cast<Object*>(object)); }

void CheckArgument(bool isValid) {
  if (!isValid) throw std::invalid_argument("Argument error");
}

Arguments WithoutReceiver(int32_t count, const PYMAtom* arguments) {
  CheckArgument(count == 0 || (count > 0 && arguments));
  return count == 0 ? Arguments() : Arguments(arguments + 1, count);
}

// Inside a catch block.
std::string CurrentErrorText() {
  try {
    throw;
  } catch (const IVCException& exception) {
    return exception.GetMessage() ? exception.GetMessage()->ToUTF8() : "";
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (int error) {
    return VCString::FormatRef("PYM error #%d", error)->ToUTF8();
  } catch (...) {
    return "Unspecified host exception";
  }
}

PYMAtom InvokeByName(Object& object, const std::string& method, PYMAtom name, Arguments arguments, bool isInvoke) {
  if (const Method function = object.FindMethod(method)) return function(object, arguments);

  const Player& player = object.Extension().GetPlayer();
  const std::string text = player.AtomToString(name);
  const std::string member = player.IsIndex(name) ? "[" + text + "] is undefined"
                                                  : "." + text + (isInvoke ? " is not a method" : " is undefined");
  player.SetException("ReferenceError", isInvoke ? kNotAMethodError : kUndefinedError,
                      object.Descriptor().name + member);
  return 0;
}

// The accessors of numeric indexes get the index before any value.
PYMAtom InvokeAccessor(const Player& player, void* object, const char* prefix, PYMAtom name,
                       std::vector<PYMAtom> values) {
  if (player.IsIndex(name)) values.insert(values.begin(), name);
  return InvokeByName(ObjectOf(object), MakeAccessorName(player, prefix, name), name, values, false);
}

namespace ObjectModel {

void* GetRootObject(Model&) { return nullptr; }

PYMAtom ConstructInstance(Model& model, PYMAtom className, int32_t count, const PYMAtom* arguments) {
  ObjectClass* objectClass = model.FindClass(model.GetPlayer().AtomToString(className));
  return objectClass ? objectClass->Construct(WithoutReceiver(count, arguments)) : 0;
}

PYMAtom GetClassNameOf(Model& model, void* object) {
  return model.GetPlayer().AtomFromUTF8(ObjectOf(object).Descriptor().name);
}

void ReleaseObject(Model&, void* object) {
  if (!ObjectOf(object).IsStatic()) delete &ObjectOf(object);
}

int32_t HasProperty(Model& model, void* object, PYMAtom name) {
  const Player& player = model.GetPlayer();
  const Object& self = ObjectOf(object);
  int32_t flags = 0;
  if (!player.IsIndex(name) && self.FindMethod(player.AtomToString(name))) flags |= kPYMPropertyMethod;
  if (self.FindMethod(MakeAccessorName(player, "get", name))) flags |= kPYMPropertyReadable;
  if (self.FindMethod(MakeAccessorName(player, "set", name))) flags |= kPYMPropertyWritable;
  return flags;
}

PYMAtom GetProperty(Model& model, void* object, PYMAtom name) {
  return InvokeAccessor(model.GetPlayer(), object, "get", name, {});
}

void SetProperty(Model& model, void* object, PYMAtom name, PYMAtom value) {
  InvokeAccessor(model.GetPlayer(), object, "set", name, {value});
}

PYMAtom InvokeNamed(Model& model, void* object, PYMAtom name, int32_t count, const PYMAtom* arguments) {
  return InvokeByName(ObjectOf(object), model.GetPlayer().AtomToString(name), name, WithoutReceiver(count, arguments),
                      true);
}

bool DeleteProperty(Model& model, void* object, PYMAtom name) {
  const Method remove = ObjectOf(object).FindMethod("_delete");
  if (!remove) return true;
  PYMAtom result = 0;
  try {
    result = remove(ObjectOf(object), std::array{name});
  } catch (...) {
    // A deletion that fails is only refused: the script sees no error.
  }
  model.GetPlayer().DiscardException();
  return result == model.GetPlayer().AtomFromBool(true);
}

bool DispatchHostEvent(Model& model, PYMAtom first, PYMAtom second, PYMAtom third) {
  ObjectClass* handler = model.FindClass("EventHandler");
  const Method handle = handler ? handler->FindMethod("vyreEvent") : nullptr;
  return handle && model.GetPlayer().AtomToBool(handle(*handler, std::array{first, second, third}));
}

bool FindClassByName(Model& model, PYMAtom className, void** outClass) {
  Object* objectClass = model.FindClass(model.GetPlayer().AtomToString(className));
  *NotNull(outClass) = objectClass;
  return objectClass != nullptr;
}

// Indexes count the class's own rows from 1.
int32_t NextIndex(Model&, void* object, int32_t index) {
  const std::span rows = ObjectOf(object).Descriptor().rows;
  CheckArgument(index <= std::ssize(rows));
  for (int32_t next = std::max(index, 0) + 1; next <= std::ssize(rows); ++next) {
    if (IsGetter(rows[next - 1])) return next;
  }
  return kEndOfEnumeration;
}

PYMAtom GetIndexNameOrValue(Model& model, void* object, int32_t index, bool wantsValue) {
  const std::span rows = ObjectOf(object).Descriptor().rows;
  CheckArgument(index > 0 && index <= std::ssize(rows) && rows[index - 1].function);
  const MethodRow& row = rows[index - 1];
  return wantsValue ? row.function(ObjectOf(object), {}) : model.GetPlayer().AtomFromUTF8(PropertyNameOf(row));
}

}  // namespace ObjectModel

void InvokeGuarded(void* userData, const auto& body) noexcept {
  GuardedInPool("MiniDOM::ObjectModel", [&] {
    Model* model = NotNull(static_cast<Model*>(userData));
    // A method may call the host, which may drop the stage manager or terminate the library from there.
    const VCPtr hold = model->IsConnected() ? model : nullptr;
    try {
      body(*model);
    } catch (...) {
      model->GetPlayer().SetException("Error", 0, CurrentErrorText());
    }
  });
}

// `Function` in the form that the player calls, whose parameters are deduced from the table's field.
template <auto Function, auto kFailure = 0, class... Parameters>
auto Callback(PYMPlayer, void* userData, Parameters... parameters) noexcept
    -> std::invoke_result_t<decltype(Function), Model&, Parameters...> {
  using Result = std::invoke_result_t<decltype(Function), Model&, Parameters...>;
  if constexpr (std::is_void_v<Result>) {
    InvokeGuarded(userData, [&](Model& model) { Function(model, parameters...); });
  } else {
    Result result = Result(kFailure);
    InvokeGuarded(userData, [&](Model& model) { result = Function(model, parameters...); });
    return result;
  }
}

}  // namespace

const PYMObjectModel kObjectModel = {
    .version = 2,
    .GetRootObject = Callback<ObjectModel::GetRootObject, nullptr>,
    .ConstructInstance = Callback<ObjectModel::ConstructInstance>,
    .GetClassNameOf = Callback<ObjectModel::GetClassNameOf>,
    .ReleaseObject = Callback<ObjectModel::ReleaseObject>,
    .HasProperty = Callback<ObjectModel::HasProperty>,
    .GetProperty = Callback<ObjectModel::GetProperty>,
    .SetProperty = Callback<ObjectModel::SetProperty>,
    .InvokeNamed = Callback<ObjectModel::InvokeNamed>,
    .DeleteProperty = Callback<ObjectModel::DeleteProperty>,
    .DispatchHostEvent = Callback<ObjectModel::DispatchHostEvent>,
    .FindClassByName = Callback<ObjectModel::FindClassByName>,
    .NextIndex = Callback<ObjectModel::NextIndex, kEndOfEnumeration>,
    .GetIndexNameOrValue = Callback<ObjectModel::GetIndexNameOrValue>,
};

}  // namespace MiniDOM
