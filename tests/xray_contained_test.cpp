// The contained netCDF read: files made to crash, hang, bloat or make the
// library open another file are read in the reader process's locked-down
// child, and the program goes on with the reason; a failed file beside a
// recording is passed over and said once; the batch modes go on without it.
// Also what no flux can be, and the memory a JSON list takes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/flare_class.h"
#include "gzip_file.h"
#include "test_support.h"
#include "xray/json_list_format.h"
#include "xray/netcdf_format.h"
#include "xray/text_list_format.h"
#include "xray/xray_day.h"
#include "xray/xray_format.h"
#include "xray_netcdf_fixture.h"

namespace {

constexpr XrayDate k20141022 = {2014, 10, 22};
constexpr double k20141022_from_2000_s = 1413936000.0 - 946728000.0;
constexpr char kDayNetcdf[] = "sci_xrsf-l2-avg1m_g16_d20141022_v2-2-0.nc";

std::filesystem::path hostile(const std::string& name) {
    return test_data("hostile-netcdf/" + name);
}

TEST(XrayContained, HostileFilesCannotBeReadAndSayWhy) {
    struct Case {
        const char* file;
        XrayOutcome outcome;
        const char* reason;  // its beginning
    };
    for (Case c : {
             Case{"segv-hdf5.nc", XrayOutcome::refused, "it crashed the reader ("},
             Case{"heap-overflow-cdf5.nc", XrayOutcome::refused, "it crashed the reader ("},
             Case{"hang-1.nc", XrayOutcome::refused, "it took too long"},
             Case{"memory-bomb-4.nc", XrayOutcome::refused,
                  "it is too large: 40000000 times, more than the 442989 a file of its size"},
             Case{"ext-passwd.nc", XrayOutcome::refused,
                  "it refers to another file, /etc/passwd, which the reader does not open"},
         }) {
        const XrayRead read = read_xray_file(hostile(c.file));
        EXPECT_EQ(read.outcome, c.outcome) << c.file << ": " << read.reason;
        EXPECT_EQ(read.reason.rfind(c.reason, 0), 0u) << c.file << ": " << read.reason;
        EXPECT_TRUE(read.flux.samples.empty()) << c.file;
        EXPECT_EQ(xray_read_text(read, c.file)
                      .rfind(std::string(c.file) + ": this netCDF file cannot be read: ", 0),
                  0u);
    }
    // The 13-byte file asks for 15 GB, which the reader's limit refuses: the
    // library says so rather than going on without the memory (under the
    // sanitizers their allocator ends the child instead).
    const XrayRead small = read_xray_file(hostile("segv-13-bytes.nc"));
    EXPECT_EQ(small.outcome, XrayOutcome::refused) << small.reason;
    EXPECT_TRUE(small.reason.rfind("it is too large: it needs more memory", 0) == 0 ||
                small.reason.rfind("it crashed the reader (", 0) == 0)
        << small.reason;
}

// Writes the day's 1-minute values as the data centre's daily file.
void write_day_file(const std::filesystem::path& path) {
    NetcdfFixture fixture;
    fixture.times = {k20141022_from_2000_s + 600, k20141022_from_2000_s + 660};
    fixture.long_Wm2 = {2.0e-6f, 3.0e-5f};
    fixture.short_Wm2 = {1.0e-7f, 2.0e-6f};
    ASSERT_TRUE(write_netcdf_fixture(path, fixture));
}

// A hostile file in the place of the day's daily file, beside a good one of
// the older satellite's kind: it is passed over, said once, and not read
// again while it stays as it is; the good file serves.
TEST(XrayContained, AFailedFileBesideTheRecordingIsPassedOverAndSaidOnce) {
    ScratchFolder scratch;
    std::filesystem::copy_file(hostile("segv-hdf5.nc"), kDayNetcdf);
    write_day_file("sci_gxrs-l2-irrad_g15_d20141022_v1-0-0.nc");
    const XrayDay first = find_xray_day(k20141022, {scratch.path()});
    EXPECT_EQ(first.file.filename(), "sci_gxrs-l2-irrad_g15_d20141022_v1-0-0.nc") << first.problem;
    EXPECT_EQ(first.flux.samples.size(), 2u);
    // (How the child ended: a signal, or under the sanitizers their exit status.)
    const std::string crashed = ": this netCDF file cannot be read: it crashed the reader (";
    EXPECT_EQ(first.notice.rfind((scratch.path() / kDayNetcdf).string() + crashed, 0), 0u)
        << first.notice;
    EXPECT_EQ(first.notice.substr(first.notice.size() - 14), "); passed over") << first.notice;
    const XrayDay again = find_xray_day(k20141022, {scratch.path()});
    EXPECT_EQ(again.file, first.file);
    EXPECT_EQ(again.notice, "");

    // Without the good file the day has no flux, and the reason names the
    // failed file, as often as it is asked.
    std::filesystem::remove("sci_gxrs-l2-irrad_g15_d20141022_v1-0-0.nc");
    const XrayDay none = find_xray_day(k20141022, {scratch.path()});
    EXPECT_TRUE(none.flux.samples.empty());
    EXPECT_EQ(none.problem.rfind(std::string(kDayNetcdf) + crashed, 0), 0u) << none.problem;
    EXPECT_EQ(find_xray_day(k20141022, {scratch.path()}).problem, none.problem);

    // Replaced by a good file of the same name, it is read again.
    std::filesystem::remove(kDayNetcdf);
    write_day_file(kDayNetcdf);
    EXPECT_EQ(find_xray_day(k20141022, {scratch.path()}).flux.samples.size(), 2u);
}

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

ProgramRun run_program(const std::string& arguments) {
    ProgramRun run;
    const std::string command =
        "'" + std::string(SID_PROGRAM_PATH) + "' " + arguments + " >out.txt 2>err.txt </dev/null";
    const int status = std::system(command.c_str());
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = read_file_bytes("out.txt");
    run.err = read_file_bytes("err.txt");
    return run;
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The probe's case: a file that crashed the program, under the day's flux
// file name beside two recordings of the day.
TEST(XrayContained, TheBatchModesGoOnWithoutAFailedFileAndSayItOnce) {
    ScratchFolder scratch;
    for (const char* path : {"NAA", "DHO"})
        write_file_bytes(std::string(path) + ".txt",
                         read_gzip_bytes(test_data(std::string("clock/LSAMA-Tunisia_271_") + path +
                                                   "_2014-10-22T00.00.00.txt.gz")));
    std::filesystem::copy_file(hostile("segv-hdf5.nc"), kDayNetcdf);
    const std::string said = std::string(kDayNetcdf) + ": this netCDF file cannot be read";

    const ProgramRun events = run_program("--events --jobs 2 NAA.txt DHO.txt");
    EXPECT_EQ(events.status, 0) << events.err;
    EXPECT_EQ(events.out.rfind("file,", 0), 0u) << events.out;
    EXPECT_NE(events.out.find("NAA.txt,NAA,2014-10-22,"), std::string::npos) << events.out;
    EXPECT_EQ(count_of(events.err, said), 1u) << events.err;

    const ProgramRun pictures = run_program("--png pics/ --xray NAA.txt DHO.txt");
    EXPECT_EQ(pictures.status, 0) << pictures.err;
    EXPECT_TRUE(std::filesystem::exists("pics/NAA.png") && std::filesystem::exists("pics/DHO.png"))
        << pictures.err;
    EXPECT_NE(pictures.err.find(said), std::string::npos) << pictures.err;
}

// What no flux can be is a missing value in every reader: not above 0,
// above 1e-2 W/m^2 (an 8-bit count of 255, a huge value), not finite.
TEST(XrayContained, ValuesNoFluxCanBeAreMissingInEveryReader) {
    struct Case {
        float value;
        bool kept;
    };
    const Case cases[] = {{3.2e-4f, true}, {1e-2f, true}, {255.0f, false},
                          {3e38f, false},  {0.0f, false}, {-1e-6f, false}};
    for (const Case& c : cases) {
        NetcdfFixture fixture;
        fixture.times = {k20141022_from_2000_s, k20141022_from_2000_s + 60};
        fixture.long_Wm2 = {c.value, 1e-6f};
        ScratchFolder scratch;
        ASSERT_TRUE(write_netcdf_fixture("f.nc", fixture));
        const XrayRead netcdf = read_netcdf(read_file_bytes("f.nc"), "f.nc");
        ASSERT_EQ(netcdf.outcome, XrayOutcome::read) << netcdf.reason;
        EXPECT_EQ(netcdf.counts.values_read, c.kept ? 2u : 1u) << c.value;

        char number[32];
        std::snprintf(number, sizeof number, "%.3g", static_cast<double>(c.value));
        const XrayRead json = read_json_list(
            std::string(R"([{"time_tag": "2014-10-22T00:00:00Z", "flux": )") + number +
            R"(, "energy": "0.1-0.8nm"}, {"time_tag": "2014-10-22T00:01:00Z", "flux": 1e-6,)"
            R"( "energy": "0.1-0.8nm"}])");
        EXPECT_EQ(json.counts.values_read, c.kept ? 2u : 1u) << number;

        const XrayRead text =
            read_text_list(std::string(":Data_list: 20141022_Gp_xr_1m.txt\n# X-ray flux\n") +
                           "2014 10 22  0000   56952      0     1e-7    " + number + "\n");
        EXPECT_EQ(text.counts.values_read, c.kept ? 2u : 1u) << number;
    }
    // A number too large for a double is no flux either.
    const XrayRead huge = read_json_list(
        R"([{"time_tag": "2014-10-22T00:00:00Z", "flux": 1.8e308, "energy": "0.1-0.8nm"}])");
    EXPECT_EQ(huge.counts.values_read, 0u);
}

TEST(XrayContained, TheClassTextIsNeverCut) {
    // 1e60 W/m^2 is X and a multiplier of 64 digits (1e64 in tenths, as a
    // double a hair under it), then ".0".
    const std::string text = class_of_flux(1e60);
    EXPECT_EQ(text.size(), 1u + 64u + 2u) << text;
    EXPECT_EQ(text[0], 'X');
    EXPECT_EQ(text.substr(text.size() - 2), ".0") << text;
}

// A JSON list is read in a few times its size: in a child process whose
// address space may grow by four times the text's size, a list of 15 MB
// still reads (a tree of the whole text took 29 times its size).
TEST(XrayContained, AJsonListTakesAFewTimesItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' own memory makes the address space meaningless";
#endif
    std::string list = "[";
    for (int i = 0; list.size() < 15'000'000; ++i) {
        char entry[160];
        std::snprintf(entry, sizeof entry,
                      R"(%s{"time_tag": "2014-10-%02dT%02d:%02d:%02dZ", "satellite": 16, )"
                      R"("flux": 1.5e-6, "observed_flux": 1.6e-6, "electron_correction": 0, )"
                      R"("energy": "0.1-0.8nm"})",
                      i ? "," : "", 1 + i / 86400 % 28, i / 3600 % 24, i / 60 % 60, i % 60);
        list += entry;
    }
    list += "]";
    const pid_t child = ::fork();
    if (child == 0) {
        FILE* statm = std::fopen("/proc/self/statm", "r");
        unsigned long pages = 0;
        if (!statm || std::fscanf(statm, "%lu", &pages) != 1) ::_exit(2);
        const rlim_t limit = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + 4 * list.size();
        const rlimit memory{limit, limit};
        ::setrlimit(RLIMIT_AS, &memory);
        const XrayRead read = read_json_list(list);
        ::_exit(read.outcome == XrayOutcome::read && read.flux.samples.size() > 50'000 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
