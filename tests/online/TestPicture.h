// A picture in a file format, small unless a size is given, as a web site
// serves one.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace qv::test {

inline QByteArray Picture(const char* format, int width = 4, int height = 3)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace qv::test
