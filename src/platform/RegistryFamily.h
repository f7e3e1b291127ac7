// RegistryFamily: the registry operations of one of the two programs, bound to its product key
// ("Software\Rootpress\<section>" for the report program, "Software\Rootweave\<section>" for the
// editor), over the settings store that stands for the registry. The report program's family is
// RegistryFamily::RTPS(store) (RTPSRegistryWrite, RTPSIniReadString, ...), the editor's twins are
// RegistryFamily::RTWV(store).
//
// Values are text. Every write says whether it was stored; on failure the store's errorString()
// says why, so that the caller can tell the user. Texts keep every character (the store is UTF-8).
#pragma once

#include "platform/Registry.h"

#include <QString>

namespace rw {

// The root keys that the programs read.
enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine };

class RegistryFamily {
public:
    static RegistryFamily RTPS(Registry& store) { return {store, QStringLiteral("Rootpress")}; }
    static RegistryFamily RTWV(Registry& store) { return {store, QStringLiteral("Rootweave")}; }

    const QString& program() const { return program_; }

    // Stores value under the section (the product key itself for an empty section).
    bool RegistryWrite(const QString& section, const QString& name, const QString& value);
    // The stored text, cut at its first NUL; defaultValue when there is none. Under
    // ClassesRoot the section is the whole key path; an empty name reads the key's default value.
    QString RegistryRead(RegistryRoot root, const QString& section, const QString& name,
                         const QString& defaultValue = {}) const;
    // A missing value is no failure.
    bool RegistryDeleteValue(const QString& section, const QString& name);

    // The stored text trimmed; defaultValue when there is none.
    QString IniReadString(const QString& section, const QString& name,
                          const QString& defaultValue) const;

    const Registry& store() const { return store_; }

private:
    RegistryFamily(Registry& store, QString program) : store_(store), program_(std::move(program))
    {
    }

    Registry& store_;
    QString program_;
};

} // namespace rw
