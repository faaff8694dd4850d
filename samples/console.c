/* Sample: the text console in a small window: printed lines scroll up as the page fills,
   Write continues a line, Locate moves the cursor, and Input echoes a typed line (with
   QUENDEL_INPUT=samples/console.input it types by itself). */
#include "tests/support/module.h"

qdStr* _finput(qdStr* prompt);

void __MAIN(void) {
  _fgraphics(240, 120, 0, 2);
  _fclscolor(20, 20, 60);
  _fcls();
  _fcolor(255, 255, 160);
  qdStr* line = __qdStrConst("line ");
  for (int i = 1; i <= 9; ++i) _fprint(__qdStrConcat(__qdStrLoad(&line), __qdStrFromInt(i)));
  __qdStrRelease(line);
  _fcolor(140, 220, 255);
  _fwrite(__qdStrConst("written, "));
  _fprint(__qdStrConst("then printed"));
  qdStr* typed = _finput(__qdStrConst("name? "));
  _fcolor(255, 140, 140);
  _fprint(__qdStrConcat(__qdStrConst("hello, "), typed));
  _flocate(150, 0);
  _fprint(__qdStrConst("top right"));
  _fflip(1);
  _fdelay(3000);
}
