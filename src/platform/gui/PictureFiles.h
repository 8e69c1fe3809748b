#pragma once

#include <QImage>
#include <QString>

namespace platform {

// A pair's picture file as the study windows show it: BMP, GIF, ICO, JPG and
// PNG through Qt's readers, PCX and WMF through our own; a file of another kind
// (CMS, SCM), or one that cannot be read, becomes a placeholder that names it.
struct ShownPicture {
    QImage image;
    bool placeholder = false;
};
ShownPicture loadPictureFile(const QString& file);

// The card a picture file that cannot be found or read shows as.
ShownPicture unreadablePicture(const QString& file);

// A plain card with the file's name and why its picture is not shown.
QImage picturePlaceholder(const QString& file, const QString& reason);

} // namespace platform
