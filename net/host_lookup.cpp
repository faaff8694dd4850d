// Host name lookup; see host_lookup.h.
#include "net/host_lookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>

namespace qd::net {

std::vector<uint32_t> lookupHost(const std::string& name) {
  std::vector<uint32_t> found;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;  // one entry per address, not one per socket type
  addrinfo* list = nullptr;
  // When the resolver fails, an empty list is returned and nothing needs freeing.
  if (::getaddrinfo(name.c_str(), nullptr, &hints, &list) != 0) return found;
  for (const addrinfo* entry = list; entry; entry = entry->ai_next) {
    // Entries too short to be a sockaddr_in are skipped before the cast.
    if (entry->ai_family != AF_INET || entry->ai_addrlen < sizeof(sockaddr_in)) continue;
    const uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr);
    // A linear search keeps only the first copy of each address, so resolver order survives.
    if (std::find(found.begin(), found.end(), ip) == found.end()) found.push_back(ip);
  }
  ::freeaddrinfo(list);
  return found;
}

std::optional<uint32_t> parseDottedIP(const std::string& text) {
  in_addr address{};
  // inet_aton returns 0 for text it cannot read.
  if (::inet_aton(text.c_str(), &address) == 0) return std::nullopt;
  return ntohl(address.s_addr);
}

std::string dottedIP(uint32_t ip) {
  return std::to_string(ip >> 24) + '.' + std::to_string((ip >> 16) & 255) + '.' + std::to_string((ip >> 8) & 255) +
         '.' + std::to_string(ip & 255);
}

}  // namespace qd::net
