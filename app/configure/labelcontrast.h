#ifndef LABELCONTRAST_H
#define LABELCONTRAST_H

#include <cstdint>

// Colours here are Windows colour references 0x00BBGGRR.

// The contrast ratio of two colours, 1 (equal) to 21 (black on white), from
// their relative luminance as the web's accessibility guidelines define it.
double Contrast_Ratio(uint32_t first, uint32_t second);

// Below this ratio a label in the colour is hard to read on the background; it
// is the guidelines' floor for large text and for the parts of controls.
const double MIN_LABEL_CONTRAST = 3.0;

bool Is_Readable_On(uint32_t text, uint32_t background);

#endif
