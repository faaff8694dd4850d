// RuntimeError reports its text cut to 255 characters and ends the run.
// expect-exit: 1
// expect-stderr: AAAAAAAAAABBBBBBBBBBCCCCCCCCCCDDDDDDDDDDEEEEEEEEEEFFFFFFFFFFGGGGGGGGGGHHHHHHHHHHIIIIIIIIIIJJJJJJJJJJKKKKKKKKKKLLLLLLLLLLMMMMMMMMMMNNNNNNNNNNOOOOOOOOOOPPPPPPPPPPQQQQQQQQQQRRRRRRRRRRSSSSSSSSSSTTTTTTTTTTUUUUUUUUUUVVVVVVVVVVWWWWWWWWWWXXXXXXXXXXYYYYYYYYYYZZZZZ
// reject-stderr: ZZZZZZ
// reject-stderr: Program has ended
#include "tests/support/module.h"

void __MAIN(void) {
  char text[301];
  for (int i = 0; i < 300; ++i) text[i] = (char)('A' + (i / 10) % 26);
  text[300] = 0;
  FAIL(text);
  LOG("after RuntimeError");
}
