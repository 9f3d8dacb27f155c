// Report descriptors come from whatever device is plugged in.
#include "device/ReportDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto collections = orbo::parseReportDescriptor(std::span(data, size));
    if (collections && collections->size() > size)
        std::abort(); // every collection costs at least one item byte
    return 0;
}
