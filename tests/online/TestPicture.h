// A small picture in a file format, as a web site serves one.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace qv::test {

inline QByteArray Picture(const char* format)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace qv::test
