/*
 * Writes the export benchmark's reference workbook straight through libxlsxwriter, with no log
 * model in between: a header row, then one row per given primary deviation holding the sample
 * reading's display texts and then the same reading as numbers. The caller passes the deviations
 * already turned into the numbers the log shows, so the timed loop does nothing but write cells.
 * Constant-memory mode flushes each row once a later one is started, so rows must come in
 * ascending order, as the loop writes them.
 */
#include "bench/export_references/plain_xlsxwriter_loop.h"

#include "bench/export_references/bench_log_rows.h"

#include <xlsxwriter.h>

namespace bench {

// True only when the workbook could be created and its closing reported no error.
bool WritePlainWorkbook(const char* path, const std::vector<double>& primaryDeviations, double secondaryDeviation)
{
    constexpr lxw_col_t kColumns = 20;
    constexpr double kWidths[kColumns] = {10, 19, 12, 10, 10, 10, 10, 10, 10, 10, 14, 12, 16, 14, 12, 8, 15, 21, 23, 4};
    const char* const kHeaders[kColumns] = {"Column 0",
                                            "Column 1",
                                            "Column 2",
                                            "Column 3",
                                            "Column 4",
                                            "Column 5",
                                            "Column 6",
                                            "Column 7",
                                            "Column 8",
                                            "Column 9",
                                            "primary_value",
                                            "primary_unit",
                                            "secondary_value",
                                            "secondary_unit",
                                            "frequency_hz",
                                            "level_v",
                                            "verdict",
                                            "primary_deviation_pct",
                                            "secondary_deviation_pct",
                                            "bin"};
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(path, &options);
    if (!workbook)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* dateTime = workbook_add_format(workbook);
    format_set_num_format(dateTime, "dd.mm.yy hh:mm:ss");
    // Left and right margins are given in inches, 30 and 10 points over 72; the negative top and
    // bottom keep the library's defaults.
    worksheet_set_margins(sheet, 30.0 / 72, 10.0 / 72, -1, -1);
    for (lxw_col_t column = 0; column < kColumns; ++column) {
        worksheet_set_column(sheet, column, column, kWidths[column], nullptr);
        worksheet_write_string(sheet, 0, column, kHeaders[column], nullptr);
    }
    // One fixed timestamp serves every row, so the date cell costs the same on each.
    lxw_datetime when = {2024, 3, 5, 14, 2, 9};
    for (int reading = 0; reading < int(primaryDeviations.size()); ++reading) {
        // Reading 0 goes to sheet row 1, which keeps the header alone in row 0 and makes the
        // position cell equal its row.
        const auto row = lxw_row_t(positionOf(reading));
        worksheet_write_number(sheet, row, 0, positionOf(reading), nullptr);
        worksheet_write_datetime(sheet, row, 1, &when, dateTime);
        worksheet_write_string(sheet, row, 2, "R 1.012 k\xCE\xA9", nullptr);
        worksheet_write_string(sheet, row, 3, "Q 56.00", nullptr);
        worksheet_write_string(sheet, row, 4, "S", nullptr);
        worksheet_write_string(sheet, row, 5, "1kHz", nullptr);
        worksheet_write_string(sheet, row, 6, "1.0Vrms", nullptr);
        // Readings 0, 4, 8 and so on pass with "-"; the three between each are marked "+",
        // matching the verdict word in column 16.
        worksheet_write_string(sheet, row, 7, rejectedAt(reading) ? "+" : "-", nullptr);
        worksheet_write_number(sheet, row, 8, primaryDeviations[std::size_t(reading)], nullptr);
        worksheet_write_number(sheet, row, 9, secondaryDeviation, nullptr);
        // The reading again as numbers, as the export writes it: a Q has no unit and a log
        // without a bin table no bin, so those two cells stay empty.
        worksheet_write_number(sheet, row, 10, kPrimaryOhm, nullptr);
        worksheet_write_string(sheet, row, 11, "\xCE\xA9", nullptr);
        worksheet_write_number(sheet, row, 12, kQuality, nullptr);
        worksheet_write_number(sheet, row, 14, kFrequencyHz, nullptr);
        worksheet_write_number(sheet, row, 15, kLevelV, nullptr);
        worksheet_write_string(sheet, row, 16, rejectedAt(reading) ? "reject-primary" : "pass", nullptr);
        // Column 8 holds the deviation as the log shows it, column 17 the raw value, for example
        // 0.03 for reading 3.
        worksheet_write_number(sheet, row, 17, primaryDeviationAt(reading), nullptr);
        worksheet_write_number(sheet, row, 18, kSecondaryDeviationPercent, nullptr);
    }
    return workbook_close(workbook) == LXW_NO_ERROR;
}

} // namespace bench
