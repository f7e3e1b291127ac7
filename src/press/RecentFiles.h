// The five GEDCOM files the stand-alone report window reported on last, newest first, as the
// File menu lists them and the settings file keeps them (INr1 .. INr5).
#pragma once

#include <QString>

#include <array>

namespace rw {

class RecentFiles {
public:
    static constexpr int Size = 5;

    RecentFiles() = default;
    explicit RecentFiles(const std::array<QString, Size>& entries) : entries_(entries) {}

    const std::array<QString, Size>& entries() const { return entries_; }
    // Entry n, 1 to 5; empty when it holds no file.
    const QString& entry(int n) const { return entries_[size_t(n - 1)]; }

    // Puts path at the top; an entry that is already there (exactly, case-sensitive) moves up,
    // and the oldest drops out when the list is full.
    void update(const QString& path);
    // Drops entry n, the later ones moving up.
    void remove(int n);

    // The menu caption of entry n: "n. " and the path, its middle folders shortened to "..."
    // when it has four parts or more ("1. /home/.../smith.ged").
    QString menuCaption(int n) const;

private:
    std::array<QString, Size> entries_;
};

} // namespace rw
