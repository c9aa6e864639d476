#include "core/filter/title_filter.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "core/catalogue/available_scan.h"
#include "core/shown_text.h"

namespace avimor {

std::string FoldedForFind(std::string_view bytes) {
  const std::string shown = ShownText(bytes);
  icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(shown.data(), static_cast<int32_t>(shown.size())));
  text.foldCase(U_FOLD_CASE_DEFAULT);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* decomposing = icu::Normalizer2::getNFDInstance(status);
  const icu::UnicodeString decomposed = U_SUCCESS(status) ? decomposing->normalize(text, status) : text;
  icu::UnicodeString bare;
  for (int32_t at = 0; at < decomposed.length();) {
    const UChar32 code = decomposed.char32At(at);
    if (u_charType(code) != U_NON_SPACING_MARK) {
      bare.append(code);
    }
    at += U16_LENGTH(code);
  }
  std::string folded;
  bare.toUTF8String(folded);
  return folded;
}

TitleFilter::TitleFilter(std::string_view typed, bool showMultiple)
    : folded_(FoldedForFind(typed)), showMultiple_(showMultiple) {}

bool TitleFilter::Matches(std::string_view entry) const {
  // UTF-8 is self-synchronising: a byte search finds whole characters only.
  return folded_.empty() ||
         FoldedForFind(StripMultiPrefix(entry, showMultiple_)).find(folded_) != std::string::npos;
}

std::vector<int> MatchingEntries(const AircraftList& list, std::string_view filter, bool showMultiple) {
  const TitleFilter matching(filter, showMultiple);
  std::vector<int> indexes;
  const int count = list.Count();
  for (int index = 0; index < count; ++index) {
    if (matching.Matches(list.Text(index))) {
      indexes.push_back(index);
    }
  }
  return indexes;
}

}  // namespace avimor
