// Fuzz target: the command line, and --set values of any length and content.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "app/runner/Options.h"

namespace {

// A preset's stored value must be of the kind its text was classified as.
void CheckPreset(const std::string& text) {
  const dc::PresetKind kind = dc::ClassifyPreset(text);
  const dc::PrefValue value = dc::PresetValue(text);
  if (static_cast<std::size_t>(kind) != value.index()) std::abort();
  if (kind == dc::PresetKind::String && std::get<std::string>(value) != text) std::abort();
}

}  // namespace

/// Splits the input at NUL bytes into arguments after the program name and parses them; then
/// takes the whole input as one --set value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args{"deltacroc"};
  std::size_t start = 0;
  for (std::size_t i = 0; i <= input.size(); ++i) {
    if (i == input.size() || input[i] == '\0') {
      args.push_back(input.substr(start, i - start));
      start = i + 1;
    }
  }
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::string message;
  int exitCode = -1;
  auto options = dc::ParseOptions(static_cast<int>(argv.size()), argv.data(), message, exitCode);
  if (options) {
    for (const auto& [key, value] : options->sets) {
      if (key.empty()) std::abort();
      CheckPreset(value);
    }
  } else if (exitCode != 0 && exitCode != 64) {
    std::abort();
  }
  CheckPreset(input);
  return 0;
}
