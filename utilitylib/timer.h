#ifndef TIMER_H
#define TIMER_H

#include <cstdint>

// The frame timer: one process-wide instance, started and advanced once per picture.
class CTimer {
public:
  static void Init();
  static void Update();
  static double Get_Frame_Time() { return FrameTime; }
  static double Get_Sim_Frame_Time() { return SimFrameTime; }

private:
  static int64_t Frequency;
  static int64_t StartCount;
  static int64_t PreviousCount;
  static double FrameTime;
  static double TimeScale;
  static double SimFrameTime;
};

#define FRAME_SIM_TIME_S (CTimer::Get_Sim_Frame_Time())

#endif
