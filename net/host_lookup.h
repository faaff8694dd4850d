// Host names and addresses as programs see them: IPv4 addresses as integers in host
// order, the first dotted number in the top byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qd::net {

// Every IPv4 address of the host name, each once, in the resolver's order; empty when
// the lookup fails.
std::vector<uint32_t> lookupHost(const std::string& name);

// A dotted address ("127.0.0.1", and the short forms such as "127.1"); none when the
// text is not one.
std::optional<uint32_t> parseDottedIP(const std::string& text);

// The four bytes, top byte first, in decimal joined by dots.
std::string dottedIP(uint32_t ip);

}  // namespace qd::net
