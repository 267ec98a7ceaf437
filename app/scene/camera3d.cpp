#include "camera3d.h"

#include "glinclude.h"
#include "portablemath.h"
#include "qlassert.h"
#include "qlmath.h"

CCamera3D Camera3D;

CCamera3D::CCamera3D()
    : FovX(0.0),
      FovY(0.0),
      AspectRatio(0.0),
      ClipDistanceNear(1.0),
      ClipDistanceFar(320000.0),
      Eye(0.0, 0.0, 0.0),
      Target(0.0, 0.0, 0.0),
      Up(0.0, 1.0, 0.0)
{
}

void CCamera3D::Set_Aspect_Ratio(double ratio)
{
  QL_ASSERT(ratio > 0);
  AspectRatio = ratio;
  FovY = FovX / ratio;
  if (FovY >= 180.0) {
    // A portrait (or nearly square) target: the linear rule would reach a half
    // turn. Such a target gets the landscape view of its transposed shape, so
    // its long side spans what the long side of a landscape target spans.
    const double half_turn = Arc_Tangent(Tangent(Degrees_To_Radians(FovX * ratio * 0.5)) / ratio);
    FovY = 2.0 * half_turn / Degrees_To_Radians(1.0);
  }
}

void CCamera3D::Look_Forward()
{
  Target.Set(Eye.x, Eye.y, Eye.z - 1000.0);
}

void CCamera3D::Apply()
{
  QL_ASSERT(AspectRatio > 0);
  QL_ASSERT(FovY > 0);
  QL_ASSERT(ClipDistanceNear > 0);
  QL_ASSERT(ClipDistanceFar > ClipDistanceNear);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(FovY, AspectRatio, ClipDistanceNear, ClipDistanceFar);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(Eye.x, Eye.y, Eye.z, Target.x, Target.y, Target.z, Up.x, Up.y, Up.z);
  glEnable(GL_DEPTH_TEST);
}
