#pragma once

#include "Driver/TranscriptApplication.h"

namespace headless {

// The device of a headless run: pages are only reported, since there is nothing to show them on.
class HeadlessApplication : public driver::TranscriptApplication {
  public:
    using TranscriptApplication::TranscriptApplication;

  protected:
    void ShowPage(std::string_view url) override;
};

}  // namespace headless
