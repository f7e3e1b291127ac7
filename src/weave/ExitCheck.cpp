/*
 * Decides whether a close may go ahead: unchanged data asks nothing, and Save closes only when
 * save() returns true.
 */
#include "weave/ExitCheck.h"

namespace rw {

bool MayClose(bool dataChanged, const std::function<ExitAnswer()>& ask,
              const std::function<bool()>& save)
{
    if (!dataChanged)
        return true;
    switch (ask()) {
    case ExitAnswer::Save:
        return save();
    case ExitAnswer::Discard:
        return true;
    case ExitAnswer::Cancel:
        break;
    }
    return false;
}

} // namespace rw
