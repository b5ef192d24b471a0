/*
 * Reads and writes the program's settings as text in an ini file and turns that text into typed
 * values. Each setting's id picks a table row with its section, key and fallback, and the typed
 * functions in Settings go through ReadSetting and WriteSetting, save for one setter that works on
 * the file itself. Getters check what they read, since the stored text may be missing or
 * malformed, but they differ in what they then return: the table's default, zero, an empty value
 * or the caller's own choice. Setters store what they are given without a range check.
 */
#include "core/Settings.h"

#include "core/Ini.h"
#include "core/Numbers.h"
#include "core/TimeText.h"

#include <cmath>

namespace qv {

namespace {

// Entry i must carry the id whose number is i. A setting added to the enum without its row in the
// same place stops the build at the assertion below.
constexpr bool tableInOrder()
{
    for (std::size_t i = 0; i < SettingTable.size(); ++i)
        if (std::size_t(SettingTable[i].id) != i) return false;
    return true;
}
static_assert(tableInOrder(), "SettingTable lists the settings in the order of Setting");

QString text(const char* s) { return QString::fromLatin1(s); }

// The stored text, or the table's default when the key is missing or empty.
QString readOrDefault(Setting id)
{
    const QString value = ReadSetting(id);
    return value.isEmpty() ? SettingDefault(id) : value;
}

// The whole number a value begins with (halves to the even neighbour), when
// it lies within [lo, hi].
std::optional<int> leadingWhole(const QString& value, int lo, int hi)
{
    // Rounding comes before the range test, so for 0 to 6 a stored "6.5" becomes 6 and passes,
    // while "7.5" becomes 8 and gives nothing.
    const double n = RoundHalfEven(LenientNumberOrZero(value));
    if (n < lo || n > hi) return std::nullopt;
    return int(n);
}

int defaultWhole(Setting id) { return SettingDefault(id).toInt(); }

} // namespace

QString ReadSetting(Setting id)
{
    const SettingKey& row = SettingRow(id);
    return ReadIni(text(row.section), text(row.key));
}

bool WriteSetting(Setting id, const QString& value)
{
    const SettingKey& row = SettingRow(id);
    return WriteIni(text(row.section), text(row.key), value);
}

bool RemoveSetting(Setting id)
{
    const SettingKey& row = SettingRow(id);
    QString file = QStringLiteral("qv.ini");
    // The name is adjusted in place, so this has to come before the IniFile is made from it.
    ResolveIniFileName(file);
    IniFile ini(file);
    ini.load();
    // When there was no key to remove, the file is not saved and the call still counts as a
    // success; otherwise the result is that of the save.
    return !ini.removeKey(text(row.section), text(row.key)) || SaveSettingsFile(ini);
}

QString SettingDefault(Setting id) { return text(SettingRow(id).fallback); }

namespace Settings {

QString dataFolder()
{
    const QString path = ReadSetting(Setting::DataFolder);
    // A path of a single character counts as no folder, just like an empty one.
    return path.size() < 2 ? QString() : path;
}

// Hands the result of the write back to the caller, which the other setters here drop.
bool setDataFolder(const QString& folder) { return WriteSetting(Setting::DataFolder, folder); }

void setBackupDir(const QString& file) { WriteSetting(Setting::BackupDir, file); }

int firstDay()
{
    // The default stands in only for a number outside 0 to 6.
    return leadingWhole(ReadSetting(Setting::FirstDay), 0, 6).value_or(defaultWhole(Setting::FirstDay));
}

void setFirstDay(int day) { WriteSetting(Setting::FirstDay, QString::number(day)); }

void setLanguage(const QString& name) { WriteSetting(Setting::Language, name); }

void setLanguageIndex(int column) { WriteSetting(Setting::LanguageIndex, QString::number(column)); }

// Has no fallback to the table: an empty result tells the rich-text toolbar to use the font of its
// own design.
QString logFont() { return ReadSetting(Setting::LogFont).trimmed(); }

void setLogFont(const QString& family) { WriteSetting(Setting::LogFont, family); }

int calendarView()
{
    const QString value = ReadSetting(Setting::CalendarView).trimmed();
    if (value.isEmpty()) return defaultWhole(Setting::CalendarView);
    // Only a blank value takes the table's default. A number outside the 16-bit range gives 0
    // instead, so "40000" reads as 0.
    return leadingWhole(value, -32768, 32767).value_or(0);
}

void setCalendarView(int view) { WriteSetting(Setting::CalendarView, QString::number(view)); }

std::optional<QTime> workStartTime() { return ParseStoredTime(ReadSetting(Setting::WorkStartTime)); }

std::optional<QTime> workEndTime() { return ParseStoredTime(ReadSetting(Setting::WorkEndTime)); }

int waterUnit() { return waterUnit(defaultWhole(Setting::WaterUnit)); }

// Also returns `whenMissing` for text that is no plain whole number or lies outside 0 to 2, such
// as "1.5" or "3".
int waterUnit(int whenMissing)
{
    bool ok = false;
    const int index = ReadSetting(Setting::WaterUnit).trimmed().toInt(&ok);
    return ok && index >= 0 && index <= 2 ? index : whenMissing;
}

void setWaterUnit(int index) { WriteSetting(Setting::WaterUnit, QString::number(index)); }

double waterGoal() { return LenientNumberOrZero(ReadSetting(Setting::WaterGoal)); }

void setWaterGoal(double goal) { WriteSetting(Setting::WaterGoal, PlainNumber(goal)); }

void setMinWeight(int unit) { WriteSetting(Setting::MinWeight, QString::number(unit)); }

QString pace() { return ReadSetting(Setting::Pace); }

void setPace(const QString& unit) { WriteSetting(Setting::Pace, unit); }

// The match is exact and case-sensitive: "true" and "1" both read as off.
bool newsBar() { return ReadSetting(Setting::NewsBar) == QLatin1String("True"); }

int windowStyle()
{
    bool ok = false;
    const double style = ReadSetting(Setting::WindowStyle).trimmed().toDouble(&ok);
    if (ok && std::isfinite(style)) {
        const double rounded = RoundHalfEven(style);
        if (rounded >= 1 && rounded <= 32767) return int(rounded);
    }
    return defaultWhole(Setting::WindowStyle);
}

void setWindowStyle(int style) { WriteSetting(Setting::WindowStyle, QString::number(style)); }

QString windowColor() { return readOrDefault(Setting::WindowColor); }

void setWindowColor(const QString& color) { WriteSetting(Setting::WindowColor, color); }

std::optional<int> windowState()
{
    bool ok = false;
    const int state = ReadSetting(Setting::WindowState).trimmed().toInt(&ok);
    // No default is put in here, so the caller can tell a missing or invalid state from a stored
    // 0.
    return ok && state >= 0 && state <= 2 ? std::optional<int>(state) : std::nullopt;
}

void setWindowState(int state) { WriteSetting(Setting::WindowState, QString::number(state)); }

std::optional<QRect> windowGeometry()
{
    int values[4] = {};
    const Setting keys[4] = {Setting::WindowLeft, Setting::WindowTop, Setting::WindowWidth, Setting::WindowHeight};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = ReadSetting(keys[i]).trimmed().toInt(&ok);
        // The four numbers count only together: one that is missing or unreadable discards the
        // whole rectangle.
        if (!ok) return std::nullopt;
    }
    // Width and height must be positive, but left and top may be negative.
    if (values[2] <= 0 || values[3] <= 0) return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

void setWindowGeometry(const QRect& twips)
{
    WriteSetting(Setting::WindowLeft, QString::number(twips.x()));
    WriteSetting(Setting::WindowTop, QString::number(twips.y()));
    WriteSetting(Setting::WindowHeight, QString::number(twips.height()));
    WriteSetting(Setting::WindowWidth, QString::number(twips.width()));
}

QString webSite() { return readOrDefault(Setting::WebSite).trimmed(); }

double minWeight() { return LenientNumberOrZero(ReadSetting(Setting::MinWeight)); }


int gridFontSize()
{
    const double size = RoundHalfEven(LenientNumberOrZero(ReadSetting(Setting::GridFontSize)));
    // 0 means that no usable size is stored, as real sizes start at 1.
    return size >= 1 && size <= 32767 ? int(size) : 0;
}

void setGridFontSize(double points)
{
    const QString number = PlainNumber(points);
    // A number that is not negative is written with a space where the minus sign would stand: 12
    // goes out as " 12".
    WriteSetting(Setting::GridFontSize, points < 0 ? number : QLatin1Char(' ') + number);
}

// A flag of the rest timer: "1" on; the table's default when the key is missing.
static bool flag(Setting id)
{
    const QString value = ReadSetting(id);
    // Anything but "1" is off, including "True".
    return (value.isEmpty() ? SettingDefault(id) : value) == QLatin1String("1");
}
static void setFlag(Setting id, bool on) { WriteSetting(id, on ? QStringLiteral("1") : QStringLiteral("0")); }

QString defaultTime() { return ReadSetting(Setting::DefaultTime); }
void setDefaultTime(const QString& seconds) { WriteSetting(Setting::DefaultTime, seconds); }
// Unlike the flags read through flag(), a missing key is off here whatever the table's default
// says.
bool useDefaultTime() { return ReadSetting(Setting::UseDefaultTime) == QLatin1String("1"); }
void setUseDefaultTime(bool on) { setFlag(Setting::UseDefaultTime, on); }
// Any number above zero turns the mode on, though the setter writes only "1" or "0".
bool fullWorkoutMode() { return LenientNumberOrZero(ReadSetting(Setting::TimerMode)) > 0; }
void setFullWorkoutMode(bool on) { setFlag(Setting::TimerMode, on); }
bool playTicks() { return flag(Setting::PlayTicks); }
void setPlayTicks(bool on) { setFlag(Setting::PlayTicks, on); }
bool playBells() { return flag(Setting::PlayBells); }
void setPlayBells(bool on) { setFlag(Setting::PlayBells, on); }
QString hrmType() { return ReadSetting(Setting::HrmType); }
void setHrmType(const QString& type) { WriteSetting(Setting::HrmType, type); }
QString hrmModel() { return ReadSetting(Setting::HrmModel); }
void setHrmModel(const QString& model) { WriteSetting(Setting::HrmModel, model); }
QString hrmPath() { return ReadSetting(Setting::HrmPath); }
void setHrmPath(const QString& path) { WriteSetting(Setting::HrmPath, path); }
QString reminderRang() { return ReadSetting(Setting::ReminderRang); }
void setReminderRang(const QString& value)
{
    // Bookkeeping the person never asked for: a file that cannot be written
    // costs at most a reminder rung again after a restart, and says nothing.
    const SettingKey& row = SettingRow(Setting::ReminderRang);
    // Works on the file directly instead of through WriteSetting, and the result of the save is
    // dropped, so a caller can't learn that the value was not kept.
    QString name = QStringLiteral("qv.ini");
    ResolveIniFileName(name);
    IniFile ini(name);
    ini.load();
    ini.setValue(QLatin1String(row.section), QLatin1String(row.key), value);
    ini.save();
}

} // namespace Settings

} // namespace qv
