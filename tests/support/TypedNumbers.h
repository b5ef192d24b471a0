// The table of typed numbers that every box is tried with: a text as a
// person types it and the number it means on an English, German, French and
// Swiss desktop (none: no number there, refused by the box's name).
#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace qv::test {

inline const char* const TypedNumberLocales[] = {"en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "de_CH.UTF-8"};

struct TypedCase {
    const char* text;
    std::optional<double> enUS, deDE, frFR, deCH;
};
inline const TypedCase TypedCases[] = {
    // text                 en_US          de_DE          fr_FR          de_CH
    {"2,000",               2000,          2,             2,             2},
    {"1.000",               1,             1000,          1,             1},
    {"1,000.5",             1000.5,        std::nullopt,  std::nullopt,  std::nullopt},
    {"1.000,5",             std::nullopt,  1000.5,        std::nullopt,  std::nullopt},
    {"12,345",              12345,         12.345,        12.345,        12.345},
    {"1,5",                 1.5,           1.5,           1.5,           1.5},
    {"62.5",                62.5,          62.5,          62.5,          62.5},
    {"-1,000",              -1000,         -1,            -1,            -1},
    {"1,000,000",           1e6,           std::nullopt,  std::nullopt,  std::nullopt},
    {"1.000.000",           std::nullopt,  1e6,           std::nullopt,  std::nullopt},
    {"1 000",               std::nullopt,  std::nullopt,  1000,          std::nullopt},
    {"1\u00a0000",          std::nullopt,  std::nullopt,  1000,          std::nullopt},
    {"1\u202f000,5",        std::nullopt,  std::nullopt,  1000.5,        std::nullopt},
    {"1'000.50",            std::nullopt,  std::nullopt,  std::nullopt,  1000.5},
    {"1\u2019000.50",       std::nullopt,  std::nullopt,  std::nullopt,  1000.5},
    {"1,00",                1,             1,             1,             1},
    {"1,0000",              1,             1,             1,             1},
    {"10,00,000",           std::nullopt,  std::nullopt,  std::nullopt,  std::nullopt},
    {"1,5,0",               std::nullopt,  std::nullopt,  std::nullopt,  std::nullopt},
    {"1.5,0",               std::nullopt,  std::nullopt,  std::nullopt,  std::nullopt},
    {"2,5 kg",              std::nullopt,  std::nullopt,  std::nullopt,  std::nullopt},
    {",000",                0,             0,             0,             0},
    {"1,",                  1,             1,             1,             1},
    // A group never begins with 0: these are fractions on every desktop.
    {"0.125",               0.125,         0.125,         0.125,         0.125},
    {"0.500",               0.5,           0.5,           0.5,           0.5},
    {"0,500",               0.5,           0.5,           0.5,           0.5},
    {"0,333",               0.333,         0.333,         0.333,         0.333},
    // Texts that stand for no number, whatever keys they are made of.
    {"1:30",                std::nullopt,  std::nullopt,  std::nullopt,  std::nullopt},
    {"1/2",                 std::nullopt,  std::nullopt,  std::nullopt,  std::nullopt},
    {"1x2",                 std::nullopt,  std::nullopt,  std::nullopt,  std::nullopt},
    {"1e3",                 std::nullopt,  std::nullopt,  std::nullopt,  std::nullopt},
};

// The number the text means on this process's desktop.
inline std::optional<double> TypedValueHere(const TypedCase& c)
{
    const QString name = QLocale::system().name();
    if (name == QLatin1String("de_DE")) return c.deDE;
    if (name == QLatin1String("fr_FR")) return c.frFR;
    if (name == QLatin1String("de_CH")) return c.deCH;
    return c.enUS;
}

} // namespace qv::test
