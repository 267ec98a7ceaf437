#include "telescopelight.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "deepmath.h"
#include "parallelfor.h"
#include "qlassert.h"
#include "telescopegalaxy.h"
#include "telescopegas.h"
#include "telescopestars.h"

namespace {

// Rows per bin of the stars' lists.
const int BIN_ROWS = 32;
// Light below this adds nothing a byte can show.
const float FAINT = 0.0008f;
// The gas grid's spacing at the reference pixel, in reference pixels.
const double GRID_REFERENCE_STEP = 4.0;

// A star or sun as this camera sees it: sizes in the camera's pixels.
struct SImageStar {
  float X;
  float Y;
  float Rgb[3];     // colour times the light of its core per pixel (radiance scale)
  float Core;       // half width of the core's spline, pixels
  float Halo;       // half width of the halo's spline
  float HaloShare;  // of the light, in the halo
  float Glow;       // glow peak (radiance), 0 for none
  float GlowRadius;
  float Spike;  // spike peak, 0 for none
  float SpikeScale;
  float SpikeLength;
  float SpikeWidth;  // half width across, pixels
  float GlowRgb[3];  // colour of glow and spikes
  bool Front;
  int X0, X1, Y0, Y1;  // the pixels it lights
};

// The cumulative integral of the cubic B-spline of half width 2 (knots at
// -2 .. 2): a star's light that falls left of t.
float Spline_Cdf(float t)
{
  if (t <= -2.0f) {
    return 0.0f;
  }
  if (t >= 2.0f) {
    return 1.0f;
  }
  const bool right = t > 0.0f;
  const float s = right ? -t : t;
  float c;
  if (s <= -1.0f) {
    const float u = 2.0f + s;
    const float u2 = u * u;
    c = u2 * u2 / 24.0f;
  } else {
    const float s2 = s * s;
    c = 1.0f / 24.0f + (4.0f * s - 2.0f * s2 * s - 0.75f * s2 * s2 + 2.75f) / 6.0f;
  }
  return right ? 1.0f - c : c;
}

// Weights of pixels first .. first + count - 1 for a spline centred at x with
// knot spacing h: each pixel's share of the light.
void Spline_Weights(float x, float h, int first, int count, float* weights)
{
  float previous = Spline_Cdf((static_cast<float>(first) - x) / h);
  for (int i = 0; i < count; i++) {
    const float next = Spline_Cdf((static_cast<float>(first + i + 1) - x) / h);
    weights[i] = next - previous;
    previous = next;
  }
}

int Clamp_Int(double v, int low, int high)
{
  if (!(v > low)) {
    return low;
  }
  if (v >= high) {
    return high;
  }
  return static_cast<int>(v);
}

}  // namespace

struct CTelescopeView::SData {
  const STelescopeSky* Sky = nullptr;
  const CSkyCamera* Camera = nullptr;
  SPixelRect Region = {0, 0, 0, 0};
  std::vector<SImageStar> Stars;
  std::vector<std::vector<int>> Bins;
  std::vector<SImageGalaxy> Galaxies;
  int GridStep = 1;
  int GridX0 = 0;  // the grid's first point is at pixel ((GridX0 - 1) GridStep, ...)
  int GridY0 = 0;
  int GridWidth = 0;
  int GridHeight = 0;
  std::vector<float> Grid;  // GAS_COARSE_FLOATS per point
  float SpikeCos = 1.0f;
  float SpikeSin = 0.0f;
};

namespace {

// The star's image: where, how wide, how far its glow and spikes reach.
bool Image_Star(const CSkyCamera& camera, const SPixelRect& region, const SSkyDirection& direction,
                const float rgb[3], float flux, bool front, bool sun, bool flares, SImageStar* s)
{
  double x = 0.0;
  double y = 0.0;
  if (!camera.Image_Point(direction, &x, &y)) {
    return false;
  }
  // Far outside the image nothing of it shows (its spikes end within 400
  // reference pixels).
  const double margin = 2000.0;
  if (x < -margin || y < -margin || x > camera.Width() + margin || y > camera.Height() + margin) {
    return false;
  }
  const double angle = camera.Pixel_Angle(std::min(std::max(x, 0.0), double(camera.Width())),
                                          std::min(std::max(y, 0.0), double(camera.Height())));
  const float ref = static_cast<float>(SKY_REFERENCE_PIXEL / angle);  // pixels per reference pixel
  const float radiance = ref * ref;
  s->X = static_cast<float>(x);
  s->Y = static_cast<float>(y);
  s->Front = front;
  // Brighter stars spread wider, as seeing and the optics spread them.
  const float grow = flux > 1.0f ? Deep_Log(flux) : 0.0f;
  s->Core = ref * (1.05f + 0.08f * grow);
  s->Halo = ref * (1.9f + 0.3f * grow);
  s->HaloShare = std::min(0.12f, 0.02f + 0.014f * grow);
  for (int c = 0; c < 3; c++) {
    s->Rgb[c] = rgb[c] * flux * radiance;
    // A sun's core is white hot; its glow shows the colour.
    s->GlowRgb[c] = rgb[c];
  }
  if (sun) {
    for (int c = 0; c < 3; c++) {
      s->Rgb[c] = (0.5f * rgb[c] + 0.5f) * flux * radiance;
    }
  }
  // A star whose brightest pixel stays far below a byte's step (in a small
  // picture of a wide sky) is left out: it would only cost memory and time.
  const float core_area = 4.0f * s->Core * s->Core;
  const float peak =
      std::max(s->Rgb[0], std::max(s->Rgb[1], s->Rgb[2])) / std::max(1.0f, 0.35f * core_area);
  if (!sun && flux <= 2.0f && peak < 0.25f * FAINT) {
    return false;
  }
  s->Glow = 0.0f;
  s->GlowRadius = 0.0f;
  float reach = 2.0f * s->Halo + 1.0f;
  if (flux > 2.0f || sun) {
    // With flares off a sun keeps a tighter glow and no spikes.
    const float radius = (sun ? (flares ? 9.0f : 5.0f) : 3.0f) + (sun ? 2.5f : 1.2f) * grow;
    const float share = sun ? (flares ? 0.25f : 0.12f) : 0.08f;
    s->GlowRadius = radius * ref;
    s->Glow = flux * share / (DEEP_PI * radius * radius);
    // (1 + r^2/R^2)^-2 < FAINT / peak beyond this.
    const float fall = std::sqrt(std::sqrt(s->Glow / FAINT));
    reach = std::max(reach, s->GlowRadius * std::sqrt(std::max(0.0f, fall - 1.0f)) + 1.0f);
  }
  s->Spike = 0.0f;
  s->SpikeLength = 0.0f;
  s->SpikeScale = 1.0f;
  s->SpikeWidth = 1.0f;
  if ((flux > 300.0f && !sun) || (sun && flares)) {
    const float length = std::min(sun ? 200.0f : 35.0f, (sun ? 22.0f : 3.5f) * std::sqrt(flux));
    s->SpikeLength = length * ref;
    s->SpikeScale = (sun ? 6.0f : 3.0f) * ref;
    s->Spike = (sun ? 0.03f : 0.003f) * flux;
    // 1.5 reference pixels across; where that is under a pixel, the line is
    // drawn a pixel wide and as much fainter.
    const float width = 1.5f * ref;
    s->SpikeWidth = std::max(0.75f, width);
    s->Spike *= width / s->SpikeWidth;
    reach = std::max(reach, s->SpikeLength + 1.0f);
  }
  const int big = 1 << 28;
  s->X0 = Clamp_Int(std::floor(x - reach), -big, big);
  s->X1 = Clamp_Int(std::floor(x + reach), -big, big);
  s->Y0 = Clamp_Int(std::floor(y - reach), -big, big);
  s->Y1 = Clamp_Int(std::floor(y + reach), -big, big);
  return s->X1 >= region.X && s->Y1 >= region.Y && s->X0 < region.X + region.Width &&
         s->Y0 < region.Y + region.Height;
}

// Whether any of a star cell lies in front of the camera and near its image.
bool Cell_Seen(const CSkyCamera& camera, const SPixelRect& region, int face, int i, int j)
{
  const double step = 2.0 / STAR_CELLS;
  double low_x = 1e300;
  double low_y = 1e300;
  double high_x = -1e300;
  double high_y = -1e300;
  int in_front = 0;
  for (int k = 0; k < 9; k++) {
    const double a = -1.0 + (i + 0.5 * (k % 3)) * step;
    const double b = -1.0 + (j + 0.5 * (k / 3)) * step;
    double x = 0.0;
    double y = 0.0;
    if (camera.Image_Point(Face_Direction(face, a, b), &x, &y)) {
      in_front++;
      low_x = std::min(low_x, x);
      low_y = std::min(low_y, y);
      high_x = std::max(high_x, x);
      high_y = std::max(high_y, y);
    }
  }
  if (in_front == 0) {
    return false;
  }
  if (in_front < 9) {
    // Partly behind: its points in front may lie anywhere; keep it.
    return true;
  }
  const double margin = 800.0;
  return high_x > region.X - margin && high_y > region.Y - margin &&
         low_x < region.X + region.Width + margin && low_y < region.Y + region.Height + margin;
}

void Prepare_Stars(CTelescopeView::SData& data)
{
  const STelescopeSky& sky = *data.Sky;
  const CSkyCamera& camera = *data.Camera;
  // The cells this camera sees, in a fixed order.
  std::vector<int> cells;
  for (int face = 0; face < STAR_FACES; face++) {
    for (int j = 0; j < STAR_CELLS; j++) {
      for (int i = 0; i < STAR_CELLS; i++) {
        if (Cell_Seen(camera, data.Region, face, i, j)) {
          cells.push_back((face * STAR_CELLS + j) * STAR_CELLS + i);
        }
      }
    }
  }
  std::vector<std::vector<SImageStar>> per_cell(cells.size());
  Parallel_For(static_cast<int>(cells.size()), [&](int n, int) {
    const int cell = cells[static_cast<size_t>(n)];
    std::vector<SSkyStar> stars;
    Add_Cell_Stars(sky, cell / (STAR_CELLS * STAR_CELLS), cell % STAR_CELLS,
                   (cell / STAR_CELLS) % STAR_CELLS, &stars);
    for (const SSkyStar& star : stars) {
      SImageStar s;
      if (Image_Star(camera, data.Region, star.Direction, star.Rgb, star.Flux, star.Front, false,
                     false, &s)) {
        per_cell[static_cast<size_t>(n)].push_back(s);
      }
    }
  });
  for (const std::vector<SImageStar>& list : per_cell) {
    data.Stars.insert(data.Stars.end(), list.begin(), list.end());
  }
  // The hot young star that ionises each cloud shines blue-white at its heart.
  float hot[3];
  Blackbody_Color(18000.0f, hot);
  for (const SSkyCloud& cloud : sky.Clouds) {
    SImageStar s;
    if (Image_Star(camera, data.Region, cloud.Star, hot, 120.0f * cloud.Strength, true, false,
                   false, &s)) {
      data.Stars.push_back(s);
    }
  }
  for (const SHotStar& star : sky.HotStars) {
    SImageStar s;
    if (Image_Star(camera, data.Region, star.Direction, star.Rgb, star.Flux, true, false, false,
                   &s)) {
      data.Stars.push_back(s);
    }
  }
  for (const SSkySun& sun : sky.Suns) {
    SImageStar s;
    if (Image_Star(camera, data.Region, sun.Direction, sun.Rgb, sun.Flux, true, true, sky.Flares,
                   &s)) {
      data.Stars.push_back(s);
    }
  }
  const int bins = (camera.Height() + BIN_ROWS - 1) / BIN_ROWS;
  data.Bins.resize(static_cast<size_t>(bins));
  for (size_t n = 0; n < data.Stars.size(); n++) {
    const SImageStar& s = data.Stars[n];
    const int first = std::max(0, s.Y0) / BIN_ROWS;
    const int last = std::min(camera.Height() - 1, s.Y1) / BIN_ROWS;
    for (int b = first; b <= last; b++) {
      data.Bins[static_cast<size_t>(b)].push_back(static_cast<int>(n));
    }
  }
}

void Prepare_Grid(CTelescopeView::SData& data)
{
  const CSkyCamera& camera = *data.Camera;
  const double centre_angle = camera.Pixel_Angle(camera.Width() * 0.5, camera.Height() * 0.5);
  const double step = GRID_REFERENCE_STEP * SKY_REFERENCE_PIXEL / centre_angle;
  data.GridStep = step < 1.5 ? 1 : static_cast<int>(step + 0.5);
  // Points at the same places of the image whatever the region, so a
  // region's light is the whole image's there.
  const SPixelRect& r = data.Region;
  data.GridX0 = r.X / data.GridStep;
  data.GridY0 = r.Y / data.GridStep;
  data.GridWidth = (r.X + r.Width + data.GridStep - 1) / data.GridStep - data.GridX0 + 3;
  data.GridHeight = (r.Y + r.Height + data.GridStep - 1) / data.GridStep - data.GridY0 + 3;
  if (!data.Sky->HasGas) {
    return;
  }
  data.Grid.resize(static_cast<size_t>(data.GridWidth) * data.GridHeight * GAS_COARSE_FLOATS);
  Parallel_For(data.GridHeight, [&data, &camera](int j, int) {
    float* row = data.Grid.data() + static_cast<size_t>(j) * data.GridWidth * GAS_COARSE_FLOATS;
    const double y = static_cast<double>((j - 1 + data.GridY0) * data.GridStep);
    for (int i = 0; i < data.GridWidth; i++) {
      const double x = static_cast<double>((i - 1 + data.GridX0) * data.GridStep);
      SGasCoarse coarse;
      Coarse_Gas(*data.Sky, camera.Direction_At(x, y), &coarse);
      float* out = row + static_cast<size_t>(i) * GAS_COARSE_FLOATS;
      const float values[GAS_COARSE_FLOATS] = {
          coarse.Color[0],    coarse.Color[1],    coarse.Color[2], coarse.RimColor[0],
          coarse.RimColor[1], coarse.RimColor[2], coarse.Density,  coarse.Dust,
          coarse.DustToward,  coarse.Lane,        coarse.Cover};
      for (int k = 0; k < GAS_COARSE_FLOATS; k++) {
        out[k] = values[k];
      }
    }
  });
}

SGasCoarse Coarse_At(const CTelescopeView::SData& data, double x, double y)
{
  const double step = data.GridStep;
  const double gx = x / step + 1.0 - data.GridX0;
  const double gy = y / step + 1.0 - data.GridY0;
  int i = static_cast<int>(std::floor(gx));
  int j = static_cast<int>(std::floor(gy));
  i = std::min(std::max(i, 0), data.GridWidth - 2);
  j = std::min(std::max(j, 0), data.GridHeight - 2);
  const float u = static_cast<float>(gx - i);
  const float v = static_cast<float>(gy - j);
  const size_t stride = static_cast<size_t>(data.GridWidth) * GAS_COARSE_FLOATS;
  const float* p00 = data.Grid.data() + static_cast<size_t>(j) * stride +
                     static_cast<size_t>(i) * GAS_COARSE_FLOATS;
  const float* p10 = p00 + GAS_COARSE_FLOATS;
  const float* p01 = p00 + stride;
  const float* p11 = p01 + GAS_COARSE_FLOATS;
  float out[GAS_COARSE_FLOATS];
  for (int k = 0; k < GAS_COARSE_FLOATS; k++) {
    const float a = p00[k] + u * (p10[k] - p00[k]);
    const float b = p01[k] + u * (p11[k] - p01[k]);
    out[k] = a + v * (b - a);
  }
  SGasCoarse c;
  c.Color[0] = out[0];
  c.Color[1] = out[1];
  c.Color[2] = out[2];
  c.RimColor[0] = out[3];
  c.RimColor[1] = out[4];
  c.RimColor[2] = out[5];
  c.Density = out[6];
  c.Dust = out[7];
  c.DustToward = out[8];
  c.Lane = out[9];
  c.Cover = out[10];
  return c;
}

// Adds one star's light to the band's pixels that it lights.
void Add_Star(const SImageStar& s, const SPixelRect& band, float spike_cos, float spike_sin,
              float* light)
{
  const int band_x1 = band.X + band.Width - 1;
  const int band_y1 = band.Y + band.Height - 1;
  // The core and halo: splines integrated over each pixel.
  const float parts[2][2] = {{s.Core, 1.0f - s.HaloShare}, {s.Halo, s.HaloShare}};
  const int MAX_SPAN = 64;
  // A faint star's halo adds less than a byte's step anywhere: left out.
  const float peak_halo = s.HaloShare * (s.Rgb[0] + s.Rgb[1] + s.Rgb[2]) / (4.0f * s.Halo * s.Halo);
  const int part_count = peak_halo > 0.25f * FAINT ? 2 : 1;
  for (int k = 0; k < part_count; k++) {
    const auto& part = parts[k];
    const float h = std::max(part[0], 0.05f);
    const int x0 = std::max(band.X, static_cast<int>(std::floor(s.X - 2.0f * h)));
    const int x1 = std::min(band_x1, static_cast<int>(std::floor(s.X + 2.0f * h)));
    const int y0 = std::max(band.Y, static_cast<int>(std::floor(s.Y - 2.0f * h)));
    const int y1 = std::min(band_y1, static_cast<int>(std::floor(s.Y + 2.0f * h)));
    if (x0 > x1 || y0 > y1 || x1 - x0 >= MAX_SPAN || y1 - y0 >= MAX_SPAN) {
      continue;
    }
    float wx[MAX_SPAN];
    float wy[MAX_SPAN];
    Spline_Weights(s.X, h, x0, x1 - x0 + 1, wx);
    Spline_Weights(s.Y, h, y0, y1 - y0 + 1, wy);
    for (int y = y0; y <= y1; y++) {
      const float wyv = wy[y - y0] * part[1];
      float* row = light + (static_cast<size_t>(y - band.Y) * band.Width - band.X) * 3;
      for (int x = x0; x <= x1; x++) {
        const float w = wx[x - x0] * wyv;
        row[x * 3] += s.Rgb[0] * w;
        row[x * 3 + 1] += s.Rgb[1] * w;
        row[x * 3 + 2] += s.Rgb[2] * w;
      }
    }
  }
  if (s.Glow <= 0.0f && s.Spike <= 0.0f) {
    return;
  }
  const int x0 = std::max(band.X, s.X0);
  const int x1 = std::min(band_x1, s.X1);
  const int y0 = std::max(band.Y, s.Y0);
  const int y1 = std::min(band_y1, s.Y1);
  const float glow_r2 = s.GlowRadius * s.GlowRadius;
  for (int y = y0; y <= y1; y++) {
    const float dy = static_cast<float>(y) + 0.5f - s.Y;
    float* row = light + (static_cast<size_t>(y - band.Y) * band.Width - band.X) * 3;
    for (int x = x0; x <= x1; x++) {
      const float dx = static_cast<float>(x) + 0.5f - s.X;
      float v = 0.0f;
      if (s.Glow > 0.0f) {
        const float q = 1.0f + (dx * dx + dy * dy) / glow_r2;
        v += s.Glow / (q * q);
      }
      if (s.Spike > 0.0f) {
        const float u = dx * spike_cos + dy * spike_sin;
        const float w = -dx * spike_sin + dy * spike_cos;
        const float au = std::fabs(u);
        const float aw = std::fabs(w);
        // Two thin lines across the star, fading to nothing at their length.
        const float along = std::min(au, aw);
        const float across = std::max(au, aw);
        if (along < s.SpikeWidth && across < s.SpikeLength) {
          const float fade = 1.0f - across / s.SpikeLength;
          const float thin = 1.0f - along / s.SpikeWidth;
          // Falling off quickly from the star: a short cross, not lines
          // across the frame.
          const float q = 1.0f + across / s.SpikeScale;
          v += s.Spike * thin * thin * fade * fade / (q * q);
        }
      }
      if (v > FAINT) {
        row[x * 3] += v * s.GlowRgb[0];
        row[x * 3 + 1] += v * s.GlowRgb[1];
        row[x * 3 + 2] += v * s.GlowRgb[2];
      }
    }
  }
}

}  // namespace

CTelescopeView::CTelescopeView(const STelescopeSky& sky, const CSkyCamera& camera)
    : CTelescopeView(sky, camera, camera.Whole_Image())
{
}

CTelescopeView::CTelescopeView(const STelescopeSky& sky, const CSkyCamera& camera,
                               const SPixelRect& region)
    : Data(new SData)
{
  QL_ASSERT(region.X >= 0 && region.Y >= 0 && region.Width > 0 && region.Height > 0);
  QL_ASSERT(region.X + region.Width <= camera.Width() &&
            region.Y + region.Height <= camera.Height());
  Data->Sky = &sky;
  Data->Camera = &camera;
  Data->Region = region;
  Data->SpikeCos = sky.SpikeCos;
  Data->SpikeSin = camera.Mirrored() ? -sky.SpikeSin : sky.SpikeSin;
  Prepare_Grid(*Data);
  Prepare_Stars(*Data);
  for (const SSkyGalaxy& galaxy : sky.Galaxies) {
    SImageGalaxy g;
    if (Image_Galaxy(camera, galaxy, &g)) {
      Data->Galaxies.push_back(g);
    }
  }
}

CTelescopeView::~CTelescopeView() = default;

void CTelescopeView::Render_Light(const SPixelRect& band, float* light) const
{
  const SData& data = *Data;
  const STelescopeSky& sky = *data.Sky;
  const CSkyCamera& camera = *data.Camera;
  QL_ASSERT(band.X >= 0 && band.Y >= 0 && band.Width > 0 && band.Height > 0);
  QL_ASSERT(band.X >= data.Region.X && band.Y >= data.Region.Y &&
            band.X + band.Width <= data.Region.X + data.Region.Width &&
            band.Y + band.Height <= data.Region.Y + data.Region.Height);
  const size_t pixels = static_cast<size_t>(band.Width) * band.Height;
  std::vector<float> through(pixels, 1.0f);
  std::vector<float> front(pixels * 3, 0.0f);
  // Gas behind the dust, the dust, the light in front of it.
  for (int row = 0; row < band.Height; row++) {
    const double y = band.Y + row + 0.5;
    for (int column = 0; column < band.Width; column++) {
      const double x = band.X + column + 0.5;
      const size_t p = static_cast<size_t>(row) * band.Width + column;
      float* out = light + p * 3;
      if (!sky.HasGas) {
        out[0] = out[1] = out[2] = 0.0f;
        continue;
      }
      const SGasCoarse coarse = Coarse_At(data, x, y);
      const SSkyDirection direction = camera.Direction_At(x, y);
      const float angle = static_cast<float>(camera.Pixel_Angle(x, y));
      Fine_Gas(sky, direction, angle, coarse, out, front.data() + p * 3, &through[p]);
    }
  }
  for (const SImageGalaxy& g : data.Galaxies) {
    Add_Galaxy(camera, g, band, light);
  }
  // Stars behind the dust, then the dust, then what lies in front.
  const int first_bin = band.Y / BIN_ROWS;
  const int last_bin = (band.Y + band.Height - 1) / BIN_ROWS;
  for (int pass = 0; pass < 2; pass++) {
    if (pass == 1) {
      for (size_t p = 0; p < pixels; p++) {
        const float t = through[p];
        light[p * 3] = light[p * 3] * t + front[p * 3] + sky.Background[0];
        light[p * 3 + 1] = light[p * 3 + 1] * t + front[p * 3 + 1] + sky.Background[1];
        light[p * 3 + 2] = light[p * 3 + 2] * t + front[p * 3 + 2] + sky.Background[2];
      }
    }
    for (int b = first_bin; b <= last_bin; b++) {
      for (int n : data.Bins[static_cast<size_t>(b)]) {
        const SImageStar& s = data.Stars[static_cast<size_t>(n)];
        // Once per band: in the first of its bins that the band holds.
        if (std::max(first_bin, std::max(0, s.Y0) / BIN_ROWS) != b || s.Front != (pass == 1)) {
          continue;
        }
        Add_Star(s, band, data.SpikeCos, data.SpikeSin, light);
      }
    }
  }
}

void Render_Telescope_Light(const STelescopeRequest& request, const CSkyCamera& camera,
                            const SPixelRect& band, float* light)
{
  const STelescopeSky sky = Make_Telescope_Sky(request);
  const CTelescopeView view(sky, camera);
  view.Render_Light(band, light);
}
