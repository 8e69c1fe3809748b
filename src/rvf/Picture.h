#pragma once

#include <QByteArray>

namespace rvf {

// A picture as the stream carries it: the name of its picture class and its
// own stream form (a BMP file for "TBitmap", JPEG data for "TJPEGImage", an ICO
// file for "TIcon", a metafile for "TMetafile"). The bytes are kept as read, so
// a picture that this program cannot show is still saved unchanged.
struct Picture {
    QByteArray ClassName;
    QByteArray Data;

    bool isEmpty() const { return Data.isEmpty(); }
    bool operator==(const Picture&) const = default;
};

// The picture classes a stream may name.
bool isKnownPictureClass(QByteArrayView className);

// Size in pixels from the picture's header; false when the bytes are not a
// picture of its class (the bytes stay as they are).
bool pictureSize(const Picture& picture, int& width, int& height);

// Pixels decoded from a picture: 8-bit RGB, rows top to bottom, no padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    QByteArray pixels;
};

// JPEG pictures through libjpeg-turbo.
namespace TJPEGImage {
bool ReadHeader(QByteArrayView jpeg, int& width, int& height);
bool Decode(QByteArrayView jpeg, RgbImage& image);
// Quality 1 to 100; empty result when the image cannot be encoded.
QByteArray Encode(const RgbImage& image, int quality);
} // namespace TJPEGImage

} // namespace rvf
