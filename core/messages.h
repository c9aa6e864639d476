// How the core tells the user something: the window shows a message box, the cli prints to stderr.
#pragma once

#include <string_view>

namespace avimor {

inline constexpr std::string_view kAppTitle = "Avimor";
inline constexpr std::string_view kErrorCaption = "Avimor Error";

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(std::string_view text, std::string_view caption) = 0;
  void Show(std::string_view text) { ShowMessage(text, kAppTitle); }
  // Something the user should know that reports no failure (a gauge kept, a recovery made): shown
  // as any message, it never makes an operation or avimor-cli fail.
  virtual void ShowNote(std::string_view text) { Show(text); }
  // Asks a question to be answered Yes or No, captioned with the application title; No unless the
  // user answers Yes. A sink that cannot ask shows the question and answers No, so that what the
  // question guards is never done unasked.
  virtual bool AskYesNo(std::string_view question) {
    Show(question);
    return false;
  }
};

}  // namespace avimor
