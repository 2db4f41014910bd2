// Reading any text as a picker's stored settings: it never fails; what it
// kept is written back as text that reads again to the same entries; a
// picker loaded from it saves text that reads in full.
#include <cstdlib>

#include "picker/portable/colour_entry.h"
#include "picker/portable/pick_settings.h"
#include "picker/portable/pick_text.h"
#include "picker/portable/property_store.h"
#include "wide.h"

using namespace tolvane::picker;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring text = WideText(data, size);

    std::vector<size_t> skipped;
    const PropertyStore store = PropertyStore::FromText(text, &skipped);
    if (skipped.size() + store.entries().size() > text.size() + 1) std::abort();

    std::vector<size_t> skippedAgain;
    const PropertyStore again = PropertyStore::FromText(store.ToText(), &skippedAgain);
    if (!skippedAgain.empty() || !(again == store)) std::abort();

    PickSettings settings;
    settings.ReadProperties(store);
    if (settings.DialogType < kPickColor || settings.DialogType > kPickPrinter) std::abort();
    PropertyStore saved;
    settings.WriteProperties(saved);
    PropertyStore::FromText(saved.ToText(), &skippedAgain);
    if (!skippedAgain.empty()) std::abort();

    // The same text typed as a colour: a value reads back from its own text.
    const ColourEntry entry = ReadColourEntry(text);
    if (entry.kind == ColourEntry::Kind::Value && !(ReadColourEntry(HexColorText(entry.value)) == entry)) std::abort();
    return 0;
}
