#include "common/directions.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "common/stand_in.h"

namespace standin {
namespace {

class Directions final : public IStandIn {
 public:
  void Reset(bool recordCalls) override {
    Change([&] { m_given = {.recordCalls = recordCalls}; });
  }

  void Refuse(const char* function, int status) override {
    Change([&] { m_given.refusals[function] = status; });
  }

  void SetAnswer(const char* subject, int status, const char* text) override {
    Change([&] { m_given.answers[subject] = text ? Answer{status, text} : Answer{status, std::nullopt}; });
  }

  void Block(const char* function, bool blocked) override {
    Change([&] { m_given.blocked[function] = blocked; });
  }

  void HoldAnswers(bool held) override {
    Change([&] { m_given.holdAnswers = held; });
  }

  void AnswerNewestFirst(bool newestFirst) override {
    Change([&] { m_given.newestFirst = newestFirst; });
  }

  bool IsIdle() override {
    const std::lock_guard lock(m_mutex);
    return m_queue.empty() && !m_isAnswering;
  }

  void ListCalls(void (*add)(const char*, void*), void* list) override {
    const std::lock_guard lock(m_mutex);
    for (const std::string& call : m_given.calls) add(call.c_str(), list);
  }

  int Enter(const char* function, const std::string& call) {
    std::unique_lock lock(m_mutex);
    if (m_given.recordCalls) m_given.calls.push_back(call);
    m_changed.wait(lock, [&] { return !m_given.blocked[function]; });
    return m_given.refusals[function];
  }

  std::optional<Answer> FindAnswer(const std::string& subject) {
    const std::lock_guard lock(m_mutex);
    const auto found = m_given.answers.find(subject);
    return found == m_given.answers.end() ? std::nullopt : std::optional(found->second);
  }

  void Queue(std::function<void()> answer) {
    const std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(answer));
    if (m_queue.size() == 1 && !m_isAnswering) std::thread(&Directions::AnswerAll, this).detach();
  }

 private:
  void Change(const auto& change) {
    const std::lock_guard lock(m_mutex);
    change();
    m_changed.notify_all();
  }

  // There is a thread exactly while an answer waits or is being given.
  void AnswerAll() {
    std::unique_lock lock(m_mutex);
    while (!m_queue.empty()) {
      m_changed.wait(lock, [&] { return !m_given.holdAnswers; });
      const bool newestFirst = m_given.newestFirst;
      const std::function<void()> answer = std::move(newestFirst ? m_queue.back() : m_queue.front());
      newestFirst ? m_queue.pop_back() : m_queue.pop_front();
      m_isAnswering = true;
      lock.unlock();
      answer();
      lock.lock();
      m_isAnswering = false;
    }
  }

  struct Given {
    bool recordCalls = false;
    bool holdAnswers = false;
    bool newestFirst = false;
    std::map<std::string, int> refusals = {};
    std::map<std::string, bool> blocked = {};
    std::map<std::string, Answer> answers = {};
    std::vector<std::string> calls = {};
  };

  std::mutex m_mutex;
  std::condition_variable m_changed;
  Given m_given;
  std::deque<std::function<void()>> m_queue;
  bool m_isAnswering = false;
};

Directions g_directions;

}  // namespace

int EnterDescribed(const char* function, const std::vector<std::string>& arguments) {
  std::string list;
  for (const std::string& argument : arguments) list += ", " + argument;
  return g_directions.Enter(function, function + ("(" + list.erase(0, 2)) + ")");
}

Answer AnswerTo(const std::string& subject, std::optional<std::string> madeUpText) {
  return g_directions.FindAnswer(subject).value_or(Answer{0, std::move(madeUpText)});
}

void Later(std::function<void()> answer) { g_directions.Queue(std::move(answer)); }

}  // namespace standin

STANDIN_API standin::IStandIn* GetStandIn() { return &standin::g_directions; }
