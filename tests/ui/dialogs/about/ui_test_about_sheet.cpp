// The About sheet: three pages in order, built from their templates, the version line and the About
// picture, the contact links and their targets, the credits, OK alone closing it, and the About
// command opening it from the main window.
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <optional>

#include "resources/about_resources.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "tests/ui_support/modal_dialogs.h"
#include "tests/ui_support/window_fixture.h"
#include "ui/dialogs/about/about_prop_sheet.h"
#include "ui/qt_text.h"
#include "ui/widgets/picture_image.h"

namespace avimor::test {
namespace {

using namespace resources;
using ui::CAboutPropSheet;

// The labels of a page, top to bottom.
QList<QLabel*> LabelsDownThePage(const QWidget& page) {
  QList<QLabel*> labels = page.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  std::ranges::sort(labels, {}, [](const QLabel* label) { return label->y(); });
  return labels;
}

QStringList Texts(const QList<QLabel*>& labels) {
  QStringList texts;
  for (const QLabel* label : labels) {
    texts << label->text();
  }
  return texts;
}

platform::Picture DecodeResource(const char* name) {
  QFile file(name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("\xff\xd8\xff")) << name << " is no JPEG";
  return platform::DecodePictureResource(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                                   static_cast<std::size_t>(bytes.size())));
}

// The sheet as the About command makes it, with the targets its links open recorded.
class AboutSheetTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96);
    sheet_.emplace(ui::kAboutSheetCaption, nullptr, 0, [this](const QUrl& url) {
      opened_.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    sheet_.reset();
    QStringList left;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
      left << window->metaObject()->className() + QString(" ") + window->objectName();
    }
    EXPECT_TRUE(left.isEmpty()) << "windows left behind: " << left.join(", ").toStdString();
  }
  void Show() {
    sheet_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*sheet_));
  }
  CAboutPropSheet& Sheet() { return *sheet_; }

  const ui::DialogUnits units_{96, 96};
  std::optional<CAboutPropSheet> sheet_;
  std::vector<QUrl> opened_;
};

TEST_F(AboutSheetTest, ThreeTabsInOrderWithTheirTitlesTheFirstSelected) {
  EXPECT_EQ(Sheet().windowTitle(), "About Avimor");
  EXPECT_EQ(Sheet().parent(), nullptr);
  const QTabWidget& tabs = Sheet().Tabs();
  ASSERT_EQ(tabs.count(), 3);
  EXPECT_EQ(QStringList({tabs.tabText(0), tabs.tabText(1), tabs.tabText(2)}),
            QStringList({"About Avimor", "Contact", "Credits"}));
  EXPECT_EQ(tabs.widget(0), &Sheet().AboutPage());
  EXPECT_EQ(tabs.widget(1), &Sheet().ContactPage());
  EXPECT_EQ(tabs.widget(2), &Sheet().CreditsPage());
  EXPECT_EQ(tabs.currentIndex(), 0);
}

struct PageRow {
  const char* name;
  int tab;
  const DialogTemplate& (*layout)();
};

class AboutPageTest : public AboutSheetTest, public testing::WithParamInterface<PageRow> {
 protected:
  QWidget& Page() { return *Sheet().Tabs().widget(GetParam().tab); }
};

TEST_P(AboutPageTest, PageAndControlsStandWhereTheTemplatePutsThem) {
  const DialogTemplate& dialog = GetParam().layout();
  EXPECT_EQ(Page().size(), units_.ToPixels(dialog.cx, dialog.cy));
  for (const ControlTemplate& control : dialog.controls) {
    if (control.id == IDC_STATIC) {
      continue;
    }
    QWidget* widget = ui::FindControl(Page(), control.id);
    ASSERT_NE(widget, nullptr) << control.name;
    const QRect place = units_.ToPixels(control.x, control.y, control.cx, control.cy);
    EXPECT_EQ(widget->pos(), place.topLeft()) << control.name;
    EXPECT_EQ(widget->height(), place.height()) << control.name;
  }
}

TEST_P(AboutPageTest, EveryControlHasAnAccessibleName) {
  Show();
  Sheet().Tabs().setCurrentIndex(GetParam().tab);
  for (QWidget* control : Page().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(accessible, nullptr);
    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << control->objectName().toStdString();
  }
}

TEST_P(AboutPageTest, NoTextIsCutOff) {
  const QRect pageArea = Page().rect();
  for (const QLabel* label : Page().findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    const std::string name = label->text().toStdString();
    EXPECT_TRUE(pageArea.contains(label->geometry())) << name;
    if (label->wordWrap()) {
      EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name;
    } else {
      EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, AboutPageTest,
                         testing::Values(PageRow{"About", 0, AboutPageTemplate},
                                         PageRow{"Contact", 1, ContactPageTemplate},
                                         PageRow{"Credits", 2, CreditsPageTemplate}),
                         [](const testing::TestParamInfo<PageRow>& row) { return row.param.name; });

TEST_F(AboutSheetTest, OkAloneClosesTheSheetFromCancelsPlace) {
  QList<QString> buttons;
  for (const QPushButton* button : Sheet().findChildren<QPushButton*>()) {
    buttons << button->text();
  }
  EXPECT_EQ(buttons, QList<QString>({"OK", "Cancel"})) << "no Help and no Apply button";
  Show();
  EXPECT_FALSE(Sheet().CancelButton().isVisible());
  const QPushButton& ok = Sheet().OkButton();
  EXPECT_TRUE(ok.isVisible());
  EXPECT_EQ(ok.geometry(), Sheet().CancelButton().geometry());
  EXPECT_EQ(ok.geometry().right(), Sheet().Tabs().geometry().right());
  EXPECT_GT(ok.y(), Sheet().Tabs().geometry().bottom());
  EXPECT_EQ(ok.size(), units_.ToPixels(50, 14));

  Sheet().hide();
  QTimer::singleShot(0, [&] { QTest::mouseClick(&Sheet().OkButton(), Qt::LeftButton); });
  EXPECT_EQ(Sheet().DoModal(), QDialog::Accepted);
  EXPECT_FALSE(Sheet().isVisible());
}

TEST_F(AboutSheetTest, TheVersionLineAndTheFourTextLines) {
  EXPECT_EQ(LoadString(IDS_VERSION), "0.7 Beta");
  const QLabel& version = Sheet().AboutPage().Version();
  EXPECT_EQ(version.text(), "Avimor Version 0.7 Beta.");
  EXPECT_TRUE(version.alignment() & Qt::AlignHCenter);
  EXPECT_EQ(version.textFormat(), Qt::PlainText);
  EXPECT_EQ(Texts(LabelsDownThePage(Sheet().AboutPage())),
            QStringList({"Avimor Version 0.7 Beta.", "Aircraft Manager", "for Microsoft Flight Simulator",
                         "and Combat Flight Simulator.", ui::FromUtf8(kAvimorCopyright)}));
}

TEST_F(AboutSheetTest, TheVersionLineTakesAnyVersionString) {
  EXPECT_EQ(ui::VersionLine("1.0"), "Avimor Version 1.0.");
  EXPECT_EQ(ui::VersionLine(""), "Avimor Version .");
}

TEST_F(AboutSheetTest, ThePictureIsAJpegOfOurOwnScaledToFillTheFrame) {
  const platform::Picture picture = DecodeResource(kAboutPicture);
  EXPECT_EQ(QSize(picture.Width(), picture.Height()), QSize(308, 113));
  const platform::Picture doubled = DecodeResource(kAboutPictureDouble);
  EXPECT_EQ(QSize(doubled.Width(), doubled.Height()), QSize(616, 226));

  Show();
  const ui::CAboutPage& page = Sheet().AboutPage();
  EXPECT_EQ(page.Picture().Width(), 308) << "the single-size drawing on a standard screen";
  const QWidget* frame = ui::FindControl(page, IDC_PICTURE_FRAME);
  ASSERT_NE(frame, nullptr);
  ui::PictureControl& area = page.PictureArea();
  EXPECT_EQ(area.parentWidget(), frame);
  EXPECT_EQ(area.geometry(), frame->contentsRect());
  ASSERT_LT(frame->contentsRect().width(), frame->width()) << "the frame has an edge";

  platform::Picture expected = picture;
  platform::ResizePicture(expected, area.ClientRect().width(), area.ClientRect().height());
  EXPECT_EQ(area.Picture().convertToFormat(QImage::Format_RGB32),
            ui::ToQImage(expected).convertToFormat(QImage::Format_RGB32));
  const QImage drawn = area.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(drawn, ui::ToQImage(expected).convertToFormat(QImage::Format_RGB32))
      << "the picture fills the frame";
}

TEST_F(AboutSheetTest, TheLinksLeadToTheWebPageAndTheMailAddress) {
  ui::CAboutPage1& contact = Sheet().ContactPage();
  ui::CHyperLink& web = contact.WebLink();
  ui::CHyperLink& mail = contact.MailLink();
  EXPECT_EQ(ui::FindControl(contact, IDC_WEB_LINK), &web);
  EXPECT_EQ(ui::FindControl(contact, IDC_MAIL_LINK), &mail);
  EXPECT_EQ(web.text(), ui::FromUtf8(kWebPageAddress));
  EXPECT_EQ(web.Url(), ui::FromUtf8(kWebPageAddress));
  EXPECT_EQ(mail.text(), "email the author");
  EXPECT_EQ(mail.Url(), "mailto:" + ui::FromUtf8(kAuthorMailAddress));
  for (const ui::CHyperLink* link : {&web, &mail}) {
    EXPECT_TRUE(link->LinkStyles() & ui::CHyperLink::kHoverColour);
    EXPECT_TRUE(link->font().underline());
    EXPECT_TRUE(link->toolTip().isEmpty());
  }
  // Until Avimor has addresses of its own, they stay clearly placeholders.
  EXPECT_TRUE(QUrl(web.Url()).host().endsWith(".example.org"));
  EXPECT_TRUE(ui::FromUtf8(kAuthorMailAddress).endsWith("@example.org"));

  Show();
  Sheet().Tabs().setCurrentIndex(1);
  QTest::mouseClick(&web, Qt::LeftButton);
  EXPECT_TRUE(web.hasFocus());
  QTest::keyClick(&web, Qt::Key_Tab);
  ASSERT_TRUE(mail.hasFocus()) << "Tab goes from one link to the other";
  QTest::keyClick(&mail, Qt::Key_Space);
  EXPECT_EQ(opened_, std::vector<QUrl>({QUrl(web.Url()), QUrl(mail.Url())}));
}

TEST_F(AboutSheetTest, TheCreditsAreAppendedInOrderAndFitTheList) {
  Show();
  Sheet().Tabs().setCurrentIndex(2);
  const ui::CExtentListBox& credits = Sheet().CreditsPage().Credits();
  EXPECT_EQ(ui::FindControl(Sheet().CreditsPage(), IDC_CREDITS), &credits);
  EXPECT_FALSE(credits.isSortingEnabled());
  ASSERT_GT(credits.count(), 0);
  EXPECT_EQ(credits.item(0)->text(), "GIFLIB");
  EXPECT_FALSE(credits.item(credits.count() - 1)->text().isEmpty()) << "no empty line at the end";
  for (int i = 0; i < credits.count(); ++i) {
    EXPECT_LE(credits.item(i)->text().size(), static_cast<qsizetype>(kCreditsLineWidth)) << i;
  }
  EXPECT_LE(credits.HorizontalExtent(), credits.viewport()->width()) << "the list scrolls sideways";
}

class AboutCommandTest : public WindowTest {};

TEST_F(AboutCommandTest, OpensTheSheetModallyWithNoParentOnItsFirstPage) {
  OpenWindow();
  bool seen = false;
  OnNext<CAboutPropSheet>([&](CAboutPropSheet& shown) {
    CAboutPropSheet* sheet = &shown;
    seen = true;
    EXPECT_EQ(sheet->windowTitle(), "About Avimor");
    EXPECT_EQ(sheet->parentWidget(), nullptr);
    EXPECT_EQ(sheet->Tabs().currentIndex(), 0);
    // The links open through the window's own way of opening documents.
    sheet->Tabs().setCurrentIndex(1);
    QTest::mouseClick(&sheet->ContactPage().MailLink(), Qt::LeftButton);
    QTest::mouseClick(&sheet->OkButton(), Qt::LeftButton);
  });
  Activate(ID_APP_ABOUT);
  EXPECT_TRUE(seen);
  EXPECT_EQ(opened_, std::vector<QUrl>({QUrl("mailto:" + ui::FromUtf8(kAuthorMailAddress))}));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace avimor::test
