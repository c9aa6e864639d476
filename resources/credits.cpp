// The Credits page: the notice of every library Avimor is built with, as each library publishes it.
#include <algorithm>
#include <array>
#include <cctype>

#include "resources/about_resources.h"

namespace avimor::resources {
namespace {

constexpr std::string_view kMitPermission =
    "Permission is hereby granted, free of charge, to any person obtaining a copy of this software and "
    "associated documentation files (the \"Software\"), to deal in the Software without restriction, "
    "including without limitation the rights to use, copy, modify, merge, publish, distribute, "
    "sublicense, and/or sell copies of the Software, and to permit persons to whom the Software is "
    "furnished to do so, subject to the following conditions:";

constexpr std::string_view kMitNotice =
    "The above copyright notice and this permission notice shall be included in all copies or "
    "substantial portions of the Software.";

constexpr std::string_view kMitWarranty =
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING "
    "BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND "
    "NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, "
    "DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT "
    "OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.";

// The paragraphs before the MIT licence, then the licence's own.
template <std::size_t N>
constexpr std::array<std::string_view, N + 6> UnderMitLicence(std::array<std::string_view, N> before) {
  std::array<std::string_view, N + 6> block{};
  std::copy(before.begin(), before.end(), block.begin());
  const std::array<std::string_view, 6> licence = {"", kMitPermission, "", kMitNotice, "", kMitWarranty};
  std::copy(licence.begin(), licence.end(), block.begin() + N);
  return block;
}

constexpr auto kGiflib = UnderMitLicence(std::to_array<std::string_view>({
    "Copyright (C) 1997 Eric S. Raymond",
    "Copyright (C) 1992 Eric Raymond",
    "Copyright (C) 1989 Gershon Elber",
}));

constexpr auto kHyperLink = std::to_array<std::string_view>({
    "CHyperLink, Avimor's own link control.",
    kAvimorCopyright,
});

constexpr auto kLibdeflate = UnderMitLicence(std::to_array<std::string_view>({
    "libdeflate, which deflates and inflates the zip entries that fit in memory and checks their CRC.",
    "Copyright 2016, 2018 Eric Biggers",
}));

constexpr std::string_view kBsdPreamble =
    "Redistribution and use in source and binary forms, with or without modification, are permitted "
    "provided that the following conditions are met:";

constexpr auto kLibjpeg = std::to_array<std::string_view>({
    "libjpeg-turbo, with the libjpeg 6b programming interface.",
    "This software is based in part on the work of the Independent JPEG Group.",
    "Copyright (C) 1991-2020 Thomas G. Lane, Guido Vollbeding.",
    "Copyright (C) 2009-2023 D. R. Commander.",
    "Copyright (C) 1999-2006 MIYASAKA Masaru; 2009-2011 Nokia Corporation and/or its "
    "subsidiary(-ies); 2009, 2012 Pierre Ossman for Cendio AB; 2011-2016 Siarhei Siamashka; 2013-2014 "
    "Linaro Limited; 2013-2014 MIPS Technologies, Inc.; 2015-2016, 2018 Matthieu Darbois; 2015, 2020 "
    "Google, Inc.; 2015 Intel Corporation; 2019-2020 Arm Limited.",
    "",
    "The authors make NO WARRANTY or representation, either express or implied, with respect to this "
    "software, its quality, accuracy, merchantability, or fitness for a particular purpose. This "
    "software is provided \"AS IS\", and you, its user, assume the entire risk as to its quality and "
    "accuracy.",
    "",
    "Permission is hereby granted to use, copy, modify, and distribute this software (or portions "
    "thereof) for any purpose, without fee, subject to these conditions:",
    "(1) If any part of the source code for this software is distributed, then this README file must "
    "be included, with this copyright and no-warranty notice unaltered; and any additions, deletions, "
    "or changes to the original files must be clearly indicated in accompanying documentation.",
    "(2) If only executable code is distributed, then the accompanying documentation must state that "
    "\"this software is based in part on the work of the Independent JPEG Group\".",
    "(3) Permission for use of this software is granted only if the user accepts full responsibility "
    "for any undesirable consequences; the authors accept NO LIABILITY for damages of any kind.",
    "",
    "Permission is NOT granted for the use of any IJG author's name or company name in advertising or "
    "publicity relating to this software or products derived from it.",
    "",
    "libjpeg-turbo's own code is licensed as follows:",
    kBsdPreamble,
    "- Redistributions of source code must retain the above copyright notice, this list of conditions "
    "and the following disclaimer.",
    "- Redistributions in binary form must reproduce the above copyright notice, this list of "
    "conditions and the following disclaimer in the documentation and/or other materials provided with "
    "the distribution.",
    "- Neither the name of the libjpeg-turbo Project nor the names of its contributors may be used to "
    "endorse or promote products derived from this software without specific prior written "
    "permission.",
    "",
    "THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS \"AS IS\", AND ANY EXPRESS OR "
    "IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE IMPLIED WARRANTIES OF MERCHANTABILITY AND "
    "FITNESS FOR A PARTICULAR PURPOSE ARE DISCLAIMED. IN NO EVENT SHALL THE COPYRIGHT HOLDERS OR "
    "CONTRIBUTORS BE LIABLE FOR ANY DIRECT, INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR CONSEQUENTIAL "
    "DAMAGES (INCLUDING, BUT NOT LIMITED TO, PROCUREMENT OF SUBSTITUTE GOODS OR SERVICES; LOSS OF USE, "
    "DATA, OR PROFITS; OR BUSINESS INTERRUPTION) HOWEVER CAUSED AND ON ANY THEORY OF LIABILITY, WHETHER "
    "IN CONTRACT, STRICT LIABILITY, OR TORT (INCLUDING NEGLIGENCE OR OTHERWISE) ARISING IN ANY WAY OUT "
    "OF THE USE OF THIS SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.",
});

constexpr auto kLibpng = std::to_array<std::string_view>({
    "PNG Reference Library License version 2",
    "Copyright (c) 1995-2022 The PNG Reference Library Authors.",
    "Copyright (c) 2018-2022 Cosmin Truta.",
    "Copyright (c) 2000-2002, 2004, 2006-2018 Glenn Randers-Pehrson.",
    "Copyright (c) 1996-1997 Andreas Dilger.",
    "Copyright (c) 1995-1996 Guy Eric Schalnat, Group 42, Inc.",
    "",
    "The software is supplied \"as is\", without warranty of any kind, express or implied, including, "
    "without limitation, the warranties of merchantability, fitness for a particular purpose, title, "
    "and non-infringement. In no event shall the Copyright owners, or anyone distributing the "
    "software, be liable for any damages or other liability, whether in contract, tort or otherwise, "
    "arising from, out of, or in connection with the software, or the use or other dealings in the "
    "software, even if advised of the possibility of such damage.",
    "",
    "Permission is hereby granted to use, copy, modify, and distribute this software, or portions "
    "hereof, for any purpose, without fee, subject to the following restrictions:",
    "1. The origin of this software must not be misrepresented; you must not claim that you wrote the "
    "original software. If you use this software in a product, an acknowledgment in the product "
    "documentation would be appreciated, but is not required.",
    "2. Altered source versions must be plainly marked as such, and must not be misrepresented as being "
    "the original software.",
    "3. This Copyright notice may not be removed or altered from any source or altered source "
    "distribution.",
});

constexpr auto kLibtiff = std::to_array<std::string_view>({
    "Copyright (c) 1988-1997 Sam Leffler",
    "Copyright (c) 1991-1997 Silicon Graphics, Inc.",
    "Copyright (c) 1985-1987, 1990 Regents of the University of California; 1990, 1991 Digital "
    "Equipment Corporation; 1990 Sun Microsystems, Inc.; 1990, 1995 Frank D. Cringle; 1996 BancTec AB; "
    "1996 Mike Johnson; 1996 Pixar; 1997 Greg Ward Larson; 2000 Frank Warmerdam.",
    "",
    "Permission to use, copy, modify, distribute, and sell this software and its documentation for any "
    "purpose is hereby granted without fee, provided that (i) the above copyright notices and this "
    "permission notice appear in all copies of the software and related documentation, and (ii) the "
    "names of Sam Leffler and Silicon Graphics may not be used in any advertising or publicity relating "
    "to the software without the specific, prior written permission of Sam Leffler and Silicon "
    "Graphics.",
    "",
    "THE SOFTWARE IS PROVIDED \"AS-IS\" AND WITHOUT WARRANTY OF ANY KIND, EXPRESS, IMPLIED OR OTHERWISE, "
    "INCLUDING WITHOUT LIMITATION, ANY WARRANTY OF MERCHANTABILITY OR FITNESS FOR A PARTICULAR PURPOSE.",
    "",
    "IN NO EVENT SHALL SAM LEFFLER OR SILICON GRAPHICS BE LIABLE FOR ANY SPECIAL, INCIDENTAL, INDIRECT "
    "OR CONSEQUENTIAL DAMAGES OF ANY KIND, OR ANY DAMAGES WHATSOEVER RESULTING FROM LOSS OF USE, DATA OR "
    "PROFITS, WHETHER OR NOT ADVISED OF THE POSSIBILITY OF DAMAGE, AND ON ANY THEORY OF LIABILITY, "
    "ARISING OUT OF OR IN CONNECTION WITH THE USE OR PERFORMANCE OF THIS SOFTWARE.",
});

constexpr auto kImageKit = std::to_array<std::string_view>({
    "Avimor's own image kit: the picture holder, the BMP decoder and the bilinear resize, with the "
    "JPEG, PNG, GIF and TIFF decoders on the libraries credited here.",
    kAvimorCopyright,
});

constexpr auto kRegistry = std::to_array<std::string_view>({
    "Avimor's own registry store, which reads and writes registry files in Wine's format.",
    kAvimorCopyright,
    "All rights reserved.",
});

constexpr auto kLibzip = std::to_array<std::string_view>({
    "libzip, on which Avimor's zip kit is built.",
    "Copyright (C) 1999-2017 Dieter Baron and Thomas Klausner",
    "",
    kBsdPreamble,
    "1. Redistributions of source code must retain the above copyright notice, this list of conditions "
    "and the following disclaimer.",
    "2. Redistributions in binary form must reproduce the above copyright notice, this list of "
    "conditions and the following disclaimer in the documentation and/or other materials provided with "
    "the distribution.",
    "3. The names of the authors may not be used to endorse or promote products derived from this "
    "software without specific prior written permission.",
    "",
    "THIS SOFTWARE IS PROVIDED BY THE AUTHORS ``AS IS'' AND ANY EXPRESS OR IMPLIED WARRANTIES, "
    "INCLUDING, BUT NOT LIMITED TO, THE IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A "
    "PARTICULAR PURPOSE ARE DISCLAIMED. IN NO EVENT SHALL THE AUTHORS BE LIABLE FOR ANY DIRECT, "
    "INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR CONSEQUENTIAL DAMAGES (INCLUDING, BUT NOT LIMITED TO, "
    "PROCUREMENT OF SUBSTITUTE GOODS OR SERVICES; LOSS OF USE, DATA, OR PROFITS; OR BUSINESS "
    "INTERRUPTION) HOWEVER CAUSED AND ON ANY THEORY OF LIABILITY, WHETHER IN CONTRACT, STRICT "
    "LIABILITY, OR TORT (INCLUDING NEGLIGENCE OR OTHERWISE) ARISING IN ANY WAY OUT OF THE USE OF THIS "
    "SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.",
});

constexpr auto kZlib = std::to_array<std::string_view>({
    "Copyright (C) 1995-2013 Jean-loup Gailly and Mark Adler",
    "",
    "This software is provided 'as-is', without any express or implied warranty. In no event will the "
    "authors be held liable for any damages arising from the use of this software.",
    "",
    "Permission is granted to anyone to use this software for any purpose, including commercial "
    "applications, and to alter it and redistribute it freely, subject to the following restrictions:",
    "1. The origin of this software must not be misrepresented; you must not claim that you wrote the "
    "original software. If you use this software in a product, an acknowledgment in the product "
    "documentation would be appreciated but is not required.",
    "2. Altered source versions must be plainly marked as such, and must not be misrepresented as being "
    "the original software.",
    "3. This notice may not be removed or altered from any source distribution.",
});

constexpr auto kQt = std::to_array<std::string_view>({
    "Copyright (C) 2016-2022 The Qt Company Ltd. and other contributors.",
    "",
    "Qt is free software: you can redistribute it and/or modify it under the terms of the GNU Lesser "
    "General Public License version 3 as published by the Free Software Foundation.",
    "",
    "Qt is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without even the "
    "implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU Lesser "
    "General Public License for more details.",
    "",
    "Avimor uses the Qt libraries installed on the system, so they can be replaced by any compatible "
    "build of Qt. On Debian systems, the complete text of the GNU Lesser General Public License "
    "version 3 can be found in /usr/share/common-licenses/LGPL-3.",
});

constexpr auto kBlocks = std::to_array<CreditBlock>({
    {"GIFLIB", kGiflib},
    {"HYPERLINK", kHyperLink},
    {"LIBDEFLATE", kLibdeflate},
    {"LIBJPG", kLibjpeg},
    {"LIBPNG", kLibpng},
    {"LIBTIFF", kLibtiff},
    {"AVIMOR IMAGE KIT", kImageKit},
    {"REGISTRY", kRegistry},
    {"ZIP", kLibzip},
    {"ZLIB", kZlib},
    // Qt comes last: Avimor ships with it under the terms of its licence.
    {"QT", kQt},
});

// The length of a list mark ("1. ", "(2) ", "- ") at the start of a paragraph; 0 for none.
std::size_t ListMarkLength(std::string_view paragraph) {
  std::size_t end = 0;
  if (paragraph.starts_with("- ")) {
    return 2;
  }
  if (paragraph.starts_with('(')) {
    end = paragraph.find(") ");
    return end != std::string_view::npos && end <= 3 ? end + 2 : 0;
  }
  while (end < paragraph.size() && std::isdigit(static_cast<unsigned char>(paragraph[end])) != 0) {
    ++end;
  }
  return end > 0 && paragraph.substr(end).starts_with(". ") ? end + 2 : 0;
}

}  // namespace

std::span<const CreditBlock> CreditBlocks() {
  return kBlocks;
}

std::vector<std::string> CreditLines() {
  return CreditLines([](std::string_view line) { return line.size() <= kCreditsLineWidth; });
}

std::vector<std::string> CreditLines(const LineFits& fits) {
  std::vector<std::string> lines;
  for (const CreditBlock& block : kBlocks) {
    if (!lines.empty()) {
      lines.emplace_back();
    }
    lines.emplace_back(block.heading);
    for (const std::string_view paragraph : block.paragraphs) {
      const std::vector<std::string> wrapped = WrapParagraph(paragraph, fits);
      lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    }
  }
  return lines;
}

std::vector<std::string> WrapParagraph(std::string_view paragraph, const LineFits& fits) {
  if (paragraph.empty()) {
    return {std::string()};
  }
  const std::string indent(ListMarkLength(paragraph), ' ');
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < paragraph.size()) {
    const std::size_t blank = paragraph.find(' ', start);
    const std::size_t end = blank == std::string_view::npos ? paragraph.size() : blank;
    const std::string_view word = paragraph.substr(start, end - start);
    start = end + 1;
    if (word.empty()) {
      continue;  // a run of blanks breaks like one
    }
    const bool fresh = line.empty() || line == indent;
    if (!fresh && !fits(line + ' ' + std::string(word))) {
      lines.push_back(line);
      line = indent;
    }
    if (!line.empty() && line != indent) {
      line += ' ';
    }
    line += word;
  }
  lines.push_back(line);
  return lines;
}

}  // namespace avimor::resources
