// A small JSON reader for the tools' description files: objects, arrays, strings
// (with the usual escapes, \u below 0x80 and UTF-8 passed through), numbers, booleans
// and null.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace json {

struct Value {
  enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Value> items;
  std::map<std::string, Value> members;

  // The member, or null when there is none (or this is no object).
  const Value* find(const std::string& key) const;
};

// False, with `error` naming the line, for text that is not one JSON value.
bool parse(const std::string& text, Value& out, std::string& error);

}  // namespace json
