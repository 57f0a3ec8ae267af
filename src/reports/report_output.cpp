#include "reports/report_output.h"

#include <cstdint>

#include "files/error_recovery.h"
#include "platform/cp437.h"
#include "platform/quiet_files.h"

namespace albumist {
namespace {

// Code page 437 text in UTF-8: the letters and line drawing of codes 128-255 as the screen shows
// them; codes below 128 (ASCII, line ends, form feeds) stay as they are.
std::string Cp437TextToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80)
      out += c;
    else
      out += Utf8Encode(Cp437ToUnicode(byte));
  }
  return out;
}

class FileSink : public ReportSink {
 public:
  // An abandoned report leaves no file of its own behind and an old file of the name as it was.
  FileSink(Program& p, std::unique_ptr<FileReplacement> file, bool utf8)
      : p_(p), file_(std::move(file)), utf8_(utf8) {}
  void Put(std::string_view bytes) override {
    if (utf8_)
      PutCodes(Cp437TextToUtf8(bytes));
    else
      PutCodes(bytes);
  }
  void PutCodes(std::string_view bytes) override {
    WithRetry(p_, OnFailure::kAbandon,
              [&] { file_->WriteAt(offset_, bytes.data(), bytes.size()); });
    offset_ += bytes.size();
  }
  void Close() override {
    WithRetry(p_, OnFailure::kAbandon, [&] { file_->Commit(); });
    file_.reset();
  }

 private:
  Program& p_;
  std::unique_ptr<FileReplacement> file_;
  bool utf8_;
  std::uint64_t offset_ = 0;
};

// "*" and "?" are wildcards to the existence test that asked about this name, so a name holding
// them is refused as a bad file name rather than created literally.
void RefuseWildcardName(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\");
  const std::size_t name = cut == std::string::npos ? 0 : cut + 1;
  if (path.find_first_of("*?", name) != std::string::npos) throw DosError(err::kBadFileName);
}

}  // namespace

std::unique_ptr<ReportSink> OpenFileSink(Program& p, const std::string& name) {
  FileSystem& fs = p.platform.Files();
  std::unique_ptr<FileReplacement> file = WithRetry(p, OnFailure::kAbandon, [&] {
    if (!HasNamePart(name)) throw DosError(err::kBadFileName);
    RefuseWildcardName(name);
    return fs.Replace(ResolveForCreate(fs, name), ReplaceOptions{});
  });
  return std::make_unique<FileSink>(p, std::move(file), p.platform.ReportFilesInUtf8());
}

void ColumnWriter::Write(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 32) ++count_;
  buffer_.append(bytes);
  if (buffer_.size() >= kChunk) Flush();
}

void ColumnWriter::WriteCodes(std::string_view bytes) {
  Flush();
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 32) ++count_;
  sink_.PutCodes(bytes);
}

void ColumnWriter::LineEnd() {
  buffer_.append("\r\n");
  count_ = 0;
  if (buffer_.size() >= kChunk) Flush();
}

void ColumnWriter::StartAt(int c) {
  if (count_ > c - 1) LineEnd();
  Write(std::string(static_cast<std::size_t>(c - 1 - count_), ' '));
}

void ColumnWriter::Line(std::string_view bytes) {
  Write(bytes);
  LineEnd();
}

void ColumnWriter::PageEnd() {
  Write("\f");
  LineEnd();
  LineEnd();
}

void ColumnWriter::Flush() {
  if (buffer_.empty()) return;
  sink_.Put(buffer_);
  buffer_.clear();
}

}  // namespace albumist
