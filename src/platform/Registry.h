// Registry: the store that stands for the Windows registry values of the suite. The value
// HKEY_CURRENT_USER\Software\<program>\<section>\<name> lives in the INI group
// "[<program>/<section>]" of one file in the user's config folder, shared by the three programs.
// Names compare without regard to case, as the registry's do. A missing, unreadable or damaged
// file reads as empty (every value takes its default) and the next change writes it anew.
#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

namespace rw {

class Registry {
public:
    // The store at filePath; by default "rootweave/registry.ini" in the user's config folder.
    explicit Registry(QString filePath = DefaultFilePath());
    static QString DefaultFilePath();

    const QString& filePath() const { return filePath_; }

    QString value(const QString& program, const QString& section, const QString& name,
                  const QString& defaultValue = {}) const;
    // A number value (a DWORD); defaultValue when the value is missing or not a number.
    qint64 number(const QString& program, const QString& section, const QString& name,
                  qint64 defaultValue = 0) const;
    bool contains(const QString& program, const QString& section, const QString& name) const;

    // Each change is written at once; false when the file could not be written (errorString()
    // says why), and the store in memory is then as it was before.
    bool setValue(const QString& program, const QString& section, const QString& name,
                  const QString& value);
    bool removeValue(const QString& program, const QString& section, const QString& name);

    QString errorString() const { return error_; }

private:
    struct Entry {
        QString name;
        QString value;
    };
    struct Group {
        QString name;
        QMap<QString, Entry> entries; // keyed by the case-folded name
    };
    using Groups = QMap<QString, Group>; // keyed by the case-folded group name

    static QString groupName(const QString& program, const QString& section);
    static Groups parse(const QByteArray& bytes);
    static QByteArray serialise(const Groups& groups);
    void refresh() const; // reloads when the file changed on disk
    const Entry* find(const QString& program, const QString& section, const QString& name) const;
    template <typename Change> bool change(Change&& apply);

    QString filePath_;
    mutable Groups groups_;
    mutable QDateTime loadedModified_;
    mutable qint64 loadedSize_ = -1;
    QString error_;
};

} // namespace rw
