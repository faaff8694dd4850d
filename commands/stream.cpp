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

namespace qd {
namespace {

int bbEof(int stream) { return streamFromHandle(stream).eof(); }
int bbReadAvail(int stream) { return streamFromHandle(stream).avail(); }

int bbReadByte(int stream) { return readByte(streamFromHandle(stream)); }
int bbReadShort(int stream) { return readShort(streamFromHandle(stream)); }
int bbReadInt(int stream) { return readInt(streamFromHandle(stream)); }
float bbReadFloat(int stream) { return readFloat(streamFromHandle(stream)); }
qdStr* bbReadString(int stream) { return strNew(readString(streamFromHandle(stream))); }
qdStr* bbReadLine(int stream) { return strNew(readLine(streamFromHandle(stream))); }

void bbWriteByte(int stream, int value) { writeByte(streamFromHandle(stream), value); }
void bbWriteShort(int stream, int value) { writeShort(streamFromHandle(stream), value); }
void bbWriteInt(int stream, int value) { writeInt(streamFromHandle(stream), value); }
void bbWriteFloat(int stream, float value) { writeFloat(streamFromHandle(stream), value); }

// The string is released even when the handle is unknown.
void bbWriteString(int stream, qdStr* text) {
  const std::string bytes = strTake(text);
  writeString(streamFromHandle(stream), bytes);
}
void bbWriteLine(int stream, qdStr* text) {
  const std::string bytes = strTake(text);
  writeLine(streamFromHandle(stream), bytes);
}

// The buffer size is checked in every mode (the Part checks it in debug mode only): a
// size of 0 would copy forever and a negative one cannot be allocated.
void bbCopyStream(int source, int destination, int bufferSize) {
  Stream& from = streamFromHandle(source);
  Stream& to = streamFromHandle(destination);
  if (bufferSize < 1 || bufferSize > 1048576) raiseRuntimeError("Illegal buffer size");
  copyStream(from, to, bufferSize);
}

const SymbolEntry kStreamSymbols[] = {
    {"%Eof%stream", QD_COMMAND(bbEof)},
    {"%ReadAvail%stream", QD_COMMAND(bbReadAvail)},
    {"%ReadByte%stream", QD_COMMAND(bbReadByte)},
    {"%ReadShort%stream", QD_COMMAND(bbReadShort)},
    {"%ReadInt%stream", QD_COMMAND(bbReadInt)},
    {"#ReadFloat%stream", QD_COMMAND(bbReadFloat)},
    {"$ReadString%stream", QD_COMMAND(bbReadString)},
    {"$ReadLine%stream", QD_COMMAND(bbReadLine)},
    {"WriteByte%stream%byte", QD_COMMAND(bbWriteByte)},
    {"WriteShort%stream%short", QD_COMMAND(bbWriteShort)},
    {"WriteInt%stream%int", QD_COMMAND(bbWriteInt)},
    {"WriteFloat%stream#float", QD_COMMAND(bbWriteFloat)},
    {"WriteString%stream$string", QD_COMMAND(bbWriteString)},
    {"WriteLine%stream$string", QD_COMMAND(bbWriteLine)},
    {"CopyStream%src_stream%dest_stream%buffer_size=16384", QD_COMMAND(bbCopyStream)},
};

}  // namespace
}  // namespace qd

void stream_link(qd::RegisterFn reg) { qd::registerTable(reg, qd::kStreamSymbols); }
// Streams belong to the modules that open them (filesystem, sockets), which free them.
bool stream_create() { return true; }
void stream_destroy() {}
