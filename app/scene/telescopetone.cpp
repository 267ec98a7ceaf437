#include "telescopetone.h"

#include "deepmath.h"

namespace {

// Linear light that the curve maps to about mid-grey.
const float EXPOSURE = 1.25f;

// A value of about -0.5 .. 0.5 with a bell's shape (three uniforms added),
// from a hash of the pixel: standard deviation 0.5 / sqrt(3).
float Grain(uint32_t seed, int x, int y, int channel)
{
  const uint32_t h = Deep_Hash(seed ^ static_cast<uint32_t>(channel) * 0x9E3779B9u,
                               static_cast<uint32_t>(x), static_cast<uint32_t>(y));
  const float a = static_cast<float>(h & 0x3FFu);
  const float b = static_cast<float>((h >> 10) & 0x3FFu);
  const float c = static_cast<float>((h >> 20) & 0x3FFu);
  return (a + b + c) * (1.0f / 1023.0f) * (1.0f / 3.0f) - 0.5f;
}

}  // namespace

void Tone_Map_Band(const float* light, const SPixelRect& band, uint32_t grain_seed,
                   unsigned char* out, std::ptrdiff_t row_step)
{
  // Scaled so the grain's deviation is GRAIN_LEVELS.
  const float grain_scale = GRAIN_LEVELS * 3.4641016f;
  for (int row = 0; row < band.Height; row++) {
    const float* in = light + static_cast<size_t>(row) * band.Width * 3;
    unsigned char* bytes = out + row * row_step;
    const int y = band.Y + row;
    for (int column = 0; column < band.Width; column++) {
      const int x = band.X + column;
      for (int c = 0; c < 3; c++) {
        float level = Srgb_Level(Filmic(in[column * 3 + c] * EXPOSURE));
        level += grain_scale * Grain(grain_seed, x, y, c);
        const float rounded = level + 0.5f;
        bytes[column * 3 + c] = static_cast<unsigned char>(
            rounded <= 0.0f ? 0 : (rounded >= 255.0f ? 255 : static_cast<int>(rounded)));
      }
    }
  }
}
