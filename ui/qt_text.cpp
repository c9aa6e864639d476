#include "ui/qt_text.h"

#include <QStringDecoder>

#include <array>

namespace avimor::ui {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; the five codes it leaves undefined
// are shown as the C1 control of the same number, as Windows itself maps them.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString FromWindows1252(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    text.append(QChar(code >= 0x80 && code < 0xA0 ? kWindows1252High[code - 0x80] : char16_t{code}));
  }
  return text;
}

}  // namespace

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
  return text.toStdString();
}

QString DisplayText(std::string_view bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return utf8.hasError() ? FromWindows1252(bytes) : text;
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
