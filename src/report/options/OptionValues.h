// The value of one key of the report settings file, both ways: how a line's value becomes the
// option and how the option becomes a line. Used by the settings file and the change test.
#pragma once

#include "report/options/ReportOptionKeys.h"

#include <optional>

namespace rw {

struct ReportSettingsContext;

// Numbers as the settings file holds them: blanks around them allowed, a decimal point or comma,
// a fraction rounded to the nearest whole number with halves to the even one.
std::optional<qint64> SettingsWholeNumber(QStringView text);
std::optional<float> SettingsSingle(QStringView text);
// A single as the file writes it: a point as decimal separator, no more digits than it holds.
QString SettingsSingleText(float value);

enum class ValueTaken { Taken, Ignored, Bad };

struct LineEffects {
    bool olderFile = false; // a key of an older file that asks for the section control file
};

// Stores value into the key's option by the key's conversion. Bad leaves the option unchanged.
ValueTaken ReadOptionValue(ReportOptions& options, const ReportOptionKey& key, const QString& value,
                           const ReportSettingsContext& context, LineEffects& effects);

// The value the writer puts after "KEY="; nullopt when the line is left out.
std::optional<QString> WrittenOptionValue(const ReportOptions& options, const ReportOptionKey& key,
                                          const ReportSettingsContext& context);

// Sets the key's option to its default; false for a key without one.
bool ApplyOptionDefault(ReportOptions& options, const ReportOptionKey& key,
                        const ReportSettingsContext& context);

// True when the key's option holds the same value in both.
bool SameOptionValue(const ReportOptions& a, const ReportOptions& b, const ReportOptionKey& key);

} // namespace rw
