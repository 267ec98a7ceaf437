#ifndef SUN_H
#define SUN_H

#include "billboard3d.h"
#include "smartobject.h"
#include "vector3.h"
#include "vector4.h"

// A glowing sun: the shared flare texture on a camera-facing billboard.
class CSun : public CSmartObject {
public:
  CSun();
  ~CSun() override;

  void Draw_3D() override;
  void Update() override;
  bool Is_Dead() override;

  static void Prepare();
  // Deletes the flare texture of Prepare; the context may outlive the render.
  static void Release_Texture();
  static void Create_All();
  static void Random_Color();
  static int Get_Count() { return Count; }

  CBillboard3D* PBillboard;
  CVector3 Color;
  double Size;

  static int Count;
  static int TargetCount;
  static CVector4 SceneColor;
  static int TextureId;

private:
  void Create_Billboard();
  static void Create_Flare_Texture();
};

#endif
