#include "sliderscale.h"

int Factor_To_Slider_Position(float factor)
{
  // Truncates: 0.35f is stored as 0.349999994 and stands at 349.
  double position = static_cast<double>(factor) * SLIDER_RANGE;
  // A factor edited in by hand may lie off the scale or not be a number at all.
  if (!(position >= 0.0)) {
    return 0;
  }
  if (position > SLIDER_RANGE) {
    return SLIDER_RANGE;
  }
  return static_cast<int>(position);
}

float Slider_Position_To_Factor(int position)
{
  return static_cast<float>(static_cast<double>(position) / SLIDER_RANGE);
}
