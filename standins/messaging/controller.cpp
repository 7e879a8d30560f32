// A stand-in for BorvixControl.dll that knows two made-up applications, and starts nothing when it launches one.
//
// Subject of SetAnswer: "IsAppRunning", whose text is the one application that runs. Otherwise none does.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "singleton.h"

using namespace corlo::borvix::api5;
using namespace standin;

namespace {

constexpr std::string_view kApplications[] = {"notes-1.0", "sketch-2.0"};

bool IsInstalled(const char* targetSpecifier) { return std::ranges::count(kApplications, targetSpecifier) != 0; }

class Controller final : public IBorvixController {
 public:
  bool LaunchApp(const char* targetSpecifier, bool focus, const char* commandLine) override {
    return !Enter(__func__, targetSpecifier, focus, commandLine) && IsInstalled(targetSpecifier);
  }

  bool IsAppInstalled(const char* targetSpecifier) override {
    return !Enter(__func__, targetSpecifier) && IsInstalled(targetSpecifier);
  }

  bool IsAppRunning(const char* targetSpecifier) override {
    return !Enter(__func__, targetSpecifier) && AnswerTo(__func__).text == targetSpecifier;
  }

  bool GetAppPath(const char* targetSpecifier, char** outPath) override {
    if (Enter(__func__, targetSpecifier) || !IsInstalled(targetSpecifier)) return false;
    *outPath = _strdup((std::string("C:\\Applications\\") + targetSpecifier + ".exe").c_str());
    return true;
  }

  void ReleasePath(char* path) override {
    Enter(__func__);
    std::free(path);
  }

  bool GetTargetSpecifiers(char*** outSpecifiers, size_t* outCount) override {
    if (Enter(__func__)) return false;
    *outCount = std::size(kApplications);
    *outSpecifiers = new char*[*outCount];
    std::ranges::transform(kApplications, *outSpecifiers, [](std::string_view name) { return _strdup(name.data()); });
    return true;
  }

  void ReleaseTargetSpecifiers(char** specifiers, size_t count) override {
    Enter(__func__);
    std::for_each_n(specifiers, count, std::free);
    delete[] specifiers;
  }
};

Singleton<Controller> g_controller;

}  // namespace

namespace corlo::borvix::api5 {

STANDIN_API int IBorvixController_SetConfig(const char* groupName, const char* sourceSpecifier) {
  return g_controller.SetConfig(groupName, sourceSpecifier);
}

STANDIN_API int IBorvixController_GetConfig(const char** outGroupName, const char** outSourceSpecifier) {
  return g_controller.GetConfig(outGroupName, outSourceSpecifier);
}

STANDIN_API int IBorvixController_GetInstance(IBorvixController** outController) {
  return g_controller.GetInstance(outController);
}

STANDIN_API int IBorvixController_ReleaseInstance() { return g_controller.ReleaseInstance(); }

}  // namespace corlo::borvix::api5
