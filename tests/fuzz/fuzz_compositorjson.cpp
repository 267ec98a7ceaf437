// What a compositor may answer, of any content: sway's outputs and command
// results, Hyprland's monitors and Plasma's screens. Every monitor taken lies
// within the layout's limits, so no sum of a place and a size can overflow.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "compositorjson.h"

namespace {

void Check(const std::vector<SMonitor>& monitors)
{
  for (const SMonitor& m : monitors) {
    if (m.Width < 1 || m.Width > MAX_MONITOR_SIDE || m.Height < 1 || m.Height > MAX_MONITOR_SIDE ||
        m.X < -MAX_LAYOUT_COORDINATE || m.X > MAX_LAYOUT_COORDINATE ||
        m.Y < -MAX_LAYOUT_COORDINATE || m.Y > MAX_LAYOUT_COORDINATE) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<SMonitor> monitors;
  Sway_Outputs_From_Json(text, &monitors);
  Check(monitors);
  monitors.clear();
  Hyprland_Monitors_From_Json(text, &monitors);
  Check(monitors);
  monitors.clear();
  Plasma_Screens_From_Json(text, &monitors);
  Check(monitors);
  std::string error;
  Sway_Command_Succeeded(text, &error);
  return 0;
}
