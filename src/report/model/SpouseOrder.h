// The order of each person's spouse and parent families after a load: families where the
// person is the only partner first, marriages by date within stretches between undated ones
// (with the option LdSS), and a birth family at the front of the parent families.
#pragma once

namespace rw {

class LoaderOptions;
class PhraseProvider;
class ReportModel;
class RunContext;

// False when the run was cancelled; the persons handled so far stay ordered.
bool SortSpousesAndParents(ReportModel& model, const LoaderOptions& options,
                           const PhraseProvider& phrases, RunContext& context);

} // namespace rw
