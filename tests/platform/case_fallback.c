// The case-insensitive fallback: a program written for a case-insensitive
// file system names "DATA\winner.PNG" or "data\models\TREE.Q3D" and every command finds
// the files "Data/Winner.png" and "Data/Models/Tree.q3d"; new files go into the existing
// folder; an existing file is never doubled by a name in other letter case.
// env: TEMP=
// env: TMP=
// expect-stdout: . .. Models Winner.png
// expect-stdout: . .. Copy.png Models new.txt Winner.png
// expect-stdout: case fallback ok
// expect-stdout: Active strings :0
// expect-stdout: Active objects :0
// expect-stdout: Unreleased objs:0
#include "platform_test.h"


void __MAIN(void) {
  qdStr* start = _fcurrentdir();
  _fchangedir(_fgetenv(S("TEMP")));
  _fcreatedir(S("Data"));
  _fcreatedir(S("Data/Models"));
  write_bytes(S("Data/Winner.png"), "PNG!", 4);
  write_bytes(S("Data/Models/Tree.q3d"), "Q3D", 3);

  int file = _freadfile(S("DATA\\winner.PNG"));
  CHECK(file != 0);
  CHECK_INT("first byte", _freadbyte(file), 'P');
  _fclosefile(file);
  CHECK_INT("FileType", _ffiletype(S("data\\models\\TREE.Q3D")), 1);
  CHECK_INT("FileType of the folder", _ffiletype(S("DATA\\MODELS\\")), 2);
  CHECK_INT("FileSize", _ffilesize(S("dAtA/WINNER.png")), 4);
  CHECK_INT("FileSize with a wildcard", _ffilesize(S("DATA\\MODELS\\*.Q3D")), 3);
  CHECK_INT("absolute path", _ffilesize(CAT(_fgetenv(S("TEMP")), S("\\DATA\\Winner.PNG"))), 4);
  LOG_STR(folder_listing(S("data")));
  CHECK_STR("listing", folder_listing(S("DATA\\models")), S(". .. Tree.q3d"));

  /* OpenFile writes into the existing file. */
  file = _fopenfile(S("data/WINNER.PNG"));
  CHECK(file != 0);
  _fwritebyte(file, 'p');
  _fclosefile(file);
  file = _freadfile(S("Data/Winner.png"));
  CHECK_INT("updated in place", _freadbyte(file), 'p');
  _fclosefile(file);

  /* New files go into the existing folder, named as written. */
  file = _fwritefile(S("DATA/new.txt"));
  CHECK(file != 0);
  _fwriteline(file, S("new"));
  _fclosefile(file);
  CHECK_INT("created in Data", _ffilesize(S("Data/new.txt")), 5);

  /* Copies: to a new name, then over it under another case. */
  _fcopyfile(S("data/winner.PNG"), S("DATA/Copy.png"));
  CHECK_INT("copied", _ffilesize(S("Data/Copy.png")), 4);
  _fcopyfile(S("DATA/NEW.TXT"), S("data/COPY.PNG"));
  CHECK_INT("copied over, not beside", _ffilesize(S("Data/Copy.png")), 5);
  LOG_STR(folder_listing(S("Data")));

  /* A name in other letter case is the same file: writing it replaces the file. */
  write_bytes(S("Data/Twin.txt"), "1", 1);
  write_bytes(S("Data/TWIN.txt"), "22", 2);
  CHECK_INT("one file", _ffilesize(S("Data/Twin.txt")), 2);
  CHECK_STR("named as first written", folder_listing(S("Data")), S(". .. Copy.png Models new.txt Twin.txt Winner.png"));

  _fchangedir(S("DATA\\MODELS"));
  CHECK_STR("ChangeDir", _fright(_fcurrentdir(), 13), S("/Data/Models/"));
  _fchangedir(S(".."));
  _fdeletefile(S("MODELS\\tree.Q3D"));
  _fdeletedir(S("models"));
  CHECK_INT("deleted", _ffiletype(S("Models")), 0);
  _fchangedir(S(".."));
  _fdeletefile(S("data\\COPY.PNG"));
  _fdeletefile(S("data\\NEW.txt"));
  _fdeletefile(S("data\\WINNER.png"));
  _fdeletefile(S("data\\Twin.txt"));
  _fdeletedir(S("DATA"));
  CHECK_INT("all gone", _ffiletype(S("Data")), 0);
  _fchangedir(start);
  LOG("case fallback ok");
  _fruntimestats();
}
