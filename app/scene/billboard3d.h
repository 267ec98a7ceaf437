#ifndef BILLBOARD3D_H
#define BILLBOARD3D_H

#include "billboard.h"

// A textured square that faces the camera. Only its owner draws it, through Render.
class CBillboard3D : public CBillboard {
public:
  void Render() override;

  // The four corners (lower left, lower right, upper right, upper left) for
  // the camera axes right and up, as drawn.
  static void Compute_Corners(const CVector3& position, double size, const CVector3& right,
                              const CVector3& up, CVector3 corners[4]);
};

#endif
