// Who is working on an archive: the process that holds the flock of the archive's owner file.
// The kernel drops the lock when that process ends in any way (a crash, a kill), so unfinished
// work whose owner file nobody holds has no owner any more and may be finished or cleaned up.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace avimor {

class WorkOwner {
 public:
  enum class State {
    kOwned,        // this process works on the archive until the object is destroyed
    kBusy,         // another live process does
    kUnavailable,  // the owner file cannot be made (no archive folder, say)
  };

  // Takes the owner file of `archive` without waiting. When owned, `work` ("mothballing Big")
  // is written into it, so that another process can say what this one is doing.
  WorkOwner(const std::filesystem::path& archive, std::string_view work);
  // The same for an owner file that its caller names; `subject` names what it owns when the
  // fallback message needs it.
  WorkOwner(std::filesystem::path ownerFile, std::string subject, std::string_view work);
  // Removes the owner file, then lets go of it.
  ~WorkOwner();
  WorkOwner(const WorkOwner&) = delete;
  WorkOwner& operator=(const WorkOwner&) = delete;

  State GetState() const { return state_; }
  bool Owned() const { return state_ == State::kOwned; }
  // What the owner writes it is doing, when busy; empty when it has not written it yet.
  const std::string& OtherWork() const { return otherWork_; }
  const std::filesystem::path& File() const { return file_; }
  // errno of the failure when unavailable.
  int Error() const { return error_; }
  // Why `command` ("Roll Out") cannot go on, in the user's words; empty when owned.
  std::string Refusal(std::string_view command) const;

  // Removes an owner file that no live process holds (a crash left it), writing nothing into it.
  static void RemoveAbandoned(const std::filesystem::path& ownerFile);

 private:
  std::filesystem::path file_;
  std::string subject_;
  State state_ = State::kUnavailable;
  std::string otherWork_;
  int error_ = 0;
  int fd_ = -1;
};

}  // namespace avimor
