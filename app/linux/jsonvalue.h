#ifndef JSONVALUE_H
#define JSONVALUE_H

#include <map>
#include <string>
#include <vector>

// A JSON document as compositors answer: objects, arrays, strings, numbers,
// true, false and null. Parsing stops at the first fault and reports false.
struct SJson {
  enum EType { NUL, BOOL, NUMBER, STRING, ARRAY, OBJECT } Type = NUL;
  bool Bool = false;
  double Number = 0;
  std::string String;
  std::vector<SJson> Items;
  std::map<std::string, SJson> Members;

  // The member name of an object, or a null value.
  const SJson& operator[](const char* name) const;
  int Int() const { return Type == NUMBER ? static_cast<int>(Number) : 0; }
};

bool Parse_Json(const std::string& text, SJson* value);

// text as a JSON string literal with its quotes.
std::string Json_Quote(const std::string& text);

#endif
