// The sockets module: TCP and UDP streams, TCP servers, host name lookup and the
// network time-outs. The streams are streams like files, so the stream module's
// commands work on them; the sockets themselves are in net/.
//
// Handles are looked up in every mode: a handle that is not a live stream of the kind a
// command takes raises "UDP Stream does not exist", "TCP Stream does not exist" or
// "TCP Server does not exist".
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "basic/strings.h"
#include "core/errors.h"
#include "core/handles.h"
#include "core/registry.h"
#include "gx/gxruntime.h"
#include "net/host_lookup.h"
#include "net/tcp_stream.h"
#include "net/timeouts.h"
#include "net/udp_stream.h"

namespace qd::commands::sockets {
namespace {

// The live sets: UDP streams, the TCP streams this side opened (the accepted ones
// belong to their servers) and the servers.
std::unordered_set<gxUDPStream*> udpStreams;
std::unordered_set<gxTCPStream*> openedStreams;
std::unordered_set<int> serverHandles;

// The addresses the last CountHostIPs found.
std::vector<uint32_t> hostList;

template <class T>
T& streamOfKind(int handle, const char* missing) {
  T* stream = dynamic_cast<T*>(handles().find<Stream>(handle, HandleKind::Stream));
  if (!stream) raiseRuntimeError(missing);
  return *stream;
}

gxUDPStream& udp(int handle) { return streamOfKind<gxUDPStream>(handle, "UDP Stream does not exist"); }
gxTCPStream& tcp(int handle) { return streamOfKind<gxTCPStream>(handle, "TCP Stream does not exist"); }
gxTCPServer& server(int handle) {
  return *handles().get<gxTCPServer>(handle, HandleKind::TcpServer, "TCP Server does not exist");
}

int CountHostIPs(qdStr* name) {
  hostList = net::lookupHost(strTake(name));
  return int(hostList.size());
}

int HostIP(int index) {
  if (index < 1 || size_t(index) > hostList.size()) raiseRuntimeError("Host index out of range");
  return int(hostList[size_t(index) - 1]);
}

qdStr* DottedIP(int ip) { return strNew(net::dottedIP(uint32_t(ip))); }

int CreateUDPStream(int port) {
  gxUDPStream* stream = gxUDPStream::create(port);
  if (!stream) return 0;
  udpStreams.insert(stream);
  return stream->handle();
}

void CloseUDPStream(int handle) {
  gxUDPStream& stream = udp(handle);
  udpStreams.erase(&stream);
  delete &stream;
}

void SendUDPMsg(int handle, int ip, int port) { udp(handle).send(uint32_t(ip), port); }
int RecvUDPMsg(int handle) { return int(udp(handle).receive()); }
int UDPStreamIP(int handle) { return int(udp(handle).localIP()); }
int UDPStreamPort(int handle) { return udp(handle).localPort(); }
int UDPMsgIP(int handle) { return int(udp(handle).senderIP()); }
int UDPMsgPort(int handle) { return udp(handle).senderPort(); }
void UDPTimeouts(int receive) { net::timeouts().udpReceive = receive; }

int OpenTCPStream(qdStr* host, int port, int localPort) {
  gxTCPStream* stream = gxTCPStream::open(strTake(host), port, localPort);
  if (!stream) return 0;
  openedStreams.insert(stream);
  return stream->handle();
}

void CloseTCPStream(int handle) {
  gxTCPStream& stream = tcp(handle);
  if (stream.server()) {
    stream.server()->close(&stream);
    return;
  }
  openedStreams.erase(&stream);
  delete &stream;
}

int CreateTCPServer(int port) {
  std::unique_ptr<gxTCPServer> created = gxTCPServer::create(port);
  if (!created) return 0;
  const int handle = handles().add(HandleKind::TcpServer, created.release());
  serverHandles.insert(handle);
  return handle;
}

// Closing a server closes every stream it accepted.
void CloseTCPServer(int handle) {
  gxTCPServer* closing = &server(handle);
  handles().remove(handle);
  serverHandles.erase(handle);
  delete closing;
}

int AcceptTCPStream(int handle) {
  if (!gxRuntime::instance()->idle()) endProgram();
  gxTCPStream* stream = server(handle).accept();
  return stream ? stream->handle() : 0;
}

int TCPStreamIP(int handle) { return int(tcp(handle).peerIP()); }
int TCPStreamPort(int handle) { return tcp(handle).peerPort(); }

void TCPTimeouts(int read, int accept) {
  net::timeouts().tcpRead = read;
  net::timeouts().tcpAccept = accept;
}

const SymbolEntry kSocketSymbols[] = {
    {"%CountHostIPs$host_name", QD_COMMAND(CountHostIPs)},
    {"%HostIP%host_index", QD_COMMAND(HostIP)},
    {"$DottedIP%IP", QD_COMMAND(DottedIP)},
    {"%CreateUDPStream%port=0", QD_COMMAND(CreateUDPStream)},
    {"CloseUDPStream%udp_stream", QD_COMMAND(CloseUDPStream)},
    {"SendUDPMsg%udp_stream%dest_ip%dest_port=0", QD_COMMAND(SendUDPMsg)},
    {"%RecvUDPMsg%udp_stream", QD_COMMAND(RecvUDPMsg)},
    {"%UDPStreamIP%udp_stream", QD_COMMAND(UDPStreamIP)},
    {"%UDPStreamPort%udp_stream", QD_COMMAND(UDPStreamPort)},
    {"%UDPMsgIP%udp_stream", QD_COMMAND(UDPMsgIP)},
    {"%UDPMsgPort%udp_stream", QD_COMMAND(UDPMsgPort)},
    {"UDPTimeouts%recv_timeout", QD_COMMAND(UDPTimeouts)},
    {"%OpenTCPStream$server%server_port%local_port=0", QD_COMMAND(OpenTCPStream)},
    {"CloseTCPStream%tcp_stream", QD_COMMAND(CloseTCPStream)},
    {"%CreateTCPServer%port", QD_COMMAND(CreateTCPServer)},
    {"CloseTCPServer%tcp_server", QD_COMMAND(CloseTCPServer)},
    {"%AcceptTCPStream%tcp_server", QD_COMMAND(AcceptTCPStream)},
    {"%TCPStreamIP%tcp_stream", QD_COMMAND(TCPStreamIP)},
    {"%TCPStreamPort%tcp_stream", QD_COMMAND(TCPStreamPort)},
    {"TCPTimeouts%read_millis%accept_millis", QD_COMMAND(TCPTimeouts)},
};

}  // namespace

void link(RegisterFn reg) { registerTable(reg, kSocketSymbols); }

bool create() {
  net::timeouts() = {};
  hostList.clear();
  return true;
}

void destroy() {
  for (gxUDPStream* stream : udpStreams) delete stream;
  udpStreams.clear();
  for (gxTCPStream* stream : openedStreams) delete stream;
  openedStreams.clear();
  for (int handle : serverHandles) {
    delete handles().find<gxTCPServer>(handle, HandleKind::TcpServer);
    handles().remove(handle);
  }
  serverHandles.clear();
}

}  // namespace qd::commands::sockets
