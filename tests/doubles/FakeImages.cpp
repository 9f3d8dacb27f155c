/*
 * Keeps pictures in a map by exact path and hands out copies, so a caller may change what it
 * loaded.
 */
#include "tests/doubles/FakeImages.h"

namespace orbo::sim {

std::optional<Image> FakeImages::load(const std::string& path) {
    const auto found = images_.find(path);
    if (found == images_.end())
        return std::nullopt;
    return found->second;
}

void FakeImages::put(const std::string& path, Image image) {
    images_[path] = std::move(image);
}

Image FakeImages::filled(int width, int height, Rgb colour) {
    Image image{width, height, {}};
    // Three bytes for each pixel: a 2 by 3 picture takes 18, filled in six turns of the loop.
    image.rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int i = 0; i < width * height; ++i) {
        image.rgb.push_back(colour.r);
        image.rgb.push_back(colour.g);
        image.rgb.push_back(colour.b);
    }
    return image;
}

} // namespace orbo::sim
