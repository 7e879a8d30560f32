// The one bound on the browsers that extensions start, by whichever door: a page's procedures, a page's sign-in jump or
// a movie's call. The host's own starts are not counted.
#pragma once

#include <string_view>

#include "core/service/service.h"

namespace tovi {

// [any thread]
class IBrowserStarts : public IService {
 public:
  static constexpr auto kServiceId = kServiceIdBrowserStarts;

  // Counts a start for the extension and answers true, unless it has made as many as it may within the period
  // (request_limits.h). A refusal is logged once for a run of them, and answers false.
  virtual bool Take(std::string_view extensionId) = 0;
};

VCPtr<IBrowserStarts> CreateBrowserStarts();

}  // namespace tovi
