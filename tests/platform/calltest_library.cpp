// The library the CallDLL test calls (build/lib/libqdcalltest.so): functions with the
// CallDLL signature on x86-64, pointers and sizes in, a 32-bit result out.
#include <cstdint>

extern "C" {

// Sums the input bytes, writes them reversed into the output (as many as fit) and
// returns the sum.
__attribute__((visibility("default"))) int qd_reverse_sum(const uint8_t* in, int inSize, uint8_t* out, int outSize) {
  int sum = 0;
  for (int i = 0; i < inSize; ++i) sum += in[i];
  for (int i = 0; i < inSize && i < outSize; ++i) out[i] = in[inSize - 1 - i];
  return sum;
}

// Describes its arguments: 1000 * inSize + outSize, negative when a pointer is null.
__attribute__((visibility("default"))) int qd_describe(const void* in, int inSize, void* out, int outSize) {
  int result = 1000 * inSize + outSize;
  if (!in) result -= 1000000;
  if (!out) result -= 2000000;
  return result;
}

}
