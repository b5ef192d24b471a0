/*
 * Keeps the one monitor link the program uses and hands out a fallback, whose every call throws a
 * Failure, while none is installed. Callers therefore get a usable reference and meet a missing
 * link as an exception.
 */
#include "platform/MonitorLink.h"

#include "platform/Failure.h"

namespace qv {

namespace {

// No transfer library exists here: every call fails in words.
class NoMonitorLink : public MonitorLink {
public:
    qint32 poll(quint32) override { fail(); }
    qint32 exerciseCount() override { fail(); }
    bool analyze(int) override { fail(); }
    qint32 parameter(int) override { fail(); }
    bool reset() override { fail(); }
    bool start() override { fail(); }
    bool readMonitorInfo(const IrParameterRecord&, MonitorInfoRecord&) override { fail(); }
    bool readExercises(quint32) override { fail(); }
    bool readF55Exercises(quint32) override { fail(); }
    void exerciseFileInfo(ExerciseFileInfoRecord&) override { fail(); }
    bool saveExerciseHrm(quint32, const QString&) override { fail(); }
    void end() override { fail(); }

private:
    // Being noreturn, it lets the overrides above do without a return value.
    [[noreturn]] static void fail()
    {
        throw Failure(Failure::FileNotFound,
                      QStringLiteral("No heart-rate monitor link is available on this computer."));
    }
};

// The pointer is not owned: whoever installs a link keeps it alive until another or nullptr
// replaces it.
MonitorLink*& linkSlot()
{
    static MonitorLink* link = nullptr;
    return link;
}

} // namespace

MonitorLink& CurrentMonitorLink()
{
    static NoMonitorLink none;
    if (MonitorLink* l = linkSlot()) return *l;
    return none;
}

void SetMonitorLink(MonitorLink* link) { linkSlot() = link; }

} // namespace qv
