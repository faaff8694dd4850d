// The stream byte formats against bytes that Python's struct module packed: every
// row of fixtures/formats.txt is written with the matching stream command, the file must
// equal fixtures/formats.bin byte for byte, and reading it back gives the row's value.
// env: TEMP=
// env: TMP=
// expect-stdout: 47 rows, 232 bytes as struct packs them, read back
// expect-stdout: Active strings :0
// expect-stdout: Active objects :0
// expect-stdout: Unreleased objs:0
#include "platform_test.h"

// Writes each row of the fixture table to a stream with the command its first word names, checks
// the file byte for byte against the bytes Python's struct module packed, then rereads the table
// from its start and reads the file back value by value. kind_of and rest_of split a row at its
// first space, fields splits the rest into the value to write and the value expected, and
// float_bits gets a float's bit pattern through the shared four-byte bank. Both passes skip blank
// rows and rows starting with # in the same way, so rows and file offsets stay aligned.
static qdStr* kind_of(qdStr* line) { return _fleft(COPY(line), _finstr(COPY(line), S(" "), 1) - 1); }
static qdStr* rest_of(qdStr* line) { return _fmid(COPY(line), _finstr(COPY(line), S(" "), 1) + 1, -1); }

/* Value and expectation: two words, or for texts the two halves of the rest. */
static void fields(qdStr* kind, qdStr* rest, qdStr** value, qdStr** expected) {
  int text = SAME(COPY(kind), "string") || SAME(COPY(kind), "line");
  if (text) {
    // Text rows hold the same text twice around one middle space, so a rest such as "ab ab"
    // (length 5) gives half 2, value "ab" and expected "ab"; a text with spaces in it still splits
    // at the centre.
    int half = (_flen(COPY(rest)) - 1) / 2;
    *value = _fleft(COPY(rest), half);
    *expected = _fright(COPY(rest), half);
  } else {
    // Numeric rows split at the first space, so the value read back can be given apart from the
    // value written.
    int space = _finstr(COPY(rest), S(" "), 1);
    *value = _fleft(COPY(rest), space - 1);
    *expected = _fmid(COPY(rest), space + 1, -1);
  }
}

static int float_bits(int bank, float value) {
  // Comparing bit patterns as ints keeps two NaNs equal and -0 apart from 0, which a float ==
  // would not.
  _fpokefloat(bank, 0, value);
  return _fpeekint(bank, 0);
}

void __MAIN(void) {
  int bank = _fcreatebank(4);
  qdStr* out = temp_path("formats.out");
  int table = _freadfile(S("fixtures/formats.txt"));
  CHECK(table != 0);
  int file = _fwritefile(COPY(out));
  CHECK(file != 0);
  int rows = 0;
  while (!_feof(table)) {
    qdStr* line = _freadline(table);
    if (_flen(COPY(line)) == 0 || SAME(_fleft(COPY(line), 1), "#")) {
      __qdStrRelease(line);
      continue;
    }
    qdStr* kind = kind_of(line);
    qdStr* rest = rest_of(line);
    qdStr *value, *expected;
    fields(kind, rest, &value, &expected);
    if (SAME(COPY(kind), "byte")) _fwritebyte(file, __qdStrToInt(COPY(value)));
    else if (SAME(COPY(kind), "short")) _fwriteshort(file, __qdStrToInt(COPY(value)));
    else if (SAME(COPY(kind), "int")) _fwriteint(file, __qdStrToInt(COPY(value)));
    else if (SAME(COPY(kind), "float")) _fwritefloat(file, __qdStrToFloat(COPY(value)));
    else if (SAME(COPY(kind), "floatbits")) {
      // A floatbits row gives the float as an int bit pattern, and passing it through the bank
      // writes exactly that float.
      _fpokeint(bank, 0, __qdStrToInt(COPY(value)));
      _fwritefloat(file, _fpeekfloat(bank, 0));
    } else if (SAME(COPY(kind), "string")) _fwritestring(file, COPY(value));
    else if (SAME(COPY(kind), "line")) _fwriteline(file, COPY(value));
    else FAIL("unknown kind");
    ++rows;
    __qdStrRelease(kind);
    __qdStrRelease(rest);
    __qdStrRelease(value);
    __qdStrRelease(expected);
    __qdStrRelease(line);
  }
  _fclosefile(file);

  /* The bytes, against Python's. */
  int mine = _freadfile(COPY(out));
  int python = _freadfile(S("fixtures/formats.bin"));
  CHECK(mine != 0 && python != 0);
  int bytes = 0;
  // Python's file drives the loop, so each of its bytes needs a counterpart in ours; the
  // end-of-file check after the loop rejects any extra bytes of ours.
  while (!_feof(python)) {
    int expected = _freadbyte(python);
    CHECK(!_feof(mine));
    CHECK_INT("byte at offset", _freadbyte(mine), expected);
    ++bytes;
  }
  CHECK(_feof(mine) == 1);
  _fclosefile(mine);
  _fclosefile(python);

  /* Reading back. */
  _fseekfile(table, 0);
  file = _freadfile(COPY(out));
  while (!_feof(table)) {
    qdStr* line = _freadline(table);
    if (_flen(COPY(line)) == 0 || SAME(_fleft(COPY(line), 1), "#")) {
      __qdStrRelease(line);
      continue;
    }
    qdStr* kind = kind_of(line);
    qdStr* rest = rest_of(line);
    qdStr *value, *expected;
    fields(kind, rest, &value, &expected);
    if (SAME(COPY(kind), "byte")) CHECK_INT("ReadByte", _freadbyte(file), __qdStrToInt(COPY(expected)));
    else if (SAME(COPY(kind), "short")) CHECK_INT("ReadShort", _freadshort(file), __qdStrToInt(COPY(expected)));
    else if (SAME(COPY(kind), "int")) CHECK_INT("ReadInt", _freadint(file), __qdStrToInt(COPY(expected)));
    else if (SAME(COPY(kind), "float"))
      CHECK_INT("ReadFloat bits", float_bits(bank, _freadfloat(file)), float_bits(bank, __qdStrToFloat(COPY(expected))));
    else if (SAME(COPY(kind), "floatbits"))
      CHECK_INT("ReadFloat bits", float_bits(bank, _freadfloat(file)), __qdStrToInt(COPY(expected)));
    else if (SAME(COPY(kind), "string")) CHECK_STR("ReadString", _freadstring(file), COPY(expected));
    else if (SAME(COPY(kind), "line")) CHECK_STR("ReadLine", _freadline(file), COPY(expected));
    __qdStrRelease(kind);
    __qdStrRelease(rest);
    __qdStrRelease(value);
    __qdStrRelease(expected);
    __qdStrRelease(line);
  }
  // The reads must use up every byte written, so the file ends exactly after the last row.
  CHECK(_feof(file) == 1);
  _fclosefile(file);
  _fclosefile(table);
  _fdeletefile(out);
  _ffreebank(bank);

  LOG_STR(CAT(CAT3(NUM(rows), S(" rows, "), NUM(bytes)), S(" bytes as struct packs them, read back")));
  _fruntimestats();
}
