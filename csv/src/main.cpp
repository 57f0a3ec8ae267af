// albumist-csv: exchanges Albumist worksheets with spreadsheets as CSV files.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "delimiter.h"
#include "export_csv.h"
#include "import_configuration.h"
#include "import_csv.h"
#include "output_file.h"
#include "platform/posix/posix_file_system.h"
#include "platform/quiet_files.h"
#include "stats_csv.h"
#include "worksheet_image.h"

namespace fs = std::filesystem;
using namespace albumist::exchange;

namespace {

constexpr int kSuccess = 0;
constexpr int kDataError = 1;
constexpr int kUsageError = 2;
constexpr const char* kProgram = "albumist-csv";
// More errors than this would only scroll the first ones away.
constexpr std::size_t kMostErrorsShown = 50;

struct Options {
  std::string input;
  std::optional<std::string> output;  // nothing: not given
  bool force = false;
  std::string delimiter;  // empty: a comma on export, judged from the header on import
  bool noGuard = false;
  bool strict = false;
  bool decimalComma = false;
  bool decimalPoint = false;
  std::string by = "country";  // stats: the grouping
};

void Complain(const std::string& text) {
  std::cerr << kProgram << ": " << text << '\n';
}

// Refuses an empty name, the input, and any existing file unless asked to replace it; false when
// the command must stop.
bool OutputAllowed(const Options& o) {
  const std::string& output = o.output.value_or("");
  if (output.empty()) {
    Complain("-o: the output file name is empty; nothing written");
    return false;
  }
  if (SameFile(o.input, output)) {
    Complain(output + " is the input file " + o.input + "; nothing written");
    return false;
  }
  std::error_code ec;
  if (!o.force && fs::exists(fs::symlink_status(output, ec))) {
    Complain(output + " exists; use --force to replace it");
    return false;
  }
  return true;
}

// The worksheet a name stands for, found as the program finds it (".Stm" may be left out, letter
// case does not matter); the name itself when there is none, for the read to report.
std::string WorksheetToRead(const std::string& name) {
  albumist::PosixFileSystem files;
  return albumist::FindWorksheetFile(files, name).value_or(name);
}

// The delimiter the option names, or nothing when it names none (the caller stops).
std::optional<std::optional<char>> ChosenDelimiter(const Options& o) {
  if (o.delimiter.empty()) return std::optional<char>{};
  if (std::optional<char> named = DelimiterNamed(o.delimiter)) return named;
  Complain("--delimiter " + o.delimiter + ": use comma, semicolon or tab");
  return std::nullopt;
}

// Where semicolons separate the cells, the comma is the decimal mark of the spreadsheet's
// locale: numbers follow unless told otherwise.
bool WritesDecimalComma(const Options& o, char separator) {
  return o.decimalComma || (separator == ';' && !o.decimalPoint);
}

// The CSV of export and stats: to standard output, or into the file -o names.
int WriteOutput(const Options& o, const std::string& csv) {
  if (!o.output) {
    std::cout.write(csv.data(), static_cast<std::streamsize>(csv.size()));
    std::cout.flush();
    if (!std::cout) {
      Complain("standard output: write failed");
      return kDataError;
    }
  } else {
    WriteFileAtomically(*o.output, csv);
  }
  return kSuccess;
}

// What export and stats write, from the worksheet, the separator and whether numbers take a
// decimal comma.
using CsvOfWorksheet = std::function<std::string(const WorksheetImage&, char, bool)>;

// Export and stats: the worksheet read, its CSV made and written where the options say.
int WriteCsvOfWorksheet(Options o, const CsvOfWorksheet& make) {
  std::optional<std::optional<char>> delimiter = ChosenDelimiter(o);
  if (!delimiter) return kUsageError;
  o.input = WorksheetToRead(o.input);
  if (o.output && !OutputAllowed(o)) return kUsageError;
  try {
    std::optional<WorksheetImage> image = ParseWorksheet(ReadWholeFile(o.input));
    if (!image) {
      Complain(o.input + ": not a worksheet file (shorter than its two configuration records)");
      return kDataError;
    }
    const char separator = delimiter->value_or(',');
    return WriteOutput(o, make(*image, separator, WritesDecimalComma(o, separator)));
  } catch (const FileFailure& e) {
    Complain(e.what());
    return kDataError;
  }
}

int RunExport(const Options& o) {
  return WriteCsvOfWorksheet(o, [&](const WorksheetImage& image, char separator, bool comma) {
    return ExportCsv(image, {separator, !o.noGuard, comma});
  });
}

int RunStats(const Options& o) {
  const std::optional<albumist::StatisticsGrouping> by = albumist::GroupingForOption(o.by);
  if (!by) {
    Complain("--by " + o.by + ": use country, type, condition, issue-year or acquisition-year");
    return kUsageError;
  }
  return WriteCsvOfWorksheet(o, [&](const WorksheetImage& image, char separator, bool comma) {
    return StatisticsCsv(image, {*by, separator, !o.noGuard, comma});
  });
}

int RunImport(const Options& o) {
  std::optional<std::optional<char>> delimiter = ChosenDelimiter(o);
  if (!delimiter) return kUsageError;
  if (!OutputAllowed(o)) return kUsageError;
  try {
    std::string csv = ReadWholeFile(o.input);
    std::optional<std::string> configuration;
    if (std::optional<fs::path> found = FindConfigurationFile(fs::current_path()))
      configuration = ReadWholeFile(*found);
    ImportOutcome outcome = ImportCsv(csv, ConfigurationForWorksheet(configuration),
                                      {*delimiter, !o.noGuard, o.strict, o.decimalComma});
    for (const std::string& warning : outcome.warnings)
      std::cerr << kProgram << ": warning: " << o.input << ": " << warning << '\n';
    if (!outcome.errors.empty()) {
      for (std::size_t i = 0; i < outcome.errors.size() && i < kMostErrorsShown; ++i)
        Complain(o.input + ": " + outcome.errors[i]);
      if (outcome.errors.size() > kMostErrorsShown)
        Complain(o.input + ": " + std::to_string(outcome.errors.size() - kMostErrorsShown) +
                 " more errors");
      Complain("nothing written");
      return kDataError;
    }
    if (!WriteFileAtomically(*o.output, SerialiseWorksheet(outcome.worksheet), /*keepBackup=*/true))
      std::cerr << kProgram << ": warning: " << *o.output
                << ": written, but its previous version could not be kept as a backup\n";
  } catch (const FileFailure& e) {
    Complain(e.what());
    return kDataError;
  } catch (const fs::filesystem_error& e) {
    Complain(e.what());
    return kDataError;
  }
  return kSuccess;
}

int Run(int argc, char** argv) {
  CLI::App app{"Exchanges Albumist worksheets (.Stm files) with spreadsheets as CSV files.",
               kProgram};
  app.set_version_flag("--version", std::string(kProgram) + " " + ALBUMIST_VERSION);
  app.require_subcommand(1);

  // Export and stats write CSV the same way.
  auto addWritingOptions = [](CLI::App* command, Options& o) {
    command->add_option("WORKSHEET", o.input, "the worksheet file (.Stm)")->required();
    command->add_option("-o,--output", o.output,
                        "the CSV file to write (standard output without it)");
    command->add_flag("--force", o.force, "replace an existing output file");
    command->add_option("--delimiter", o.delimiter,
                        "comma (the default), semicolon or tab between cells");
    command->add_flag("--no-guard", o.noGuard,
                      "write texts that start like a formula without the guarding apostrophe");
    CLI::Option* comma =
        command->add_flag("--decimal-comma", o.decimalComma,
                          "write numbers with a decimal comma (the default with --delimiter "
                          "semicolon)");
    command
        ->add_flag("--decimal-point", o.decimalPoint,
                   "write numbers with a decimal point, also with --delimiter semicolon")
        ->excludes(comma);
  };

  Options exportOptions;
  CLI::App* exportCommand =
      app.add_subcommand("export", "Write a worksheet as CSV (UTF-8, one row per line).");
  addWritingOptions(exportCommand, exportOptions);

  Options statsOptions;
  CLI::App* statsCommand = app.add_subcommand(
      "stats", "Write what each country, type, condition or year holds and is worth as CSV.");
  addWritingOptions(statsCommand, statsOptions);
  statsCommand->add_option("--by", statsOptions.by,
                           "country (the default), type, condition, issue-year or "
                           "acquisition-year");

  Options importOptions;
  CLI::App* importCommand =
      app.add_subcommand("import", "Make a worksheet file from a CSV file with a header row.");
  importCommand->add_option("CSV", importOptions.input, "the CSV file to read")->required();
  importCommand->add_option("-o,--output", importOptions.output, "the worksheet file to write")
      ->required();
  importCommand->add_flag("--force", importOptions.force, "replace an existing output file");
  importCommand->add_option("--delimiter", importOptions.delimiter,
                            "comma, semicolon or tab between cells (judged from the header "
                            "without it)");
  importCommand->add_flag("--no-guard", importOptions.noGuard,
                          "keep the apostrophe before texts that start like a formula");
  importCommand->add_flag("--strict", importOptions.strict,
                          "refuse characters code page 437 lacks instead of putting the nearest "
                          "it has in their place");
  importCommand->add_flag("--decimal-comma", importOptions.decimalComma,
                          "read a decimal comma in quoted cells of a comma-separated file too "
                          "(read anyway where semicolons or tabs separate the cells)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = app.exit(e);
    return code == 0 ? kSuccess : kUsageError;
  }
  if (exportCommand->parsed()) return RunExport(exportOptions);
  if (statsCommand->parsed()) return RunStats(statsOptions);
  return RunImport(importOptions);
}

}  // namespace

int main(int argc, char** argv) {
  // Every failure is a message and an exit status, never an abort.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    Complain("out of memory; nothing written");
  } catch (const std::exception& e) {
    Complain(std::string(e.what()) + "; nothing written");
  } catch (...) {
    Complain("unexpected failure; nothing written");
  }
  return kDataError;
}
