// What every heart-rate file fuzz target shares: the input written to a file
// of this process (the readers take a path), and the reader's refusal in
// words counted as a handled input.
#pragma once

#include "heartrate/HeartRateFiles.h"
#include "platform/Failure.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace qv::fuzz {

// The path of this process's input file, made once.
inline const QString& InputPath()
{
    static const QString path = [] {
        const char* tmp = std::getenv("TMPDIR");
        QByteArray name = QByteArray(tmp && *tmp ? tmp : "/tmp") + "/qv-fuzz-XXXXXX";
        const int fd = mkstemp(name.data());
        if (fd < 0) std::abort();
        close(fd);
        std::atexit([] { std::remove(InputPath().toLocal8Bit().constData()); });
        return QString::fromLocal8Bit(name);
    }();
    return path;
}

inline const QString& WriteInput(const uint8_t* data, size_t size)
{
    const QString& path = InputPath();
    std::FILE* f = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

// What every result must hold, whatever the input: within the sample bound,
// and an interval, where there is one, a finite number of 0 or more.
inline void Check(const ImportResult& r)
{
    if (r.samples.size() > MaxImportSamples) std::abort();
    if (r.interval) {
        bool ok = false;
        const double v = r.interval->toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < 0) std::abort();
    }
}

// Runs `read` on the input; a Failure is the reader refusing the file.
template <typename Read>
int Run(const uint8_t* data, size_t size, Read read)
{
    const QString& path = WriteInput(data, size);
    try {
        read(path);
    } catch (const Failure&) {
    }
    return 0;
}

} // namespace qv::fuzz
