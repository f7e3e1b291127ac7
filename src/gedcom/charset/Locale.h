// Locale: the locale identifiers (Windows LCIDs, 1033 English (United States), 2057 English
// (United Kingdom)) and ANSI code pages with which the programs convert text between UTF-16 and
// single-byte code pages, over ICU and the Linux locale.
//
// "ANSI" is the Windows code page of the environment's locale (windows-1250 for pl_PL), which
// each program adopts at start-up (AdoptSystemLocale), never the charset of the Linux locale:
// files written on Windows under the same locale read back the same here. The system's default
// locale is the locale of the environment (LC_ALL, LC_CTYPE, LANG); the C and POSIX locales count
// as English (United States).
#pragma once

#include "platform/CodePage.h"

#include <QString>

#include <cstdint>

namespace rw {

// What the locale queries ask of the system, gathered once so that tests can give their own.
struct SystemLocale {
    std::uint32_t defaultLocaleId = 0; // the system default locale's language identifier; 0: none
    std::uint32_t defaultLangId = 0;   // the system default language identifier
    QString ansiCodePage = QString::fromLatin1(DefaultAnsiCodePage);

    static SystemLocale fromEnvironment(const QString& ansiCodePage = AnsiCodePageName());
};

// The locale identifier, as decimal text, with which text survives the trip through the ANSI
// code page and back: the system default locale when six characters of the upper half of the
// ANSI code page survive its own code page, else the low 12 bits of the default language
// identifier when they survive that one's, else 1033. Throws ProgramError when the system names
// no default locale or the ANSI code page is unknown.
QString GetLocale(const SystemLocale& system);

// What a program takes from the environment's locale at start-up.
struct AdoptedLocale {
    std::uint32_t localeId = 1033; // GetLocale's answer: the locale data text is cased with
    QString ansiCodePage;          // the converter "ANSI" stands for from now on
};

// The ANSI code page of the system default locale (windows-1252 when Windows gives it none, as
// for Hindi), which "ANSI" then stands for, and GetLocale over it (1033 when that fails).
// Like the code page, the locale is the run's from then on: SystemLocaleId gives it back (1033
// before).
AdoptedLocale AdoptSystemLocale(const SystemLocale& system = SystemLocale::fromEnvironment());
std::uint32_t SystemLocaleId();

// The ANSI code page of a locale (1252 for Western European ones, 932, 936, 949 and 950 for the
// double-byte ones); 0 for a locale that is unknown or written in Unicode only.
std::uint32_t GetCodePageForLocale(std::uint32_t localeId);

// The ICU converter name of a Windows code page number ("windows-1252" for 1252).
QString CodePageName(std::uint32_t codePage);

// The locale identifier of a POSIX locale name ("de_DE.UTF-8" gives 1031); 0 when unknown.
std::uint32_t LocaleIdForName(const QString& localeName);

} // namespace rw
