/*
 * Reads a PNG's size, texts and embedded thumbnail by walking its chunks, without decoding the
 * pixels. A source over memory or a file hands bytes to Walk_Chunks, which checks the structure
 * and passes chunks to a visitor; Outline_Of is the visitor that gathers texts and thumbnail.
 * Picture_For_Thumbnail then decides from that outline whether the small copy will do or the whole
 * picture must be decoded. For writing, Png_Thumbnail_Size, Png_Thumbnail_Rows and
 * Png_Thumbnail_Chunk are used in that order, with the encoding of the rows to a PNG between the
 * last two.
 */
#include "pngfile.h"

#include <cstddef>
#include <cstring>

#include "framedriver.h"
#include "picturescale.h"
#include "wholefile.h"

namespace {

const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Letter case has a meaning in PNG: the small first letter lets readers ignore the chunk, the
// small second marks it private, and the capital last one tells editors that do not know it to
// drop it when they change the picture.
const unsigned char THUMBNAIL_KIND[4] = {'s', 'k', 'T', 'N'};
// Widths and heights are compared with this before they are cast from uint32_t to int.
const uint32_t MAX_SIDE = 16384;

// The casts come before the shifts, since a byte of 0x80 or more moved up by 24 would not fit a
// signed int.
uint32_t Be32(const unsigned char* bytes)
{
  return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
         (static_cast<uint32_t>(bytes[2]) << 8) | static_cast<uint32_t>(bytes[3]);
}

void Put_Be32(std::vector<unsigned char>& out, uint32_t value)
{
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<unsigned char>((value >> shift) & 0xFFu));
}

// Compressed and international texts count here for the length limit, although their contents are
// not read.
bool Is_Text_Chunk(const unsigned char* kind)
{
  return std::memcmp(kind, "tEXt", 4) == 0 || std::memcmp(kind, "zTXt", 4) == 0 ||
         std::memcmp(kind, "iTXt", 4) == 0;
}

// PNG's CRC-32 (that of zlib) over a chunk's type and data.
struct SCrcTable {
  uint32_t Entries[256];
  SCrcTable()
  {
    // An entry is the remainder of one byte value, worked out bit by bit, so that Chunk_Crc can
    // take a whole byte per step.
    for (uint32_t n = 0; n < 256; n++) {
      uint32_t c = n;
      for (int k = 0; k < 8; k++)
        c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      Entries[n] = c;
    }
  }
};

uint32_t Chunk_Crc(const unsigned char* bytes, size_t size)
{
  // Made once, also when several readers come at the same time.
  static const SCrcTable table;
  // The register starts with all bits set and is inverted at the end, as PNG requires. The four
  // bytes "IEND" alone give 0xAE426082.
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; i++)
    crc = table.Entries[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Bytes of a PNG at a place, from memory or from an open file.
class CPngSource {
public:
  virtual ~CPngSource() = default;
  virtual uint64_t Size() const = 0;
  // False unless all size bytes from at are there.
  virtual bool Read(uint64_t at, void* out, size_t size) = 0;
};

class CMemorySource : public CPngSource {
public:
  // Keeps the pointer without copying, so the buffer must outlive the source.
  CMemorySource(const unsigned char* data, size_t size) : Data(data), Bytes(size) {}
  uint64_t Size() const override { return Bytes; }
  bool Read(uint64_t at, void* out, size_t size) override
  {
    // Written as a subtraction because at + size could wrap round and pass.
    if (at > Bytes || size > Bytes - at)
      return false;
    std::memcpy(out, Data + at, size);
    return true;
  }

private:
  const unsigned char* Data;
  size_t Bytes;
};

class CFileSource : public CPngSource {
public:
  // Finds the size by seeking to the end and back. The file stays the caller's to close, and its
  // position moves with each successful seek.
  explicit CFileSource(FILE* file) : File(file), Bytes(0), Good(false)
  {
    if (std::fseek(file, 0, SEEK_END) == 0) {
      const long size = std::ftell(file);
      Good = size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
      Bytes = Good ? static_cast<uint64_t>(size) : 0;
    }
  }
  bool Opened() const { return Good; }
  uint64_t Size() const override { return Bytes; }
  bool Read(uint64_t at, void* out, size_t size) override
  {
    // Positions go through long, which has 32 bits on Windows, so a larger one is refused before
    // the cast could turn it negative.
    return at <= Bytes && size <= Bytes - at && at <= 0x7FFFFFFFu &&
           std::fseek(File, static_cast<long>(at), SEEK_SET) == 0 &&
           std::fread(out, 1, size, File) == size;
  }

private:
  FILE* File;
  uint64_t Bytes;
  bool Good;
};

// One chunk met on the walk: its type and where its data lies.
struct SChunk {
  unsigned char Kind[4];
  // Position of the data itself; the type lies 4 bytes before it and the length 8.
  uint64_t At;
  uint32_t Length;
};

// Walks the chunks by their length fields: true when the source starts with
// PNG's signature and a 13-byte IHDR, every chunk lies inside it, no text
// chunk is longer than MAX_PNG_TEXT_BYTES and IEND ends it. visit sees every
// chunk after IHDR but IEND, and may refuse the file.
template <class FVisit>
bool Walk_Chunks(CPngSource& source, uint32_t* width, uint32_t* height, FVisit visit)
{
  // Signature, then length and type, then IHDR's data: 29 bytes in all, with the width at 16 and
  // the height at 20.
  unsigned char head[8 + 8 + 13];
  if (!source.Read(0, head, sizeof(head)) || std::memcmp(head, SIGNATURE, 8) != 0 ||
      Be32(head + 8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0) {
    return false;
  }
  *width = Be32(head + 16);
  *height = Be32(head + 20);
  const uint64_t size = source.Size();
  // After IHDR's data and CRC.
  uint64_t at = 8 + 8 + 13 + 4;
  for (;;) {
    unsigned char header[8];
    // Length, type and CRC take 12 bytes even in an empty chunk. Having that many left also keeps
    // size - at - 12 below from wrapping.
    if (size < at + 12 || !source.Read(at, header, 8))
      return false;
    SChunk chunk;
    std::memcpy(chunk.Kind, header + 4, 4);
    chunk.Length = Be32(header);
    chunk.At = at + 8;
    if (chunk.Length > size - at - 12 ||
        (Is_Text_Chunk(chunk.Kind) && chunk.Length > MAX_PNG_TEXT_BYTES))
      return false;
    // The walk ends here, so bytes behind IEND are not looked at. Chunk CRCs are not compared
    // during the walk.
    if (std::memcmp(chunk.Kind, "IEND", 4) == 0)
      return true;
    if (!visit(chunk))
      return false;
    // Moves on by at least 12 bytes each time, so the loop ends on a source of any size.
    at += 12 + static_cast<uint64_t>(chunk.Length);
  }
}

// keyword NUL text; a chunk without the NUL or with an empty keyword is no text.
void Add_Text(const char* chunk, uint32_t length, std::vector<SPngText>* texts)
{
  if (length == 0)
    return;
  const void* nul = std::memchr(chunk, '\0', length);
  // For "Seed", NUL, "7" the length is 6 and the keyword 4, which leaves 1 character of text. The
  // text may be empty, the keyword may not.
  if (nul != NULL && nul != chunk) {
    const size_t key_length = static_cast<size_t>(static_cast<const char*>(nul) - chunk);
    texts->push_back({std::string(chunk, key_length),
                      std::string(chunk + key_length + 1, length - key_length - 1)});
  }
}

// A thumbnail chunk's data is a PNG of the size the picture's gives, 8-bit
// RGB, not interlaced, whose own chunks lie inside it and end in IEND.
bool Sound_Thumbnail(const std::vector<unsigned char>& png, uint32_t width, uint32_t height)
{
  int thumb_width = 0;
  int thumb_height = 0;
  // The limit is tested before the casts to int. A picture that already fits the thumbnail box
  // fails here too, as Png_Thumbnail_Size gives it no thumbnail.
  if (width > MAX_SIDE || height > MAX_SIDE ||
      !Png_Thumbnail_Size(static_cast<int>(width), static_cast<int>(height), &thumb_width,
                          &thumb_height)) {
    return false;
  }
  CMemorySource source(png.data(), png.size());
  uint32_t w = 0;
  uint32_t h = 0;
  bool have_data = false;
  const bool walked = Walk_Chunks(source, &w, &h, [&](const SChunk& chunk) {
    have_data = have_data || std::memcmp(chunk.Kind, "IDAT", 4) == 0;
    return true;
  });
  // Depth 8, colour type 2 (RGB), compression, filter and interlace 0.
  static const unsigned char FORMAT[5] = {8, 2, 0, 0, 0};
  // walked must be tested first: it proves that the 29 bytes up to the end of IHDR's data exist,
  // and the five format bytes are at 24 to 28.
  return walked && have_data && w == static_cast<uint32_t>(thumb_width) &&
         h == static_cast<uint32_t>(thumb_height) && std::memcmp(&png[8 + 8 + 8], FORMAT, 5) == 0;
}

bool Outline_Of(CPngSource& source, SPngOutline* outline)
{
  *outline = SPngOutline();
  // Both flags depend on chunk order: a thumbnail counts while neither pixels nor an earlier
  // accepted candidate have been met.
  bool seen_data = false;
  bool seen_thumbnail = false;
  std::vector<unsigned char> bytes;
  const bool walked =
      Walk_Chunks(source, &outline->Width, &outline->Height, [&](const SChunk& chunk) {
        if (std::memcmp(chunk.Kind, "IDAT", 4) == 0) {
          seen_data = true;
        } else if (std::memcmp(chunk.Kind, "tEXt", 4) == 0) {
          bytes.resize(chunk.Length);
          // An empty chunk skips the read, as bytes.data() may then be null.
          if (chunk.Length > 0 && !source.Read(chunk.At, bytes.data(), chunk.Length))
            return false;
          Add_Text(reinterpret_cast<const char*>(bytes.data()), chunk.Length, &outline->Texts);
        } else if (std::memcmp(chunk.Kind, THUMBNAIL_KIND, 4) == 0 && !seen_data &&
                   !seen_thumbnail && chunk.Length <= MAX_PNG_THUMBNAIL_BYTES) {
          // Only the first, before the pixels: one after them may belong to other
          // pixels than these.
          seen_thumbnail = true;
          // Room for type, data and stored CRC, fetched in one read from 4 bytes before the data
          // because the CRC covers the type as well.
          bytes.resize(4 + static_cast<size_t>(chunk.Length) + 4);
          if (!source.Read(chunk.At - 4, bytes.data(), bytes.size()))
            return false;
          // A wrong CRC does not fail the file. It leaves the outline without a thumbnail, and
          // later ones are not tried because seen_thumbnail is already set.
          if (Chunk_Crc(bytes.data(), 4 + chunk.Length) == Be32(&bytes[4 + chunk.Length])) {
            outline->Thumbnail.assign(bytes.begin() + 4, bytes.begin() + 4 + chunk.Length);
          }
        }
        return true;
      });
  // Texts gathered before the fault are thrown away, so a refused file gives an empty outline.
  if (!walked) {
    *outline = SPngOutline();
    return false;
  }
  // Checked after the walk and judged apart from the file: a thumbnail that does not match is
  // dropped while the size and texts stay valid.
  if (!outline->Thumbnail.empty() &&
      !Sound_Thumbnail(outline->Thumbnail, outline->Width, outline->Height)) {
    outline->Thumbnail.clear();
  }
  return true;
}

}  // namespace

bool Check_Png_Chunks(FILE* file, uint32_t* width, uint32_t* height)
{
  CFileSource source(file);
  // The visitor accepts everything, so the result rests on the structure checks in Walk_Chunks
  // alone.
  return source.Opened() && Walk_Chunks(source, width, height, [](const SChunk&) { return true; });
}

bool Parse_Png_Texts(const unsigned char* data, size_t size, std::vector<SPngText>* texts,
                     uint32_t* width, uint32_t* height)
{
  texts->clear();
  CMemorySource source(data, size);
  // The visitor may point straight into data, since Walk_Chunks has already checked that the chunk
  // lies inside it.
  const bool walked = Walk_Chunks(source, width, height, [&](const SChunk& chunk) {
    if (std::memcmp(chunk.Kind, "tEXt", 4) == 0)
      Add_Text(reinterpret_cast<const char*>(data + chunk.At), chunk.Length, texts);
    return true;
  });
  if (!walked)
    texts->clear();
  return walked;
}

bool Parse_Png_Outline(const unsigned char* data, size_t size, SPngOutline* outline)
{
  CMemorySource source(data, size);
  return Outline_Of(source, outline);
}

bool Read_Png_Outline(FILE* file, SPngOutline* outline)
{
  CFileSource source(file);
  *outline = SPngOutline();
  return source.Opened() && Outline_Of(source, outline);
}

bool Png_Thumbnail_Size(int width, int height, int* thumb_width, int* thumb_height)
{
  // A thumbnail is made when at least one side is larger than the box; the outputs are not written
  // otherwise.
  if (width <= 0 || height <= 0 || (width <= PNG_THUMBNAIL_WIDTH && height <= PNG_THUMBNAIL_HEIGHT))
    return false;
  Fit_Picture_Size(width, height, PNG_THUMBNAIL_WIDTH, PNG_THUMBNAIL_HEIGHT, thumb_width,
                   thumb_height);
  return true;
}

std::vector<unsigned char> Png_Thumbnail_Rows(int width, int height, const unsigned char* rows,
                                              int thumb_width, int thumb_height)
{
  // The box is the thumbnail's own size, so nothing of it is left black.
  const std::vector<unsigned int> pixels =
      Scale_Rows_Down(width, height, rows, thumb_width, thumb_height);
  // Rows are padded to the stride, and the zero fill below leaves the padding bytes at 0.
  const size_t stride = static_cast<size_t>(Row_Stride(thumb_width));
  std::vector<unsigned char> out(stride * static_cast<size_t>(thumb_height), 0);
  for (int y = 0; y < thumb_height; y++) {
    // Pixels run top-down, rows bottom-up.
    unsigned char* row = &out[stride * static_cast<size_t>(thumb_height - 1 - y)];
    for (int x = 0; x < thumb_width; x++) {
      const unsigned int p = pixels[static_cast<size_t>(y) * thumb_width + x];
      // The scaled pixels hold blue in the lowest byte, so peeling from the bottom gives blue,
      // green, red.
      row[3 * x] = static_cast<unsigned char>(p & 0xFFu);
      row[3 * x + 1] = static_cast<unsigned char>((p >> 8) & 0xFFu);
      row[3 * x + 2] = static_cast<unsigned char>((p >> 16) & 0xFFu);
    }
  }
  return out;
}

std::vector<unsigned char> Png_Thumbnail_Chunk(const std::vector<unsigned char>& thumbnail_png)
{
  std::vector<unsigned char> chunk;
  // The length field counts the data alone, while the CRC below starts at the type, index 4. A
  // thumbnail of 1000 bytes gives length 1000, a CRC over 1004 bytes and a chunk of 1012.
  Put_Be32(chunk, static_cast<uint32_t>(thumbnail_png.size()));
  chunk.insert(chunk.end(), THUMBNAIL_KIND, THUMBNAIL_KIND + 4);
  chunk.insert(chunk.end(), thumbnail_png.begin(), thumbnail_png.end());
  Put_Be32(chunk, Chunk_Crc(&chunk[4], chunk.size() - 4));
  return chunk;
}

bool Decode_Outline_Thumbnail(const SPngOutline& outline, int box_width, int box_height,
                              SPicture* picture)
{
  int thumb_width = 0;
  int thumb_height = 0;
  // The thumbnail's size is not stored in the outline; it is worked out again from the picture's
  // size by the same rule as when it was made.
  if (outline.Thumbnail.empty() || box_width <= 0 || box_height <= 0 ||
      !Png_Thumbnail_Size(static_cast<int>(outline.Width), static_cast<int>(outline.Height),
                          &thumb_width, &thumb_height)) {
    return false;
  }
  int shown_width = 0;
  int shown_height = 0;
  // The size the picture would have in the caller's box: 4000x2000 in 200x200 is shown as 200x100,
  // and the thumbnail must be at least that large both ways.
  Fit_Picture_Size(static_cast<int>(outline.Width), static_cast<int>(outline.Height), box_width,
                   box_height, &shown_width, &shown_height);
  // Smaller than shown would be blurred: a large scale decodes the picture.
  return thumb_width >= shown_width && thumb_height >= shown_height &&
         Decode_Png_Thumbnail(outline.Thumbnail, thumb_width, thumb_height, picture);
}

bool Picture_For_Thumbnail(bool walked, const SPngOutline& outline, int box_width, int box_height,
                           double max_pixels, SPicture* picture, std::vector<SPngText>* texts,
                           bool* from_thumbnail, const std::function<bool()>& decode_whole)
{
  // Set before the checks so that each early return reports false; the pointer may be null.
  if (from_thumbnail != NULL) {
    *from_thumbnail = false;
  }
  // The header first: a small file may claim a huge picture.
  if (!walked || outline.Width == 0 || outline.Height == 0 || outline.Width > MAX_SIDE ||
      outline.Height > MAX_SIDE ||
      static_cast<double>(outline.Width) * outline.Height > max_pixels) {
    return false;
  }
  if (Decode_Outline_Thumbnail(outline, box_width, box_height, picture)) {
    *texts = outline.Texts;
    if (from_thumbnail != NULL) {
      *from_thumbnail = true;
    }
    return true;
  }
  // Here decode_whole has to fill picture, and its size must agree with the header that passed the
  // limits above. texts is not set on this path by this function.
  return decode_whole() && picture->Width == static_cast<int>(outline.Width) &&
         picture->Height == static_cast<int>(outline.Height);
}

bool Read_Png_Texts(const char* path, std::vector<SPngText>* texts, uint32_t* width,
                    uint32_t* height)
{
  std::string bytes;
  texts->clear();
  // Parsing runs only after a complete read, so width and height are not written when reading
  // fails.
  return Read_Bounded_File(path, MAX_PICTURE_FILE_BYTES, &bytes) == READ_DONE &&
         Parse_Png_Texts(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), texts,
                         width, height);
}

const std::string* Find_Png_Text(const std::vector<SPngText>& texts, const char* key)
{
  // The first match wins if a key occurs twice, and case matters. The result points into texts and
  // holds only while that vector is unchanged.
  for (const SPngText& text : texts) {
    if (text.Key == key) {
      return &text.Value;
    }
  }
  return NULL;
}
