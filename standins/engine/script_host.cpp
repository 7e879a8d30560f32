#include "script_host.h"

#include <activscp.h>
#include <wrl/client.h>

#include <algorithm>
#include <deque>
#include <utility>

#include "utf.h"

namespace script {
namespace {

using Microsoft::WRL::ComPtr;

constexpr wchar_t kNativesName[] = L"natives";

void Check(HRESULT result, const std::string& what) {
  if (FAILED(result)) throw Error(what + " failed with " + std::to_string(result));
}

BSTR NewBstr(std::string_view utf8) {
  const std::wstring wide = Widen(utf8);
  return SysAllocStringLen(wide.data(), wide.size());
}

struct Variant : VARIANT {
  Variant() { VariantInit(this); }
  Variant(const Variant&) = delete;
  ~Variant() { VariantClear(this); }
};

void Store(const Value& value, VARIANT& target) {
  target.vt = value ? VT_BSTR : VT_NULL;
  if (value) target.bstrVal = NewBstr(*value);
}

Value ToValue(const VARIANT& variant) {
  if (variant.vt == VT_EMPTY || variant.vt == VT_NULL) return std::nullopt;
  if (variant.vt == VT_BOOL) return variant.boolVal ? "true" : "false";
  Variant text;
  if (FAILED(VariantChangeTypeEx(&text, const_cast<VARIANT*>(&variant), LOCALE_INVARIANT, 0, VT_BSTR)))
    return "[object]";
  return Narrow({text.bstrVal, SysStringLen(text.bstrVal)});
}

// The description of an exception, whose texts are freed.
std::string Consume(EXCEPINFO& exception) {
  std::string description = Narrow({exception.bstrDescription, SysStringLen(exception.bstrDescription)});
  for (BSTR text : {exception.bstrSource, exception.bstrDescription, exception.bstrHelpFile}) SysFreeString(text);
  return description;
}

// A COM object that is a member of its owner and outlives every reference to it.
template <class Interface>
class Uncounted : public Interface {
 public:
  STDMETHODIMP QueryInterface(REFIID id, void** object) override {
    *object = id == __uuidof(IUnknown) || id == __uuidof(Interface) ? this : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 1; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
};

// The object whose methods the scripts see as global functions.
class Natives final : public Uncounted<IDispatch> {
 public:
  void Add(const std::string& name, Function function) { m_functions.push_back({Widen(name), std::move(function)}); }

  STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    const auto found = std::ranges::find(m_functions, names[0], &Entry::name);
    if (found == m_functions.end()) return DISP_E_UNKNOWNNAME;
    ids[0] = found - m_functions.begin() + 1;
    return S_OK;
  }

  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                      EXCEPINFO* exception, UINT*) override {
    if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
    try {
      Arguments arguments;
      for (UINT i = parameters->cArgs; i > parameters->cNamedArgs; --i)
        arguments.push_back(ToValue(parameters->rgvarg[i - 1]));
      const Value value = m_functions.at(id - 1).function(arguments);
      if (result) Store(value, *result);
      return S_OK;
    } catch (const std::exception& error) {
      if (!exception) return E_FAIL;
      *exception = {};
      exception->scode = E_FAIL;
      exception->bstrDescription = NewBstr(error.what());
      return DISP_E_EXCEPTION;
    }
  }

 private:
  struct Entry {
    std::wstring name;
    Function function;
  };
  std::deque<Entry> m_functions;
};

class Site final : public Uncounted<IActiveScriptSite> {
 public:
  Natives& GetNatives() { return m_natives; }

  void ThrowOnFailure(HRESULT result) {
    if (FAILED(result) && !m_error.empty()) throw Error(std::exchange(m_error, {}));
    Check(result, "The script");
  }

  STDMETHODIMP GetItemInfo(LPCOLESTR, DWORD wanted, IUnknown** item, ITypeInfo** type) override {
    if (wanted & SCRIPTINFO_ITYPEINFO) *type = nullptr;
    if (wanted & SCRIPTINFO_IUNKNOWN) *item = &m_natives;
    return S_OK;
  }

  STDMETHODIMP OnScriptError(IActiveScriptError* error) override {
    EXCEPINFO exception{};
    DWORD context = 0;
    ULONG line = 0;
    LONG column = 0;
    error->GetExceptionInfo(&exception);
    error->GetSourcePosition(&context, &line, &column);
    m_error = "line " + std::to_string(line + 1) + ": " + Consume(exception);
    return S_OK;
  }

  STDMETHODIMP GetLCID(LCID*) override { return E_NOTIMPL; }
  STDMETHODIMP GetDocVersionString(BSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
  STDMETHODIMP OnStateChange(SCRIPTSTATE) override { return S_OK; }
  STDMETHODIMP OnEnterScript() override { return S_OK; }
  STDMETHODIMP OnLeaveScript() override { return S_OK; }

 private:
  Natives m_natives;
  std::string m_error;
};

struct Apartment {
  const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ~Apartment() {
    if (SUCCEEDED(result)) CoUninitialize();
  }
};

// Without this the engine speaks an older dialect, which has no JSON object.
void SelectNewestLanguage(IActiveScript& script) {
  ComPtr<IActiveScriptProperty> properties;
  Check(script.QueryInterface(IID_PPV_ARGS(&properties)), "Asking for JScript's properties");
  Variant version;
  version.vt = VT_I4;
  version.lVal = SCRIPTLANGUAGEVERSION_5_8;
  Check(properties->SetProperty(SCRIPTPROP_INVOKEVERSIONING, nullptr, &version), "Selecting JScript 5.8");
}

}  // namespace

struct Host::Engine {
  Apartment apartment;
  Site site;
  ComPtr<IActiveScript> script;
  ComPtr<IActiveScriptParse> parser;
  ComPtr<IDispatch> globals;

  ~Engine() {
    if (script) script->Close();
  }
};

Host::Host() : m_engine(std::make_unique<Engine>()) {
  auto& [apartment, site, script, parser, globals] = *m_engine;
  CLSID jscript;
  Check(CLSIDFromProgID(L"JScript", &jscript), "Finding JScript");
  Check(CoCreateInstance(jscript, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&script)), "Creating JScript");
  SelectNewestLanguage(*script.Get());
  Check(script->QueryInterface(IID_PPV_ARGS(&parser)), "Asking for JScript's parser");
  Check(script->SetScriptSite(&site), "SetScriptSite");
  Check(parser->InitNew(), "InitNew");
  Check(script->AddNamedItem(kNativesName, SCRIPTITEM_ISVISIBLE | SCRIPTITEM_GLOBALMEMBERS), "AddNamedItem");
  Check(script->SetScriptState(SCRIPTSTATE_CONNECTED), "SetScriptState");
  Check(script->GetScriptDispatch(nullptr, &globals), "GetScriptDispatch");
}

Host::~Host() = default;

void Host::Define(const std::string& name, Function function) {
  m_engine->site.GetNatives().Add(name, std::move(function));
}

Value Host::Evaluate(const std::string& source) {
  Variant result;
  m_engine->site.ThrowOnFailure(m_engine->parser->ParseScriptText(Widen(source).c_str(), nullptr, nullptr, nullptr, 0,
                                                                  0, SCRIPTTEXT_ISEXPRESSION, &result, nullptr));
  return ToValue(result);
}

Value Host::Call(const std::string& name, const Arguments& arguments) {
  std::wstring wideName = Widen(name);
  LPOLESTR names[] = {wideName.data()};
  DISPID id;
  Check(m_engine->globals->GetIDsOfNames(IID_NULL, names, 1, LOCALE_INVARIANT, &id), "Finding " + name);

  std::vector<Variant> reversed(arguments.size());
  for (size_t i = 0; i < arguments.size(); ++i) Store(arguments[i], reversed.rbegin()[i]);
  DISPPARAMS parameters{reversed.data(), nullptr, reversed.size(), 0};
  Variant result;
  m_engine->site.ThrowOnFailure(m_engine->globals->Invoke(id, IID_NULL, LOCALE_INVARIANT, DISPATCH_METHOD, &parameters,
                                                          &result, nullptr, nullptr));
  return ToValue(result);
}

}  // namespace script
