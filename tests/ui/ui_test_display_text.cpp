// Aircraft texts keep their bytes; the window shows them as UTF-8 when they are, else as Windows-1252.
#include <gtest/gtest.h>

#include "tests/ui_support/qt_printers.h"
#include "ui/qt_text.h"

namespace avimor::test {
namespace {

struct TextRow {
  const char* name;
  std::string bytes;
  QString shown;
};

class DisplayTextTest : public testing::TestWithParam<TextRow> {};

TEST_P(DisplayTextTest, ShowsTheBytesReadably) {
  EXPECT_EQ(ui::DisplayText(GetParam().bytes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DisplayTextTest,
    testing::Values(TextRow{"Ascii", "Cessna 172", "Cessna 172"},
                    TextRow{"Utf8",
                            "Bf 109 G-6 \xC3\x9C"
                            "ber",
                            QString::fromUtf8("Bf 109 G-6 \u00DCber")},
                    TextRow{"Windows1252Letters",
                            "Fokker Dr.I \xDC"
                            "ber",
                            QString::fromUtf8("Fokker Dr.I \u00DCber")},
                    TextRow{"Windows1252High", "\x80 \x99 \x9F", QString::fromUtf8("\u20AC \u2122 \u0178")},
                    TextRow{"UndefinedCodesStayControls", "\x81\x8D", QString(QChar(0x81)) + QChar(0x8D)},
                    TextRow{"TruncatedUtf8", "Caf\xC3", QString::fromUtf8("Caf\u00C3")},
                    TextRow{"OverlongUtf8", "\xC0\xAF", QString::fromUtf8("\u00C0\u00AF")},
                    TextRow{"Empty", "", ""}),
    [](const testing::TestParamInfo<TextRow>& row) { return row.param.name; });

}  // namespace
}  // namespace avimor::test
