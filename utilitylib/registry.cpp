#include "registry.h"

#include <cstring>

#include "qlassert.h"

namespace {

// Bytes of the UTF-8 sequence starting at text (at most length), and the
// UTF-16 units it stands for; a malformed start counts as one byte and one unit.
size_t Sequence_Length(const unsigned char* text, size_t length, int* units)
{
  *units = 1;
  const unsigned char lead = text[0];
  size_t bytes = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    bytes = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    bytes = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    bytes = 4;
  }
  if (bytes > length)
    return 1;
  for (size_t i = 1; i < bytes; ++i) {
    if ((text[i] & 0xC0) != 0x80)
      return 1;
  }
  if (bytes == 4)
    *units = 2;
  return bytes;
}

}  // namespace

int Registry_Text_Units(const char* text, size_t length)
{
  QL_ASSERT(text != NULL || length == 0);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
  int units = 0;
  size_t at = 0;
  while (at < length) {
    int sequence_units = 0;
    at += Sequence_Length(bytes + at, length - at, &sequence_units);
    units += sequence_units;
  }
  return units;
}

void Copy_Registry_Text(char* field, const char* text)
{
  QL_ASSERT(field != NULL);
  QL_ASSERT(text != NULL);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
  const size_t length = strnlen(text, MAX_REGISTRY_TEXT_BYTES);
  size_t kept = 0;
  int units = 0;
  while (kept < length) {
    int sequence_units = 0;
    const size_t sequence = Sequence_Length(bytes + kept, length - kept, &sequence_units);
    if (units + sequence_units > MAX_REGISTRY_TEXT - 1 ||
        kept + sequence > static_cast<size_t>(MAX_REGISTRY_TEXT_BYTES - 1)) {
      break;
    }
    kept += sequence;
    units += sequence_units;
  }
  std::memmove(field, text, kept);
  field[kept] = '\0';
}
