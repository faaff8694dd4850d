// The bank module: resizable blocks of memory addressed by byte offset, their
// peeks and pokes, copies, transfers to and from streams, and CallDLL.
//
// Checks made in every mode, not only in debug builds: an unknown bank
// raises "qdBank does not exist" (handles are looked up anyway), and every
// access outside the bank raises "Offset out of range", because the check costs nothing
// next to the damage an unchecked access does. A negative count is out of range too, and
// a negative size counts as 0.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unordered_set>

#include "basic/strings.h"
#include "core/errors.h"
#include "core/handles.h"
#include "core/registry.h"
#include "core/stream.h"
#include "os/calldll.h"

namespace qd::commands::bank {
namespace {

struct Bank {
  char* data = nullptr;
  int size = 0;
  int64_t capacity = 0;  // a multiple of 16, at least size
  int handle = 0;
};

std::unordered_set<Bank*> banks;

int64_t roundUp16(int64_t n) { return (n + 15) & ~int64_t(15); }

Bank& bankFromHandle(int handle) { return *handles().get<Bank>(handle, HandleKind::Bank, "qdBank does not exist"); }

// The range check: offset >= 0 and offset + width - 1 < size.
void checkRange(const Bank& bank, int offset, int width) {
  if (offset < 0 || width < 0 || int64_t(offset) + width - 1 >= bank.size) raiseRuntimeError("Offset out of range");
}

// The bank's data at offset, for an access of width bytes.
char* at(int handle, int offset, int width) {
  Bank& bank = bankFromHandle(handle);
  checkRange(bank, offset, width);
  return bank.data + offset;
}

int CreateBank(int size) {
  Bank* bank = new Bank;
  bank->size = std::max(size, 0);
  bank->capacity = roundUp16(bank->size);
  // Never a null pointer, not even for size 0: CallDLL hands it to outside code.
  bank->data = static_cast<char*>(std::calloc(size_t(std::max<int64_t>(bank->capacity, 1)), 1));
  if (!bank->data) {
    delete bank;
    throw std::bad_alloc();  // reported as "Unknown runtime exception" at the boundary
  }
  bank->handle = handles().add(HandleKind::Bank, bank);
  banks.insert(bank);
  return bank->handle;
}

void freeBank(Bank* bank) {
  handles().remove(bank->handle);
  std::free(bank->data);
  delete bank;
}

void FreeBank(int handle) {
  if (Bank* bank = handles().find<Bank>(handle, HandleKind::Bank)) {
    banks.erase(bank);
    freeBank(bank);
  }
}

int BankSize(int handle) { return bankFromHandle(handle).size; }

void ResizeBank(int handle, int size) {
  Bank& bank = bankFromHandle(handle);
  size = std::max(size, 0);
  if (size > bank.capacity) {
    const int64_t capacity = roundUp16(std::max<int64_t>(bank.capacity * 3 / 2, size));
    char* data = static_cast<char*>(std::malloc(size_t(capacity)));
    if (!data) throw std::bad_alloc();
    if (bank.size) std::memcpy(data, bank.data, size_t(bank.size));
    std::free(bank.data);
    bank.data = data;
    bank.capacity = capacity;
  }
  if (size > bank.size) std::memset(bank.data + bank.size, 0, size_t(size - bank.size));
  bank.size = size;
}

void CopyBank(int source, int sourceOffset, int destination, int destinationOffset, int count) {
  Bank& from = bankFromHandle(source);
  checkRange(from, sourceOffset, count);
  Bank& to = bankFromHandle(destination);
  checkRange(to, destinationOffset, count);
  if (count > 0) std::memmove(to.data + destinationOffset, from.data + sourceOffset, size_t(count));
}

int PeekByte(int bank, int offset) { return static_cast<unsigned char>(*at(bank, offset, 1)); }

int PeekShort(int bank, int offset) {
  uint16_t value;
  std::memcpy(&value, at(bank, offset, 2), 2);
  return value;
}

int PeekInt(int bank, int offset) {
  int value;
  std::memcpy(&value, at(bank, offset, 4), 4);
  return value;
}

float PeekFloat(int bank, int offset) {
  float value;
  std::memcpy(&value, at(bank, offset, 4), 4);
  return value;
}

void PokeByte(int bank, int offset, int value) { *at(bank, offset, 1) = char(value); }

void PokeShort(int bank, int offset, int value) {
  const uint16_t low = uint16_t(value);
  std::memcpy(at(bank, offset, 2), &low, 2);
}

void PokeInt(int bank, int offset, int value) { std::memcpy(at(bank, offset, 4), &value, 4); }
void PokeFloat(int bank, int offset, float value) { std::memcpy(at(bank, offset, 4), &value, 4); }

int ReadBytes(int bank, int stream, int offset, int count) {
  char* data = at(bank, offset, count);
  Stream& from = streamFromHandle(stream);
  return count > 0 ? from.read(data, count) : 0;
}

int WriteBytes(int bank, int stream, int offset, int count) {
  char* data = at(bank, offset, count);
  Stream& to = streamFromHandle(stream);
  return count > 0 ? to.write(data, count) : 0;
}

// The function gets the banks' data and sizes (null and 0 for a bank handle of 0).
int CallDLL(qdStr* library, qdStr* function, int inBank, int outBank) {
  const std::string libraryName = strTake(library), functionName = strTake(function);
  Bank* in = inBank ? &bankFromHandle(inBank) : nullptr;
  Bank* out = outBank ? &bankFromHandle(outBank) : nullptr;
  CallDllFunction call = callDllFunction(libraryName, functionName);
  if (!call) return 0;
  return call(in ? in->data : nullptr, in ? in->size : 0, out ? out->data : nullptr, out ? out->size : 0);
}

const SymbolEntry kBankSymbols[] = {
    {"%CreateBank%size=0", QD_COMMAND(CreateBank)},
    {"FreeBank%bank", QD_COMMAND(FreeBank)},
    {"%BankSize%bank", QD_COMMAND(BankSize)},
    {"ResizeBank%bank%size", QD_COMMAND(ResizeBank)},
    {"CopyBank%src_bank%src_offset%dest_bank%dest_offset%count", QD_COMMAND(CopyBank)},
    {"%PeekByte%bank%offset", QD_COMMAND(PeekByte)},
    {"%PeekShort%bank%offset", QD_COMMAND(PeekShort)},
    {"%PeekInt%bank%offset", QD_COMMAND(PeekInt)},
    {"#PeekFloat%bank%offset", QD_COMMAND(PeekFloat)},
    {"PokeByte%bank%offset%value", QD_COMMAND(PokeByte)},
    {"PokeShort%bank%offset%value", QD_COMMAND(PokeShort)},
    {"PokeInt%bank%offset%value", QD_COMMAND(PokeInt)},
    {"PokeFloat%bank%offset#value", QD_COMMAND(PokeFloat)},
    {"%ReadBytes%bank%file%offset%count", QD_COMMAND(ReadBytes)},
    {"%WriteBytes%bank%file%offset%count", QD_COMMAND(WriteBytes)},
    {"%CallDLL$dll_name$func_name%in_bank=0%out_bank=0", QD_COMMAND(CallDLL)},
};

}  // namespace

void link(RegisterFn reg) { registerTable(reg, kBankSymbols); }

bool create() { return true; }

// Frees every bank still live, then unloads the CallDLL libraries: this step runs before
// gxRuntime closes, so they go while the rest of the runtime is still there.
void destroy() {
  for (Bank* bank : banks) freeBank(bank);
  banks.clear();
  clearCallDllCache();
}

}  // namespace qd::commands::bank
