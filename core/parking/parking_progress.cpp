#include "core/parking/parking_progress.h"

#include <algorithm>

namespace avimor {
namespace {

struct StepSpan {
  double start;
  double width;
};

// Measured on an aircraft of 300 files (12 MB): packing at level 9 takes about nine tenths of a
// Mothball, reading the archive back a few hundredths and the deletion the rest; unpacking (each
// file flushed to disk) takes about nine tenths of a Roll Out, reading the files back a twentieth,
// the renames hardly any time.
StepSpan SpanOf(ParkingStep step) {
  switch (step) {
    case ParkingStep::kPacking:
      return {0.0, 0.9};
    case ParkingStep::kCheckingArchive:
      return {0.9, 0.04};
    case ParkingStep::kDeletingFolder:
      return {0.94, 0.06};
    case ParkingStep::kUnpacking:
      return {0.0, 0.92};
    case ParkingStep::kCheckingUnpacked:
      return {0.92, 0.05};
    case ParkingStep::kMovingIntoPlace:
      return {0.97, 0.03};
  }
  return {0.0, 0.0};
}

}  // namespace

bool CanStopDuring(ParkingStep step) {
  return step != ParkingStep::kDeletingFolder && step != ParkingStep::kMovingIntoPlace;
}

StepMeter::StepMeter(ParkingProgress* progress, platform::ZipArchive& zip) : progress_(progress), zip_(zip) {
  if (progress_ != nullptr) {
    zip_.SetProgress([this](double share) { Within(share); });
    zip_.SetCancel([this] { return StopRequested(); });
  }
}

StepMeter::~StepMeter() {
  if (progress_ != nullptr) {
    zip_.SetProgress({});
    zip_.SetCancel({});
  }
}

void StepMeter::Begin(ParkingStep step) {
  step_ = step;
  if (progress_ != nullptr) {
    progress_->StepBegun(step);
  }
  Within(0);
}

void StepMeter::Within(double stepShare) {
  const StepSpan span = SpanOf(step_);
  const double share = span.start + span.width * std::clamp(stepShare, 0.0, 1.0);
  if (share > done_ || share == 0) {
    done_ = std::max(done_, share);
    if (progress_ != nullptr) {
      progress_->ShareDone(done_);
    }
  }
}

bool StepMeter::StopRequested() {
  return progress_ != nullptr && CanStopDuring(step_) && progress_->StopRequested();
}

}  // namespace avimor
