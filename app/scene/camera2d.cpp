/*
 * Loads a flat projection and clears the modelview matrix, so that no earlier camera transform
 * affects the overlay.
 */
#include "camera2d.h"

#include "glinclude.h"

CCamera2D Camera2D;

void CCamera2D::Apply()
{
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Bottom is 1 and top is 0, which makes y run downwards.
  gluOrtho2D(0.0, 1.0, 1.0, 0.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
}
