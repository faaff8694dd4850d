// Data statements: tagged 16-byte records read in sequence through one cursor.
#pragma once

#include <span>

#include "core/registry.h"

#include "abi/records.h"
#include "strings.h"

namespace qd {

// The internals below as the basic module registers them, by signature.
std::span<const SymbolEntry> dataSymbols();

// The internal symbols compiled code calls (registered by the basic module).
void qdRestore(const abi::DataRecord* record);
int qdReadInt();
float qdReadFloat();
qdStr* qdReadStr();

// Basic module create step: no data to read until the program restores.
void dataReset();

}  // namespace qd
