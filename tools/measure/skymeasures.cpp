#include "skymeasures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>

const char* const SKY_MEASURE_NAMES[SKY_MEASURE_COUNT] = {
    "coherence",  "ridge_energy",   "fine_structure",  "spectrum_slope",      "edge_sharpness",
    "lane_depth", "red_star_share", "star_saturation", "bright_stars_per_mp", "grain"};

void Measure_Values(const SSkyMeasures& m, double values[SKY_MEASURE_COUNT])
{
  const double all[SKY_MEASURE_COUNT] = {
      m.Coherence, m.RidgeEnergy,  m.FineStructure,  m.SpectrumSlope,    m.EdgeSharpness,
      m.LaneDepth, m.RedStarShare, m.StarSaturation, m.BrightStarsPerMp, m.Grain};
  for (int i = 0; i < SKY_MEASURE_COUNT; i++) {
    values[i] = all[i];
  }
}

namespace {

// A plane of floats, rows top first.
struct SPlane {
  int W = 0;
  int H = 0;
  std::vector<float> V;
  SPlane() = default;
  SPlane(int w, int h, float fill = 0.0f) : W(w), H(h), V(static_cast<size_t>(w) * h, fill) {}
  float& At(int x, int y) { return V[static_cast<size_t>(y) * W + x]; }
  float At(int x, int y) const { return V[static_cast<size_t>(y) * W + x]; }
  // Edges repeat their last pixel.
  float Clamped(int x, int y) const
  {
    x = std::min(std::max(x, 0), W - 1);
    y = std::min(std::max(y, 0), H - 1);
    return At(x, y);
  }
};

SPlane Luma(const SSkyPicture& p)
{
  SPlane l(p.Width, p.Height);
  for (size_t i = 0; i < l.V.size(); i++) {
    const unsigned char* c = p.Rgb.data() + i * 3;
    l.V[i] = 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2];
  }
  return l;
}

// Gaussian blur of standard deviation sigma (kernel to 3 sigma), separable.
SPlane Blur(const SPlane& in, double sigma)
{
  const int r = std::max(1, static_cast<int>(std::ceil(3.0 * sigma)));
  std::vector<float> k(static_cast<size_t>(2 * r + 1));
  double sum = 0.0;
  for (int i = -r; i <= r; i++) {
    const double w = std::exp(-0.5 * i * i / (sigma * sigma));
    k[static_cast<size_t>(i + r)] = static_cast<float>(w);
    sum += w;
  }
  for (float& w : k) {
    w = static_cast<float>(w / sum);
  }
  SPlane tmp(in.W, in.H);
  for (int y = 0; y < in.H; y++) {
    for (int x = 0; x < in.W; x++) {
      float s = 0.0f;
      for (int i = -r; i <= r; i++) {
        s += k[static_cast<size_t>(i + r)] * in.Clamped(x + i, y);
      }
      tmp.At(x, y) = s;
    }
  }
  SPlane out(in.W, in.H);
  for (int y = 0; y < in.H; y++) {
    for (int x = 0; x < in.W; x++) {
      float s = 0.0f;
      for (int i = -r; i <= r; i++) {
        s += k[static_cast<size_t>(i + r)] * tmp.Clamped(x, y + i);
      }
      out.At(x, y) = s;
    }
  }
  return out;
}

// Largest (dilate) or smallest (erode) value of the (2r+1)^2 square around.
SPlane Square_Filter(const SPlane& in, int r, bool largest)
{
  SPlane tmp(in.W, in.H);
  for (int y = 0; y < in.H; y++) {
    for (int x = 0; x < in.W; x++) {
      float v = in.Clamped(x - r, y);
      for (int i = -r + 1; i <= r; i++) {
        const float c = in.Clamped(x + i, y);
        v = largest ? std::max(v, c) : std::min(v, c);
      }
      tmp.At(x, y) = v;
    }
  }
  SPlane out(in.W, in.H);
  for (int y = 0; y < in.H; y++) {
    for (int x = 0; x < in.W; x++) {
      float v = tmp.Clamped(x, y - r);
      for (int i = -r + 1; i <= r; i++) {
        const float c = tmp.Clamped(x, y + i);
        v = largest ? std::max(v, c) : std::min(v, c);
      }
      out.At(x, y) = v;
    }
  }
  return out;
}

double Quantile(std::vector<float> values, double q)
{
  if (values.empty()) {
    return 0.0;
  }
  const size_t k = std::min(values.size() - 1, static_cast<size_t>(q * (values.size() - 1) + 0.5));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
  return values[k];
}

struct SStar {
  int X;
  int Y;
  float Height;    // luma above the sky around it
  float Color[3];  // red, green, blue above the sky
};

// Stars: pixels whose luma is the largest of the 5 x 5 square around them
// (ties to the first in row order) and at least 20 levels above the sky,
// which is the median luma of the 16 pixels of the square ring at distance 4.
// A star's colour is its bytes less the ring's median bytes, channel by
// channel.
std::vector<SStar> Find_Stars(const SSkyPicture& p, const SPlane& luma)
{
  std::vector<SStar> stars;
  const int ring[16][2] = {{-4, -4}, {-2, -4}, {0, -4}, {2, -4}, {4, -4}, {4, -2},
                           {4, 0},   {4, 2},   {4, 4},  {2, 4},  {0, 4},  {-2, 4},
                           {-4, 4},  {-4, 2},  {-4, 0}, {-4, -2}};
  for (int y = 4; y < p.Height - 4; y++) {
    for (int x = 4; x < p.Width - 4; x++) {
      const float v = luma.At(x, y);
      bool peak = true;
      for (int dy = -2; dy <= 2 && peak; dy++) {
        for (int dx = -2; dx <= 2; dx++) {
          if (dx == 0 && dy == 0) {
            continue;
          }
          const float n = luma.At(x + dx, y + dy);
          const bool earlier = dy < 0 || (dy == 0 && dx < 0);
          if (earlier ? n >= v : n > v) {
            peak = false;
            break;
          }
        }
      }
      if (!peak) {
        continue;
      }
      float sky[4][16];
      for (int k = 0; k < 16; k++) {
        const int sx = x + ring[k][0];
        const int sy = y + ring[k][1];
        sky[3][k] = luma.At(sx, sy);
        const unsigned char* c = p.Rgb.data() + (static_cast<size_t>(sy) * p.Width + sx) * 3;
        for (int ch = 0; ch < 3; ch++) {
          sky[ch][k] = c[ch];
        }
      }
      for (auto& s : sky) {
        std::nth_element(s, s + 8, s + 16);
      }
      const float height = v - sky[3][8];
      if (height < 20.0f) {
        continue;
      }
      SStar star;
      star.X = x;
      star.Y = y;
      star.Height = height;
      const unsigned char* c = p.Rgb.data() + (static_cast<size_t>(y) * p.Width + x) * 3;
      for (int ch = 0; ch < 3; ch++) {
        star.Color[ch] = std::max(0.0f, static_cast<float>(c[ch]) - sky[ch][8]);
      }
      stars.push_back(star);
    }
  }
  return stars;
}

// Pixels within radius of a star: left out of the measures of gas.
std::vector<char> Star_Mask(int w, int h, const std::vector<SStar>& stars, int radius)
{
  std::vector<char> mask(static_cast<size_t>(w) * h, 0);
  for (const SStar& s : stars) {
    const int r = radius + static_cast<int>(s.Height / 64.0f);
    for (int y = std::max(0, s.Y - r); y <= std::min(h - 1, s.Y + r); y++) {
      for (int x = std::max(0, s.X - r); x <= std::min(w - 1, s.X + r); x++) {
        mask[static_cast<size_t>(y) * w + x] = 1;
      }
    }
  }
  return mask;
}

// Coherence: the structure tensor J of the luma blurred by sigma 1.5
// (central differences), each component averaged with a Gaussian of sigma 4.
// At each pixel c = sqrt((Jxx - Jyy)^2 + 4 Jxy^2) / (Jxx + Jyy), 1 where all
// structure runs one way, 0 where it runs every way. The measure is the mean
// of c weighted by Jxx + Jyy, over pixels away from stars.
double Coherence(const SPlane& luma, const std::vector<char>& stars)
{
  const SPlane s = Blur(luma, 1.5);
  SPlane xx(s.W, s.H), xy(s.W, s.H), yy(s.W, s.H);
  for (int y = 0; y < s.H; y++) {
    for (int x = 0; x < s.W; x++) {
      const float gx = 0.5f * (s.Clamped(x + 1, y) - s.Clamped(x - 1, y));
      const float gy = 0.5f * (s.Clamped(x, y + 1) - s.Clamped(x, y - 1));
      xx.At(x, y) = gx * gx;
      xy.At(x, y) = gx * gy;
      yy.At(x, y) = gy * gy;
    }
  }
  xx = Blur(xx, 4.0);
  xy = Blur(xy, 4.0);
  yy = Blur(yy, 4.0);
  double weighted = 0.0;
  double weights = 0.0;
  for (size_t i = 0; i < xx.V.size(); i++) {
    if (stars[i]) {
      continue;
    }
    const double trace = xx.V[i] + yy.V[i];
    const double d = xx.V[i] - yy.V[i];
    const double root = std::sqrt(d * d + 4.0 * xy.V[i] * xy.V[i]);
    if (trace > 1e-9) {
      weighted += root;
      weights += trace;
    }
  }
  return weights > 0.0 ? weighted / weights : 0.0;
}

// Ridge energy: the Hessian of the luma blurred by sigma 2 at every pixel
// away from stars, eigenvalues a (larger magnitude) and b. A thin bright
// ridge has a < 0 and |b| < |a| / 2. The measure is the sum of a^2 over ridge
// pixels divided by the sum of a^2 + b^2 over all.
double Ridge_Energy(const SPlane& luma, const std::vector<char>& stars)
{
  const SPlane s = Blur(luma, 2.0);
  double ridge = 0.0;
  double all = 0.0;
  for (int y = 1; y < s.H - 1; y++) {
    for (int x = 1; x < s.W - 1; x++) {
      if (stars[static_cast<size_t>(y) * s.W + x]) {
        continue;
      }
      const double hxx = s.At(x + 1, y) - 2.0 * s.At(x, y) + s.At(x - 1, y);
      const double hyy = s.At(x, y + 1) - 2.0 * s.At(x, y) + s.At(x, y - 1);
      const double hxy = 0.25 * (s.At(x + 1, y + 1) - s.At(x - 1, y + 1) - s.At(x + 1, y - 1) +
                                 s.At(x - 1, y - 1));
      const double mean = 0.5 * (hxx + hyy);
      const double root = std::sqrt(0.25 * (hxx - hyy) * (hxx - hyy) + hxy * hxy);
      const double l1 = mean + root;
      const double l2 = mean - root;
      const double a = std::fabs(l1) > std::fabs(l2) ? l1 : l2;
      const double b = std::fabs(l1) > std::fabs(l2) ? l2 : l1;
      all += a * a + b * b;
      if (a < 0.0 && std::fabs(b) < 0.5 * std::fabs(a)) {
        ridge += a * a;
      }
    }
  }
  return all > 0.0 ? ridge / all : 0.0;
}

// Fine structure: the band of 3 to 10 pixels is the luma blurred by sigma 1
// less the luma blurred by sigma 3. The measure is the mean absolute band over
// pixels away from stars divided by the mean luma there.
double Fine_Structure(const SPlane& luma, const std::vector<char>& stars)
{
  const SPlane a = Blur(luma, 1.0);
  const SPlane b = Blur(luma, 3.0);
  double band = 0.0;
  double light = 0.0;
  for (size_t i = 0; i < a.V.size(); i++) {
    if (!stars[i]) {
      band += std::fabs(a.V[i] - b.V[i]);
      light += luma.V[i];
    }
  }
  return light > 0.0 ? band / light : 0.0;
}

void Fft(std::vector<std::complex<double>>& a)
{
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; i++) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) {
      j ^= bit;
    }
    j ^= bit;
    if (i < j) {
      std::swap(a[i], a[j]);
    }
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * 3.14159265358979323846 / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0, 0.0);
      for (size_t k = 0; k < len / 2; k++) {
        const std::complex<double> u = a[i + k];
        const std::complex<double> v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

// Spectrum slope: the luma of the centre N x N square (N the largest power of
// two that fits, at most 512), less its mean, times a Hann window in both
// directions; its 2D power spectrum averaged over rings of whole
// frequencies k (cycles across the square); the least-squares slope of
// log power against log k over the wavelengths 16 to 128 pixels (k = N/128
// .. N/16).
double Spectrum_Slope(const SPlane& luma)
{
  int n = 1;
  while (n * 2 <= std::min(std::min(luma.W, luma.H), 512)) {
    n *= 2;
  }
  const int x0 = (luma.W - n) / 2;
  const int y0 = (luma.H - n) / 2;
  double mean = 0.0;
  for (int y = 0; y < n; y++) {
    for (int x = 0; x < n; x++) {
      mean += luma.At(x0 + x, y0 + y);
    }
  }
  mean /= static_cast<double>(n) * n;
  std::vector<std::vector<std::complex<double>>> rows(static_cast<size_t>(n));
  std::vector<double> hann(static_cast<size_t>(n));
  for (int i = 0; i < n; i++) {
    hann[static_cast<size_t>(i)] = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979323846 * i / n);
  }
  for (int y = 0; y < n; y++) {
    auto& row = rows[static_cast<size_t>(y)];
    row.resize(static_cast<size_t>(n));
    for (int x = 0; x < n; x++) {
      row[static_cast<size_t>(x)] = (luma.At(x0 + x, y0 + y) - mean) *
                                    hann[static_cast<size_t>(x)] * hann[static_cast<size_t>(y)];
    }
    Fft(row);
  }
  std::vector<std::complex<double>> column(static_cast<size_t>(n));
  const int kmax = n / 2;
  std::vector<double> power(static_cast<size_t>(kmax + 1), 0.0);
  std::vector<int> counts(static_cast<size_t>(kmax + 1), 0);
  for (int x = 0; x < n; x++) {
    for (int y = 0; y < n; y++) {
      column[static_cast<size_t>(y)] = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
    }
    Fft(column);
    const int fx = x <= n / 2 ? x : x - n;
    for (int y = 0; y < n; y++) {
      const int fy = y <= n / 2 ? y : y - n;
      const int k = static_cast<int>(std::sqrt(static_cast<double>(fx * fx + fy * fy)) + 0.5);
      if (k <= kmax) {
        power[static_cast<size_t>(k)] += std::norm(column[static_cast<size_t>(y)]);
        counts[static_cast<size_t>(k)]++;
      }
    }
  }
  const int k0 = std::max(1, n / 128);
  const int k1 = n / 16;
  double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
  int m = 0;
  for (int k = k0; k <= k1; k++) {
    if (counts[static_cast<size_t>(k)] == 0 || power[static_cast<size_t>(k)] <= 0.0) {
      continue;
    }
    const double lx = std::log(static_cast<double>(k));
    const double ly = std::log(power[static_cast<size_t>(k)] / counts[static_cast<size_t>(k)]);
    sx += lx;
    sy += ly;
    sxx += lx * lx;
    sxy += lx * ly;
    m++;
  }
  const double den = m * sxx - sx * sx;
  return m > 1 && den > 0.0 ? (m * sxy - sx * sy) / den : 0.0;
}

// Edge sharpness: the gradient magnitude of the luma blurred by sigma 1 (g1)
// and by sigma 3 (g3), away from stars. At the 1 % of those pixels with the
// largest g3 (the strongest edges at a scale stars' spikes do not reach), the
// ratio r = sum g1 / sum g3 is 3 for a perfect step and 1 for an edge much
// wider than 3 pixels; the measure is (r - 1) / 2.
double Edge_Sharpness(const SPlane& luma, const std::vector<char>& stars)
{
  const SPlane a = Blur(luma, 1.0);
  const SPlane b = Blur(luma, 3.0);
  std::vector<float> g3;
  std::vector<float> g1;
  for (int y = 1; y < a.H - 1; y++) {
    for (int x = 1; x < a.W - 1; x++) {
      if (stars[static_cast<size_t>(y) * a.W + x]) {
        continue;
      }
      const float ax = 0.5f * (a.At(x + 1, y) - a.At(x - 1, y));
      const float ay = 0.5f * (a.At(x, y + 1) - a.At(x, y - 1));
      const float bx = 0.5f * (b.At(x + 1, y) - b.At(x - 1, y));
      const float by = 0.5f * (b.At(x, y + 1) - b.At(x, y - 1));
      g1.push_back(std::sqrt(ax * ax + ay * ay));
      g3.push_back(std::sqrt(bx * bx + by * by));
    }
  }
  if (g3.size() < 100) {
    return 0.0;
  }
  const double limit = Quantile(g3, 0.99);
  double s1 = 0.0;
  double s3 = 0.0;
  for (size_t i = 0; i < g3.size(); i++) {
    if (g3[i] >= limit) {
      s1 += g1[i];
      s3 += g3[i];
    }
  }
  return s3 > 0.0 ? (s1 / s3 - 1.0) / 2.0 : 0.0;
}

// The measures of gas (coherence, ridges, fine structure, the spectrum, edges
// and lanes) take the luma with its stars taken out (Starless below).

// Lane depth: the luma blurred by sigma 1, closed (largest then smallest of
// each 11 x 11 square), so that dark lanes up to 10 pixels wide fill in; at a
// pixel the lane's relative depth is (closed - luma) / max(closed, 8). The
// measure is the mean depth over the 2 % of pixels away from stars where it
// is largest.
double Lane_Depth(const SPlane& luma, const std::vector<char>& stars)
{
  const SPlane s = Blur(luma, 1.0);
  const SPlane closed = Square_Filter(Square_Filter(s, 5, true), 5, false);
  std::vector<float> depth;
  for (size_t i = 0; i < s.V.size(); i++) {
    if (!stars[i]) {
      depth.push_back((closed.V[i] - s.V[i]) / std::max(closed.V[i], 8.0f));
    }
  }
  if (depth.empty()) {
    return 0.0;
  }
  const double limit = Quantile(depth, 0.98);
  double sum = 0.0;
  int count = 0;
  for (float d : depth) {
    if (d >= limit) {
      sum += d;
      count++;
    }
  }
  return count > 0 ? sum / count : 0.0;
}

// Grain: the luma less the luma blurred by sigma 1.5, at pixels away from
// stars whose blurred luma (sigma 5) is among the darkest 20 %; the measure is
// the standard deviation estimated from the median absolute deviation
// (1.4826 MAD), in levels.
double Grain(const SPlane& luma, const std::vector<char>& stars)
{
  const SPlane fine = Blur(luma, 1.5);
  const SPlane coarse = Blur(luma, 5.0);
  std::vector<float> level;
  for (size_t i = 0; i < luma.V.size(); i++) {
    if (!stars[i]) {
      level.push_back(coarse.V[i]);
    }
  }
  const double dark = Quantile(level, 0.2);
  std::vector<float> residual;
  for (size_t i = 0; i < luma.V.size(); i++) {
    if (!stars[i] && coarse.V[i] <= dark) {
      residual.push_back(luma.V[i] - fine.V[i]);
    }
  }
  const double median = Quantile(residual, 0.5);
  for (float& r : residual) {
    r = static_cast<float>(std::fabs(r - median));
  }
  return 1.4826 * Quantile(residual, 0.5);
}

// The luma with its stars taken out: each pixel near a star becomes the mean
// of the pixels around it that are not (a Gaussian of sigma 4, normalised by
// its unmasked weight), so the gas's measures see gas.
SPlane Starless(const SPlane& luma, const std::vector<char>& stars)
{
  SPlane kept(luma.W, luma.H);
  SPlane weight(luma.W, luma.H);
  for (size_t i = 0; i < luma.V.size(); i++) {
    kept.V[i] = stars[i] ? 0.0f : luma.V[i];
    weight.V[i] = stars[i] ? 0.0f : 1.0f;
  }
  kept = Blur(kept, 4.0);
  weight = Blur(weight, 4.0);
  SPlane out = luma;
  for (size_t i = 0; i < luma.V.size(); i++) {
    if (stars[i]) {
      out.V[i] = weight.V[i] > 1e-3f ? kept.V[i] / weight.V[i] : luma.V[i];
    }
  }
  return out;
}

}  // namespace

SSkyPicture Centre_Crop(const SSkyPicture& picture, int side)
{
  const int w = std::min(side, picture.Width);
  const int h = std::min(side, picture.Height);
  const int x0 = (picture.Width - w) / 2;
  const int y0 = (picture.Height - h) / 2;
  SSkyPicture out;
  out.Width = w;
  out.Height = h;
  out.Rgb.resize(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; y++) {
    std::copy_n(picture.Rgb.data() + (static_cast<size_t>(y0 + y) * picture.Width + x0) * 3,
                static_cast<size_t>(w) * 3, out.Rgb.data() + static_cast<size_t>(y) * w * 3);
  }
  return out;
}

// Stars (see Find_Stars): red where B/R <= 0.4 of the colour above the sky,
// saturation (max - min) / max of that colour; both over stars 24 or more
// levels above the sky whose colour is not cut at 255. Bright stars stand
// 128 or more levels above the sky, counted per million pixels.
SSkyMeasures Measure_Sky(const SSkyPicture& picture)
{
  SSkyMeasures m = {};
  const SPlane luma = Luma(picture);
  const std::vector<SStar> stars = Find_Stars(picture, luma);
  const std::vector<char> mask = Star_Mask(picture.Width, picture.Height, stars, 3);
  const SPlane gas = Starless(luma, mask);
  m.Coherence = Coherence(gas, mask);
  m.RidgeEnergy = Ridge_Energy(gas, mask);
  m.FineStructure = Fine_Structure(gas, mask);
  m.SpectrumSlope = Spectrum_Slope(gas);
  m.EdgeSharpness = Edge_Sharpness(gas, mask);
  m.LaneDepth = Lane_Depth(gas, mask);
  m.Grain = Grain(luma, mask);
  int coloured = 0;
  int red = 0;
  int bright = 0;
  std::vector<float> saturation;
  for (const SStar& s : stars) {
    if (s.Height >= 128.0f) {
      bright++;
    }
    const unsigned char* c =
        picture.Rgb.data() + (static_cast<size_t>(s.Y) * picture.Width + s.X) * 3;
    if (s.Height < 24.0f || c[0] == 255 || c[1] == 255 || c[2] == 255) {
      continue;
    }
    const float top = std::max(s.Color[0], std::max(s.Color[1], s.Color[2]));
    const float low = std::min(s.Color[0], std::min(s.Color[1], s.Color[2]));
    if (top <= 0.0f) {
      continue;
    }
    coloured++;
    if (s.Color[2] <= 0.4f * s.Color[0]) {
      red++;
    }
    saturation.push_back((top - low) / top);
  }
  m.RedStarShare = coloured > 0 ? static_cast<double>(red) / coloured : 0.0;
  m.StarSaturation = Quantile(saturation, 0.5);
  m.BrightStarsPerMp = bright * 1e6 / (static_cast<double>(picture.Width) * picture.Height);
  return m;
}
