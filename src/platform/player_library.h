// The functions of the player-embedding library, crlopym.dll, which are found by name at run time. They belong to the
// UI thread, and all but the last two answer 0 for success.
#pragma once

#include <cstdint>

extern "C" {

using PYMPlayer = struct Opaque_PYMPlayer*;

// A script value of one player; 0 is none. An array of arguments has the receiver first, so `count` + 1 elements.
using PYMAtom = uint32_t;

enum PYMCanonicalAtom : int32_t { kPYMAtomUndefined = 256, kPYMAtomNull = 259 };

// The kind of an atom that is a numeric index.
inline constexpr int32_t kPYMKindIndex = 6;

enum PYMPropertyFlags : int32_t { kPYMPropertyReadable = 1, kPYMPropertyWritable = 2, kPYMPropertyMethod = 4 };

// How a player reaches native objects. `model` is the user data of the registration, and the player lends the atoms.
struct PYMObjectModel {
  int32_t version;  // 2
  void* (*GetRootObject)(PYMPlayer player, void* model);
  PYMAtom (*ConstructInstance)(PYMPlayer player, void* model, PYMAtom className, int32_t count,
                               const PYMAtom* arguments);
  PYMAtom (*GetClassNameOf)(PYMPlayer player, void* model, void* object);
  void (*ReleaseObject)(PYMPlayer player, void* model, void* object);
  // PYMPropertyFlags.
  int32_t (*HasProperty)(PYMPlayer player, void* model, void* object, PYMAtom name);
  PYMAtom (*GetProperty)(PYMPlayer player, void* model, void* object, PYMAtom name);
  void (*SetProperty)(PYMPlayer player, void* model, void* object, PYMAtom name, PYMAtom value);
  PYMAtom (*InvokeNamed)(PYMPlayer player, void* model, void* object, PYMAtom name, int32_t count,
                         const PYMAtom* arguments);
  bool (*DeleteProperty)(PYMPlayer player, void* model, void* object, PYMAtom name);
  bool (*DispatchHostEvent)(PYMPlayer player, void* model, PYMAtom first, PYMAtom second, PYMAtom third);
  bool (*FindClassByName)(PYMPlayer player, void* model, PYMAtom className, void** outClass);
  // Enumeration starts from a negative index and ends with -1.
  int32_t (*NextIndex)(PYMPlayer player, void* model, void* object, int32_t index);
  PYMAtom (*GetIndexNameOrValue)(PYMPlayer player, void* model, void* object, int32_t index, bool wantsValue);
};

int PYMAtomFromUTF8(PYMPlayer player, const char* text, uint32_t length, int32_t reserved, PYMAtom* outAtom);
int PYMAtomFromBool(PYMPlayer player, bool value, PYMAtom* outAtom);
int PYMAtomFromInt32(PYMPlayer player, int32_t value, PYMAtom* outAtom);
int PYMAtomFromDouble(PYMPlayer player, double value, PYMAtom* outAtom);
int PYMAtomGetCanonical(PYMPlayer player, PYMCanonicalAtom id, PYMAtom* outAtom);

// Stores the text's length in bytes and, unless `buffer` is null, the text, without a terminating zero.
int PYMAtomToUTF8(PYMPlayer player, PYMAtom atom, char* buffer, uint32_t size, uint32_t* outLength);
int PYMAtomToBool(PYMPlayer player, PYMAtom atom, bool* outValue);
int PYMAtomToInt32(PYMPlayer player, PYMAtom atom, int32_t* outValue);
int PYMAtomGetKind(PYMPlayer player, PYMAtom atom, int32_t* outKind);

int PYMObjectCreate(PYMPlayer player, PYMAtom className, int32_t count, const PYMAtom* arguments, PYMAtom* outObject);
int PYMObjectPutProperty(PYMPlayer player, PYMAtom object, PYMAtom name, PYMAtom value);

// The callbacks must stay valid until the model is disconnected.
int PYMPlayerAddPluginObjectModel(PYMPlayer player, void* model, const char* name, const PYMObjectModel* callbacks);
int PYMPlayerDisconnectObjectModelExtension(PYMPlayer player, const char* name);

// Loads the movie in that folder.
int PYMPlayerLoadComponent(PYMPlayer player, const wchar_t* folder);
// Both texts are external-interface XML. The answer is a BSTR, which the caller frees.
int PYMPlayerCallExternalInterface(PYMPlayer player, const wchar_t* request, wchar_t** outAnswer);

// The script sees the error when the current callback returns.
int PYMPlayerSetStandardException(PYMPlayer player, PYMAtom message, int32_t number, const char* errorClass);
// Takes the pending exception, and answers non-zero when there was one. `outException` may be null.
int PYMPlayerRetrieveException(PYMPlayer player, PYMAtom* outException);

// Bit 31: a debug build. Bits 16 to 26: major, 8 to 15: minor, 0 to 7: engineering.
uint32_t PYMGetVersion();

}  // extern "C"
