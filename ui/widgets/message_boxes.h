// The window's way of telling the user something: a modal message box with an OK button, or with
// Yes and No for a question.
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/messages.h"

namespace avimor::ui {

class MessageBoxes : public MessageSink {
 public:
  // The boxes are owned by `owner` (centred on it, modal for it); nullptr for boxes of their own.
  explicit MessageBoxes(QWidget* owner) : owner_(owner) {}
  void ShowMessage(std::string_view text, std::string_view caption) override;
  // Yes and No buttons, No the default (Return and Escape both answer No).
  bool AskYesNo(std::string_view question) override;

 private:
  QWidget* Owner() const;

  QPointer<QWidget> owner_;
};

}  // namespace avimor::ui
