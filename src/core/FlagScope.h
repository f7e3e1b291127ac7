// FlagScope: sets a flag for the length of a call and clears it on every way out, errors and
// early returns included.
#pragma once

namespace rw {

class FlagScope {
public:
    explicit FlagScope(bool& flag, bool value = true) : flag_(flag) { flag_ = value; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

} // namespace rw
