// The record of the stand-ins as made, the check for writes to them, and which were made.
#include "engine/scene/StandIns.h"
#include "engine/scene/StandInsMade.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace dc::detail {
namespace {

struct Kept {
  const unsigned char* at;
  std::vector<unsigned char> bytes;
  std::string type;
};

std::vector<Kept>& AllKept() {
  static std::vector<Kept>* kept = new std::vector<Kept>();  // lives for the run, as they do
  return *kept;
}

std::string Readable(const char* type) {
#if defined(__GNUG__)
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type, nullptr, nullptr, &status),
                                              std::free);
  // When demangling fails, as for a name that is plain already such as "dc::Object", the text is
  // kept as given.
  if (status == 0 && name) return name.get();
#endif
  return type;
}

}  // namespace

void KeepStandIn(const void* at, std::size_t size, const char* type) {
  const auto* p = static_cast<const unsigned char*>(at);
  AllKept().push_back(Kept{p, std::vector<unsigned char>(p, p + size), Readable(type)});
}

std::vector<std::string> WrittenStandIns() {
  std::vector<std::string> written;
  for (const Kept& k : AllKept())
    if (std::memcmp(k.at, k.bytes.data(), k.bytes.size()) != 0) written.push_back(k.type);
  return written;
}

std::vector<std::string> MadeStandIns() {
  std::vector<std::string> made;
  for (const Kept& k : AllKept()) made.push_back(k.type);
  return made;
}

void KeepStandInsAsTheyAre() {
  for (Kept& k : AllKept()) std::memcpy(k.bytes.data(), k.at, k.bytes.size());
}

}  // namespace dc::detail
