/*
 * Checks which bytes and sizes become a Texture and which are refused with a reason, then the
 * generated textures and the materials that outlive a scene load. The PNG tests build their input
 * in memory: EncodePng makes a valid file, then either PutBE and Crc32 patch its header in place,
 * or Chunks takes it apart and Chunk and Assemble join an altered list. Patched headers and
 * rebuilt chunks get matching checksums, so a refusal comes from the claim under test. Refusals
 * are observed through test::LogCapture, which has to be alive while the call runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "support/TestSupport.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace dc {
namespace {

// The PNG writer delivers its output through a callback. `rgba` must hold w * h * 4 bytes, since
// rows are read w * 4 bytes apart with no padding.
std::vector<uint8_t> EncodePng(int w, int h, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        // The library takes a plain function pointer, so the lambda can capture nothing and `out`
        // travels as the context pointer. Appending keeps the result right however many pieces the
        // writer delivers.
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &out, w, h, 4, rgba.data(), w * 4);
  return out;
}

// The checksum PNG uses, worked out bit by bit without a table. `0u - (c & 1u)` is all ones when
// the low bit is set and zero otherwise, so the polynomial is mixed in only when a one is shifted
// out. The inversions at the start and end belong to the format.
uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return c ^ 0xffffffffu;
}

// Overwrites four bytes, most significant first as PNG stores numbers; it never grows `v`, so at +
// 4 must not exceed its size. 10000 is 0x2710 and lands as 00 00 27 10.
void PutBE(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (24 - 8 * i));
}

// A real PNG whose header is rewritten to claim another size (with a valid chunk checksum), as a
// hostile download would.
std::vector<uint8_t> ClaimingSize(uint32_t w, uint32_t h) {
  std::vector<uint8_t> png = EncodePng(1, 1, {1, 2, 3, 255});
  // Signature (8), IHDR length (4), "IHDR" (4) at 12, width at 16, height at 20, CRC at 29.
  PutBE(png, 16, w);
  PutBE(png, 20, h);
  // Has to follow both size writes, because the checksum covers them: 17 bytes are the 4 of the
  // type and the 13 of the header data, 12 to 28. The pixel data still belongs to a 1x1 picture,
  // so only the claimed size is false.
  PutBE(png, 29, Crc32(&png[12], 17));
  return png;
}

// Six pixels with varied alpha values must come back byte for byte, so decoding may neither flip
// rows nor multiply colour by alpha.
TEST(TextureDecode, SmallPngDecodesToItsPixels) {
  const std::vector<uint8_t> rgba{255, 0,  0,  255, 0,  255, 0,  255, 0, 0, 255, 255,
                                  10,  20, 30, 40,  50, 60,  70, 80,  1, 2, 3,   4};
  auto tex = Texture::DecodePng(EncodePng(3, 2, rgba), "icon");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->Width(), 3);
  EXPECT_EQ(tex->Height(), 2);
  EXPECT_EQ(tex->Pixels(), rgba);
  EXPECT_EQ(tex->GetPixel(1, 0), Color::FromRGBA8(0, 255, 0));
  EXPECT_EQ(tex->GetPixel(3, 0), Color::Clear()) << "outside reads clear";
}

TEST(TextureDecode, RefusesWhatIsTooBigOrNotAPngWithALogLine) {
  std::vector<uint8_t> huge = EncodePng(1, 1, {1, 2, 3, 255});
  // A valid picture followed by zeros, one byte over the cap, so its length is the only thing to
  // object to. The truncated case below takes its first 40 bytes: signature and header chunk fill
  // 33, and the cut falls inside the next chunk's length and type.
  huge.resize(Texture::kMaxEncodedBytes + 1);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  const std::vector<Case> cases{
      {"hostile header", ClaimingSize(10000, 10000), "10000x10000"},
      {"too wide", EncodePng(4097, 1, std::vector<uint8_t>(4097 * 4, 7)), "4097x1"},
      {"over the byte cap", huge, "cap"},
      {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0}, "not a PNG"},
      {"truncated", std::vector<uint8_t>(huge.begin(), huge.begin() + 40), "PNG"},
      {"empty", {}, "no data"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the count of one covers this decode alone. The line must
    // carry both the caller's name for the picture and the reason, which shows that the intended
    // check refused it.
    test::LogCapture log;
    EXPECT_EQ(Texture::DecodePng(c.bytes, c.name), nullptr) << c.name;
    ASSERT_EQ(log.All().size(), 1u) << c.name;
    EXPECT_NE(log.All()[0].find(c.name), std::string::npos) << log.All()[0];
    EXPECT_NE(log.All()[0].find(c.reason), std::string::npos) << log.All()[0];
  }
  // Off the main thread the reason is handed back instead of logged.
  test::LogCapture log;
  // Passing an error string switches the reporting: the text goes there and the log must stay
  // empty.
  std::string error;
  EXPECT_EQ(Texture::DecodePng(ClaimingSize(10000, 10000), "download", &error), nullptr);
  EXPECT_TRUE(log.All().empty());
  EXPECT_NE(error.find("10000x10000"), std::string::npos);
}

// A chunk of a PNG file: length, type, data, checksum (`length` overrides the true length).
std::vector<uint8_t> Chunk(const char* type, const std::vector<uint8_t>& data,
                           int64_t length = -1) {
  std::vector<uint8_t> c(8);
  // The override changes the length field only. The checksum does not cover that field, so a chunk
  // with a false length still has a correct checksum over its real data.
  PutBE(c, 0, static_cast<uint32_t>(length < 0 ? data.size() : length));
  std::copy(type, type + 4, c.begin() + 4);
  c.insert(c.end(), data.begin(), data.end());
  // Makes room for the checksum, which covers the type and the data from byte 4 on. An empty chunk
  // is therefore 12 bytes: 4 length, 4 type, 4 checksum.
  c.resize(c.size() + 4);
  PutBE(c, c.size() - 4, Crc32(&c[4], 4 + data.size()));
  return c;
}

// The chunks of a PNG (after its 8-byte signature), as type and data.
std::vector<std::pair<std::string, std::vector<uint8_t>>> Chunks(const std::vector<uint8_t>& png) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
  // 12 bytes is the smallest possible chunk, so the loop ends when no further one fits. The length
  // `n` is used unchecked; the input has to be well formed, as EncodePng's output is.
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t n = (uint32_t{png[at]} << 24) | (uint32_t{png[at + 1]} << 16) |
                       (uint32_t{png[at + 2]} << 8) | png[at + 3];
    out.emplace_back(std::string(png.begin() + at + 4, png.begin() + at + 8),
                     std::vector<uint8_t>(png.begin() + at + 8, png.begin() + at + 8 + n));
    at += 12 + n;
  }
  return out;
}

std::vector<uint8_t> Assemble(const std::vector<std::vector<uint8_t>>& chunks) {
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const auto& c : chunks) png.insert(png.end(), c.begin(), c.end());
  return png;
}

TEST(TextureDecode, EmptyImageDataChunksAreDroppedBeforeDecoding) {
  const std::vector<uint8_t> rgba{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                  10, 20, 30, 40, 50, 60, 70, 80, 1, 2, 3, 4};
  std::vector<std::vector<uint8_t>> chunks;
  for (const auto& [type, data] : Chunks(EncodePng(3, 2, rgba))) {
    // A decoder joins the data of consecutive IDAT chunks into one stream, so splitting after 4
    // bytes leaves the picture unchanged. One IDAT becomes five chunks: empty, head, empty, tail,
    // empty. The other chunks are rebuilt with the same contents.
    if (type == "IDAT") {
      // Empty chunks before, between the halves of and after the data.
      const std::vector<uint8_t> head(data.begin(), data.begin() + 4), tail(data.begin() + 4,
                                                                             data.end());
      for (const auto* part : {&head, &tail}) {
        chunks.push_back(Chunk("IDAT", {}));
        chunks.push_back(Chunk("IDAT", *part));
      }
      chunks.push_back(Chunk("IDAT", {}));
    } else {
      chunks.push_back(Chunk(type.c_str(), data));
    }
  }
  test::LogCapture log;
  auto tex = Texture::DecodePng(Assemble(chunks), "empty chunks");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->Pixels(), rgba);
  EXPECT_TRUE(log.All().empty());
}

TEST(TextureDecode, ChunkListsThatLieAreRefusedBeforeTheDecoderAllocates) {
  // For this encoder's output entry 0 is the header and entry 1 the image data; the cases below
  // reorder, drop or replace these.
  const auto chunks = Chunks(EncodePng(1, 1, {1, 2, 3, 255}));
  const auto header = Chunk("IHDR", chunks[0].second);
  const auto end = Chunk("IEND", {});
  int bombSize = 0;
  // A 256x256 picture's data inflating to 16 MiB, within the file's size caps.
  std::vector<uint8_t> zeros(16 << 20, 0);
  // Zeros compress very well, so the file stays small while its data inflates to 16777216 bytes. A
  // 256x256 RGBA picture needs 256 * (1 + 256 * 4) = 262400, counting one filter byte a row. The
  // library allocates the result, hence the copy into a vector and the STBIW_FREE.
  unsigned char* bomb = stbi_zlib_compress(zeros.data(), static_cast<int>(zeros.size()), &bombSize, 5);
  ASSERT_TRUE(bomb);
  const std::vector<uint8_t> bombData(bomb, bomb + bombSize);
  STBIW_FREE(bomb);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  // 66 bytes whose image data chunk claims 2 GiB.
  std::vector<uint8_t> claims2GiB = Assemble({header, Chunk("IDAT", chunks[1].second, 0x7FFFFFF0)});
  claims2GiB.resize(66);
  const std::vector<Case> cases{
      {"claims 2 GiB", claims2GiB, "runs past the end of the file"},
      {"no end chunk", Assemble({header, Chunk("IDAT", chunks[1].second)}), "no IEND"},
      {"no image data", Assemble({header, end}), "no image data"},
      {"header not first", Assemble({Chunk("IDAT", chunks[1].second), header, end}), "header"},
      {"inflates past its size",
       Assemble({Chunk("IHDR", std::vector<uint8_t>{0, 0, 1, 0, 0, 0, 1, 0, 8, 6, 0, 0, 0}),
                 Chunk("IDAT", bombData), end}),
       "does not inflate to the picture's size"},
      {"image data over its cap",
       Assemble({header, Chunk("IDAT", std::vector<uint8_t>(4096, 0)), end}),
       "image data over"},
  };
  // The reasons matter as much as the refusals. The 4096 zero bytes, for instance, are no zlib
  // stream either, yet the expected text is about the cap, so the size has to be judged before
  // inflating.
  for (const Case& c : cases) {
    test::LogCapture log;
    EXPECT_EQ(Texture::DecodePng(c.bytes, c.name), nullptr) << c.name;
    ASSERT_EQ(log.All().size(), 1u) << c.name;
    EXPECT_NE(log.All()[0].find(c.name), std::string::npos) << log.All()[0];
    EXPECT_NE(log.All()[0].find(c.reason), std::string::npos) << log.All()[0];
  }
}

TEST(TextureFromRGBA, RefusesSizesThatDoNotMatch) {
  test::LogCapture log;
  // 16 bytes fit 2x2 exactly, while 3x2 would need 24. An empty picture and one 5000 wide are
  // refused too, and the three log lines match the three refusals.
  std::vector<uint8_t> px(2 * 2 * 4, 0);
  EXPECT_TRUE(Texture::FromRGBA(2, 2, px));
  EXPECT_FALSE(Texture::FromRGBA(3, 2, px));
  EXPECT_FALSE(Texture::FromRGBA(0, 0, {}));
  EXPECT_FALSE(ProceduralTexture::Solid(5000, 1, Color::Red()));
  EXPECT_EQ(log.All().size(), 3u);
}

TEST(ProceduralTextures, AreDeterministicAndShaped) {
  const Color a = Color::Black(), b = Color::White();
  // The same seed must repeat the picture exactly and another seed must change it.
  auto n1 = ProceduralTexture::Noise(32, 32, a, b, 7);
  auto n2 = ProceduralTexture::Noise(32, 32, a, b, 7);
  auto n3 = ProceduralTexture::Noise(32, 32, a, b, 8);
  ASSERT_TRUE(n1 && n2 && n3);
  EXPECT_EQ(n1->Pixels(), n2->Pixels());
  EXPECT_NE(n1->Pixels(), n3->Pixels());

  // With cells of 4, the colour depends on whether x / 4 + y / 4 is even: (4, 0) gives 1 and
  // colour b, (4, 4) gives 2 and a again. The stripes, 2 wide with the last argument true, change
  // along x whatever the row, and the gradient reaches both colours exactly in its end rows.
  auto checker = ProceduralTexture::Checker(8, 8, 4, a, b);
  EXPECT_EQ(checker->GetPixel(0, 0), a);
  EXPECT_EQ(checker->GetPixel(4, 0), b);
  EXPECT_EQ(checker->GetPixel(4, 4), a);
  auto stripes = ProceduralTexture::Stripes(4, 4, 2, a, b, true);
  EXPECT_EQ(stripes->GetPixel(1, 3), a);
  EXPECT_EQ(stripes->GetPixel(2, 0), b);
  auto gradient = ProceduralTexture::Gradient(1, 3, a, b);
  EXPECT_EQ(gradient->GetPixel(0, 0), a);
  EXPECT_EQ(gradient->GetPixel(0, 2), b);
}

TEST(Materials, KeptOnesSurviveSceneLoadsAndCopiesShareThem) {
  World world;
  auto& library = world.GetSystem<MaterialLibrary>();
  std::shared_ptr<Texture> skin = ProceduralTexture::Solid(2, 2, Color::Green(), "skin3");
  std::shared_ptr<Material> a, b;
  world.RegisterScene("MainMenu", [&](World& w) {
    auto body = library.Get("BodyMatt");
    body->keepAcrossLoads = true;
    body->mainTexture = skin;
    library.Get("Water");
    Object* croc = w.CreateTemplate("Croc");
    croc->AddComponent<MeshRenderer>(PrimitiveShape::Capsule, body);
    a = w.Instantiate(*croc)->GetComponent<MeshRenderer>()->SharedMaterial();
    b = w.Instantiate(*croc)->GetComponent<MeshRenderer>()->SharedMaterial();
  });
  world.RegisterScene("CareerAndQuestMode", [](World&) {});
  ASSERT_TRUE(world.LoadSceneNow("MainMenu"));
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b) << "copies share the template's material";
  // Drops the test's own references before the next load, so a surviving material is held by the
  // library and not by these pointers.
  a.reset();
  b.reset();

  ASSERT_TRUE(world.LoadSceneNow("CareerAndQuestMode"));
  // Absence is asked with Find, because Get creates a missing material, as the menu scene relies
  // on. A Get here would bring Water back and spoil the count of one below.
  EXPECT_EQ(library.Find("Water"), nullptr);
  ASSERT_TRUE(library.Find("BodyMatt"));
  EXPECT_EQ(library.Get("BodyMatt")->mainTexture, skin) << "play shows the skin the menu chose";
  EXPECT_EQ(library.Count(), 1u);
}

}  // namespace
}  // namespace dc
