// qv.ini, the program's settings file: every key the program reads or writes,
// declared once in SettingTable with its section and the default its reader
// applies, and a typed accessor for each. Values are kept as text through
// ReadIni and WriteIni (core/Ini.h) in the program folder's qv.ini. A setter
// returns nothing: a file that cannot be written is told to the person once
// per action (SaveSettingsFile), and the setting then lives on only in the
// caller's state.
//
// An area that needs a new key adds a row to the table and its accessors
// here; no other code names a section or a key of qv.ini.
#pragma once

#include <QRect>
#include <QString>
#include <QTime>
#include <array>
#include <optional>

namespace qv {

enum class Setting {
    DataFolder,      // Program/Path
    BackupDir,       // Program/BackupDir
    FirstDay,        // Program/FirstDay
    Language,        // Program/Language
    LanguageIndex,   // Program/LanguageIndex
    LogFont,         // Program/LogFont
    CalendarView,    // Program/calview
    WorkStartTime,   // Program/workStartTime
    WorkEndTime,     // Program/workEndTime
    WaterUnit,       // Program/Water
    WaterGoal,       // Program/WaterGoal
    MinWeight,       // Program/minweight
    NewsBar,         // Window/newsbar
    WindowStyle,     // Window/Style
    WindowColor,     // Window/Color
    WindowState,     // Window/State
    WindowLeft,      // Window/Left
    WindowTop,       // Window/Top
    WindowHeight,    // Window/Height
    WindowWidth,     // Window/Width
    Pace,            // Window/pace
    WebSite,         // Online/WebSite
    FtpHost,         // Online/FtpHost
    FtpUser,         // Online/FtpUser
    FtpPassword,     // Online/FtpPassword
    GridFontSize,    // Window/fontsize
    DefaultTime,     // Program/defaulttime
    UseDefaultTime,  // Program/usedefaulttime
    TimerMode,       // Program/timermode
    PlayTicks,       // Program/noticks
    PlayBells,       // Program/nobells
    HrmType,         // Program/HRMType
    HrmModel,        // Program/HRMModel
    HrmPath,         // Program/HRMPath
    SyncType,        // Program/SyncType
    PalmUserId,      // Palm/UserID
    PalmNutrition,   // Palm/Nutrition
    PalmStrength,    // Palm/Strength
    PalmExercise,    // Palm/Exercise
    PalmSync,        // Palm/Sync
    OnlineUserName,  // Online/UserName
    OnlinePassword,  // Online/Password (an older program's; never read)
    ReminderRang,    // Program/ReminderRang
};

struct SettingKey {
    Setting id;
    const char* section;
    const char* key;
    const char* fallback;   // what a reader gives for a missing or empty key
};

// One row per setting, in the order of `Setting`.
inline constexpr std::array SettingTable{
    SettingKey{Setting::DataFolder, "Program", "Path", ""},   // "": the program folder
    SettingKey{Setting::BackupDir, "Program", "BackupDir", ""},
    SettingKey{Setting::FirstDay, "Program", "FirstDay", "0"},   // Sunday
    SettingKey{Setting::Language, "Program", "Language", ""},
    SettingKey{Setting::LanguageIndex, "Program", "LanguageIndex", ""},
    SettingKey{Setting::LogFont, "Program", "LogFont", ""},   // "": each editor's design font
    SettingKey{Setting::CalendarView, "Program", "calview", "3"},   // the month view
    SettingKey{Setting::WorkStartTime, "Program", "workStartTime", ""},   // "": the calendar's own
    SettingKey{Setting::WorkEndTime, "Program", "workEndTime", ""},
    SettingKey{Setting::WaterUnit, "Program", "Water", "0"},   // the first unit of the day panel's list
    SettingKey{Setting::WaterGoal, "Program", "WaterGoal", ""},   // "": the panel's own goal
    SettingKey{Setting::MinWeight, "Program", "minweight", ""},   // "": no step of its own
    SettingKey{Setting::NewsBar, "Window", "newsbar", ""},   // shown only for exactly "True"
    SettingKey{Setting::WindowStyle, "Window", "Style", "3"},
    SettingKey{Setting::WindowColor, "Window", "Color", "14737632"},   // light grey
    SettingKey{Setting::WindowState, "Window", "State", ""},
    SettingKey{Setting::WindowLeft, "Window", "Left", ""},
    SettingKey{Setting::WindowTop, "Window", "Top", ""},
    SettingKey{Setting::WindowHeight, "Window", "Height", ""},
    SettingKey{Setting::WindowWidth, "Window", "Width", ""},
    SettingKey{Setting::Pace, "Window", "pace", ""},   // "": the first pace unit of the list
    SettingKey{Setting::WebSite, "Online", "WebSite", "https://www.quorvane.com"},
    // The exchange's FTP server for the recipe share's photo ("host" or
    // "host:port") and its account; none is set by default.
    SettingKey{Setting::FtpHost, "Online", "FtpHost", ""},
    SettingKey{Setting::FtpUser, "Online", "FtpUser", ""},
    SettingKey{Setting::FtpPassword, "Online", "FtpPassword", ""},
    SettingKey{Setting::GridFontSize, "Window", "fontsize", ""},   // "": the grid's design font
    SettingKey{Setting::DefaultTime, "Program", "defaulttime", ""},   // "": the rest timer's 30
    SettingKey{Setting::UseDefaultTime, "Program", "usedefaulttime", "0"},
    SettingKey{Setting::TimerMode, "Program", "timermode", "0"},   // single exercise
    // The names say "no", but "1" means the sound is on.
    SettingKey{Setting::PlayTicks, "Program", "noticks", "1"},
    SettingKey{Setting::PlayBells, "Program", "nobells", "1"},
    SettingKey{Setting::HrmType, "Program", "HRMType", ""},   // "": no monitor type chosen
    SettingKey{Setting::HrmModel, "Program", "HRMModel", ""},
    SettingKey{Setting::HrmPath, "Program", "HRMPath", ""},   // "": the program folder
    SettingKey{Setting::SyncType, "Program", "SyncType", ""},
    SettingKey{Setting::PalmUserId, "Palm", "UserID", ""},
    SettingKey{Setting::PalmNutrition, "Palm", "Nutrition", ""},
    SettingKey{Setting::PalmStrength, "Palm", "Strength", ""},
    SettingKey{Setting::PalmExercise, "Palm", "Exercise", ""},
    SettingKey{Setting::PalmSync, "Palm", "Sync", ""},
    // The online account's user name; its password is kept in the desktop
    // keyring (core/OnlineAccount.h).
    SettingKey{Setting::OnlineUserName, "Online", "UserName", ""},
    // A password an older program wrote here is never used, and is removed
    // when the account is next stored.
    SettingKey{Setting::OnlinePassword, "Online", "Password", ""},
    // The user and the newest minute of the day, as the wall clock read it,
    // whose medication reminders rang ("<user database>|<user id>|yyyy-MM-ddTHH:mm").
    SettingKey{Setting::ReminderRang, "Program", "ReminderRang", ""},
};

constexpr const SettingKey& SettingRow(Setting id) { return SettingTable[std::size_t(id)]; }

// The stored text of a setting, "" when the key is missing; and its writer.
QString ReadSetting(Setting id);
bool WriteSetting(Setting id, const QString& value);
// Takes the key out of qv.ini; true when the file holds it no more.
bool RemoveSetting(Setting id);
// The table's default of a setting as text.
QString SettingDefault(Setting id);

namespace Settings {

// The data folder named by Path when the value has two or more characters,
// else "" (the program folder holds the databases).
QString dataFolder();
// False when qv.ini could not be written (said to the person by the writer).
[[nodiscard]] bool setDataFolder(const QString& folder);

// The program database's copy made by the last backup (never read back).
void setBackupDir(const QString& file);

// The first day of the week, 0 (Sunday) to 6 (Saturday): the whole number the
// value begins with; 0 when it holds none or one outside that range.
int firstDay();
void setFirstDay(int day);

// The language picked in the user settings, by name and by its column of
// `translations` (never read back).
void setLanguage(const QString& name);
void setLanguageIndex(int column);

// The font name last picked in a formatted-text editor, "" when none (each
// editor then starts with its own design font).
QString logFont();
void setLogFont(const QString& family);

// The calendar's view number: 3 (the month view) when the key is missing or
// empty, else the whole number the value begins with (0 when none).
int calendarView();
void setCalendarView(int view);

// The calendar's working hours; nothing when the key is missing or holds no
// time of day (read as ParseStoredTime reads).
std::optional<QTime> workStartTime();
std::optional<QTime> workEndTime();

// The unit the day panel shows water in, as its place in the panel's list of
// units: 0 to 2, the value as a whole number; `whenMissing` (0 for the first
// form) when missing or anything else.
int waterUnit();
int waterUnit(int whenMissing);
void setWaterUnit(int index);

// The day's water goal the day panel shows: the number the value begins with;
// 0 when missing or none (the panel then keeps its own).
double waterGoal();
void setWaterGoal(double goal);

// The minimum weight unit of the training settings, written as a whole
// number.
void setMinWeight(int unit);

// The pace unit of the day panel's cardio figures as stored ("mph", "min/km"),
// "" when missing.
QString pace();
void setPace(const QString& unit);

// The main window's status bar shows only for exactly "True".
bool newsBar();

// The main window's colour scheme: the value as a number (point as decimal
// separator), a half rounding to the even whole number; 3 when missing, no
// number, below 1 or beyond 32767.
int windowStyle();
void setWindowStyle(int style);

// The window colour, a colour number as decimal text; "14737632" when missing.
QString windowColor();
void setWindowColor(const QString& color);

// The main window when it closed: 0 normal, 1 minimised, 2 maximised, and its
// position and size in twips. Each key is written on its own. The readers give
// nothing unless the state is one of the three numbers, or unless all four
// keys hold whole numbers with a width and a height above 0.
std::optional<int> windowState();
void setWindowState(int state);
std::optional<QRect> windowGeometry();
void setWindowGeometry(const QRect& twips);

// The program web site's base address as stored, trimmed; the default when
// missing or empty (core/WebSite.h checks it).
QString webSite();

// The smallest weight step of the training settings, for when the user has no
// profile row: the number the value begins with, 0 when none.
double minWeight();

// The strength workout grid's font size: the number the value begins with,
// rounded to a whole number (halves to even); 0 when none (the design font).
// It is written as a number with a leading blank where it has no sign (" 9").
int gridFontSize();
void setGridFontSize(double points);

// The rest timer's options. The default time as stored ("" when missing);
// use-default ticked only for "1"; full-workout mode when the value's leading
// number is above 0; the tick and the bell on for "1" and when the key is
// missing, off for any other value. Booleans are written "1" or "0".
QString defaultTime();
void setDefaultTime(const QString& seconds);
bool useDefaultTime();
void setUseDefaultTime(bool on);
bool fullWorkoutMode();
void setFullWorkoutMode(bool on);
bool playTicks();
void setPlayTicks(bool on);
bool playBells();
void setPlayBells(bool on);

// The heart-rate monitor's type and model last chosen in the heart-rate
// window, as their list texts; "" when missing.
QString hrmType();
void setHrmType(const QString& type);
QString hrmModel();
void setHrmModel(const QString& model);
// The full path of the last heart-rate file imported; "" when none was.
QString hrmPath();
void setHrmPath(const QString& path);
// The last minute whose medication reminders rang (see ReminderRang); the
// setter says nothing when the file cannot be written.
QString reminderRang();
void setReminderRang(const QString& value);

} // namespace Settings

} // namespace qv
