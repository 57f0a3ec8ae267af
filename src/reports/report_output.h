#pragma once
// Where a report or a summary goes, and the writer that keeps the output column.
#include <memory>
#include <string>
#include <string_view>

#include "program/program.h"

namespace albumist {

// The destination of the bytes: a text file or a printer port.
class ReportSink {
 public:
  virtual ~ReportSink() = default;
  virtual void Put(std::string_view bytes) = 0;
  // The printer's control codes: bytes for the printer, never characters to convert.
  virtual void PutCodes(std::string_view bytes) { Put(bytes); }
  // Ends the output: closes the file or finishes the printer job.
  virtual void Close() = 0;
};

// Writes the file anew (it takes the old one's place when closed); opening and every write go
// through the error handler, which may abandon the command but never the worksheet. The text is
// code page 437, as the screen's; in the character set the platform asks for (UTF-8 in a UTF-8
// locale) it goes into the file, so that the file reads as the screen shows it.
std::unique_ptr<ReportSink> OpenFileSink(Program& p, const std::string& name);

// Keeps the bytes in memory: a report for a printer is made whole before it is sent, so that a
// failed job can be sent again from its first byte.
class TextSink : public ReportSink {
 public:
  void Put(std::string_view bytes) override { text.append(bytes); }
  void Close() override {}
  std::string text;
};

// Writes characters and keeps the column of the current output line: characters of code 32 and
// above take a position, control codes take none, a line end starts again at 0.
class ColumnWriter {
 public:
  explicit ColumnWriter(ReportSink& sink) : sink_(sink) {}
  ColumnWriter(const ColumnWriter&) = delete;
  ColumnWriter& operator=(const ColumnWriter&) = delete;

  void Write(std::string_view bytes);
  // The printer's control codes: counted as Write counts them, passed on unconverted.
  void WriteCodes(std::string_view bytes);
  void LineEnd();
  // Goes to 1-based column c: blanks up to it, or a new line when the line is already past it.
  void StartAt(int c);
  // Write(bytes) then LineEnd().
  void Line(std::string_view bytes);
  // Ends a page: a form feed on a line of its own, then an empty line.
  void PageEnd();
  int count() const { return count_; }
  // Hands everything buffered to the sink.
  void Flush();

 private:
  static constexpr std::size_t kChunk = 8192;
  ReportSink& sink_;
  std::string buffer_;
  int count_ = 0;
};

}  // namespace albumist
