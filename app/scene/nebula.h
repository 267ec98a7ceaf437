#ifndef NEBULA_H
#define NEBULA_H

#include "billboard3d.h"
#include "smartobject.h"
#include "vector4.h"

struct STextureJob;

// A coloured gas cloud behind everything else: a fractal alpha texture of its
// own on a billboard that spans the whole view. A nebula whose cloud came out
// too sparse or too dense removes itself before the picture is drawn.
class CNebula : public CSmartObject {
public:
  CNebula();
  ~CNebula() override;

  void Draw_3D() override;
  void Update() override;
  bool Is_Dead() override;

  static void Prepare();
  static void Create_All();
  // A colour in 0..255 units: dimmer at night, never too dark or too bright.
  static void Random_Color(CVector4& color);
  // Half the width of the view at a depth in front of the eye (or half its
  // height on a portrait target), so that the cloud covers the picture.
  static double Size_At_Depth(double depth);
  static int Get_Count() { return Count; }

  CBillboard3D* PBillboard;
  double Brightness;
  double Size;
  CVector4 Color;
  int TextureId;
  double CloudFraction;
  double Smoothness;
  double Coverage;

  static int Count;
  static int TargetCount;
  static CVector4 SceneColor;

private:
  // With a job the texture's draws are taken and its computing left to the
  // job; without one the texture is computed and uploaded at once.
  explicit CNebula(STextureJob* job);
  void Create_Texture(STextureJob* job);
  void Upload_Texture(const unsigned char* texels, int n);
  void Create_Billboard();
};

#endif
