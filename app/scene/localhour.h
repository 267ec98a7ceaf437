#ifndef LOCALHOUR_H
#define LOCALHOUR_H

// The hour of the local time, 0 to 23. Tests fix it to check day and night
// behaviour; a hour of -1 goes back to the clock.
int Get_Local_Hour();
void Fix_Local_Hour(int hour);
// The fixed hour, -1 when the clock decides.
int Fixed_Local_Hour();

#endif
