#include "extension/version.h"

#include <string>
#include <string_view>
#include <tuple>

namespace tovi::extension {
namespace {

class Bound final : public IBound {
 public:
  Bound(IVersion* version, bool inclusive) : m_version(NotNull(version)), m_inclusive(inclusive) {}

  IVersion* GetVersion() const override { return m_version; }
  bool IsInclusive() const override { return m_inclusive; }

 private:
  const VCPtr<IVersion> m_version;
  const bool m_inclusive;
};

class VersionRange final : public IVersionRange {
 public:
  VersionRange(IBound* lower, IBound* upper) : m_lower(lower), m_upper(upper) {}

  void Describe(IVCStringAppender& out) const override {
    if (!m_upper) return m_lower->GetVersion()->Describe(out);
    VCFormat::Format(out, "%s%@,%@%s", m_lower->IsInclusive() ? "[" : "(", m_lower->GetVersion(), m_upper->GetVersion(),
                     m_upper->IsInclusive() ? "]" : ")");
  }

  IBound* GetLowerBound() const override { return m_lower; }
  IBound* GetUpperBound() const override { return m_upper; }
  bool IsInRange(const IVersion* version) const override {
    return SatisfiesLowerBound(version) && SatisfiesUpperBound(version);
  }

 private:
  static bool Includes(const IBound* bound, const IVersion* version) {
    return bound->IsInclusive() && version->IsEqual(bound->GetVersion());
  }
  bool SatisfiesLowerBound(const IVersion* version) const {
    return version->IsGreaterThan(m_lower->GetVersion()) || Includes(m_lower, version);
  }
  bool SatisfiesUpperBound(const IVersion* version) const {
    return !m_upper || version->IsLessThan(m_upper->GetVersion()) || Includes(m_upper, version);
  }

  const VCPtr<IBound> m_lower;
  const VCPtr<IBound> m_upper;
};

struct Grammar {
  std::wstring_view punctuation;  // What ends a number or a qualifier.
  const char* wrongSymbol;
  const char* endsEarly;
};
constexpr Grammar kPlain = {L".", "Wrong symbol at pos %d ('%c) for version declaration '%@'",
                            "Invalid version declaration '%@'"};
constexpr Grammar kRanged = {L"(),.[]", "Wrong symbol at pos %d ('%c) for ranged version declaration '%@'",
                             "Invalid ranged version declaration '%@'"};

class Scanner {
 public:
  Scanner(const IVCString* text, const Grammar& grammar)
      : m_text(NotNull(text)), m_rest(text->UTF16(), text->Length()), m_grammar(grammar) {}

  IVersion* ReadVersion() {
    int parts[3] = {};
    for (int& part : parts) {
      part = ReadNumber();
      if (!Skip(L'.')) return New<Version>(parts[0], parts[1], parts[2], nullptr);
    }
    return New<Version>(parts[0], parts[1], parts[2], VCString::FromUTF16(ReadWord()));
  }

  // Answers whether it was the inclusive one.
  bool ReadBracket(wchar_t inclusive, wchar_t exclusive) {
    if (Skip(inclusive)) return true;
    Expect(exclusive);
    return false;
  }

  void Expect(wchar_t symbol) {
    if (!Skip(symbol)) Fail();
  }

  void ExpectEnd() const {
    if (!m_rest.empty()) Fail();
  }

 private:
  bool Skip(wchar_t symbol) {
    if (!m_rest.starts_with(symbol)) return false;
    m_rest.remove_prefix(1);
    return true;
  }

  std::wstring_view ReadWord() {
    const std::wstring_view word = m_rest.substr(0, m_rest.find_first_of(m_grammar.punctuation));
    if (word.empty()) Fail();
    m_rest.remove_prefix(word.size());
    return word;
  }

  int ReadNumber() {
    int value = 0;
    for (const wchar_t digit : ReadWord()) {
      if (value > Version::kMaxPart / 10)
        VCIllegalArgument::Throw("A version part may only have up to 9 digits (0 - 999999999)");
      if (digit < L'0' || digit > L'9')
        VCIllegalArgument::Throw("Wrong symbol '%c' in version: Must be a number", digit);
      value = value * 10 + (digit - L'0');
    }
    return value;
  }

  [[noreturn]] void Fail() const {
    if (m_rest.empty()) VCIllegalArgument::Throw(m_grammar.endsEarly, m_text);
    VCIllegalArgument::Throw(m_grammar.wrongSymbol, m_text->Length() - m_rest.size(), m_rest.front(), m_text);
  }

  const IVCString* const m_text;
  std::wstring_view m_rest;
  const Grammar& m_grammar;
};

int CheckedPart(int part) {
  if (part < 0) VCIllegalArgument::Throw("A version part may not be negative: %d", part);
  if (part > Version::kMaxPart)
    VCIllegalArgument::Throw("A version part may only have up to 9 digits (0 - 999999999): %d", part);
  return part;
}

int CompareVersionQualifiers(const IVCString* left, const IVCString* right) {
  return ToUTF8OrEmpty(left).compare(ToUTF8OrEmpty(right));
}

}  // namespace

Version::Version(int major, int minor, int micro, const IVCString* special)
    : m_major(CheckedPart(major)),
      m_minor(CheckedPart(minor)),
      m_micro(CheckedPart(micro)),
      m_special(VCPtr<IVCString>::InitClone(special)) {}

void Version::Describe(IVCStringAppender& out) const {
  if (m_special) return VCFormat::Format(out, "%d.%d.%d.%@", m_major, m_minor, m_micro, m_special);
  VCFormat::Format(out, "%d.%d.%d", m_major, m_minor, m_micro);
}

int Version::Compare(const IVersion* other) const {
  const auto order =
      std::tuple(m_major, m_minor, m_micro) <=> std::tuple(other->GetMajor(), other->GetMinor(), other->GetMicro());
  if (order != 0) return order < 0 ? -1 : 1;
  return CompareVersionQualifiers(m_special, other->GetSpecial());
}

IVersion* ParseVersion(const IVCString* text) {
  Scanner scanner(text, kPlain);
  IVersion* version = scanner.ReadVersion();
  scanner.ExpectEnd();
  return version;
}

IVersionRange* ParseRangedVersion(const IVCString* text) {
  Scanner scanner(text, kRanged);
  const bool includesLower = scanner.ReadBracket(L'[', L'(');
  IVersion* lower = scanner.ReadVersion();
  scanner.Expect(L',');
  IVersion* upper = scanner.ReadVersion();
  const bool includesUpper = scanner.ReadBracket(L']', L')');
  scanner.ExpectEnd();
  return New<VersionRange>(New<Bound>(lower, includesLower), New<Bound>(upper, includesUpper));
}

IVersionRange* MakeOpenVersionRange(IVersion* version) { return New<VersionRange>(New<Bound>(version, true), nullptr); }

IVersionRange* ParseVersionRange(const IVCString* text) {
  return NotNull(text)->Find(","_s).Found() ? ParseRangedVersion(text) : MakeOpenVersionRange(ParseVersion(text));
}

}  // namespace tovi::extension
