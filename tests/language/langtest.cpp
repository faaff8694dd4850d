// The helper library that test programs call as a user library: functions with many
// arguments of mixed types, texts both ways, and float results, to prove the calling
// convention between compiled code and outside code.
#include <cstdio>
#include <cstring>
#include <string>

extern "C" {

// Ten integers: six in registers, four on the stack.
int lt_sum10(int a, int b, int c, int d, int e, int f, int g, int h, int i, int j) {
  return a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f + 7 * g + 8 * h + 9 * i + 10 * j;
}

// Mixed: integers, floats (ten of them: two on the stack) and texts interleaved.
float lt_mixed(int a, float x, const char* s, int b, float y, float z, float w, float v, float u, float t, float r,
               float q, int c, const char* s2) {
  return float(a) + x + float(std::strlen(s)) + float(b) * y + z + w + v + u + t + r + q + float(c) + float(std::strlen(s2));
}

// A text result built from text, integer and float arguments.
const char* lt_format(const char* name, int count, float scale) {
  static char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%s x%d @%.2f", name, count, double(scale));
  return buffer;
}

int lt_negate(int v) { return -v; }

// Callbacks: compiled functions called from outside code, with integer and float
// arguments and results, and one that calls back into the library itself.
int lt_apply(int (*function)(int), int value) { return function(value) * 2; }

float lt_sum_calls(float (*function)(int, float), int count) {
  float sum = 0;
  for (int i = 1; i <= count; ++i) sum += function(i, 0.5f * float(i));
  return sum;
}

int lt_each(void (*function)(int), int count) {
  for (int i = 1; i <= count; ++i) function(i);
  return count;
}

}  // extern "C"
