// The report options that a model load reads, by their settings keys ("PRIV", "IGME", ...).
// The report settings own the values; a load sees them through this one lookup.
#pragma once

#include <QString>
#include <QStringView>

#include <functional>

namespace rw {

class LoaderOptions {
public:
    using Lookup = std::function<int(QStringView key)>;

    // Every key at its report default.
    LoaderOptions();
    explicit LoaderOptions(Lookup lookup) : lookup_(std::move(lookup)) {}

    int value(QStringView key) const { return lookup_(key); }
    bool on(QStringView key) const { return value(key) == 1; }
    bool set(QStringView key) const { return value(key) != 0; }
    // The comma-separated text of EXEL, the excluded custom events.
    QString excludedEvents() const { return excluded_; }
    void setExcludedEvents(QString list) { excluded_ = std::move(list); }

    // The default of a key the loader reads (0 for keys it does not know).
    static int defaultValue(QStringView key);

private:
    Lookup lookup_;
    QString excluded_;
};

} // namespace rw
