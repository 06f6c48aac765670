// Checks a screenshot for the smoke test: its size, that it is not one flat colour, the mean
// colour of named regions, and regions that must hold no pixel of a colour ("!RRGGBB": a banner
// strip's edge with no button showing past it); or compares two shots of the same frame.
//   deltacroc_shotcheck FILE WIDTHxHEIGHT [NAME:X,Y,W,H:[!]RRGGBB:TOLERANCE ...]
//   deltacroc_shotcheck --compare FILE OTHER LEVELS PERCENT
// The comparison holds when at most PERCENT % of the pixels differ by more than LEVELS in some
// channel. Exit status 0 when every check holds, 1 otherwise (each failure is printed), 2 on bad
// use.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

struct Region {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
  int r = 0, g = 0, b = 0, tolerance = 0;
  bool absent = false;  // no pixel may be within tolerance of the colour
};

bool ParseRegion(const std::string& s, Region& out) {
  const auto colon = s.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  out.name = s.substr(0, colon);
  unsigned rgb = 0;
  char tail = 0;
  std::string rest = s.substr(colon + 1);
  if (const auto bang = rest.find(":!"); bang != std::string::npos) {
    out.absent = true;
    rest.erase(bang + 1, 1);
  }
  if (std::sscanf(rest.c_str(), "%d,%d,%d,%d:%6x:%d%c", &out.x, &out.y, &out.w, &out.h, &rgb,
                  &out.tolerance, &tail) != 6)
    return false;
  out.r = static_cast<int>(rgb >> 16 & 0xff);
  out.g = static_cast<int>(rgb >> 8 & 0xff);
  out.b = static_cast<int>(rgb & 0xff);
  return out.w > 0 && out.h > 0 && out.tolerance >= 0;
}

// Two pictures of one frame drawn by different drivers or GL flavours: the share of pixels that
// differ by more than `levels`, against `percent`.
int Compare(const char* a, const char* b, int levels, double percent) {
  int w = 0, h = 0, c = 0, ow = 0, oh = 0;
  unsigned char* px = stbi_load(a, &w, &h, &c, 3);
  unsigned char* other = stbi_load(b, &ow, &oh, &c, 3);
  int status = 1;
  if (!px || !other) {
    std::printf("FAIL compare: %s is not a readable PNG\n", px ? b : a);
  } else if (w != ow || h != oh) {
    std::printf("FAIL compare: %dx%d against %dx%d\n", w, h, ow, oh);
  } else {
    const long n = static_cast<long>(w) * h;
    long over = 0;
    int worst = 0;
    for (long i = 0; i < n; ++i) {
      const unsigned char* p = px + i * 3;
      const unsigned char* q = other + i * 3;
      const int off =
          std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
      worst = std::max(worst, off);
      over += off > levels ? 1 : 0;
    }
    const double share = n ? 100.0 * static_cast<double>(over) / static_cast<double>(n) : 0;
    const bool ok = share <= percent;
    std::printf(
        "%s compare %s with %s: %.3f%% of pixels differ by more than %d (allowed %.3f%%), "
        "largest difference %d\n",
        ok ? "ok  " : "FAIL", a, b, share, levels, percent, worst);
    status = ok ? 0 : 1;
  }
  stbi_image_free(px);
  stbi_image_free(other);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "--compare") {
    int levels = -1;
    double percent = -1;
    char tail = 0;
    if (argc != 6 || std::sscanf(argv[4], "%d%c", &levels, &tail) != 1 || levels < 0 ||
        std::sscanf(argv[5], "%lf%c", &percent, &tail) != 1 || !(percent >= 0)) {
      std::fprintf(stderr, "usage: %s --compare FILE OTHER LEVELS PERCENT\n", argv[0]);
      return 2;
    }
    return Compare(argv[2], argv[3], levels, percent);
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FILE WIDTHxHEIGHT [NAME:X,Y,W,H:RRGGBB:TOLERANCE ...]\n",
                 argv[0]);
    return 2;
  }
  int wantW = 0, wantH = 0;
  if (std::sscanf(argv[2], "%dx%d", &wantW, &wantH) != 2) {
    std::fprintf(stderr, "bad size \"%s\"\n", argv[2]);
    return 2;
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* px = stbi_load(argv[1], &w, &h, &channels, 3);
  if (!px) {
    std::printf("FAIL %s: not a readable PNG (%s)\n", argv[1], stbi_failure_reason());
    return 1;
  }
  int failures = 0;
  if (w != wantW || h != wantH) {
    std::printf("FAIL size: %dx%d, want %dx%d\n", w, h, wantW, wantH);
    ++failures;
  }
  // Not flat: the brightness must vary across the picture.
  double sum = 0, sq = 0;
  const long n = static_cast<long>(w) * h;
  for (long i = 0; i < n; ++i) {
    const double l = 0.299 * px[i * 3] + 0.587 * px[i * 3 + 1] + 0.114 * px[i * 3 + 2];
    sum += l;
    sq += l * l;
  }
  const double mean = n ? sum / n : 0,
               stddev = n ? std::sqrt(std::max(0.0, sq / n - mean * mean)) : 0;
  if (stddev < 8) {
    std::printf("FAIL flat: brightness spread %.1f\n", stddev);
    ++failures;
  }
  for (int a = 3; a < argc; ++a) {
    Region r;
    if (!ParseRegion(argv[a], r)) {
      std::fprintf(stderr, "bad region \"%s\"\n", argv[a]);
      stbi_image_free(px);
      return 2;
    }
    if (r.x < 0 || r.y < 0 || r.x + r.w > w || r.y + r.h > h) {
      std::printf("FAIL %s: outside the picture\n", r.name.c_str());
      ++failures;
      continue;
    }
    if (r.absent) {
      // Every pixel is looked at: a sliver of the colour is enough to fail.
      long hits = 0;
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
          const unsigned char* p = px + (static_cast<long>(y) * w + x) * 3;
          const int off = std::max({std::abs(p[0] - r.r), std::abs(p[1] - r.g), std::abs(p[2] - r.b)});
          hits += off <= r.tolerance ? 1 : 0;
        }
      const bool ok = hits == 0;
      std::printf("%s %s: %ld pixels near %02X%02X%02X (within %d), want none\n",
                  ok ? "ok  " : "FAIL", r.name.c_str(), hits, r.r, r.g, r.b, r.tolerance);
      failures += ok ? 0 : 1;
      continue;
    }
    double cr = 0, cg = 0, cb = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        const unsigned char* p = px + (static_cast<long>(y) * w + x) * 3;
        cr += p[0];
        cg += p[1];
        cb += p[2];
      }
    const double count = static_cast<double>(r.w) * r.h;
    cr /= count, cg /= count, cb /= count;
    const double off = std::max({std::fabs(cr - r.r), std::fabs(cg - r.g), std::fabs(cb - r.b)});
    const bool ok = off <= r.tolerance;
    std::printf("%s %s: mean %02X%02X%02X, want %02X%02X%02X within %d\n", ok ? "ok  " : "FAIL",
                r.name.c_str(), static_cast<int>(cr + 0.5), static_cast<int>(cg + 0.5),
                static_cast<int>(cb + 0.5), r.r, r.g, r.b, r.tolerance);
    failures += ok ? 0 : 1;
  }
  stbi_image_free(px);
  if (!failures) std::printf("ok   %s: %dx%d, brightness spread %.1f\n", argv[1], w, h, stddev);
  return failures ? 1 : 0;
}
