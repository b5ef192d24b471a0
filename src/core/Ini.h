// Settings files in the INI format (qv.ini, heart-rate files, update.ini).
//
// Sections and keys are found regardless of letter case, values are raw text
// (no quoting, no lists), a read is cut at 2,047 characters, a missing file,
// section or key and an empty value all read as "", and a write keeps every
// other line of the file as it was, byte for byte.
//
// Files are UTF-8; a file that is not valid UTF-8 is read as Latin-1 (the
// ANSI code page that such files were written in), and its written lines are
// Latin-1 too, unless a value holds a character Latin-1 lacks: then the whole
// file becomes UTF-8, so that no text is lost. A byte-order mark stays, and
// a new line ends as the file's lines do (CRLF when any does).
#pragma once

#include <QString>
#include <QStringList>

namespace qv {

class IniFile {
public:
    static constexpr int MaxValueLength = 2047;

    explicit IniFile(QString path);

    // Reads the file; a missing file is an empty one.
    bool load();
    // Writes the file atomically; false when it could not be written, with the
    // writer's reason in words in `reason` ("the file is read-only").
    bool save(QString* reason = nullptr) const;

    QString value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    // Takes the key's line out of the section; false when there was none.
    bool removeKey(const QString& section, const QString& key);

    const QString& path() const { return path_; }
    QStringList lines() const;

private:
    // Index of the section's header line, or -1.
    int findSection(const QString& section) const;
    // End (exclusive) of the section that starts at `header`.
    int sectionEnd(int header) const;

    struct Line {
        QString text;
        QByteArray bytes;   // as read, without its end; empty for a line written here
        QByteArray end;     // "\n", "\r\n", or "" for a last line without one
        bool written = false;
    };
    void setLine(int index, const QString& text);
    void insertLine(int index, const QString& text);

    QString path_;
    QList<Line> lines_;
    QByteArray bom_;
    QByteArray newLine_ = "\n";
    bool latin1_ = false;
};

// The file-name rule: a relative name is relative to the program folder; the
// caller's variable is replaced by the full path.
void ResolveIniFileName(QString& fileName);

// Saves a settings file that holds what a person chose. A save that fails
// tells the person, naming the file and the reason: "The setting could not be
// saved: <file> could not be written: <reason>." The saves of one action (a
// window's closing writes its place key by key) meet the same fault one after
// another, so after a message the same file's failures stay silent until the
// program is back at its event loop or a save of that file succeeds.
bool SaveSettingsFile(const IniFile& ini);

// Reads one key ("" when nothing is found). The lvalue forms apply the
// file-name rule to the caller's variable.
QString ReadIni(const QString& section, const QString& key, QString& fileName);
QString ReadIni(const QString& section, const QString& key, const QString& fileName = QStringLiteral("qv.ini"));

// Writes one key, creating the file and the section when missing; saved by
// SaveSettingsFile.
bool WriteIni(const QString& section, const QString& key, const QString& value, QString& fileName);
bool WriteIni(const QString& section, const QString& key, const QString& value,
              const QString& fileName = QStringLiteral("qv.ini"));

// Regional settings: "sDecimal" (decimal separator) and "sCurrency" (currency
// symbol) of the system locale; "" for any other key.
QString GetIntlSetting(const QString& key);

// The system locale's time format in the picture notation h/hh (12-hour),
// H/HH (24-hour), mm, ss and tt (AM/PM designator); "HH:mm:ss" on failure.
QString GetLocaleTimeFormat();
// The same for a given locale (the system's is the one the program uses).
QString LocaleTimeFormat(const QLocale& locale);

} // namespace qv
