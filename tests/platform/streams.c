// File streams and the stream commands: the stream commands' edge cases, reads and writes
// mixed on one position, lying and truncated strings, CopyStream's rule, and writes that
// never damage a file.
// env: TEMP=
// env: TMP=
// expect-stdout: streams ok
// expect-stdout: Active strings :0
// expect-stdout: Active objects :0
// expect-stdout: Unreleased objs:0
#include "platform_test.h"

static void edge_cases(void) {
  qdStr* path = temp_path("edge.bin");
  int file = _fwritefile(COPY(path));
  CHECK(file != 0);
  CHECK_INT("Eof of a file being written", _feof(file), 1);
  _fwriteshort(file, -1);
  _fwritebyte(file, 300);
  _fwritestring(file, S("abc"));
  CHECK_INT("FilePos after 10 bytes", _ffilepos(file), 10);
  CHECK_INT("ReadByte of a file opened for writing", _freadbyte(file), 0);
  _fclosefile(file);
  CHECK_INT("FileSize", _ffilesize(COPY(path)), 10);

  file = _freadfile(COPY(path));
  CHECK_INT("ReadAvail", _freadavail(file), 10);
  CHECK_INT("ReadShort of -1", _freadshort(file), 65535);
  CHECK_INT("ReadByte of 300", _freadbyte(file), 44);
  CHECK_INT("string length", _freadint(file), 3);
  CHECK_STR("three letters", _freadline(file), S("abc"));
  CHECK_INT("Eof at the end", _feof(file), 1);
  CHECK_STR("ReadLine at the end", _freadline(file), S(""));
  CHECK_INT("Eof still", _feof(file), 1);
  CHECK_INT("ReadInt at the end", _freadint(file), 0);
  CHECK_STR("ReadString at the end", _freadstring(file), S(""));
  /* Writing to a stream opened for reading writes nothing. */
  _fwriteint(file, 12345);
  CHECK_INT("FilePos after a refused write", _ffilepos(file), 10);
  _fclosefile(file);
  CHECK_INT("FileSize after a refused write", _ffilesize(COPY(path)), 10);

  /* "ab" CR "c" LF, then CR LF, then a last line with no line end. */
  write_bytes(COPY(path), "ab\rc\n\r\nlast", 11);
  file = _freadfile(COPY(path));
  CHECK_STR("ReadLine drops CR", _freadline(file), S("abc"));
  CHECK_STR("empty line", _freadline(file), S(""));
  CHECK_INT("Eof before the last line", _feof(file), 0);
  CHECK_STR("last line", _freadline(file), S("last"));
  CHECK_INT("Eof after it", _feof(file), 1);
  _fclosefile(file);

  CHECK_INT("ReadFile of a missing file", _freadfile(temp_path("missing.bin")), 0);
  CHECK_INT("OpenFile of a missing file", _fopenfile(temp_path("missing.bin")), 0);
  CHECK_INT("FileType after failed opens", _ffiletype(temp_path("missing.bin")), 0);
  CHECK_INT("ReadFile of a folder", _freadfile(_fgetenv(S("TEMP"))), 0);
  CHECK_INT("WriteFile in a missing folder", _fwritefile(temp_path("no/such.bin")), 0);
  _fdeletefile(path);
}

/* OpenFile: one position for reading and writing, no truncation, no seek needed. */
static void update(void) {
  qdStr* path = temp_path("update.bin");
  write_bytes(COPY(path), "0123456789", 10);
  int file = _fopenfile(COPY(path));
  CHECK(file != 0);
  CHECK_INT("first byte", _freadbyte(file), '0');
  _fwritebyte(file, 'X');                   /* overwrites "1" */
  CHECK_INT("read after write", _freadbyte(file), '2');
  CHECK_INT("FilePos", _ffilepos(file), 3);
  CHECK_INT("SeekFile", _fseekfile(file, 8), 8);
  _fwriteshort(file, 'Y' | ('Z' << 8));     /* overwrites "89" */
  CHECK_INT("Eof at the end", _feof(file), 1);
  _fwritebyte(file, '!');                   /* appends */
  CHECK_INT("SeekFile back", _fseekfile(file, 0), 0);
  CHECK_STR("whole file", _freadline(file), S("0X234567YZ!"));
  CHECK_INT("SeekFile negative", _fseekfile(file, -5), 11);
  _fclosefile(file);
  CHECK_INT("size", _ffilesize(COPY(path)), 11);

  /* Reopening neither truncates nor moves anything. */
  file = _fopenfile(COPY(path));
  CHECK_INT("FilePos at open", _ffilepos(file), 0);
  _fclosefile(file);
  CHECK_INT("size after OpenFile", _ffilesize(COPY(path)), 11);

  /* Seeking past the end and writing leaves zeros between. */
  file = _fopenfile(COPY(path));
  _fseekfile(file, 14);
  _fwritebyte(file, 7);
  _fseekfile(file, 11);
  CHECK_INT("gap byte", _freadbyte(file), 0);
  CHECK_INT("gap byte", _freadshort(file), 0);
  CHECK_INT("byte after the gap", _freadbyte(file), 7);
  _fclosefile(file);

  /* WriteFile truncates. */
  file = _fwritefile(COPY(path));
  _fclosefile(file);
  CHECK_INT("size after WriteFile", _ffilesize(COPY(path)), 0);
  _fdeletefile(path);
}

/* Length-prefixed strings whose length lies: the text is cut to what the file holds. */
static void lying_strings(void) {
  qdStr* path = temp_path("lying.bin");
  write_bytes(COPY(path), "\xff\xff\xff\x7f" "abc", 7);
  int file = _freadfile(COPY(path));
  CHECK_STR("length 2^31-1 with 3 bytes", _freadstring(file), S("abc"));
  CHECK_INT("Eof", _feof(file), 1);
  _fclosefile(file);

  write_bytes(COPY(path), "\xfb\xff\xff\xff" "abc", 7);
  file = _freadfile(COPY(path));
  CHECK_STR("negative length", _freadstring(file), S(""));
  _fclosefile(file);

  write_bytes(COPY(path), "\x05\x00", 2);
  file = _freadfile(COPY(path));
  CHECK_STR("truncated length", _freadstring(file), S(""));
  _fclosefile(file);

  write_bytes(COPY(path), "\x05\x00\x00\x00", 4);
  file = _freadfile(COPY(path));
  CHECK_STR("length with no text", _freadstring(file), S(""));
  _fclosefile(file);

  write_bytes(COPY(path), "\x01\x02\x03", 3);
  file = _freadfile(COPY(path));
  CHECK_INT("truncated int keeps its bytes", _freadint(file), 0x030201);
  _fclosefile(file);
  _fdeletefile(path);
}

/* CopyStream copies until the source's end; a file takes writes at its end too, so a
   copy into a file just created (whose Eof is 1) copies everything. */
static void copy_stream(void) {
  qdStr* source = temp_path("source.bin");
  qdStr* copy = temp_path("copy.bin");
  int file = _fwritefile(COPY(source));
  for (int i = 0; i < 10000; ++i) _fwriteint(file, i);
  _fclosefile(file);

  int from = _freadfile(COPY(source));
  int to = _fwritefile(COPY(copy));
  _fcopystream(from, to, 16384);
  _fclosefile(to);
  CHECK_INT("copied into a new file (its Eof is 1)", _ffilesize(COPY(copy)), 40000);
  CHECK_INT("source read to its end", _ffilepos(from), 40000);
  to = _freadfile(COPY(copy));
  _fseekfile(to, 39996);
  CHECK_INT("the new file's last value", _freadint(to), 9999);
  _fclosefile(to);
  _fseekfile(from, 0);

  /* Into a file of 40000 zero bytes opened for update: Eof is 0 until its end. */
  int bank = _fcreatebank(40000);
  to = _fwritefile(COPY(copy));
  CHECK_INT("WriteBytes", _fwritebytes(bank, to, 0, 40000), 40000);
  _fclosefile(to);
  to = _fopenfile(COPY(copy));
  _fcopystream(from, to, 16384);
  CHECK_INT("source read in three pieces", _ffilepos(from), 40000);
  _fclosefile(to);
  to = _freadfile(COPY(copy));
  CHECK_INT("ReadBytes", _freadbytes(bank, to, 0, 40000), 40000);
  _fclosefile(to);
  for (int i = 0; i < 10000; i += 999) CHECK_INT("copied value", _fpeekint(bank, i * 4), i);

  /* A source at its end copies nothing; a buffer of 1 works byte by byte. */
  to = _fopenfile(COPY(copy));
  _fcopystream(from, to, 1);
  CHECK_INT("nothing from a source at its end", _ffilepos(to), 0);
  _fseekfile(from, 39996);
  _fcopystream(from, to, 1);
  CHECK_INT("one byte per read", _ffilepos(to), 4);
  _fclosefile(to);
  _fclosefile(from);
  _ffreebank(bank);
  _fdeletefile(source);
  _fdeletefile(copy);
}

/* Reads and writes across the 64 KiB buffer and larger than it. */
static void large(void) {
  qdStr* path = temp_path("large.bin");
  int bank = _fcreatebank(300000);
  for (int i = 0; i < 75000; ++i) _fpokeint(bank, i * 4, i * 7);
  int file = _fwritefile(COPY(path));
  _fwritebyte(file, 1);
  CHECK_INT("large WriteBytes", _fwritebytes(bank, file, 0, 300000), 300000);
  for (int i = 0; i < 20000; ++i) _fwriteline(file, S("line of text"));
  CHECK_INT("FilePos", _ffilepos(file), 1 + 300000 + 20000 * 14);
  _fclosefile(file);

  int copy = _fcreatebank(300000);
  file = _freadfile(COPY(path));
  CHECK_INT("first byte", _freadbyte(file), 1);
  CHECK_INT("large ReadBytes", _freadbytes(copy, file, 0, 300000), 300000);
  int same = 1;
  for (int i = 0; i < 75000; ++i) same &= _fpeekint(copy, i * 4) == i * 7;
  CHECK(same);
  for (int i = 0; i < 20000; ++i) {
    qdStr* line = _freadline(file);
    if (!SAME(line, "line of text")) FAIL("line differs");
  }
  CHECK_INT("Eof", _feof(file), 1);
  CHECK_INT("ReadBytes at the end", _freadbytes(copy, file, 0, 100), 0);
  _fclosefile(file);
  _ffreebank(bank);
  _ffreebank(copy);
  _fdeletefile(path);
}

void __MAIN(void) {
  edge_cases();
  update();
  lying_strings();
  copy_stream();
  large();
  LOG("streams ok");
  _fruntimestats();
}
