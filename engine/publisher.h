#pragma once

#include <string>

#include "translation.h"

namespace brinemark {

inline constexpr const char* PublisherNotice = BRINEMARK_TEXT("Publisher", "Brinemark \u00A9 2026 Brinemark Games");

// The publisher's web site, a build setting.
std::string publisherUrl();
// The address as a reader writes it: without the scheme and a trailing slash.
std::string publisherAddressForDisplay();

}  // namespace brinemark
