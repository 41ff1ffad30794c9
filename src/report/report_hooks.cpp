#include "report/report.h"

// Not built yet.
void classify_importance(const std::string&, const std::string&, std::string&) {}

std::optional<ReportFailure> write_report_entry(ReportState&, const std::string&,
                                                const std::string&, const std::string&,
                                                const std::string&, const std::string&,
                                                const std::string&, const std::string&,
                                                const std::string&) {
    return std::nullopt;
}
