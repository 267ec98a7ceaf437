/*
 * Turns the JSON answers of sway, Hyprland and Plasma into SMonitor lists, and quotes text for
 * JSON. Text first passes a depth check, then json-glib parses it inside a CJsonDocument, which
 * owns the tree; the nodes, arrays and objects handed around are borrowed and end with it. The
 * member readers accept a null object and answer with a failure or a default, so lookups can be
 * chained without a test at every step. The three functions that build lists give Each_Object a
 * lambda, which decides whether an unusable element is skipped or ends the walk.
 */
#include "compositorjson.h"

#include <json-glib/json-glib.h>

#include <cmath>
#include <functional>

namespace {

// Far deeper than any compositor answers; json-glib recurses per level.
const int MAX_DEPTH = 64;

// Counts open brackets outside strings in one pass; whether they match is left to the parser. With
// 64 levels open the text still passes, and the 65th makes this return true.
bool Nested_Too_Deep(const std::string& text)
{
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); i++) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        // Steps over the escaped character, so an escaped quote does not end the string and
        // brackets after it still count as text.
        i++;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > MAX_DEPTH) {
        return true;
      }
    } else if (c == ']' || c == '}') {
      depth--;
    }
  }
  return false;
}

// A parsed document; null when the text is not JSON.
class CJsonDocument {
public:
  explicit CJsonDocument(const std::string& text) : Parser(json_parser_new())
  {
    // The depth check has to stand first: the short circuit keeps the recursive parser away from
    // text that is too deep.
    if (Nested_Too_Deep(text) ||
        !json_parser_load_from_data(Parser, text.data(), static_cast<gssize>(text.size()),
                                    nullptr)) {
      Root = nullptr;
    } else {
      Root = json_parser_get_root(Parser);
    }
  }
  ~CJsonDocument() { g_object_unref(Parser); }
  // Two copies would both unref the one parser.
  CJsonDocument(const CJsonDocument&) = delete;
  CJsonDocument& operator=(const CJsonDocument&) = delete;

  JsonArray* Array() const
  {
    return Root != nullptr && JSON_NODE_HOLDS_ARRAY(Root) ? json_node_get_array(Root) : nullptr;
  }
  JsonNode* Node() const { return Root; }

private:
  JsonParser* Parser;
  JsonNode* Root;
};

// The caller keeps i below the array's length.
JsonObject* Object_At(JsonArray* array, guint i)
{
  JsonNode* node = json_array_get_element(array, i);
  return node != nullptr && JSON_NODE_HOLDS_OBJECT(node) ? json_node_get_object(node) : nullptr;
}

JsonObject* Member_Object(JsonObject* object, const char* name)
{
  JsonNode* node = object != nullptr ? json_object_get_member(object, name) : nullptr;
  return node != nullptr && JSON_NODE_HOLDS_OBJECT(node) ? json_node_get_object(node) : nullptr;
}

// A whole number in [low, high]; false for anything else (text, fractions,
// 1e40, NaN), before any conversion.
bool Int_Member(JsonObject* object, const char* name, int low, int high, int* value)
{
  JsonNode* node = object != nullptr ? json_object_get_member(object, name) : nullptr;
  if (node == nullptr || !JSON_NODE_HOLDS_VALUE(node)) {
    return false;
  }
  const GType type = json_node_get_value_type(node);
  // json-glib holds 1920 as an integer and 1920.0 as a double, so both types are taken. *value is
  // written only on success.
  if (type == G_TYPE_INT64) {
    const gint64 number = json_node_get_int(node);
    if (number < low || number > high) {
      return false;
    }
    *value = static_cast<int>(number);
    return true;
  }
  if (type == G_TYPE_DOUBLE) {
    const double number = json_node_get_double(node);
    // Casting a double that does not fit an int is undefined, hence the range test before the
    // cast. 1920.0 passes; 1920.5 differs from its floor, 1920, and is refused.
    if (!std::isfinite(number) || number < low || number > high || number != std::floor(number)) {
      return false;
    }
    *value = static_cast<int>(number);
    return true;
  }
  return false;
}

// otherwise stands in for a missing member, a null object and a value that is no boolean, such as
// 1.
bool Bool_Member(JsonObject* object, const char* name, bool otherwise)
{
  JsonNode* node = object != nullptr ? json_object_get_member(object, name) : nullptr;
  if (node == nullptr || !JSON_NODE_HOLDS_VALUE(node) ||
      json_node_get_value_type(node) != G_TYPE_BOOLEAN) {
    return otherwise;
  }
  return json_node_get_boolean(node) != FALSE;
}

std::string String_Member(JsonObject* object, const char* name)
{
  JsonNode* node = object != nullptr ? json_object_get_member(object, name) : nullptr;
  if (node == nullptr || !JSON_NODE_HOLDS_VALUE(node) ||
      json_node_get_value_type(node) != G_TYPE_STRING) {
    return std::string();
  }
  return json_node_get_string(node);
}

bool Place_Of(JsonObject* object, SMonitor* monitor)
{
  // X may already be written when y is refused, so callers drop the monitor on false.
  return Int_Member(object, "x", -MAX_LAYOUT_COORDINATE, MAX_LAYOUT_COORDINATE, &monitor->X) &&
         Int_Member(object, "y", -MAX_LAYOUT_COORDINATE, MAX_LAYOUT_COORDINATE, &monitor->Y);
}

bool Size_Of(JsonObject* object, SMonitor* monitor)
{
  return Int_Member(object, "width", 1, MAX_MONITOR_SIDE, &monitor->Width) &&
         Int_Member(object, "height", 1, MAX_MONITOR_SIDE, &monitor->Height);
}

void Add(const SMonitor& monitor, bool first, std::vector<SMonitor>* monitors)
{
  // The last monitor flagged first ends up in front: with A flagged, B not and C flagged, the list
  // grows from A to A B to C A B.
  if (first) {
    monitors->insert(monitors->begin(), monitor);
  } else {
    monitors->push_back(monitor);
  }
}

// Calls take for every element of the array text holds (null for one that
// is no object) until it answers false; false when text is no array or take
// refused one.
bool Each_Object(const std::string& text, const std::function<bool(JsonObject*, guint)>& take)
{
  // Must outlive the loop, because list and the objects passed to take live in its tree.
  CJsonDocument document(text);
  JsonArray* list = document.Array();
  if (list == nullptr) {
    return false;
  }
  for (guint i = 0; i < json_array_get_length(list); i++) {
    if (!take(Object_At(list, i), i)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool Sway_Outputs_From_Json(const std::string& text, std::vector<SMonitor>* monitors)
{
  return Each_Object(text, [monitors](JsonObject* output, guint) {
    // True means skip this output and go on; false would end the walk and fail the whole answer.
    // An output without an "active" member counts as active.
    if (output == nullptr || !Bool_Member(output, "active", true)) {
      return true;
    }
    SMonitor monitor;
    monitor.Name = String_Member(output, "name");
    // The rectangle is in layout units; the picture wants the mode's pixels.
    JsonObject* rect = Member_Object(output, "rect");
    // When the mode is missing or out of range, the rectangle's size is used instead, and both
    // sides are then written anew.
    if (monitor.Name.empty() || !Place_Of(rect, &monitor) ||
        !(Size_Of(Member_Object(output, "current_mode"), &monitor) || Size_Of(rect, &monitor))) {
      return true;
    }
    Add(monitor, Bool_Member(output, "primary", false) || Bool_Member(output, "focused", false),
        monitors);
    return true;
  });
}

bool Sway_Command_Succeeded(const std::string& text, std::string* error)
{
  CJsonDocument document(text);
  JsonArray* results = document.Array();
  // Takes the first element of an array, or a bare object. With neither, first stays null and
  // Bool_Member answers false.
  JsonObject* first = results != nullptr && json_array_get_length(results) > 0
                          ? Object_At(results, 0)
                          : (document.Node() != nullptr && JSON_NODE_HOLDS_OBJECT(document.Node())
                                 ? json_node_get_object(document.Node())
                                 : nullptr);
  if (Bool_Member(first, "success", false)) {
    return true;
  }
  *error = first != nullptr ? String_Member(first, "error") : "no answer in JSON";
  return false;
}

bool Hyprland_Monitors_From_Json(const std::string& text, std::vector<SMonitor>* monitors)
{
  return Each_Object(text, [monitors](JsonObject* item, guint) {
    SMonitor monitor;
    monitor.Name = String_Member(item, "name");
    // An element that is no object gives an empty name and is skipped here.
    if (!monitor.Name.empty() && Place_Of(item, &monitor) && Size_Of(item, &monitor)) {
      Add(monitor, Bool_Member(item, "focused", false), monitors);
    }
    return true;
  });
}

bool Plasma_Screens_From_Json(const std::string& text, std::vector<SMonitor>* monitors)
{
  // Collected apart, so the caller's list stays untouched when a screen is refused.
  std::vector<SMonitor> screens;
  // A screen whose place or size is unusable leaves the numbers of the
  // others unknown: none is taken.
  const bool good = Each_Object(text, [&screens](JsonObject* item, guint i) {
    SMonitor monitor;
    // The place in the array is the screen's number, so no element may be skipped without shifting
    // the names after it.
    monitor.Name = "screen " + std::to_string(i);
    screens.push_back(monitor);
    return Place_Of(item, &screens.back()) && Size_Of(item, &screens.back());
  });
  if (good) {
    monitors->insert(monitors->end(), screens.begin(), screens.end());
  }
  return good;
}

// Pairs outputs with screens by exactly equal position. A screen of 1536x864 under an output with
// scale 1.25 becomes 1920x1080.
void Plasma_Screens_At_Output_Scale(const std::string& kscreen_json, std::vector<SMonitor>* screens)
{
  CJsonDocument document(kscreen_json);
  JsonNode* root = document.Node();
  JsonObject* top =
      root != nullptr && JSON_NODE_HOLDS_OBJECT(root) ? json_node_get_object(root) : nullptr;
  JsonNode* list = top != nullptr ? json_object_get_member(top, "outputs") : nullptr;
  JsonArray* outputs =
      list != nullptr && JSON_NODE_HOLDS_ARRAY(list) ? json_node_get_array(list) : nullptr;
  for (guint i = 0; outputs != nullptr && i < json_array_get_length(outputs); i++) {
    JsonObject* output = Object_At(outputs, i);
    SMonitor place;
    // Only X and Y of place are used. Unlike sway's "active", a missing "enabled" counts as off.
    if (output == nullptr || !Bool_Member(output, "enabled", false) ||
        !Place_Of(Member_Object(output, "pos"), &place)) {
      continue;
    }
    JsonNode* node = json_object_get_member(output, "scale");
    if (node == nullptr || !JSON_NODE_HOLDS_VALUE(node)) {
      continue;
    }
    const GType type = json_node_get_value_type(node);
    // A whole scale such as 2 arrives as an integer. A value of another type becomes 0, which the
    // range test below refuses.
    const double scale = type == G_TYPE_DOUBLE  ? json_node_get_double(node)
                         : type == G_TYPE_INT64 ? static_cast<double>(json_node_get_int(node))
                                                : 0;
    if (!std::isfinite(scale) || scale < 0.25 || scale > 4) {
      continue;
    }
    for (SMonitor& screen : *screens) {
      if (screen.X != place.X || screen.Y != place.Y) {
        continue;
      }
      const long width = std::lround(screen.Width * scale);
      const long height = std::lround(screen.Height * scale);
      // Both sides change or neither does: 20000x1000 at scale 4 would be 80000 wide, above 65536,
      // so that screen keeps its size.
      if (width >= 1 && width <= MAX_MONITOR_SIDE && height >= 1 && height <= MAX_MONITOR_SIDE) {
        screen.Width = static_cast<int>(width);
        screen.Height = static_cast<int>(height);
      }
    }
  }
}

std::string Json_Quote(const std::string& text)
{
  JsonNode* node = json_node_new(JSON_NODE_VALUE);
  // Read through c_str(), so text ends at its first NUL.
  json_node_set_string(node, text.c_str());
  JsonGenerator* generator = json_generator_new();
  // The generator takes its own copy of the node, which is why node is still freed below.
  json_generator_set_root(generator, node);
  gchar* quoted = json_generator_to_data(generator, nullptr);
  const std::string result = quoted != nullptr ? quoted : "\"\"";
  g_free(quoted);
  g_object_unref(generator);
  json_node_free(node);
  return result;
}
