// Data statements. Each reader converts the record at the cursor to its own type and
// moves on; the end record and unknown tags stop the program without moving.
#include "data.h"

#include "conversions.h"
#include "core/errors.h"

namespace qd {
namespace {

using abi::DataRecord;

const DataRecord* cursor = nullptr;

// The record to read, with the end and unknown tags refused.
const DataRecord& current() {
  if (!cursor || cursor->tag == abi::kDataEnd) raiseRuntimeError("Out of data");
  if (cursor->tag != abi::kDataInt && cursor->tag != abi::kDataFloat && cursor->tag != abi::kDataText)
    raiseRuntimeError("Bad data type");
  return *cursor++;
}

}  // namespace

void qdRestore(const DataRecord* record) { cursor = record; }

int qdReadInt() {
  const DataRecord& r = current();
  switch (r.tag) {
    case abi::kDataInt: return r.i;
    case abi::kDataFloat: return truncateToInt(r.f);
    default: return textToInt(r.text);
  }
}

float qdReadFloat() {
  const DataRecord& r = current();
  switch (r.tag) {
    case abi::kDataInt: return float(r.i);
    case abi::kDataFloat: return r.f;
    default: return textToFloat(r.text);
  }
}

qdStr* qdReadStr() {
  const DataRecord& r = current();
  switch (r.tag) {
    case abi::kDataInt: return strNew(intToText(r.i));
    case abi::kDataFloat: return strNew(floatToText(r.f));
    default: return strNew(r.text);
  }
}

void dataReset() { cursor = nullptr; }

}  // namespace qd
