#ifndef CAMERA2D_H
#define CAMERA2D_H

// The screen-space camera of the overlay pass: x from 0 (left) to 1 (right),
// y from 0 (top) to 1 (bottom).
class CCamera2D {
public:
  void Apply();
};

extern CCamera2D Camera2D;

#endif
