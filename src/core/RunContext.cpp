#include "core/RunContext.h"

namespace rw {

namespace {

// Set once by main, before any thread or run context is made, and only read afterwards.
ProgramIdentity& ProcessProgram()
{
    static ProgramIdentity program;
    return program;
}

} // namespace

const ProgramIdentity& ThisProgram()
{
    return ProcessProgram();
}

void SetThisProgram(ProgramIdentity identity)
{
    ProcessProgram() = std::move(identity);
}

} // namespace rw
