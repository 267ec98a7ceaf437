#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "flaretexture.h"

namespace {

std::vector<unsigned char> Flare(int n, bool show_flare)
{
  std::vector<unsigned char> texels(static_cast<size_t>(n) * n, 0xAB);
  Compute_Flare_Texels(texels.data(), n, show_flare);
  return texels;
}

TEST(FlareTexture, SizeFollowsTheTextureLimit)
{
  EXPECT_EQ(256, Flare_Texture_Size(16384));
  EXPECT_EQ(256, Flare_Texture_Size(256));
  EXPECT_EQ(128, Flare_Texture_Size(128));
}

struct STexel {
  int Row;
  int Column;
  int Value;
};

TEST(FlareTexture, GlowWithoutFlare)
{
  const std::vector<unsigned char> t = Flare(256, false);
  const STexel expected[] = {{128, 128, 253}, {128, 160, 80}, {128, 192, 24}, {128, 228, 5},
                             {128, 255, 1},   {0, 0, 0},      {128, 138, 177}};
  for (const STexel& e : expected) {
    EXPECT_EQ(e.Value, t[e.Row * 256 + e.Column]) << e.Row << "," << e.Column;
  }
}

TEST(FlareTexture, RaysRingsAndCoreWithFlare)
{
  const std::vector<unsigned char> t = Flare(256, true);
  const STexel expected[] = {{128, 128, 255}, {128, 160, 84}, {128, 138, 190}, {0, 0, 0}};
  for (const STexel& e : expected) {
    EXPECT_EQ(e.Value, t[e.Row * 256 + e.Column]) << e.Row << "," << e.Column;
  }
  // The cross and both diagonals are brighter than the plain glow there;
  // beside them (off every ring) the flare changes nothing.
  const std::vector<unsigned char> plain = Flare(256, false);
  for (int texel : {100 * 256 + 128, 128 * 256 + 100, 100 * 256 + 100, 100 * 256 + 156}) {
    EXPECT_GT(t[texel], plain[texel]) << texel;
  }
  EXPECT_EQ(plain[100 * 256 + 108], t[100 * 256 + 108]);
}

TEST(FlareTexture, FlareOnlyEverBrightens)
{
  const std::vector<unsigned char> plain = Flare(256, false);
  const std::vector<unsigned char> flare = Flare(256, true);
  int brighter = 0;
  for (size_t i = 0; i < plain.size(); i++) {
    ASSERT_GE(flare[i], plain[i]) << i;
    brighter += flare[i] > plain[i];
  }
  EXPECT_GT(brighter, 1000);
}

// FNV-1a over the bytes: the same figure in the native and the Windows build
// shows that one texture comes out byte for byte alike in both.
uint64_t Digest(const std::vector<unsigned char>& bytes)
{
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char b : bytes) {
    hash = (hash ^ b) * 1099511628211ull;
  }
  return hash;
}

TEST(FlareTexture, SameBytesInEveryBuild)
{
  EXPECT_EQ(12661371030472620880ull, Digest(Flare(256, true)));
  EXPECT_EQ(11320671898378690874ull, Digest(Flare(256, false)));
  EXPECT_EQ(10163700727256642024ull, Digest(Flare(128, true)));
}

}  // namespace
