#ifndef PROCEDURALTEXTURE_H
#define PROCEDURALTEXTURE_H

#include <cstddef>
#include <vector>

class CRandomSequence;

// Heights of a field, x major: At(x, y) is Values[x * Stride + y].
struct SField {
  float* Values;
  int Stride;
  float& At(int x, int y) const { return Values[static_cast<std::size_t>(x) * Stride + y]; }
};

// One texture's generation taken out of the scene's sequence: its settings,
// the sequence's state before its first draw and after its last, and, once
// run, its texels and coverage.
struct STextureJob {
  int Size;
  double CloudFraction;
  double Smoothness;
  bool DarkPatches;
  unsigned int FirstState;
  unsigned int LastState;
  std::vector<unsigned char> Texels;
  double Coverage;
};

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

  // Takes the draws of a Generate at the current resolution out of the scene's
  // sequence without computing it: the field's draws are skipped, the dark
  // patches' walks made without texels.
  static void Plan(STextureJob& job, double cloud_fraction, double smoothness, bool dark_patches);
  // Draws of a generation at side = resolution (a power of two) before its
  // dark patches.
  static unsigned long long Field_Draws(int side);

protected:
  // The steps of Generate, separate so that each can be checked on a field of
  // known values: on the static field with the scene's sequence.
  static void Build_Field(int width, int height, double smoothness, float& minimum, float& maximum);
  static double Quantise(unsigned char* data, int width, int height, double cloud_fraction,
                         float minimum, float maximum);
  static void Add_Dark_Patches(unsigned char* data, int width, int height);

  // The same steps on any field and sequence. Without data the dark patches
  // only take their draws.
  static void Build_Field(SField field, int width, int height, int resolution, double smoothness,
                          CRandomSequence& random, float& minimum, float& maximum);
  static double Quantise(SField field, unsigned char* data, int width, int height,
                         double cloud_fraction, float minimum, float maximum);
  static void Add_Dark_Patches(unsigned char* data, int width, int height, CRandomSequence& random);
  static void Run_Job(STextureJob& job, SField field);
  friend class CTextureJobRunner;
  static SField Static_Field();

  // One level of the field with squares of side s: the centre of every square
  // from its four corners.
  static void Square_Step(SField field, int width, int height, int s, double half,
                          CRandomSequence& random, float& minimum, float& maximum);
  // The same level's edge midpoints, s2 = s / 2 from their three or four
  // neighbours; the grid does not wrap.
  static void Diamond_Step(SField field, int width, int height, int s2, double half,
                           CRandomSequence& random, float& minimum, float& maximum);

  static int Resolution;
  // One block for the largest field, reused by every generation, so that a
  // generation allocates nothing.
  static float Array[MAX_RESOLUTION + 1][MAX_RESOLUTION + 1];
};

// Computes planned jobs, several at once on the threads of Parallel_For, each
// from the draws that Plan set aside, so the texels are those Generate would
// give in turn. The jobs are planned first (planning only skips draws, so it
// is quick) and computed together at Finish.
class CTextureJobRunner {
public:
  // jobs keeps its size while the runner lives.
  explicit CTextureJobRunner(std::vector<STextureJob>& jobs);
  CTextureJobRunner(const CTextureJobRunner&) = delete;
  CTextureJobRunner& operator=(const CTextureJobRunner&) = delete;

  // The jobs before index count are planned.
  void Planned(std::size_t count);
  // Computes every job; a failure of any thread (memory ran out) is thrown
  // here once every thread has ended.
  void Finish();

private:
  std::vector<STextureJob>& Jobs;
  std::size_t PlannedCount = 0;
};

#endif
