#include "star.h"

#include <cmath>

#include "camera3d.h"
#include "composition.h"
#include "glinclude.h"
#include "qlassert.h"
#include "qlmath.h"
#include "settings.h"

int CStar::Count = 0;
int CStar::TargetCount = 0;
double CStar::HalfWidth = 0.0;
double CStar::HalfHeight = 0.0;
double CStar::HalfDiagonal = 0.0;

void CStar::Prepare()
{
  HalfHeight = Visible_Half_Height(STAR_DEPTH);
  HalfWidth = Camera3D.AspectRatio * HalfHeight;
  HalfDiagonal = std::sqrt(HalfWidth * HalfWidth + HalfHeight * HalfHeight);
}

void CStar::Create_All()
{
  TargetCount = Star_Target_Count(FactorNumStars.Get_Value());
  // Always one draw, even for a target of 0.
  const int n = Random_Int(TargetCount / 3, TargetCount);
  while (Count < n) {
    new CStar();
  }
}

CStar::CStar() : Color(0.0, 0.0, 0.0), PointSize(0.0), Alpha(1.0), AxisDistance(0.0)
{
  PointSize = Random_Range(0.5, 1.6);
  const double red = Random_Range(0.6, 1.0);
  const double green = Random_Range(0.6, 1.0);
  const double blue = Random_Range(0.6, 1.0);
  Color.Set(red, green, blue);
  // Small stars are dim; every star is near white with a slight tint.
  Color.Normalize();
  Color *= PointSize * 0.5;
  PointSize = Round_To_Int(PointSize);
  if (PointSize < 1.0) {
    PointSize = 1.0;
  }
  const double x = Random_Range(-HalfWidth, HalfWidth);
  const double y = Random_Range(-HalfHeight, HalfHeight);
  Position.Set(x, y, Camera3D.Eye.z - STAR_DEPTH);
  AxisDistance = std::sqrt(x * x + y * y);
  Count++;
}

CStar::~CStar()
{
  Count--;
  QL_ASSERT(Count >= 0);
}

// No matrix push and pop around the point: nothing here changes the matrix, and
// with them every star became a draw of its own, which made the star field the
// slowest part of a picture. The pixels are the same.
void CStar::Draw_3D()
{
  glColor4d(Color.x, Color.y, Color.z, Alpha);
  const bool large = PointSize >= 2.0;
  if (large) {
    glPointSize(2.5f);
    glEnable(GL_POINT_SMOOTH);
  } else {
    glPointSize(static_cast<float>(PointSize));
  }
  glBegin(GL_POINTS);
  glVertex3d(Position.x, Position.y, Position.z);
  glEnd();
  if (large) {
    glDisable(GL_POINT_SMOOTH);
  }
}

bool CStar::Is_Dead()
{
  // Outside the circle around the view at the star's own depth.
  return (Camera3D.Eye.z - Position.z) * 0.0000125 * HalfDiagonal < AxisDistance;
}
