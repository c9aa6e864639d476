// What an operation did: its work, a refusal that changed nothing, or a failure part-way. The
// batch loop and avimor-cli's exit status go by it; the messages shown are for the user only.
#pragma once

#include <string>
#include <utility>

#include "core/messages.h"

namespace avimor {

class Outcome {
 public:
  enum class Kind { kDone, kRefused, kFailed };

  static Outcome Done() { return Outcome(Kind::kDone, {}); }
  // Nothing was changed: the operation would not, or the user stopped it. `message` may be empty
  // (a stop, or nothing to work on).
  static Outcome Refused(std::string message) { return Outcome(Kind::kRefused, std::move(message)); }
  // The work was begun and did not end as it should have.
  static Outcome Failed(std::string message) { return Outcome(Kind::kFailed, std::move(message)); }
  // A refusal the window passes over in silence, as it always has (Roll Out of an archive holding an
  // entry that cannot be read); `why` is for avimor-cli, which must not end it as done.
  static Outcome RefusedUnshown(std::string why) {
    Outcome outcome(Kind::kRefused, std::move(why));
    outcome.shown_ = false;
    return outcome;
  }

  Kind kind() const { return kind_; }
  bool IsDone() const { return kind_ == Kind::kDone; }
  // The text shown to the user (or, when not Shown(), what would tell the refusal); empty when none.
  const std::string& message() const { return message_; }
  bool Shown() const { return shown_; }

 private:
  Outcome(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

  Kind kind_;
  std::string message_;
  bool shown_ = true;
};

// Shows `message` and gives it as a refusal.
inline Outcome ShowRefusal(MessageSink& messages, std::string message) {
  messages.Show(message);
  return Outcome::Refused(std::move(message));
}

// Shows `message` and gives it as a failure.
inline Outcome ShowFailure(MessageSink& messages, std::string message) {
  messages.Show(message);
  return Outcome::Failed(std::move(message));
}

}  // namespace avimor
