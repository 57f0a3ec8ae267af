#include "reports/report_output.h"

#include "files/error_recovery.h"
#include "platform/quiet_files.h"

namespace albumist {
namespace {

class FileSink : public ReportSink {
 public:
  // An abandoned report leaves no file of its own behind and an old file of the name as it was.
  FileSink(Program& p, std::unique_ptr<FileReplacement> file) : p_(p), file_(std::move(file)) {}
  void Put(std::string_view bytes) override {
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
  return std::make_unique<FileSink>(p, std::move(file));
}

void ColumnWriter::Write(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 32) ++count_;
  buffer_.append(bytes);
  if (buffer_.size() >= kChunk) Flush();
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

void ColumnWriter::Flush() {
  if (buffer_.empty()) return;
  sink_.Put(buffer_);
  buffer_.clear();
}

}  // namespace albumist
