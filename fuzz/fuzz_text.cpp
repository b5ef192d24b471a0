// Nike Triax Elite, Timex CSV and Acumen text files: the first byte of the
// input chooses the reader (0 Nike, 1 Timex, 2 Acumen, counted modulo 3), the
// rest is the file.
#include "FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const int reader = data[0] % 3;
    return qv::fuzz::Run(data + 1, size - 1, [reader](const QString& path) {
        qv::fuzz::Check(reader == 0 ? qv::ReadNikeTriax(path) : reader == 1 ? qv::ReadTimexCsv(path) : qv::ReadAcumen(path));
    });
}
