// Streams in the runtime: their handles (kind Stream) and the byte formats of the stream
// commands. The abstract stream itself is os/stream.h; this file issues the handles.
#pragma once

#include <string>
#include <string_view>

#include "os/stream.h"

namespace qd {

// The live stream behind a handle; raises "Stream does not exist" otherwise.
Stream& streamFromHandle(int handle);

// The typed reads and writes, all little-endian (the stream byte formats). A value that
// cannot be read whole keeps the bytes that were read, the rest zero.
int readByte(Stream& stream);    // 0 to 255
int readShort(Stream& stream);   // 0 to 65535
int readInt(Stream& stream);
float readFloat(Stream& stream);
// An int length n, then n bytes. "" when the length cannot be read or is not positive, or
// when no byte of the text can be read. The text is cut to the bytes the stream actually
// delivers; memory grows with what arrives, never with what the length claims.
std::string readString(Stream& stream);
// The line, valid until the next readLine.
std::string_view readLine(Stream& stream);

void writeByte(Stream& stream, int value);   // the low 8 bits
void writeShort(Stream& stream, int value);  // the low 16 bits
void writeInt(Stream& stream, int value);
void writeFloat(Stream& stream, float value);
void writeString(Stream& stream, std::string_view text);  // int length, then the bytes
void writeLine(Stream& stream, std::string_view text);    // the bytes, then 13, 10

// CopyStream without its argument checks: bufferSize must be 1 or more.
void copyStream(Stream& source, Stream& destination, int bufferSize);

}  // namespace qd
