// The report options as a model load reads them: the run's ReportOptions value, looked up by
// the settings keys the loader's rules name ("PRIV", "IGME", ...), with the GEDCOM import options
// the file is read under (the report program's; AJPD also steers the build: an occupation's
// description in its place).
#pragma once

#include "gedcom/ImportOptions.h"
#include "report/options/ReportOptions.h"

#include <QString>
#include <QStringView>

namespace rw {

class LoaderOptions {
public:
    LoaderOptions() = default; // the installation defaults
    explicit LoaderOptions(const ReportOptions& options, qint16 occupationInPlace = 0)
        : options_(options), occupationInPlace_(occupationInPlace)
    {
    }
    LoaderOptions(const ReportOptions& options, const ImportOptions& importOptions)
        : options_(options), importOptions_(importOptions), occupationInPlace_(importOptions.AJPD)
    {
    }

    // The value of a loading option by its settings key; 0 for a key the load does not read.
    // The load asks for options in its inner loops: a key written in the code is packed into a
    // number as it is compiled, and the number finds its slot in a table of the keys.
    int value(QStringView key) const { return valueOf(Packed(key)); }
    bool on(QStringView key) const { return value(key) == 1; }
    bool set(QStringView key) const { return value(key) != 0; }
    // EXEL: the comma-separated custom event types of the filter.
    const QString& excludedEvents() const { return options_.CustomEventTypeList; }

    // The subject named on the command line (or handed over by the editor): its person enters
    // the model whatever its restriction or its deleted mark. Empty: none.
    void admitSubject(const QString& id) { admittedSubject_ = id; }
    const QString& admittedSubject() const { return admittedSubject_; }

    const ReportOptions& options() const { return options_; }
    // What the GEDCOM reader reads the file under.
    const ImportOptions& importOptions() const { return importOptions_; }

    // Every loading option with its value in one text ("PRIV=0;CONF=1;..."): two loads under
    // the same signature build the same model of the same data.
    QString signature() const;

    // A key of up to four characters as one number; 0 for a longer one.
    static constexpr quint64 Packed(QStringView key)
    {
        quint64 n = 0;
        for (qsizetype i = 0; i < 4 && i < key.size(); ++i)
            n = n << 16 | key[i].unicode();
        return key.size() <= 4 ? n : 0;
    }

private:
    int valueOf(quint64 packedKey) const;

    ReportOptions options_;
    ImportOptions importOptions_;
    QString admittedSubject_;
    qint16 occupationInPlace_ = 0;
};

} // namespace rw
