#include "bench.h"
/* The same work with heap strings: each join makes a new string and frees the old one. */
static char* join(const char* a, char c) {
  size_t n = strlen(a);
  char* s = malloc(n + 2);
  memcpy(s, a, n);
  s[n] = c;
  s[n + 1] = 0;
  return s;
}
static int build(void) {
  int total = 0;
  for (int round = 1; round <= 20000; round++) {
    char* s = calloc(1, 1);
    for (int i = 1; i <= 60; i++) {
      char* t = join(s, (char)(65 + i % 26));
      free(s);
      s = t;
    }
    total += (int)strlen(s) + (unsigned char)s[0];
    free(s);
  }
  return total;
}
int main(void) {
  double t = now();
  int r = build();
  report(t, r);
}
