// The window's way of telling the user something: a modal message box with an OK button.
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

 private:
  QPointer<QWidget> owner_;
};

}  // namespace avimor::ui
