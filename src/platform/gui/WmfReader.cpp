/*
 * Converts a Windows metafile into an image: libwmf plays it into SVG text held in memory, and Qt
 * renders that SVG. readWmf checks the size limit and runs one MetafileConversion. It then scales
 * the metafile's own size down to maxSide and paints it onto a transparent image.
 */
#include "platform/gui/WmfReader.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QSvgRenderer>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

namespace platform {
namespace {

// libwmf turns the metafile into SVG in memory; Qt draws the SVG.
class MetafileConversion {
public:
    MetafileConversion()
    {
        // The SVG device is made the player's output, and nonfatal errors, error messages and
        // debug output are switched off.
        wmfAPI_Options options{};
        options.function = wmf_svg_function;
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmf_api_create(&m_api, flags, &options) != wmf_E_None)
            m_api = nullptr;
    }
    ~MetafileConversion()
    {
        if (m_api) {
            wmf_mem_close(m_api);
            wmf_api_destroy(m_api);
        }
    }
    MetafileConversion(const MetafileConversion&) = delete;
    MetafileConversion& operator=(const MetafileConversion&) = delete;

    // The SVG text and the metafile's own size in pixels; empty on failure.
    QByteArray toSvg(QByteArray bytes, QSize& size)
    {
        // The bytes are kept in the member so the buffer handed to wmf_mem_open stays valid for
        // every later libwmf call on this object.
        m_bytes = std::move(bytes);
        if (!m_api || wmf_mem_open(m_api, reinterpret_cast<unsigned char*>(m_bytes.data()), long(m_bytes.size())) != wmf_E_None)
            return {};
        m_clock.start();
        // tooLong answers 1 once WmfMaxMilliseconds have passed since the clock started, and
        // libwmf then stops scanning or playing.
        wmf_status_function(m_api, this, &MetafileConversion::tooLong);
        wmfD_Rect box{};
        unsigned int width = 0;
        unsigned int height = 0;
        if (wmf_scan(m_api, 0, &box) != wmf_E_None || wmf_display_size(m_api, &width, &height, 96, 96) != wmf_E_None || width == 0
            || height == 0)
            return {};
        wmf_svg_t* svg = WMF_SVG_GetData(m_api);
        svg->out = wmf_stream_create(m_api, nullptr);
        svg->bbox = box;
        svg->width = width;
        svg->height = height;
        svg->flags |= WMF_SVG_INLINE_IMAGES;
        const wmf_error_t played = wmf_play(m_api, 0, &box);
        char* text = nullptr;
        unsigned long length = 0;
        // The memory stream is destroyed, handing back its text, before the play result is
        // checked, so it is closed even when playing failed.
        wmf_stream_destroy(m_api, svg->out, &text, &length);
        if (played != wmf_E_None || !text)
            return {};
        size = QSize(int(width), int(height));
        return QByteArray(text, qsizetype(length));
    }

private:
    static int tooLong(void* context, float)
    {
        return static_cast<MetafileConversion*>(context)->m_clock.hasExpired(WmfMaxMilliseconds) ? 1 : 0;
    }

    wmfAPI* m_api = nullptr;
    QByteArray m_bytes;
    QElapsedTimer m_clock;
};

} // namespace

QImage readWmf(const QByteArray& bytes, int maxSide)
{
    if (bytes.isEmpty() || bytes.size() > WmfMaxBytes)
        return {};
    QSize size;
    const QByteArray svg = MetafileConversion().toSvg(bytes, size);
    QSvgRenderer renderer(svg);
    if (svg.isEmpty() || !renderer.isValid())
        return {};
    // The size shrinks to fit maxSide on both axes and keeps its shape: 4000 by 1000 with a
    // maxSide of 2048 gives 2048 by 512. Smaller sizes are never enlarged.
    size.scale(std::min(size.width(), maxSide), std::min(size.height(), maxSide), Qt::KeepAspectRatio);
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace platform
