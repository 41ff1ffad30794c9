// Where the window asks Xlib to keep its compiled compose table.
#include <gtest/gtest.h>

#include "window/compose_cache.h"

namespace {

TEST(ComposeCache, TheUsersCacheFolderUnlessXlibCachesElsewhereOrNotAtAll) {
    struct Case {
        const char* label;
        ComposeCacheSetting setting;
        std::string folder;
    };
    const Case cases[] = {
        {"home only",
         {false, nullptr, "/home/ann", nullptr, false},
         "/home/ann/.cache/sid-analysis/compose"},
        {"XDG cache folder",
         {false, nullptr, "/home/ann", "/var/tmp/ann", false},
         "/var/tmp/ann/sid-analysis/compose"},
        {"relative XDG cache folder is ignored",
         {false, nullptr, "/home/ann", "cache", false},
         "/home/ann/.cache/sid-analysis/compose"},
        {"empty XCOMPOSECACHE is no choice",
         {false, "", "/home/ann", nullptr, false},
         "/home/ann/.cache/sid-analysis/compose"},
        {"the user's own XCOMPOSECACHE", {false, "/tmp/mine", "/home/ann", nullptr, false}, ""},
        {"Xlib's default folder exists", {false, nullptr, "/home/ann", nullptr, true}, ""},
        {"root: Xlib never caches", {true, nullptr, "/root", nullptr, false}, ""},
        {"no home", {false, nullptr, nullptr, nullptr, false}, ""},
        {"relative home", {false, nullptr, "ann", nullptr, false}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(compose_cache_folder(c.setting), c.folder) << c.label;
}

}  // namespace
