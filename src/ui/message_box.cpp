#include "ui/message_box.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
void DrawMessageBox(Screen&) {}
void MessageBox(Screen&) {}
std::string ShowNotice(Screen&, std::string_view, std::string_view, bool) { return {}; }
bool AskYesNo(Screen&, std::string_view) { return false; }
}  // namespace albumist
