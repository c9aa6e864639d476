// The About sheet's resources: its three page templates, the About picture, the contact addresses,
// the product's copyright line and the credits.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resources/dialog_template.h"

namespace avimor::resources {

inline constexpr int IDD_ABOUT_CONTACT = 131;
inline constexpr int IDD_ABOUT_CREDITS = 132;
inline constexpr int IDD_ABOUT_AVIMOR = 133;
inline constexpr int IDR_ABOUT_PICTURE = 161;  // resource type "JPG"

inline constexpr int IDC_PICTURE_FRAME = 1020;
inline constexpr int IDC_WEB_LINK = 1031;
inline constexpr int IDC_MAIL_LINK = 1032;
inline constexpr int IDC_VERSION = 1066;
inline constexpr int IDC_CREDITS = 1068;

const DialogTemplate& AboutPageTemplate();
const DialogTemplate& ContactPageTemplate();
const DialogTemplate& CreditsPageTemplate();

// Picture 161, 308 by 113 pixels, and the same drawing at twice that size for high-density screens.
inline constexpr char kAboutPicture[] = ":/pictures/about_picture.jpg";
inline constexpr char kAboutPictureDouble[] = ":/pictures/about_picture@2x.jpg";

inline constexpr std::string_view kVersionFormat = "Avimor Version %s.";
inline constexpr std::string_view kAvimorCopyright = "Copyright (C) 2026 The Avimor Authors";

// Where the Contact page's links lead. Avimor has no web page and no mail address of its own yet:
// these are placeholders under the reserved example.org domain, to be replaced here, and only here,
// once it has them.
inline constexpr std::string_view kWebPageAddress = "https://avimor.example.org/";
inline constexpr std::string_view kAuthorMailAddress = "avimor@example.org";
// The name the desktop knows Avimor by: the web page's host reversed. The desktop entry, the
// AppStream metainfo and the icons are installed under it, and the window gives it to Qt, so that
// the desktop matches the running window to its entry. CMake reads it from here.
inline constexpr std::string_view kApplicationId = "org.example.avimor";

// Credits lines are at most this long; a wider font gets shorter lines, so that the list never
// needs scrolling sideways.
inline constexpr std::size_t kCreditsLineWidth = 66;

struct CreditBlock {
  std::string_view heading;
  // Each paragraph is wrapped on its own; an empty one is an empty line.
  std::span<const std::string_view> paragraphs;
};

// The blocks in the order the Credits page lists them.
std::span<const CreditBlock> CreditBlocks();
// Whether a line may stand as it is, or is too long.
using LineFits = std::function<bool(std::string_view line)>;

// Every line of the Credits page: each block's heading, its paragraphs wrapped into lines that fit,
// and an empty line between blocks. Lines fit when they are at most kCreditsLineWidth long, or as
// `fits` says.
std::vector<std::string> CreditLines();
std::vector<std::string> CreditLines(const LineFits& fits);

// Breaks a paragraph into the longest lines that fit, at its blanks; a word that fits on no line
// stands alone on its own. A paragraph that starts with a list mark ("1. ", "(2) ", "- ")
// continues under the text after its mark.
std::vector<std::string> WrapParagraph(std::string_view paragraph, const LineFits& fits);

}  // namespace avimor::resources
