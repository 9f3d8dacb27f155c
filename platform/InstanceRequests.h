#pragma once
// What a later start says to the running instance over its socket, one request a line: "show\n"
// (show the window), "apply N\n" (apply configuration N, 0 the current one) or "programs\n" (the
// program profiles' rules changed, or --status asks what the instance saw). A client is
// heard for a few bytes only: nothing it may say is longer.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orbo {

struct InstanceRequest {
    enum class Kind { Show, Apply, Programs } kind = Kind::Show;
    int config = 0; // for Apply: 0..5
};

std::string showRequestLine();
std::string applyRequestLine(int config);
std::string programsRequestLine();

// The requests of one client, in the order sent, as its bytes arrive in pieces. Lines that are
// no request are passed over.
class InstanceRequestStream {
public:
    // More than a client has to say: past this it is to be dropped.
    static constexpr std::size_t kMostBytes = 64;

    // False once the client has sent more than kMostBytes in all.
    bool append(std::string_view bytes);
    // The next request among the complete lines received; nothing until another line is complete.
    std::optional<InstanceRequest> next();

private:
    std::string bytes_;
    std::size_t handled_ = 0; // the bytes before this were looked at
};

} // namespace orbo
