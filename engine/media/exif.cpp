/*
 * Finds a JPEG's orientation tag through libexif and maps such a value to a screen rotation; the
 * functions share no state, and 0 for "none" maps to no turn.
 */
#include "engine/media/exif.h"

#include <libexif/exif-data.h>

namespace Engine::Exif {

int Orientation(std::span<const std::uint8_t> bytes) {
    // The upper bound keeps the size within the cast to unsigned below.
    if (bytes.size() < 4 || bytes.size() > 0x7FFFFFFF) return 0;
    // Only a JPEG stream: libexif would also take a bare EXIF block.
    if (bytes[0] != 0xFF || bytes[1] != 0xD8) return 0;
    ExifData* data = exif_data_new_from_data(bytes.data(), unsigned(bytes.size()));
    if (!data) return 0;
    int orientation = 0;
    ExifEntry* entry = exif_data_get_entry(data, EXIF_TAG_ORIENTATION);
    // Type, count and size are checked first because exif_get_short reads two bytes
    // unconditionally.
    if (entry && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->data &&
        entry->size >= 2) {
        const int value = exif_get_short(entry->data, exif_data_get_byte_order(data));
        if (value >= 1 && value <= 8) orientation = value;
    }
    exif_data_unref(data);
    return orientation;
}

int RotationDegrees(int orientation) {
    switch (orientation) {
        case 3:
            return 180;
        case 6:
            return -90;
        case 8:
            return 90;
        default:
            return 0;
    }
}

}  // namespace Engine::Exif
