#include "core/preferences/app_list_prefs.h"

#include <utility>

#include "core/preferences/program_path.h"

namespace avimor {

std::string ApplicationName(std::string_view path) {
  const std::string_view fileName = ProgramFileName(path);
  if (IsWindowsProgramName(fileName)) {
    return std::string(fileName.substr(0, fileName.size() - 4));
  }
  return std::string(fileName);
}

void AppListPrefs::Fill(AppListControls& controls) const {
  controls.Reset();
  for (int i = 0; i < m_AppCount; ++i) {
    controls.Append(m_Apps[i].m_Name);
  }
}

void AppListPrefs::EnableButtons(AppListControls& controls, bool enable) {
  if (!enable) {
    controls.Select(-1);
  }
  controls.EnableSelectionButtons(enable);
}

bool AppListPrefs::BeginAdd(AppListControls& controls, MessageSink& messages) {
  if (m_AppCount == kMaxApps) {
    messages.Show(kAppLimitMessage);
    return false;
  }
  m_Duplicate = false;
  EnableButtons(controls, false);
  return true;
}

void AppListPrefs::FinishAdd(AppListControls& controls, MessageSink& messages, std::string path) {
  std::string name = ApplicationName(path);
  for (int i = 0; i < m_AppCount; ++i) {
    if (m_Apps[i].m_Path == path) {
      messages.Show(name + std::string(kAppExistsMessage));
      m_Duplicate = true;
      return;
    }
  }
  controls.Append(name);
  m_Changed = true;
  ++m_AppCount;
  AppEntry& entry = m_Apps[m_AppCount - 1];
  entry.m_Name = std::move(name);
  entry.m_Path = std::move(path);
  entry.m_CommandId = kFirstAppCommand + m_AppCount;
}

int AppListPrefs::FindName(std::string_view name) const {
  for (int i = 0; i < m_AppCount; ++i) {
    if (m_Apps[i].m_Name == name) {
      return i;
    }
  }
  return -1;
}

void AppListPrefs::SwapSlots(int a, int b) {
  std::swap(m_Apps[a].m_Name, m_Apps[b].m_Name);
  std::swap(m_Apps[a].m_Path, m_Apps[b].m_Path);
}

void AppListPrefs::Remove(AppListControls& controls, MessageSink& messages) {
  const int selected = controls.Selection();
  if (selected < 0) {
    messages.Show(kAppSelectionError);
    return;
  }
  const std::string name = controls.Text(selected);
  controls.Delete(selected);
  const int slot = FindName(name);
  if (slot >= 0) {
    for (int i = slot; i + 1 < m_AppCount; ++i) {
      m_Apps[i].m_Name = std::move(m_Apps[i + 1].m_Name);
      m_Apps[i].m_Path = std::move(m_Apps[i + 1].m_Path);
    }
    --m_AppCount;
  }
  m_Changed = true;
}

void AppListPrefs::Up(AppListControls& controls) {
  const int selected = controls.Selection();
  if (selected <= 0) {
    return;
  }
  const std::string name = controls.Text(selected);
  controls.Delete(selected);
  controls.Insert(selected - 1, name);
  controls.Select(selected - 1);
  const int slot = FindName(name);
  if (slot > 0) {
    SwapSlots(slot, slot - 1);
    m_Changed = true;
  }
}

void AppListPrefs::Down(AppListControls& controls) {
  const int selected = controls.Selection();
  if (selected < 0 || selected >= m_AppCount - 1) {
    return;
  }
  const std::string name = controls.Text(selected);
  controls.Delete(selected);
  controls.Insert(selected + 1, name);
  controls.Select(selected + 1);
  const int slot = FindName(name);
  if (slot >= 0 && slot < m_AppCount - 1) {
    SwapSlots(slot, slot + 1);
    m_Changed = true;
  }
}

std::optional<RenameRequest> AppListPrefs::BeginRename(AppListControls& controls, MessageSink& messages) {
  const int selected = controls.Selection();
  if (selected < 0) {
    messages.Show(kAppSelectionError);
    EnableButtons(controls, false);
    return std::nullopt;
  }
  return RenameRequest{selected, controls.Text(selected)};
}

void AppListPrefs::FinishRename(AppListControls& controls, const RenameRequest& request,
                                const std::optional<std::string>& newName) {
  if (newName) {
    controls.Delete(request.index);
    controls.Insert(request.index, *newName);
    const int slot = FindName(request.oldName);
    if (slot >= 0) {
      m_Apps[slot].m_Name = *newName;
    }
    m_Changed = true;
  }
  // The entry stays selected, renamed or not, for the next step on it.
  controls.Select(request.index);
  EnableButtons(controls, true);
}

}  // namespace avimor
