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

}  // namespace avimor::ui
