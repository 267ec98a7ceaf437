// A scene code as a user types or pastes it: a code that reads encodes to a
// text that reads to the same fields.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scenecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string text(reinterpret_cast<const char*>(data), size);
  const SSceneCodeResult result = Decode_Scene_Code(text);
  if (result.Error != SCENE_CODE_OK) {
    return 0;
  }
  const SSceneCodeResult again = Decode_Scene_Code(Encode_Scene_Code(result.Code));
  if (again.Error != SCENE_CODE_OK || !(again.Code == result.Code)) {
    std::abort();
  }
  return 0;
}
