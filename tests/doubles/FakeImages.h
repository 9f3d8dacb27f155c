#pragma once
// Images for tests: pictures put in by path; any other path is a missing file.

#include "platform/Geometry.h"
#include "platform/Images.h"

#include <map>
#include <string>

namespace orbo::sim {

class FakeImages : public Images {
public:
    std::optional<Image> load(const std::string& path) override;

    void put(const std::string& path, Image image);

    // A picture of one colour.
    static Image filled(int width, int height, Rgb colour);

private:
    std::map<std::string, Image> images_;
};

} // namespace orbo::sim
