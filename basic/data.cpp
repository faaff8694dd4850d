// Data statements. Each reader converts the record at the cursor to its own type and
// moves on; the end record and unknown tags stop the program without moving.
#include "data.h"

#include "abi/internal_symbols.h"
#include "conversions.h"
#include "core/errors.h"
#include "core/registry.h"

namespace qd {
namespace {

using abi::DataRecord;

const DataRecord* cursor = nullptr;

// A text datum, a missing text reading as empty.
const char* textOf(const DataRecord& r) { return r.text ? r.text : ""; }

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
    default: return textToInt(textOf(r));
  }
}

float qdReadFloat() {
  const DataRecord& r = current();
  switch (r.tag) {
    case abi::kDataInt: return float(r.i);
    case abi::kDataFloat: return r.f;
    default: return textToFloat(textOf(r));
  }
}

qdStr* qdReadStr() {
  const DataRecord& r = current();
  switch (r.tag) {
    case abi::kDataInt: return strNew(intToText(r.i));
    case abi::kDataFloat: return strNew(floatToText(r.f));
    default: return strNew(textOf(r));
  }
}

void dataReset() { cursor = nullptr; }

// Registered by the basic module. The boundaries are instantiated here, next to the
// functions, so that each call inlines its function.
namespace {
const SymbolEntry kDataSymbols[] = {
    {abi::registeredName(abi::Internal::Restore), QD_COMMAND(qdRestore)},
    {abi::registeredName(abi::Internal::ReadInt), QD_COMMAND(qdReadInt)},
    {abi::registeredName(abi::Internal::ReadFloat), QD_COMMAND(qdReadFloat)},
    {abi::registeredName(abi::Internal::ReadStr), QD_COMMAND(qdReadStr)},
};
}  // namespace

std::span<const SymbolEntry> dataSymbols() { return kDataSymbols; }

}  // namespace qd
