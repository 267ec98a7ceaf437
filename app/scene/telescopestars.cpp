#include "telescopestars.h"

#include <cmath>

#include "deepmath.h"
#include "qlmath.h"

namespace {

// The faintest star's flux and the brightest a field star gets.
const float FAINTEST = 0.014f;
const float BRIGHTEST = 400.0f;
const float SLOPE = 0.85f;
// How much more colourful than a black body a star looks in a photograph.
const float COLOUR_GAIN = 1.2f;

// Temperature classes of the stars a photograph of the Milky Way shows, by
// share: few deep red, some orange, mostly white and pale yellow, some blue.
struct STemperatureClass {
  float Share;  // of 1000
  float Low;
  float High;
};
const STemperatureClass CLASSES[] = {
    {6.0f, 2900.0f, 3600.0f},   {90.0f, 3600.0f, 4800.0f},   {450.0f, 4800.0f, 6300.0f},
    {300.0f, 6300.0f, 8500.0f}, {130.0f, 8500.0f, 22000.0f},
};

float Unit(CRandomSequence& random)
{
  // 30 bits: fine enough for the power law's bright end.
  const unsigned int high = static_cast<unsigned int>(random.Draw());
  const unsigned int low = static_cast<unsigned int>(random.Draw());
  return static_cast<float>((((high << 15) | low) + 0.5) * (1.0 / 1073741824.0));
}

float Power(float base, float exponent)
{
  return Quick_Exp(exponent * Deep_Log(base));
}

void Star_Color(CRandomSequence& random, float rgb[3])
{
  float pick = static_cast<float>(random.Range(0.0, 1000.0));
  const int count = static_cast<int>(sizeof(CLASSES) / sizeof(CLASSES[0]));
  int k = 0;
  while (k < count - 1 && pick >= CLASSES[k].Share) {
    pick -= CLASSES[k].Share;
    k++;
  }
  const float kelvin = static_cast<float>(random.Range(CLASSES[k].Low, CLASSES[k].High));
  float body[3];
  Blackbody_Color(kelvin, body);
  for (int c = 0; c < 3; c++) {
    const float v = 1.0f + COLOUR_GAIN * (body[c] - 1.0f);
    rgb[c] = v > 0.02f ? v : 0.02f;
  }
}

}  // namespace

SSkyDirection Face_Direction(int face, double a, double b)
{
  switch (face) {
    case 0:
      return Normalised({1.0, b, -a});
    case 1:
      return Normalised({-1.0, b, a});
    case 2:
      return Normalised({a, 1.0, -b});
    case 3:
      return Normalised({a, -1.0, b});
    case 4:
      return Normalised({a, b, 1.0});
    default:
      return Normalised({-a, b, -1.0});
  }
}

void Add_Cell_Stars(const STelescopeSky& sky, int face, int i, int j, std::vector<SSkyStar>* stars)
{
  const double step = 2.0 / STAR_CELLS;
  const double a0 = -1.0 + i * step;
  const double b0 = -1.0 + j * step;
  // The cell's solid angle from its centre: a face point at distance r from
  // the cube's centre covers cos / r^2 of its area.
  const double ac = a0 + 0.5 * step;
  const double bc = b0 + 0.5 * step;
  const double r2 = 1.0 + ac * ac + bc * bc;
  const double solid_angle = step * step / (r2 * std::sqrt(r2));
  CRandomSequence random(
      Deep_Hash(sky.StarSeed, static_cast<uint32_t>(face * 65536 + j), static_cast<uint32_t>(i)));
  const double mean = sky.StarDensity * solid_angle;
  const int count = static_cast<int>(mean + Unit(random));
  for (int n = 0; n < count; n++) {
    SSkyStar star;
    const double a = a0 + step * Unit(random);
    const double b = b0 + step * Unit(random);
    star.Direction = Face_Direction(face, a, b);
    const float flux = FAINTEST * Power(Unit(random), -1.0f / SLOPE);
    star.Flux = flux < BRIGHTEST ? flux : BRIGHTEST;
    Star_Color(random, star.Rgb);
    star.Front = random.Draw() < 6554;
    stars->push_back(star);
  }
}
