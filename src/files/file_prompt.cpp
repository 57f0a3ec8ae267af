#include "files/file_prompt.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
FileNameAnswer AskFileName(Program&) { return {true, false}; }
std::string WorksheetPath(Program& p, const std::string& ext) { return p.state.currentFilePath + p.state.currentFileName + ext; }
}  // namespace albumist
