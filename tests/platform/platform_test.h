/* Helpers for the platform test programs: strings that are kept and copied, paths in the
   run's private TEMP folder, and checks that say what they compared. Every command
   consumes the strings it is given, so a kept string is passed as a copy (COPY). */
#ifndef QUENDEL_PLATFORM_TEST_H
#define QUENDEL_PLATFORM_TEST_H

#include "tests/support/module.h"

#define S(text) __qdStrConst(text)
#define COPY(str) __qdStrLoad(&(str))
#define CAT(a, b) __qdStrConcat((a), (b))
#define CAT3(a, b, c) CAT(CAT((a), (b)), (c))
#define NUM(value) __qdStrFromInt(value)

/* The run's TEMP folder joined with a name (separated by "/"). */
static inline qdStr* temp_path(const char* name) { return CAT3(_fgetenv(S("TEMP")), S("/"), S(name)); }

/* Fails with the label and both values when they differ. */
#define CHECK_INT(label, actual, expected)                                                    \
  do {                                                                                        \
    int a_ = (actual), e_ = (expected);                                                       \
    if (a_ != e_)                                                                             \
      _fruntimeerror(CAT(CAT3(S("check failed: " label " gave "), NUM(a_), S(", expected ")), \
                         NUM(e_)));                                                           \
  } while (0)
/* The same for strings; both are consumed. */
#define CHECK_STR(label, actual, expected)                                                    \
  do {                                                                                        \
    qdStr* a_ = (actual);                                                                     \
    qdStr* e_ = (expected);                                                                   \
    if (__qdStrCompare(COPY(a_), COPY(e_)) != 0)                                              \
      _fruntimeerror(CAT(CAT3(S("check failed: " label " gave \""), a_, S("\", expected \"")), \
                         CAT(e_, S("\""))));                                                  \
    __qdStrRelease(a_);                                                                       \
    __qdStrRelease(e_);                                                                       \
  } while (0)

/* Writes the bytes of text (no terminator) to a new file. */
static inline void write_bytes(qdStr* path, const char* bytes, int count) {
  int file = _fwritefile(path);
  CHECK(file != 0);
  for (int i = 0; i < count; ++i) _fwritebyte(file, bytes[i]);
  _fclosefile(file);
}

/* The names a folder lists, separated by spaces. */
static inline qdStr* folder_listing(qdStr* folder) {
  int dir = _freaddir(folder);
  CHECK(dir != 0);
  qdStr* names = _fnextfile(dir);
  for (;;) {
    qdStr* name = _fnextfile(dir);
    if (_flen(COPY(name)) == 0) {
      __qdStrRelease(name);
      break;
    }
    names = CAT3(names, S(" "), name);
  }
  _fclosedir(dir);
  return names;
}

#endif
