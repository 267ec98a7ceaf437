#ifndef STAR_H
#define STAR_H

#include "smartobject.h"
#include "vector3.h"

// One point of the background star field, on a plane at depth STAR_DEPTH.
class CStar : public CSmartObject {
public:
  CStar();
  ~CStar() override;

  void Draw_3D() override;
  bool Is_Dead() override;

  static void Prepare();
  static void Create_All();
  static int Get_Count() { return Count; }

  CVector3 Color;
  double PointSize;
  double Alpha;
  double AxisDistance;

  static int Count;
  static int TargetCount;
  static double HalfWidth;
  static double HalfHeight;
  static double HalfDiagonal;
};

const double STAR_DEPTH = 80000.0;

#endif
