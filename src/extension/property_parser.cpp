#include "extension/property_parser.h"

#include <cwchar>
#include <optional>
#include <string>
#include <utility>

#include "foundation/io/text_reader.h"

namespace tovi::services::vantrell {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
bool IsSeparator(wchar_t c) { return c == L' ' || c == L':' || c == L'='; }

}  // namespace

// One entry, on the line that it has reached.
struct PropertyParser::LineContext {
  bool IsAtContinuation() const { return line->CharAt(position) == L'\\' && position == line->Length() - 1; }

  IVCMutableString* const line;
  int position = 0;
  std::optional<std::wstring> key = {};
  std::optional<std::wstring> value = {};
  bool isCutShort = false;
  // What reads the next line, when this one ends in a backslash. Parse calls it, so the stack does not grow with the
  // number of lines.
  void (*continuation)(LineContext&) = nullptr;
};

class PropertyParser::AbstractState {
 public:
  explicit AbstractState(LineContext& context) : m_context(context) {}
  virtual ~AbstractState() = default;

  // True when the rest of the line has been dealt with.
  virtual bool Consume(wchar_t c) = 0;

 protected:
  template <class State>
  bool HandOver() {
    RunState<State>(m_context);
    return true;
  }

  template <class State>
  bool ContinueOnNextLine() {
    m_context.continuation = RunState<State>;
    return true;
  }

  wchar_t Decode(wchar_t c) { return c == L'\\' ? DecodeEscape(m_context) : c; }

  LineContext& m_context;
};

class PropertyParser::CommentState final : public AbstractState {
 public:
  using AbstractState::AbstractState;

  bool Consume(wchar_t) override { return true; }
};

class PropertyParser::ValueState final : public AbstractState {
 public:
  using AbstractState::AbstractState;

  bool Consume(wchar_t c) override {
    if (!m_started && IsBlank(c)) return false;
    if (m_context.IsAtContinuation()) return ContinueOnNextLine<ValueState>();
    m_started = true;
    m_context.value->push_back(Decode(c));
    return false;
  }

 private:
  bool m_started = false;
};

class PropertyParser::SeparatorState final : public AbstractState {
 public:
  using AbstractState::AbstractState;

  bool Consume(wchar_t c) override {
    if (IsSeparator(c)) return false;
    m_context.value.emplace();
    return HandOver<ValueState>();
  }
};

class PropertyParser::LineStartState final : public AbstractState {
 public:
  using AbstractState::AbstractState;

  bool Consume(wchar_t c) override;
};

class PropertyParser::KeyState final : public AbstractState {
 public:
  using AbstractState::AbstractState;

  bool Consume(wchar_t c) override {
    if (m_context.IsAtContinuation()) return ContinueOnNextLine<LineStartState>();
    const wchar_t decoded = Decode(c);
    if (IsSeparator(decoded)) {
      ++m_context.position;
      return HandOver<SeparatorState>();
    }
    m_context.key->push_back(decoded);
    return false;
  }
};

bool PropertyParser::LineStartState::Consume(wchar_t c) {
  if (IsBlank(c)) return false;
  if (c == L'#' || c == L'!') return HandOver<CommentState>();
  if (!m_context.key) m_context.key.emplace();
  return HandOver<KeyState>();
}

template <class State>
void PropertyParser::RunState(LineContext& context) {
  State state(context);
  while (context.position < context.line->Length() && !state.Consume(context.line->CharAt(context.position)))
    ++context.position;
}

wchar_t PropertyParser::DecodeEscape(LineContext& context) {
  switch (const wchar_t c = context.line->CharAt(++context.position)) {
    case L'n':
      return L'\n';
    case L'r':
      return L'\r';
    case L't':
      return L'\t';
    case L'u':
      return DecodeUnicodeEscape(context);
    default:
      return c;
  }
}

wchar_t PropertyParser::DecodeUnicodeEscape(LineContext& context) {
  if (context.position + 4 >= context.line->Length()) {
    context.isCutShort = true;
    context.position = context.line->Length();  // which ends every state
    return 0;
  }
  wchar_t digits[5] = {};
  for (int i = 0; i < 4; ++i) digits[i] = context.line->CharAt(++context.position);
  return static_cast<wchar_t>(std::wcstol(digits, nullptr, 16));
}

IVCMap* PropertyParser::Parse() {
  IVCMutableMap* properties = MutableMap::New();
  IVCTextReader* reader = UnicodeReader::New(m_channel, UnicodeReader::Encoding::kUTF8OrWindows1252);
  IVCMutableString* line = MutableString::New();
  int lineNumber = 0;
  const auto readLine = [&] { return reader->ReadLine(line) && ++lineNumber; };
  while (readLine()) {
    LineContext context{line};
    RunState<LineStartState>(context);
    while (context.continuation && readLine()) {
      context.position = 0;
      std::exchange(context.continuation, nullptr)(context);
    }
    if (context.isCutShort) {
      VCLog::Warn("Skipping line %d of %@: its \\u escape is cut short", lineNumber, m_name);
    } else if (context.key) {
      properties->Add(VCString::FromUTF16(*context.key), context.value ? VCString::FromUTF16(*context.value) : nullptr);
    }
  }
  return properties;
}

}  // namespace tovi::services::vantrell
