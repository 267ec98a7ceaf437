#ifndef POWEROFTWO_H
#define POWEROFTWO_H

// 2 raised to the power exponent, computed from additions and multiplications
// only, so that every build gives the same bits: the runtime libraries' pow
// differ in the last bit for some of the texture's smoothness values.
double Power_Of_Two(double exponent);

#endif
