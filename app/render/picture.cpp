/*
 * Picks the origin that stands for the whole picture.
 */
#include "picture.h"

SSceneOrigin Primary_Origin(const SPicture& picture)
{
  if (picture.Scenes.empty())
    return {0, 0};
  return picture.Scenes[0].Origin;
}
