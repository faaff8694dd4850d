// The stream module: the commands that read and write typed values on any
// stream (files, and the TCP and UDP streams of net/), and CopyStream. The byte formats
// are in core/stream.cpp; file streams are opened by the filesystem module.
//
// Every stream handle is looked up, so an unknown one raises "Stream does not exist" in
// every mode.
#include <string>

#include "basic/strings.h"
#include "core/errors.h"
#include "core/registry.h"
#include "core/stream.h"

namespace qd::commands::stream {
namespace {

int Eof(int stream) { return streamFromHandle(stream).eof(); }
int ReadAvail(int stream) { return streamFromHandle(stream).avail(); }

int ReadByte(int stream) { return readByte(streamFromHandle(stream)); }
int ReadShort(int stream) { return readShort(streamFromHandle(stream)); }
int ReadInt(int stream) { return readInt(streamFromHandle(stream)); }
float ReadFloat(int stream) { return readFloat(streamFromHandle(stream)); }
qdStr* ReadString(int stream) { return strNew(readString(streamFromHandle(stream))); }
qdStr* ReadLine(int stream) { return strNew(readLine(streamFromHandle(stream))); }

void WriteByte(int stream, int value) { writeByte(streamFromHandle(stream), value); }
void WriteShort(int stream, int value) { writeShort(streamFromHandle(stream), value); }
void WriteInt(int stream, int value) { writeInt(streamFromHandle(stream), value); }
void WriteFloat(int stream, float value) { writeFloat(streamFromHandle(stream), value); }

// The string is released even when the handle is unknown.
void WriteString(int stream, qdStr* text) {
  const std::string bytes = strTake(text);
  writeString(streamFromHandle(stream), bytes);
}
void WriteLine(int stream, qdStr* text) {
  const std::string bytes = strTake(text);
  writeLine(streamFromHandle(stream), bytes);
}

// The buffer size is checked in every mode (debug mode alone used to check it): a
// size of 0 would copy forever and a negative one cannot be allocated.
void CopyStream(int source, int destination, int bufferSize) {
  Stream& from = streamFromHandle(source);
  Stream& to = streamFromHandle(destination);
  if (bufferSize < 1 || bufferSize > 1048576) raiseRuntimeError("Illegal buffer size");
  copyStream(from, to, bufferSize);
}

const SymbolEntry kStreamSymbols[] = {
    {"%Eof%stream", QD_COMMAND(Eof)},
    {"%ReadAvail%stream", QD_COMMAND(ReadAvail)},
    {"%ReadByte%stream", QD_COMMAND(ReadByte)},
    {"%ReadShort%stream", QD_COMMAND(ReadShort)},
    {"%ReadInt%stream", QD_COMMAND(ReadInt)},
    {"#ReadFloat%stream", QD_COMMAND(ReadFloat)},
    {"$ReadString%stream", QD_COMMAND(ReadString)},
    {"$ReadLine%stream", QD_COMMAND(ReadLine)},
    {"WriteByte%stream%byte", QD_COMMAND(WriteByte)},
    {"WriteShort%stream%short", QD_COMMAND(WriteShort)},
    {"WriteInt%stream%int", QD_COMMAND(WriteInt)},
    {"WriteFloat%stream#float", QD_COMMAND(WriteFloat)},
    {"WriteString%stream$string", QD_COMMAND(WriteString)},
    {"WriteLine%stream$string", QD_COMMAND(WriteLine)},
    {"CopyStream%src_stream%dest_stream%buffer_size=16384", QD_COMMAND(CopyStream)},
};

}  // namespace

void link(RegisterFn reg) { registerTable(reg, kStreamSymbols); }
// Streams belong to the modules that open them (filesystem, sockets), which free them.
bool create() { return true; }
void destroy() {}

}  // namespace qd::commands::stream
