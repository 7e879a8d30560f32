#include "foundation/data/json.h"

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "foundation/data/builder.h"
#include "foundation/data/each.h"
#include "foundation/data/list.h"
#include "foundation/data/number.h"
#include "foundation/data/value.h"

namespace dovirederuro::data::VCJSON {
namespace {

using base::VCIllegalArgument;
using rapidjson::SizeType;

// Both directions recurse, and the stack is the host's.
constexpr int kMaxDepth = 512;

[[noreturn]] void ThrowBadData() { VCIllegalArgument::Throw("Bad JSON data"); }

// The reader takes a zero for the end, so a text that goes on after one is no JSON. Its stack comes from `allocator`,
// or from the heap when that is null.
template <unsigned kFlags, class Allocator = rapidjson::CrtAllocator>
bool Read(std::string_view text, auto&& handler, Allocator* allocator = nullptr) {
  rapidjson::MemoryStream stream(text.data(), text.size());
  rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, Allocator> reader(allocator);
  return !reader.template Parse<kFlags>(stream, handler).IsError() && stream.Tell() == text.size();
}

// Hands what the reader finds on to `Handler`, and stops the reader at nesting that is too deep and at a number that
// is not safe to convert. For that the reader gives numbers as text; each is then converted by reading it alone.
template <class Handler>
class Limited : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Limited<Handler>> {
 public:
  explicit Limited(Handler& handler) : m_handler(handler) {}

  bool Null() { return m_handler.Null(); }
  bool Bool(bool value) { return m_handler.Bool(value); }
  bool String(const char* text, SizeType length, bool copy) { return m_handler.String(text, length, copy); }
  bool Key(const char* text, SizeType length, bool copy) { return m_handler.Key(text, length, copy); }
  bool StartObject() { return ++m_depth <= kMaxDepth && m_handler.StartObject(); }
  bool EndObject(SizeType count) { return --m_depth >= 0 && m_handler.EndObject(count); }
  bool StartArray() { return ++m_depth <= kMaxDepth && m_handler.StartArray(); }
  bool EndArray(SizeType count) { return --m_depth >= 0 && m_handler.EndArray(count); }

  // RapidJSON adds the exponent to the count of decimals unchecked, and indexes a table with the sum.
  bool RawNumber(const char* text, SizeType length, bool) {
    constexpr long kLowestExponent = -999'999'999;
    const char* exponent = std::strpbrk(text, "eE");
    if (exponent && std::strtol(exponent + 1, nullptr, 10) < kLowestExponent) return false;
    return Read<rapidjson::kParseDefaultFlags>({text, length}, m_handler);
  }

 private:
  Handler& m_handler;
  int m_depth = 0;
};

// The value of the \u escape at `at`, or -1 when there is none.
int EscapedUnitAt(std::string_view text, std::size_t at) {
  if (at + 6 > text.size() || text.compare(at, 2, "\\u") != 0) return -1;
  int unit = 0;
  for (const char digit : text.substr(at + 2, 4)) {
    const int value = digit >= '0' && digit <= '9'   ? digit - '0'
                      : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                      : digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                                                     : -1;
    if (value < 0) return -1;
    unit = unit << 4 | value;
  }
  return unit;
}

bool IsHighSurrogate(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The text with each escape of a lone surrogate written as that of U+FFFD, which is what either half alone becomes
// elsewhere; the reader refuses the whole text for a lone high one. An escape that stands outside a string leaves the
// text no JSON either way.
std::string_view WithoutLoneSurrogates(std::string_view text, std::string& mended) {
  if (text.find("\\u") == std::string_view::npos) return text;
  mended.clear();
  std::size_t copied = 0;
  for (std::size_t at = text.find('\\'); at != std::string_view::npos; at = text.find('\\', at)) {
    const int unit = EscapedUnitAt(text, at);
    if (unit < 0) {
      at += 2;  // past the escaped character, which may be a backslash
    } else if (IsHighSurrogate(unit) && IsLowSurrogate(EscapedUnitAt(text, at + 6))) {
      at += 12;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      mended.append(text.substr(copied, at - copied)).append("\\uFFFD");
      copied = at += 6;
    } else {
      at += 6;
    }
  }
  if (copied == 0) return text;
  return mended.append(text.substr(copied));
}

template <class Allocator = rapidjson::CrtAllocator>
bool ReadLimited(std::string_view text, auto& handler, Allocator* allocator = nullptr) {
  std::string mended;
  return Read<rapidjson::kParseNumbersAsStringsFlag>(WithoutLoneSurrogates(text, mended), Limited(handler), allocator);
}

// Turns what the reader finds into objects.
class ObjectBuilder : public rapidjson::BaseReaderHandler<> {
 public:
  IVCType* Root() const { return m_root; }

  bool Null() { return Put(Nil::Instance()); }
  bool Bool(bool value) { return Put(data::Bool::ValueOf(value)); }
  bool Int(int value) { return Int64(value); }
  bool Uint(unsigned value) { return Int64(value); }
  bool Int64(int64_t value) { return Put(data::Int::ValueOf64(value)); }
  bool Uint64(uint64_t value) { return value <= INT64_MAX ? Int64(value) : Put(data::Uint::ValueOf64(value)); }
  bool Double(double value) { return Put(data::Double::ValueOf(value)); }
  bool String(const char* text, SizeType, bool) { return Put(VCString::FromUTF8(text)); }

  bool StartObject() { return Open({.map = MutableMap::New()}); }
  bool Key(const char* text, SizeType, bool) {
    m_key = VCString::FromUTF8(text);
    return true;
  }
  bool EndObject(SizeType count) { return EndArray(count); }
  bool StartArray() { return Open({.list = MutableList::New()}); }
  bool EndArray(SizeType) {
    m_open.pop_back();
    return true;
  }

 private:
  struct Container {
    IVCMutableMap* map = nullptr;
    IVCMutableList* list = nullptr;
  };

  bool Open(Container container) {
    Put(container.map ? static_cast<IVCType*>(container.map) : container.list);
    m_open.push_back(container);
    return true;
  }

  bool Put(IVCType* value) {
    if (m_open.empty()) {
      m_root = value;
    } else if (m_open.back().map) {
      m_open.back().map->Add(m_key, value);
    } else {
      m_open.back().list->Add(value);
    }
    return true;
  }

  IVCType* m_root = nullptr;
  IVCString* m_key = nullptr;
  std::vector<Container> m_open;
};

class JSONWriter : public rapidjson::Writer<rapidjson::StringBuffer> {
 public:
  using Writer::Writer;

  bool Double(double value) {
    if (!std::isfinite(value)) return Null();
    impl::UTF8BuilderT<63> text;
    util::VCFormat::Format(text, "%g", value);
    return RawValue(text.View().data(), text.View().size(), rapidjson::kNumberType);
  }

  void Write(const IVCType* object, int depth) {
    if (const auto* string = As<IVCString>(object)) {
      WriteText(string->ToUTF8());
    } else if (const auto* number = As<IVCNumber>(object)) {
      WriteNumber(*number);
    } else if (const auto* flag = As<IVCBool>(object)) {
      Bool(flag->BoolValue());
    } else if (const auto* list = As<IVCList>(object)) {
      WriteList(list, Deeper(depth));
    } else if (const auto* map = As<IVCMap>(object)) {
      WriteMap(map, Deeper(depth));
    } else if (As<IVCNull>(object)) {
      Null();
    } else {
      VCIllegalArgument::Throw("Bad JSON object Type: %&", object);
    }
  }

 private:
  static int Deeper(int depth) {
    if (depth == kMaxDepth) ThrowBadData();
    return depth + 1;
  }

  // A text that begins as no JSON value can is written without being read.
  void WriteText(std::string_view text) {
    constexpr std::string_view kFirstCharacters = "{[\"-0123456789tfn";
    const std::size_t start = text.find_first_not_of(" \t\n\r");
    if (start != std::string_view::npos && kFirstCharacters.find(text[start]) != std::string_view::npos) {
      rapidjson::StringBuffer value;
      JSONWriter writer(value);
      if (ReadLimited(text, writer)) {
        RawValue(value.GetString(), value.GetSize(), rapidjson::kObjectType);
        return;
      }
    }
    String(text.data(), text.size());
  }

  void WriteNumber(const IVCNumber& number) {
    if (number.IsDouble()) {
      Double(number.DoubleValue());
    } else if (number.IsUint()) {
      Uint64(number.Uint64Value());
    } else {
      Int64(number.Int64Value());
    }
  }

  void WriteList(const IVCList* list, int depth) {
    StartArray();
    for (IVCType* element : Each(list)) Write(element, depth);
    EndArray();
  }

  void WriteMap(const IVCMap* map, int depth) {
    StartObject();
    for (auto [key, value] : Entries(map)) {
      const auto* name = As<IVCString>(key);
      if (!name) VCIllegalArgument::Throw("Bad JSON map key type: %&", key);
      const std::string text = name->ToUTF8();
      Key(text.data(), text.size());
      Write(value, depth);
    }
    EndObject();
  }
};

}  // namespace

IVCType* Parse(const IVCString* text) {
  if (!text) VCIllegalArgument::Throw("Empty JSON string");
  return ParseUTF8(text->ToUTF8());
}

// Each string and key is converted by itself, as the whole text would have been.
IVCType* ParseUTF8(std::string_view text) {
  ObjectBuilder builder;
  if (!ReadLimited(text, builder)) ThrowBadData();
  return builder.Root();
}

// Parameters and their kind are small: they fit the block that comes with the document, and a text that does not gets
// further blocks of a few pages, not the library's usual 64 KiB.
struct Members::Document {
  using Pool = rapidjson::MemoryPoolAllocator<>;

  char block[1024];
  Pool pool{block, sizeof block, 4096};
  rapidjson::GenericDocument<rapidjson::UTF8<>, Pool, Pool> document{&pool, 256, &pool};
};

Members::Members(std::shared_ptr<const Document> document, const void* object)
    : m_document(std::move(document)), m_object(object) {}

Members Members::ParseUTF8(std::string_view text) {
  auto parsed = std::make_shared<Document>();
  bool isJson = false;
  auto read = [&](auto& document) { return isJson = ReadLimited(text, document, &parsed->pool); };
  parsed->document.Populate(read);
  if (!isJson) ThrowBadData();
  if (!parsed->document.IsObject()) Cast<IVCMap>(VCJSON::ParseUTF8(text));
  const void* root = &parsed->document;
  return Members(std::move(parsed), root);
}

const void* Members::Find(const char* key) const {
  // Names compare as the keys that ParseUTF8 makes, which end at their first U+0000; the first equal one wins.
  for (const auto& member : static_cast<const rapidjson::Value*>(m_object)->GetObject())
    if (!std::strcmp(member.name.GetString(), key)) return &member.value;
  return nullptr;
}

std::optional<std::string> Members::Text(const char* key) const {
  const auto* value = static_cast<const rapidjson::Value*>(Find(key));
  if (!value || !value->IsString()) return std::nullopt;
  const std::string_view text = value->GetString();  // to its first U+0000, as a string of ParseUTF8's
  // Only a text that is not plain ASCII can change on its way through a string.
  if (util::IsASCII(text)) return std::string(text);
  return VCString::FromUTF8(text)->ToUTF8();
}

std::optional<bool> Members::Flag(const char* key) const {
  const auto* value = static_cast<const rapidjson::Value*>(Find(key));
  if (!value || !value->IsBool()) return std::nullopt;
  return value->GetBool();
}

std::optional<Members> Members::Object(const char* key) const {
  const auto* value = static_cast<const rapidjson::Value*>(Find(key));
  if (!value || !value->IsObject()) return std::nullopt;
  return Members(m_document, value);
}

IVCString* Serialize(const IVCType* object) {
  if (!As<IVCList>(object) && !As<IVCMap>(object)) {
    VCIllegalArgument::Throw("Bad type (must be IVCList or IVCMap): %&", object);
  }
  rapidjson::StringBuffer text;
  JSONWriter(text).Write(object, 0);
  return VCString::FromUTF8(text.GetString());
}

}  // namespace dovirederuro::data::VCJSON
