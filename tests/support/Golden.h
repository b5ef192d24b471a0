// Pages compared with their reviewed copies in tests/data/.
#pragma once

#include "support/PlatformTest.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace qv::test {

// The bytes of a file; empty when it cannot be read.
inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fails unless `page` equals tests/data/<golden> byte for byte; the page
// written is left in the temporary folder for review.
inline void ExpectGolden(const QByteArray& page, const QString& golden)
{
    if (page == ReadBytes(TestDataDir() + QLatin1Char('/') + golden)) return;
    QFile out(QDir::temp().filePath(QStringLiteral("actual_") + QString(golden).replace(QLatin1Char('/'), QLatin1Char('_'))));
    if (out.open(QIODevice::WriteOnly)) out.write(page);
    ADD_FAILURE() << golden.toStdString() << " differs; the page written is " << out.fileName().toStdString();
}

} // namespace qv::test
