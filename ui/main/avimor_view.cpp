#include "ui/main/avimor_view.h"

#include <QDesktopServices>
#include <QFile>
#include <QPushButton>
#include <QStatusBar>

#include <map>

#include "core/catalogue/available_scan.h"
#include "core/catalogue/entry_root.h"
#include "core/catalogue/gone_titles.h"
#include "core/catalogue/mothballed_catalogue.h"
#include "core/panels/panel_users.h"
#include "core/parking/interrupted_work.h"
#include "core/parking/mothball.h"
#include "core/parking/rollout.h"
#include "core/pictures/selection.h"
#include "core/preferences/preferences_command.h"
#include "core/prefixes/prefix_settings.h"
#include "core/settings/settings_store.h"
#include "core/simulators/host_folders.h"
#include "core/simulators/simulators.h"
#include "resources/resource_ids.h"
#include "ui/commands/command_boundary.h"
#include "ui/dialog_builder.h"
#include "ui/dialogs/about/about_prop_sheet.h"
#include "ui/dialogs/archive_progress/archive_progress.h"
#include "ui/dialogs/check/check_report_dialog.h"
#include "ui/dialogs/preferences/prefs_prop_sheet.h"
#include "ui/help/help_opener.h"
#include "ui/main/main_frame.h"
#include "ui/main/outside_changes.h"
#include "ui/main/size_binding.h"
#include "ui/main/start_feedback.h"
#include "ui/qt_text.h"
#include "ui/widgets/extent_list_box.h"
#include "ui/widgets/form_stretch.h"
#include "ui/widgets/palette_pictures.h"
#include "ui/widgets/picture_control.h"
#include "ui/widgets/picture_display.h"
#include "ui/widgets/picture_image.h"

namespace avimor::ui {
namespace {

using namespace resources;

constexpr char kDefaultPictureResource[] = ":/pictures/default_picture.bmp";

bool OpenWithDesktop(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

// Bitmap 135, the picture shown where there is none.
platform::Picture LoadDefaultPicture() {
  QFile resource(kDefaultPictureResource);
  resource.open(QIODevice::ReadOnly);
  const QByteArray bytes = resource.readAll();
  return platform::CopyFromBitmap(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                            static_cast<std::size_t>(bytes.size())));
}

}  // namespace

CAvimorView::CAvimorView(CMainFrame& frame, const ViewServices& services)
    : m_Frame(frame),
      m_OwnMessages(&frame),
      m_Messages(services.messages != nullptr ? *services.messages : m_OwnMessages),
      m_OpenUrl(services.openUrl ? services.openUrl : OpenWithDesktop),
      m_Pickers(services.pickers != nullptr ? *services.pickers : m_OwnPickers),
      m_Drives(services.prefix.empty() ? platform::DriveMap::FromEnvironment()
                                       : platform::DriveMap::ForPrefix(services.prefix)),
      m_Starter(services.starter != nullptr ? *services.starter : m_OwnStarter),
      m_Machine(m_Drives.Prefix() / "system.reg", SettingsMachineKeys()),
      m_User(PrefixSettingsFile(m_Drives.Prefix(), platform::DriveMap::PrefixFromEnvironment(),
                                platform::UserRegistry::DefaultFile())),
      m_DefaultBitmap(LoadDefaultPicture()),
      m_AcftBitmap(m_DefaultBitmap),
      m_PanelBitmap(m_DefaultBitmap) {
  setObjectName("AFX_IDW_PANE_FIRST");
  setFrameShape(QFrame::NoFrame);
  // The form fills a larger view (FormStretchLayout) and is scrolled in a smaller one; the view
  // itself is no Tab stop, only the form's controls are.
  setWidgetResizable(true);
  setFocusPolicy(Qt::NoFocus);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setContextMenuPolicy(Qt::PreventContextMenu);
  m_Settings.m_TempFolder = TempFolder(m_Drives);

  m_Form = new QWidget;
  m_Form->setObjectName("IDD_AVIMOR_FORM");
  BuildDialog(MainFormTemplate(), *m_Form);
  BindControls();
  m_Form->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  auto* stretch = new FormStretchLayout(
      *m_Form, ColumnRule(m_AcftPicture->geometry().united(m_PanelPicture->geometry())));
  // The template's blank band below the controls would stand empty above the status bar.
  stretch->TrimBlankBand();
  m_Form->setMinimumSize(stretch->minimumSize());
  setWidget(m_Form);
  // Before any command can run: each one holds it.
  BindOutsideChanges();
  BindCommands();
  BindFindBar();
  new SizeBinding(*this, m_Frame, *m_Available, *m_Mothballed, m_Drives, m_Settings);
  m_StartFeedback = new StartFeedback(*this, *m_Frame.statusBar());
  new DialogHelpKey(*this, m_OpenUrl, m_Messages);
  m_AcftPicture->SetPicture(ForPalette(ToQImage(m_AcftBitmap), palette()));
  m_PanelPicture->SetPicture(ForPalette(ToQImage(m_PanelBitmap), palette()));
}

CAvimorView::~CAvimorView() {
  StoreCurrentSim();
}

void CAvimorView::StoreCurrentSim() {
  SaveCurrentSim(m_Settings, m_User);
}

QSize CAvimorView::sizeHint() const {
  return m_Form->minimumSize() + QSize(2 * frameWidth(), 2 * frameWidth());
}

Workspace CAvimorView::Ws() {
  return Workspace{m_Settings, m_Lookup, m_Drives, m_Messages, m_Zip};
}

void CAvimorView::BindControls() {
  m_Available = FindControl<CExtentListBox>(*m_Form, IDC_AVAILABLE);
  m_Mothballed = FindControl<CExtentListBox>(*m_Form, IDC_MOTHBALLED);
  m_Mothball = FindControl<QPushButton>(*m_Form, IDC_BUTTON_MOTHBALL);
  m_RollOut = FindControl<QPushButton>(*m_Form, IDC_BUTTON_ROLLOUT);
  m_Edit = FindControl<QPushButton>(*m_Form, IDC_BUTTON_EDIT);
  m_Panels = FindControl<QPushButton>(*m_Form, IDC_PANELS);
  m_AcftPicture = FindControl<PictureControl>(*m_Form, IDC_ACFT_PICTURE);
  m_PanelPicture = FindControl<PictureControl>(*m_Form, IDC_PANEL_PICTURE);
  // Shift and Ctrl select several aircraft to mothball or roll out at once.
  m_Available->AllowSeveral();
  m_Mothballed->AllowSeveral();
}

void CAvimorView::BindCommands() {
  const auto bind = [this](int id, const std::function<void()>& handler) {
    connect(m_Frame.Command(id), &QAction::triggered, this, [this, handler] { Command(handler); });
  };
  // A command that opens a dialog runs once the event that triggered it has returned: a menu item
  // activated through the accessibility bus (a screen reader, a test robot) answers at once, not
  // when the dialog closes.
  const auto bindDialog = [this](int id, const std::function<void()>& handler) {
    connect(
        m_Frame.Command(id), &QAction::triggered, this, [this, handler] { Command(handler); },
        Qt::QueuedConnection);
  };
  for (const SimId sim : kAllSims) {
    bind(GetSimInfo(sim).viewCommand, [this, sim] { OnViewSim(sim); });
  }
  bind(ID_VIEW_REFRESH, [this] { OnViewRefresh(); });
  bind(ID_VIEW_SHOWMULTIPLE, [this] { OnViewShowMultiple(); });
  bind(ID_VIEW_SHOWCSL, [this] { OnViewShowCsl(); });
  bind(ID_HELP_TOPICS, [this] { OnHelpTopics(); });
  bindDialog(ID_FILE_INSTALL, [this] { OnFileInstall(); });
  connect(&m_Frame, &CMainFrame::DownloadsDropped, this,
          [this](const QStringList& paths) { Command([this, paths] { InstallDownloads(paths); }); });
  bindDialog(ID_APP_ABOUT, [this] { ShowAboutSheet(m_OpenUrl); });
  bindDialog(ID_TOOLS_PREFERENCES, [this] {
    if (OnPreferences()) {
      BuildAppMenu();
    }
  });
  bind(ID_HELP, [this] { OnHelpTopics(); });
  bindDialog(ID_TOOLS_CHECK, [this] { OnToolsCheckAircraft(&m_Frame, m_Drives, m_Settings.m_Cur); });
  connect(m_Available, &CExtentListBox::SelChange, this,
          [this] { Command([this] { OnSelchangeAvailable(); }); });
  connect(m_Mothballed, &CExtentListBox::SelChange, this,
          [this] { Command([this] { OnSelchangeMothballed(); }); });
  connect(m_Mothball, &QPushButton::clicked, this, [this] { Command([this] { OnButtonMothball(); }); });
  connect(m_RollOut, &QPushButton::clicked, this, [this] { Command([this] { OnButtonRollOut(); }); });
  connect(m_Panels, &QPushButton::clicked, this, [this] { Command([this] { OnPanels(); }); });
  BindLaunchCommands();
  BindLiveryCommands();
  connect(&m_Frame, &CMainFrame::UpdateCommandUi, this, &CAvimorView::OnUpdateCommandUi);
}

void CAvimorView::OnButtonMothball() {
  if (!AskBeforePanelLoss()) {
    return;
  }
  RunOnEachSelected(*m_Available, [this](Workspace& workspace, ParkingProgress& progress) {
    return avimor::OnButtonMothball(workspace, *m_Available, *m_Mothballed, &progress);
  });
}

bool CAvimorView::AskBeforePanelLoss() {
  const Workspace workspace = Ws();
  // The selected titles by the aircraft root each entry stands for.
  std::map<std::string, std::vector<std::string>> titlesOfRoot;
  for (int row = 0; row < m_Available->Count(); ++row) {
    if (m_Available->IsSelectedAndShown(row)) {
      const std::string root =
          EntryRoot(workspace, *m_Available, row).value_or(m_Settings.m_Cur.m_AircraftFolder);
      titlesOfRoot[root].push_back(StripMultiPrefix(m_Available->Text(row), m_Settings.m_ShowMultiple));
    }
  }
  std::vector<PanelUser> users;
  for (const auto& [root, titles] : titlesOfRoot) {
    const std::vector<PanelUser> ofRoot =
        PanelUsersOf(workspace, root, FoldersOfTitles(workspace, root, titles));
    users.insert(users.end(), ofRoot.begin(), ofRoot.end());
  }
  return users.empty() || m_Messages.AskYesNo(PanelLossQuestion(users));
}

void CAvimorView::OnButtonRollOut() {
  RunOnEachSelected(*m_Mothballed, [this](Workspace& workspace, ParkingProgress& progress) {
    return avimor::OnButtonRollOut(workspace, *m_Available, *m_Mothballed, &progress);
  });
}

void CAvimorView::Command(const std::function<void()>& handler) {
  const OutsideChanges::Hold hold(*m_OutsideChanges);
  if (!RunCommand(m_Messages, handler)) {
    // The archive object is left closed, so that the next command starts with none open.
    m_Zip.Discard();
  }
  // With nothing selected (the aircraft mothballed or rolled out, the lists read again) the buttons
  // and pictures would point at what may be gone: back to the state of no selection.
  if (m_Available->Selection() < 0 && m_Mothballed->Selection() < 0) {
    ForgetSelection();
  }
  OnUpdateCommandUi();
}

void CAvimorView::OnInitialUpdate() {
  if (m_Started) {
    return;
  }
  m_Started = true;
  Command([this] {
    LoadSettings(m_Settings, {m_Machine, m_User, m_Drives, m_Messages, ProgramFolder(m_Drives)});
    DeriveAircraftFolders(m_Settings);
    FindMoreAircraftFolders(m_Settings, m_Drives);
    RecoverInterruptedWork(m_Settings, m_Drives, m_Messages);
    if (m_Settings.m_CurrentSim) {
      SelectCurrentSim(m_Settings, *m_Settings.m_CurrentSim);
    }
    FillLists();
    BuildAppMenu();
  });
  m_Frame.ResizeToFitView();
  m_Mothball->setEnabled(false);
  m_PicSize = m_AcftPicture->ClientRect();
  CheckCurrentSim();
}

void CAvimorView::FillLists() {
  Workspace workspace = Ws();
  ScanAvailableAcft(workspace, *m_Available);
  GetZippedAcftNames(workspace, *m_Mothballed, kZippedListMode);
}

void CAvimorView::CheckCurrentSim() {
  for (const SimId sim : kAllSims) {
    m_Frame.CheckCommand(GetSimInfo(sim).viewCommand, m_Settings.m_CurrentSim == sim);
  }
  m_Frame.ShowSimulatorInTitle(
      m_Settings.m_CurrentSim
          ? FromUtf8(GetSimInfo(*m_Settings.m_CurrentSim).viewMenuText).remove(QLatin1Char('&'))
          : QString());
}

void CAvimorView::EnableSelectionCommands(bool mothball, bool rollOut, bool editAndPanels) {
  m_Mothball->setEnabled(mothball);
  m_RollOut->setEnabled(rollOut);
  m_Edit->setEnabled(editAndPanels);
  m_Panels->setEnabled(editAndPanels);
  // The menu's Edit command goes with the Edit button.
  m_Frame.Command(ID_TOOLS_EDITCFG)->setEnabled(editAndPanels);
  // The livery commands work on the selected aircraft, as Edit does.
  m_Frame.Command(ID_TOOLS_ADD_LIVERY)->setEnabled(editAndPanels);
  m_Frame.Command(ID_TOOLS_REMOVE_LIVERY)->setEnabled(editAndPanels);
}

void CAvimorView::OnSelchangeAvailable() {
  if (!m_AvailSelActive) {
    m_Mothballed->Select(-1);
    EnableSelectionCommands(true, false, true);
    m_MothSelActive = false;
    m_AvailSelActive = true;
  }
  const int entry = m_Available->Selection();
  if (entry < 0) {
    m_Messages.Show(kListSelectionError);
    return;
  }
  Workspace workspace = Ws();
  const AvailableSelection selection = LookUpAvailableSelection(workspace, m_Available->Text(entry),
                                                                EntryRoot(workspace, *m_Available, entry));
  m_SelTitle = selection.title;
  m_SelCfgPath = selection.cfgPath;
  m_AcftPicPath = selection.acftPicPath;
  m_PanelPicPath = selection.panelPicPath;
  if (selection.unnamed) {
    m_Mothball->setEnabled(false);
    m_AvailSelActive = false;
    return;
  }
  if (selection.acftPicFound) {
    ShowPicture(m_AcftBitmap, *m_AcftPicture, m_AcftPicPath);
  } else {
    ShowDefaultPicture(m_AcftBitmap, *m_AcftPicture);
  }
  if (selection.panelPicFound) {
    ShowPicture(m_PanelBitmap, *m_PanelPicture, m_PanelPicPath);
  } else {
    ShowDefaultPicture(m_PanelBitmap, *m_PanelPicture);
  }
}

void CAvimorView::OnSelchangeMothballed() {
  // The lookup below fills the list again; what Shift and Ctrl selected is selected again after it.
  const std::vector<std::string> selected = m_Mothballed->SelectedTexts();
  if (!m_MothSelActive) {
    m_Available->Select(-1);
    EnableSelectionCommands(false, true, false);
    m_AvailSelActive = false;
    m_MothSelActive = true;
  }
  m_AcftPicPath = m_Settings.m_AcftPic;
  const int entry = m_Mothballed->Selection();
  if (entry < 0) {
    m_Messages.Show(kListSelectionError);
    return;
  }
  Workspace workspace = Ws();
  MothballedSelection selection =
      LookUpMothballedSelection(workspace, *m_Mothballed, m_Mothballed->Text(entry));
  m_AcftPicPath = selection.acftPicPath;
  if (selection.acftPicFound) {
    ShowPicture(m_AcftBitmap, *m_AcftPicture, m_AcftPicPath);
  } else {
    ShowDefaultPicture(m_AcftBitmap, *m_AcftPicture);
  }
  ShowDefaultPicture(m_PanelBitmap, *m_PanelPicture);
  GetZippedAcftNames(workspace, *m_Mothballed, kZippedListMode);
  m_Mothballed->Select(entry);
  m_Mothballed->SelectAlso(selected);
  selection.unpacked.Remove();
}

void CAvimorView::ShowPicture(platform::Picture& holder, PictureControl& control, const std::string& path) {
  control.SetNote({});
  ShowPictureFile(holder, control, m_Drives, path, m_Messages);
}

void CAvimorView::ShowDefaultPicture(platform::Picture& holder, PictureControl& control) {
  control.SetNote({});
  holder = m_DefaultBitmap;
  control.SetPicture(ForPalette(ToQImage(holder), palette()));
}

void CAvimorView::OnViewSim(SimId sim) {
  SelectCurrentSim(m_Settings, sim);
  CheckCurrentSim();
  ReloadLists();
}

void CAvimorView::ReloadLists() {
  ForgetSelection();
  FillLists();
}

bool CAvimorView::SelectedTitleStillThere() {
  Workspace workspace = Ws();
  const int entry = m_Available->Selection();
  if (entry >= 0 ? FindEntryFolder(workspace, *m_Available, entry).has_value()
                 : FindAcftFolder(workspace, m_SelTitle).has_value()) {
    return true;
  }
  ReloadLists();
  m_Messages.Show(GoneTitleText(m_SelTitle));
  return false;
}

void CAvimorView::ForgetSelection() {
  EnableSelectionCommands(false, false, false);
  m_AvailSelActive = false;
  m_MothSelActive = false;
  ShowDefaultPicture(m_AcftBitmap, *m_AcftPicture);
  ShowDefaultPicture(m_PanelBitmap, *m_PanelPicture);
  m_AcftPicture->SetNote(NoSelectionText());
  m_PanelPicture->SetNote(NoSelectionText());
}

QString CAvimorView::NoSelectionText() {
  return tr("No aircraft selected");
}

// Both lists are read again with nothing selected, so nothing is left for the buttons to act on.
void CAvimorView::OnViewRefresh() {
  ReloadLists();
}

void CAvimorView::ToggleOption(int commandId, bool& option) {
  // The aircraft selected stays selected while the list still shows it, in its new form.
  const int selected = m_Available->Selection();
  const std::string title =
      selected < 0 ? std::string() : StripMultiPrefix(m_Available->Text(selected), m_Settings.m_ShowMultiple);
  // The menu has already turned the item's check mark over; the option follows it.
  option = m_Frame.Command(commandId)->isChecked();
  Workspace workspace = Ws();
  ScanAvailableAcft(workspace, *m_Available);
  if (!title.empty()) {
    SelectTitle(*m_Available, title);
  }
}

void CAvimorView::OnViewShowMultiple() {
  ToggleOption(ID_VIEW_SHOWMULTIPLE, m_Settings.m_ShowMultiple);
}

void CAvimorView::OnViewShowCsl() {
  ToggleOption(ID_VIEW_SHOWCSL, m_Settings.m_ShowCsl);
}

void CAvimorView::OnHelpTopics() {
  OpenHelp(QString(), m_OpenUrl, m_Messages, m_Frame);
}

bool CAvimorView::OnPreferences() {
  PreferencesPages pages;
  CPrefsPropSheet sheet(tr("Avimor Preferences"), &m_Frame, 0, pages,
                        {m_Pickers, m_Messages, m_Drives, [this] {
                           OpenHelp(QStringLiteral("preferences"), m_OpenUrl, m_Messages, m_Frame);
                         }});
  CopyInPreferences(m_Settings, pages);
  if (sheet.exec() != QDialog::Accepted) {
    return false;
  }
  SettingsRegistry user(m_User);
  Workspace workspace = Ws();
  const PreferencesOutcome outcome = ApplyPreferences(pages, workspace, user, *m_Mothballed);
  if (!outcome.saved) {
    m_Messages.Show(PreferencesNotSavedText(m_User.File()));
  }
  return outcome.appListChanged;
}

void CAvimorView::OnUpdateCommandUi() {
  for (const SimId sim : kAllSims) {
    const SimInfo& info = GetSimInfo(sim);
    m_Frame.Command(info.viewCommand)->setEnabled(m_Settings.Installed(sim));
    m_Frame.Command(info.startCommand)->setEnabled(m_Settings.Installed(sim));
  }
  m_Frame.Command(ID_VIEW_SHOWCSL)->setEnabled(m_Settings.m_CslFound);
  UpdateLaunchCommands();
}

}  // namespace avimor::ui
