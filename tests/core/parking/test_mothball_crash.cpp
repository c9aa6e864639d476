// Kills Mothball and Roll Out of a large aircraft at many instants and checks, after the next start
// has cleaned up, that the aircraft is installed whole, or complete in its archive, or both.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "core/parking/folder_tree.h"
#include "platform/files/files.h"
#include "platform/zip/zip.h"
#include "tests/support/mothball_fixture.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace avimor {
namespace {

constexpr const char* kTitle = "Big Aircraft";

class MothballCrashTest : public testing::Test {
 protected:
  MothballCrashTest() {
    test::MakePrefix(
        dir_ / "prefix",
        test::Win64SystemReg("[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight "
                             "Simulator\\\\8.0] 1700000000\n\"EXE Path\"=\"C:\\\\Sim\"\n"));
    fs::create_directories(dir_ / "work");
    test::MakeAircraftFolder(Aircraft(), "Big", {kTitle});
    std::mt19937 random(7);
    for (int folder = 0; folder < 4; ++folder) {
      for (int file = 0; file < 30; ++file) {
        std::string bytes(20000 + 997 * file, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i) {
          bytes[i] = static_cast<char>(i % 3 == 0 ? random() : 'a' + file % 7);
        }
        test::WriteFile(Aircraft() / "Big" / ("part" + std::to_string(folder)) / ("f" + std::to_string(file)),
                        bytes);
      }
    }
    fs::create_directories(Aircraft() / "Big" / "empty");
    whole_ = test::Snapshot(Aircraft() / "Big");
  }

  fs::path Aircraft() const { return dir_ / "prefix" / "drive_c" / "Sim" / "Aircraft"; }
  fs::path Archives() const { return test::DefaultArchivesIn(dir_ / "prefix", "FS2002"); }
  fs::path Archive() const { return Archives() / "Big.zip"; }

  test::CliPlace Place() const { return test::CliPlace::Under(dir_.path()); }
  test::RunResult Cli(const std::vector<std::string>& arguments) { return test::RunCli(Place(), arguments); }

  // Starts the cli and kills it after `delay`; gives how long it ran when it ended by itself first.
  Clock::duration RunAndKill(const std::vector<std::string>& arguments, Clock::duration delay) {
    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
      for (const auto& [name, value] : Place().Environment()) {
        ::setenv(name.c_str(), value.c_str(), 1);
      }
      if (::chdir(Place().work.c_str()) != 0) {
        ::_exit(126);
      }
      std::vector<char*> argv = {const_cast<char*>(AVIMOR_CLI)};
      for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
      }
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    int status = 0;
    while (Clock::now() - start < delay) {
      if (::waitpid(child, &status, WNOHANG) == child) {
        return Clock::now() - start;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return Clock::now() - start;
  }

  bool FolderIsWhole() const { return test::Snapshot(Aircraft() / "Big") == whole_; }

  bool ArchiveIsComplete() {
    if (!fs::exists(Archive())) {
      return false;
    }
    test::TempDir unpacked;
    platform::ZipArchive zip;
    try {
      zip.OpenZip(Archive(), platform::ZipMode::Existing);
      for (int i = 0; i < zip.ZipEntryCount(); ++i) {
        if (!zip.ExtractZipEntry(i, unpacked.path())) {
          return false;
        }
      }
      zip.CloseZip();
    } catch (const std::exception& failure) {
      ADD_FAILURE() << "archive under its final name is damaged: " << failure.what();
      return false;
    }
    return test::Snapshot(unpacked / "Big") == whole_;
  }

  // After the next start: each side is whole or absent, at least one is whole, and nothing
  // provisional is left behind. Gives which sides hold the aircraft: 1 the folder, 2 the archive.
  int ExpectNothingLost(const std::string& when) {
    const auto started = Cli({"available"});
    const bool folderExists = fs::exists(Aircraft() / "Big");
    const bool folderWhole = FolderIsWhole();
    const bool archiveComplete = ArchiveIsComplete();
    EXPECT_TRUE(folderWhole || archiveComplete) << when;
    EXPECT_TRUE(!folderExists || folderWhole) << when << ": a half-deleted or half-installed folder";
    EXPECT_TRUE(!fs::exists(Archive()) || archiveComplete) << when;
    EXPECT_EQ(test::FilesBelow(Archives()).size(), fs::exists(Archive()) ? 1u : 0u) << when;
    std::size_t installed = 0;
    for (const auto& entry : fs::directory_iterator(Aircraft())) {
      installed += entry.path().filename() == "Big" ? 0 : 1;
    }
    EXPECT_EQ(installed, 0u) << when << ": a staging folder was left";
    EXPECT_EQ(started.err, "") << when;
    return (folderWhole ? 1 : 0) | (archiveComplete ? 2 : 0);
  }

  // Puts the aircraft back in its folder only, whichever side the last run left it on.
  void ResetToInstalled() {
    if (!FolderIsWhole()) {
      ASSERT_EQ(Cli({"rollout", kTitle}).status, 0);
    }
    std::error_code error;
    fs::remove(Archive(), error);
    ASSERT_TRUE(FolderIsWhole());
  }

  void ResetToMothballed() {
    if (!ArchiveIsComplete()) {
      ASSERT_EQ(Cli({"mothball", kTitle}).status, 0);
    }
    ASSERT_TRUE(RemoveOwnTree(Aircraft() / "Big"));
    ASSERT_TRUE(ArchiveIsComplete());
  }

  // The first round kills at once and the last lets the command finish, so both ends are always
  // seen; the rounds between kill at random instants of a full run.
  static Clock::duration KillDelay(int round, Clock::duration fullRun, std::mt19937& random) {
    if (round == 0) {
      return Clock::duration::zero();
    }
    if (round == kRounds - 1) {
      return std::chrono::minutes(5);
    }
    return std::chrono::duration_cast<Clock::duration>(
        fullRun * std::uniform_real_distribution<double>(0.0, 1.0)(random));
  }

  static constexpr int kRounds = 14;
  test::TempDir dir_;
  test::TreeSnapshot whole_;
};

TEST_F(MothballCrashTest, KillsAtRandomInstantsLoseNothing) {
  // How long each command takes when it runs to its end.
  const Clock::duration mothball = RunAndKill({"mothball", kTitle}, std::chrono::minutes(5));
  ASSERT_TRUE(ArchiveIsComplete());
  ASSERT_FALSE(fs::exists(Aircraft() / "Big"));
  const Clock::duration rollout = RunAndKill({"rollout", kTitle}, std::chrono::minutes(5));
  ASSERT_TRUE(FolderIsWhole());
  ASSERT_FALSE(fs::exists(Archive()));

  std::mt19937 random(20261222);
  std::set<int> mothballOutcomes;
  std::set<int> rolloutOutcomes;
  for (int round = 0; round < kRounds; ++round) {
    ResetToInstalled();
    const auto delay = KillDelay(round, mothball, random);
    RunAndKill({"mothball", kTitle}, delay);
    mothballOutcomes.insert(
        ExpectNothingLost("Mothball killed after " + std::to_string(delay.count() / 1000) + " us"));
  }
  for (int round = 0; round < kRounds; ++round) {
    ResetToMothballed();
    const auto delay = KillDelay(round, rollout, random);
    RunAndKill({"rollout", kTitle}, delay);
    rolloutOutcomes.insert(
        ExpectNothingLost("Roll Out killed after " + std::to_string(delay.count() / 1000) + " us"));
  }
  // The kills landed both before and after each command's point of no return.
  EXPECT_TRUE(mothballOutcomes.count(1) && mothballOutcomes.count(2))
      << testing::PrintToString(mothballOutcomes);
  EXPECT_TRUE(rolloutOutcomes.count(1) && rolloutOutcomes.count(2))
      << testing::PrintToString(rolloutOutcomes);
}

}  // namespace
}  // namespace avimor
