// The link to a heart-rate monitor: the calls the heart-rate window makes of
// the monitor maker's transfer library, by role. No such library exists on
// Linux, so the program's own link answers every call with a failure in
// words; tests install a scripted link (SetMonitorLink).
#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>

namespace qv {

#pragma pack(push, 1)

// The infrared parameter record handed with ReadMonitorInfo: 348 bytes, every
// byte the program does not set zero.
struct IrParameterRecord {
    qint32 size = 348;
    qint32 mode = 1;
    qint32 reserved1 = 0;
    char port[260] = {};
    qint16 options[5] = {};
    qint16 flag = -1;
    quint32 window = 0;   // the heart-rate window's handle, low 32 bits
    char name[50] = {};
    qint16 reserved2 = 0;
    qint32 reserved3 = 0;
    qint32 reserved4 = 0;
};

// The monitor's information, filled by ReadMonitorInfo (never read here).
struct MonitorInfoRecord {
    char bytes[38] = {};
};

// The exercise file's information, filled by ExerciseFileInfo (never read).
struct ExerciseFileInfoRecord {
    char head[40] = {};
    char name[12] = {};
    qint16 value1 = 0;
    qint16 value2 = 0;
};

#pragma pack(pop)

static_assert(sizeof(IrParameterRecord) == 348);
static_assert(offsetof(IrParameterRecord, port) == 12);
static_assert(offsetof(IrParameterRecord, options) == 272);
static_assert(offsetof(IrParameterRecord, flag) == 282);
static_assert(offsetof(IrParameterRecord, window) == 284);
static_assert(offsetof(IrParameterRecord, name) == 288);
static_assert(offsetof(IrParameterRecord, reserved2) == 338);
static_assert(offsetof(IrParameterRecord, reserved3) == 340);
static_assert(offsetof(IrParameterRecord, reserved4) == 344);
static_assert(sizeof(MonitorInfoRecord) == 38);
static_assert(sizeof(ExerciseFileInfoRecord) == 56);
static_assert(offsetof(ExerciseFileInfoRecord, name) == 40);
static_assert(offsetof(ExerciseFileInfoRecord, value1) == 52);
static_assert(offsetof(ExerciseFileInfoRecord, value2) == 54);

class MonitorLink {
public:
    // Answers of poll().
    enum PollAnswer : qint32 { Stop = 0, Received = 1, NotYet = 2 };

    virtual ~MonitorLink() = default;

    // --- sonic link ----------------------------------------------------------
    // Listens for the monitor's transmission once: Received, NotYet (ask
    // again), Stop; any other answer stops too.
    virtual qint32 poll(quint32 window) = 0;
    // The number of exercises received.
    virtual qint32 exerciseCount() = 0;
    // Makes exercise `number` (from 0) the one parameter() reads; false when
    // it cannot be analysed.
    virtual bool analyze(int number) = 0;
    // A recording parameter of the analysed exercise.
    virtual qint32 parameter(int number) = 0;

    // --- infrared ------------------------------------------------------------
    virtual bool reset() = 0;
    virtual bool start() = 0;
    virtual bool readMonitorInfo(const IrParameterRecord& parameters, MonitorInfoRecord& monitor) = 0;
    virtual bool readExercises(quint32 window) = 0;
    virtual bool readF55Exercises(quint32 window) = 0;
    virtual void exerciseFileInfo(ExerciseFileInfoRecord& info) = 0;
    // Writes the analysed exercise as an HRM file at `path`.
    virtual bool saveExerciseHrm(quint32 window, const QString& path) = 0;
    virtual void end() = 0;
};

// The link the program uses: the one installed, else one that fails every
// call with Failure "No heart-rate monitor link is available on this
// computer."
MonitorLink& CurrentMonitorLink();
// Installs a link (tests); nullptr restores the program's own.
void SetMonitorLink(MonitorLink* link);

} // namespace qv
