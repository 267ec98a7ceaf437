/*
 * Renders one frame and reads it back as a picture. Render_Frame makes the surface current, passes
 * on the sizes, draws in the style Scene_Style picks, copies the pixels and releases the surface.
 * The default style goes through Init_Scene, Update_Scene and Draw_Scene, which work on the shared
 * cameras and the object manager and need a current context.
 */
#include "framedriver.h"

#include "camera2d.h"
#include "camera3d.h"
#include "deepdraw.h"
#include "deepfield.h"
#include "framesurface.h"
#include "glinclude.h"
#include "localhour.h"
#include "nebula.h"
#include "qlassert.h"
#include "qlmath.h"
#include "resolution.h"
#include "smartobject.h"
#include "smartobjectmgr.h"
#include "star.h"
#include "sun.h"
#include "telescopedraw.h"
#include "timer.h"

int Row_Stride(int width)
{
  QL_ASSERT(width > 0);
  // Integer division drops the remainder after adding 3: width 5 has 15 bytes and gets 16, width 4
  // has 12 and keeps 12.
  return (width * 3 + 3) / 4 * 4;
}

// Takes the viewport and the aspect ratio from the stored window size, so Set_Window_Size has to
// come first.
void Set_View()
{
  glViewport(0, 0, Get_Window_Width(), Get_Window_Height());
  Camera3D.Set_Aspect_Ratio(Get_Aspect_Ratio());
}

void Init_Scene()
{
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glEnable(GL_CULL_FACE);

  CSun::Prepare();
  CStar::Prepare();
  CNebula::Prepare();

  // Additive: overlapping clouds, suns and stars add up.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  // Fragments of alpha 0 are discarded.
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.0f);
}

void Update_Scene()
{
  Camera3D.Look_Forward();
  QL_ASSERT(FRAME_SIM_TIME_S > -EPSILON);
  CSun::Create_All();
  CStar::Create_All();
  CNebula::Create_All();
  CSmartObjectMgr::Update_All();
}

void Draw_Scene()
{
  glClear(GL_COLOR_BUFFER_BIT);
  Camera3D.Apply();
  glDisable(GL_DEPTH_TEST);
  CSmartObjectMgr::Draw_3D_All();
  Draw_Overlay();
}

void Draw_Overlay()
{
  Camera2D.Apply();
  glColor3d(1.0, 1.0, 1.0);
  CSmartObjectMgr::Draw_2D_All();
  // Leaves opaque white as the current colour, whatever the 2D objects set.
  glColor4d(1.0, 1.0, 1.0, 1.0);
}

namespace {

// A render, also one that ends early (memory ran out), leaves no scene object
// or texture behind in the context.
class CSceneGuard {
public:
  CSceneGuard() = default;
  ~CSceneGuard()
  {
    CSmartObjectMgr::Delete_All();
    CSun::Release_Texture();
    QL_ASSERT(CSmartObject::Get_Count() == 0);
  }
  CSceneGuard(const CSceneGuard&) = delete;
  CSceneGuard& operator=(const CSceneGuard&) = delete;
};

}  // namespace

SPicture Render_Frame(CFrameSurface& surface, int width, int height)
{
  QL_ASSERT(width > 0);
  QL_ASSERT(height > 0);
  SPicture picture;
  picture.Width = width;
  picture.Height = height;
  // Read before anything of the scene draws; reading takes no draw.
  const SSceneOrigin origin = {Get_Random_State(), Get_Local_Hour()};
  picture.Scenes.push_back({{0, 0, width, height}, origin});
  surface.Make_Current(width, height);
  {
    // The guard's block closes before Release, so the texture is deleted while its context is
    // still current.
    CSceneGuard scene;

    GLint max_texture_size = 0;
    // The limit belongs to the context, so it can be asked for only after Make_Current.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size);
    MaxTextureSize = max_texture_size;

    CTimer::Init();
    Set_Window_Size(width, height);
    surface.Read_Screen_Size();
    Camera3D.Set_Default_Fov();
    Set_View();
    const int style = Scene_Style();
    if (style == SCENE_STYLE_DEEP_FIELD) {
      Draw_Deep_Field(width, height);
    } else if (style == SCENE_STYLE_TELESCOPE) {
      Draw_Telescope(width, height);
    } else {
      Init_Scene();
      CTimer::Update();
      Update_Scene();
      Draw_Scene();
    }

    // Zeroed: the read-back skips the fill bytes at the row ends.
    picture.Rows.resize(static_cast<size_t>(Row_Stride(width)) * static_cast<size_t>(height));
    // Alignment 4 makes OpenGL's row length equal Row_Stride. With 1, rows of width 5 would be
    // packed at 15 bytes instead of 16 and the picture would shear.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_BGR_EXT, GL_UNSIGNED_BYTE, picture.Rows.data());
  }
  surface.Release();
  return picture;
}
