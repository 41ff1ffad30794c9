// Any typed line: the item split must not crash, and an accepted item is
// never longer than the line and never starts with a skipped blank.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "screen/field_read.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string line(reinterpret_cast<const char*>(data), size);
    std::optional<std::string> item = split_field_item(line);
    if (item && item->size() > line.size()) std::abort();
    if (item && !item->empty() && line.find('"') == std::string::npos &&
        ((*item)[0] == ' ' || (*item)[0] == '\t' || (*item)[0] == '\n'))
        std::abort();
    return 0;
}
