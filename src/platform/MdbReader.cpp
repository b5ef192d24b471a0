/*
 * Talks to a child process over its standard input and output in length-prefixed frames and turns
 * the replies into table lists, columns and typed rows. open() starts the child, takes its
 * greeting and then its table list; describe() asks for a table's columns once and keeps them;
 * read() finds its names through describe() and then takes row frames until the closing one.
 * Replies are awaited in Child::receive(), where a failure kills the child and marks it broken.
 * From then on requests fail until open() starts a new child.
 */
#include "platform/MdbReader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>

namespace qv {

namespace {

// Milliseconds, shared by all readers: it bounds the helper's start as well as each silence
// between its bytes.
int silenceLimit = 10000;
constexpr int WaitSlice = 40;   // ms between two calls of the waiting caller

constexpr quint32 MaxFrame = 64u << 20;   // a row of whole Memo values fits many times over

// Jet column types, as libmdb numbers them.
enum JetType {
    JetBool = 0x01, JetByte = 0x02, JetInt = 0x03, JetLong = 0x04, JetMoney = 0x05, JetFloat = 0x06,
    JetDouble = 0x07, JetDateTime = 0x08, JetNumeric = 0x10
};

// Yes/no and date types are left out on purpose: typed() turns the first into a bool itself and
// leaves the second as text.
bool numeric(int type)
{
    switch (type) {
    case JetByte: case JetInt: case JetLong: case JetMoney: case JetFloat: case JetDouble: case JetNumeric:
        return true;
    default:
        return false;
    }
}

// A value of a number type whose text does not parse is handed on as that text rather than lost:
// "12.5" in a JetDouble column gives 12.5, "abc" gives "abc". Any yes/no text but "0" and "false"
// counts as true.
QVariant typed(const QVariant& raw, int type)
{
    if (raw.isNull()) return raw;
    const QString text = raw.toString();
    if (text.isEmpty()) return QVariant();
    if (type == JetBool) return text != QLatin1String("0") && text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    if (numeric(type)) {
        bool ok = false;
        const double d = text.toDouble(&ok);   // the helper writes numbers under the C locale
        return ok ? QVariant(d) : QVariant(text);
    }
    return text;
}

// Highest byte first, whatever the machine's own order: 258 is appended as 0, 0, 1, 2. get32() is
// its inverse.
void put32(QByteArray& b, quint32 n)
{
    b.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
}

quint32 get32(const char* p)
{
    // Read as unsigned bytes: a plain char may be signed, and a byte from 0x80 up would then
    // spread its sign over the higher bits.
    const auto* u = reinterpret_cast<const uchar*>(p);
    return quint32(u[0]) << 24 | quint32(u[1]) << 16 | quint32(u[2]) << 8 | quint32(u[3]);
}

} // namespace

// One running helper with what is known of its file. The columns and row counts are filled by
// describe() as tables are asked for, and go with the child, so a newly opened file never sees
// those of the last one.
struct MdbReader::Child {
    QProcess process;
    QByteArray buffer;
    QStringList tables;
    QHash<QString, QList<Column>> columns;   // by the table's own name
    QHash<QString, qint64> rowCounts;
    std::function<void()> whileWaiting;
    bool broken = false;

    // Can block for up to two and a half seconds when the helper does not end by itself, see
    // stop().
    ~Child() { stop(); }

    // Ends the helper. Its exit status is not judged: the frames are.
    void stop()
    {
        if (process.state() == QProcess::NotRunning) return;
        // Closing its input tells the helper that no request follows; it has half a second to end
        // before it is killed.
        process.closeWriteChannel();
        if (!process.waitForFinished(500)) {
            process.kill();
            process.waitForFinished(2000);
        }
    }

    void fail()
    {
        broken = true;
        process.kill();
        process.waitForFinished(2000);
    }

    // A frame is a four-byte body length and the body; each value in it is a byte 1, a four-byte
    // length and its UTF-8 bytes. "ok" alone makes a body of 7 bytes and a frame of 11. The write
    // only queues the frame, which goes out while receive() waits.
    bool send(const QStringList& values)
    {
        QByteArray body;
        for (const QString& v : values) {
            const QByteArray u = v.toUtf8();
            body.append(char(1));
            put32(body, quint32(u.size()));
            body.append(u);
        }
        QByteArray frame;
        put32(frame, quint32(body.size()));
        frame.append(body);
        if (process.write(frame) != frame.size()) return false;
        return true;
    }

    // The next reply frame, or false when the helper died, sent a malformed
    // frame or stayed silent too long (it is then killed).
    bool receive(QVariantList& values)
    {
        values.clear();
        QDeadlineTimer silence(silenceLimit);
        for (;;) {
            // Bytes kept from an earlier read are looked at first, since one read can bring
            // several frames, as the rows of a table do.
            if (buffer.size() >= 4) {
                const quint32 size = get32(buffer.constData());
                // Checked before the body is awaited, so that a senseless length does not make the
                // buffer grow towards it.
                if (size > MaxFrame) break;
                if (quint32(buffer.size()) - 4 >= size) {
                    if (!parse(buffer.constData() + 4, size, values)) break;
                    buffer.remove(0, qsizetype(size) + 4);
                    return true;
                }
            }
            // A helper that has ended may have left output behind: it is drained and parsed before
            // the end counts as a failure, so a last whole frame still arrives.
            if (process.state() == QProcess::NotRunning) {
                const QByteArray rest = process.readAllStandardOutput();
                if (rest.isEmpty()) break;
                buffer.append(rest);
                continue;
            }
            if (silence.hasExpired()) break;
            // At least 1 ms, as the deadline can pass after the check above, and Qt takes a
            // negative time as no limit.
            qint64 wait = qMax<qint64>(1, silence.remainingTime());
            if (whileWaiting) wait = qMin<qint64>(wait, WaitSlice);
            // Bytes already there are asked for first, because waitForReadyRead() waits for new
            // ones.
            if (process.bytesAvailable() == 0 && !process.waitForReadyRead(int(wait))) {
                if (whileWaiting) whileWaiting();
                // A helper that ended during the wait is not given up here: the next round drains
                // what it left.
                if (process.state() != QProcess::NotRunning && silence.hasExpired()) break;
                continue;
            }
            const QByteArray more = process.readAllStandardOutput();
            if (!more.isEmpty()) {
                buffer.append(more);
                // The limit is on silence, not on the whole reply: a long frame that keeps
                // arriving in pieces may take longer.
                silence.setRemainingTime(silenceLimit);
            }
        }
        fail();
        return false;
    }

    // Reads the body layout that send() writes, and besides it a single byte 0 for a null value.
    // Values are appended, so `values` must come in empty, as receive() sees to.
    static bool parse(const char* p, quint32 size, QVariantList& values)
    {
        quint32 at = 0;
        while (at < size) {
            if (p[at] == 0) {
                values << QVariant();
                ++at;
                continue;
            }
            if (p[at] != 1 || size - at < 5) return false;
            const quint32 n = get32(p + at + 1);
            at += 5;
            // Compared with what is left instead of adding n to `at`, which could overflow for a
            // huge length.
            if (n > size - at) return false;
            values << QString::fromUtf8(p + at, qsizetype(n));
            at += n;
        }
        // A body without values is malformed, so after a successful receive() reply[0] exists.
        return !values.isEmpty();
    }

    // For questions answered by a single frame. read() sends and receives by itself, as its answer
    // is one frame per row.
    bool request(const QStringList& what, QVariantList& reply)
    {
        if (broken || !send(what) || !receive(reply)) {
            broken = true;
            return false;
        }
        return true;
    }
};

MdbReader::MdbReader() = default;
MdbReader::~MdbReader() = default;

void MdbReader::setSilenceLimit(int milliseconds) { silenceLimit = milliseconds; }

void MdbReader::setWhileWaiting(std::function<void()> call)
{
    // Kept here as well as in the child, so that it can be set before open() and holds for files
    // opened later.
    whileWaiting_ = std::move(call);
    if (child_) child_->whileWaiting = whileWaiting_;
}

QString MdbReader::damagedText() { return QStringLiteral("it is damaged or is not an Access database."); }

QString MdbReader::helperProgram()
{
    const QString set = QProcessEnvironment::systemEnvironment().value(QStringLiteral("QUORVANE_MDBREAD"));
    if (!set.isEmpty()) return set;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quorvane-mdbread"));
}

bool MdbReader::isOpen() const { return child_ && !child_->broken; }

void MdbReader::close() { child_.reset(); }

bool MdbReader::open(const QString& path, QString* error)
{
    // The file open before is closed first, and stays closed when the new one cannot be opened.
    close();
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        close();
        return false;
    };
    if (!QFileInfo(path).isFile()) return fail(QStringLiteral("the file does not exist."));
    const QString helper = helperProgram();
    if (!QFileInfo(helper).isExecutable()) {
        qWarning("The Access reader %s is missing", qPrintable(helper));
        return fail(QStringLiteral("the reader of Access files (quorvane-mdbread) is missing."));
    }
    child_ = std::make_unique<Child>();
    child_->whileWaiting = whileWaiting_;
    child_->process.setStandardErrorFile(QProcess::nullDevice());
    // An absolute path begins with a slash, so a file name with a leading dash is not taken for an
    // option.
    child_->process.start(helper, {QFileInfo(path).absoluteFilePath()}, QIODevice::ReadWrite);
    if (!child_->process.waitForStarted(silenceLimit)) {
        qWarning("The Access reader %s did not start: %s", qPrintable(helper), qPrintable(child_->process.errorString()));
        return fail(QStringLiteral("the reader of Access files (quorvane-mdbread) could not be started."));
    }
    QVariantList reply;
    // The helper speaks first: its greeting is taken before any request, or it would be read as
    // the answer to the table list.
    if (!child_->receive(reply) || reply.value(0).toString() != QLatin1String("ok")) return fail(damagedText());
    if (!child_->request({QStringLiteral("tables")}, reply) || reply.value(0).toString() != QLatin1String("ok"))
        return fail(damagedText());
    for (qsizetype i = 1; i < reply.size(); ++i) child_->tables << reply[i].toString();
    return true;
}

QStringList MdbReader::tables() const { return child_ ? child_->tables : QStringList(); }

// The helper is asked once per table; later calls are answered from the child's maps. A table it
// cannot read is not remembered and leaves the child usable for the others.
bool MdbReader::describe(const QString& table, QList<Column>* columns, qint64* rows, QString* error) const
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!isOpen()) return fail(damagedText());
    QString name;
    for (const QString& t : child_->tables)
        if (t.compare(table, Qt::CaseInsensitive) == 0) name = t;
    if (name.isEmpty()) return fail(QStringLiteral("the table %1 is missing.").arg(table));
    if (!child_->columns.contains(name)) {
        QVariantList reply;
        if (!child_->request({QStringLiteral("columns"), name}, reply)) return fail(damagedText());
        // The reply is "ok", the row count, then a name and a type for each column, so its size is
        // even: two columns make 6 values, with pairs at 2 and 4. The check also ensures that
        // reply[1] exists.
        if (reply.value(0).toString() != QLatin1String("ok") || reply.size() % 2 != 0)
            return fail(QStringLiteral("the table %1 cannot be read.").arg(table));
        QList<Column> list;
        for (qsizetype i = 2; i + 1 < reply.size(); i += 2) list.append({reply[i].toString(), reply[i + 1].toInt()});
        child_->columns.insert(name, list);
        child_->rowCounts.insert(name, reply[1].toLongLong());
    }
    if (columns) *columns = child_->columns.value(name);
    if (rows) *rows = child_->rowCounts.value(name);
    return true;
}

QStringList MdbReader::columns(const QString& table) const
{
    QList<Column> list;
    QStringList names;
    if (describe(table, &list, nullptr)) {
        for (const Column& c : list) names << c.name;
    }
    return names;
}

// Rows are handed over as they arrive, not gathered first. `row` must not ask this reader for
// anything that needs the helper, nor close it: the frames still to come belong to this call.
bool MdbReader::read(const QString& table, const QStringList& columns,
                     const std::function<void(const QVariantList&)>& row, QString* error) const
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QList<Column> known;
    qint64 count = 0;
    if (!describe(table, &known, &count, error)) return false;
    QString name;
    for (const QString& t : child_->tables)
        if (t.compare(table, Qt::CaseInsensitive) == 0) name = t;
    QStringList request{QStringLiteral("rows"), name};
    QList<int> types;
    for (const QString& c : columns) {
        const Column* found = nullptr;
        for (const Column& k : known)
            if (k.name.compare(c, Qt::CaseInsensitive) == 0) found = &k;
        if (!found) return fail(QStringLiteral("the table %1 has no column %2.").arg(table, c));
        // Sent in the table's own spelling, while `types` keeps the order of the caller's columns
        // for the conversion below.
        request << found->name;
        types << found->type;
    }
    if (!child_->send(request)) {
        child_->fail();
        return fail(damagedText());
    }
    // A damaged page chain can make libmdb return rows without end: more rows
    // than the table holds, with room for its count being stale, is damage.
    const qint64 most = count * 2 + 1000;
    qint64 seen = 0;
    QVariantList reply, values;
    for (;;) {
        if (!child_->receive(reply)) return fail(damagedText());
        const QString word = reply[0].toString();
        if (word == QLatin1String("end") && reply.size() == 1) {
            // The library takes a data page it cannot read for the table's
            // end: the row count the table states tells a damaged table from
            // a short one.
            if (seen < count)
                return fail(QStringLiteral("the table %1 is damaged: %2 of its %3 rows could be read.")
                                .arg(table)
                                .arg(seen)
                                .arg(count));
            return true;
        }
        // The helper has answered in good order here, so it is kept running for other tables.
        if (word == QLatin1String("error")) return fail(QStringLiteral("the table %1 cannot be read.").arg(table));
        // The count goes up last, so only well-formed rows are counted. A table stating 10 rows
        // may give 1020; the next one ends the reading.
        if (word != QLatin1String("r") || reply.size() != types.size() + 1 || ++seen > most) {
            // Killed, because further rows may be on their way and would be taken for the answer
            // to the next request.
            child_->fail();
            return fail(damagedText());
        }
        values.clear();
        for (qsizetype i = 0; i < types.size(); ++i) values << typed(reply[i + 1], types[i]);
        row(values);
    }
}

} // namespace qv
