#include "ui/field_editor.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
void EditField(Screen&, std::string&, std::string_view, std::string&, int&, int&, int&, int&) {}
void AskChar(Screen&, std::string&, std::string_view, std::string&, int, int) {}
}  // namespace albumist
