#ifndef PROCEDURALTEXTURE_H
#define PROCEDURALTEXTURE_H

// Fractal cloud shapes for the nebulae: a diamond-square height field whose top
// part becomes an 8-bit alpha map, optionally with dark random-walk lanes.
class CProceduralTexture {
public:
  static const int MAX_RESOLUTION = 1024;

  static void Set_Resolution(int resolution);
  static int Get_Resolution();

  // Fills width x height bytes (x selects the row, y the column) and returns the
  // percentage of texels that are not fully transparent, counted before any dark
  // patch. Callers pass width = height = the current resolution.
  static double Generate(unsigned char* data, int width, int height, double cloud_fraction,
                         double smoothness, bool dark_patches);

protected:
  // The steps of Generate, separate so that each can be checked on a field of
  // known values.
  static void Build_Field(int width, int height, double smoothness, float& minimum, float& maximum);
  // One level of the field with squares of side s: the centre of every square
  // from its four corners.
  static void Square_Step(int width, int height, int s, double half, float& minimum,
                          float& maximum);
  // The same level's edge midpoints, s2 = s / 2 from their three or four
  // neighbours; the grid does not wrap.
  static void Diamond_Step(int width, int height, int s2, double half, float& minimum,
                           float& maximum);
  static double Quantise(unsigned char* data, int width, int height, double cloud_fraction,
                         float minimum, float maximum);
  static void Add_Dark_Patches(unsigned char* data, int width, int height);

  static int Resolution;
  // One block for the largest field, reused by every generation, so that a
  // generation allocates nothing.
  static float Array[MAX_RESOLUTION + 1][MAX_RESOLUTION + 1];
};

#endif
