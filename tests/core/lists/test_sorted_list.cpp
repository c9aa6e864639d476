/*
 * Checks the order, the searching and the selection of SortedList, which is to sort as a Windows
 * list box does: ignoring case, with equal entries in the order they were added. Rows of texts are
 * added one by one and again as a batch, and both ways must give the same list. The remaining
 * tests cover the indexes that calls return, the selection that moves along with its entry, and
 * what an index outside the list or an empty list gives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lists/sorted_list.h"

namespace avimor {
namespace {

std::vector<std::string> Sorted(const std::vector<std::string>& added) {
  SortedList list;
  for (const std::string& text : added) {
    list.Add(text);
  }
  return list.Entries();
}

struct OrderCase {
  std::string name;
  std::vector<std::string> added;
  std::vector<std::string> shown;
};

class SortedListOrderTest : public testing::TestWithParam<OrderCase> {};

// Runs on the same rows as the batch test below, so a new row checks both ways of adding.
TEST_P(SortedListOrderTest, OrdersAsTheWindowsListBox) {
  EXPECT_EQ(Sorted(GetParam().added), GetParam().shown);
}

TEST_P(SortedListOrderTest, ABatchOrdersAsAddsOneByOne) {
  SortedList list;
  list.AddAll(GetParam().added);
  EXPECT_EQ(list.Entries(), GetParam().shown);
}

// In PrefixesSortAsText numbers are compared as characters: !M1-> precedes !M10 because a hyphen
// sorts below 0, and !M10 precedes !M2 because 1 sorts below 2. Bytes above 127 count as large
// values, not negative ones, and so follow the letters. The literal is split after \x89 because a
// hex escape takes in every hex digit that follows, and the c of "clair" is one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortedListOrderTest,
    testing::Values(OrderCase{"BangBeforeDigitsBeforeLetters",
                              {"zulu", "2Fast", "!Bang", "Alpha"},
                              {"!Bang", "2Fast", "Alpha", "zulu"}},
                    OrderCase{"PrefixesSortAsText",
                              {"!M2->B", "!M10->A", "!M0->C", "!M1->D"},
                              {"!M0->C", "!M1->D", "!M10->A", "!M2->B"}},
                    OrderCase{"CaseIsIgnored",
                              {"beech", "Cessna", "airbus", "Boeing"},
                              {"airbus", "beech", "Boeing", "Cessna"}},
                    // Folded to lower case, so an underscore (between the capitals and the small letters)
                    // comes before every letter.
                    OrderCase{"UnderscoreBeforeLetters", {"Alpha", "_Hidden"}, {"_Hidden", "Alpha"}},
                    OrderCase{"EightBitBytesAfterLetters",
                              {"\xC3\x89"
                               "clair",
                               "Zeppelin", "zz"},
                              {"Zeppelin", "zz",
                               "\xC3\x89"
                               "clair"}},
                    OrderCase{"ShorterFirst", {"Cessna 172", "Cessna"}, {"Cessna", "Cessna 172"}},
                    OrderCase{"UnnamedBeforeNames",
                              {"Piper", "!<Unnamed>", "!M0->Piper"},
                              {"!<Unnamed>", "!M0->Piper", "Piper"}},
                    OrderCase{"EqualKeysKeepInsertionOrder",
                              {"cessna", "CESSNA", "Alpha", "Cessna"},
                              {"Alpha", "cessna", "CESSNA", "Cessna"}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// A batch added to a list that already holds entries, one of them perhaps selected.
struct BatchCase {
  std::string name;
  std::vector<std::string> held;
  // An index into the sorted list, not into `held` as written; -1 selects nothing.
  int selected;
  std::vector<std::string> batch;
};

class SortedListBatchTest : public testing::TestWithParam<BatchCase> {};

// Adding one by one serves as the standard here, so the rows need no expected result. Both lists
// start with the same entries and selection, and only the way the batch goes in differs.
TEST_P(SortedListBatchTest, EndsAsAddsOneByOne) {
  SortedList batched;
  SortedList oneByOne;
  for (const std::string& text : GetParam().held) {
    batched.Add(text);
    oneByOne.Add(text);
  }
  batched.Select(GetParam().selected);
  oneByOne.Select(GetParam().selected);
  batched.AddAll(GetParam().batch);
  for (const std::string& text : GetParam().batch) {
    oneByOne.Add(text);
  }
  EXPECT_EQ(batched.Entries(), oneByOne.Entries());
  EXPECT_EQ(batched.Selection(), oneByOne.Selection());
  // Works without a selection too, as Text(-1) gives an empty string.
  EXPECT_EQ(batched.Text(batched.Selection()), oneByOne.Text(oneByOne.Selection()));
}

// In SelectionMovesPastEntriesBeforeIt, Aero and Cub go before Mooney and Zlin after it, so the
// selection moves from 1 to 3. In SelectionStaysBeforeEqualEntries, mooney and MOONEY go behind
// the selected Mooney and only Aero moves it, from 1 to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortedListBatchTest,
    testing::Values(
        BatchCase{"IntoAnEmptyList", {}, -1, {"b", "A", "a", "!x"}},
        BatchCase{"EqualEntriesGoAfterThoseHeld", {"cessna", "Piper"}, -1, {"CESSNA", "piper", "Cessna"}},
        BatchCase{"SelectionMovesPastEntriesBeforeIt", {"Beech", "Mooney"}, 1, {"Zlin", "Aero", "Cub"}},
        BatchCase{"SelectionStaysBeforeEqualEntries", {"Alpha", "Mooney"}, 1, {"mooney", "MOONEY", "Aero"}},
        BatchCase{"SelectionOfTheFirstEntry", {"Mooney", "Zlin"}, 0, {"Zz", "Aa", "Mm"}},
        BatchCase{"AnEmptyBatch", {"Mooney", "Zlin"}, 1, {}}),
    [](const testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

TEST(SortedListTest, AddGivesTheSortedIndex) {
  SortedList list;
  EXPECT_EQ(list.Add("Mooney"), 0);
  EXPECT_EQ(list.Add("Beaver"), 0);
  EXPECT_EQ(list.Add("Piper"), 2);
  // Equal to Mooney, which Beaver has pushed to index 1, so it goes right behind it and moves
  // Piper to 3.
  EXPECT_EQ(list.Add("mooney"), 2);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Text(2), "mooney");
}

struct PrefixCase {
  std::string name;
  std::string text;
  // Index in the sorted list, or -1 when no entry begins with the text.
  int found;
};

class SortedListFindPrefixTest : public testing::TestWithParam<PrefixCase> {};

TEST_P(SortedListFindPrefixTest, FindsTheFirstEntryBeginningWithTheText) {
  SortedList list;
  for (const char* entry : {"Cessna 172", "Cessna", "!M0->Cessna", "Piper Cub"}) {
    list.Add(entry);
  }
  // The order is !M0->Cessna, Cessna, Cessna 172, Piper Cub.
  EXPECT_EQ(list.FindPrefix(GetParam().text), GetParam().found);
}

// "Cessna" begins two entries, and the first of them, at 1, is found; the !M0-> entry at 0 does
// not count because the title is not at its start. "cESSNA 1" is longer than plain Cessna and so
// passes on to Cessna 172 at 2.
INSTANTIATE_TEST_SUITE_P(Cases, SortedListFindPrefixTest,
                         testing::Values(PrefixCase{"WholeEntry", "Piper Cub", 3},
                                         PrefixCase{"FirstOfSeveral", "Cessna", 1},
                                         PrefixCase{"IgnoresCase", "cESSNA 1", 2},
                                         PrefixCase{"PrefixedEntryIsNotThePlainTitle", "!M0->", 0},
                                         PrefixCase{"LongerThanAnyEntry", "Piper Cub Floats", -1},
                                         PrefixCase{"NotAtTheStart", "Cub", -1}),
                         [](const testing::TestParamInfo<PrefixCase>& info) { return info.param.name; });

TEST(SortedListTest, TextKeepsTheBytesAdded) {
  SortedList list;
  list.Add("Fokker Dr.I \xE2\x80\x94 rot");
  // A lone E9 byte is not valid UTF-8, yet it must come back unchanged.
  list.Add("Caf\xE9");
  EXPECT_EQ(list.Text(0), "Caf\xE9");
  EXPECT_EQ(list.Text(1), "Fokker Dr.I \xE2\x80\x94 rot");
  // One past the last entry and -1 both give an empty text, so callers may pass a selection
  // without checking it.
  EXPECT_EQ(list.Text(2), "");
  EXPECT_EQ(list.Text(-1), "");
}

TEST(SortedListTest, DeleteGivesTheCountLeft) {
  SortedList list;
  list.Add("a");
  list.Add("b");
  // With two entries, 2 is the first index outside the list. A failed deletion returns -1, which
  // cannot be mistaken for a count.
  EXPECT_EQ(list.Delete(2), -1);
  EXPECT_EQ(list.Delete(-1), -1);
  EXPECT_EQ(list.Delete(0), 1);
  EXPECT_EQ(list.Entries(), std::vector<std::string>{"b"});
}

TEST(SortedListTest, SelectionFollowsItsEntry) {
  SortedList list;
  list.Add("b");
  list.Add("d");
  list.Select(1);
  list.Add("a");  // before the selected entry
  EXPECT_EQ(list.Selection(), 2);
  list.Add("e");  // after it
  EXPECT_EQ(list.Selection(), 2);
  // Removing "a" from before the selected "d" moves the selection back from 2 to 1.
  list.Delete(0);
  EXPECT_EQ(list.Selection(), 1);
  EXPECT_EQ(list.Text(list.Selection()), "d");
  // Deletes the selected entry itself. The selection is then gone and does not pass to "e", which
  // takes over index 1.
  list.Delete(1);
  EXPECT_EQ(list.Selection(), -1);
  // Only "b" and "e" are left, so this index does not exist and nothing becomes selected.
  list.Select(7);
  EXPECT_EQ(list.Selection(), -1);
}

TEST(SortedListTest, ResetEmptiesAndUnselects) {
  SortedList list;
  list.Add("a");
  list.Select(0);
  list.Reset();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Selection(), -1);
  // Even an empty text, with which any entry would begin, finds nothing when there are no entries.
  EXPECT_EQ(list.FindPrefix(""), -1);
}

}  // namespace
}  // namespace avimor
