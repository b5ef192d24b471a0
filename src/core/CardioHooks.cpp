/*
 * Keeps two callbacks that the setters fill, the Has functions test and the Show and Open
 * functions run through CallRunTimeHook.
 */
#include "core/CardioHooks.h"

#include "core/RunTimeHook.h"

namespace qv {

namespace {
// Empty tag types keep two hooks of the same void() signature apart.
struct CardioWindowTag;
struct CardioLibraryTag;
auto& Shower() { return RunTimeHook<CardioWindowTag, void()>(); }
auto& LibraryOpener() { return RunTimeHook<CardioLibraryTag, void()>(); }
} // namespace

void SetCardioWindowShower(std::function<void()> show) { Shower() = std::move(show); }
bool HasCardioWindow() { return bool(Shower()); }

bool ShowCardioWindow() { return CallRunTimeHook(Shower()); }

void SetCardioLibraryOpener(std::function<void()> open) { LibraryOpener() = std::move(open); }
bool HasCardioLibraryOpener() { return bool(LibraryOpener()); }
bool OpenCardioLibrary() { return CallRunTimeHook(LibraryOpener()); }

} // namespace qv
