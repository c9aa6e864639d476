#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/batch/one_after_another.h"
#include "tests/support/fixtures.h"

namespace avimor {
namespace {

struct BatchRow {
  std::string name;
  std::vector<std::string> items;
  std::string failing;  // the item whose outcome is `failure`; empty: none
  int stopAfter;        // stop is asked once this many succeeded; -1: never
  int done;
  std::vector<std::string> tried;
  Outcome::Kind failure = Outcome::Kind::kFailed;
};

Outcome OutcomeOf(const BatchRow& row, const std::string& item) {
  if (item != row.failing) {
    return Outcome::Done();
  }
  return row.failure == Outcome::Kind::kRefused ? Outcome::Refused("refused " + item)
                                                : Outcome::Failed("failed " + item);
}

class OneAfterAnotherTest : public testing::TestWithParam<BatchRow> {};

TEST_P(OneAfterAnotherTest, RunsEachInTurnUntilOneFailsOrStopIsAsked) {
  const BatchRow& row = GetParam();
  std::vector<std::string> tried;
  const int done = OneAfterAnother(
      row.items,
      [&](const std::string& item) {
        tried.push_back(item);
        return OutcomeOf(row, item);
      },
      [&] { return row.stopAfter >= 0 && static_cast<int>(tried.size()) >= row.stopAfter; });
  EXPECT_EQ(done, row.done);
  EXPECT_EQ(tried, row.tried);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, OneAfterAnotherTest,
    testing::Values(BatchRow{"AllSucceed", {"a", "b", "c"}, "", -1, 3, {"a", "b", "c"}},
                    BatchRow{"SecondFails", {"a", "b", "c"}, "b", -1, 1, {"a", "b"}},
                    BatchRow{"FirstFails", {"a", "b", "c"}, "a", -1, 0, {"a"}},
                    BatchRow{
                        "SecondRefused", {"a", "b", "c"}, "b", -1, 1, {"a", "b"}, Outcome::Kind::kRefused},
                    BatchRow{"StopAfterTheFirst", {"a", "b", "c"}, "", 1, 1, {"a"}},
                    // Stop is asked between items, never before the first.
                    BatchRow{"StopAskedAtOnce", {"a", "b"}, "", 0, 1, {"a"}},
                    BatchRow{"Nothing", {}, "", -1, 0, {}}),
    [](const testing::TestParamInfo<BatchRow>& row) { return row.param.name; });

// A note (a gauge kept, a recovery made) is shown but is no failure: the run goes on past it,
// while a refusal shown the same way ends it.
TEST(OneAfterAnotherTest, ANoteShownDoesNotStopTheRunARefusalDoes) {
  test::RecordingMessages messages;
  std::vector<std::string> tried;
  const int done = OneAfterAnother({"noted", "plain", "refused", "never"}, [&](const std::string& item) {
    tried.push_back(item);
    if (item == "noted") {
      messages.ShowNote("The Gauges folder already holds a different gauge.");
    }
    if (item == "refused") {
      return ShowRefusal(messages, "Mothball has changed nothing.");
    }
    return Outcome::Done();
  });
  EXPECT_EQ(done, 2);
  EXPECT_EQ(tried, (std::vector<std::string>{"noted", "plain", "refused"}));
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"The Gauges folder already holds a different gauge.",
                                                        "Mothball has changed nothing."}));
}

}  // namespace
}  // namespace avimor
