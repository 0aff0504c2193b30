// The PNG reader of track pictures, native builds only: the browser decodes
// PNG itself and hands the pixels to TrackFromRgba.
#include <png.h>

#include <algorithm>

#include "sim/track.h"

namespace kerumina {
namespace {

// Reads the pixels of an image whose header has been read.
TrackResult FromImage(png_image& image) {
    TrackResult result;
    // Must be set before PNG_IMAGE_SIZE, which computes the buffer size from the format.
    image.format = PNG_FORMAT_RGBA;
    constexpr auto kMaxSide = static_cast<png_uint_32>(kMaxTrackSide);
    // Clamps while still unsigned: a width of 3000000000 becomes 20001, which is still refused,
    // where a plain cast to int could turn negative.
    const auto side = [](png_uint_32 pixels) { return static_cast<int>(std::min(pixels, kMaxSide + 1)); };
    result.error = TrackSizeProblem(side(image.width), side(image.height));
    if (!result.error.empty()) {
        // Reading stops before png_image_finish_read, so the reader's state has to be released
        // here.
        png_image_free(&image);
        return result;
    }
    // Allocated after the size check, which bounds it at 20000 x 20000 x 4 bytes.
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    // Stride 0 means rows without gaps, matching the width * 4 passed on below. On success libpng
    // releases the image itself.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        result.error = image.message;
        png_image_free(&image);
        return result;
    }
    const auto width = static_cast<int>(image.width);
    const auto height = static_cast<int>(image.height);
    result.track = TrackFromRgba(width, height, rgba.data(), static_cast<std::size_t>(width) * 4);
    result.ok = true;
    return result;
}

}  // namespace

TrackResult DecodeTrackPng(const std::vector<std::uint8_t>& png) {
    png_image image{};
    // libpng refuses an image whose version field is not set.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        TrackResult result;
        result.error = image.message;
        png_image_free(&image);
        return result;
    }
    return FromImage(image);
}

TrackResult LoadTrackPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        TrackResult result;
        result.error = image.message;
        png_image_free(&image);
        return result;
    }
    return FromImage(image);
}

}  // namespace kerumina
