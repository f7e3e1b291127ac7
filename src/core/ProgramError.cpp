#include "core/ProgramError.h"

namespace rw {

ProgramError::ProgramError(int number, const QString& description, SourceLocation where)
    : std::runtime_error(description.toStdString()), number_(number), description_(description),
      where_(where)
{
}

} // namespace rw
