// What each command of the table runs, defined in the file of its kind of work.
#pragma once

#include "cli/session.h"

namespace avimor::cli {

// settings_commands.cpp
int SimsCommand(Session& session);
int SettingsCommand(Session& session);

// catalogue_commands.cpp
int AvailableCommand(Session& session);
int MothballedCommand(Session& session);
int FolderCommand(Session& session);
int ArchiveCommand(Session& session);

// mothball_commands.cpp
int MothballCommand(Session& session);
int RollOutCommand(Session& session);

// decode_command.cpp
int DecodeCommand(Session& session);

// picture_commands.cpp
int PicturesCommand(Session& session);
int MothballedPictureCommand(Session& session);

// panel_commands.cpp
int PanelCommand(Session& session);
int PanelsCommand(Session& session);
int GaugesCommand(Session& session);
int CommentsCommand(Session& session);
int AssignCommand(Session& session);
int RestoreCommand(Session& session);

// install_command.cpp
int InstallCommand(Session& session);

// run_command.cpp
int RunCommand(Session& session);

// livery_commands.cpp
int LiveriesCommand(Session& session);
int AddLiveryCommand(Session& session);
int RemoveLiveryCommand(Session& session);

// check_command.cpp
int CheckCommand(Session& session);

}  // namespace avimor::cli
