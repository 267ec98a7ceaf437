/*
 * Makes the background clouds, each an alpha texture on a billboard placed far down the z axis.
 * Prepare has to run before Create_All, since it settles the shared colour and the texture
 * resolution used while nebulae are built. Create_All then constructs the missing nebulae in
 * sequence while their texels are computed on several threads, and uploads the results at the end.
 * From then on Update hands position, colour and fade to the billboard, and Is_Dead drops nebulae
 * by position or coverage.
 */
#include "nebula.h"

#include <vector>

#include "camera3d.h"
#include "composition.h"
#include "glinclude.h"
#include "localhour.h"
#include "portablemath.h"
#include "proceduraltexture.h"
#include "qlassert.h"
#include "qlmath.h"
#include "resolution.h"
#include "settings.h"

int CNebula::Count = 0;
int CNebula::TargetCount = 0;
CVector4 CNebula::SceneColor(0.0, 0.0, 0.0, 0.0);

namespace {

// Clouds whose coverage lies outside these percentages leave the scene.
const double MIN_COVERAGE = 10.0;
const double MAX_COVERAGE = 70.0;

// Colours brighter than this sum (in 0..255 units) never get dark lanes.
const double MAX_DARK_PATCH_COLOR_SUM = 250.0;

}  // namespace

void CNebula::Prepare()
{
  const int scheme = NebulaColorEnum.Get_Value();
  if (scheme == COLOR_SCHEME_CHOSEN) {
    SceneColor = Color_From_Reference(CustomNebulaColor.Get_Value(), 255.0, 255.0);
  } else if (scheme == COLOR_SCHEME_RANDOM) {
    Random_Color(SceneColor);
  }
  // Any other scheme keeps the previous scene's colour.

  // The largest power of two within the texture limit, the field's limit and
  // the screen width.
  int resolution = 1;
  // With a screen 800 wide and higher limits, a reaches 512 and stops at 1024, giving 512; a limit
  // below 2 leaves 1.
  for (int a = 2; a <= MaxTextureSize && a <= CProceduralTexture::MAX_RESOLUTION; a *= 2) {
    if (Get_Screen_Width() < a) {
      break;
    }
    resolution = a;
  }
  CProceduralTexture::Set_Resolution(resolution);
}

void CNebula::Create_All()
{
  TargetCount = Nebula_Target_Count(FactorNumNebulae.Get_Value());
  // Every nebula takes its draws in turn, the fields' draws set aside; each
  // field is computed as soon as its nebula is made, several at once, and
  // they are uploaded in the same order.
  std::vector<STextureJob> jobs(Count < TargetCount ? TargetCount - Count : 0);
  std::vector<CNebula*> created;
  CTextureJobRunner runner(jobs);
  for (size_t i = 0; i < jobs.size(); ++i) {
    created.push_back(new CNebula(&jobs[i]));
    // The constructor has filled in job i by now; releasing it any earlier would let a helper
    // thread read a half-planned job.
    runner.Planned(i + 1);
  }
  runner.Finish();
  // The OpenGL calls stay on this thread, as a context is current on one thread only. Until this
  // loop sets Coverage it is 0, which Is_Dead takes as too sparse.
  for (size_t i = 0; i < jobs.size(); ++i) {
    created[i]->Coverage = jobs[i].Coverage;
    created[i]->Upload_Texture(jobs[i].Texels.data(), jobs[i].Size);
  }
}

void CNebula::Random_Color(CVector4& color)
{
  const int hour = Get_Local_Hour();
  const double k = (hour >= 7 && hour <= 17) ? 0.75 : 0.5;
  int cap = static_cast<int>(k * 255);
  Clamp_Int(cap, 0, 255);
  const int sum_limit = 3 * cap;
  int red = 0;
  int green = 0;
  int blue = 0;
  // Draws again until the sum fits: by day cap is 191 and sums from 230 to 487 pass, at night it
  // is 127 and 153 to 323 pass.
  for (;;) {
    red = Random_Draw() % cap;
    green = Random_Draw() % cap;
    blue = Random_Draw() % cap;
    const int sum = red + green + blue;
    if (0.4 * sum_limit <= sum && sum <= 0.85 * sum_limit) {
      break;
    }
  }
  color.Set(red, green, blue, 255.0);
}

// The tangent of half the vertical angle times the depth is half the view's height; the aspect
// ratio turns that into half the width. At 90 degrees, depth 100000 and ratio 1.5 the result is
// 150000.
double CNebula::Size_At_Depth(double depth)
{
  const double tangent = Tangent(Degrees_To_Radians(Camera3D.FovY * 0.5));
  if (Camera3D.AspectRatio < 1.0) {
    return tangent * depth;
  }
  return Camera3D.AspectRatio * tangent * depth;
}

CNebula::CNebula() : CNebula(NULL) {}

CNebula::CNebula(STextureJob* job)
    : PBillboard(NULL),
      Brightness(0.0),
      Size(0.0),
      Color(0.0, 0.0, 0.0, 0.0),
      TextureId(-1),
      CloudFraction(0.0),
      Smoothness(0.0),
      Coverage(0.0)
{
  // The order of these draws, with the texture's between smoothness and depth, fixes what a given
  // random sequence produces.
  CloudFraction = Random_Range(0.3, 0.5);
  Smoothness = Random_Range(0.4, 0.75);
  Create_Texture(job);
  const double depth = Random_Range(100000.0, 150000.0);
  Size = Size_At_Depth(depth);
  Position.Set(0.0, 0.0, Camera3D.Eye.z - depth);
  Create_Billboard();
  Brightness = 1.0;
  Count++;
}

CNebula::~CNebula()
{
  if (TextureId != -1) {
    const GLuint name = static_cast<GLuint>(TextureId);
    glDeleteTextures(1, &name);
  }
  Count--;
  QL_ASSERT(Count >= 0);
}

void CNebula::Create_Texture(STextureJob* job)
{
  GLuint name = 0;
  glGenTextures(1, &name);
  TextureId = static_cast<int>(name);

  if (NebulaColorEnum.Get_Value() == COLOR_SCHEME_MIXTURE) {
    Random_Color(Color);
  } else {
    Color = SceneColor;
  }
  // Bright nebulae never get dark lanes.
  const bool dark_patches =
      DarkPatchesInNebulae.Get_Value() && Color.x + Color.y + Color.z <= MAX_DARK_PATCH_COLOR_SUM;
  if (job != NULL) {
    CProceduralTexture::Plan(*job, CloudFraction, Smoothness, dark_patches);
    return;
  }
  const int n = CProceduralTexture::Get_Resolution();
  std::vector<unsigned char> buffer(static_cast<size_t>(n) * n);
  Coverage =
      CProceduralTexture::Generate(buffer.data(), n, n, CloudFraction, Smoothness, dark_patches);
  Upload_Texture(buffer.data(), n);
}

void CNebula::Upload_Texture(const unsigned char* texels, int n)
{
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(TextureId));
  // Only level 0 is uploaded, and the default minifying filter needs mipmaps, without which the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Rows of one byte per texel are not padded, which matters below 4 texels.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, n, n, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void CNebula::Create_Billboard()
{
  QL_ASSERT(TextureId >= 0);
  PBillboard = new CBillboard3D();
  QL_ASSERT(PBillboard != NULL);
  PBillboard->Set_Name("Nebula");
  PBillboard->Set_Size(Size);
  PBillboard->Set_Texture_Id(TextureId);
}

void CNebula::Update()
{
  QL_ASSERT(PBillboard != NULL);
  PBillboard->Position = Position;
  const double distance = Camera3D.Eye.z - Position.z;
  double fade = 1.0;
  // Fades out as the eye closes in: 1 at 25000, 0.5 at 12500 and 0 at the eye, without a jump at
  // the threshold.
  if (distance < 25000.0) {
    fade = distance * 0.00004;
  }
  const double to_unit = 0.00392156862745098;  // 1 / 255
  PBillboard->Set_Color(
      CVector4(Color.x * to_unit, Color.y * to_unit, Color.z * to_unit, fade * Brightness));
}

void CNebula::Draw_3D()
{
  QL_ASSERT(PBillboard != NULL);
  PBillboard->Render();
}

bool CNebula::Is_Dead()
{
  // Coverage of exactly 10 or 70 percent still stays. The billboard is marked dead here because
  // the destructor leaves it alone.
  if (Position.z > Camera3D.Eye.z || Coverage < MIN_COVERAGE || Coverage > MAX_COVERAGE) {
    QL_ASSERT(PBillboard != NULL);
    PBillboard->Set_Dead();
    return true;
  }
  return false;
}
