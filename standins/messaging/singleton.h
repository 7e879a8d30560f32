#pragma once

#include <mutex>
#include <string>

#include "common/directions.h"
#include "platform/messaging_library.h"

namespace standin {

// The four static operations that the controller and the dispatcher have in common.
template <class Object>
class Singleton {
 public:
  int SetConfig(const char* first, const char* second) {
    Enter(__func__, first, second);
    const std::lock_guard lock(m_mutex);
    if (m_users > 0) return corlo::borvix::api5::kAlreadyConfigured;
    m_first = first;
    m_second = second;
    return 0;
  }

  int GetConfig(const char** outFirst, const char** outSecond) {
    const std::lock_guard lock(m_mutex);
    *outFirst = m_first.c_str();
    *outSecond = m_second.c_str();
    return 0;
  }

  template <class Interface>
  int GetInstance(Interface** outObject) {
    if (const int refusal = Enter(__func__)) return refusal;
    const std::lock_guard lock(m_mutex);
    ++m_users;
    *outObject = &m_object;
    return 0;
  }

  int ReleaseInstance() {
    Enter(__func__);
    const std::lock_guard lock(m_mutex);
    --m_users;
    return 0;
  }

 private:
  std::mutex m_mutex;
  std::string m_first, m_second;
  int m_users = 0;
  Object m_object;
};

}  // namespace standin
