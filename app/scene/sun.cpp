/*
 * Scatters suns through the visible space and shows each one through a billboard that uses a
 * shared flare texture. Prepare has to run first, with a current OpenGL context and MaxTextureSize
 * set, because it makes the texture and the scene colour that new suns take. Create_All then fills
 * the scene up to a random count, Update passes position and fade on to the billboard, and Draw_3D
 * renders it. Is_Dead ends a sun once it lies behind the camera.
 */
#include "sun.h"

#include <vector>

#include "camera3d.h"
#include "composition.h"
#include "flaretexture.h"
#include "glinclude.h"
#include "qlassert.h"
#include "qlmath.h"
#include "resolution.h"
#include "settings.h"

int CSun::Count = 0;
int CSun::TargetCount = 0;
CVector4 CSun::SceneColor(0.0, 0.0, 0.0, 0.0);
int CSun::TextureId = -1;

void CSun::Create_Flare_Texture()
{
  GLuint name = 0;
  glGenTextures(1, &name);
  // Overwrites the previous id, so Release_Texture has to run before a second Prepare or the old
  // texture can no longer be deleted.
  TextureId = static_cast<int>(name);
  glBindTexture(GL_TEXTURE_2D, name);
  const int n = Flare_Texture_Size(MaxTextureSize);
  std::vector<unsigned char> texels(static_cast<size_t>(n) * n);
  Compute_Flare_Texels(texels.data(), n, ShowSunFlare.Get_Value());
  // The default minifying filter expects mipmaps; with only level 0 loaded the texture would be
  // incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Rows of the alpha texture are not padded; n may be odd when the limit is.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, n, n, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void CSun::Release_Texture()
{
  // -1 stands for no texture, which makes a repeated call harmless.
  if (TextureId != -1) {
    const GLuint name = static_cast<GLuint>(TextureId);
    glDeleteTextures(1, &name);
    TextureId = -1;
  }
}

void CSun::Prepare()
{
  Create_Flare_Texture();
  if (SunColorEnum.Get_Value() == COLOR_SCHEME_CHOSEN) {
    SceneColor = Color_From_Reference(CustomSunColor.Get_Value(), 1.0, 1.0);
  } else {
    Random_Color();
  }
}

void CSun::Random_Color()
{
  for (;;) {
    const double red = Random_Unit();
    const double green = Random_Unit();
    const double blue = Random_Unit();
    // With fewer than two non-zero components the brightening below never
    // reaches its goal: such a colour is drawn again.
    const int non_zero = (red > 0.0) + (green > 0.0) + (blue > 0.0);
    if (non_zero >= 2) {
      SceneColor.Set(red, green, blue, 1.0);
      break;
    }
  }
  // Scaling all three alike keeps the hue until a component reaches 1. For example 0.2, 0.3 and
  // 0.25 add up to 0.75 and need 70 rounds of 1.01 to reach 1.5.
  while (SceneColor.x + SceneColor.y + SceneColor.z < 1.5) {
    SceneColor.x *= 1.01;
    SceneColor.y *= 1.01;
    SceneColor.z *= 1.01;
    SceneColor.Clamp(0.0, 1.0);
  }
}

void CSun::Create_All()
{
  TargetCount = Sun_Target_Count(FactorNumSuns.Get_Value());
  if (TargetCount <= 0) {
    return;
  }
  const int n = Random_Int(TargetCount / 2, TargetCount);
  // The constructor raises Count, which ends the loop, and registers the sun with the manager, so
  // the pointer need not be kept.
  while (Count < n) {
    new CSun();
  }
}

CSun::CSun() : PBillboard(NULL), Color(0.0, 0.0, 0.0), Size(0.0)
{
  Size = Random_Range(1000.0, 10000.0) * SUN_SCALE;
  // In a mixture each sun redraws the shared SceneColor and then keeps its own copy in Color.
  if (SunColorEnum.Get_Value() == COLOR_SCHEME_MIXTURE) {
    Random_Color();
  }
  Color.Set(SceneColor.x, SceneColor.y, SceneColor.z);
  // Size and Color must be set by now, because the billboard is given both here.
  Create_Billboard();
  const double depth = Random_Range(1900.0, 60000.0);
  const double half_height = Visible_Half_Height(depth);
  const double half_width = Camera3D.AspectRatio * half_height;
  // Separate statements fix the order of the two random draws; as arguments of one call their
  // order would be unspecified.
  const double x = Random_Range(-half_width, half_width);
  const double y = Random_Range(-half_height, half_height);
  Position.Set(x, y, Camera3D.Eye.z - depth);
  Count++;
}

CSun::~CSun()
{
  Count--;
  QL_ASSERT(Count >= 0);
}

void CSun::Create_Billboard()
{
  QL_ASSERT(TextureId >= 0);
  PBillboard = new CBillboard3D();
  QL_ASSERT(PBillboard != NULL);
  PBillboard->Set_Name("Sun");
  PBillboard->Set_Size(Size);
  PBillboard->Set_Color(CVector4(Color.x, Color.y, Color.z, 1.0));
  PBillboard->Set_Texture_Id(TextureId);
}

void CSun::Update()
{
  QL_ASSERT(PBillboard != NULL);
  PBillboard->Position = Position;
  PBillboard->Set_Size(Size);
  const double distance = Camera3D.Eye.z - Position.z;
  double fade = 1.0;
  // Fades out linearly over the last 2000 units: 1000 gives 0.5. A sun created at depth 1900
  // already starts at 0.95.
  if (distance < 2000.0) {
    fade = distance * 0.0005;
  }
  PBillboard->Set_Color(CVector4(Color.x, Color.y, Color.z, fade));
}

void CSun::Draw_3D()
{
  QL_ASSERT(PBillboard != NULL);
  PBillboard->Render();
}

bool CSun::Is_Dead()
{
  if (Position.z > Camera3D.Eye.z) {
    QL_ASSERT(PBillboard != NULL);
    // The destructor does not touch the billboard, so it is told here that its sun is gone.
    PBillboard->Set_Dead();
    return true;
  }
  return false;
}
