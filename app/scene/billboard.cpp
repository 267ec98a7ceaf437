/*
 * Keeps the colour, size and texture number of a billboard and counts the live objects.
 */
#include "billboard.h"

#include "qlassert.h"

int CBillboard::Count = 0;

// Size 0 and texture -1 are values the setters refuse, so they mark a billboard not yet set up.
CBillboard::CBillboard() : Color(1.0, 1.0, 1.0, 1.0), Size(0.0), TextureId(-1), Dead(false)
{
  Count++;
}

CBillboard::~CBillboard()
{
  Count--;
  QL_ASSERT(Count >= 0);
}

void CBillboard::Set_Size(double size)
{
  QL_ASSERT(size > 0);
  Size = size;
}

void CBillboard::Set_Texture_Id(int id)
{
  QL_ASSERT(id >= 0);
  TextureId = id;
}

void CBillboard::Set_Color(const CVector4& color)
{
  Color.Set(color.x, color.y, color.z, color.w);
}
