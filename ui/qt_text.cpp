#include "ui/qt_text.h"

#include "core/shown_text.h"

namespace avimor::ui {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
  return text.toStdString();
}

QString DisplayText(std::string_view bytes) {
  return FromUtf8(ShownText(bytes));
}

QString WithoutMnemonics(const QString& menuText) {
  QString shown;
  shown.reserve(menuText.size());
  for (qsizetype i = 0; i < menuText.size(); ++i) {
    if (menuText[i] == QLatin1Char('&') && i + 1 < menuText.size()) {
      ++i;
    }
    shown += menuText[i];
  }
  return shown;
}

}  // namespace avimor::ui
