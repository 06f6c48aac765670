// The text element: string, size, alignment, colour runs.
#include "engine/ui/Text.h"

namespace dc {

// Rebuilds the cached runs only when the text, colour or a flag differs from the copies saved last
// time. A rebuild overwrites the vector that earlier callers hold by reference.
const std::vector<TextRun>& Text::Runs() const {
  if (runsValid_ && runsText_ == text && runsColor_ == color && runsRich_ == richText &&
      runsBold_ == bold)
    return runs_;
  if (richText) {
    runs_ = ParseRichText(text, color, bold);
  } else {
    runs_.clear();
    if (!text.empty()) runs_.push_back({text, color, bold});
  }
  runsText_ = text;
  runsColor_ = color;
  runsRich_ = richText;
  runsBold_ = bold;
  runsValid_ = true;
  return runs_;
}

}  // namespace dc
