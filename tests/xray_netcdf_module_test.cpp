// The netCDF module as the program opens it: the real program beside its
// module reads a netCDF flux file for a batch picture, and a copy of the
// program that has no module beside it says so and still draws the page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "test_support.h"
#include "xray_netcdf_fixture.h"

namespace {

// 1998-01-01 00:00 UTC (the example recording's day), counted from the
// files' epoch 2000-01-01 12:00:00 UTC.
constexpr double k19980101_from_2000_s = 883612800.0 - 946728000.0;

std::filesystem::path example_recording() {
    return std::filesystem::path(SID_TEST_DATA_DIR).parent_path().parent_path() / "examples" /
           "day-clock.txt";
}

void write_day_fixture(const std::filesystem::path& path) {
    NetcdfFixture fixture;
    fixture.times = {k19980101_from_2000_s + 600, k19980101_from_2000_s + 660};
    fixture.long_Wm2 = {2.0e-6f, 3.0e-5f};
    fixture.short_Wm2 = {1.0e-7f, 2.0e-6f};
    ASSERT_TRUE(write_netcdf_fixture(path, fixture));
}

// The batch picture of the example day with the netCDF file as its X-ray
// flux, by `program`; what it wrote on stderr, or why it did not end well.
std::string stderr_of_picture(const std::filesystem::path& program,
                              const std::filesystem::path& folder) {
    const std::string command =
        "'" + program.string() + "' --png '" + (folder / "day.png").string() +
        "' --xray --xray-file '" + (folder / "flux.nc").string() + "' '" +
        example_recording().string() + "' 2>'" + (folder / "err.txt").string() + "'";
    if (std::system(command.c_str()) != 0) return "the program failed";
    if (!std::filesystem::exists(folder / "day.png")) return "no picture";
    return read_file_bytes(folder / "err.txt");
}

TEST(XrayNetcdfModule, TheProgramReadsThroughItsModuleAndSaysWhenItIsMissing) {
    ScratchFolder scratch;
    write_day_fixture(scratch.path() / "flux.nc");
    const std::string found = stderr_of_picture(SID_PROGRAM_PATH, scratch.path());
    EXPECT_NE(found.find("X-ray flux: GOES-16, 1-minute, 2 values, largest M3.0 at 0011"),
              std::string::npos)
        << found;

    // A copy of the program in a folder of its own finds no reader process
    // beside it nor in ../lib/sid-analysis; with the reader beside it, the
    // reader finds no module.
    struct Case {
        bool with_reader;
        const char* missing;
    };
    for (Case c :
         {Case{false, "sid-analysis-netcdf-reader"}, Case{true, "sid-analysis-netcdf.so"}}) {
        const std::filesystem::path alone = scratch.path() / (std::string("alone-") + c.missing);
        std::filesystem::create_directory(alone);
        std::filesystem::copy_file(SID_PROGRAM_PATH, alone / "sid-analysis");
        if (c.with_reader)
            std::filesystem::copy_file(std::filesystem::path(SID_PROGRAM_PATH).parent_path() /
                                           "sid-analysis-netcdf-reader",
                                       alone / "sid-analysis-netcdf-reader");
        std::filesystem::copy_file(scratch.path() / "flux.nc", alone / "flux.nc");
        const std::string missing = stderr_of_picture(alone / "sid-analysis", alone);
        EXPECT_NE(missing.find("flux.nc cannot be read: netCDF support is not installed: " +
                               std::string(c.missing) + " is not installed beside"),
                  std::string::npos)
            << missing;
        EXPECT_EQ(missing.find("X-ray flux: GOES"), std::string::npos) << missing;
    }
}

}  // namespace
