/*
 * Tests running a list of items in turn and counting the messages shown on the way.
 * OneAfterAnother gets the items, a function that handles one and says whether it succeeded, and a
 * function that says whether to stop; it returns the number that succeeded. CountingMessages wraps
 * another sink, passes messages on to it and keeps their number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/batch/one_after_another.h"

namespace avimor {
namespace {

struct BatchRow {
  std::string name;
  std::vector<std::string> items;
  std::string failing;  // the item `one` fails on; empty: none
  int stopAfter;        // stop is asked once this many succeeded; -1: never
  int done;
  std::vector<std::string> tried;
};

class OneAfterAnotherTest : public testing::TestWithParam<BatchRow> {};

TEST_P(OneAfterAnotherTest, RunsEachInTurnUntilOneFailsOrStopIsAsked) {
  const BatchRow& row = GetParam();
  std::vector<std::string> tried;
  // Traced for SecondFails: a succeeds, b returns false, c is not tried, so 1 is returned while
  // two items were tried.
  const int done = OneAfterAnother(
      row.items,
      [&](const std::string& item) {
        tried.push_back(item);
        return item != row.failing;
      },
      [&] { return row.stopAfter >= 0 && static_cast<int>(tried.size()) >= row.stopAfter; });
  EXPECT_EQ(done, row.done);
  EXPECT_EQ(tried, row.tried);
}

INSTANTIATE_TEST_SUITE_P(Runs, OneAfterAnotherTest,
                         testing::Values(BatchRow{"AllSucceed", {"a", "b", "c"}, "", -1, 3, {"a", "b", "c"}},
                                         BatchRow{"SecondFails", {"a", "b", "c"}, "b", -1, 1, {"a", "b"}},
                                         BatchRow{"FirstFails", {"a", "b", "c"}, "a", -1, 0, {"a"}},
                                         BatchRow{"StopAfterTheFirst", {"a", "b", "c"}, "", 1, 1, {"a"}},
                                         // Stop is asked between items, never before the first.
                                         BatchRow{"StopAskedAtOnce", {"a", "b"}, "", 0, 1, {"a"}},
                                         BatchRow{"Nothing", {}, "", -1, 0, {}}),
                         [](const testing::TestParamInfo<BatchRow>& row) { return row.param.name; });

TEST(CountingMessagesTest, PassesEachMessageOnAndCountsIt) {
  struct Recorder : MessageSink {
    void ShowMessage(std::string_view text, std::string_view caption) override {
      shown.push_back(std::string(caption) + ": " + std::string(text));
    }
    std::vector<std::string> shown;
  } recorder;
  // Holds on to the recorder's messages by forwarding; Show supplies the caption Avimor, and both
  // ways of showing add one, giving 2.
  CountingMessages counting(recorder);
  counting.Show("one");
  counting.ShowMessage("two", "Error");
  EXPECT_EQ(counting.Count(), 2);
  EXPECT_EQ(recorder.shown, (std::vector<std::string>{"Avimor: one", "Error: two"}));
}

}  // namespace
}  // namespace avimor
