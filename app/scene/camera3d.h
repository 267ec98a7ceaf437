#ifndef CAMERA3D_H
#define CAMERA3D_H

#include "vector3.h"

// The perspective camera of the scene pass. The eye stays at the origin and
// looks down the negative z axis.
class CCamera3D {
public:
  CCamera3D();

  void Set_Default_Fov() { FovX = 179.0; }
  // The vertical field of view is the horizontal one divided linearly by the ratio.
  void Set_Aspect_Ratio(double ratio);
  void Look_Forward();
  void Apply();

  double FovX;
  double FovY;
  double AspectRatio;
  double ClipDistanceNear;
  double ClipDistanceFar;
  CVector3 Eye;
  CVector3 Target;
  CVector3 Up;
};

extern CCamera3D Camera3D;

#endif
