#include "ui/help_viewer.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
LoadedScreen LoadScreen(Screen&, std::string_view) { return {}; }
void ShowHelp(Screen&, std::string_view) {}
void ShowHelpTopic(Screen&, int) {}
}  // namespace albumist
