#include "platform/widgets/jpeg_image.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// libjpeg's default error handler calls exit(); ours jumps back to the
// decoder, which then gives up on the picture.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
};

void JumpOnError(j_common_ptr cinfo)
{
    auto* manager = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    std::longjmp(manager->escape, 1);
}

// Corrupt-data warnings are counted by libjpeg (num_warnings) and judged
// after the decode; nothing is printed.
void DiscardMessage(j_common_ptr) { }

struct JpegSession {
    jpeg_decompress_struct cinfo;
    JpegErrorManager error;
};

// Runs the whole decompression into *image. No object with a destructor is
// alive in this frame when libjpeg may jump back, which keeps longjmp sound
// in C++.
bool Decompress(JpegSession* session, const QByteArray* data, QImage* image)
{
    jpeg_decompress_struct* cinfo = &session->cinfo;
    cinfo->err = jpeg_std_error(&session->error.base);
    session->error.base.error_exit = JumpOnError;
    session->error.base.output_message = DiscardMessage;
    if (setjmp(session->error.escape)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, reinterpret_cast<const unsigned char*>(data->constData()),
        static_cast<unsigned long>(data->size()));
    jpeg_read_header(cinfo, TRUE);
    cinfo->out_color_space = JCS_RGB;
    jpeg_start_decompress(cinfo);
    *image = QImage(int(cinfo->output_width), int(cinfo->output_height), QImage::Format_RGB888);
    const bool allocated = !image->isNull();
    while (allocated && cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = image->scanLine(int(cinfo->output_scanline));
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    if (allocated)
        jpeg_finish_decompress(cinfo);
    const bool intact = allocated && session->error.base.num_warnings == 0;
    jpeg_destroy_decompress(cinfo);
    return intact;
}

} // namespace

QImage DecodeJpeg(const QByteArray& data)
{
    if (data.isEmpty())
        return {};
    JpegSession session {};
    QImage image;
    if (!Decompress(&session, &data, &image))
        return {};
    // The widgets paint 32-bit images fastest.
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage LoadJpegFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DecodeJpeg(file.readAll());
}
