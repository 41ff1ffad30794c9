// Any text: numeric_value must neither crash nor read past the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/numeric_value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    volatile double value = numeric_value(text);
    (void)value;
    return 0;
}
