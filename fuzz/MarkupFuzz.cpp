// Fuzz target: label text through the colour markup parser.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/ui/RichText.h"

/// Parses the input as a label; the runs never hold more characters than the label had.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t shown = 0;
  for (const dc::TextRun& run : dc::ParseRichText(text, dc::Color::White(), false)) {
    if (run.text.empty()) std::abort();
    shown += run.text.size();
  }
  if (shown > size) std::abort();
  dc::Color colour;
  dc::ParseMarkupColor(text, colour);
  return 0;
}
