#pragma once

#include <functional>
#include <string_view>

#include "core/events/task_queue.h"

namespace tovi::vantrell::util {

// Has the UI thread hand an http, https or mailto address to the shell, whose failure is only logged, and then run
// `afterwards`, which may be empty. False when the task was not posted, and for any other address: the shell would run
// a program as readily. [any thread, inside a pool]
bool OpenInWebBrowser(IAsyncEventManager& taskQueue, std::string_view url, std::function<void()> afterwards = {});

}  // namespace tovi::vantrell::util
