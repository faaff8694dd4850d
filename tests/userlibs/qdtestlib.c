/* An outside library for the user-library tests: plain C functions with integer, float
   and text arguments and results. */
#include <stdio.h>
#include <string.h>

int qdt_add(int a, int b) { return a + b; }

float qdt_scale(float x, int n) { return x * (float)n; }

const char* qdt_greet(const char* name) {
  static char text[256];
  snprintf(text, sizeof text, "hello, %s", name);
  return text;
}

int qdt_length(const char* text) { return (int)strlen(text); }
