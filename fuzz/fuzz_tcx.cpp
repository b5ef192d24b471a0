// TCX files: the activities listed, then each one loaded by its Id, as the
// window does when one is chosen (the first 8 different Ids: each load reads
// the whole file again).
#include "FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return qv::fuzz::Run(data, size, [](const QString& path) {
        const qv::ImportResult listing = qv::ListTcxActivities(path);
        qv::fuzz::Check(listing);
        QStringList ids = listing.activities;
        ids.removeDuplicates();
        for (const QString& id : ids.mid(0, 8)) {
            try {
                qv::fuzz::Check(qv::ReadTcxActivity(path, id));
            } catch (const qv::Failure&) {
            }
        }
    });
}
