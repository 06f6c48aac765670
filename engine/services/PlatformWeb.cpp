// The browser's stand-in for opening addresses until the new-tab back-end lands: it only logs.
#ifdef __EMSCRIPTEN__
#include <string>
#include <string_view>

#include "engine/services/Log.h"

namespace dc::detail {

bool BrowserOpenUrl(std::string_view url) {
  LogWarning("Could not open address " + std::string(url.substr(0, 200)) +
             ": opening addresses is not built for the browser yet");
  return false;
}

}  // namespace dc::detail
#endif  // __EMSCRIPTEN__
