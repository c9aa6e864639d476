#include "core/catalogue/gone_titles.h"

#include "core/catalogue/available_scan.h"
#include "core/catalogue/mothballed_catalogue.h"

namespace avimor {

std::string GoneTitleText(std::string_view title) {
  return "No aircraft.cfg holds the title " + std::string(title) +
         " any more. The lists have been read again.";
}

void ReadListsAgain(Workspace& workspace, AircraftList& available, AircraftList& mothballed) {
  ScanAvailableAcft(workspace, available);
  GetZippedAcftNames(workspace, mothballed, kZippedListMode);
}

}  // namespace avimor
