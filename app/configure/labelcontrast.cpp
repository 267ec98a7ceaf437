/*
 * Turns two colours into luminances and compares their contrast ratio with the minimum for labels.
 */
#include "labelcontrast.h"

#include <cmath>

namespace {

double Linear_Channel(uint32_t value)
{
  const double c = static_cast<double>(value & 0xFFu) / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Red is the lowest byte of a colour reference, so it needs no shift; Linear_Channel masks off the
// higher bytes.
double Relative_Luminance(uint32_t colour)
{
  return 0.2126 * Linear_Channel(colour) + 0.7152 * Linear_Channel(colour >> 8) +
         0.0722 * Linear_Channel(colour >> 16);
}

}  // namespace

double Contrast_Ratio(uint32_t first, uint32_t second)
{
  const double a = Relative_Luminance(first);
  const double b = Relative_Luminance(second);
  // The lighter colour goes on top, so argument order does not matter: white and black give 1.05 /
  // 0.05 = 21.
  return (a > b) ? (a + 0.05) / (b + 0.05) : (b + 0.05) / (a + 0.05);
}

bool Is_Readable_On(uint32_t text, uint32_t background)
{
  return Contrast_Ratio(text, background) >= MIN_LABEL_CONTRAST;
}
