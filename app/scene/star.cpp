#include "star.h"

#include <cmath>
#include <vector>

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

namespace {

struct SQueuedPoint {
  CVector3 Position;
  CVector3 Color;
  double Alpha;
};

// Points of the current drawing pass, small and large, waiting for the last star.
std::vector<SQueuedPoint> QueuedSmall;
std::vector<SQueuedPoint> QueuedLarge;

void Draw_Points(const std::vector<SQueuedPoint>& points)
{
  glBegin(GL_POINTS);
  for (const SQueuedPoint& p : points) {
    glColor4d(p.Color.x, p.Color.y, p.Color.z, p.Alpha);
    glVertex3d(p.Position.x, p.Position.y, p.Position.z);
  }
  glEnd();
}

}  // namespace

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
  // A pass that did not reach every star leaves nothing behind for the next scene.
  QueuedSmall.clear();
  QueuedLarge.clear();
  Count--;
  QL_ASSERT(Count >= 0);
}

// Each star queues its point, and the last star of the pass draws them all in
// two batches, small and large. Drawn one by one, every change of point size and
// smoothing flushed the renderer, which made the star field the slowest part
// of a picture. The stars lie next to each other in the list and blend
// additively (destination factor one), so the pixels are the same.
void CStar::Draw_3D()
{
  const SQueuedPoint point = {Position, Color, Alpha};
  (PointSize >= 2.0 ? QueuedLarge : QueuedSmall).push_back(point);
  if (static_cast<int>(QueuedSmall.size() + QueuedLarge.size()) < Count) {
    return;
  }
  glPointSize(1.0f);
  Draw_Points(QueuedSmall);
  // Large stars are round anti-aliased dots of 2.5 pixels.
  glPointSize(2.5f);
  glEnable(GL_POINT_SMOOTH);
  Draw_Points(QueuedLarge);
  glDisable(GL_POINT_SMOOTH);
  QueuedSmall.clear();
  QueuedLarge.clear();
}

bool CStar::Is_Dead()
{
  // Outside the circle around the view at the star's own depth.
  return (Camera3D.Eye.z - Position.z) * 0.0000125 * HalfDiagonal < AxisDistance;
}
