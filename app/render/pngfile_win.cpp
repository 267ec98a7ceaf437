/*
 * Writes and reads pictures through the Windows Imaging Component, converting between its top-down
 * rows and the picture's bottom-up ones. Writing encodes the picture into memory, splices the
 * thumbnail and text chunks into those bytes, and hands the result to Write_Whole_File. Reading
 * from a path first walks the chunks of a file with PNG's signature, then lets a decoder open it.
 * The functions taking UTF-8 paths widen them and call the wide versions or helpers. COM must be
 * initialised on the thread while a factory or anything made from it is alive, so each user opens
 * a CComScope first and releases its objects before that scope ends.
 */
#include <windows.h>
#include <wincodec.h>
#include <wincodecsdk.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framedriver.h"
#include "pngfile.h"
#include "qlassert.h"
#include "wholefile.h"
#include "widetext.h"

// The CRC of PNG chunks is zlib's CRC-32, which the system provides here.
extern "C" DWORD NTAPI RtlComputeCrc32(DWORD initial, const BYTE* data, INT length);

namespace {

// The longest side accepted. Decode passes it on for every format, so it limits a BMP as well as a
// PNG.
const UINT MAX_SIDE = 16384;

// {568d8936-c0a9-4923-905d-df2b38238fbc}: the tEXt chunk's metadata format.
const GUID METADATA_FORMAT_TEXT = {
    0x568d8936, 0xc0a9, 0x4923, {0x90, 0x5d, 0xdf, 0x2b, 0x38, 0x23, 0x8f, 0xbc}};

// Clears the pointer after releasing it and ignores null, so cleanup code can release every
// pointer in turn, however far the calls before it got.
template <class T>
void Release(T*& object)
{
  if (object != NULL) {
    object->Release();
    object = NULL;
  }
}

// COM for the calling thread for as long as the object lives.
class CComScope {
public:
  // A thread that already has COM in the same mode gets S_FALSE, which counts as success and needs
  // its own CoUninitialize. A thread in the other mode gets a failure code; COM stays usable there
  // and must not be uninitialised here.
  CComScope() : Result(CoInitializeEx(NULL, COINIT_APARTMENTTHREADED)) {}
  ~CComScope()
  {
    if (SUCCEEDED(Result)) {
      CoUninitialize();
    }
  }
  // A copy would call CoUninitialize a second time for one initialisation.
  CComScope(const CComScope&) = delete;
  CComScope& operator=(const CComScope&) = delete;

private:
  HRESULT Result;
};

// Returns null on failure. COM must be initialised on the calling thread, and the caller releases
// the factory.
IWICImagingFactory* Create_Factory()
{
  IWICImagingFactory* factory = NULL;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, NULL, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory, reinterpret_cast<void**>(&factory)))) {
    return NULL;
  }
  return factory;
}

// PNG stores its numbers with the highest byte first: 9 becomes 00 00 00 09.
void Put_Be32(std::vector<unsigned char>& out, DWORD value)
{
  out.push_back(static_cast<unsigned char>(value >> 24));
  out.push_back(static_cast<unsigned char>((value >> 16) & 0xFFu));
  out.push_back(static_cast<unsigned char>((value >> 8) & 0xFFu));
  out.push_back(static_cast<unsigned char>(value & 0xFFu));
}

// The encoder has no way to add text under every Windows version (Wine's has
// none), so the tEXt chunks go in front of the IEND chunk that ends its output.
bool Insert_Text_Chunks(std::vector<unsigned char>& png, const std::vector<SPngText>& texts)
{
  // The length 0 and the type of the closing chunk. Its four CRC bytes follow, so the chunk takes
  // the last 12 bytes of the file, and the first 8 of these are compared.
  static const unsigned char IEND[8] = {0, 0, 0, 0, 'I', 'E', 'N', 'D'};
  if (png.size() < 12 + 8 || std::memcmp(&png[png.size() - 12], IEND, sizeof(IEND)) != 0) {
    return false;
  }
  // The chunks are collected apart and inserted at the end, so a refused key leaves png unchanged.
  std::vector<unsigned char> chunks;
  for (const SPngText& text : texts) {
    // PNG allows a keyword of 1 to 79 bytes.
    if (text.Key.empty() || text.Key.size() > 79) {
      return false;
    }
    // The body starts with the type because the CRC covers type and data, while the length field
    // counts the data alone. Key "Title" with value "abc" gives 4 + 5 + 1 + 3 = 13 bytes under the
    // CRC and a length of 9.
    std::vector<unsigned char> body = {'t', 'E', 'X', 't'};
    body.insert(body.end(), text.Key.begin(), text.Key.end());
    body.push_back(0);
    body.insert(body.end(), text.Value.begin(), text.Value.end());
    Put_Be32(chunks, static_cast<DWORD>(body.size() - 4));
    chunks.insert(chunks.end(), body.begin(), body.end());
    Put_Be32(chunks, RtlComputeCrc32(0, &body[0], static_cast<INT>(body.size())));
  }
  png.insert(png.end() - 12, chunks.begin(), chunks.end());
  return true;
}

// Encodes rows into a stream in memory and copies the stream into png. After the first failure the
// remaining steps are skipped, and the releases at the end run either way.
bool Encode(IWICImagingFactory* factory, int width, int height, const unsigned char* rows,
            std::vector<unsigned char>* png)
{
  IStream* stream = NULL;
  IWICBitmapEncoder* encoder = NULL;
  IWICBitmapFrameEncode* frame = NULL;
  IPropertyBag2* options = NULL;
  // TRUE lets the stream own its memory block and free it with the last release.
  bool good = SUCCEEDED(CreateStreamOnHGlobal(NULL, TRUE, &stream)) &&
              SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, NULL, &encoder)) &&
              SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
              SUCCEEDED(encoder->CreateNewFrame(&frame, &options)) &&
              SUCCEEDED(frame->Initialize(options)) &&
              SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)));
  // SetPixelFormat replaces the format with the nearest one the encoder supports and still
  // succeeds, so the answer has to be compared: rows of another layout would be misread.
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  good = good && SUCCEEDED(frame->SetPixelFormat(&format)) &&
         IsEqualGUID(format, GUID_WICPixelFormat24bppBGR);
  const UINT stride = static_cast<UINT>(Row_Stride(width));
  // The rows are stored bottom-up; the encoder takes them top-down.
  for (int y = height - 1; good && y >= 0; y--) {
    BYTE* row = const_cast<BYTE*>(rows + static_cast<size_t>(stride) * static_cast<size_t>(y));
    good = SUCCEEDED(frame->WritePixels(1, stride, stride, row));
  }
  // The frame has to be committed before the encoder; the stream holds a complete PNG after both.
  good = good && SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
  STATSTG stat;
  ZeroMemory(&stat, sizeof(stat));
  const LARGE_INTEGER start = {};
  // Writing leaves the stream's position at the end, so it is moved back to the start before
  // reading. The upper bound keeps the size within the 32-bit count that Read takes.
  good = good && SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME)) && stat.cbSize.QuadPart > 0 &&
         stat.cbSize.QuadPart < 0x7FFFFFFF && SUCCEEDED(stream->Seek(start, STREAM_SEEK_SET, NULL));
  if (good) {
    png->resize(static_cast<size_t>(stat.cbSize.QuadPart));
    ULONG read = 0;
    good = SUCCEEDED(stream->Read(&(*png)[0], static_cast<ULONG>(png->size()), &read)) &&
           read == png->size();
  }
  Release(options);
  Release(frame);
  Release(encoder);
  Release(stream);
  return good;
}

// Copies the string, since the caller clears the variant afterwards. A value of any other type
// becomes an empty string.
std::string Narrow(const PROPVARIANT& value)
{
  if (value.vt == VT_LPSTR && value.pszVal != NULL) {
    return value.pszVal;
  }
  return std::string();
}

// Text is optional: where the metadata cannot be read, texts stays empty or short and the picture
// still counts as decoded.
void Read_Texts(IWICBitmapFrameDecode* frame, std::vector<SPngText>* texts)
{
  texts->clear();
  IWICMetadataBlockReader* blocks = NULL;
  if (FAILED(frame->QueryInterface(__uuidof(IWICMetadataBlockReader),
                                   reinterpret_cast<void**>(&blocks)))) {
    return;
  }
  // Starts at 0 so that a failed GetCount means no blocks.
  UINT count = 0;
  blocks->GetCount(&count);
  for (UINT i = 0; i < count; i++) {
    IWICMetadataReader* reader = NULL;
    GUID format = GUID_NULL;
    if (SUCCEEDED(blocks->GetReaderByIndex(i, &reader)) &&
        SUCCEEDED(reader->GetMetadataFormat(&format)) &&
        IsEqualGUID(format, METADATA_FORMAT_TEXT)) {
      UINT values = 0;
      reader->GetCount(&values);
      for (UINT k = 0; k < values; k++) {
        PROPVARIANT schema;
        PROPVARIANT id;
        PROPVARIANT value;
        // Initialised before the call so that PropVariantClear is valid even when GetValueByIndex
        // fails and fills nothing in.
        PropVariantInit(&schema);
        PropVariantInit(&id);
        PropVariantInit(&value);
        if (SUCCEEDED(reader->GetValueByIndex(k, &schema, &id, &value))) {
          // In a tEXt block the id is the keyword and the value is its text.
          texts->push_back({Narrow(id), Narrow(value)});
        }
        PropVariantClear(&schema);
        PropVariantClear(&id);
        PropVariantClear(&value);
      }
    }
    Release(reader);
  }
  Release(blocks);
}

// The first frame of decoder as 24-bit rows; false unless it is at most
// max_side on each side.
bool Decode_Frame(IWICBitmapDecoder* decoder, UINT max_side, SPicture* picture,
                  std::vector<SPngText>* texts)
{
  IWICBitmapFrameDecode* frame = NULL;
  IWICBitmapSource* converted = NULL;
  UINT width = 0;
  UINT height = 0;
  // The size is checked before the conversion and before any row is allocated. The conversion
  // brings whatever pixel format the frame has to 24 bits, blue first.
  bool good = SUCCEEDED(decoder->GetFrame(0, &frame)) &&
              SUCCEEDED(frame->GetSize(&width, &height)) && width > 0 && height > 0 &&
              width <= max_side && height <= max_side &&
              SUCCEEDED(WICConvertBitmapSource(GUID_WICPixelFormat24bppBGR, frame, &converted));
  if (good) {
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    const size_t stride = static_cast<size_t>(Row_Stride(w));
    // The rows keep their memory: a caller that reads many pictures into one
    // value faults in no fresh pages for each.
    picture->Scenes.clear();
    // The picture is not replaced as a whole, so each field left from an earlier use has to be set
    // again here.
    picture->Style = PICTURE_SINGLE;
    picture->Width = w;
    picture->Height = h;
    picture->Rows.assign(stride * static_cast<size_t>(h), 0);
    for (int y = 0; good && y < h; y++) {
      const WICRect line = {0, y, w, 1};
      good = SUCCEEDED(
          converted->CopyPixels(&line, static_cast<UINT>(stride), static_cast<UINT>(stride),
                                &picture->Rows[stride * static_cast<size_t>(h - 1 - y)]));
    }
    Read_Texts(frame, texts);
  }
  Release(converted);
  Release(frame);
  return good;
}

// Takes any format the system has a decoder for; callers that want PNG alone check that first.
bool Decode(IWICImagingFactory* factory, const wchar_t* path, SPicture* picture,
            std::vector<SPngText>* texts)
{
  IWICBitmapDecoder* decoder = NULL;
  const bool good = SUCCEEDED(factory->CreateDecoderFromFilename(
                        path, NULL, GENERIC_READ, WICDecodeMetadataCacheOnLoad, &decoder)) &&
                    Decode_Frame(decoder, MAX_SIDE, picture, texts);
  Release(decoder);
  return good;
}

// The encoder's output gets the thumbnail's chunk in front of its first IDAT.
bool Insert_Thumbnail_Chunk(std::vector<unsigned char>& png,
                            const std::vector<unsigned char>& chunk)
{
  // Starts after the 8-byte signature.
  size_t at = 8;
  // 12 is a chunk's length, type and CRC without data. Testing the size first keeps the
  // subtraction from wrapping, and the bound on at keeps the eight header bytes read below inside
  // the buffer.
  while (png.size() >= 12 && at <= png.size() - 12) {
    const size_t length = (static_cast<size_t>(png[at]) << 24) |
                          (static_cast<size_t>(png[at + 1]) << 16) |
                          (static_cast<size_t>(png[at + 2]) << 8) | png[at + 3];
    if (std::memcmp(&png[at + 4], "IDAT", 4) == 0) {
      png.insert(png.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
      return true;
    }
    // A length running past the end stops the walk before at is moved by it.
    if (length > png.size() - at - 12)
      return false;
    // From the signature at 8, an IHDR with 13 data bytes leads to 8 + 12 + 13 = 33, where the
    // next chunk starts.
    at += 12 + length;
  }
  return false;
}

// Returns an empty string for invalid UTF-8 and for an empty path alike; the callers take either
// as failure.
std::wstring Widen(const char* utf8)
{
  // With -1 the count includes the terminating zero: "a" gives 2, and the resize below drops the
  // terminator to leave a length of 1.
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, NULL, 0);
  if (length <= 0) {
    return std::wstring();
  }
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, &wide[0], length);
  wide.resize(static_cast<size_t>(length - 1));
  return wide;
}

// A PNG file must pass Check_Png_Chunks before the decoder sees it; any other
// format goes to the decoder as it is.
bool Check_If_Png(const wchar_t* path, bool* is_png, uint32_t* width, uint32_t* height)
{
  // When the file cannot be opened, is_png is left unset, so callers initialise it.
  FILE* file = _wfopen(path, L"rb");
  if (file == NULL) {
    return false;
  }
  unsigned char signature[8] = {};
  *is_png = std::fread(signature, 1, sizeof(signature), file) == sizeof(signature) &&
            std::memcmp(signature, "\x89PNG\r\n\x1a\n", 8) == 0;
  // A file of another format gives true with width and height untouched; a caller that needs a
  // PNG's size has to test is_png too.
  const bool good = !*is_png || Check_Png_Chunks(file, width, height);
  std::fclose(file);
  return good;
}

}  // namespace

bool Read_Png_Size(const wchar_t* path, int* width, int* height)
{
  bool is_png = false;
  uint32_t w = 0;
  uint32_t h = 0;
  // width and height are written only when the result is true.
  if (!Check_If_Png(path, &is_png, &w, &h) || !is_png || w == 0 || h == 0 || w > MAX_SIDE ||
      h > MAX_SIDE) {
    return false;
  }
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

bool Write_Png_File(const wchar_t* path, int width, int height, const unsigned char* rows,
                    const std::vector<SPngText>& texts)
{
  QL_ASSERT(path != NULL);
  QL_ASSERT(width > 0 && height > 0);
  QL_ASSERT(rows != NULL);
  std::vector<unsigned char> png;
  {
    // COM is needed for encoding alone, so the scope ends before the file is written.
    CComScope com;
    IWICImagingFactory* factory = Create_Factory();
    if (factory == NULL) {
      return false;
    }
    bool encoded = Encode(factory, width, height, rows, &png);
    // The thumbnail from the same rows, through the same encoder.
    int thumb_width = 0;
    int thumb_height = 0;
    if (encoded && Png_Thumbnail_Size(width, height, &thumb_width, &thumb_height)) {
      const std::vector<unsigned char> thumb_rows =
          Png_Thumbnail_Rows(width, height, rows, thumb_width, thumb_height);
      std::vector<unsigned char> thumbnail;
      // The thumbnail's chunk goes before the first IDAT, since a reader ignores one found after
      // it. A thumbnail that cannot be encoded or inserted fails the whole write.
      encoded = Encode(factory, thumb_width, thumb_height, thumb_rows.data(), &thumbnail) &&
                Insert_Thumbnail_Chunk(png, Png_Thumbnail_Chunk(thumbnail));
    }
    // Released ahead of the test below, so its early return leaves nothing behind.
    Release(factory);
    if (!encoded || !Insert_Text_Chunks(png, texts)) {
      return false;
    }
  }
  // A UTF-16 unit needs at most three bytes in UTF-8, so four for each plus the terminator is
  // enough for any path.
  std::vector<char> utf8(wcslen(path) * 4 + 1);
  return Utf8_From_Wide(path, &utf8[0], static_cast<int>(utf8.size())) &&
         Write_Whole_File(&utf8[0], &png[0], png.size());
}

bool Read_Picture_File(const wchar_t* path, SPicture* picture, std::vector<SPngText>* texts)
{
  QL_ASSERT(path != NULL);
  QL_ASSERT(picture != NULL && texts != NULL);
  bool is_png = false;
  uint32_t width = 0;
  uint32_t height = 0;
  // Refuses a PNG with unsound chunks or a file that cannot be opened; other formats pass on to
  // the decoder.
  if (!Check_If_Png(path, &is_png, &width, &height)) {
    return false;
  }
  // Declared before the factory is created, so COM outlives it on every return.
  CComScope com;
  IWICImagingFactory* factory = Create_Factory();
  if (factory == NULL) {
    return false;
  }
  const bool good = Decode(factory, path, picture, texts);
  Release(factory);
  return good;
}

bool Decode_Png_Thumbnail(const std::vector<unsigned char>& png, int width, int height,
                          SPicture* picture)
{
  QL_ASSERT(picture != NULL);
  if (png.empty() || png.size() > MAX_PNG_THUMBNAIL_BYTES) {
    return false;
  }
  CComScope com;
  IWICImagingFactory* factory = Create_Factory();
  if (factory == NULL) {
    return false;
  }
  IWICStream* stream = NULL;
  IWICBitmapDecoder* decoder = NULL;
  GUID container = GUID_NULL;
  SPicture thumb;
  std::vector<SPngText> texts;
  // InitializeFromMemory does not copy the bytes, so png must live until the stream is released.
  // The container is checked because the decoder is chosen by content and could be one for another
  // format.
  const bool good =
      SUCCEEDED(factory->CreateStream(&stream)) &&
      SUCCEEDED(stream->InitializeFromMemory(const_cast<BYTE*>(png.data()),
                                             static_cast<DWORD>(png.size()))) &&
      SUCCEEDED(factory->CreateDecoderFromStream(stream, NULL, WICDecodeMetadataCacheOnDemand,
                                                 &decoder)) &&
      SUCCEEDED(decoder->GetContainerFormat(&container)) &&
      IsEqualGUID(container, GUID_ContainerFormatPng) &&
      Decode_Frame(decoder, static_cast<UINT>(std::max(width, height)), &thumb, &texts) &&
      thumb.Width == width && thumb.Height == height;
  // The decoder reads from the stream, so it is released first, and the factory that made both
  // goes last.
  Release(decoder);
  Release(stream);
  Release(factory);
  if (good) {
    *picture = std::move(thumb);
  }
  return good;
}

bool Read_Png_For_Thumbnail(const wchar_t* path, int box_width, int box_height, double max_pixels,
                            SPicture* picture, std::vector<SPngText>* texts, bool* from_thumbnail)
{
  QL_ASSERT(path != NULL);
  QL_ASSERT(picture != NULL && texts != NULL);
  SPngOutline outline;
  FILE* file = _wfopen(path, L"rb");
  const bool walked = file != NULL && Read_Png_Outline(file, &outline);
  // The file is closed before the fallback opens the same path again to decode the whole picture.
  if (file != NULL) {
    std::fclose(file);
  }
  return Picture_For_Thumbnail(walked, outline, box_width, box_height, max_pixels, picture, texts,
                               from_thumbnail,
                               [&] { return Read_Picture_File(path, picture, texts); });
}

bool Read_Png_For_Thumbnail(const char* path, int box_width, int box_height, double max_pixels,
                            SPicture* picture, std::vector<SPngText>* texts, bool* from_thumbnail)
{
  QL_ASSERT(path != NULL);
  const std::wstring wide = Widen(path);
  // The wide string selects the overload above, so this is no recursion.
  return !wide.empty() && Read_Png_For_Thumbnail(wide.c_str(), box_width, box_height, max_pixels,
                                                 picture, texts, from_thumbnail);
}

bool Write_Png_File(const char* path, int width, int height, const unsigned char* rows,
                    const std::vector<SPngText>& texts)
{
  QL_ASSERT(path != NULL);
  const std::wstring wide = Widen(path);
  return !wide.empty() && Write_Png_File(wide.c_str(), width, height, rows, texts);
}

bool Read_Png_File(const char* path, SPicture* picture, std::vector<SPngText>* texts)
{
  QL_ASSERT(path != NULL);
  const std::wstring wide = Widen(path);
  int width = 0;
  int height = 0;
  // Only PNG: the Windows decoder would also take other formats.
  IWICImagingFactory* factory = NULL;
  // Read_Png_Size requires PNG's signature, sound chunks and sides within MAX_SIDE before any
  // decoder is created.
  bool good = !wide.empty() && Read_Png_Size(wide.c_str(), &width, &height);
  if (good) {
    // The factory is declared outside this block but released inside it, while COM is still
    // initialised.
    CComScope com;
    factory = Create_Factory();
    IWICBitmapDecoder* decoder = NULL;
    GUID container = GUID_NULL;
    good = factory != NULL &&
           SUCCEEDED(factory->CreateDecoderFromFilename(
               wide.c_str(), NULL, GENERIC_READ, WICDecodeMetadataCacheOnDemand, &decoder)) &&
           SUCCEEDED(decoder->GetContainerFormat(&container)) &&
           IsEqualGUID(container, GUID_ContainerFormatPng);
    // This decoder served to learn the container format; it lets go of the file before Decode
    // opens it with a decoder of its own.
    Release(decoder);
    good = good && Decode(factory, wide.c_str(), picture, texts);
    Release(factory);
  }
  return good;
}
