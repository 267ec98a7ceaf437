#ifndef TELESCOPEDRAW_H
#define TELESCOPEDRAW_H

// Makes a telescope request from the stored settings, the local hour and the
// scene's random sequence (its seed is the sequence's state; the sequence
// then moves on three draws, so the next picture of a run gets another sky),
// computes the picture and draws it over the whole viewport of the current
// OpenGL context, width x height pixels.
void Draw_Telescope(int width, int height);

#endif
