// The engine tests' tiny HTTP server, built into this program too for the region check.
#include "tests/engine/net/local_http_server.cpp"  // NOLINT(bugprone-suspicious-include)
