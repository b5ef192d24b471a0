/*
 * Reads and writes INI settings while keeping untouched lines byte for byte, as long as the file's
 * encoding holds. load splits the file into lines with their raw bytes, decoded text and own line
 * end; value and setValue work on the text, and save puts out the raw bytes except for lines
 * marked as written. ReadIni and WriteIni load the file afresh on every call, and writes go
 * through SaveSettingsFile, which tells the person of a failure. The functions at the end stand
 * apart and take formats from the system locale.
 */
#include "core/Ini.h"

#include "core/Paths.h"
#include "core/Shared.h"
#include "platform/Failure.h"
#include "platform/FileReplace.h"
#include "platform/Interaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QStringDecoder>
#include <QTimer>

#include <cerrno>
#include <cstring>

namespace qv {

namespace {

// "[name]" with blanks allowed around; returns the name or a null string.
QString sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || t.front() != QLatin1Char('[')) return {};
    const int close = t.indexOf(QLatin1Char(']'));
    if (close < 0) return {};
    // Text after the bracket is ignored: "[ Main ] ; note" gives "Main".
    return t.mid(1, close - 1).trimmed();
}

// Splits at the first '=', so "path = a=b" gives "path" and "a=b". Comments, headers and lines
// without '=' return false and leave the outputs alone; either pointer may be null.
bool splitKey(const QString& line, QString* key, QString* value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.front() == QLatin1Char(';') || t.front() == QLatin1Char('[')) return false;
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq < 0) return false;
    if (key) *key = t.left(eq).trimmed();
    if (value) *value = t.mid(eq + 1).trimmed();
    return true;
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

// Everything is reset first, so a file that cannot be opened leaves an object with no lines that
// can still be read and filled. ReadIni and WriteIni count on this and ignore the result.
bool IniFile::load()
{
    lines_.clear();
    bom_.clear();
    newLine_ = "\n";
    latin1_ = false;
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bom_ = bytes.left(3);
        bytes.remove(0, 3);
    }
    // A sequence cut off by the end of the file counts as invalid too: a
    // Latin-1 file may well end in a byte that starts a UTF-8 sequence.
    latin1_ = bom_.isEmpty() && !QByteArrayView(bytes).isValidUtf8();
    // One CRLF anywhere makes it the end for lines inserted later; lines read here keep the end
    // they had.
    if (bytes.contains("\r\n")) newLine_ = "\r\n";
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', start);
        Line line;
        if (nl < 0) {
            line.bytes = bytes.mid(start);
            start = bytes.size();
        } else {
            // For "a\r\nb" the first pass finds nl at 2, takes "a" with a CRLF end and moves start
            // to 3; the second finds no newline and keeps "b" with an empty end.
            const bool cr = nl > start && bytes.at(nl - 1) == '\r';
            line.bytes = bytes.mid(start, nl - start - (cr ? 1 : 0));
            line.end = cr ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
            start = nl + 1;
        }
        line.text = latin1_ ? QString::fromLatin1(line.bytes) : QString::fromUtf8(line.bytes);
        lines_.append(line);
    }
    return true;
}

bool IniFile::save(QString* reason) const
{
    const QString dir = QFileInfo(path_).absolutePath();
    if (!QFileInfo(dir).isDir()) {
        if (reason) *reason = QString::fromLocal8Bit(std::strerror(ENOENT));
        return false;
    }
    // A written text that Latin-1 cannot hold turns the file into UTF-8.
    bool latin1 = latin1_;
    for (const Line& line : lines_)
        if (latin1 && line.written)
            for (const QChar c : line.text)
                if (c.unicode() > 0xFF) latin1 = false;
    QByteArray out = bom_;
    for (const Line& line : lines_) {
        // Raw bytes are reused only while the encoding is unchanged. After a switch to UTF-8 every
        // line is encoded again, or the file would mix the two encodings.
        if (!line.written && latin1 == latin1_) out += line.bytes;
        else out += latin1 ? line.text.toLatin1() : line.text.toUtf8();
        out += line.end;
    }
    return ReplaceFile(path_, out, reason);
}

QStringList IniFile::lines() const
{
    QStringList out;
    for (const Line& line : lines_) out.append(line.text);
    return out;
}

void IniFile::setLine(int index, const QString& text)
{
    lines_[index].text = text;
    // The line's bytes still hold the old content; this flag makes save encode the text instead.
    // The line end is left as it was.
    lines_[index].written = true;
}

void IniFile::insertLine(int index, const QString& text)
{
    // The line before a new one gets an end if it had none (the file's last).
    if (index > 0 && lines_[index - 1].end.isEmpty()) lines_[index - 1].end = newLine_;
    Line line;
    line.text = text;
    line.end = newLine_;
    line.written = true;
    lines_.insert(index, line);
}

int IniFile::findSection(const QString& section) const
{
    // The first match wins, so a second section of the same name further down is not reached.
    for (int i = 0; i < lines_.size(); ++i) {
        const QString name = sectionName(lines_[i].text);
        if (!name.isNull() && name.compare(section, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

// Gives the index of the next header, or the line count for the last section, so callers walk from
// header + 1 up to but not including it.
int IniFile::sectionEnd(int header) const
{
    int i = header + 1;
    while (i < lines_.size() && sectionName(lines_[i].text).isNull()) ++i;
    return i;
}

// A missing section or key gives a null string. Of duplicate keys in a section the first counts,
// the same one that setValue changes and removeKey takes out.
QString IniFile::value(const QString& section, const QString& key) const
{
    const int header = findSection(section);
    if (header < 0) return {};
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        QString k, v;
        if (splitKey(lines_[i].text, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0)
            return CutText(v, MaxValueLength);
    }
    return {};
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    // A value is one line of the file.
    QString clean = value;
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    int header = findSection(section);
    if (header < 0) {
        insertLine(int(lines_.size()), QLatin1Char('[') + section + QLatin1Char(']'));
        insertLine(int(lines_.size()), key + QLatin1Char('=') + clean);
        return;
    }
    const int end = sectionEnd(header);
    int lastKeyLine = header;
    for (int i = header + 1; i < end; ++i) {
        QString k;
        if (splitKey(lines_[i].text, &k, nullptr)) {
            if (k.compare(key, Qt::CaseInsensitive) == 0) {
                // Writes back k and not the caller's key, so the key keeps the upper and lower
                // case it has in the file.
                setLine(i, k + QLatin1Char('=') + clean);
                return;
            }
            lastKeyLine = i;
        } else if (!lines_[i].text.trimmed().isEmpty()) {
            lastKeyLine = i;
        }
    }
    // lastKeyLine is the section's last line with content, comments included, so blank lines
    // before the next header stay there. With the header at 0, "a=1" at 1, a blank line at 2 and
    // the next header at 3, the new key goes in at 2.
    insertLine(lastKeyLine + 1, key + QLatin1Char('=') + clean);
}

bool IniFile::removeKey(const QString& section, const QString& key)
{
    const int header = findSection(section);
    if (header < 0) return false;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        QString k;
        if (splitKey(lines_[i].text, &k, nullptr) && k.compare(key, Qt::CaseInsensitive) == 0) {
            // A duplicate of the key further down stays, and value finds that one from then on.
            // The file itself changes only with a save.
            lines_.removeAt(i);
            return true;
        }
    }
    return false;
}

bool SaveSettingsFile(const IniFile& ini)
{
    // The files whose failed save was told and not yet followed by a turn of
    // the event loop or a good save.
    static QSet<QString> told;
    const QString file = ini.path();
    QString reason;
    if (ini.save(&reason)) {
        told.remove(file);
        return true;
    }
    // A file already told about fails silently, so one action that writes many settings shows one
    // box.
    if (told.contains(file)) return false;
    // Entered before the box opens, because the box runs an event loop in which another save of
    // the same file may fail.
    told.insert(file);
    ShowFailure(Failure(Failure::PathNotFound, QStringLiteral("%1 could not be written: %2")
                                                   .arg(QDir::toNativeSeparators(file), ReasonInSentence(reason))),
                QStringLiteral("The setting could not be saved"), QStringLiteral("Message"));
    // Armed after the box has closed, so that the box's own event loop does
    // not end the silence of the action that is still writing.
    if (qApp) QTimer::singleShot(0, qApp, [file] { told.remove(file); });
    return false;
}

void ResolveIniFileName(QString& fileName)
{
    if (!QDir::isAbsolutePath(fileName)) fileName = ProgramPath(fileName);
}

// The caller's fileName is changed to the resolved path; the overload taking a const name works on
// a copy.
QString ReadIni(const QString& section, const QString& key, QString& fileName)
{
    ResolveIniFileName(fileName);
    IniFile ini(fileName);
    ini.load();
    return ini.value(section, key);
}

QString ReadIni(const QString& section, const QString& key, const QString& fileName)
{
    QString name = fileName;
    // The copy is a non-const QString, so this picks the other overload and does not call itself.
    return ReadIni(section, key, name);
}

bool WriteIni(const QString& section, const QString& key, const QString& value, QString& fileName)
{
    ResolveIniFileName(fileName);
    IniFile ini(fileName);
    // The whole file is needed, since save writes out every line held. A missing file loads as no
    // lines and ends up with just the new section and key.
    ini.load();
    ini.setValue(section, key, value);
    return SaveSettingsFile(ini);
}

bool WriteIni(const QString& section, const QString& key, const QString& value, const QString& fileName)
{
    QString name = fileName;
    return WriteIni(section, key, value, name);
}

QString GetIntlSetting(const QString& key)
{
    const QLocale locale = QLocale::system();
    if (key.compare(QLatin1String("sDecimal"), Qt::CaseInsensitive) == 0) return locale.decimalPoint();
    if (key.compare(QLatin1String("sCurrency"), Qt::CaseInsensitive) == 0)
        return locale.currencySymbol(QLocale::CurrencySymbol);
    // Any other key gives a null string.
    return {};
}

// Turns Qt's long time format into a picture with H or h for hours and tt for the designator. In
// "h:mm:ss AP t" the h stays because there is a designator, AP becomes tt, and t goes together
// with the blank before it, which leaves "h:mm:ss tt".
QString LocaleTimeFormat(const QLocale& locale)
{
    const QString qt = locale.timeFormat(QLocale::LongFormat);
    if (qt.isEmpty()) return QStringLiteral("HH:mm:ss");
    const bool twelveHour = qt.contains(QLatin1String("AP"), Qt::CaseInsensitive)
                         || qt.contains(QLatin1Char('A')) || qt.contains(QLatin1Char('a'));
    QString out;
    for (int i = 0; i < qt.size();) {
        const QChar c = qt[i];
        if (c == QLatin1Char('\'')) {   // quoted literal
            const int close = qt.indexOf(QLatin1Char('\''), i + 1);
            const int stop = close < 0 ? qt.size() : close + 1;
            out += qt.mid(i + 1, stop - i - 2 < 0 ? 0 : stop - i - 2);
            i = stop;
            continue;
        }
        // Equal letters are taken as one run, so that "mm" or "ss" is handled as a single field.
        int run = 1;
        while (i + run < qt.size() && qt[i + run] == c) ++run;
        if (c == QLatin1Char('h') || c == QLatin1Char('H')) {
            // In Qt an h counts 0 to 23 when the format has no AM/PM designator, so "h:mm" becomes
            // "H:mm". A run longer than two is cut to two.
            const QChar h = (c == QLatin1Char('H') || !twelveHour) ? QLatin1Char('H') : QLatin1Char('h');
            out += QString(qMin(run, 2), h);
        } else if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
            // "AP" / "ap" / "A" / "a": the designator
            if (i + run < qt.size() && (qt[i + run] == QLatin1Char('P') || qt[i + run] == QLatin1Char('p'))) ++run;
            out += QStringLiteral("tt");
        } else if (c == QLatin1Char('t')) {
            // time zone: not part of the picture; drop a blank before it
            while (out.endsWith(QLatin1Char(' '))) out.chop(1);
        } else if (c == QLatin1Char('z')) {
            // milliseconds: not part of the picture
        } else {
            // Minutes, seconds and separators pass through unchanged.
            out += qt.mid(i, run);
        }
        i += run;
    }
    out = out.trimmed();
    return out.isEmpty() ? QStringLiteral("HH:mm:ss") : out;
}

QString GetLocaleTimeFormat() { return LocaleTimeFormat(QLocale::system()); }

} // namespace qv
