// Any bytes at all through the GEDCOM reader and its parser, from the file into the record store
// and its back references and libraries: each input must load or be refused in words, and
// never crash, hang or read out of bounds. A load that does not complete leaves the slot empty.
//
// The whole input is the file; its last byte also picks the import options and the slot, so that
// the line adaptations and the merge slot's identifier prefix are reached too, while a GEDCOM
// file given as a seed still reads as itself.
#include "core/RunContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "store/RecordStore.h"

#include "support/FuzzSupport.h"

#include <cstdint>
#include <cstdlib>

namespace {

void ApplyOptions(uint8_t pick, rw::GedcomLoad& load)
{
    rw::ImportOptions& options = load.options;
    options.UNWC = pick & 1;
    options.SUNC = (pick >> 1) & 1;
    options.SPCO = (pick >> 2) & 1;
    options.HTMS = (pick >> 3) & 1;
    options.NOCO = (pick >> 4) & 1;
    options.PUNT = (pick >> 5) & 1;
    options.IETC = (pick >> 6) & 1 ? 5 : 1;
    if (pick & 32)
        options.PSNT = QStringLiteral(" _TODO OCCU ");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    rw::fuzz::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static const QString path = rw::fuzz::InputPath(QStringLiteral("input.ged"));
    rw::fuzz::WriteInput(path, data, size);

    rw::fuzz::SilentShell shell(rw::MessageResult::Ok);
    rw::RunContext context;
    context.setShell(shell);
    rw::RecordStore store(context);
    rw::GedcomLoad load;
    const uint8_t pick = data[size - 1];
    ApplyOptions(pick, load);
    if (pick & 128) {
        store.setActiveSlot(1);
        load.MergeIdPrefix = QStringLiteral("M");
    }
    rw::GedcomReader reader(store, load);
    if (!reader.ReadGEDCOMFile(path) && store.active().IndiRecords.count() != 0)
        std::abort(); // an incomplete load left rows behind
    return 0;
}
