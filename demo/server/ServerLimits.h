#pragma once

#include <cstddef>

namespace demo {

// What one client may ask of the loopback server, so that slow or greedy clients cannot keep
// it from serving the others.
struct ServerLimits {
    // The request line, the headers and the body must have arrived this long after the
    // request's first byte was awaited.
    int requestDeadlineMs = 5000;
    // Silence allowed between two reads, and between two writes.
    int readTimeoutMs = 2000;
    int writeTimeoutMs = 5000;
    // How long a kept connection may idle before its next request.
    int keepAliveMs = 5000;
    std::size_t keepAliveRequests = 100;
    // Request line, headers and body together.
    std::size_t maxRequestBytes = 64 * 1024;
    // More byte ranges than this in one request are refused.
    std::size_t maxRanges = 8;
    // Connections served at the same time; slow ones hold a worker only until their deadline.
    std::size_t workers = 64;
    // Connections one client address may hold (a browser or the app opens a handful), idle
    // ones between requests overall, and open ones overall: fewer than the workers, so that
    // a new request always finds one. Over a limit the slowest connection is dropped.
    std::size_t maxConnectionsPerClient = 16;
    std::size_t maxIdleConnections = 32;
    std::size_t maxOpenConnections = 48;
};

}  // namespace demo
