// WindowOpeners: the windows that entries of the main window's menus open once they are
// registered, by entry name. The windows register their own entries here (the library and
// project dialogs, the commands of checks, branches, merge, media ...); the main window's menus
// open them and keep an entry disabled while nothing is registered for it.
#pragma once

#include <QString>

#include <functional>
#include <map>

namespace rw {

class WindowOpeners {
public:
    using Opener = std::function<void()>;
    void add(const QString& entry, Opener open) { openers_[entry] = std::move(open); }
    bool has(const QString& entry) const { return openers_.count(entry) > 0; }
    // Opens the entry's window; false when none is registered.
    bool open(const QString& entry) const
    {
        const auto found = openers_.find(entry);
        if (found == openers_.end())
            return false;
        found->second();
        return true;
    }

private:
    std::map<QString, Opener> openers_;
};

} // namespace rw
