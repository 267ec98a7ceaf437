/*
 * Builds registry values byte by byte and prints them in a short form for failed assertions. The
 * builders do not check that type and data fit each other, so a test can also make malformed
 * values.
 */
#include "rawregistry.h"

#include <cstring>
#include <ostream>

void PrintTo(const SRawValue& value, std::ostream* out)
{
  *out << "type " << value.Type << ", " << value.Data.size() << " bytes:";
  const size_t shown = value.Data.size() < 24 ? value.Data.size() : 24;
  for (size_t i = 0; i < shown; ++i) {
    *out << ' ' << static_cast<int>(value.Data[i]);
  }
  if (shown < value.Data.size()) {
    *out << " ...";
  }
}

SRawValue Dword(uint32_t number)
{
  SRawValue value;
  value.Type = RAW_DWORD;
  for (int i = 0; i < 4; ++i) {
    // The lowest byte goes first whatever the host's byte order: 0x01020304 becomes 4, 3, 2, 1.
    value.Data.push_back(static_cast<unsigned char>(number >> (8 * i)));
  }
  return value;
}

SRawValue Sz(const std::string& text)
{
  SRawValue value = Sz_Without_Terminator(text);
  value.Data.push_back(0);
  return value;
}

SRawValue Sz_Without_Terminator(const std::string& text)
{
  SRawValue value;
  value.Type = RAW_SZ;
  value.Data.assign(text.begin(), text.end());
  return value;
}

SRawValue Raw(uint32_t type, const std::vector<unsigned char>& data)
{
  SRawValue value;
  value.Type = type;
  value.Data = data;
  return value;
}

uint32_t Float_Bits(float number)
{
  uint32_t bits;
  std::memcpy(&bits, &number, sizeof(bits));
  return bits;
}
