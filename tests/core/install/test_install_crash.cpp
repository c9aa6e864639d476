// Kills an install of a large aircraft at many instants and checks, after the next start has
// cleaned up, that the aircraft folder is as before or holds the aircraft whole.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "tests/support/big_aircraft.h"
#include "tests/support/cli_process.h"
#include "tests/support/download_fixtures.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace avimor {
namespace {

class InstallCrashTest : public test::BigAircraftTest {
 protected:
  InstallCrashTest() {
    test::DownloadFiles files;
    for (const auto& [name, item] : whole_) {
      files.emplace_back("Big/" + name + (item.folder ? "/" : ""), item.bytes);
    }
    download_ = test::MakeDownload(dir_ / "downloads", "Big", test::DownloadFormat::Zip, files);
    fs::remove_all(Aircraft() / "Big");
  }

  // The aircraft's folder holds every file and folder it held, byte for byte. The files' times are
  // not compared: the download's entries carry the times they were packed at, which may fall in
  // the next two seconds after the folder's.
  bool InstalledWhole() const {
    const auto withoutTimes = [](test::TreeSnapshot tree) {
      for (auto& [name, item] : tree) {
        item.modified = 0;
      }
      return tree;
    };
    return withoutTimes(test::Snapshot(Aircraft() / "Big")) == withoutTimes(whole_);
  }

  // Runs the install, killed after `delay` unless it ended first; gives how long it ran.
  Clock::duration RunAndKill(Clock::duration delay) {
    const Clock::time_point start = Clock::now();
    test::CliProcess install(Place(), {"install", download_.string()});
    while (install.Running() && Clock::now() - start < delay) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const Clock::duration ran = Clock::now() - start;
    install.Kill();
    install.Wait();
    return ran;
  }

  // 1 when the aircraft is installed whole, 0 when the aircraft folder is as before.
  int ExpectWholeOrNothing(const std::string& when) {
    const test::RunResult started = Cli({"available"});
    EXPECT_EQ(started.err, "") << when;
    const bool installed = fs::exists(Aircraft() / "Big");
    EXPECT_TRUE(!installed || InstalledWhole()) << when << ": a half-installed aircraft";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Aircraft())) {
      names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, installed ? std::vector<std::string>{"Big"} : std::vector<std::string>{})
        << when << ": a staging folder was left";
    EXPECT_TRUE(test::FilesBelow(Archives()).empty()) << when << ": work files were left";
    fs::remove_all(Aircraft() / "Big");
    return installed ? 1 : 0;
  }

  fs::path download_;
};

TEST_F(InstallCrashTest, KillsAtRandomInstantsLeaveTheAircraftWholeOrAbsent) {
  const Clock::duration full = RunAndKill(std::chrono::minutes(5));
  ASSERT_TRUE(InstalledWhole());
  fs::remove_all(Aircraft() / "Big");

  constexpr int kRounds = 12;
  std::mt19937 random(20261222);
  std::set<int> outcomes;
  for (int round = 0; round < kRounds; ++round) {
    const Clock::duration delay = round == 0 ? Clock::duration::zero()
                                  : round == kRounds - 1
                                      ? Clock::duration(std::chrono::minutes(5))
                                      : std::chrono::duration_cast<Clock::duration>(
                                            full * std::uniform_real_distribution<double>(0, 1)(random));
    RunAndKill(delay);
    outcomes.insert(ExpectWholeOrNothing("killed after " + std::to_string(delay.count() / 1000) + " us"));
  }
  EXPECT_EQ(outcomes, (std::set<int>{0, 1}));
}

}  // namespace
}  // namespace avimor
