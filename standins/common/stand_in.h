// How a test directs the stand-in for a connected service. Left alone, each works by itself and reaches no network.
#pragma once

namespace standin {

// Functions are named as in their header, without the class. [any thread]
class IStandIn {
 public:
  // Lets all blocked calls and held answers go, and forgets every direction. Calls are recorded only when asked for.
  virtual void Reset(bool recordCalls) = 0;

  // From now on the function does nothing, and answers `status`, or false. 0 ends that.
  virtual void Refuse(const char* function, int status) = 0;
  // Replaces the made-up answer to `subject`; each stand-in's source lists its subjects. `text` may be null.
  virtual void SetAnswer(const char* subject, int status, const char* text) = 0;
  // While it is blocked, calls of the function do not return.
  virtual void Block(const char* function, bool blocked) = 0;
  // While they are held, the answers that come from the stand-in's own thread wait, in order.
  virtual void HoldAnswers(bool held) = 0;
  // While it is set, the waiting answer that came last goes first, as a library may answer.
  virtual void AnswerNewestFirst(bool newestFirst) = 0;

  // No answer is waiting or being given.
  virtual bool IsIdle() = 0;
  // Hands over every recorded call, as in "OLK_fetchAccounts(client)": no handles, and "null" for a null text.
  virtual void ListCalls(void (*add)(const char* call, void* list), void* list) = 0;

 protected:
  ~IStandIn() = default;
};

}  // namespace standin

extern "C" standin::IStandIn* GetStandIn();
