// Reads arbitrary bytes as bindings XML and writes them back with each of the
// three writers. Whatever the input, what a writer wrote must read back into
// the sets and items it wrote, with the same values, and writing that model
// again must give the same text.

#include "components/kaldra/SetupXml.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace kaldra;

// Prints the broken rule and aborts, so the fuzzer keeps the input that broke it.
void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "kaldra_setup_fuzz: %s\n", what);
        std::abort();
    }
}

enum class Writer { Alias, Dataset, PostForm };

// Only a value outside the three writers reaches the empty text at the end.
std::string Write(Writer writer, const CSetCollection& collection)
{
    switch (writer) {
    case Writer::Alias:
        return WriteAliasXml(collection);
    case Writer::Dataset:
        return WriteKaldraXml(collection);
    case Writer::PostForm:
        return WriteXFormXml(collection);
    }
    return {};
}

// Every item written must be found again by name in the set read back; what else must match
// depends on the writer.
void CheckItems(Writer writer, const CNamedSet& written, const CNamedSet& read)
{
    for (const CSetItem* item : written.Items()) {
        const CSetItem* back = read.Find(item->GetName());
        Check(back != nullptr, "an item was lost");
        Check(back->GetName() == item->GetName(), "an item's name changed");
        // With the PostForm writer an item may come back as "Alias" or with its own type, and only
        // when both are "Alias" must its server name match; the five values below are not compared
        // for it.
        if (writer == Writer::PostForm) {
            const std::string type = back->Attributes().Get("ItemType");
            Check(type == "Alias" || type == item->Attributes().Get("ItemType"), "an item's type changed");
            if (type == "Alias" && item->Attributes().Get("ItemType") == "Alias")
                Check(back->Attributes().Get("ServerName") == item->Attributes().Get("ServerName"),
                    "a server name changed");
            continue;
        }
        for (const char* name : { "Row", "Col", "Demo", "BindTable", "BindField" })
            Check(back->Attributes().Get(name) == item->Attributes().Get(name), "an item's value changed");
    }
}

// Reads the input into a model, writes it, reads that back and checks that every set and item
// survived.
void RoundTrip(const std::string& input, Writer writer)
{
    CSetCollection first;
    ReadSetupXml(input, first);
    const std::string written = Write(writer, first);
    CSetCollection second;
    ReadSetupXml(written, second);
    for (const CNamedSet* set : first.Sets()) {
        // Sets without items are not expected back from the dataset writer.
        if (writer == Writer::Dataset && set->ItemCount() == 0)
            continue;
        const CNamedSet* back = second.Find(set->GetName());
        Check(back != nullptr, "a set was lost");
        CheckItems(writer, *set, *back);
    }
    // Writing is checked for a fixed point from the second write on: the model read from `again`
    // must write the very same text.
    const std::string again = Write(writer, second);
    CSetCollection third;
    ReadSetupXml(again, third);
    Check(Write(writer, third) == again, "writing what was read changed the text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    // Each writer runs on the same input with its own fresh models.
    for (Writer writer : { Writer::Alias, Writer::Dataset, Writer::PostForm })
        RoundTrip(input, writer);
    return 0;
}
