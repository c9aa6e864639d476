// CHyperLink: put in a static's place, underlined, coloured while hovered, reached with Tab, read
// out as a link, and opening its target through its opener, with a warning box when that fails.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

#include "tests/ui_support/qt_printers.h"
#include "ui/dialog_builder.h"
#include "ui/widgets/hyper_link.h"

namespace avimor::test {
namespace {

using ui::CHyperLink;

constexpr int kLinkId = 1031;
constexpr char kLinkText[] = "https://avimor.example.org/";

// A dialog with one static, id 1031, and a button before it in the Tab order, and the link put in
// the static's place; the targets the link opens are recorded.
class HyperLinkTest : public testing::Test {
 protected:
  HyperLinkTest() {
    dialog_.resize(400, 120);
    button_ = new QPushButton("Before", &dialog_);
    button_->setGeometry(10, 10, 80, 24);
    auto* label = new QLabel(kLinkText, &dialog_);
    label->setObjectName("IDC_WEB_LINK");
    label->setProperty(ui::kControlIdProperty, kLinkId);
    label->setGeometry(staticPlace_);
    link_ = new CHyperLink;
    EXPECT_TRUE(link_->Attach(dialog_, kLinkId));
    link_->SetOpener([this](const QUrl& url) {
      opened_.push_back(url);
      return opens_;
    });
  }
  void TearDown() override {
    link_.clear();
    dialog_.close();
    EXPECT_TRUE(QApplication::topLevelWidgets().size() == 1 &&
                QApplication::topLevelWidgets().first() == &dialog_)
        << "a window was left behind";
  }
  void Show() {
    dialog_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
  }
  // Answers the warning box that `act` shows, noting its icon, caption and text.
  QMessageBox::Icon AnswerBox(const std::function<void()>& act, QString& caption, QString& text) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = true;
      icon = box->icon();
      caption = box->windowTitle();
      text = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    act();
    EXPECT_TRUE(seen) << "no box was shown";
    return icon;
  }

  const QRect staticPlace_{20, 50, 300, 16};
  QWidget dialog_;
  QPushButton* button_ = nullptr;
  QPointer<CHyperLink> link_;
  std::vector<QUrl> opened_;
  bool opens_ = true;
};

TEST_F(HyperLinkTest, TakesTheStaticsPlaceTextNameAndIdAndSizesItselfToItsText) {
  EXPECT_EQ(ui::FindControl(dialog_, kLinkId), link_.data());
  EXPECT_EQ(dialog_.findChildren<QLabel*>().size(), 1) << "the static is still there";
  EXPECT_EQ(link_->text(), kLinkText);
  EXPECT_EQ(link_->objectName(), "IDC_WEB_LINK");
  EXPECT_EQ(link_->pos(), staticPlace_.topLeft());
  EXPECT_EQ(link_->height(), staticPlace_.height());
  EXPECT_EQ(link_->width(), link_->sizeHint().width());
  EXPECT_LT(link_->width(), staticPlace_.width());
  EXPECT_TRUE(link_->font().underline());
}

TEST_F(HyperLinkTest, AttachWithoutSuchAStaticFails) {
  CHyperLink other;
  EXPECT_FALSE(other.Attach(dialog_, 4242));
  EXPECT_EQ(other.parent(), nullptr);
}

struct TargetRow {
  const char* name;
  QString setUrl;  // empty: never set
  QString expected;
};

class HyperLinkTargetTest : public HyperLinkTest, public testing::WithParamInterface<TargetRow> {};

TEST_P(HyperLinkTargetTest, OpensItsTargetOrElseItsOwnText) {
  if (!GetParam().setUrl.isEmpty()) {
    link_->SetUrl(GetParam().setUrl);
  }
  EXPECT_EQ(link_->Url(), GetParam().expected);
  EXPECT_TRUE(link_->Open());
  EXPECT_EQ(opened_, std::vector<QUrl>({QUrl(GetParam().expected)}));
  EXPECT_EQ(link_->text(), kLinkText) << "the target changes what the link opens, not what it shows";
}

INSTANTIATE_TEST_SUITE_P(Targets, HyperLinkTargetTest,
                         testing::Values(TargetRow{"NeverSet", "", kLinkText},
                                         TargetRow{"Mail", "mailto:avimor@example.org",
                                                   "mailto:avimor@example.org"}),
                         [](const testing::TestParamInfo<TargetRow>& row) { return row.param.name; });

struct TriggerRow {
  const char* name;
  std::function<void(CHyperLink&)> act;
  bool opens;
};

class HyperLinkTriggerTest : public HyperLinkTest, public testing::WithParamInterface<TriggerRow> {};

TEST_P(HyperLinkTriggerTest, OpensOnAClickOrTheSpaceBarOnly) {
  Show();
  GetParam().act(*link_);
  EXPECT_EQ(opened_.size(), GetParam().opens ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, HyperLinkTriggerTest,
    testing::Values(
        TriggerRow{"LeftClick", [](CHyperLink& link) { QTest::mouseClick(&link, Qt::LeftButton); }, true},
        TriggerRow{"RightClick", [](CHyperLink& link) { QTest::mouseClick(&link, Qt::RightButton); }, false},
        TriggerRow{"PressedHereReleasedOutside",
                   [](CHyperLink& link) {
                     QTest::mousePress(&link, Qt::LeftButton);
                     QTest::mouseRelease(&link, Qt::LeftButton, {}, QPoint(link.width() + 20, 5));
                   },
                   false},
        TriggerRow{"SpaceBar", [](CHyperLink& link) { QTest::keyClick(&link, Qt::Key_Space); }, true},
        TriggerRow{"ReturnKey", [](CHyperLink& link) { QTest::keyClick(&link, Qt::Key_Return); }, true},
        TriggerRow{"LetterKey", [](CHyperLink& link) { QTest::keyClick(&link, Qt::Key_A); }, false}),
    [](const testing::TestParamInfo<TriggerRow>& row) { return row.param.name; });

TEST_F(HyperLinkTest, TabReachesTheLinkAndAClickGivesItTheFocus) {
  Show();
  dialog_.activateWindow();
  button_->setFocus();
  QTest::keyClick(button_, Qt::Key_Tab);
  EXPECT_TRUE(link_->hasFocus());
  button_->setFocus();
  QTest::mouseClick(link_, Qt::LeftButton);
  EXPECT_TRUE(link_->hasFocus());
}

TEST_F(HyperLinkTest, TheHoverStyleColoursTheLinkWhileThePointerIsOverIt) {
  const auto hover = [this](bool over) {
    if (over) {
      QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
      QApplication::sendEvent(link_, &enter);
    } else {
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(link_, &leave);
    }
    return link_->palette().color(QPalette::WindowText);
  };
  ASSERT_NE(link_->LinkColour(), link_->HoverColour());
  EXPECT_EQ(hover(true), link_->LinkColour()) << "no hover colour without the hover style";
  hover(false);
  link_->ModifyLinkStyle(0, CHyperLink::kHoverColour, true);
  EXPECT_EQ(hover(true), link_->HoverColour());
  EXPECT_TRUE(link_->IsHovered());
  EXPECT_EQ(hover(false), link_->LinkColour());
  EXPECT_TRUE(link_->font().underline()) << "adding a style keeps the others";
}

// The hover colour is a red of its own, not the style flag of the same name read as a colour
// (which showed the link as black under the pointer).
TEST_F(HyperLinkTest, TheHoverColourIsTheClassicWebRed) {
  EXPECT_EQ(link_->HoverColour(), QColor(0xcc, 0x22, 0x00));
}

TEST_F(HyperLinkTest, TheTooltipNamesTheTargetUntilSwitchedOff) {
  link_->SetUrl("mailto:avimor@example.org");
  EXPECT_EQ(link_->toolTip(), "mailto:avimor@example.org");
  link_->EnableToolTip(false);
  EXPECT_TRUE(link_->toolTip().isEmpty());
  link_->SetUrl("https://avimor.example.org/news");
  EXPECT_TRUE(link_->toolTip().isEmpty()) << "a new target brought the tooltip back";
}

TEST_F(HyperLinkTest, ScreenReadersSeeALinkNamedByItsTextThatCanBePressed) {
  link_->SetUrl("mailto:avimor@example.org");
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(link_);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Link);
  EXPECT_EQ(accessible->text(QAccessible::Name), kLinkText);
  EXPECT_EQ(accessible->text(QAccessible::Description), "mailto:avimor@example.org");
  QAccessibleActionInterface* actions = accessible->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(opened_, std::vector<QUrl>({QUrl("mailto:avimor@example.org")}));
}

struct FailureRow {
  const char* name;
  QString target;
  bool desktopAsked;  // a target that is no address never reaches the desktop
  QString clipboard;  // what the clipboard holds afterwards
};

class HyperLinkFailureTest : public HyperLinkTest, public testing::WithParamInterface<FailureRow> {};

TEST_P(HyperLinkFailureTest, AFailureIsToldInAWarningBoxOfItsOwn) {
  QGuiApplication::clipboard()->clear();
  opens_ = false;
  link_->SetUrl(GetParam().target);
  Show();
  QString caption;
  QString text;
  bool result = true;
  EXPECT_EQ(AnswerBox([&] { result = link_->Open(); }, caption, text), QMessageBox::Warning);
  EXPECT_FALSE(result);
  EXPECT_EQ(caption, "Avimor");
  EXPECT_TRUE(text.contains(GetParam().target)) << text.toStdString();
  EXPECT_EQ(opened_.size(), GetParam().desktopAsked ? 1u : 0u);
  // An address the desktop could not open waits in the clipboard, to paste by hand.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), GetParam().clipboard);
  EXPECT_EQ(text.contains("copied to the clipboard"), !GetParam().clipboard.isEmpty()) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, HyperLinkFailureTest,
    testing::Values(FailureRow{"DesktopRefuses", "mailto:avimor@example.org", true, "avimor@example.org"},
                    FailureRow{"WebPage", "https://avimor.example.org/", true, "https://avimor.example.org/"},
                    FailureRow{"RelativeName", "avimor web page", false, ""}),
    [](const testing::TestParamInfo<FailureRow>& row) { return row.param.name; });

}  // namespace
}  // namespace avimor::test
