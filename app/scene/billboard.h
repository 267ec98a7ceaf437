#ifndef BILLBOARD_H
#define BILLBOARD_H

#include "smartobject.h"
#include "vector4.h"

// What every billboard has. The texture belongs to the owner; the billboard only
// draws with it. The owner marks the billboard dead when it goes itself.
class CBillboard : public CSmartObject {
public:
  CBillboard();
  ~CBillboard() override;

  bool Is_Dead() override { return Dead; }

  void Set_Size(double size);
  double Get_Size() const { return Size; }
  void Set_Texture_Id(int id);
  int Get_Texture_Id() const { return TextureId; }
  void Set_Color(const CVector4& color);
  const CVector4& Get_Color() const { return Color; }
  void Set_Dead() { Dead = true; }

  static int Get_Count() { return Count; }

protected:
  CVector4 Color;
  double Size;
  int TextureId;
  bool Dead;

private:
  static int Count;
};

#endif
