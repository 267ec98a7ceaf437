/*
 * Copies a text into a settings field and terminates it; memmove lets source and field overlap.
 */
#include "registry.h"

#include <cstring>

#include "qlassert.h"

void Copy_Registry_Text(char* field, const char* text)
{
  QL_ASSERT(field != NULL);
  QL_ASSERT(text != NULL);
  const size_t length = strnlen(text, MAX_REGISTRY_TEXT - 1);
  std::memmove(field, text, length);
  field[length] = '\0';
}
