#pragma once

#include <string_view>

namespace VTR {

// The one page the web server serves at /, with its script and styles, built into the
// program from net/web/page.html.
std::string_view webPage();

}  // namespace VTR
