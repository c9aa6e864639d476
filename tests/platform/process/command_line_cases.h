// Arguments after a program's name and the parts a Windows program reads from them. One table
// for the splitting tests and for the test that hands the same lines to a real Windows program.
#pragma once

#include <string>
#include <vector>

namespace avimor::test {

struct ArgumentCase {
  const char* name;
  std::string arguments;              // the command line after the program's name and a blank
  std::vector<std::string> expected;  // the parts after the program's name
};

inline const std::vector<ArgumentCase>& ArgumentCases() {
  static const std::vector<ArgumentCase> cases = {
      {"BlanksSeparate", "a b   c", {"a", "b", "c"}},
      {"TabsSeparate", "a\tb", {"a", "b"}},
      {"QuotesGroupBlanks", "\"b c\" d", {"b c", "d"}},
      {"QuotesInsideAPart", "ab\"c d\"ef g", {"abc def", "g"}},
      {"EmptyQuotedPart", "\"\" x", {"", "x"}},
      {"UnclosedQuoteRunsToTheEnd", "x \"g h", {"x", "g h"}},
      {"BackslashQuoteIsAQuote", "a\\\"b", {"a\"b"}},
      {"EvenBackslashesBeforeAQuoteAreHalved", "c\\\\\"d e\"", {"c\\d e"}},
      {"OddBackslashesBeforeAQuoteKeepIt", "a\\\\\\\"b", {"a\\\"b"}},
      {"BackslashesElsewhereStay",
       "f\\\\\\\\ g\\h \\\\server\\share",
       {"f\\\\\\\\", "g\\h", "\\\\server\\share"}},
      {"QuotedBackslashPair", "\"\\\\\" d", {"\\", "d"}},
      {"FolderPathEndingInABackslash", "\"C:\\A B\\\" x", {"C:\\A B\" x"}},
      {"DoubledQuoteInsideQuotes", "\"a \"\"quoted\"\" word\" x", {"a \"quoted\" word", "x"}},
      {"TripledQuotes", "\"\"\"c\"\"\"", {"\"c\""}},
      {"WindowsPathsWithBlanks",
       "/plan \"C:\\Program Files\\FS98\\Aircraft\\c182\\aircraft.cfg\"",
       {"/plan", "C:\\Program Files\\FS98\\Aircraft\\c182\\aircraft.cfg"}},
      {"Utf8Text",
       "\"\xc3\x9c"
       "berflug \xe2\x9c\x88\" z",
       {"\xc3\x9c"
        "berflug \xe2\x9c\x88",
        "z"}},
  };
  return cases;
}

}  // namespace avimor::test
