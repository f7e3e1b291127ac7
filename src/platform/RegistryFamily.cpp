/*
 * Reads, writes and deletes text values in a settings store, addressed by program, section and
 * name. Writes and deletes go under the bound program; a read may name another root, and that
 * root's name then takes the program's place in the store. IniReadString() goes through
 * RegistryRead(), so both share one lookup and one cut at NUL.
 */
#include "platform/RegistryFamily.h"

namespace rw {

namespace {

// The registry's unnamed default value of a key; the store has no empty names.
QString valueName(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("@") : name;
}

QString rootName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case RegistryRoot::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case RegistryRoot::LocalMachine:
        break;
    }
    return QStringLiteral("HKEY_LOCAL_MACHINE");
}

QString cutAtNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

// Where a value under another root than the current user's and keyPath lives in the store:
// under the root's name.
void storePlace(RegistryRoot root, const QString& keyPath, QString& program, QString& section)
{
    // Trailing backslashes are dropped so that an empty section still finds the product key:
    // "Software\Rootpress\" is looked up as "Software\Rootpress".
    QString path = keyPath;
    while (path.endsWith(u'\\'))
        path.chop(1);
    program = rootName(root);
    section = path;
}

} // namespace

bool RegistryFamily::RegistryWrite(const QString& section, const QString& name,
                                   const QString& value)
{
    return store_.setValue(program_, section, valueName(name), value);
}

QString RegistryFamily::RegistryRead(RegistryRoot root, const QString& section, const QString& name,
                                     const QString& defaultValue) const
{
    QString program = program_, place = section;
    if (root != RegistryRoot::CurrentUser)
        storePlace(root,
                   root == RegistryRoot::ClassesRoot
                       ? section
                       : QStringLiteral("Software\\") + program_ + u'\\' + section,
                   program, place);
    // Presence is asked first, so a value stored as empty text comes back empty and not as
    // defaultValue.
    if (!store_.contains(program, place, valueName(name)))
        return defaultValue;
    return cutAtNul(store_.value(program, place, valueName(name)));
}

bool RegistryFamily::RegistryDeleteValue(const QString& section, const QString& name)
{
    // Returning here lets a second delete of the same value succeed as well.
    if (!store_.contains(program_, section, valueName(name)))
        return true;
    return store_.removeValue(program_, section, valueName(name));
}

QString RegistryFamily::IniReadString(const QString& section, const QString& name,
                                      const QString& defaultValue) const
{
    // The trim also covers defaultValue: a default of " x " comes back as "x".
    return RegistryRead(RegistryRoot::CurrentUser, section, name, defaultValue).trimmed();
}

} // namespace rw
