// Any bytes from a client of the running instance, arriving in any pieces: the reader keeps no
// more than a client may say, takes only requests it knows with a configuration from 0 to 5, and
// hears the same requests however the bytes were cut.
// Input: one byte whose value is the length of every piece, then the client's bytes.
#include "platform/InstanceRequests.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

// The requests heard, and whether the client was dropped for saying too much.
struct Heard {
    std::vector<orbo::InstanceRequest> requests;
    bool dropped = false;
};

Heard hear(std::string_view bytes, std::size_t piece) {
    Heard heard;
    orbo::InstanceRequestStream stream;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        if (!stream.append(bytes.substr(at, piece))) {
            heard.dropped = true;
            break;
        }
        while (const auto request = stream.next()) {
            using Kind = orbo::InstanceRequest::Kind;
            check(request->kind == Kind::Apply ? request->config >= 0 && request->config <= 5
                                               : (request->kind == Kind::Show ||
                                                  request->kind == Kind::Programs) &&
                                                     request->config == 0);
            heard.requests.push_back(*request);
        }
    }
    return heard;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::size_t piece = std::max<std::size_t>(data[0], 1);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const Heard inPieces = hear(bytes, piece);
    const Heard whole = hear(bytes, std::max<std::size_t>(bytes.size(), 1));
    check(inPieces.dropped == (bytes.size() > orbo::InstanceRequestStream::kMostBytes));
    check(whole.dropped == inPieces.dropped);
    if (!whole.dropped) {
        check(whole.requests.size() == inPieces.requests.size());
        for (std::size_t i = 0; i < whole.requests.size(); ++i)
            check(whole.requests[i].kind == inPieces.requests[i].kind &&
                  whole.requests[i].config == inPieces.requests[i].config);
        // Every request needs a line of its own.
        check(whole.requests.size() <=
              static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
    }
    return 0;
}
