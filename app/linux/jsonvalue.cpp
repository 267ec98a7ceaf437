/*
 * Turns JSON text into a tree of SJson values by recursive descent, and quotes strings for the way
 * back. Parse_Json runs a CParser whose methods share one position in the text: each consumes its
 * piece and leaves the position just behind it, and a false result passes straight up through the
 * callers. Lookups by name on the finished tree fall back to one shared null value.
 */
#include "jsonvalue.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Nesting deeper than this is no compositor's answer.
const int MAX_DEPTH = 64;

class CParser {
public:
  explicit CParser(const std::string& text) : Text(text) {}

  // After the value only white space may follow, so "{} x" fails although its object is complete.
  bool Parse(SJson* value) { return Value(value, 0) && (Skip(), Pos == Text.size()); }

private:
  // Only a reference: the text has to outlive the parser.
  const std::string& Text;
  size_t Pos = 0;

  void Skip()
  {
    while (Pos < Text.size() &&
           (Text[Pos] == ' ' || Text[Pos] == '\t' || Text[Pos] == '\n' || Text[Pos] == '\r')) {
      Pos++;
    }
  }

  bool Literal(const char* word)
  {
    const std::string expected(word);
    if (Text.compare(Pos, expected.size(), expected) != 0) {
      return false;
    }
    Pos += expected.size();
    return true;
  }

  // Writes a code point as one to four bytes, six bits in each continuation byte. For example,
  // 0x20AC takes the three-byte branch and becomes E2 82 AC.
  static void Append_Utf8(unsigned long code, std::string* out)
  {
    if (code < 0x80) {
      out->push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out->push_back(static_cast<char>(0xC0 | (code >> 6)));
      out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out->push_back(static_cast<char>(0xE0 | (code >> 12)));
      out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out->push_back(static_cast<char>(0xF0 | (code >> 18)));
      out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }

  bool Hex4(unsigned long* code)
  {
    if (Pos + 4 > Text.size()) {
      return false;
    }
    const std::string digits = Text.substr(Pos, 4);
    char* end = nullptr;
    *code = std::strtoul(digits.c_str(), &end, 16);
    Pos += 4;
    // strtoul stops at the first character that is no hex digit, so "12g4" ends early and is
    // refused.
    return end == digits.c_str() + 4;
  }

  bool String(std::string* out)
  {
    Pos++;  // the opening quote
    while (Pos < Text.size()) {
      const char c = Text[Pos++];
      if (c == '"') {
        return true;
      }
      if (c != '\\') {
        out->push_back(c);
        continue;
      }
      if (Pos >= Text.size()) {
        return false;
      }
      const char escape = Text[Pos++];
      switch (escape) {
        case '"':
          out->push_back('"');
          break;
        case '\\':
          out->push_back('\\');
          break;
        case '/':
          out->push_back('/');
          break;
        case 'b':
          out->push_back('\b');
          break;
        case 'f':
          out->push_back('\f');
          break;
        case 'n':
          out->push_back('\n');
          break;
        case 'r':
          out->push_back('\r');
          break;
        case 't':
          out->push_back('\t');
          break;
        case 'u': {
          unsigned long code = 0;
          if (!Hex4(&code)) {
            return false;
          }
          // Code points above 0xFFFF come as two escapes, a high surrogate and then a low one, and
          // have to be joined before they are encoded.
          if (code >= 0xD800 && code < 0xDC00 && Text.compare(Pos, 2, "\\u") == 0) {
            Pos += 2;
            unsigned long low = 0;
            if (!Hex4(&low) || low < 0xDC00 || low > 0xDFFF) {
              return false;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          Append_Utf8(code, out);
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }

  bool Value(SJson* value, int depth)
  {
    Skip();
    // The depth limit bounds the recursion, so deeply nested input fails instead of using up the
    // stack.
    if (Pos >= Text.size() || depth > MAX_DEPTH) {
      return false;
    }
    const char c = Text[Pos];
    if (c == '{') {
      value->Type = SJson::OBJECT;
      Pos++;
      Skip();
      if (Pos < Text.size() && Text[Pos] == '}') {
        Pos++;
        return true;
      }
      for (;;) {
        Skip();
        std::string name;
        // Checked again after each comma, so a comma right before the closing brace is a fault.
        if (Pos >= Text.size() || Text[Pos] != '"' || !String(&name)) {
          return false;
        }
        Skip();
        if (Pos >= Text.size() || Text[Pos] != ':') {
          return false;
        }
        Pos++;
        if (!Value(&value->Members[name], depth + 1)) {
          return false;
        }
        Skip();
        if (Pos < Text.size() && Text[Pos] == ',') {
          Pos++;
          continue;
        }
        if (Pos < Text.size() && Text[Pos] == '}') {
          Pos++;
          return true;
        }
        return false;
      }
    }
    if (c == '[') {
      value->Type = SJson::ARRAY;
      Pos++;
      Skip();
      if (Pos < Text.size() && Text[Pos] == ']') {
        Pos++;
        return true;
      }
      for (;;) {
        // The item is added first and parsed in place. The pointer to it stays good because nested
        // calls grow only the item's own lists.
        value->Items.emplace_back();
        if (!Value(&value->Items.back(), depth + 1)) {
          return false;
        }
        Skip();
        if (Pos < Text.size() && Text[Pos] == ',') {
          Pos++;
          continue;
        }
        if (Pos < Text.size() && Text[Pos] == ']') {
          Pos++;
          return true;
        }
        return false;
      }
    }
    if (c == '"') {
      value->Type = SJson::STRING;
      return String(&value->String);
    }
    if (Literal("true") || Literal("false")) {
      value->Type = SJson::BOOL;
      // Both words end in 'e', so the letter before it decides: 'u' in "true", 's' in "false".
      value->Bool = Text[Pos - 1] == 'e' && Text[Pos - 2] == 'u';
      return true;
    }
    if (Literal("null")) {
      value->Type = SJson::NUL;
      return true;
    }
    // Whatever is left must be a number. strtod reports where it stopped; no progress means there
    // was none, which also catches a stray ']' after a comma.
    const char* start = Text.c_str() + Pos;
    char* end = nullptr;
    value->Number = std::strtod(start, &end);
    if (end == start) {
      return false;
    }
    value->Type = SJson::NUMBER;
    Pos += static_cast<size_t>(end - start);
    return true;
  }
};

// Lives as long as the program, so references to it stay valid after a failed lookup.
const SJson NULL_JSON;

}  // namespace

const SJson& SJson::operator[](const char* name) const
{
  // Values other than objects have no members, so chained lookups such as v["a"]["b"] end in null
  // when "a" is missing.
  const auto found = Members.find(name);
  return found != Members.end() ? found->second : NULL_JSON;
}

bool Parse_Json(const std::string& text, SJson* value)
{
  *value = SJson();
  // On failure the value may hold the part parsed so far, so the result has to be checked before
  // it is used.
  return CParser(text).Parse(value);
}

std::string Json_Quote(const std::string& text)
{
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted.push_back('\\');
      quoted.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof(escape), "\\u%04x", static_cast<unsigned char>(c));
      quoted += escape;
    } else {
      quoted.push_back(c);
    }
  }
  return quoted + "\"";
}
