/* The sample program: opens the start-up window, draws its title in it, shows it for a
   few seconds and ends. Until the compiler exists, samples are C built into modules. */
#include "tests/support/module.h"

void __MAIN(void) {
  qdStr* title = __qdStrConst("Quendel - sample program");
  _fapptitle(__qdStrLoad(&title), __qdStrConst(""));
  _fsetbuffer(_fbackbuffer());
  _fclscolor(16, 32, 64);
  _fcls();
  int font = _floadfont(__qdStrConst("Arial"), 24, 1, 0, 0);
  _fsetfont(font);
  _fcolor(255, 255, 255);
  _ftext(200, 150, __qdStrLoad(&title), 1, 1);
  _fflip(1);
  LOG("Quendel - sample program");
  __qdStrRelease(title);
  _fdelay(3000);
}
