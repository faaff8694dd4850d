/* Declarations for test programs written in C and built into modules: the runtime
   symbols they call, under their link names, with the x86-64 calling convention. */
#ifndef QUENDEL_TEST_MODULE_H
#define QUENDEL_TEST_MODULE_H

/* Strings are only ever handled through pointers to this incomplete type, so test code can pass,
   compare and log them but never reads their bytes except through __qdStrToCStr. */
typedef struct qdStr qdStr;

/* Builds a runtime string from C text; each test hands the result straight to a call that takes it
   over, and bind.c and velmar_binding.c still expect zero active strings from _fruntimestats
   afterwards. */
qdStr* __qdStrConst(const char* text);
/* None of the test programs here call this, since every string they make is passed on to a call
   that consumes it. */
void __qdStrRelease(qdStr* str);

/* Records shared with the runtime, in their x86-64 layout (8-byte slots). */
typedef struct qdObj qdObj;
/* Each slot is 8 bytes, the size of raw and of the pointer members, so a fields array steps 8
   bytes per field whatever it holds; i and f overlay only the first 4 of them. */
typedef union qdSlot {
  int i;
  float f;
  qdStr* s;
  qdObj* obj;
  /* A slot can point at another slot array, the storage type that __qdVecAlloc returns. */
  union qdSlot* vec;
  long long raw;
} qdSlot;
/* Object record, 40 bytes on x86-64: the field slots, two list links, the type descriptor, then
   two ints. */
struct qdObj {
  qdSlot* fields;
  /* The sentinel records that QD_TYPE_INIT builds inside each descriptor use these same links,
     with next and prev pointing at the sentinel itself. */
  qdObj* next;
  qdObj* prev;
  void* type;
  int refCount;
  int handle;
};
/* Describes a vector by kind, element count and element type descriptor; __qdVecAlloc and
   __qdVecFree both take a pointer to one. */
typedef struct {
  int kind, count;
  const void* elementType;
} qdVectorType;
/* Record read by __qdRestore: two ints, then an 8-byte union, 16 bytes in all, so an array of
   these has a 16-byte stride. */
typedef struct {
  int tag, reserved;
  union {
    int i;
    float f;
    /* text holds a C string address rather than a qdStr, so a record can be built as static data. */
    const char* text;
    long long raw;
  };
} qdData;

/* A custom-type descriptor with n fields, as the compiler lays it out; the field types
   are addresses of descriptors (&__qdIntType ...), filled in as absolute relocations. */
#define QD_TYPE(name, n)  \
  struct {                \
    int kind, reserved;   \
    qdObj used, free;     \
    int fieldCount, reserved2; \
    const void* fieldTypes[n]; \
  } name
/* Kind is 5, both sentinels are linked to themselves so the used and free lists start empty,
   fieldCount is n, then come the listed field type addresses; name must be the variable being
   initialised, since the sentinels take their own addresses from it, and n should match the n
   given to QD_TYPE. */
#define QD_TYPE_INIT(name, n, ...)                                   \
  {5, 0, {0, &name.used, &name.used, 0, -1, 0}, {0, &name.free, &name.free, 0, -1, 0}, n, 0, {__VA_ARGS__}}
/* An array record with d dimensions. */
#define QD_ARRAY(name, d) \
  struct {                \
    qdSlot* data;         \
    int elementKind, dimensions; \
    int sizes[d];         \
  } name

/* Basic internals. */
extern const int __qdIntType, __qdFltType, __qdStrType, __qdCStrType;
/* __qdStrLoad and __qdStrStore take the address of a string variable rather than its value, so the
   runtime can read it or replace what it holds in place. */
qdStr* __qdStrLoad(qdStr** variable);
void __qdStrStore(qdStr** variable, qdStr* str);
/* Returns 0 when the two strings are equal, which is the result SAME tests for. */
int __qdStrCompare(qdStr* a, qdStr* b);
/* velmar_binding.c feeds each result straight into further concatenations and a log, then expects
   zero active strings, so both arguments are consumed. */
qdStr* __qdStrConcat(qdStr* a, qdStr* b);
int __qdStrToInt(qdStr* str);
/* LOG_INT(_fqdt_add(2, 3)) turns 5 into a string through this call, and bind.c expects it to print
   5. */
qdStr* __qdStrFromInt(int value);
float __qdStrToFloat(qdStr* str);
qdStr* __qdStrFromFloat(float value);
/* __qdDimArray and __qdUndimArray take a QD_ARRAY record's address as void*, since the record's
   size depends on its dimension count. */
int __qdDimArray(void* array);
void __qdUndimArray(void* array);
void __qdArrayBoundsEx(void);
/* __qdVecFree needs both the storage that __qdVecAlloc returned and the same kind of descriptor
   back. */
qdSlot* __qdVecAlloc(const qdVectorType* vector);
void __qdVecFree(qdSlot* storage, const qdVectorType* vector);
void __qdVecBoundsEx(void);
/* Type descriptors are passed as void* here and below, because a QD_TYPE struct grows with its
   field count. */
qdObj* __qdObjNew(void* type);
void __qdObjDelete(qdObj* obj);
void __qdObjDeleteEach(void* type);
void __qdObjRelease(qdObj* obj);
/* Takes the variable's address so it can replace the object the variable holds. */
void __qdObjStore(qdObj** variable, qdObj* obj);
int __qdObjCompare(qdObj* a, qdObj* b);
qdObj* __qdObjNext(qdObj* obj);
qdObj* __qdObjPrev(qdObj* obj);
qdObj* __qdObjFirst(void* type);
qdObj* __qdObjLast(void* type);
qdObj* __qdObjInsBefore(qdObj* a, qdObj* b);
qdObj* __qdObjInsAfter(qdObj* a, qdObj* b);
/* The Each calls take the loop variable by address and return an int the caller tests; the First
   forms start from a type descriptor and the Next forms go on from the variable alone. */
int __qdObjEachFirst(qdObj** variable, void* type);
int __qdObjEachNext(qdObj** variable);
int __qdObjEachFirst2(qdObj** variable, void* type);
int __qdObjEachNext2(qdObj** variable);
qdStr* __qdObjToStr(qdObj* obj);
/* __qdObjToHandle and __qdObjFromHandle turn an object into an int and back, and the reverse
   lookup is also given the type descriptor. */
int __qdObjToHandle(qdObj* obj);
qdObj* __qdObjFromHandle(int handle, void* type);
void __qdNullObjEx(void);
/* __qdRestore takes a qdData record, while __qdReadInt, __qdReadFloat and __qdReadStr take no
   argument, so they read from a position the runtime keeps between calls. */
void __qdRestore(const qdData* record);
int __qdReadInt(void);
float __qdReadFloat(void);
qdStr* __qdReadStr(void);
int __qdAbs(int value);
int __qdSgn(int value);
int __qdMod(int dividend, int divisor);
float __qdFAbs(float value);
float __qdFSgn(float value);
float __qdFMod(float dividend, float divisor);
float __qdFPow(float base, float exponent);

/* Math commands. */
float _fsin(float degrees);
/* Commands are declared as _f followed by the command name in lower case, the same form the
   user-library slots in the tests take: VLMTestFileExist binds to _fvlmtestfileexist. */
float _fcos(float degrees);
float _fatan2(float y, float x);
float _fsqr(float value);
float _frnd(float from, float to);
int _frand(int from, int to);
void _fseedrnd(int seed);
int _frndseed(void);

/* String commands. */
qdStr* _fstring(qdStr* string, int repeat);
qdStr* _fleft(qdStr* string, int count);
qdStr* _fright(qdStr* string, int count);
qdStr* _freplace(qdStr* string, qdStr* from, qdStr* to);
int _finstr(qdStr* string, qdStr* find, int from);
qdStr* _fmid(qdStr* string, int start, int count);
qdStr* _fupper(qdStr* string);
qdStr* _flower(qdStr* string);
qdStr* _ftrim(qdStr* string);
qdStr* _flset(qdStr* string, int size);
qdStr* _frset(qdStr* string, int size);
qdStr* _fchr(int ascii);
int _fasc(qdStr* string);
int _flen(qdStr* string);
qdStr* _fhex(int value);
qdStr* _fbin(int value);
qdStr* _fcurrentdate(void);
qdStr* _fcurrenttime(void);

/* User libraries. */
void __qdLoadLibs(const char* table);
/* The table __qdLoadLibs reads, as the tests build it, holds for each library its name, then pairs
   of a function name and the 8-byte address of its slot, ends each library with a zero byte, and
   has one more zero byte after the last. */
const char* __qdStrToCStr(qdStr* str);
/* __qdStrToCStr hands out texts from a reused ring of buffers, which conversion_ring.c shows
   wrapping after 256 conversions, so a library that keeps a text argument longer must copy it;
   this call turns a library's returned C text, such as qdt_greet's, back into a runtime string. */
qdStr* __qdCStrToStr(const char* text);

/* Runtime commands. */
void _fend(void);
void _fstop(void);
/* FAIL and CHECK report through this call; errors the runtime raises itself, such as a missing
   library function, end the program with exit status 1 and the message on stderr, as bind.c and
   missing_library.c expect. */
void _fruntimeerror(qdStr* message);
/* Consumes its text and writes it to stdout, which is what the tests' expect-stdout lines match. */
void _fdebuglog(qdStr* text);
/* Prints counters that include the lines Active strings, Active objects and Unreleased objs, each
   expected to read 0 once a test has released everything. */
void _fruntimestats(void);
void _fapptitle(qdStr* title, qdStr* close_prompt);
void _fdelay(int millisecs);
int _fmillisecs(void);
/* Returns an int timer that _fwaittimer and _ffreetimer take back. */
int _fcreatetimer(int hertz);
int _fwaittimer(int timer);
void _ffreetimer(int timer);
int __qdDebugStmt(int file, int line);
void __qdDebugEnter(int file, int line, int function);
void __qdDebugLeave(void);

/* System commands (system module). */
void _fexecfile(qdStr* command);
qdStr* _fcommandline(void);
qdStr* _fgetenv(qdStr* env_var);
void _fsetenv(qdStr* env_var, qdStr* value);
qdStr* _fsystemproperty(qdStr* property);

/* Stream commands. */
int _feof(int stream);
/* Every stream command names its stream by an int; the file_stream handles from the file commands
   below take the same place. */
int _freadavail(int stream);
int _freadbyte(int stream);
int _freadshort(int stream);
int _freadint(int stream);
float _freadfloat(int stream);
qdStr* _freadstring(int stream);
qdStr* _freadline(int stream);
void _fwritebyte(int stream, int value);
void _fwriteshort(int stream, int value);
void _fwriteint(int stream, int value);
void _fwritefloat(int stream, float value);
void _fwritestring(int stream, qdStr* string);
void _fwriteline(int stream, qdStr* string);
void _fcopystream(int src_stream, int dest_stream, int buffer_size);

/* Filesystem and file-stream commands. */
int _fopenfile(qdStr* filename);
/* _fopenfile, _freadfile and _fwritefile return the int that _fclosefile, _ffilepos and _fseekfile
   take as file_stream. */
int _freadfile(qdStr* filename);
int _fwritefile(qdStr* filename);
void _fclosefile(int file_stream);
int _ffilepos(int file_stream);
int _fseekfile(int file_stream, int pos);
/* Returns an int that _fnextfile and _fclosedir take back. */
int _freaddir(qdStr* dirname);
qdStr* _fnextfile(int dir);
void _fclosedir(int dir);
qdStr* _fcurrentdir(void);
void _fchangedir(qdStr* dir);
void _fcreatedir(qdStr* dir);
void _fdeletedir(qdStr* dir);
int _ffilesize(qdStr* file);
int _ffiletype(qdStr* file);
void _fcopyfile(qdStr* file, qdStr* to);
void _fdeletefile(qdStr* file);

/* Bank commands. */
int _fcreatebank(int size);
/* Banks are int handles from _fcreatebank, and offsets and counts into them are ints. */
void _ffreebank(int bank);
int _fbanksize(int bank);
void _fresizebank(int bank, int size);
/* Source bank and offset come first, then destination bank and offset, then the count, unlike
   _fcopyrect, which takes both buffers last. */
void _fcopybank(int src_bank, int src_offset, int dest_bank, int dest_offset, int count);
int _fpeekbyte(int bank, int offset);
int _fpeekshort(int bank, int offset);
int _fpeekint(int bank, int offset);
float _fpeekfloat(int bank, int offset);
void _fpokebyte(int bank, int offset, int value);
void _fpokeshort(int bank, int offset, int value);
void _fpokeint(int bank, int offset, int value);
void _fpokefloat(int bank, int offset, float value);
/* _freadbytes and _fwritebytes take the bank first and the file stream second. */
int _freadbytes(int bank, int file, int offset, int count);
int _fwritebytes(int bank, int file, int offset, int count);
/* Arguments and results travel in banks passed by handle, not as C values as with the slots bound
   by __qdLoadLibs. */
int _fcalldll(qdStr* dll_name, qdStr* func_name, int in_bank, int out_bank);

/* Graphics: drivers, modes and the display. */
int _fcountgfxdrivers(void);
qdStr* _fgfxdrivername(int driver);
void _fsetgfxdriver(int driver);
int _fgfxdriver3d(int driver);
int _fcountgfxmodes(void);
int _fcountgfxmodes3d(void);
int _fgfxmodewidth(int mode);
int _fgfxmodeheight(int mode);
int _fgfxmodedepth(int mode);
int _fgfxmode3d(int mode);
int _fgfxmodeexists(int width, int height, int depth);
int _fgfxmode3dexists(int width, int height, int depth);
int _fwindowed3d(void);
int _ftotalvidmem(void);
int _favailvidmem(void);
void _fgraphics(int width, int height, int depth, int mode);
void _fendgraphics(void);
void _fsetgamma(int src_red, int src_green, int src_blue, float dest_red, float dest_green, float dest_blue);
void _fupdategamma(int calibrate);
float _fgammared(int red);
float _fgammagreen(int green);
float _fgammablue(int blue);
/* _ffrontbuffer, _fbackbuffer and _fimagebuffer return int buffers that _fsetbuffer and the pixel
   and copy calls take. */
int _ffrontbuffer(void);
int _fbackbuffer(void);
void _fsetbuffer(int buffer);
int _fgraphicsbuffer(void);
void _fflip(int vwait);
void _fvwait(int frames);
int _fscanline(void);
int _fgraphicswidth(void);
int _fgraphicsheight(void);
int _fgraphicsdepth(void);

/* Graphics: canvases and drawing. */
void _forigin(int x, int y);
void _fviewport(int x, int y, int width, int height);
void _fcolor(int red, int green, int blue);
void _fclscolor(int red, int green, int blue);
void _fgetcolor(int x, int y);
int _fcolorred(void);
int _fcolorgreen(void);
int _fcolorblue(void);
void _fcls(void);
void _fplot(int x, int y);
void _fline(int x1, int y1, int x2, int y2);
void _frect(int x, int y, int width, int height, int solid);
void _foval(int x, int y, int width, int height, int solid);
/* Takes the source rectangle, then the destination corner, then the source and destination
   buffers. */
void _fcopyrect(int source_x, int source_y, int width, int height, int dest_x, int dest_y, int src_buffer, int dest_buffer);
void _flockbuffer(int buffer);
void _funlockbuffer(int buffer);
int _freadpixel(int x, int y, int buffer);
/* Pixels are written as one packed argb int, whereas _fcolor takes three separate channel ints. */
void _fwritepixel(int x, int y, int argb, int buffer);
int _freadpixelfast(int x, int y, int buffer);
void _fwritepixelfast(int x, int y, int argb, int buffer);
void _fcopypixel(int src_x, int src_y, int src_buffer, int dest_x, int dest_y, int dest_buffer);
void _fcopypixelfast(int src_x, int src_y, int src_buffer, int dest_x, int dest_y, int dest_buffer);
int _fsavebuffer(int buffer, qdStr* bmpfile);
int _floadbuffer(int buffer, qdStr* bmpfile);

/* Graphics: images and collisions. */
int _floadimage(qdStr* bmpfile);
/* Images are int handles from the load, create and copy calls; the draw, tile and transform calls
   take the image first, and many take a frame index last. */
int _floadanimimage(qdStr* bmpfile, int cellwidth, int cellheight, int first, int count);
int _fcreateimage(int width, int height, int frames);
int _fcopyimage(int image);
void _ffreeimage(int image);
int _fsaveimage(int image, qdStr* bmpfile, int frame);
void _fgrabimage(int image, int x, int y, int frame);
int _fimagebuffer(int image, int frame);
void _fdrawimage(int image, int x, int y, int frame);
void _fdrawblock(int image, int x, int y, int frame);
void _fdrawimagerect(int image, int x, int y, int rect_x, int rect_y, int rect_width, int rect_height, int frame);
void _fdrawblockrect(int image, int x, int y, int rect_x, int rect_y, int rect_width, int rect_height, int frame);
void _ftileimage(int image, int x, int y, int frame);
void _ftileblock(int image, int x, int y, int frame);
void _fmaskimage(int image, int red, int green, int blue);
void _fhandleimage(int image, int x, int y);
void _fmidhandle(int image);
void _fautomidhandle(int enable);
int _fimagewidth(int image);
int _fimageheight(int image);
int _fimagexhandle(int image);
int _fimageyhandle(int image);
void _fscaleimage(int image, float xscale, float yscale);
void _fresizeimage(int image, float width, float height);
void _frotateimage(int image, float angle);
void _ftformimage(int image, float a, float b, float c, float d);
void _ftformfilter(int enable);
/* The Overlap forms take no frame, while the Collide forms take one frame per image. */
int _fimagesoverlap(int image1, int x1, int y1, int image2, int x2, int y2);
int _fimagescollide(int image1, int x1, int y1, int frame1, int image2, int x2, int y2, int frame2);
int _frectsoverlap(int x1, int y1, int width1, int height1, int x2, int y2, int width2, int height2);
int _fimagerectoverlap(int image, int x, int y, int rect_x, int rect_y, int rect_width, int rect_height);
int _fimagerectcollide(int image, int x, int y, int frame, int rect_x, int rect_y, int rect_width, int rect_height);

/* Graphics: fonts and the text console. */
int _floadfont(qdStr* fontname, int height, int bold, int italic, int underline);
/* Fonts are int handles from _floadfont, whose bold, italic and underline arguments are ints. */
void _fsetfont(int font);
void _ffreefont(int font);
int _ffontwidth(void);
int _ffontheight(void);
int _fstringwidth(qdStr* string);
int _fstringheight(qdStr* string);
void _ftext(int x, int y, qdStr* text, int centre_x, int centre_y);
void _fwrite(qdStr* string);
void _fprint(qdStr* string);
qdStr* _finput(qdStr* prompt);
void _flocate(int x, int y);
void _fshowpointer(void);
void _fhidepointer(void);

/* Input commands. */
int _fkeydown(int key);
/* Keys and mouse buttons are int codes; the joystick calls take the port as their last or only
   argument. */
int _fkeyhit(int key);
int _fgetkey(void);
int _fwaitkey(void);
void _fflushkeys(void);
int _fmousedown(int button);
int _fmousehit(int button);
int _fgetmouse(void);
int _fwaitmouse(void);
int _fmousex(void);
int _fmousey(void);
int _fmousez(void);
int _fmousexspeed(void);
int _fmouseyspeed(void);
int _fmousezspeed(void);
void _fflushmouse(void);
void _fmovemouse(int x, int y);
int _fjoytype(int port);
int _fjoydown(int button, int port);
int _fjoyhit(int button, int port);
int _fgetjoy(int port);
int _fwaitjoy(int port);
float _fjoyx(int port);
float _fjoyy(int port);
int _fjoyhat(int port);
int _fjoyxdir(int port);
int _fjoyydir(int port);
void _fflushjoy(void);
void _fenabledirectinput(int enable);
int _fdirectinputenabled(void);

/* Audio commands. */
int _floadsound(qdStr* filename);
/* Sounds are int handles from _floadsound and _fload3dsound; channel commands take an int channel,
   and the volume and pan calls take floats. */
int _fload3dsound(qdStr* filename);
void _ffreesound(int sound);
void _floopsound(int sound);
void _fsoundpitch(int sound, int pitch);
void _fsoundvolume(int sound, float volume);
void _fsoundpan(int sound, float pan);
int _fplaysound(int sound);
int _fplaymusic(qdStr* midifile);
int _fplaycdtrack(int track, int mode);
void _fstopchannel(int channel);
void _fpausechannel(int channel);
void _fresumechannel(int channel);
void _fchannelpitch(int channel, int pitch);
void _fchannelvolume(int channel, float volume);
void _fchannelpan(int channel, float pan);
int _fchannelplaying(int channel);

/* Makes a runtime string from C text and logs it, one stdout line per use, such as ring ok. */
#define LOG(text) _fdebuglog(__qdStrConst(text))
#define FAIL(text) _fruntimeerror(__qdStrConst(text))
/* The condition is stringized with #, so a failing CHECK(second != first) reports check failed:
   second != first; the condition is evaluated once. */
#define CHECK(condition) ((condition) ? (void)0 : FAIL("check failed: " #condition))
/* True when str holds exactly text; str is consumed, as by any command. */
#define SAME(str, text) (__qdStrCompare((str), __qdStrConst(text)) == 0)
/* Logs a runtime string as it is and consumes it, so the argument should be a fresh string such as
   a call's result. */
#define LOG_STR(str) _fdebuglog(str)
/* Logs an int in text form: LOG_INT(_fqdt_add(2, 3)) prints 5. */
#define LOG_INT(value) _fdebuglog(__qdStrFromInt(value))

#endif
