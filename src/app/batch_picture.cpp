#include "app/batch_picture.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "control/control.h"
#include "control/typed_keys.h"
#include "headless/headless_backend.h"
#include "headless/text_grid.h"
#include "picture/png_file.h"
#include "screen/display.h"
#include "screen/message_row.h"

namespace {

// The keys that answer the six start-up questions; an empty answer takes the
// question's default. The options checked that each answer can be typed.
std::vector<std::string> start_up_answers(const Options& options) {
    std::vector<std::string> keys;
    for (const std::string& answer : {std::string(), options.station_id, std::string(),
                                      options.year, options.month, options.day}) {
        for (std::string& key : keys_typing_line(line_typing_item(answer).value_or("")))
            keys.push_back(std::move(key));
    }
    return keys;
}

std::string trimmed(const std::string& text) {
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace

int write_batch_picture(const Options& options) {
    std::vector<std::string> keys = start_up_answers(options);
    std::size_t answer_keys = keys.size();
    HeadlessBackend backend(std::move(keys));
    Display display(backend);
    ProgramState state;
    // When the program first waits for a key the answers do not give,
    // start-up is over and the typed-ahead N has run: the page is read and
    // compressed then, where it stands, rather than copied.
    std::string message;
    std::vector<unsigned char> png;
    backend.on_key_request = [&](const Canvas& canvas, std::size_t index) {
        if (index != answer_keys) return;
        message = trimmed(read_text_row(canvas, kMessageRow));
        if (state.table.last_index != 0) png = page_png(canvas, options.picture_shape);
    };
    run_program(display, state, RunRequest{options.recording_name});

    const char* name = options.recording_name.c_str();
    if (state.table.last_index == 0) {
        if (message.empty()) message = "the recording cannot be opened";
        std::fprintf(stderr, "sid-analysis: %s: %s\n", name, message.c_str());
        return kExitUsage;
    }
    if (!message.empty()) std::fprintf(stderr, "sid-analysis: %s: %s\n", name, message.c_str());
    std::string error = std::strerror(ENOMEM);  // when libpng failed and gave no bytes
    if (png.empty() || !save_png_bytes(png, options.picture_path, &error)) {
        std::fprintf(stderr, "sid-analysis: cannot write %s: %s\n", options.picture_path.c_str(),
                     error.c_str());
        return kExitUsage;
    }
    return kExitNormal;
}
