/*
 * Makes, shows and unloads the listed windows one after another inside a loaded main window, and
 * records a test failure for one that cannot be shown. The walk first compares the table's names
 * both ways with the Form classes read from the running program's own ELF symbols. It needs a
 * current user with an exercise entry, as SeedTypicalDay writes, because a heart-rate window is
 * made from that row. Reading the symbols ties the code to /proc, the Itanium C++ ABI and a
 * program that keeps its symbol table.
 */
#include "EveryWindow.h"

#include "FormHeaders.inc"

#include "core/Database.h"
#include "core/HeartRateHooks.h"
#include "core/globals.h"
#include "mainwindow/frmMain.h"
#include "support/Fixture.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <QApplication>
#include <QFile>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <elf.h>
#include <link.h>
#include <typeinfo>
#include <QPointer>
#include <array>
#include <gtest/gtest.h>
#include <type_traits>

namespace qv::test {

namespace {

// A window is made as the program makes it: its default instance, or with the
// window that opens it.
template <class T>
Form* MakeWindow()
{
    // The first condition that fits wins, so a window with a default constructor is never given an
    // opener. Branches not taken are discarded for that T, which lets each name a constructor
    // other windows lack. A type that fits none gives null, which the walk reports.
    if constexpr (std::is_default_constructible_v<T>)
        return DefaultInstance<T>();
    else if constexpr (std::is_constructible_v<T, frmMainCardio*>)
        return new T(DefaultInstance<frmMainCardio>());
    else if constexpr (std::is_constructible_v<T, frmMainWorkouts*>)
        return new T(DefaultInstance<frmMainWorkouts>());
    else if constexpr (std::is_constructible_v<T, const HeartRateEntry&>)
        return new T(HeartRateEntry{CurrentUserId.toLongLong(),
                                    Scalar(UserDb(), "SELECT key FROM calendar WHERE User_ID = ? AND activity = 'Exercise'",
                                           {CurrentUserId})
                                        .toLongLong()});
    else if constexpr (std::is_constructible_v<T, RecipeShareRequest>)
        return new T(RecipeShareRequest{std::nullopt, QStringLiteral("Chili con carne"), QString()});
    else
        return nullptr;
}

const WindowEntry Windows[] = {
#include "FormList.inc"
};

// Windows the walk cannot show, each with its reason. Every other window is
// made, shown and handed over; the walk fails on one it cannot make or that
// closes itself as it loads, and on a window of this list that it shows.
struct PassedOver {
    const char* window;
    const char* reason;
};
// With no entries, a window that cannot be made or that closes itself fails the walk. An entry
// needs the array size raised with it, and the bare class name without "qv::".
constexpr std::array<PassedOver, 0> NotShown{};

const char* NotShownReason(const QString& name)
{
    for (const PassedOver& p : NotShown)
        if (name == QLatin1String(p.window)) return p.reason;
    return nullptr;
}

// Whether the type is `base` or has it among its bases.
bool DerivesFrom(const std::type_info& type, const std::type_info& base)
{
    // Equality is tested first, so the recursion ends when it reaches the base. Below, the ABI's
    // first kind of object describes a class with one simple public base, the second the other
    // classes with bases; a type without bases matches neither and gives false.
    if (type == base) return true;
    if (const auto* one = dynamic_cast<const abi::__si_class_type_info*>(&type)) return DerivesFrom(*one->__base_type, base);
    if (const auto* many = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        for (unsigned i = 0; i < many->__base_count; ++i)
            if (DerivesFrom(*many->__base_info[i].__base_type, base)) return true;
    }
    return false;
}

QString Demangled(const std::type_info& type)
{
    const char* name = type.name();
    if (*name == '*') ++name;   // a type of internal linkage
    int status = 0;
    // The demangler allocates its result with malloc, hence the free, which accepts null after a
    // failure. "N2qv7frmMainE" becomes "qv::frmMain", the form in which the walk writes its listed
    // names.
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    const QString text = QString::fromLatin1(status == 0 && plain ? plain : name);
    std::free(plain);
    return text;
}

// Every class derived from Form that this program holds, whatever its
// declaration looks like and wherever it stands: the classes the compiler
// gave type information, found by their type information objects ("_ZTI"
// symbols) in the program's own symbol table and followed through their
// bases. The helpers of the tests (namespace qv::test) are left out.
QStringList FormClassesOfTheProgram()
{
    QFile program(QStringLiteral("/proc/self/exe"));
    // An early return gives an empty list, which does not pass unnoticed: the walk then reports
    // every listed name as missing.
    if (!program.open(QIODevice::ReadOnly)) return {};
    const uchar* file = program.map(0, program.size());
    if (!file || program.size() < qint64(sizeof(ElfW(Ehdr)))) return {};
    const auto* header = reinterpret_cast<const ElfW(Ehdr)*>(file);
    if (memcmp(header->e_ident, ELFMAG, SELFMAG) != 0) return {};
    // Where the program is loaded: the first object dl_iterate_phdr reports.
    ElfW(Addr) loadedAt = 0;
    dl_iterate_phdr([](dl_phdr_info* info, size_t, void* at) {
        *static_cast<ElfW(Addr)*>(at) = info->dlpi_addr;
        // A non-zero return stops the iteration after the first object, the program itself. Its
        // load address is 0 when the program is linked at fixed addresses.
        return 1;
    }, &loadedAt);

    QStringList classes;
    const auto* sections = reinterpret_cast<const ElfW(Shdr)*>(file + header->e_shoff);
    for (int s = 0; s < header->e_shnum; ++s) {
        // Only the full symbol table is read; a stripped program has none, and the list comes back
        // empty.
        if (sections[s].sh_type != SHT_SYMTAB) continue;
        const auto* symbols = reinterpret_cast<const ElfW(Sym)*>(file + sections[s].sh_offset);
        const auto* names = reinterpret_cast<const char*>(file + sections[sections[s].sh_link].sh_offset);
        for (size_t i = 0; i < sections[s].sh_size / sizeof(ElfW(Sym)); ++i) {
            const ElfW(Sym)& symbol = symbols[i];
            if (ELF64_ST_TYPE(symbol.st_info) != STT_OBJECT || symbol.st_shndx == SHN_UNDEF
                || strncmp(names + symbol.st_name, "_ZTI", 4) != 0)
                continue;
            // The object is read from memory, not from the mapped file, because its pointers to
            // name and bases may be filled in only at loading. Loaded at 0x10000, a symbol of
            // value 0x2340 stands at 0x12340.
            const auto* type = reinterpret_cast<const std::type_info*>(loadedAt + symbol.st_value);
            if (*type == typeid(Form) || !DerivesFrom(*type, typeid(Form))) continue;
            const QString name = Demangled(*type);
            if (!name.startsWith(QLatin1String("qv::test::")) && !classes.contains(name)) classes << name;
        }
    }
    classes.sort();
    return classes;
}

} // namespace

std::span<const WindowEntry> EveryWindow() { return Windows; }

void SeedTypicalDay()
{
    ASSERT_NO_THROW(OpenDatabases());
    const qint64 user = QvTest::AddUser(QStringLiteral("Alex"), {{QStringLiteral("sex"), QStringLiteral("M")},
                                                                  {QStringLiteral("personal_measurements"), QStringLiteral("lbs")}});
    Exec(UserDb(), "INSERT INTO user_meals (user_id, meal, starttime, Show) VALUES "
                   "(?, 'Breakfast', '07:00 AM', 1), (?, 'Lunch', '12:00 PM', 1), (?, 'Dinner', '06:00 PM', 1)",
         {user, user, user});
    const QString day = QStringLiteral("2026-01-15");
    // The meal ids 1 and 3 are written out, not read back, so they mean Breakfast and Dinner only
    // while the insert above numbers its rows from 1.
    Exec(UserDb(), "INSERT INTO daily_nutrition (user_id, \"Date\", meal_id, Name, amount, Measure, \"Calories\", "
                   "\"Protein\", \"Fat\", \"Carbs\") VALUES (?, ?, 1, 'Oatmeal, cooked with water', 1, 'cup', 166, "
                   "5.9, 3.6, 28), (?, ?, 3, 'Chicken, broilers or fryers, breast, meat and skin, roasted', 2, "
                   "'piece', 386, 58, 15, 0)",
         {user, day, user, day});
    Exec(UserDb(), "INSERT INTO WeighIn_Goals (user_id, targetburn) VALUES (?, 500)", {user});
    Exec(UserDb(), "INSERT INTO WeighIn (user_id, \"Date\", weight, weightgoal, BMR, targetcals) "
                   "VALUES (?, '2026-01-10', 182.4, 170, 1700, 2000)", {user});
    Exec(UserDb(), "INSERT INTO calendar (User_ID, \"Date\", activity, Name, cals_burned) VALUES "
                   "(?, ?, 'Exercise', 'Run', 300), (?, ?, 'Workout', 'Upper Body', 250)",
         {user, day, user, day});
    Exec(UserDb(), "INSERT INTO daily_exercise (User_ID, \"Date\", distance, distanceunit, duration) VALUES "
                   "(?, ?, 5, 'mi', '00:45:00')", {user, day});
    CloseDatabases();
}

bool WalkEveryWindow(const std::function<void(const QString& name, QWidget* window)>& visit,
                     const std::function<void(frmMain& main)>& atEnd,
                     const std::function<void(const QString& name)>& beforeMaking)
{
    // The walk's list, found by the windows' declarations, holds every window
    // of the program.
    QStringList listed;
    for (const WindowEntry& entry : EveryWindow()) listed << QStringLiteral("qv::") + QLatin1String(entry.name);
    const QStringList found = FormClassesOfTheProgram();
    QStringList unlisted, unfound;
    for (const QString& name : found)
        if (!listed.contains(name)) unlisted << name;
    for (const QString& name : listed)
        if (!found.contains(name)) unfound << name;
    EXPECT_EQ(unlisted, QStringList()) << "windows of the program that the walk's list lacks";
    EXPECT_EQ(unfound, QStringList()) << "windows of the walk's list that the program's type information lacks";

    frmMain main;
    if (!main.LoadMain()) return false;
    main.show();
    QApplication::processEvents();
    visit(QStringLiteral("frmMain"), &main);
    int shown = 0;
    int passedOver = 0;
    for (const WindowEntry& entry : EveryWindow()) {
        const QString name = QLatin1String(entry.name);
        const char* reason = NotShownReason(name);
        if (beforeMaking) beforeMaking(name);
        Form* f = entry.make();
        // A form may be deleted while it loads. This pointer then turns null while `f` keeps its
        // old value, so after that `f` may be tested, to tell a closed window from one never made,
        // but not followed.
        const QPointer<Form> window(f);
        if (f) {
            f->Show();
            QApplication::processEvents();
        }
        if (!window) {
            // Not made, or closed as it loaded.
            if (reason) ++passedOver;
            else ADD_FAILURE() << name.toStdString() << (f ? ": the window closed itself as it loaded"
                                                           : ": the walk cannot make this window");
            continue;
        }
        if (reason) ADD_FAILURE() << name.toStdString() << " shows, but the walk names it as passed over: " << reason;
        ++shown;
        visit(name, f);
        // The visitor may have closed the window itself, so the guarded pointer is asked again
        // before `f` is used.
        if (window) f->unloadForm(Form::vbFormCode);
        // Deletions put off with deleteLater are sent out by hand, so such a window is gone before
        // the next is made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A window that failed above is in neither count, so this fails too: of 10 windows with one
    // closed as it loaded, 9 + 0 is not 10.
    EXPECT_EQ(shown + passedOver, int(EveryWindow().size())) << "every window is shown or named as passed over";
    if (atEnd) atEnd(main);
    // The forms are unloaded while `main`, a local destroyed on return, still exists.
    Form::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

void ShowPageOf(QWidget* box)
{
    // Goes outward from `box` to its window, so nested pages are brought forward too, the
    // innermost first.
    for (QWidget* w = box; w && !w->isWindow(); w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stack) continue;
        // QTabWidget keeps its pages in a stacked widget of its own; setting the page through the
        // tab widget moves the tab bar along with it.
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
    }
}

} // namespace qv::test
