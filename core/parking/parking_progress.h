// How Mothball and Roll Out tell whoever watches them how far they are, and learn that the user
// wants them stopped. Stopping is possible until the first step that changes the aircraft for good
// (deleting the folder, moving the unpacked folder into place); a stopped command changes nothing.
#pragma once

#include <string_view>

#include "platform/zip/zip.h"

namespace avimor {

enum class ParkingStep {
  kPacking,           // Mothball: writing the archive
  kCheckingArchive,   // Mothball: reading the written archive back
  kDeletingFolder,    // Mothball: deleting the aircraft folder
  kUnpacking,         // Roll Out: unpacking the archive into a staging folder
  kCheckingUnpacked,  // Roll Out: comparing the unpacked files with the archive
  kMovingIntoPlace,   // Roll Out: renaming the unpacked folder into place, deleting the archive
};

// False for the steps after which the command can no longer be undone.
bool CanStopDuring(ParkingStep step);

class ParkingProgress {
 public:
  virtual ~ParkingProgress() = default;
  virtual void StepBegun(ParkingStep step) = 0;
  // The share of the whole command done, 0 to 1, never falling.
  virtual void ShareDone(double share) = 0;
  // True once the user has asked the command to stop.
  virtual bool StopRequested() = 0;
};

// The steps of one command as one bar: each step takes a fixed part of the whole, in the
// proportions the steps' work takes on an aircraft of typical size.
class StepMeter {
 public:
  // `progress` may be null: nobody watches, nothing stops the command.
  StepMeter(ParkingProgress* progress, platform::ZipArchive& zip);
  // Leaves the zip kit reporting to nobody.
  ~StepMeter();
  StepMeter(const StepMeter&) = delete;
  StepMeter& operator=(const StepMeter&) = delete;

  void Begin(ParkingStep step);
  // The share of the current step done, 0 to 1.
  void Within(double stepShare);
  // True when the user asked to stop and the current step still allows it.
  bool StopRequested();

 private:
  ParkingProgress* progress_;
  platform::ZipArchive& zip_;
  ParkingStep step_ = ParkingStep::kPacking;
  double done_ = 0;
};

}  // namespace avimor
