// The comment of a mothballed aircraft's archive, which also keeps the aircraft root the aircraft
// came from. The entries stay as they always were, so every reader of the archives, earlier
// Avimors included, reads them as before; nothing read the comment before it kept the root.
#pragma once

#include <string>
#include <string_view>

namespace avimor {

// kMothballComment, then, for an aircraft of another root than the main one, a second line:
// "Aircraft root: " and the root's record (RootRecord).
std::string MothballComment(std::string_view rootRecord);

// The root record of an archive's comment; empty when it keeps none (an archive of the main root,
// one written before there were several roots, or one of another program).
std::string RootRecordOf(std::string_view comment);

}  // namespace avimor
