// Banks: sizes and resizing with zeroed growth, peeks and pokes in every width,
// overlapping copies, transfers to and from streams.
// env: TEMP=
// env: TMP=
// expect-stdout: banks ok
// expect-stdout: Active strings :0
// expect-stdout: Active objects :0
// expect-stdout: Unreleased objs:0
#include "platform_test.h"

void __MAIN(void) {
  int empty = _fcreatebank(0);
  CHECK_INT("BankSize of CreateBank()", _fbanksize(empty), 0);
  _ffreebank(empty);
  CHECK_INT("negative size", _fbanksize(_fcreatebank(-5)), 0);

  int bank = _fcreatebank(10);
  CHECK_INT("BankSize", _fbanksize(bank), 10);
  for (int i = 0; i < 10; ++i) CHECK_INT("new bank is zero", _fpeekbyte(bank, i), 0);
  for (int i = 0; i < 10; ++i) _fpokebyte(bank, i, 0xA0 + i);
  /* Shrinking lowers the size only; growing again zeroes what comes back. */
  _fresizebank(bank, 4);
  CHECK_INT("shrunk", _fbanksize(bank), 4);
  _fresizebank(bank, 12);
  CHECK_INT("kept byte", _fpeekbyte(bank, 3), 0xA3);
  for (int i = 4; i < 12; ++i) CHECK_INT("regrown byte is zero", _fpeekbyte(bank, i), 0);
  _fpokebyte(bank, 11, 0x55);
  /* Growing beyond the capacity copies the contents. */
  _fresizebank(bank, 17);
  CHECK_INT("BankSize after growing", _fbanksize(bank), 17);
  CHECK_INT("copied byte", _fpeekbyte(bank, 0), 0xA0);
  CHECK_INT("copied byte", _fpeekbyte(bank, 11), 0x55);
  for (int i = 12; i < 17; ++i) CHECK_INT("grown byte is zero", _fpeekbyte(bank, i), 0);
  _fresizebank(bank, 100000);
  CHECK_INT("big grown byte is zero", _fpeekbyte(bank, 99999), 0);
  _fresizebank(bank, -3);
  CHECK_INT("negative resize", _fbanksize(bank), 0);
  _fresizebank(bank, 16);

  _fpokeshort(bank, 0, 65537);
  CHECK_INT("PeekShort of 65537", _fpeekshort(bank, 0), 1);
  _fpokeshort(bank, 0, -2);
  CHECK_INT("PeekShort is unsigned", _fpeekshort(bank, 0), 65534);
  _fpokeint(bank, 4, -1);
  for (int i = 4; i < 8; ++i) CHECK_INT("PeekByte of -1", _fpeekbyte(bank, i), 255);
  _fpokeint(bank, 12, 0x11223344);
  CHECK_INT("little-endian", _fpeekbyte(bank, 12), 0x44);
  CHECK_INT("little-endian", _fpeekshort(bank, 14), 0x1122);
  CHECK_INT("last int", _fpeekint(bank, 12), 0x11223344);
  _fpokefloat(bank, 8, 1.5f);
  CHECK(_fpeekfloat(bank, 8) == 1.5f);
  CHECK_INT("float bits", _fpeekint(bank, 8), 0x3FC00000);
  _fpokebyte(bank, 15, 0x1FF);
  CHECK_INT("PokeByte writes the low 8 bits", _fpeekbyte(bank, 15), 0xFF);

  /* Overlapping copies within one bank, both ways. */
  for (int i = 0; i < 8; ++i) _fpokebyte(bank, i, i + 1);
  _fcopybank(bank, 0, bank, 1, 3);
  CHECK_INT("shift right", _fpeekint(bank, 0), 0x03020101);
  _fcopybank(bank, 2, bank, 1, 4);
  CHECK_INT("shift left", _fpeekint(bank, 0), 0x05030201);
  int other = _fcreatebank(4);
  _fcopybank(bank, 12, other, 0, 4);
  CHECK_INT("copy between banks", _fpeekint(other, 0), _fpeekint(bank, 12));
  _fcopybank(bank, 16, other, 4, 0);  /* an empty copy at the end passes the range check */

  /* Streams. */
  qdStr* path = temp_path("bank.bin");
  int file = _fwritefile(COPY(path));
  CHECK_INT("WriteBytes", _fwritebytes(bank, file, 4, 12), 12);
  CHECK_INT("WriteBytes of nothing", _fwritebytes(bank, file, 0, 0), 0);
  _fclosefile(file);
  file = _freadfile(COPY(path));
  CHECK_INT("ReadBytes past the end of the file", _freadbytes(other, file, 0, 4), 4);
  CHECK_INT("read", _fpeekint(other, 0), _fpeekint(bank, 4));
  _fresizebank(other, 100);
  CHECK_INT("ReadBytes of what is left", _freadbytes(other, file, 10, 90), 8);
  CHECK_INT("read", _fpeekint(other, 14), _fpeekint(bank, 12));
  _fclosefile(file);
  _fdeletefile(path);

  _ffreebank(bank);
  _ffreebank(other);
  LOG("banks ok");
  _fruntimestats();
}
