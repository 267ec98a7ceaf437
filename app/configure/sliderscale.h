#ifndef SLIDERSCALE_H
#define SLIDERSCALE_H

// Slider positions run from 0 to SLIDER_RANGE; position p stands for the factor p / SLIDER_RANGE.
const int SLIDER_RANGE = 1000;

int Factor_To_Slider_Position(float factor);
float Slider_Position_To_Factor(int position);

#endif
