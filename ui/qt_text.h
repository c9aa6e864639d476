// Text between the core's byte strings and Qt's strings.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace avimor::ui {

// For Avimor's own texts and for paths and settings, which are UTF-8.
QString FromUtf8(std::string_view text);
std::string ToUtf8(const QString& text);

// For text read from aircraft files, which keeps the bytes it had: shown as the core's ShownText
// gives it, as UTF-8 when the bytes are valid UTF-8, else as Windows-1252.
QString DisplayText(std::string_view bytes);

// A menu text as the menu shows it: each "&" that marks the key of the next letter taken out,
// "&&" shown as one "&".
QString WithoutMnemonics(const QString& menuText);

}  // namespace avimor::ui
