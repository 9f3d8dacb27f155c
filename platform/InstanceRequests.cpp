/*
 * Builds and parses the request lines passed between two starts of the program. On the receiving
 * side, append gathers one client's bytes, and next cuts them at newlines for requestOf to match.
 * One piece may complete several lines, so next is to be called until it returns nothing.
 */
#include "platform/InstanceRequests.h"

namespace orbo {

namespace {

constexpr std::string_view kShow = "show\n";
constexpr std::string_view kApply = "apply ";
constexpr std::string_view kPrograms = "programs\n";

// The request of one line, its newline included.
std::optional<InstanceRequest> requestOf(std::string_view line) {
    if (line == kShow)
        return InstanceRequest{InstanceRequest::Kind::Show, 0};
    if (line == kPrograms)
        return InstanceRequest{InstanceRequest::Kind::Programs, 0};
    // Exactly one digit fits: "apply 3\n" is 6 + 2 = 8 bytes, the digit at index 6.
    if (line.size() == kApply.size() + 2 && line.starts_with(kApply) && line.back() == '\n') {
        const char digit = line[kApply.size()];
        if (digit >= '0' && digit <= '5')
            return InstanceRequest{InstanceRequest::Kind::Apply, digit - '0'};
    }
    return std::nullopt;
}

} // namespace

std::string showRequestLine() {
    return std::string(kShow);
}

std::string programsRequestLine() {
    return std::string(kPrograms);
}

std::string applyRequestLine(int config) {
    return std::string(kApply) + std::to_string(config) + "\n";
}

bool InstanceRequestStream::append(std::string_view bytes) {
    // Handled bytes stay in bytes_, so the limit counts everything sent; bytes_ never exceeds it,
    // so the subtraction cannot wrap.
    if (bytes.size() > kMostBytes - bytes_.size())
        return false;
    bytes_.append(bytes);
    return true;
}

std::optional<InstanceRequest> InstanceRequestStream::next() {
    for (std::size_t end; (end = bytes_.find('\n', handled_)) != std::string::npos;) {
        const std::string_view line = std::string_view(bytes_).substr(handled_, end + 1 - handled_);
        // Advanced before parsing, so a rejected line is not scanned again.
        handled_ = end + 1;
        if (const auto request = requestOf(line))
            return request;
    }
    return std::nullopt;
}

} // namespace orbo
