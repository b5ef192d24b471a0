// GPX files.
#include "FuzzFile.h"

// Run catches a Failure; other exceptions end the process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return qv::fuzz::Run(data, size, [](const QString& path) { qv::fuzz::Check(qv::ReadGpx(path)); });
}
