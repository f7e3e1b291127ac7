#include "platform/RegistryFamily.h"

#include <cmath>
#include <limits>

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

// Where a value under root and keyPath lives in the store: the products' own keys as the store
// names them, every other key under the root's name.
void storePlace(RegistryRoot root, const QString& keyPath, QString& program, QString& section)
{
    QString path = keyPath;
    while (path.endsWith(u'\\'))
        path.chop(1);
    if (root == RegistryRoot::CurrentUser &&
        Registry::SplitKeyPath(QStringLiteral("HKEY_CURRENT_USER\\") + path, program, section))
        return;
    program = rootName(root);
    section = path;
}

} // namespace

bool RegistryFamily::RegistryWrite(const QString& section, const QString& name,
                                   const QString& value)
{
    return store_.setValue(program_, section, valueName(name), value);
}

bool RegistryFamily::RegistryWrite(const QString& section, const QString& name, qint64 value)
{
    return RegistryWrite(section, name, QString::number(value));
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
    if (!store_.contains(program, place, valueName(name)))
        return defaultValue;
    return cutAtNul(store_.value(program, place, valueName(name)));
}

bool RegistryFamily::RegistryDeleteValue(const QString& section, const QString& name)
{
    if (!store_.contains(program_, section, valueName(name)))
        return true;
    return store_.removeValue(program_, section, valueName(name));
}

bool RegistryFamily::IniWriteString(const QString& section, const QString& name,
                                    const QString& newValue, const QString& comparison)
{
    if (newValue.toLower().trimmed() == comparison.toLower().trimmed())
        return true;
    return RegistryWrite(section, name, newValue);
}

bool RegistryFamily::IniWrite(const QString& section, const QString& name, const QString& newValue,
                              const QString& comparison)
{
    return newValue == comparison || RegistryWrite(section, name, newValue);
}

bool RegistryFamily::IniWrite(const QString& section, const QString& name, qint64 newValue,
                              qint64 comparison)
{
    return newValue == comparison || RegistryWrite(section, name, newValue);
}

QString RegistryFamily::IniReadString(const QString& section, const QString& name,
                                      const QString& defaultValue) const
{
    return RegistryRead(RegistryRoot::CurrentUser, section, name, defaultValue).trimmed();
}

qint32 RegistryFamily::IniReadLong(const QString& section, const QString& name,
                                   qint32 defaultValue) const
{
    const QString text =
        RegistryRead(RegistryRoot::CurrentUser, section, name, QString::number(defaultValue))
            .trimmed();
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return 0;
    const double rounded = std::nearbyint(number);
    if (rounded < std::numeric_limits<qint32>::min() ||
        rounded > std::numeric_limits<qint32>::max())
        return defaultValue;
    return qint32(rounded);
}

QString RegGetValue(const Registry& store, RegistryRoot root, const QString& keyPath,
                    const QString& name)
{
    QString program, section;
    storePlace(root, keyPath, program, section);
    return cutAtNul(store.value(program, section, valueName(name)));
}

} // namespace rw
