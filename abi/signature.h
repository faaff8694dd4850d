// Command signatures: the notation in which every runtime symbol is registered.
//
//   signature := [result] name { param }
//   result    := '%' | '#' | '$'                 (none: the command returns nothing)
//   name      := (letter | digit | '_')+          (internal symbols start with '_')
//   param     := type pname [ '=' default ]
//   type      := '%' | '#' | '$'
//   default   := integer | float | '""'          (once one parameter has a default, all later ones do)
//
// The registry, the linker (link names), the compiler (calls, defaults) and the
// outside host all read signatures through this one parser.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qd {

enum class ValueType : char { None = 0, Int = '%', Float = '#', String = '$' };

struct SignatureParam {
  ValueType type = ValueType::Int;
  std::string name;
  std::optional<std::string> defaultValue;  // source text: "-1", "1.5" or "" (for "\"\"")
};

struct Signature {
  ValueType result = ValueType::None;
  std::string name;  // as registered, e.g. "MilliSecs", "_qdStrConcat"
  std::vector<SignatureParam> params;
  bool isInternal() const { return !name.empty() && name[0] == '_'; }
};

// Parses a signature; returns std::nullopt and sets *error when the text breaks the grammar.
std::optional<Signature> parseSignature(std::string_view text, std::string* error = nullptr);

// A signature as a program writes a call: "LoadImage%(file$, frames = 1)". An integer
// parameter is written bare, as a program declares one.
std::string programForm(const Signature& s);

// The link name of a registered signature: "__" + signature for internal symbols,
// otherwise "_f" + the lower-cased command name ("%MilliSecs" -> "_fmillisecs").
std::string linkNameOf(std::string_view signature);

}  // namespace qd
