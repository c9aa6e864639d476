#include "tests/ui_support/preferences_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include "platform/registry/registry.h"
#include "resources/menus.h"
#include "ui/main/app_menu.h"
#include "ui/main/main_frame.h"

namespace avimor::test {

PreferencesTest::PreferencesTest() {
  install_.InstallSim(SimId::FS2002);
  install_.InstallSim(SimId::CFS);
  install_.AddAircraft(SimId::FS2002, "Piper_Cub", {{"Piper J-3 Cub", ""}});
  install_.AddArchive(SimId::FS2002, "Beaver", {{"DHC2 Beaver", ""}});
  install_.StoreCurrentSim(SimId::FS2002);
  pickers_ = &pickers;
}

void PreferencesTest::Preferences(std::function<void(ui::CPrefsPropSheet&)> act) {
  bool shown = false;
  OnNext<ui::CPrefsPropSheet>([&shown, act = std::move(act)](ui::CPrefsPropSheet& sheet) {
    shown = true;
    act(sheet);
  });
  Activate(resources::ID_TOOLS_PREFERENCES);
  EXPECT_TRUE(shown) << "the Preferences command showed no sheet";
}

QStringList PreferencesTest::AddOnMenuItems() const {
  const QList<QAction*> items = Frame().Popup(resources::kApplicationsPopup)->actions();
  QStringList texts;
  for (qsizetype i = ui::kFixedAppItems; i < items.size(); ++i) {
    texts << (items[i]->isSeparator() ? QString("-") : items[i]->text());
  }
  return texts;
}

void PreferencesTest::Store(std::string_view key, std::string_view name, std::string_view text) const {
  platform::UserRegistry user(StoreFile());
  ASSERT_TRUE(user.SetValue(key, name, platform::RegValue::Text(text)));
}

void PreferencesTest::StorePictureNames() const {
  Store(kPrefsKeyPath, "AcftPic", "aircraft");
  Store(kPrefsKeyPath, "PanelPic", "panel");
}

void PreferencesTest::StoreApps(const std::vector<std::pair<std::string, std::string>>& apps) const {
  for (std::size_t i = 0; i < apps.size(); ++i) {
    Store(kMenuKeyPath, "Item" + std::to_string(i), apps[i].first);
    Store(kMenuKeyPath, "Path" + std::to_string(i), apps[i].second);
  }
}

void Type(QWidget& field, const QString& text) {
  field.setFocus();
  QTest::keyClicks(&field, text);
}

void ClearField(QLineEdit& field) {
  field.setFocus();
  QTest::keyClick(&field, Qt::Key_End);
  QTest::keyClick(&field, Qt::Key_Home, Qt::ShiftModifier);
  QTest::keyClick(&field, Qt::Key_Delete);
}

void Press(QWidget& control) {
  // A check box takes clicks on its box and its text only, which start at its left edge.
  const QPoint place = qobject_cast<QCheckBox*>(&control) != nullptr ? QPoint(6, control.height() / 2)
                                                                     : control.rect().center();
  QTest::mouseClick(&control, Qt::LeftButton, {}, place);
}

void ShowTab(ui::CPrefsPropSheet& sheet, int index) {
  sheet.Tabs().setCurrentIndex(index);
}

}  // namespace avimor::test
