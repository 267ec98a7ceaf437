#ifndef SCENECODESETTINGS_H
#define SCENECODESETTINGS_H

#include "scenecode.h"

// The code of a scene drawn from seed at hour with the settings as they are now.
SSceneCode Scene_Code_From_Settings(unsigned int seed, int hour);

// While it lives, the scene settings read as the code's (nothing is written to
// the registry) and the local hour is the code's; the generator is seeded with
// the code's seed. Afterwards the settings, the hour and the generator's place
// in its sequence are as before, so a drawn code leaves the program's own
// sequence of scenes as it was.
class CSceneCodeScope {
public:
  explicit CSceneCodeScope(const SSceneCode& code);
  ~CSceneCodeScope();
  CSceneCodeScope(const CSceneCodeScope&) = delete;
  CSceneCodeScope& operator=(const CSceneCodeScope&) = delete;

private:
  SSceneCode Saved;
  float SavedFactors[4];
  int SavedSunScheme;
  int SavedNebulaScheme;
  unsigned int SavedState;
  int SavedHour;
};

#endif
