// A Wine prefix in a fresh temporary folder with FS2002 installed at C:\Games\FS2002 (and the other
// simulators of InstalledSimsSystemReg), for tests that run avimor-cli on it. Its archive folder is
// the default one in Avimor's program folder inside the prefix.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/fixtures.h"
#include "tests/support/sim_fixtures.h"

namespace avimor::test {

class Fs2002CliTest : public testing::Test {
 public:
  Fs2002CliTest() { MakePrefix(dir_ / "prefix", InstalledSimsSystemReg()); }

  std::filesystem::path Aircraft() const {
    return dir_ / "prefix" / "drive_c" / "Games" / "FS2002" / "Aircraft";
  }
  std::filesystem::path Archives() const { return DefaultArchivesIn(dir_ / "prefix", "FS2002"); }
  CliPlace Place() const { return CliPlace::Under(dir_.path()); }
  RunResult Cli(const std::vector<std::string>& arguments) const { return RunCli(Place(), arguments); }

 protected:
  TempDir dir_;
};

}  // namespace avimor::test
