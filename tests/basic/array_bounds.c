// Arrays dimensioned with their bounds hold the running products and zeroed slots;
// re-dimensioning after Undim starts empty; an index past the products stops the
// program with the bounds error, as code compiled with checks does.
// expect-exit: 1
// expect-stdout: 4 20 0
// expect-stdout: 1
// expect-stderr: Array index out of bounds
// reject-stderr: after the error
#include "tests/support/module.h"

QD_ARRAY(grid, 2) = {0, 1, 2, {3, 4}};
QD_ARRAY(single, 1) = {0, 2, 1, {0}};

static void store(int x, int y, int value) {
  int index = x + y * grid.sizes[0];
  if (x < 0 || x >= grid.sizes[0] || index < 0 || index >= grid.sizes[1]) __qdArrayBoundsEx();
  grid.data[index].i = value;
}

void __MAIN(void) {
  __qdDimArray(&grid);
  int sum = 0;
  for (int i = 0; i < grid.sizes[1]; ++i) sum += grid.data[i].i;
  LOG_STR(__qdStrConcat(__qdStrConcat(__qdStrConcat(__qdStrFromInt(grid.sizes[0]), __qdStrConst(" ")),
                                      __qdStrConcat(__qdStrFromInt(grid.sizes[1]), __qdStrConst(" "))),
                        __qdStrFromInt(sum)));
  __qdDimArray(&single);
  LOG_INT(single.sizes[0]);
  store(3, 4, 1);
  store(0, 5, 1);
  LOG("after the error");
}
