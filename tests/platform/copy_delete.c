// CopyFile and DeleteFile with their failure rules: a copy replaces an existing
// destination whole; a missing source, a folder, the file itself or a destination that
// cannot be written leave everything as it was, with no stray files; DeleteFile never
// removes a folder.
// env: TEMP=
// env: TMP=
// expect-stdout: . .. a.bin b.bin folder
// expect-stdout: copy and delete ok
// expect-stdout: Active strings :0
// expect-stdout: Active objects :0
// expect-stdout: Unreleased objs:0
#include "platform_test.h"


/* 1 when the two files hold the same bytes. */
static int same_file(qdStr* a, qdStr* b) {
  int size = _ffilesize(COPY(a));
  if (size != _ffilesize(COPY(b))) return 0;
  int x = _fcreatebank(size), y = _fcreatebank(size);
  int fa = _freadfile(a), fb = _freadfile(b);
  _freadbytes(x, fa, 0, size);
  _freadbytes(y, fb, 0, size);
  _fclosefile(fa);
  _fclosefile(fb);
  int same = 1;
  for (int i = 0; i + 4 <= size; i += 4) same &= _fpeekint(x, i) == _fpeekint(y, i);
  for (int i = size & ~3; i < size; ++i) same &= _fpeekbyte(x, i) == _fpeekbyte(y, i);
  _ffreebank(x);
  _ffreebank(y);
  return same;
}

void __MAIN(void) {
  qdStr* start = _fcurrentdir();
  _fchangedir(_fgetenv(S("TEMP")));

  /* a.bin: every byte value, 200,000 bytes in all. */
  int bank = _fcreatebank(200000);
  for (int i = 0; i < 200000; ++i) _fpokebyte(bank, i, i * 7 + (i >> 8));
  int file = _fwritefile(S("a.bin"));
  _fwritebytes(bank, file, 0, 200000);
  _fclosefile(file);
  _ffreebank(bank);
  write_bytes(S("b.bin"), "old contents, longer than nothing", 33);
  _fcreatedir(S("folder"));

  _fcopyfile(S("a.bin"), S("copy.bin"));
  CHECK(same_file(S("a.bin"), S("copy.bin")));
  _fcopyfile(S("a.bin"), S("b.bin"));
  CHECK(same_file(S("a.bin"), S("b.bin")));
  write_bytes(S("b.bin"), "short", 5);
  _fcopyfile(S("b.bin"), S("copy.bin"));
  CHECK_INT("a longer destination is replaced whole", _ffilesize(S("copy.bin")), 5);

  _fcopyfile(S("missing.bin"), S("copy.bin"));
  CHECK(same_file(S("b.bin"), S("copy.bin")));
  _fcopyfile(S("copy.bin"), S("copy.bin"));
  CHECK_INT("a file copied onto itself", _ffilesize(S("copy.bin")), 5);
  _fcopyfile(S("copy.bin"), S("./COPY.BIN"));
  CHECK_INT("onto itself by another name", _ffilesize(S("copy.bin")), 5);
  _fcopyfile(S("a.bin"), S("folder"));
  CHECK_INT("onto a folder", _ffiletype(S("folder")), 2);
  CHECK_STR("the folder stays empty", folder_listing(S("folder")), S(". .."));
  _fcopyfile(S("a.bin"), S("nowhere/copy.bin"));
  CHECK_INT("into a missing folder", _ffiletype(S("nowhere")), 0);
  _fcopyfile(S("folder"), S("folder.copy"));
  CHECK_INT("a folder is not copied", _ffiletype(S("folder.copy")), 0);
  _fcopyfile(S(""), S("copy.bin"));
  _fcopyfile(S("a.bin"), S(""));
  CHECK_INT("empty names", _ffilesize(S("copy.bin")), 5);

  _fdeletefile(S("copy.bin"));
  CHECK_INT("DeleteFile", _ffiletype(S("copy.bin")), 0);
  _fdeletefile(S("copy.bin"));
  _fdeletefile(S("folder"));
  CHECK_INT("DeleteFile of a folder", _ffiletype(S("folder")), 2);
  _fdeletefile(S(""));
  /* No stray temporary files. */
  LOG_STR(folder_listing(S(".")));

  _fdeletefile(S("a.bin"));
  _fdeletefile(S("b.bin"));
  _fdeletedir(S("folder"));
  _fchangedir(start);
  LOG("copy and delete ok");
  _fruntimestats();
}
