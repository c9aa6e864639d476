// A Wine prefix whose FS2002 holds one large aircraft, "Big Aircraft" in the folder Big, for tests
// that run avimor-cli on it: killed at chosen instants, or against another avimor-cli.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/fixtures.h"
#include "tests/support/mothball_fixture.h"

namespace avimor::test {

inline constexpr const char* kBigTitle = "Big Aircraft";

struct BigAircraftShape {
  int folders = 4;
  int filesPerFolder = 30;
  std::size_t firstFileSize = 20000;
  std::size_t sizeStep = 997;
};

class BigAircraftTest : public testing::Test {
 protected:
  explicit BigAircraftTest(const BigAircraftShape& shape = {});

  std::filesystem::path Aircraft() const { return dir_ / "prefix" / "drive_c" / "Sim" / "Aircraft"; }
  std::filesystem::path Archives() const { return DefaultArchivesIn(dir_ / "prefix", "FS2002"); }
  std::filesystem::path Archive() const { return Archives() / "Big.zip"; }
  CliPlace Place() const { return CliPlace::Under(dir_.path()); }
  RunResult Cli(const std::vector<std::string>& arguments) const { return RunCli(Place(), arguments); }

  // The folder holds exactly what it held at the start.
  bool FolderIsWhole() const;
  // The archive exists, reads without a fault and unpacks to exactly what the folder held.
  bool ArchiveIsComplete() const;
  // The files of the aircraft that neither a whole folder nor a complete archive holds.
  std::size_t FilesLost() const;
  // The aircraft in its folder only, or in its archive only, whichever side the last run left it on.
  void ResetToInstalled();
  void ResetToMothballed();

  TempDir dir_;
  TreeSnapshot whole_;
};

}  // namespace avimor::test
