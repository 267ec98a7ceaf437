/*
 * Draws a textured square turned towards the camera. Render reads the camera's axes from the
 * current modelview matrix, so the camera must be applied first and no other transform left on the
 * matrix.
 */
#include "billboard3d.h"

#include "glinclude.h"
#include "qlassert.h"

void CBillboard3D::Compute_Corners(const CVector3& position, double size, const CVector3& right,
                                   const CVector3& up, CVector3 corners[4])
{
  // Size is half the side: with axes of length 1, size 2 gives a square 4 wide.
  corners[0] = position + size * (-right - up);
  corners[1] = position + size * (right - up);
  corners[2] = position + size * (right + up);
  corners[3] = position + size * (up - right);
}

void CBillboard3D::Render()
{
  // Fully transparent: not even an invisible quad.
  if (Color.w == 0.0) {
    return;
  }
  float m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  // OpenGL stores the matrix by columns, so these elements are its first two rows: the camera's
  // right and up directions in scene coordinates.
  const CVector3 right(m[0], m[4], m[8]);
  const CVector3 up(m[1], m[5], m[9]);

  const double size = Size;
  QL_ASSERT(size > 0);
  CVector3 corners[4];
  Compute_Corners(Position, size, right, up, corners);
  float c[4][3];
  for (int i = 0; i < 4; i++) {
    corners[i].Get_Float_Array(c[i]);
  }

  glEnable(GL_TEXTURE_2D);
  QL_ASSERT(Get_Texture_Id() >= 0);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(TextureId));

  // Without the depth test, billboards cover one another in drawing order. The former state is
  // restored below.
  const bool depth_was_on = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
  if (depth_was_on) {
    glDisable(GL_DEPTH_TEST);
  }
  glColor4d(Color.x, Color.y, Color.z, Color.w);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3fv(c[0]);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3fv(c[1]);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3fv(c[2]);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3fv(c[3]);
  glEnd();
  if (depth_was_on) {
    glEnable(GL_DEPTH_TEST);
  }
  glDisable(GL_TEXTURE_2D);
}
