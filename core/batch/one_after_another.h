// Several aircraft at once: one command run on each in turn, exactly as on one alone, until one
// fails. What was done before the failure stays done.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"

namespace avimor {

// Passes every message on and counts them: a command that had something to say failed.
class CountingMessages : public MessageSink {
 public:
  explicit CountingMessages(MessageSink& shown) : shown_(shown) {}
  void ShowMessage(std::string_view text, std::string_view caption) override {
    ++count_;
    shown_.ShowMessage(text, caption);
  }
  int Count() const { return count_; }

 private:
  MessageSink& shown_;
  int count_ = 0;
};

// Runs `one` on each item in order. It stops after the first item for which `one` returns false,
// and before the next item when `stopRequested` says so. Gives the number of items that succeeded.
int OneAfterAnother(const std::vector<std::string>& items, const std::function<bool(const std::string&)>& one,
                    const std::function<bool()>& stopRequested = {});

}  // namespace avimor
