// Readers of the heart-rate files that monitors' own software exports: Polar
// HRM, Nike Triax Elite text, Timex CSV and Acumen text (read whole as
// Windows-1252 text; CR, LF and CR LF each end a line), and Garmin GPX,
// Garmin TCX and Motion Based HST (read as XML, element by element, by local
// name in any namespace). Each takes a path and gives what the file holds, or
// throws Failure with the reason in words; none touches a window.
#pragma once

#include "heartrate/HeartRateMath.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace qv {

// What one file gave.
struct ImportResult {
    QList<HeartRateSample> samples;
    // The sample interval in seconds, in the program's plain number form;
    // nothing when the file gives none.
    std::optional<QString> interval;
    // Summary rows 1 to 3 (target, average and maximum heart rate) where the
    // file gives them.
    std::array<std::optional<QString>, 3> summary;
    // The activities of a TCX file, in file order.
    QStringList activities;
    // True when an XML file ended before its last element closed: what was
    // read up to there is kept.
    bool endedEarly = false;
    // Seconds of pauses between a recording's points that its samples'
    // durations leave out (GPX).
    double pausedSeconds = 0;
};

// Bounds on what a reader accepts.
inline constexpr qint64 MaxTextFileBytes = 16ll * 1024 * 1024;
inline constexpr qint64 MaxXmlFileBytes = 128ll * 1024 * 1024;
inline constexpr int MaxImportSamples = 500000;
inline constexpr int MaxXmlDepth = 64;
inline constexpr int MaxXmlValueLength = 64;

ImportResult ReadPolarHrm(const QString& path);
ImportResult ReadNikeTriax(const QString& path);
ImportResult ReadTimexCsv(const QString& path);
ImportResult ReadAcumen(const QString& path);

// GPX: a track point with a heart rate (`hr` in its extensions) is a sample,
// as is a `heartRate` element with a `bpm` attribute. Each sample lasts the
// seconds to the next sample's time (0 without times, never below 0), the
// last one second. The interval is the total (a `timeEntered` attribute,
// else the sum of the lengths) divided by the number of samples.
ImportResult ReadGpx(const QString& path);
// Motion Based HST (Training Center history): every track point's
// `HeartRateBpm`; the interval is the laps' time summed, to the whole second
// (a half to the even second), divided by the number of samples.
ImportResult ReadHst(const QString& path);
// The Ids of a TCX file's activities, in `activities`.
ImportResult ListTcxActivities(const QString& path);
// The samples of the TCX activity whose Id is `id`: every track point's heart
// rate over all its laps; the interval is its laps' time summed divided by the
// number of samples. Nothing when no activity has that Id.
ImportResult ReadTcxActivity(const QString& path, const QString& id);

} // namespace qv
