#ifndef RESOLUTION_H
#define RESOLUTION_H

// Sizes in pixels of the primary screen (its width: the nebulae are sized by
// it) and of the render target, 0 until the first render, and the texture size
// limit of the current render's context.

extern int MaxTextureSize;

void Set_Window_Size(int width, int height);
// The frame surface knows the screen it stands for and reports it here.
void Set_Screen_Size(int width, int height);

int Get_Screen_Width();
int Get_Window_Width();
int Get_Window_Height();
double Get_Aspect_Ratio();

#endif
