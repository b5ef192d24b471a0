#include "heartrate/HeartRateFiles.h"

#include "core/Numbers.h"
#include "core/TimeText.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>

namespace qv {

namespace {

QString FileName(const QString& path) { return QFileInfo(path).fileName(); }

// Opens a file for reading after checking its size.
void OpenFile(QFile& file, qint64 maxBytes)
{
    const QString name = FileName(file.fileName());
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(Failure::FileNotFound,
                      QStringLiteral("the file %1 could not be opened: %2").arg(name, file.errorString()));
    if (file.size() > maxBytes)
        throw Failure(Failure::InvalidProcedureCall,
                      QStringLiteral("the file %1 is larger than %2 MB").arg(name).arg(maxBytes / (1024 * 1024)));
}

// Where a value stands in a file, put in words only when a failure names it.
struct Where {
    qint64 line;
    const QString& file;
    QString text() const { return QStringLiteral("on line %1 of %2").arg(line).arg(file); }
};

// The leading number of a text; a number beyond the range of a double is a
// failure naming it and where it stands.
double Number(const QString& text, const Where& where)
{
    try {
        return LeadingNumber(text);
    } catch (const Failure&) {
        throw Failure(Failure::Overflow,
                      QStringLiteral("the number \"%1\" %2 is too large").arg(text.trimmed().left(40), where.text()));
    }
}

// Refuses one sample more than the bound, `count` being those read so far.
void CountSample(qsizetype count)
{
    if (count >= MaxImportSamples)
        throw Failure(Failure::Overflow,
                      QStringLiteral("the file holds more than %L1 samples").arg(MaxImportSamples));
}

// ---------------------------------------------------------------------------
// Text files
// ---------------------------------------------------------------------------

// The lines of a text file: CR, LF and CR LF each end a line; the empty text
// after a last line end is no line.
struct TextLines {
    QStringList lines;
    QString name;

    explicit TextLines(const QString& path) : name(FileName(path))
    {
        QFile file(path);
        OpenFile(file, MaxTextFileBytes);
        // Read to one byte past the bound, so a file that grows or reports no
        // size is refused as well, into a buffer of the file's size grown as
        // needed (a buffer of the whole bound would be taken for every file).
        const auto tooLarge = [&] {
            return Failure(Failure::InvalidProcedureCall, QStringLiteral("the file %1 is larger than %2 MB")
                                                              .arg(name)
                                                              .arg(MaxTextFileBytes / (1024 * 1024)));
        };
        QByteArray bytes(std::clamp<qint64>(file.size(), 0, MaxTextFileBytes) + 1, Qt::Uninitialized);
        qint64 got = 0;
        for (;;) {
            if (got == bytes.size()) {
                if (got > MaxTextFileBytes) throw tooLarge();
                bytes.resize(std::min<qint64>(got * 2, MaxTextFileBytes + 1));
            }
            const qint64 n = file.read(bytes.data() + got, bytes.size() - got);
            if (n < 0)
                throw Failure(Failure::FileNotFound,
                              QStringLiteral("the file %1 could not be read: %2").arg(name, file.errorString()));
            if (n == 0) break;
            got += n;
        }
        if (got > MaxTextFileBytes) throw tooLarge();
        bytes.truncate(got);
        const QString text = DecodeWindows1252(bytes);
        qsizetype start = 0;
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = text.at(i);
            if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
            lines << text.mid(start, i - start);
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
            start = i + 1;
        }
        if (start < n) lines << text.mid(start);
    }

    Where where(qsizetype index) const { return {index + 1, name}; }

    // The line after a marker line; a failure when the marker line is the last.
    const QString& after(qsizetype index, const char* marker) const
    {
        if (index + 1 >= lines.size())
            throw Failure(Failure::InvalidProcedureCall,
                          QStringLiteral("the line after \"%1\" (line %2 of %3) is missing")
                              .arg(QLatin1String(marker))
                              .arg(index + 1)
                              .arg(name));
        return lines.at(index + 1);
    }
};

// A field of a separated line, counted from 1, trimmed; "" past the last.
QString Field(QStringView line, int number, QChar separator)
{
    qsizetype start = 0;
    for (int n = 1; n < number; ++n) {
        start = line.indexOf(separator, start);
        if (start < 0) return QString();
        ++start;
    }
    const qsizetype end = line.indexOf(separator, start);
    return line.mid(start, end < 0 ? -1 : end - start).trimmed().toString();
}

bool StartsWithNumber(const QString& text)
{
    if (text.isEmpty()) return false;
    qsizetype i = 0;
    if (text.at(0) == QLatin1Char('+') || text.at(0) == QLatin1Char('-')) ++i;
    if (i < text.size() && text.at(i) == QLatin1Char('.')) ++i;
    return i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128;
}

QString NumberText(const QString& text, const Where& where) { return PlainNumber(Number(text, where)); }

// ---------------------------------------------------------------------------
// XML files
// ---------------------------------------------------------------------------

// A QXmlStreamReader over a file that refuses a document type declaration and
// keeps the path of open elements by local name, within the depth bound.
class XmlFile {
public:
    explicit XmlFile(const QString& path) : file_(path), name_(FileName(path))
    {
        OpenFile(file_, MaxXmlFileBytes);
        xml_.setDevice(&file_);
        xml_.setNamespaceProcessing(true);
    }

    // The next start or end of an element; false at the end of the file.
    bool next()
    {
        for (;;) {
            if (pendingEnd_) {
                pendingEnd_ = false;
                path_.removeLast();
            }
            switch (xml_.readNext()) {
            case QXmlStreamReader::StartElement:
                if (path_.size() >= MaxXmlDepth)
                    throw Failure(Failure::InvalidProcedureCall,
                                  QStringLiteral("the file %1 nests elements more than %2 deep (line %3)")
                                      .arg(name_)
                                      .arg(MaxXmlDepth)
                                      .arg(xml_.lineNumber()));
                path_ << xml_.name().toString();
                return true;
            case QXmlStreamReader::EndElement:
                pendingEnd_ = true;
                return true;
            case QXmlStreamReader::DTD:
                throw Failure(Failure::InvalidProcedureCall,
                              QStringLiteral("the file %1 holds a document type declaration (line %2), which is "
                                             "not read")
                                  .arg(name_)
                                  .arg(xml_.lineNumber()));
            case QXmlStreamReader::EntityReference:
                throw Failure(Failure::InvalidProcedureCall,
                              QStringLiteral("the file %1 uses an entity (line %2), which is not read")
                                  .arg(name_)
                                  .arg(xml_.lineNumber()));
            case QXmlStreamReader::Invalid:
                return false;
            case QXmlStreamReader::EndDocument:
                return false;
            default:
                break;
            }
        }
    }

    bool isStart() const { return xml_.isStartElement(); }
    bool isEnd() const { return xml_.isEndElement(); }
    // True when the open element's path ends with `names` (outermost first).
    bool at(std::initializer_list<QLatin1StringView> names) const
    {
        if (path_.size() < qsizetype(names.size())) return false;
        qsizetype i = path_.size() - qsizetype(names.size());
        for (QLatin1StringView n : names)
            if (path_.at(i++) != n) return false;
        return true;
    }

    // The text of the element just started, trimmed, within the value bound.
    QString value()
    {
        const QString text = xml_.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        if (xml_.hasError()) return text;   // reported by finish()
        pendingEnd_ = true;
        return bounded(text);
    }
    // An attribute of the element just started, trimmed; "" when absent.
    QString attribute(QLatin1StringView name) const
    {
        for (const QXmlStreamAttribute& a : xml_.attributes())
            if (a.name() == name) return bounded(a.value().toString().trimmed());
        return QString();
    }
    bool hasAttribute(QLatin1StringView name) const
    {
        for (const QXmlStreamAttribute& a : xml_.attributes())
            if (a.name() == name) return true;
        return false;
    }

    Where where() const { return {xml_.lineNumber(), name_}; }

    // After the last element: true when the file ended early with something
    // read; a failure in words for any other error.
    bool finish(bool anythingRead) const
    {
        if (!xml_.hasError()) return false;
        if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError && anythingRead) return true;
        throw Failure(Failure::InvalidProcedureCall,
                      QStringLiteral("not well-formed XML (line %1, column %2: %3)")
                          .arg(xml_.lineNumber())
                          .arg(xml_.columnNumber())
                          .arg(xml_.errorString()));
    }

private:
    QString bounded(const QString& text) const
    {
        if (text.size() > MaxXmlValueLength)
            throw Failure(Failure::InvalidProcedureCall,
                          QStringLiteral("a value %1 is longer than %2 characters").arg(where().text()).arg(MaxXmlValueLength));
        return text;
    }

    QFile file_;
    QString name_;
    QXmlStreamReader xml_;
    QStringList path_;
    bool pendingEnd_ = false;
};

// A date and time of a GPX point; invalid when the text is none.
QDateTime PointTime(const QString& text) { return QDateTime::fromString(text, Qt::ISODateWithMs); }

// The interval of `count` samples over `total` seconds.
void SetInterval(ImportResult& r, double total, qsizetype count)
{
    if (total > 0 && count > 0) r.interval = PlainNumber(total / double(count));
}

// The seconds the laps of a Training Center file cover and the samples read
// in them. A lap counts its TotalTimeSeconds; but a lap the file's end cuts
// short counts the time its tracks span up to its last sample read, as its
// total stands for samples that are not there: the first track from the
// lap's start, a later one from its first sample, so a pause between two
// tracks is no time (a cut lap without those times is left out, its samples
// with it).
class LapTimes {
public:
    // Takes the start of an element that times the laps or their points (a
    // lap, its TotalTimeSeconds, a track, a track point, its Time); false for
    // any other.
    bool start(XmlFile& xml)
    {
        if (xml.at({QLatin1StringView("Lap")})) {
            endLap();
            lap_ = Lap{};
            lap_->start = xml.attribute(QLatin1StringView("StartTime"));
        } else if (xml.at({QLatin1StringView("Lap"), QLatin1StringView("TotalTimeSeconds")})) {
            const double seconds = Number(xml.value(), xml.where());
            (lap_ ? lap_->seconds : seconds_) += seconds;
        } else if (xml.at({QLatin1StringView("Lap"), QLatin1StringView("Track")})) {
            if (lap_) lap_->endTrack();
        } else if (xml.at({QLatin1StringView("Trackpoint")})) {
            pointTime_.clear();
        } else if (xml.at({QLatin1StringView("Trackpoint"), QLatin1StringView("Time")})) {
            pointTime_ = xml.value();
        } else {
            return false;
        }
        return true;
    }
    // Takes the end of an element.
    void end(const XmlFile& xml)
    {
        if (xml.at({QLatin1StringView("Lap")})) endLap();
    }
    // A sample read in the current point; the points' times are read only
    // should the lap be cut.
    void addSample()
    {
        if (!lap_) {
            ++samples_;
            return;
        }
        ++lap_->samples;
        ++lap_->trackSamples;
        if (pointTime_.isEmpty()) return;
        if (lap_->start.isEmpty()) lap_->start = pointTime_;
        lap_->last = pointTime_;
    }
    // Ends the reading; `cut` when the file ended early.
    void finish(bool cut)
    {
        if (lap_ && cut) {
            lap_->endTrack();
            lap_->seconds = lap_->untimed ? 0 : lap_->spanned;
            if (lap_->untimed) lap_->samples = 0;
        }
        endLap();
    }
    double seconds() const { return seconds_; }
    qsizetype samples() const { return samples_; }

private:
    void endLap()
    {
        if (!lap_) return;
        seconds_ += lap_->seconds;
        samples_ += lap_->samples;
        lap_.reset();
    }

    struct Lap {
        double seconds = 0;
        qsizetype samples = 0;
        // The track being read: its samples, its start (the lap's start for
        // the first track, else its first sample's time) and the time of its
        // last sample.
        qsizetype trackSamples = 0;
        QString start;
        QString last;
        double spanned = 0;     // the seconds of the tracks before it
        bool untimed = false;   // a track with samples had no times

        void endTrack()
        {
            if (trackSamples == 0) return;
            const QDateTime from = PointTime(start);
            const QDateTime to = PointTime(last);
            if (from.isValid() && to.isValid())
                spanned += std::max<double>(0, double(from.msecsTo(to)) / 1000.0);
            else
                untimed = true;
            trackSamples = 0;
            start.clear();
            last.clear();
        }
    };
    double seconds_ = 0;
    qsizetype samples_ = 0;
    std::optional<Lap> lap_;
    QString pointTime_;   // the time of the point being read
};

} // namespace

ImportResult ReadPolarHrm(const QString& path)
{
    const TextLines file(path);
    ImportResult r;
    QString section;
    bool data = false;
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        const QString& line = file.lines.at(i);
        const QString upper = line.toUpper();
        if (!data) {
            const QString t = line.trimmed();
            if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) section = t.mid(1, t.size() - 2);
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (section.compare(QLatin1String("Params"), Qt::CaseInsensitive) == 0 && eq > 0
                && line.left(eq).trimmed().compare(QLatin1String("MaxHR"), Qt::CaseInsensitive) == 0) {
                const QString target = line.mid(eq + 1).trimmed();
                if (!target.isEmpty()) r.summary[0] = target;
            }
            if (upper.contains(QLatin1String("INTERVAL")) && eq >= 0)
                r.interval = NumberText(line.mid(eq + 1), file.where(i));
            if (upper.contains(QLatin1String("HRDATA"))) data = true;
            continue;
        }
        // A sample row: the heart rate is its first field; a row whose first
        // field is no number (a blank line, a new section) ends the data.
        const QString first = Field(line, 1, QLatin1Char('\t'));
        if (!StartsWithNumber(first)) break;
        CountSample(r.samples.size());
        r.samples.append({NumberText(first, file.where(i)), QString()});
    }
    return r;
}

ImportResult ReadNikeTriax(const QString& path)
{
    const TextLines file(path);
    ImportResult r;
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        if (file.lines.at(i).toUpper().contains(QLatin1String("RUN START YEAR"))) {
            const QString& next = file.after(i, "RUN START YEAR");
            ++i;
            r.interval = NumberText(Field(next, 7, QLatin1Char('\t')), file.where(i));
        }
        if (file.lines.at(i).toUpper().contains(QLatin1String("MAX "))) {
            file.after(i, "MAX ");
            ++i;
        }
        if (file.lines.at(i).toUpper().contains(QLatin1String("SAMPLE NUMBER"))) {
            for (qsizetype j = i + 1; j < file.lines.size(); ++j) {
                CountSample(r.samples.size());
                r.samples.append({Field(file.lines.at(j), 2, QLatin1Char('\t')), QString()});
            }
            break;
        }
    }
    return r;
}

ImportResult ReadTimexCsv(const QString& path)
{
    const TextLines file(path);
    ImportResult r;
    const auto unquoted = [&](qsizetype i) { return QString(file.lines.at(i)).remove(QLatin1Char('"')); };
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        const QString line = unquoted(i);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (line.contains(QLatin1String("avgHR")) && eq >= 0) r.summary[1] = NumberText(line.mid(eq + 1), file.where(i));
        if (line.contains(QLatin1String("maxHR")) && eq >= 0) r.summary[2] = NumberText(line.mid(eq + 1), file.where(i));
        if (!line.toUpper().contains(QLatin1String("DURATION(S)"))) continue;
        file.after(i, "DURATION(S)");
        double remembered = 0;
        for (qsizetype j = i + 1; j < file.lines.size(); ++j) {
            const QString row = unquoted(j);
            const QString beat = Field(row, 2, QLatin1Char(','));
            if (Number(beat, file.where(j)) == 0) break;
            const double time = Number(row, file.where(j));
            if (remembered == 0) {
                remembered = time;
                r.interval = PlainNumber(time);
            }
            if (time > 0) remembered = time;
            CountSample(r.samples.size());
            r.samples.append({beat, QString()});
        }
        break;
    }
    return r;
}

ImportResult ReadAcumen(const QString& path)
{
    const TextLines file(path);
    ImportResult r;
    if (file.lines.isEmpty() || !file.lines.first().contains(QLatin1String("Sampling Time"))) return r;
    for (qsizetype i = 1; i < file.lines.size(); ++i) {
        CountSample(r.samples.size());
        r.samples.append({file.lines.at(i).mid(8).trimmed(), QString()});
    }
    return r;
}

namespace {

// The longest step a device takes while recording one segment, from the
// segment's forward steps (those to a point that no later point comes back
// under): steps up to a minute always count; above that, sorted from the
// shortest, a step belongs to the recording while it is at most five times
// the one below it, so a device that records at varying steps (a point when
// the course or the speed changes) keeps its long steps, and a pause stands
// out as a step far beyond them.
double RecordingStepBound(QList<double> steps)
{
    std::sort(steps.begin(), steps.end());
    double bound = 60;
    for (qsizetype k = 0; k < steps.size(); ++k) {
        const double step = steps.at(k);
        // The shortest of several steps is one the device takes; each step
        // kept so far is one, so the one below is a recording step.
        const bool recording = step <= bound || (k == 0 && steps.size() > 1) || (k > 0 && step <= 5 * steps.at(k - 1));
        if (!recording) break;
        bound = std::max(bound, step);
    }
    return bound;
}

// Answers whether a point after `i` in its segment comes back under the time
// of `i`, at or after `from`: then the point at `i` was stamped ahead.
class LaterPoints {
public:
    LaterPoints(const QList<QDateTime>& times, qsizetype first, qsizetype end) : times_(times), first_(first), end_(end)
    {
        // The earliest valid time after each point of the segment.
        lowestAfter_.resize(end - first);
        std::optional<QDateTime> lowest;
        for (qsizetype i = end - 1; i >= first; --i) {
            lowestAfter_[i - first] = lowest;
            if (times.at(i).isValid() && (!lowest || times.at(i) < *lowest)) lowest = times.at(i);
        }
    }
    bool comeBackUnder(qsizetype i, const QDateTime& from) const
    {
        const std::optional<QDateTime>& lowest = lowestAfter_.at(i - first_);
        if (!lowest || *lowest >= times_.at(i)) return false;
        for (qsizetype j = i + 1; j < end_; ++j)
            if (times_.at(j).isValid() && times_.at(j) < times_.at(i) && times_.at(j) >= from) return true;
        return false;
    }

private:
    const QList<QDateTime>& times_;
    qsizetype first_;
    qsizetype end_;
    QList<std::optional<QDateTime>> lowestAfter_;
};

struct GpxLengths {
    QList<double> lengths;   // the seconds of each sample
    double paused = 0;       // seconds of pauses left out
};

// The seconds each GPX sample lasts, from the times of its points (invalid
// where a point has none) and where each track or segment starts. A step
// runs to the next point of its segment and counts as the recording's time
// unless the clock shows it is not: after a step back (the clock set back, or
// one point out of order) the steps are measured between the points as they
// come again, or from the latest time counted when the clock comes back to
// it; a step longer than any the device takes while recording the segment
// (RecordingStepBound) counts no time: a pause when the points after it run
// on from it (its seconds are told), a clock stamped ahead when they come
// back under it. The last sample of a segment lasts one second.
GpxLengths GpxSampleLengths(const QList<QDateTime>& times, const QList<bool>& starts)
{
    GpxLengths result;
    QList<std::optional<double>> steps;   // from the sample before; none at a start
    for (qsizetype first = 0; first < times.size();) {
        qsizetype end = first + 1;
        while (end < times.size() && !starts.at(end)) ++end;

        const LaterPoints later(times, first, end);
        QList<double> forward;
        for (qsizetype i = first + 1; i < end; ++i)
            if (times.at(i).isValid() && times.at(i - 1).isValid())
                if (const double d = double(times.at(i - 1).msecsTo(times.at(i))) / 1000.0;
                    d > 0 && !later.comeBackUnder(i, times.at(i - 1)))
                    forward << d;
        const double bound = RecordingStepBound(forward);

        QDateTime previous;   // the point before, as it came
        QDateTime latest;     // the latest time a counted step reached in the segment
        for (qsizetype i = first; i < end; ++i) {
            const QDateTime& t = times.at(i);
            if (i == first) {
                steps << std::nullopt;
                previous = latest = t;
                continue;
            }
            double step = 0;
            if (t.isValid()) {
                bool counted = false;
                for (const QDateTime& from : {latest, previous}) {
                    if (!from.isValid()) continue;
                    const double d = double(from.msecsTo(t)) / 1000.0;
                    if (d >= 0 && d <= bound) {
                        step = d;
                        counted = true;
                        break;
                    }
                }
                if (!counted && latest.isValid() && t > latest && !later.comeBackUnder(i, latest)) {
                    // A pause: the recording runs on from here.
                    result.paused += double(latest.msecsTo(t)) / 1000.0;
                    latest = t;
                }
                if (counted && (!latest.isValid() || t > latest)) latest = t;
                if (!previous.isValid() && !latest.isValid()) latest = t;
                previous = t;
            }
            steps << step;
        }
        first = end;
    }
    for (qsizetype i = 0; i < times.size(); ++i)
        result.lengths << (i + 1 < steps.size() ? steps.at(i + 1).value_or(1.0) : 1.0);
    return result;
}

// A segment written newest first (every step but a few goes back, and it
// ends before it starts) is put in time order, its samples with it.
void PutSegmentsInTimeOrder(QList<HeartRateSample>& samples, QList<QDateTime>& times, const QList<bool>& starts)
{
    for (qsizetype first = 0; first < times.size();) {
        qsizetype end = first + 1;
        while (end < times.size() && !starts.at(end)) ++end;
        int back = 0, ahead = 0;
        QDateTime firstTime, lastTime;
        for (qsizetype i = first; i < end; ++i) {
            if (!times.at(i).isValid()) continue;
            if (!firstTime.isValid()) firstTime = times.at(i);
            lastTime = times.at(i);
            if (i > first && times.at(i - 1).isValid()) {
                if (times.at(i) < times.at(i - 1)) ++back;
                else if (times.at(i) > times.at(i - 1)) ++ahead;
            }
        }
        if (back > ahead && lastTime < firstTime) {
            std::reverse(times.begin() + first, times.begin() + end);
            std::reverse(samples.begin() + first, samples.begin() + end);
        }
        first = end;
    }
}

} // namespace

ImportResult ReadGpx(const QString& path)
{
    XmlFile xml(path);
    ImportResult r;
    std::optional<double> entered;
    QList<QDateTime> times;   // each sample's point time (invalid: none)
    QList<bool> starts;       // the first sample of a track or segment
    bool runStarts = true;
    // The point being read: its time and heart rate.
    QString pointTime;
    QString pointRate;
    bool inPoint = false;

    const auto addSample = [&](const QString& rate, const QString& time) {
        CountSample(r.samples.size());
        times << PointTime(time);
        starts << runStarts;
        runStarts = false;
        r.samples.append({NumberText(rate, xml.where()), QString()});
    };

    while (xml.next()) {
        if (xml.isStart()) {
            if (xml.hasAttribute(QLatin1StringView("timeEntered")))
                entered = TimeToSeconds(xml.attribute(QLatin1StringView("timeEntered")).left(8));
            if (xml.at({QLatin1StringView("trk")}) || xml.at({QLatin1StringView("trkseg")})) {
                runStarts = true;
            } else if (xml.at({QLatin1StringView("trkpt")})) {
                inPoint = true;
                pointTime.clear();
                pointRate.clear();
            } else if (inPoint && xml.at({QLatin1StringView("trkpt"), QLatin1StringView("time")})) {
                pointTime = xml.value();
            } else if (inPoint && xml.at({QLatin1StringView("hr")})) {
                // An empty value is no sample.
                pointRate = xml.value();
            } else if (xml.at({QLatin1StringView("heartRate")}) && xml.hasAttribute(QLatin1StringView("bpm"))) {
                if (const QString bpm = xml.attribute(QLatin1StringView("bpm")); !bpm.isEmpty())
                    addSample(bpm, xml.attribute(QLatin1StringView("time")));
            }
        } else if (xml.isEnd() && xml.at({QLatin1StringView("trkpt")})) {
            if (!pointRate.isEmpty()) addSample(pointRate, pointTime);
            inPoint = false;
        }
    }
    r.endedEarly = xml.finish(!r.samples.isEmpty());
    if (r.samples.isEmpty()) return r;
    PutSegmentsInTimeOrder(r.samples, times, starts);
    const GpxLengths timed = GpxSampleLengths(times, starts);
    const QList<double>& lengths = timed.lengths;
    r.pausedSeconds = timed.paused;
    double total = 0;
    for (qsizetype i = 0; i < r.samples.size(); ++i) {
        r.samples[i].duration = PlainNumber(lengths.at(i));
        total += lengths.at(i);
    }
    SetInterval(r, entered && *entered > 0 ? *entered : total, r.samples.size());
    return r;
}

ImportResult ReadHst(const QString& path)
{
    XmlFile xml(path);
    ImportResult r;
    LapTimes laps;
    while (xml.next()) {
        if (xml.isEnd()) {
            laps.end(xml);
        } else if (!laps.start(xml) && xml.at({QLatin1StringView("Trackpoint"), QLatin1StringView("HeartRateBpm")})) {
            if (const QString rate = xml.value(); !rate.isEmpty()) {
                CountSample(r.samples.size());
                r.samples.append({NumberText(rate, xml.where()), QString()});
                laps.addSample();
            }
        }
    }
    r.endedEarly = xml.finish(!r.samples.isEmpty());
    laps.finish(r.endedEarly);
    SetInterval(r, RoundHalfEven(laps.seconds()), laps.samples());
    return r;
}

ImportResult ListTcxActivities(const QString& path)
{
    XmlFile xml(path);
    ImportResult r;
    // An activity is refused here at the bound its load would meet.
    qsizetype samples = 0;
    while (xml.next()) {
        if (!xml.isStart()) continue;
        if (xml.at({QLatin1StringView("Activity")})) {
            samples = 0;
        } else if (xml.at({QLatin1StringView("Activity"), QLatin1StringView("Id")})) {
            if (r.activities.size() >= MaxImportSamples)
                throw Failure(Failure::Overflow, QStringLiteral("the file holds too many activities"));
            r.activities << xml.value();
        } else if (xml.at({QLatin1StringView("Trackpoint"), QLatin1StringView("HeartRateBpm"),
                           QLatin1StringView("Value")})) {
            CountSample(samples++);
        }
    }
    r.endedEarly = xml.finish(!r.activities.isEmpty());
    return r;
}

ImportResult ReadTcxActivity(const QString& path, const QString& id)
{
    XmlFile xml(path);
    // The activity being read; kept when its Id is the one asked for.
    ImportResult current;
    LapTimes laps;
    bool found = false;
    bool done = false;
    while (!done && xml.next()) {
        if (xml.isStart()) {
            if (xml.at({QLatin1StringView("Activity")})) {
                current = ImportResult();
                laps = LapTimes();
                found = false;
            } else if (xml.at({QLatin1StringView("Activity"), QLatin1StringView("Id")})) {
                found = xml.value() == id.trimmed();
            } else if (!laps.start(xml)
                       && xml.at({QLatin1StringView("Trackpoint"), QLatin1StringView("HeartRateBpm"),
                                  QLatin1StringView("Value")})) {
                if (const QString rate = xml.value(); !rate.isEmpty()) {
                    CountSample(current.samples.size());
                    current.samples.append({NumberText(rate, xml.where()), QString()});
                    laps.addSample();
                }
            }
        } else if (xml.at({QLatin1StringView("Activity")}) && found) {
            done = true;
        } else {
            laps.end(xml);
        }
    }
    if (!done) {
        // The file ended, well-formed or not, inside the chosen activity or
        // without it.
        const bool early = xml.finish(found && !current.samples.isEmpty());
        if (!found) return ImportResult();
        current.endedEarly = early;
    }
    laps.finish(current.endedEarly);
    SetInterval(current, laps.seconds(), laps.samples());
    return current;
}

} // namespace qv
