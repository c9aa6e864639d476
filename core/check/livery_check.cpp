#include "core/check/livery_check.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "core/catalogue/fltsim_sections.h"
#include "core/shown_text.h"
#include "core/text_compare.h"

namespace avimor {
namespace {

// A section as a finding names it: [fltsim.3] "Cub Blue".
std::string SectionName(const FltsimSection& section) {
  std::string name = "[fltsim." + std::to_string(section.number) + "]";
  if (!section.title.empty()) {
    name += " \"" + ShownText(section.title) + "\"";
  }
  return name;
}

std::string SectionNames(const std::vector<const FltsimSection*>& sections) {
  std::string names;
  for (std::size_t k = 0; k < sections.size(); ++k) {
    names += (k == 0 ? "" : k + 1 == sections.size() ? " and " : ", ") + SectionName(*sections[k]);
  }
  return names;
}

std::string ItOrThem(const std::vector<const FltsimSection*>& sections) {
  return sections.size() == 1 ? "it" : "them";
}

bool HasFolder(const std::vector<std::string>& folders, const std::string& folder) {
  const std::string shown = ShownText(folder);
  return std::any_of(folders.begin(), folders.end(), [&](const std::string& entry) {
    return EqualsNoCase(entry, folder) || EqualsNoCase(entry, shown);
  });
}

class LiveryChecker {
 public:
  LiveryChecker(const std::string& folder, std::string_view configText,
                const std::vector<std::string>& folders)
      : folder_(folder), sections_(ReadFltsimSections(configText)), folders_(folders) {}

  std::vector<Finding> Run() {
    FindUnreadSections();
    FindNumbersUsedTwice();
    FindMissingFolders(&FltsimSection::texture, "texture", FindingKind::kMissingTextureFolder,
                       {"the simulator cannot find its paint", "the simulator cannot find their paint"});
    FindMissingFolders(&FltsimSection::model, "model", FindingKind::kMissingModelFolder,
                       {"the simulator cannot show it", "the simulator cannot show them"});
    return std::move(findings_);
  }

 private:
  void Add(FindingKind kind, std::string advice) { findings_.push_back({kind, folder_, std::move(advice)}); }

  void FindUnreadSections() {
    const int missing = NextFreeNumber(sections_);
    std::vector<const FltsimSection*> unread;
    for (const FltsimSection& section : sections_) {
      if (section.number > missing) {
        unread.push_back(&section);
      }
    }
    if (unread.empty()) {
      return;
    }
    std::stable_sort(unread.begin(), unread.end(),
                     [](const FltsimSection* a, const FltsimSection* b) { return a->number < b->number; });
    const std::string gap = "[fltsim." + std::to_string(missing) + "]";
    Add(FindingKind::kFltsimGap,
        "Its aircraft.cfg has no " + gap +
            ", and the simulator stops reading at the first missing number: it never reads " +
            SectionNames(unread) + ", though Avimor lists " + ItOrThem(unread) + ". Renumber " +
            ItOrThem(unread) + " from " + gap + " on, with no gap.");
  }

  void FindNumbersUsedTwice() {
    std::map<int, std::vector<const FltsimSection*>> byNumber;
    for (const FltsimSection& section : sections_) {
      byNumber[section.number].push_back(&section);
    }
    for (const auto& [number, sections] : byNumber) {
      if (sections.size() > 1) {
        Add(FindingKind::kFltsimNumberTwice,
            "Its aircraft.cfg gives " + SectionNames(sections) +
                " the same number, and the simulator reads only one of them: renumber all but one, on "
                "from the last section with no gap.");
      }
    }
  }

  // One finding for each texture.X (model.X) folder that sections name and the aircraft's folder lacks,
  // in the order the sections first name them.
  void FindMissingFolders(std::string FltsimSection::*key, const std::string& keyName, FindingKind kind,
                          const std::pair<std::string_view, std::string_view>& cannot) {
    struct Missing {
      std::string value;
      std::vector<const FltsimSection*> naming;
    };
    std::vector<Missing> missing;
    for (const FltsimSection& section : sections_) {
      const std::string& value = section.*key;
      if (value.empty() || HasFolder(folders_, keyName + "." + value)) {
        continue;
      }
      const auto same = std::find_if(missing.begin(), missing.end(),
                                     [&](const Missing& m) { return EqualsNoCase(m.value, value); });
      if (same == missing.end()) {
        missing.push_back({value, {&section}});
      } else {
        same->naming.push_back(&section);
      }
    }
    for (const Missing& m : missing) {
      const std::string value = ShownText(m.value);
      const std::string folder = keyName + "." + value;
      Add(kind, SectionNames(m.naming) + (m.naming.size() == 1 ? " has " : " have ") + keyName + "=" + value +
                    ", and the aircraft's folder has no " + folder + ": " +
                    std::string(m.naming.size() == 1 ? cannot.first : cannot.second) + ". Put " + folder +
                    " into the aircraft's folder, or correct " + keyName + "=.");
    }
  }

  const std::string& folder_;
  const std::vector<FltsimSection> sections_;
  const std::vector<std::string>& folders_;
  std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> CheckLiveries(const std::string& folder, std::string_view configText,
                                   const std::vector<std::string>& folders) {
  return LiveryChecker(folder, configText, folders).Run();
}

}  // namespace avimor
