#pragma once

#include <gmock/gmock.h>
#include <libxml/parser.h>

#include "support/extension_calls.h"
#include "support/host_players.h"
#include "support/test_host.h"

namespace test {

using namespace testing;

inline constexpr char kLoadedEvent[] = "com.corlo.tovi.events.ExtensionLoaded";
inline constexpr char kUnloadedEvent[] = "com.corlo.tovi.events.ExtensionUnloaded";

// The pieces of external-interface XML.
inline std::string Property(const std::string& id, const std::string& value) {
  return "<property id=\"" + id + "\">" + value + "</property>";
}
inline std::string String(const std::string& id, const std::string& text) {
  return Property(id, "<string>" + text + "</string>");
}
inline std::string Number(const std::string& id, const std::string& text) {
  return Property(id, "<number>" + text + "</number>");
}
inline std::string Flag(const std::string& id, bool value) { return Property(id, value ? "<true/>" : "<false/>"); }
inline std::string Object(const std::string& id, const std::string& properties) {
  return Property(id, "<object>" + properties + "</object>");
}
inline std::string Array(const std::string& id, const std::string& elements) {
  return Property(id, "<array>" + elements + "</array>");
}
inline std::string Invoke(const std::string& name, const std::string& arguments) {
  return "<invoke name=\"" + name + "\" returntype=\"xml\"><arguments>" + arguments + "</arguments></invoke>";
}

inline bool IsWellFormed(const std::string& xml) {
  xmlDocPtr document = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  xmlFreeDoc(document);
  return document;
}

inline std::string NetworkState(bool app, bool admin, bool user) {
  return Flag("isAppOnline", app) + Flag("adminOnlinePreference", admin) + Flag("userOnlinePreference", user);
}

struct Answer {
  int code;
  std::string text;

  bool operator==(const Answer&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Answer& answer) {
    return out << answer.code << ' ' << answer.text;
  }
};

inline Answer Status(int code, const std::string& name) {
  return {code, "<object>" + String("status", name) + "</object>"};
}
inline Answer Complete() { return Status(0, "VantrellRequestComplete"); }
inline Answer Failed(int code) { return Status(code, "VantrellRequestFailed"); }
inline Answer Data(const std::string& properties) {
  return {0, "<object>" + String("status", "VantrellRequestComplete") + Object("data", properties) + "</object>"};
}

class BvkFixture : public Test {
 protected:
  BvkFixture() { players.Serve(host); }

  void TearDown() override {
    VantrellTerminate();
    EXPECT_THAT(players, Each(Field(&HostPlayer::isDisposed, true)));
  }

  // Sets the library up with a BVK extension for each id, and loads them.
  void Start(std::initializer_list<const char*> ids = {}) {
    for (const char* id : ids) host.Install(MovieManifest(id));
    ASSERT_EQ(host.Setup(), 0);
    for (const char* id : ids) Load(id);
  }

  static void Load(const char* id) {
    ASSERT_EQ(VantrellLoadExtension(id), 0) << id;
    PumpPending();
  }

  static void Deliver(const char* type, const std::string& data = {}) {
    ASSERT_EQ(TestHost::Dispatch(type, data.c_str()), 0);
    PumpPending();
  }

  static int Notify(VantrellStateChange change, const char* id = nullptr, const VantrellSkinInfo* skin = nullptr) {
    const VantrellStateChangeData data{change, 0, skin};
    return VantrellNotifyStateChange(id, &data);
  }

  static Answer Send(const std::string& request) {
    const char* answer = nullptr;
    const int code = VantrellExtensionCall("not read", request.c_str(), &answer);
    return {code, TextOf(answer)};
  }

  static Answer Call(const std::string& name, std::vector<std::string> parameters = {}, const char* caller = "a") {
    parameters.insert(parameters.begin(), {"Version 2.0", caller});
    return Send(CallRequest(name, parameters));
  }

  // A skin without a font family, with a colour of each kind.
  void UseGradientSkin() {
    host.skin.baseFontFamily = nullptr;
    host.appBarColor.color.rgb = {1, 0.5, 0, 255};
    host.panelColor = {VantrellColorType_Gradient,
                       VantrellAntialiasLevel_High,
                       {.gradient = {VantrellGradientType_Linear, {0, 1.5}, 1, &m_stop}}};
    host.skin.appBarBackgroundColorSRGB = &m_noColor;
  }

  void SetUserOffline() { host.registry.Set(L"Software\\Corlo", L"CorloOnlineDefault", L"0"); }

  HostPlayers players;
  TestHost host;

 private:
  VantrellGradientStop m_stop{0.25, {1, 2, 3, 4}};
  VantrellUIColor m_noColor{};
};

}  // namespace test
