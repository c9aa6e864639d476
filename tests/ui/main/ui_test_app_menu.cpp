// Rebuilding the Applications menu from the settings: the fixed items stay, the separator follows
// the settings' flag, the add-on items follow the entries in use.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "ui/main/app_menu.h"

namespace avimor::ui {
namespace {

// A popup whose five fixed items belong to someone else, as the frame's commands do.
class AppMenuTest : public testing::Test {
 protected:
  AppMenuTest() {
    for (int i = 0; i < kFixedAppItems; ++i) {
      fixed_.push_back(new QAction(QString("Start %1").arg(i), &owner_));
      popup_.addAction(fixed_.back());
    }
  }

  void Load(const std::vector<std::pair<std::string, int>>& entries) {
    settings_.m_AppCount = static_cast<int>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      settings_.m_Apps[i] = {entries[i].first, "path " + entries[i].first, entries[i].second};
    }
  }
  void Rebuild() {
    RebuildAppMenu(popup_, settings_, [this](int id) { chosen_.push_back(id); });
  }
  // The items after the fixed ones as (id, text), a separator as (0, "").
  std::vector<std::pair<int, QString>> AddedItems() const {
    std::vector<std::pair<int, QString>> items;
    const QList<QAction*> actions = popup_.actions();
    EXPECT_GE(actions.size(), kFixedAppItems);
    for (int i = 0; i < kFixedAppItems; ++i) {
      EXPECT_EQ(actions[i], fixed_[i]) << "fixed item " << i;
    }
    for (qsizetype i = kFixedAppItems; i < actions.size(); ++i) {
      items.emplace_back(actions[i]->isSeparator() ? 0 : actions[i]->property("commandId").toInt(),
                         actions[i]->isSeparator() ? QString() : actions[i]->text());
    }
    return items;
  }

  QObject owner_;
  QMenu popup_;
  std::vector<QAction*> fixed_;
  Settings settings_;
  std::vector<int> chosen_;
};

TEST_F(AppMenuTest, EntriesFollowASeparatorAndTheFlagIsCleared) {
  Load({{"&Weather", 1324}, {"Planner", 1325}, {"Logbook", 1326}});
  settings_.m_AddAppSeparator = true;
  Rebuild();
  EXPECT_EQ(AddedItems(), (std::vector<std::pair<int, QString>>{
                              {0, ""}, {1324, "&Weather"}, {1325, "Planner"}, {1326, "Logbook"}}));
  EXPECT_FALSE(settings_.m_AddAppSeparator);
  popup_.actions()[kFixedAppItems + 2]->trigger();
  EXPECT_EQ(chosen_, std::vector<int>{1325});
}

TEST_F(AppMenuTest, AnEmptiedListLeavesTheFixedItemsAndASeparator) {
  Load({{"Weather", 1324}, {"Planner", 1325}});
  settings_.m_AddAppSeparator = true;
  Rebuild();
  Load({});
  settings_.m_AddAppSeparator = true;
  Rebuild();
  EXPECT_EQ(AddedItems(), (std::vector<std::pair<int, QString>>{{0, ""}}));
}

TEST_F(AppMenuTest, ARebuildWithoutTheFlagDropsTheEarlierSeparator) {
  Load({{"Weather", 1324}});
  settings_.m_AddAppSeparator = true;
  Rebuild();
  Load({{"Planner", 1330}, {"Weather", 1324}});
  Rebuild();
  EXPECT_EQ(AddedItems(), (std::vector<std::pair<int, QString>>{{1330, "Planner"}, {1324, "Weather"}}));
}

TEST_F(AppMenuTest, OnlyTheEntriesInUseAreShownAndTheFixedItemsSurvive) {
  Load({{"Weather", 1324}, {"Planner", 1325}});
  settings_.m_AppCount = 1;
  Rebuild();
  EXPECT_EQ(AddedItems(), (std::vector<std::pair<int, QString>>{{1324, "Weather"}}));
  for (QAction* item : fixed_) {
    EXPECT_EQ(item->parent(), &owner_);
  }
}

}  // namespace
}  // namespace avimor::ui
