// The runtime's internal symbols: what compiled code calls or points at besides the
// commands. Each is named once, here; the runtime registers it under its registered name
// ("_qdStrConcat") and compiled code refers to it by its link name ("__qdStrConcat").
// An internal symbol has neither result type nor parameters in its signature, so the
// registered name is the whole signature the registry holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

// X(stem): the link name is "__qd" stem, the registered name "_qd" stem.
#define QD_INTERNAL_SYMBOLS(X)                                                                   \
  /* strings */                                                                                 \
  X(StrLoad) X(StrRelease) X(StrStore) X(StrCompare) X(StrConcat) X(StrToInt) X(StrFromInt)     \
  X(StrToFloat) X(StrFromFloat) X(StrConst)                                                     \
  /* arrays and vectors */                                                                      \
  X(DimArray) X(UndimArray) X(ArrayBoundsEx) X(VecAlloc) X(VecFree) X(VecBoundsEx)              \
  /* objects */                                                                                 \
  X(ObjNew) X(ObjDelete) X(ObjDeleteEach) X(ObjRelease) X(ObjStore) X(ObjCompare) X(ObjNext)    \
  X(ObjPrev) X(ObjFirst) X(ObjLast) X(ObjInsBefore) X(ObjInsAfter) X(ObjEachFirst)              \
  X(ObjEachNext) X(ObjEachFirst2) X(ObjEachNext2) X(ObjToStr) X(ObjToHandle) X(ObjFromHandle)   \
  X(NullObjEx)                                                                                  \
  /* data statements */                                                                         \
  X(Restore) X(ReadInt) X(ReadFloat) X(ReadStr)                                                 \
  /* arithmetic */                                                                              \
  X(Abs) X(Sgn) X(Mod) X(FAbs) X(FSgn) X(FMod) X(FPow)                                          \
  /* user libraries */                                                                          \
  X(LoadLibs) X(StrToCStr) X(CStrToStr)                                                         \
  /* type descriptors of the scalar kinds */                                                    \
  X(IntType) X(FltType) X(StrType) X(CStrType)                                                  \
  /* debug hooks */                                                                             \
  X(DebugStmt) X(DebugEnter) X(DebugLeave)

namespace qd::abi {

#define QD_INTERNAL_ENUMERATOR(stem) stem,
enum class Internal : uint8_t { QD_INTERNAL_SYMBOLS(QD_INTERNAL_ENUMERATOR) };
#undef QD_INTERNAL_ENUMERATOR

// Only the link names are spelled out; a registered name is its link name less the
// first underscore.
#define QD_INTERNAL_LINK_NAME(stem) "__qd" #stem,
inline constexpr const char* kInternalLinkNames[] = {QD_INTERNAL_SYMBOLS(QD_INTERNAL_LINK_NAME)};
#undef QD_INTERNAL_LINK_NAME

inline constexpr size_t kInternalCount = std::size(kInternalLinkNames);

// "__qdStrConcat": the symbol compiled code calls or addresses.
constexpr const char* linkName(Internal symbol) { return kInternalLinkNames[size_t(symbol)]; }

// "_qdStrConcat": the signature the runtime registers the symbol under.
constexpr const char* registeredName(Internal symbol) { return linkName(symbol) + 1; }

static_assert(std::string_view(registeredName(Internal::StrConcat)) == "_qdStrConcat");

}  // namespace qd::abi
