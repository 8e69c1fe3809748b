/*
 * Reads picture sizes from bitmap, icon, metafile and JPEG headers, and decodes and encodes JPEG
 * through libjpeg. pictureSize picks a reader by class name. Each reader checks length and
 * signature before reading fixed little-endian offsets, and returns false on anything unrecognised
 * or on a zero size. Each libjpeg sequence runs after a setjmp whose error exit jumps back into
 * it, and every path ends in a destroy.
 */
#include "rvf/Picture.h"

#include <QtEndian>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace rvf {

bool isKnownPictureClass(QByteArrayView className)
{
    // Exact, case-sensitive names; pictureSize handles the same four.
    return className == "TBitmap" || className == "TJPEGImage" || className == "TIcon" || className == "TMetafile";
}

namespace {

qint32 int32At(QByteArrayView data, qsizetype offset)
{
    // No bounds check here: each caller checks the data's length before reading an offset.
    return qFromLittleEndian<qint32>(data.data() + offset);
}

qint16 int16At(QByteArrayView data, qsizetype offset)
{
    return qFromLittleEndian<qint16>(data.data() + offset);
}

bool bitmapSize(QByteArrayView data, int& width, int& height)
{
    if (data.size() < 26 || data[0] != 'B' || data[1] != 'M')
        return false;
    const qint32 headerSize = int32At(data, 14);
    // A 12-byte core header stores 16-bit width and height; a header of 40 bytes or more stores
    // 32-bit ones.
    if (headerSize == 12) {
        width = qFromLittleEndian<quint16>(data.data() + 18);
        height = qFromLittleEndian<quint16>(data.data() + 20);
    } else if (headerSize >= 40 && data.size() >= 26) {
        width = int32At(data, 18);
        const qint32 h = int32At(data, 22);
        // A negative height marks top-down rows, so -600 gives 600; INT32_MIN has no positive
        // value, so it becomes 0 and the size is refused.
        height = h == INT32_MIN ? 0 : std::abs(h);
    } else {
        return false;
    }
    return width > 0 && height > 0;
}

bool iconSize(QByteArrayView data, int& width, int& height)
{
    // Reserved word 0, type 1 and at least one image; the size comes from the first directory
    // entry.
    if (data.size() < 22 || int16At(data, 0) != 0 || int16At(data, 2) != 1 || int16At(data, 4) < 1)
        return false;
    // A size byte of 0 is read as 256, so an entry of 0 by 32 gives 256 by 32.
    width = quint8(data[6]) == 0 ? 256 : quint8(data[6]);
    height = quint8(data[7]) == 0 ? 256 : quint8(data[7]);
    return true;
}

// Enhanced metafiles give their frame in 0.01 mm, placeable Windows metafiles
// a box in units per inch; both are turned into pixels at 96 per inch.
bool metafileSize(QByteArrayView data, int& width, int& height)
{
    if (data.size() >= 40 && int32At(data, 0) == 1 && data.sliced(40, 4) == " EMF") {
        // Widened to 64 bits so the difference times 96 cannot overflow; a frame from 0 to 2540
        // gives 96 pixels.
        width = int((qint64(int32At(data, 32)) - int32At(data, 24)) * 96 / 2540);
        height = int((qint64(int32At(data, 36)) - int32At(data, 28)) * 96 / 2540);
        return width > 0 && height > 0;
    }
    if (data.size() >= 22 && quint32(int32At(data, 0)) == 0x9AC6CDD7u) {
        const int inch = qFromLittleEndian<quint16>(data.data() + 14);
        // A zero units-per-inch would divide by zero below.
        if (inch == 0)
            return false;
        // With 1440 units per inch, a box from 0 to 2880 gives 2880 * 96 / 1440 = 192 pixels.
        width = (int16At(data, 10) - int16At(data, 6)) * 96 / inch;
        height = (int16At(data, 12) - int16At(data, 8)) * 96 / inch;
        return width > 0 && height > 0;
    }
    return false;
}

// Decoded pictures larger than this are refused rather than allocated.
constexpr size_t MaxDecodedBytes = size_t(256) * 1024 * 1024;

// libjpeg reports errors through a callback that must not return; it jumps
// back to the set-up point of the call in progress.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr info)
{
    // The error manager is JpegError's first member, so the pointer libjpeg holds leads back to
    // the jump buffer.
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Warnings and trace messages are dropped, so nothing is printed.
void jpegSilence(j_common_ptr, int) { }
void jpegNoOutput(j_common_ptr) { }

void setUpErrors(JpegError& error)
{
    jpeg_std_error(&error.mgr);
    error.mgr.error_exit = jpegErrorExit;
    error.mgr.emit_message = jpegSilence;
    error.mgr.output_message = jpegNoOutput;
}

// Decodes into a caller-supplied buffer so that no C++ object lives across the jump.
bool decodeJpeg(const unsigned char* data, unsigned long size, bool headerOnly, int* width, int* height,
    unsigned char* (*grow)(void*, size_t), void* growContext)
{
    jpeg_decompress_struct info;
    JpegError error;
    info.err = &error.mgr;
    setUpErrors(error);
    // setjmp returns 0 when first called; after jpegErrorExit jumps back it returns 1 and the
    // decompressor is released.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    if (headerOnly) {
        *width = int(info.image_width);
        *height = int(info.image_height);
        jpeg_destroy_decompress(&info);
        return true;
    }
    // Refused before decoding: 10000 by 10000 pixels would need 300,000,000 bytes, more than the
    // 268,435,456 cap.
    if (size_t(info.image_width) * info.image_height * 3 > MaxDecodedBytes) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.mem->max_memory_to_use = long(2 * MaxDecodedBytes);
    // Forcing RGB makes each output row 3 bytes per pixel, which the stride relies on.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    *width = int(info.output_width);
    *height = int(info.output_height);
    const size_t stride = size_t(info.output_width) * 3;
    // The whole image is sized at once; a null result ends the decode.
    unsigned char* out = grow(growContext, stride * info.output_height);
    if (!out) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // One scanline per call, written at its row's offset so rows land top to bottom without
    // padding.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool encodeJpeg(const unsigned char* pixels, int width, int height, int quality, unsigned char** out, unsigned long* outSize)
{
    jpeg_compress_struct info;
    JpegError error;
    info.err = &error.mgr;
    setUpErrors(error);
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // jpeg_mem_dest allocates and grows the output buffer itself; Encode copies it out and frees
    // it.
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t stride = size_t(width) * 3;
    while (info.next_scanline < info.image_height) {
        // libjpeg takes non-const rows but only reads the input pixels.
        JSAMPROW row = const_cast<unsigned char*>(pixels) + stride * info.next_scanline;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

unsigned char* growPixels(void* context, size_t size)
{
    if (size == 0 || size > MaxDecodedBytes)
        return nullptr;
    auto* pixels = static_cast<QByteArray*>(context);
    pixels->resize(qsizetype(size));
    return reinterpret_cast<unsigned char*>(pixels->data());
}

} // namespace

namespace TJPEGImage {

bool ReadHeader(QByteArrayView jpeg, int& width, int& height)
{
    if (jpeg.size() < 4)
        return false;
    return decodeJpeg(reinterpret_cast<const unsigned char*>(jpeg.data()), static_cast<unsigned long>(jpeg.size()), true, &width,
               &height, nullptr, nullptr)
        && width > 0 && height > 0;
}

bool Decode(QByteArrayView jpeg, RgbImage& image)
{
    if (jpeg.size() < 4)
        return false;
    int width = 0;
    int height = 0;
    QByteArray pixels;
    if (!decodeJpeg(reinterpret_cast<const unsigned char*>(jpeg.data()), static_cast<unsigned long>(jpeg.size()), false, &width,
            &height, growPixels, &pixels))
        return false;
    image = {width, height, std::move(pixels)};
    return true;
}

QByteArray Encode(const RgbImage& image, int quality)
{
    // Rejects non-positive sizes and a pixel buffer shorter than width * height * 3 bytes.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() < qsizetype(image.width) * image.height * 3)
        return {};
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const bool ok = encodeJpeg(reinterpret_cast<const unsigned char*>(image.pixels.constData()), image.width, image.height,
        std::clamp(quality, 1, 100), &out, &size);
    QByteArray result;
    if (ok)
        result = QByteArray(reinterpret_cast<const char*>(out), qsizetype(size));
    // Freeing a null pointer does nothing, so this runs whether or not encoding allocated.
    std::free(out);
    return result;
}

} // namespace TJPEGImage

bool pictureSize(const Picture& picture, int& width, int& height)
{
    // Unknown class names give false, as do bytes that fail their class's header check.
    if (picture.ClassName == "TJPEGImage")
        return TJPEGImage::ReadHeader(picture.Data, width, height);
    if (picture.ClassName == "TBitmap")
        return bitmapSize(picture.Data, width, height);
    if (picture.ClassName == "TIcon")
        return iconSize(picture.Data, width, height);
    if (picture.ClassName == "TMetafile")
        return metafileSize(picture.Data, width, height);
    return false;
}

} // namespace rvf
