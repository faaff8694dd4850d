// Directory listing in a temporary tree: "." and ".." first, then the entries
// in NTFS order; the same listing with or without a trailing separator and with "\";
// exhausted listings; FileType, FileSize (wildcards too), CurrentDir, ChangeDir,
// CreateDir, and DeleteDir with its failure rules.
// env: TEMP=
// env: TMP=
// expect-stdout: . .. A.txt b.txt c Sub _x
// expect-stdout: directories ok
// expect-stdout: Active strings :0
// expect-stdout: Active objects :0
// expect-stdout: Unreleased objs:0
#include "platform_test.h"

static qdStr* in(qdStr* folder, const char* name) { return CAT3(COPY(folder), S("/"), S(name)); }

/* Every name of the listing, separated by spaces; the listing is closed. */
static qdStr* listing(qdStr* folder) {
  int dir = _freaddir(folder);
  CHECK(dir != 0);
  qdStr* names = S("");
  for (int i = 0;; ++i) {
    qdStr* name = _fnextfile(dir);
    if (_flen(COPY(name)) == 0) {
      __qdStrRelease(name);
      break;
    }
    names = i ? CAT3(names, S(" "), name) : CAT(names, name);
  }
  CHECK_STR("NextFile after the end", _fnextfile(dir), S(""));
  CHECK_STR("NextFile after the end, again", _fnextfile(dir), S(""));
  _fclosedir(dir);
  return names;
}

void __MAIN(void) {
  qdStr* root = temp_path("tree");
  _fcreatedir(COPY(root));
  CHECK_INT("FileType of the new folder", _ffiletype(COPY(root)), 2);
  _fcreatedir(in(root, "Sub"));
  write_bytes(in(root, "b.txt"), "bbb", 3);
  write_bytes(in(root, "A.txt"), "aaaaa", 5);
  write_bytes(in(root, "c"), "", 0);
  write_bytes(in(root, "_x"), "", 0);

  qdStr* names = listing(COPY(root));
  LOG_STR(COPY(names));
  CHECK_STR("with a trailing /", listing(CAT(COPY(root), S("/"))), COPY(names));
  CHECK_STR("with a trailing \\", listing(CAT(COPY(root), S("\\"))), COPY(names));
  CHECK_STR("with \\ separators", listing(_freplace(COPY(root), S("/"), S("\\"))), COPY(names));
  CHECK_STR("an empty folder", listing(in(root, "Sub")), S(". .."));
  CHECK_INT("ReadDir of a missing folder", _freaddir(in(root, "missing")), 0);
  CHECK_INT("ReadDir of a file", _freaddir(in(root, "c")), 0);
  qdStr* top = listing(S(""));
  CHECK(!SAME(_fleft(top, 5), ". .. "));  /* "" is the root: no "." or ".." there */

  CHECK_INT("FileType of a file", _ffiletype(in(root, "A.txt")), 1);
  CHECK_INT("FileType of a missing path", _ffiletype(in(root, "nothing")), 0);
  CHECK_INT("FileType of \"\"", _ffiletype(S("")), 0);
  CHECK_INT("FileSize", _ffilesize(in(root, "A.txt")), 5);
  CHECK_INT("FileSize of a folder", _ffilesize(COPY(root)), 0);
  CHECK_INT("FileSize of a missing file", _ffilesize(in(root, "nothing")), 0);
  CHECK_INT("FileSize of *.TXT", _ffilesize(in(root, "*.TXT")), 5);
  CHECK_INT("FileSize of b*", _ffilesize(in(root, "b*")), 3);
  CHECK_INT("FileSize of ?.txt", _ffilesize(in(root, "?.txt")), 5);
  CHECK_INT("FileSize of * (the first entry is \".\")", _ffilesize(in(root, "*")), 0);
  CHECK_INT("FileSize of *.none", _ffilesize(in(root, "*.none")), 0);

  qdStr* start = _fcurrentdir();
  CHECK_STR("CurrentDir ends with /", _fright(COPY(start), 1), S("/"));
  _fchangedir(COPY(root));
  CHECK_STR("CurrentDir in the tree", _fright(_fcurrentdir(), 6), S("/tree/"));
  CHECK_STR("a relative listing", listing(S("Sub")), S(". .."));
  CHECK_INT("a relative FileSize", _ffilesize(S("b.txt")), 3);
  _fchangedir(S("Sub"));
  CHECK_STR("CurrentDir in Sub", _fright(_fcurrentdir(), 5), S("/Sub/"));
  _fchangedir(S(".."));
  _fchangedir(S("no such folder"));
  CHECK_STR("ChangeDir to a missing folder changes nothing", _fright(_fcurrentdir(), 6), S("/tree/"));
  _fchangedir(COPY(start));
  CHECK_STR("back", _fcurrentdir(), COPY(start));
  __qdStrRelease(start);

  /* CreateDir makes one folder only; DeleteDir removes an empty folder only. */
  _fcreatedir(in(root, "x/y"));
  CHECK_INT("CreateDir of two levels", _ffiletype(in(root, "x")), 0);
  _fcreatedir(COPY(root));
  _fdeletedir(COPY(root));
  CHECK_INT("DeleteDir of a folder that is not empty", _ffiletype(COPY(root)), 2);
  CHECK_INT("its files stay", _ffilesize(in(root, "A.txt")), 5);
  _fdeletedir(in(root, "A.txt"));
  CHECK_INT("DeleteDir of a file", _ffiletype(in(root, "A.txt")), 1);
  _fdeletedir(in(root, "missing"));
  _fdeletefile(in(root, "Sub"));
  CHECK_INT("DeleteFile of a folder", _ffiletype(in(root, "Sub")), 2);
  _fdeletedir(CAT(in(root, "Sub"), S("\\")));
  CHECK_INT("DeleteDir with a trailing \\", _ffiletype(in(root, "Sub")), 0);

  _fdeletefile(in(root, "A.txt"));
  _fdeletefile(in(root, "b.txt"));
  _fdeletefile(in(root, "c"));
  _fdeletefile(in(root, "_x"));
  _fdeletedir(COPY(root));
  CHECK_INT("the tree is gone", _ffiletype(COPY(root)), 0);
  __qdStrRelease(root);
  __qdStrRelease(names);
  LOG("directories ok");
  _fruntimestats();
}
